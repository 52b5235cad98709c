// Sorting by several columns, each in its own direction, with null values; a comparison that fails
// part-way; sort removal by a Ctrl+click on a shown header.
#include "dxTreeListTestSupport.h"

#include <map>
#include <stdexcept>

namespace multi_column_sort {

struct Keys {
  Variant First, Second;
};

class MultiColumnSortTest : public DxTreeListTest {
 public:
  // Columns c0 and c1, multi-sort on, one root per entry of keys_ named by its key.
  TTestTreeList* MakeSortList() {
    auto* tl = MakeTreeList(300, 200);
    tl->SetDefaultLayout(false);
    tl->SetShowIndicator(false);
    tl->SetOptionFlags(tl->OptionFlags() | dxtlo::AutoSort);
    tl->SetOptionFlagsEx(tl->OptionFlagsEx() | dxtlox::MultiSort | dxtlox::ShowHourGlass);
    for (int i = 0; i < 2; ++i) tl->CreateColumn(TdxTreeListColumn::StaticClass())->SetWidth(100);
    for (const auto& [name, keys] : keys_) AddText(tl, nullptr, name.c_str());
    tl->SortValue = [this](TdxTreeListNode* n, int Column, Variant& v) {
      const Keys& k = keys_.at(Text(n));
      v = Column == 0 ? k.First : k.Second;
    };
    Pump();
    return tl;
  }
  static std::string RootsText(TCustomdxTreeList* tl) {
    std::string s;
    for (TdxTreeListNode* n : tl->Roots()) s += (s.empty() ? "" : " ") + Text(n);
    return s;
  }
  std::map<std::string, Keys> keys_{{"n1", {Variant(2), Variant(u"x")}},
                                     {"n2", {Variant(1), Variant(u"y")}},
                                     {"n3", {Variant(2), Variant(u"z")}},
                                     {"n4", {Null(), Variant(u"a")}},
                                     {"n5", {Variant(1), Variant(u"y")}}};
};

TEST_F(MultiColumnSortTest, EachSortedColumnKeepsItsOwnDirectionAndNullsComeFirstAscending) {
  auto* tl = MakeSortList();
  TdxTreeListNode* n2 = tl->Roots()[1];
  TdxTreeListNode* n5 = tl->Roots()[4];
  // Rows equal in both keys keep the last tie-break's order.
  const std::string tie = tl->CompareEqualNodes(n2, n5) < 0 ? "n2 n5" : "n5 n2";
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
    during = Screen->Cursor();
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

}  // namespace multi_column_sort
