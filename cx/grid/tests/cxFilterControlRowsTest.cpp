// The filter control's rows and criteria: conditions made from criteria items and written back,
// between and in-list values, operators per item, invalid rows and unknown items.
#include "cx/grid/cxFilterControlRows.h"

#include <malloc.h>

#include <string>

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer's count of the bytes allocated and not yet freed (its runtime has it; gcc
// ships no header for it).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

#include "cx/data/cxDataStorage.h"
#include "cx/data/cxVariants.h"
#include "cx/editors/cxMemo.h"
#include "cx/editors/cxTextEdit.h"
#include "cx/grid/tests/cxGridTestUtil.h"
#include "platform/ado/testing/TempFolder.h"
#include "platform/classes/AtomicFile.h"
#include "platform/rtl/Streams.h"

namespace {

// Three items whose links (10, 20, 30) are not their positions.
class TTestFilterLink : public IcxFilterControl {
 public:
  TTestFilterLink() : surname(nullptr), age(nullptr), notes(nullptr) {}
  String GetCaption(int AIndex) override { return captions.at(static_cast<size_t>(AIndex)); }
  int GetCount() override { return static_cast<int>(captions.size()); }
  // The link offers no criteria of its own; the tests work on the criteria the row list holds.
  TcxFilterCriteria* GetCriteria() override { return nullptr; }
  // Positions 0, 1 and 2 give the links 10, 20 and 30, and a fourth item would give 40. A position
  // used where a link is meant, such as 3, therefore matches no item.
  TObject* GetItemLink(int AIndex) override { return cxFilterControlItemLink((AIndex + 1) * 10); }
  String GetFieldName(int AIndex) override { return fieldNames.at(static_cast<size_t>(AIndex)); }
  TcxCustomEditProperties* GetProperties(int AIndex) override {
    TcxCustomEditProperties* properties[] = {&surname, &age, &notes};
    return AIndex < 3 ? properties[AIndex] : nullptr;  // later items have none: the default text editor
  }
  const TcxValueType* GetValueType(int AIndex) override {
    return AIndex == 1 ? TcxIntegerValueType::Class() : TcxStringValueType::Class();
  }

  // The number of captions is the number of items. A test that adds a caption must add a field
  // name too, since GetFieldName throws for a position past the end of its list.
  std::vector<String> captions{u"Surname", u"Age", u"Notes"};
  std::vector<String> fieldNames{u"FSTNAME", u"AGE", u"NOTE"};
  // The properties are members and GetProperties hands out their addresses, so a link has to
  // outlive whatever keeps those pointers.
  TcxTextEditProperties surname;
  TcxTextEditProperties age;
  TcxMemoProperties notes;
};

TObject* Link(int AID) { return cxFilterControlItemLink(AID); }

// The bytes the program holds on the heap now.
size_t HeapInUse() {
#if defined(__SANITIZE_ADDRESS__)
  return __sanitizer_get_current_allocated_bytes();
#else
  return mallinfo2().uordblks;
#endif
}

// Rows are counted from the root, row 0, down through the nested groups in the order shown. The
// result is null for a group's row, and most callers use it without a check, so the index must be
// that of a condition.
TcxConditionViewInfo* Condition(TcxFilterControlRowList& ARows, int ARow) {
  return dynamic_cast<TcxConditionViewInfo*>(ARows.Rows(ARow));
}

}  // namespace

class CxFilterControlRowsTest : public CxControlsTest {
 protected:
  void SetUp() override {
    CxControlsTest::SetUp();
    // The link comes first because a row list without items can't make a condition: AddCondition
    // would return null.
    rows.SetLink(&link);
  }
  // Counts the root's direct children, not the rows: item 0 belongs to row 1, and an item inside a
  // group is not reached this way.
  TcxFilterCriteriaItem* CriteriaItem(int AIndex) {
    return dynamic_cast<TcxFilterCriteriaItem*>(rows.Criteria()->Root()->Items(AIndex));
  }

  // Declared before the rows, so it is destroyed after them and their link stays valid to the end.
  TTestFilterLink link;
  TcxFilterControlRowList rows;
};

TEST_F(CxFilterControlRowsTest, ANewConditionTakesTheFirstItemAndItsLowestOperator) {
  TcxConditionViewInfo* condition = rows.AddCondition(nullptr);
  ASSERT_NE(condition, nullptr);
  EXPECT_EQ(condition->ItemText(), u"Surname");
  EXPECT_EQ(condition->ItemLink(), Link(10));
  EXPECT_EQ(condition->Operator(), fcopEqual);
  EXPECT_EQ(condition->Values().size(), 1u);
  // SetItem takes a position, so 2 is the notes item, whose link is 30. The operator follows the
  // new item: "equal" gives way to "like".
  condition->SetItem(2);
  EXPECT_EQ(condition->Operator(), fcopLike) << "a memo item starts with like";
  condition->SetItem(1);
  EXPECT_FALSE(condition->SupportedOperators().test(fcopLike)) << "a number is not like anything";
  EXPECT_FALSE(condition->SupportedOperators().test(fcopNotLike));
  EXPECT_TRUE(condition->SupportedOperators().test(fcopBetween));
  EXPECT_EQ(rows.RowCount(), 2);
  EXPECT_EQ(rows.Rows(1)->Level(), 1);
}

TEST_F(CxFilterControlRowsTest, ChangingTheOperatorKeepsTheValuesThatFit) {
  TcxConditionViewInfo* condition = rows.AddCondition(nullptr);
  condition->SetItem(1);
  condition->SetOperator(fcopInList);
  // The values are replaced in place, without the operator being told. From these three, "not in"
  // keeps all, "equal" keeps only the 1, "between" adds a null as its second value, and "blanks"
  // is left with a single null.
  condition->Values() = {{1, u"1"}, {2, u"2"}, {3, u"3"}};
  condition->SetOperator(fcopNotInList);
  EXPECT_EQ(condition->Values().size(), 3u);
  condition->SetOperator(fcopEqual);
  ASSERT_EQ(condition->Values().size(), 1u);
  EXPECT_EQ(condition->Values()[0].Value, Variant(1));
  condition->SetOperator(fcopBetween);
  ASSERT_EQ(condition->Values().size(), 2u);
  EXPECT_EQ(condition->Values()[0].Value, Variant(1));
  EXPECT_TRUE(VarIsNull(condition->Values()[1].Value));
  condition->SetOperator(fcopBlanks);
  ASSERT_EQ(condition->Values().size(), 1u) << "every condition keeps one value entry";
  EXPECT_TRUE(VarIsNull(condition->Values()[0].Value));
}

TEST_F(CxFilterControlRowsTest, RowsBecomeCriteriaAndComeBackTheSame) {
  TcxConditionViewInfo* name = rows.AddCondition(nullptr);
  name->Values()[0] = {Variant(S("Orlova")), S("Orlova")};
  TcxConditionViewInfo* blank = rows.AddCondition(nullptr);
  blank->SetItem(1);
  blank->SetOperator(fcopBlanks);
  TcxGroupViewInfo* group = rows.AddGroup(nullptr);
  group->SetBoolOperator(fgkOr);
  // A new group already holds one condition, which is changed here instead of adding another. The
  // rows are then 0 root, 1 name, 2 blank, 3 group, 4 between and 5 in.
  auto* between = static_cast<TcxConditionViewInfo*>(group->Rows(0));
  between->SetItem(1);
  between->SetOperator(fcopBetween);
  // Given in falling order on purpose: the criteria must hold 30 before 40. The list below is out
  // of order as well, but keeps its order 5, 7, 6.
  between->Values() = {{40, u"40"}, {30, u"30"}};
  TcxConditionViewInfo* in = rows.AddCondition(group);
  in->SetItem(1);
  in->SetOperator(fcopInList);
  in->Values() = {{5, u"5"}, {7, u"7"}, {6, u"6"}};
  rows.Root()->SetBoolOperator(fgkNotAnd);

  ASSERT_TRUE(rows.BuildCriteria());
  TcxFilterCriteriaItemList* root = rows.Criteria()->Root();
  EXPECT_EQ(root->BoolOperatorKind(), fgkNotAnd);
  ASSERT_EQ(root->Count(), 3);
  EXPECT_EQ(CriteriaItem(0)->ItemLink(), Link(10));
  EXPECT_EQ(CriteriaItem(0)->OperatorKind(), foEqual);
  EXPECT_EQ(CriteriaItem(0)->DisplayValue(), S("Orlova"));
  EXPECT_EQ(CriteriaItem(1)->ItemLink(), Link(20));
  // "Blanks" has no operator of its own in the criteria: it is written as "equal" with a null
  // value, and reading that pair back gives "blanks" again.
  EXPECT_EQ(CriteriaItem(1)->OperatorKind(), foEqual);
  EXPECT_TRUE(VarIsNull(CriteriaItem(1)->Value()));
  EXPECT_EQ(CriteriaItem(1)->DisplayValue(), u"blank");
  EXPECT_EQ(CriteriaItem(1)->FieldCaption(), u"Age") << "the link is looked up, not used as a position";
  EXPECT_EQ(CriteriaItem(1)->FieldName(), u"AGE");
  auto* list = dynamic_cast<TcxFilterCriteriaItemList*>(root->Items(2));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->BoolOperatorKind(), fgkOr);
  auto* pair = static_cast<TcxFilterCriteriaItem*>(list->Items(0));
  EXPECT_EQ(pair->OperatorKind(), foBetween);
  EXPECT_EQ(VarArrayGet(pair->Value(), {0}), Variant(30)) << "the smaller value first";
  EXPECT_EQ(VarArrayGet(pair->Value(), {1}), Variant(40));
  auto* inList = static_cast<TcxFilterCriteriaItem*>(list->Items(1));
  EXPECT_EQ(inList->OperatorKind(), foInList);
  // The difference of the bounds is one less than the number of values, so 2 means three values.
  EXPECT_EQ(VarArrayHighBound(inList->Value(), 1) - VarArrayLowBound(inList->Value(), 1), 2);

  // Through the criteria stream, the item links travel as their integers.
  TMemoryStream stream;
  rows.Criteria()->WriteData(&stream);
  // Writing leaves the stream at its end, so it is set back before the criteria are read from it.
  stream.SetPosition(0);
  TcxFilterControlRowList loaded;
  loaded.SetLink(&link);
  loaded.Criteria()->ReadData(&stream);
  // ReadData fills only the criteria; the rows are made from them in this separate step.
  loaded.BuildRows();
  ASSERT_EQ(loaded.RowCount(), rows.RowCount());
  EXPECT_EQ(loaded.Root()->BoolOperator(), fgkNotAnd);
  EXPECT_EQ(Condition(loaded, 1)->ItemText(), u"Surname");
  EXPECT_EQ(Condition(loaded, 2)->Operator(), fcopBlanks);
  EXPECT_EQ(Condition(loaded, 2)->ItemText(), u"Age");
  EXPECT_EQ(Condition(loaded, 4)->Operator(), fcopBetween);
  ASSERT_EQ(Condition(loaded, 4)->Values().size(), 2u);
  EXPECT_EQ(Condition(loaded, 4)->Values()[0].Value, Variant(30));
  ASSERT_EQ(Condition(loaded, 5)->Values().size(), 3u);
  // Third of 5, 7, 6: an in-list is not sorted on its way, unlike the between pair above.
  EXPECT_EQ(Condition(loaded, 5)->Values()[2].Value, Variant(6));
  EXPECT_EQ(loaded.Rows(3)->Level(), 1);
  EXPECT_EQ(loaded.Rows(4)->Level(), 2);
}

TEST_F(CxFilterControlRowsTest, AnUnknownItemStopsTheRowsBuiltFromCriteria) {
  TcxFilterCriteriaItemList* root = rows.Criteria()->Root();
  root->AddItem(Link(30), foLike, S("%x%"), S("%x%"));
  root->AddItem(Link(3), foEqual, 1, u"1");  // a position, not a link
  root->AddItem(Link(20), foEqual, 2, u"2");
  // Caught by hand rather than with EXPECT_THROW because the message is compared too.
  try {
    rows.BuildRows();
    ADD_FAILURE() << "no error";
  } catch (const EcxFilterControlError& e) {
    EXPECT_EQ(e.Message(), u"Can't build filter from source");
  }
  // The root and the notes condition. The third item, link 20, is a known one but comes after the
  // unknown link 3, so it is not reached.
  ASSERT_EQ(rows.RowCount(), 2) << "the rows before the unknown item";
  EXPECT_EQ(Condition(rows, 1)->ItemText(), u"Notes");
  EXPECT_EQ(Condition(rows, 1)->Operator(), fcopLike);

  TcxFilterControlRowList unlinked;
  // Link 10 is the surname item elsewhere, but a row list without a link knows no items, so even
  // this one can't be found.
  unlinked.Criteria()->Root()->AddItem(Link(10), foEqual, 1, u"1");
  EXPECT_THROW(unlinked.BuildRows(), EcxFilterControlError);
  EXPECT_EQ(unlinked.AddCondition(nullptr), nullptr) << "nothing to add without items";
}

TEST_F(CxFilterControlRowsTest, OnlyRowsWithoutItemOrOperatorAreInvalid) {
  // Empties the text but keeps the entry, so the link still counts three items and the first can
  // still be chosen.
  link.captions[0].clear();
  TcxConditionViewInfo* condition = rows.AddCondition(nullptr);
  EXPECT_TRUE(condition->IsValid()) << "an item without a caption is still an item";
  ASSERT_TRUE(rows.BuildCriteria());
  ASSERT_EQ(rows.Criteria()->Root()->Count(), 1);

  TcxConditionViewInfo* broken = rows.AddCondition(nullptr);
  broken->SetItem(-1);
  EXPECT_FALSE(broken->IsValid());
  EXPECT_FALSE(rows.IsValid());
  EXPECT_FALSE(rows.BuildCriteria());
  // One item against two conditions in the rows: validity is settled before the criteria are
  // rebuilt, so a refused build doesn't leave them half written.
  EXPECT_EQ(rows.Criteria()->Root()->Count(), 1) << "the criteria stay as they were";
}

TEST_F(CxFilterControlRowsTest, RemovingTheOnlyConditionOfAGroupRemovesTheGroup) {
  rows.AddCondition(nullptr);
  TcxGroupViewInfo* outer = rows.AddGroup(nullptr);
  TcxGroupViewInfo* inner = rows.AddGroup(outer);
  // The outer group holds its own condition and the inner group. Without the former, the inner
  // group is its only row, so removing the inner group's condition empties both, one after the
  // other.
  outer->Remove(outer->Rows(0));  // the outer group's own first condition
  // Remove works on the group alone; the flat list of rows is brought up to date here, before
  // RemoveRow uses it.
  rows.RefreshRows();
  ASSERT_EQ(outer->RowCount(), 1);
  rows.RemoveRow(inner->Rows(0));
  EXPECT_EQ(rows.Root()->RowCount(), 1) << "both groups went with the condition";
  EXPECT_EQ(rows.RowCount(), 2);
  rows.RemoveRow(rows.Root());
  EXPECT_EQ(rows.RowCount(), 2) << "the root stays";
}

// ".flt" files: written whole, read aside first.
class CxFilterControlFilesTest : public CxFilterControlRowsTest {
 protected:
  // Surname like "Orl%" or age between 30 and 40.
  void MakeFilter(TcxFilterControlRowList& ARows) {
    TcxConditionViewInfo* name = ARows.AddCondition(nullptr);
    name->SetOperator(fcopLike);
    name->Values()[0] = {Variant(S("Orl%")), S("Orl%")};
    TcxConditionViewInfo* age = ARows.AddCondition(nullptr);
    age->SetItem(1);
    age->SetOperator(fcopBetween);
    age->Values() = {{30, u"30"}, {40, u"40"}};
    ARows.Root()->SetBoolOperator(fgkOr);
  }
  // A file that can't be read fails the test but doesn't stop it; the comparison then goes on with
  // whatever was read.
  static std::string Bytes(const String& AFileName) {
    std::string bytes;
    EXPECT_TRUE(ReadFileBytes(AFileName, bytes));
    return bytes;
  }
  static void WriteBytes(const String& AFileName, const std::string& ABytes) { WriteFileAtomically(AFileName, ABytes); }
  // The criteria stream of the rows, to see that nothing changed.
  static std::string CriteriaBytes(TcxFilterControlRowList& ARows) {
    TMemoryStream stream;
    ARows.Criteria()->WriteData(&stream);
    // Takes the stream's whole memory by its size, so the position left by the writing doesn't
    // matter.
    return std::string(static_cast<const char*>(stream.Memory()), static_cast<size_t>(stream.Size()));
  }

  TTempFolder folder;
};

TEST_F(CxFilterControlFilesTest, AFilterSavedAndLoadedGivesTheSameRowsAlsoInAnotherControl) {
  MakeFilter(rows);
  const String file = folder.File("people.flt");
  rows.SaveToFile(file);
  TTestFilterLink sameIds;  // another component whose items carry the same links
  sameIds.captions = {u"Фамилия", u"Возраст", u"Примечание"};
  TcxFilterControlRowList other;
  other.SetLink(&sameIds);
  other.LoadFromFile(file);
  ASSERT_EQ(other.RowCount(), 3);
  EXPECT_EQ(other.Root()->BoolOperator(), fgkOr);
  EXPECT_EQ(Condition(other, 1)->ItemText(), S("Фамилия"));
  EXPECT_EQ(Condition(other, 1)->Operator(), fcopLike);
  EXPECT_EQ(Condition(other, 1)->Values()[0].Value, Variant(S("Orl%")));
  EXPECT_EQ(Condition(other, 2)->Operator(), fcopBetween);
  EXPECT_EQ(Condition(other, 2)->Values()[1].Value, Variant(40));
  // The file is the criteria stream and nothing more, and loading it under other captions changes
  // none of its bytes.
  EXPECT_EQ(CriteriaBytes(other), Bytes(file));
}

TEST_F(CxFilterControlFilesTest, ABadFileReportsAnErrorAndLosesNothing) {
  MakeFilter(rows);
  const String good = folder.File("good.flt");
  rows.SaveToFile(good);
  const std::string bytes = Bytes(good);

  TTestFilterLink moreItems;
  moreItems.captions.push_back(u"Extra");
  moreItems.fieldNames.push_back(u"EXTRA");
  TcxFilterControlRowList wider;
  wider.SetLink(&moreItems);
  TcxConditionViewInfo* extra = wider.AddCondition(nullptr);
  extra->SetItem(3);  // link 40, which the three-item link lacks
  const String unknown = folder.File("unknown.flt");
  wider.SaveToFile(unknown);

  const String truncated = folder.File("truncated.flt");
  WriteBytes(truncated, bytes.substr(0, bytes.size() / 2));
  const String foreign = folder.File("foreign.flt");
  WriteBytes(foreign, "object Form1: TForm1\n  Left = 0\nend\n");

  TcxFilterControlRowList target;
  target.SetLink(&link);
  target.LoadFromFile(good);
  const std::string before = CriteriaBytes(target);
  // The three files go wrong in different ways: one ends halfway, one is text of another kind, and
  // one is well formed but names link 40. The same target is used for all of them, so damage done
  // by one would also show in the next.
  for (const String& file : {truncated, foreign, unknown}) {
    SCOPED_TRACE(StringToUtf8(file));
    try {
      target.LoadFromFile(file);
      ADD_FAILURE() << "no error";
    } catch (const EcxFilterControlError& e) {
      EXPECT_EQ(e.Message(), u"Can't build filter from source");
    } catch (const Exception& e) {
      // Reading may fail with other exception types, for which some message is enough; the exact
      // text is asked only of the filter control's own error.
      EXPECT_FALSE(e.Message().empty());
    }
    EXPECT_EQ(target.RowCount(), 3) << "the rows stay";
    EXPECT_EQ(CriteriaBytes(target), before) << "the criteria stay";
  }
  EXPECT_THROW(target.LoadFromFile(folder.File("missing.flt")), EFOpenError);
  EXPECT_EQ(target.RowCount(), 3);
}

TEST_F(CxFilterControlFilesTest, AFailedOrRefusedSaveKeepsTheOldFile) {
  MakeFilter(rows);
  const String file = folder.File("kept.flt");
  rows.SaveToFile(file);
  const std::string before = Bytes(file);
  // Makes the rows differ from the saved file. Without this change a save that went through would
  // write the same bytes, and the comparisons below would prove nothing.
  rows.Root()->SetBoolOperator(fgkAnd);

  SetAtomicFileFault([](TAtomicFileStep step) { return step == TAtomicFileStep::afsWrite; });
  EXPECT_THROW(rows.SaveToFile(file), EFCreateError);
  // The fault stays in force until it is taken back, so it is cleared before any other save; the
  // next refusal must come from the rows and not from it.
  SetAtomicFileFault(nullptr);
  EXPECT_EQ(Bytes(file), before);

  rows.AddCondition(nullptr)->SetItem(-1);
  EXPECT_THROW(rows.SaveToFile(file), EcxFilterControlError) << "a condition without an item";
  EXPECT_EQ(Bytes(file), before);
}

// The longest list a filter holds (9,999 values with its condition: cxMaxFilterValues): saved,
// loaded, shown as text and loaded again as the fuzz target does it, each value holding about its
// row's share (the value, its text, its place) in each list and no spare room; one value more in the
// file is refused with the reason, and the rows stay.
TEST_F(CxFilterControlFilesTest, TheLongestListLoadsAtItsOwnSizeAndOneValueMoreIsRefused) {
  // The condition counts along with its values: 9,999 values and one condition make the 10,000
  // that are still allowed.
  constexpr int kValues = cxMaxFilterValues - 1;
  auto longList = [&](int Count) {
    TcxFilterControlRowList list;
    list.SetLink(&link);
    TcxConditionViewInfo* ages = list.AddCondition(nullptr);
    ages->SetItem(1);
    ages->SetOperator(fcopInList);
    // A new condition starts with one value entry, which would otherwise make the list one longer
    // than Count.
    ages->Values().clear();
    for (int i = 0; i < Count; ++i) ages->Values().push_back({Variant(i), IntToStr(i)});
    const String file = folder.File(Count == kValues ? "longest.flt" : "too-long.flt");
    list.SaveToFile(file);
    return file;
  };
  const String longest = longList(kValues);
  // Measured after the list that wrote the file is gone, so only what the block below makes is
  // counted.
  const size_t before = HeapInUse();
  {
    TcxFilterControlRowList loaded;
    loaded.SetLink(&link);
    loaded.LoadFromFile(longest);
    TMemoryStream written;
    loaded.SaveToStream(&written);
    String text;
    loaded.Criteria()->BuildFilterText(true, text);
    written.SetPosition(0);
    TcxFilterControlRowList again;
    again.SetLink(&link);
    again.LoadFromStream(&written);
    ASSERT_EQ(Condition(again, 1)->Values().size(), static_cast<size_t>(kValues));
    // A vector grown by doubling from one entry would have room for 16,384 values here, so equal
    // size and capacity mean that the room was reserved for the exact number.
    EXPECT_EQ(Condition(again, 1)->Values().capacity(), static_cast<size_t>(kValues)) << "no room to spare";
    // Two lists of rows over their criteria's values, and the values' texts of a few characters in
    // both criteria, the written stream and the built text; nothing spare, nothing made twice.
    const size_t perValue = (HeapInUse() - before) / kValues;
    // Taken while both row lists, the written stream and the text are still alive. Each of the two
    // lists is allowed one value entry and one criteria value, and 64 bytes are left for all the
    // texts together.
    EXPECT_LE(perValue, 2 * (sizeof(TcxValueInfo) + sizeof(Variant)) + 64) << perValue << " bytes a value";
  }

  // 10,000 values and their condition make 10,001. Saving such a list is not refused, so the limit
  // is met only when the file is read.
  const String tooLong = longList(kValues + 1);
  TcxFilterControlRowList target;
  target.SetLink(&link);
  MakeFilter(target);
  const std::string kept = CriteriaBytes(target);
  try {
    target.LoadFromFile(tooLong);
    ADD_FAILURE() << "read";
  } catch (const EReadError& e) {
    EXPECT_EQ(e.Message(), u"Filter criteria hold more than 10000 items and values");
  }
  EXPECT_EQ(target.RowCount(), 3) << "the rows stay";
  EXPECT_EQ(CriteriaBytes(target), kept);
}
