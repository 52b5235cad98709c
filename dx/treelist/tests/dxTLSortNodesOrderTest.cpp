// The node sort over the values a descendant gives: nulls, several keys with their own directions,
// a comparison handler, locale order, the levels sorted, a failing comparison; and the header-click
// cycle of the sort state as the mouse gives it.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

#include "dx/treelist/tests/dxTLShownSelectingList.h"
#include "dx/treelist/dxTLRoutines.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/StrUtils.h"

namespace {

// Sort values kept per node and column; a missing one is Null.
class TValuedTreeList : public TSelectingTreeList {
 public:
  using TSelectingTreeList::TSelectingTreeList;
  std::map<std::pair<TdxTreeListNode*, int>, Variant> Values;
  int ApplySortingCalls = 0;
  void GetNodeSortValue(TdxTreeListNode* Node, int Column, Variant& Value) override {
    auto it = Values.find({Node, Column});
    Value = it == Values.end() ? Null() : it->second;
  }
  void ApplySorting() override { ++ApplySortingCalls; }
};

struct TValuedList {
  TValuedList() {
    form->SetBounds(100, 100, 420, 320);
    list = new TValuedTreeList(form.get());
    list->SetParent(form.get());
    list->SetBounds(10, 10, 380, 260);
    list->CreateColumnOf<TdxTreeListColumn>();
    list->CreateColumnOf<TdxTreeListColumn>();
  }
  TdxTreeListNode* Add(const String& Name, const Variant& First, const Variant& Second = Null()) {
    TdxTreeListNode* node = list->Add();
    Name_[node] = Name;
    if (!VarIsNull(First)) list->Values[{node, 0}] = First;
    if (!VarIsNull(Second)) list->Values[{node, 1}] = Second;
    return node;
  }
  String Order(TdxTreeListNode* Parent = nullptr) {
    String text;
    int count = Parent ? Parent->GetCount() : list->GetCount();
    for (int i = 0; i < count; ++i) text += Name_[Parent ? Parent->GetItem(i) : list->GetItem(i)];
    return text;
  }
  std::map<TdxTreeListNode*, String> Name_;
  std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
  TValuedTreeList* list = nullptr;
};

TEST(dxTLSortNodesOrder, NullComesFirstAscendingAndLastDescending) {
  TValuedList s;
  s.Add(u"b", 2);
  s.Add(u"n", Null());
  s.Add(u"a", 1);
  s.list->SortNodes(-1, 0, false);
  EXPECT_EQ(s.Order(), u"nab");
  s.list->SortNodes(-1, 0, true);
  EXPECT_EQ(s.Order(), u"ban");
}

TEST(dxTLSortNodesOrder, SecondSortedColumnOrdersEqualFirstValuesInItsOwnDirection) {
  TValuedList s;
  s.list->SetOptionFlagsEx(s.list->OptionFlagsEx() | dxtlox::MultiSort);
  s.list->GetColumn(0)->SetSorted(csDown);
  s.list->GetColumn(1)->SetSorted(csUp);
  ASSERT_EQ(s.list->GetSortedColumnCount(), 2);
  s.Add(u"p", 1, 9);
  s.Add(u"q", 2, 5);
  s.Add(u"r", 1, 3);
  s.Add(u"s", 2, 7);
  // The arguments name neither column nor direction: the sorted-column list decides.
  s.list->SortNodes(-1, 1, false);
  EXPECT_EQ(s.Order(), u"qsrp");
}

TEST(dxTLSortNodesOrder, CompareHandlerOrderIsKeptWhateverTheDirection) {
  TValuedList s;
  s.Add(u"c", 1);
  s.Add(u"a", 3);
  s.Add(u"b", 2);
  s.list->OnCompare = [&](TObject*, TdxTreeListNode* N1, TdxTreeListNode* N2, int& Compare) {
    Compare = s.Name_[N1] < s.Name_[N2] ? -1 : s.Name_[N1] > s.Name_[N2] ? 1 : 0;
  };
  s.list->SortNodes(-1, 0, true);
  EXPECT_EQ(s.Order(), u"abc");
}

TEST(dxTLSortNodesOrder, LevelZeroSortsOnlyTheRoots) {
  TValuedList s;
  TdxTreeListNode* b = s.Add(u"b", 2);
  s.Add(u"a", 1);
  TdxTreeListNode* y = b->AddChild();
  s.Name_[y] = u"y";
  s.list->Values[{y, 0}] = 9;
  TdxTreeListNode* x = b->AddChild();
  s.Name_[x] = u"x";
  s.list->Values[{x, 0}] = 1;

  s.list->SortNodes(0, 0, false);
  EXPECT_EQ(s.Order(), u"ab");
  EXPECT_EQ(s.Order(b), u"yx");
  s.list->SortNodes(-1, 0, false);
  EXPECT_EQ(s.Order(b), u"xy");
}

TEST(dxTLSortNodesOrder, LocaleOrderOnlyWithAnsiSort) {
  for (bool ansi : {false, true}) {
    SCOPED_TRACE(ansi);
    TValuedList s;
    if (ansi) s.list->SetOptionFlagsEx(s.list->OptionFlagsEx() | dxtlox::AnsiSort);
    s.Add(u"U", String(u"B"));
    s.Add(u"l", String(u"b"));
    s.list->SortNodes(-1, 0, false);
    bool lowerFirst = ansi ? AnsiCompareStr(u"b", u"B") < 0 : CompareVariantValues(String(u"b"), String(u"B")) < 0;
    EXPECT_EQ(s.Order(), lowerFirst ? u"lU" : u"Ul");
  }
}

TEST(dxTLSortNodesOrder, FailingComparisonKeepsTheOrderAndRestoresTheCursor) {
  TValuedList s;
  s.list->SetOptionFlagsEx(s.list->OptionFlagsEx() | dxtlox::ShowHourGlass);
  s.Add(u"c", 3);
  s.Add(u"a", 1);
  s.Add(u"b", 2);
  s.list->OnCompare = [](TObject*, TdxTreeListNode*, TdxTreeListNode*, int&) {
    throw std::runtime_error("comparison failed");
  };
  Screen->SetCursor(crCross);
  EXPECT_THROW(s.list->SortNodes(-1, 0, false), std::runtime_error);
  EXPECT_EQ(s.Order(), u"cab");
  EXPECT_EQ(Screen->Cursor(), crCross);
  Screen->SetCursor(crDefault);
}

TEST(dxTLSortNodesOrder, UnsortingAColumnRemovesItAndAppliesTheSortOnce) {
  TValuedList s;
  s.list->SetOptionFlagsEx(s.list->OptionFlagsEx() | dxtlox::MultiSort);
  s.list->GetColumn(0)->SetSorted(csUp);
  s.list->GetColumn(1)->SetSorted(csUp);
  s.list->GetColumn(0)->SetSorted(csNone);
  EXPECT_EQ(s.list->GetSortedColumnCount(), 1);
  EXPECT_EQ(s.list->GetSortedColumn(0), s.list->GetColumn(1));
  EXPECT_EQ(s.list->ApplySortingCalls, 1);
  EXPECT_FALSE(s.list->IsSortLocked());
}

// The header-click cycle, clicked as a user clicks.
TEST(dxTLSortNodesOrder, HeaderClicksCycleTheSortAndCtrlClickRemovesIt) {
  VirtualClockScope clock;
  TShownSelectingList s(2);
  s.list->SetOptionFlags(s.list->OptionFlags() | dxtlo::AutoSort);
  s.AddRow(u"row");
  RunUntilIdle();
  POINT header{-1, -1};
  for (int y = 0; y < 40 && header.x < 0; ++y)
    if (s.list->GetHitKindAt(30, y) == tlhHeader) header = {30, y + 2};
  ASSERT_GE(header.x, 0);
  POINT screen = s.list->ClientToScreen(header);
  TdxTreeListColumn* column = s.list->GetColumn(0);
  int clicks = 0;
  bool refuse = false;
  s.list->OnColumnClick = [&](TObject*, TdxTreeListColumn*) { ++clicks; };
  s.list->OnColumnSorting = [&](TObject*, TdxTreeListColumn*, bool& Allow) { Allow = !refuse; };
  auto click = [&](UINT modifiers) {
    if (modifiers) SimulateKeyDown(VK_CONTROL);
    SimulateClick(TSimButton::Left, screen);
    RunUntilIdle();
    if (modifiers) SimulateKeyUp(VK_CONTROL);
    RunUntilIdle();
    // Far enough in time from the last one that two clicks never make a double click.
    clock->Advance(2000);
  };

  const TdxTreeListColumnSort expected[] = {csUp, csDown, csUp};
  for (TdxTreeListColumnSort state : expected) {
    click(0);
    EXPECT_EQ(column->Sorted(), state);
  }
  refuse = true;
  click(0);
  EXPECT_EQ(column->Sorted(), csUp);
  refuse = false;
  click(2);
  EXPECT_EQ(column->Sorted(), csNone);
  EXPECT_EQ(clicks, 5);
}

}  // namespace
