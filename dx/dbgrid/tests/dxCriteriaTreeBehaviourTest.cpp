// The filter criteria tree on its own: evaluation folding, the two texts, the tagged values of the
// stream, and the tidying after a column's conditions are removed.
#include <gtest/gtest.h>

#include <map>

#include "dx/dbgrid/dxFilter.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Streams.h"

namespace criteria_tree_behaviour {

// Conditions read their node value from a table of column values; the node is not looked at.
class TTableCriteria : public TdxCriteria {
 public:
  class TItem : public TdxCriteriaItem {
   public:
    explicit TItem(TdxCriteriaItemList* Parent) : TdxCriteriaItem(Parent) {}
    void GetNodeValue(TdxTreeListNode*, Variant& Value) const override {
      auto* owner = static_cast<TTableCriteria*>(Criteria());
      auto it = owner->Values.find(ColumnName);
      Value = it == owner->Values.end() ? Null() : it->second;
    }
    String GetFilterName() const override { return u"F_" + ColumnName; }
  };
  std::unique_ptr<TdxCriteriaItem> NewItem(TdxCriteriaItemList* Parent) override {
    return std::make_unique<TItem>(Parent);
  }
  std::map<String, Variant> Values;
};

std::vector<Byte> Saved(const TdxCriteria& Criteria) {
  TMemoryStream stream;
  Criteria.SaveToStream(&stream);
  const auto* data = static_cast<const Byte*>(stream.Memory());
  return {data, data + stream.Size()};
}

// The bytes of a tagged value as the writer gives them.
std::vector<Byte> Tagged(const Variant& Value) {
  TMemoryStream stream;
  WriteFilterVariant(&stream, Value);
  const auto* data = static_cast<const Byte*>(stream.Memory());
  return {data, data + stream.Size()};
}

Variant ReadBack(const std::vector<Byte>& Bytes) {
  TMemoryStream stream;
  stream.WriteBuffer(Bytes.data(), static_cast<int>(Bytes.size()));
  stream.SetPosition(0);
  return ReadFilterVariant(&stream);
}

TEST(CriteriaTree, OrGroupLedByAFalseGroupFoldsOnlyItsChildren) {
  TTableCriteria criteria;
  criteria.Values = {{u"A", 1}, {u"B", 2}};
  auto* orGroup = criteria.Root()->AddList(fboOr);
  auto* inner = orGroup->AddList(fboAnd);
  inner->AddItem(u"A", fokGreater, 5, u"5");
  orGroup->AddItem(u"B", fokEqual, 3, u"3");
  EXPECT_FALSE(criteria.Evaluate(nullptr));
  orGroup->AddItem(u"B", fokLess, 3, u"3");
  EXPECT_TRUE(criteria.Evaluate(nullptr));
  orGroup->SetIsNot(true);
  EXPECT_FALSE(criteria.Evaluate(nullptr));

  TTableCriteria empty;
  EXPECT_TRUE(empty.Evaluate(nullptr));
  empty.Root()->AddList(fboOr)->SetIsNot(true);
  EXPECT_FALSE(empty.Evaluate(nullptr));
}

TEST(CriteriaTree, OrderingAValueThatCannotBeComparedCountsItLessAndBlanksAreNullOrEmptyAnsi) {
  EXPECT_EQ(CompareFilterValues(VarFromAnsiString("abc"), 5), -1);
  EXPECT_EQ(CompareFilterValues(5, VarFromAnsiString("abc")), -1);
  EXPECT_EQ(CompareFilterValues(Null(), 5), -1);
  EXPECT_EQ(CompareFilterValues(5, Null()), 1);
  EXPECT_EQ(CompareFilterValues(Null(), Null()), 0);
  EXPECT_TRUE(IsBlankFilterValue(Null()));
  EXPECT_TRUE(IsBlankFilterValue(VarFromAnsiString("")));
  EXPECT_FALSE(IsBlankFilterValue(Unassigned()));
  EXPECT_FALSE(IsBlankFilterValue(String(u"")));
}

TEST(CriteriaTree, ReadableAndExpressionTexts) {
  TTableCriteria criteria;
  EXPECT_EQ(criteria.GetDisplayText(), u"");
  EXPECT_EQ(criteria.GetFilterText(), u"");
  criteria.Root()->AddItem(u"NAME", fokEqual, VarFromAnsiString("O'Brien"), u"O'Brien");
  auto* group = criteria.Root()->AddList(fboOr);
  group->AddItem(u"A", fokGreater, 1, u"one");
  group->AddItem(u"B", fokIsNull, Null(), u"ignored")->SetIsNot(true);
  group->AddItem(u"W", fokLessEqual, String(u"wide"), u"wide");
  EXPECT_EQ(criteria.GetDisplayText(),
            u"(NAME = O'Brien) AND ((A > one) OR (NOT (B Is Null)) OR (W <= wide))");
  // The expression is for the dataset's parser: every text quoted, a quote inside doubled.
  EXPECT_EQ(criteria.GetFilterText(),
            u"(F_NAME = 'O''Brien') AND ((F_A > 1) OR (NOT (F_B Is Null)) OR (F_W <= 'wide'))");
}

TEST(CriteriaTree, TaggedValuesByKindAndRange) {
  struct Case {
    const char* Name;
    Variant Value;
    std::vector<Byte> Bytes;
    TVarType ReadAs;
  };
  const Case cases[] = {
      {"-5", -5, {2, 0xFB}, varInteger},
      {"300", 300, {3, 0x2C, 0x01}, varSmallint},
      {"70000", 70000, {4, 0x70, 0x11, 0x01, 0x00}, varInteger},
      {"byte 200", Byte(200), {3, 0xC8, 0x00}, varSmallint},
      {"int8 5 as text", int8_t(5), {6, 1, '5'}, varString},
      {"word 7 as text", uint16_t(7), {6, 1, '7'}, varString},
      {"int64 as text", Int64(-12), {6, 3, '-', '1', '2'}, varString},
      {"Null", Null(), {0}, varNull},
      {"Empty", Unassigned(), {13}, varEmpty},
      {"False", false, {8}, varBoolean},
      {"True", true, {9}, varBoolean},
      {"wide", String(u"\u00e9"), {18, 1, 0, 0, 0, 0xE9, 0x00}, varOleStr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const auto bytes = Tagged(c.Value);
    EXPECT_EQ(bytes, c.Bytes);
    const Variant back = ReadBack(bytes);
    EXPECT_EQ(VarType(back), c.ReadAs);
  }
  const auto text = Tagged(VarFromAnsiString(AnsiString(256, 'x')));
  ASSERT_EQ(text.size(), 1u + 4 + 256);
  EXPECT_EQ(text[0], 12);
  EXPECT_EQ(ReadBack(text).AsAnsiString().size(), 256u);
  EXPECT_EQ(Tagged(VarFromAnsiString(AnsiString(255, 'x')))[0], 6);
}

TEST(CriteriaTree, UnknownTagsAndArraysAreStreamErrors) {
  for (Byte tag : {1, 7, 10, 11, 14, 19, 255}) {
    SCOPED_TRACE(static_cast<int>(tag));
    EXPECT_THROW(ReadBack({tag, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), EReadError);
  }
  TMemoryStream stream;
  EXPECT_THROW(WriteFilterVariant(&stream, VarArrayOf({1, 2})), EWriteError);
  EXPECT_EQ(stream.Size(), 0);
}

TEST(CriteriaTree, TreeRoundTripsAndAFailedLoadKeepsTheNodesReadSoFar) {
  TTableCriteria criteria;
  criteria.Root()->AddItem(u"A", fokLess, 1.5, u"1.5")->SetIsNot(true);
  auto* group = criteria.Root()->AddList(fboOr);
  group->SetIsNot(true);
  group->AddItem(u"B", fokEqual, VarFromAnsiString("b"), u"b");
  const auto bytes = Saved(criteria);

  TTableCriteria read;
  read.Root()->AddItem(u"OLD", fokEqual, 1, u"1");
  TMemoryStream stream;
  stream.WriteBuffer(bytes.data(), static_cast<int>(bytes.size()));
  stream.SetPosition(0);
  read.LoadFromStream(&stream);
  EXPECT_EQ(Saved(read), bytes);
  EXPECT_EQ(read.GetDisplayText(), criteria.GetDisplayText());

  TTableCriteria cut;
  TMemoryStream shortStream;
  shortStream.WriteBuffer(bytes.data(), static_cast<int>(bytes.size()) - 3);
  shortStream.SetPosition(0);
  EXPECT_THROW(cut.LoadFromStream(&shortStream), EReadError);
  EXPECT_EQ(cut.Root()->Count(), 2) << "the first condition and the group begun";
  EXPECT_EQ(cut.FindItem(u"A") != nullptr, true);
}

TEST(CriteriaTree, RemovingAColumnsConditionsTidiesTheirGroup) {
  struct Case {
    const char* Name;
    const char16_t* Second;  // the other condition of the group
    const char16_t* Text;
  };
  for (const auto& c : {Case{"both conditions", u"X", u"(Z = 9)"},
                        Case{"one of two", u"Y", u"(Z = 9) AND (Y = 2)"}}) {
    SCOPED_TRACE(c.Name);
    TTableCriteria criteria;
    auto* group = criteria.Root()->AddList(fboOr);
    group->SetIsNot(true);
    group->AddItem(u"X", fokEqual, 1, u"1");
    group->AddItem(c.Second, fokEqual, 2, u"2");
    criteria.Root()->AddItem(u"Z", fokEqual, 9, u"9");
    criteria.RemoveColumnConditions(u"X");
    EXPECT_EQ(criteria.GetDisplayText(), c.Text);
    EXPECT_EQ(criteria.FindItem(u"X"), nullptr);
  }
}

}  // namespace criteria_tree_behaviour
