// Sorting by several columns, each in its own direction, with null values; a comparison that fails
// part-way; sort removal by a Ctrl+click on a shown header.
#include "dxTreeListTestSupport.h"

#include <map>
#include <stdexcept>

namespace multi_column_sort {

// First is the sort value for column 0, Second the value for any other column.
struct Keys {
  Variant First, Second;
};

// A test that needs other rows replaces keys_ before it calls MakeSortList, because the roots are
// made from the map at that moment.
class MultiColumnSortTest : public DxTreeListTest {
 public:
  // Columns c0 and c1, multi-sort on, one root per entry of keys_ named by its key.
  TTestTreeList* MakeSortList() {
    auto* tl = MakeTreeList(300, 200);
    tl->SetDefaultLayout(false);
    tl->SetShowIndicator(false);
    tl->SetOptionFlags(tl->OptionFlags() | dxtlo::AutoSort);
    // MultiSort lets two columns be sorted together. ShowHourGlass is there for the test that
    // reads the cursor during a comparison.
    tl->SetOptionFlagsEx(tl->OptionFlagsEx() | dxtlox::MultiSort | dxtlox::ShowHourGlass);
    for (int i = 0; i < 2; ++i) tl->CreateColumn(TdxTreeListColumn::StaticClass())->SetWidth(100);
    // The map iterates in key order, so n1 to n5 become roots 0 to 4 whatever order they are
    // written in.
    for (const auto& [name, keys] : keys_) AddText(tl, nullptr, name.c_str());
    // The keys are looked up by the node's text during the sort, and at() throws for a name that
    // is not in the map. A test that adds a row later needs an entry for it or a SortValue of its
    // own.
    tl->SortValue = [this](TdxTreeListNode* n, int Column, Variant& v) {
      const Keys& k = keys_.at(Text(n));
      v = Column == 0 ? k.First : k.Second;
    };
    Pump();
    return tl;
  }
  // Gives the order of the nodes in the tree, while Rows gives the order of the shown rows.
  // Comparing both catches a sort that updates one and not the other.
  static std::string RootsText(TCustomdxTreeList* tl) {
    std::string s;
    for (TdxTreeListNode* n : tl->Roots()) s += (s.empty() ? "" : " ") + Text(n);
    return s;
  }
  // n2 and n5 are equal in both keys and reach the tie-break, n1 and n3 differ only in the second
  // key, and n4 has a null first key.
  std::map<std::string, Keys> keys_{{"n1", {Variant(2), Variant(u"x")}},
                                     {"n2", {Variant(1), Variant(u"y")}},
                                     {"n3", {Variant(2), Variant(u"z")}},
                                     {"n4", {Null(), Variant(u"a")}},
                                     {"n5", {Variant(1), Variant(u"y")}}};
};

TEST_F(MultiColumnSortTest, EachSortedColumnKeepsItsOwnDirectionAndNullsComeFirstAscending) {
  auto* tl = MakeSortList();
  // Both nodes are fetched before the first sort, while their positions still follow the map.
  TdxTreeListNode* n2 = tl->Roots()[1];
  TdxTreeListNode* n5 = tl->Roots()[4];
  // Rows equal in both keys keep the last tie-break's order.
  const std::string tie = tl->CompareEqualNodes(n2, n5) < 0 ? "n2 n5" : "n5 n2";
  // Up then down: the null n4 leads, then the rows with 1, then those with 2, where "z" comes
  // before "x", so n3 n1. With the first column down the groups swap ends, but the tied pair keeps
  // its order, as the direction does not turn the tie-break round.
  struct Case {
    TdxTreeListColumnSort first, second;
    std::string rows;
  } cases[] = {
      {csUp, csDown, "n4 " + tie + " n3 n1"},
      {csDown, csDown, "n3 n1 " + tie + " n4"},
      {csDown, csUp, "n1 n3 " + tie + " n4"},
  };
  for (const Case& c : cases) {
    tl->GetColumn(0)->SetSorted(c.first);
    tl->GetColumn(1)->SetSorted(c.second);
    ASSERT_EQ(tl->GetSortedColumnCount(), 2);
    tl->SortNodes(-1, 1, false);  // with multi-sort the list's first column leads, whatever is passed
    Pump();
    EXPECT_EQ(RootsText(tl), c.rows) << int(c.first) << " " << int(c.second);
    EXPECT_EQ(Rows(tl), c.rows);
  }
}

TEST_F(MultiColumnSortTest, FailingComparisonKeepsTheOrderAndRestoresTheCursor) {
  auto* tl = MakeSortList();
  const std::string before = Rows(tl);
  int calls = 0;
  TCursor during = crDefault;
  tl->OnCompare = [&](TObject*, TdxTreeListNode* a, TdxTreeListNode* b, int& Compare) {
    // The cursor has to be read inside the comparison, since it is back to the default once
    // SortNodes has ended.
    during = Screen->Cursor();
    // Five rows need at least four comparisons, so the third one falls inside the sort. The
    // comparison asks for descending names, so a half-done order would differ from the starting
    // one.
    if (++calls == 3) throw std::runtime_error("compare failed");
    Compare = Text(b).compare(Text(a));
  };
  EXPECT_THROW(tl->SortNodes(-1, 0, false), std::runtime_error);
  EXPECT_EQ(during, crHourGlass);
  EXPECT_EQ(Screen->Cursor(), crDefault);
  EXPECT_EQ(RootsText(tl), before);
  EXPECT_EQ(Rows(tl), before);
  Pump();
  EXPECT_TRUE(ScreenIsRepainted(tl));
}

TEST_F(MultiColumnSortTest, CtrlClickOnAShownHeaderRemovesOnlyThatColumnFromTheSort) {
  auto* tl = MakeSortList();
  const auto info = DrawInfo(tl);
  const RECT h0 = info.FindHeader(0)->Rect, h1 = info.FindHeader(1)->Rect;
  const POINT p0 = ToScreen(tl, (h0.left + h0.right) / 2, (h0.top + h0.bottom) / 2);
  const POINT p1 = ToScreen(tl, (h1.left + h1.right) / 2, (h1.top + h1.bottom) / 2);
  SimulateClick(TSimButton::Left, p0);
  Pump();
  // Shift adds the second column to the sort and keeps the first one in it.
  SimulateKeyDown(VK_SHIFT);
  SimulateClick(TSimButton::Left, p1);
  SimulateKeyUp(VK_SHIFT);
  Pump();
  ASSERT_EQ(tl->GetSortedColumnCount(), 2);
  EXPECT_EQ(tl->GetColumn(0)->Sorted(), csUp);
  EXPECT_EQ(tl->GetColumn(1)->Sorted(), csUp);

  SimulateKeyDown(VK_CONTROL);
  SimulateClick(TSimButton::Left, p0);
  SimulateKeyUp(VK_CONTROL);
  Pump();
  EXPECT_EQ(tl->GetColumn(0)->Sorted(), csNone);
  ASSERT_EQ(tl->GetSortedColumnCount(), 1);
  EXPECT_EQ(tl->GetSortedColumn(0), tl->GetColumn(1));
  EXPECT_FALSE(tl->IsMultiSortClick());
  EXPECT_FALSE(tl->IsRemoveSortClick());
}

TEST_F(MultiColumnSortTest, SortingChildrenOfAnExpandedNodeReordersTheShownRows) {
  auto* tl = MakeTreeList(300, 200);
  tl->SetDefaultLayout(false);
  tl->CreateColumn(TdxTreeListColumn::StaticClass())->SetWidth(200);
  TdxTreeListNode* a = AddText(tl, nullptr, "A");
  // The children are added in reverse, so the sort has to move them.
  for (const char* t : {"c", "b", "a"}) AddText(tl, a, t);
  AddText(tl, nullptr, "B");
  a->Expand(false);
  tl->SortValue = [](TdxTreeListNode* n, int, Variant& v) { v = n->GetString(0); };
  Pump();
  ASSERT_EQ(Rows(tl), "A c b a B");
  tl->SortNodes(1, 0, false);
  Pump();
  EXPECT_EQ(Rows(tl), "A a b c B");
  // A is row 0, so its new first child must be row 1. This checks the row numbering as well as the
  // texts.
  EXPECT_EQ(tl->GetAbsoluteIndex(a->GetFirstChild()), 1);
  EXPECT_TRUE(ScreenIsRepainted(tl));
}

TEST_F(MultiColumnSortTest, SortKeysFollowTheirColumnsWhenAHeaderIsDraggedBeforeAnother) {
  keys_ = {{"r1", {Variant(u"1"), Variant(u"x")}},
           {"r2", {Variant(u"2"), Variant(u"y")}},
           {"r3", {Variant(u"1"), Variant(u"z")}}};
  auto* tl = MakeSortList();
  tl->SetOptionFlags(tl->OptionFlags() | dxtlo::ColumnMoving);
  TdxTreeListColumn* first = tl->GetColumn(0);
  TdxTreeListColumn* second = tl->GetColumn(1);
  // The keys live in the nodes' cells: the name stays in the row, the keys move with their columns.
  tl->SortValue = nullptr;
  for (TdxTreeListNode* n : tl->Roots()) {
    const Keys& k = keys_.at(Text(n));
    // Cell 0 keeps the name, and cells 1 and 2 hold the keys. These are the cells of the second
    // column and of the third, which is created below.
    n->SetString(1, VarToStr(k.First));
    n->SetString(2, VarToStr(k.Second));
  }
  TdxTreeListColumn* third = tl->CreateColumn(TdxTreeListColumn::StaticClass());
  third->SetWidth(50);
  tl->SortValue = [](TdxTreeListNode* n, int Column, Variant& v) { v = n->GetString(Column); };
  first->SetSorted(csUp);
  second->SetSorted(csDown);
  Pump();
  // Columns 1 and 2 hold the keys: make the sorted ones those two, in that priority.
  first->SetSorted(csNone);
  second->SetSorted(csNone);
  second->SetSorted(csUp);
  third->SetSorted(csDown);
  ASSERT_EQ(tl->GetSortedColumnCount(), 2);
  tl->SortNodes(-1, 0, false);
  // The second column ascending puts the two rows with "1" before r2, and the third descending
  // puts "z" (r3) before "x" (r1).
  ASSERT_EQ(RootsText(tl), "r3 r1 r2");

  const auto info = DrawInfo(tl);
  const RECT from = info.FindHeader(tl->GetColumnCount() - 1)->Rect, to = info.FindHeader(1)->Rect;
  const POINT p = ToScreen(tl, from.left + 5, (from.top + from.bottom) / 2);
  // Three pixels inside the left edge of the target header, so that the drop goes before that
  // column.
  const POINT q = ToScreen(tl, to.left + 3, (to.top + to.bottom) / 2);
  SimulateMouseDown(TSimButton::Left, p);
  Pump();
  // The pointer goes there in four quarter steps, so the drag sees moves on its way. From x 205 to
  // 103, for example, the first step lands on 205 - 25 = 180 and the last on 103.
  for (int i = 1; i <= 4; ++i) {
    SimulateMouseMove({p.x + (q.x - p.x) * i / 4, q.y});
    Pump();
  }
  SimulateMouseUp(TSimButton::Left, q);
  Pump();
  ASSERT_EQ(third->ColIndex(), 1);
  EXPECT_EQ(tl->GetSortedColumn(0), second);
  // The sort still has to name the cells that hold the keys, whatever place the columns now have
  // on screen.
  EXPECT_EQ(tl->GetSortedColumnIndex(0), second->GetDataIndex());
  EXPECT_EQ(tl->GetSortedColumnIndex(1), third->GetDataIndex());
  // The new row has the keys "1" and "y", so it belongs between r3 ("z") and r1 ("x"). It lands
  // there only if both keys still go with their columns in the same priority and direction.
  TdxTreeListNode* r4 = AddText(tl, nullptr, "r4");
  r4->SetString(second->GetDataIndex(), u"1");
  r4->SetString(third->GetDataIndex(), u"y");
  tl->SortNodes(-1, 0, false);
  EXPECT_EQ(RootsText(tl), "r3 r4 r1 r2");
  EXPECT_EQ(Text(tl->GetAbsoluteNode(0)), "r3");
}

}  // namespace multi_column_sort
