// The criteria tree across nesting: removing a column's conditions from groups at several depths,
// and a load replacing what the tree held, the root's own operator and negation included.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "dx/dbgrid/dxFilter.h"
#include "platform/rtl/Streams.h"

namespace criteria_nested_tidy {

// The tests here look at the tree's shape, texts and bytes, not at node values.
class NamedItem : public TdxCriteriaItem {
 public:
  using TdxCriteriaItem::TdxCriteriaItem;
  // Value is set to Null for every node, so evaluating such a tree would say nothing about row
  // data; no test in this namespace calls Evaluate.
  void GetNodeValue(TdxTreeListNode*, Variant& Value) const override { Value = Null(); }
  String GetFilterName() const override { return ColumnName; }
};

class NamedCriteria : public TdxCriteria {
 public:
  // The tree makes its conditions through this hook and takes ownership of the result, so a
  // NamedItem belongs to the list passed as Parent.
  std::unique_ptr<TdxCriteriaItem> NewItem(TdxCriteriaItemList* Parent) override {
    return std::make_unique<NamedItem>(Parent);
  }
};

// Names of the conditions and groups of a list, groups as "(" names ")".
String Shape(const TdxCriteriaItemList* List) {
  // Walks depth first with one space between siblings; an empty group gives "()" and an empty root
  // "". Operators and negations do not show here, so tests that care about them check them
  // separately.
  String s;
  for (int i = 0; i < List->Count(); ++i) {
    if (i) s += u" ";
    auto* item = List->Items(i);
    if (item->IsList()) {
      s += u"(" + Shape(static_cast<TdxCriteriaItemList*>(item)) + u")";
    } else {
      s += static_cast<TdxCriteriaItem*>(item)->ColumnName;
    }
  }
  return s;
}

// Checks each child against the list that holds it, then descends. A condition moved to another
// list with its old Parent would pass Shape but fail here.
void ExpectParentsLinked(const TdxCriteriaItemList* List) {
  for (int i = 0; i < List->Count(); ++i) {
    auto* item = List->Items(i);
    EXPECT_EQ(item->Parent(), List);
    if (item->IsList()) ExpectParentsLinked(static_cast<TdxCriteriaItemList*>(item));
  }
}

TEST(CriteriaNestedTidy, RemovingAColumnUsedInTwoGroupsDissolvesEachInTurn) {
  NamedCriteria c;
  auto* g1 = c.Root()->AddList(fboOr);
  g1->AddItem(u"A", fokEqual, Variant(1), u"1");
  g1->AddItem(u"X", fokEqual, Variant(1), u"1");
  auto* g2 = c.Root()->AddList(fboAnd);
  g2->AddItem(u"A", fokEqual, Variant(2), u"2");
  g2->AddItem(u"Y", fokEqual, Variant(2), u"2");
  c.Root()->AddItem(u"Z", fokEqual, Variant(3), u"3");

  // The root holds g1, g2, Z. Without A, g1 has only X left, so X goes to the end of the root and
  // g1 disappears: g2, Z, X. Then g2 gives up Y the same way: Z, X, Y.
  c.RemoveColumnConditions(u"A");

  EXPECT_EQ(Shape(c.Root()), u"Z X Y");
  ExpectParentsLinked(c.Root());
  EXPECT_EQ(c.FindItem(u"A"), nullptr);
  // The moved conditions are still reached by the texts and the stream.
  EXPECT_EQ(c.GetDisplayText(), u"(Z = 3) AND (X = 1) AND (Y = 2)");
}

TEST(CriteriaNestedTidy, OnlyTheConditionsOwnGroupIsTidied) {
  NamedCriteria c;
  auto* outer = c.Root()->AddList(fboAnd);
  auto* inner = outer->AddList(fboOr);
  inner->AddItem(u"A", fokEqual, Variant(1), u"1");
  inner->AddItem(u"B", fokEqual, Variant(1), u"1");
  outer->AddItem(u"C", fokEqual, Variant(1), u"1");
  c.Root()->AddItem(u"D", fokEqual, Variant(1), u"1");

  c.RemoveColumnConditions(u"A");
  // The inner group is down to B, which moves to the end of outer, behind C. Outer still has two
  // children, so it stays a group.
  EXPECT_EQ(Shape(c.Root()), u"(C B) D");
  c.RemoveColumnConditions(u"C");
  // Now outer has only B left and dissolves in its turn, putting B behind D.
  EXPECT_EQ(Shape(c.Root()), u"D B");
  c.RemoveColumnConditions(u"D");
  c.RemoveColumnConditions(u"B");
  // The root is never dissolved; it just ends up with no children.
  EXPECT_EQ(c.Root()->Count(), 0);
  ExpectParentsLinked(c.Root());
}

std::vector<Byte> Saved(const TdxCriteria& C) {
  TMemoryStream s;
  C.SaveToStream(&s);
  // Memory belongs to the stream, so the bytes are copied out before s is destroyed.
  const auto* p = static_cast<const Byte*>(s.Memory());
  return std::vector<Byte>(p, p + s.Size());
}

void Load(TdxCriteria& C, const std::vector<Byte>& Data) {
  TMemoryStream s;
  s.Write(Data.data(), static_cast<Int64>(Data.size()));
  // Writing leaves the position at the end, where a load would find nothing to read.
  s.SetPosition(0);
  C.LoadFromStream(&s);
}

TEST(CriteriaLoad, ReplacesTheTreeAndResetsTheRoot) {
  NamedCriteria source;
  auto* g = source.Root()->AddList(fboOr);
  g->SetIsNot(true);
  // A Cyrillic name and a character that takes two UTF-16 units check that neither is narrowed or
  // split on the way through the stream.
  g->AddItem(u"\u0418\u043C\u044F", fokLess, Variant(u"\U0001F600"), u"\U0001F600")->SetIsNot(true);
  g->AddItem(u"B", fokGreaterEqual, VarFromDateTime(1.5), u"d");
  source.Root()->AddItem(u"C", fokIsNull, Null(), u"");
  const auto bytes = Saved(source);

  NamedCriteria target;
  target.Root()->AddItem(u"OLD", fokEqual, Variant(1), u"1");
  // The stream has no place for the root's operator or negation, so the load itself has to put
  // them back to AND and not negated.
  target.Root()->SetBoolOperator(fboOr);
  target.Root()->SetIsNot(true);
  Load(target, bytes);

  EXPECT_EQ(Shape(target.Root()), u"(\u0418\u043C\u044F B) C");
  EXPECT_EQ(target.Root()->BoolOperator(), fboAnd);
  EXPECT_FALSE(target.Root()->IsNot());
  EXPECT_EQ(target.GetDisplayText(), source.GetDisplayText());
  // Saving again compares what Shape leaves out, such as the group's operator, the negations and
  // the typed values.
  EXPECT_EQ(Saved(target), bytes);
  ExpectParentsLinked(target.Root());
}

}  // namespace criteria_nested_tidy
