// The node sort over the values a descendant gives: texts in the locale's order with AnsiSort, and
// a column taken out of the sort.
#include <gtest/gtest.h>

#include <map>

#include "dx/treelist/dxTLRoutines.h"
#include "dx/treelist/tests/dxTLShownSelectingList.h"
#include "platform/rtl/StrUtils.h"

namespace {

// Sort values kept per node and column; a missing one is Null.
class TValuedTreeList : public TSelectingTreeList {
 public:
  using TSelectingTreeList::TSelectingTreeList;
  // Filled by TValuedList::Add, which stores no entry for a Null value, so an absent key and a
  // Null sort value look the same to the sort.
  std::map<std::pair<TdxTreeListNode*, int>, Variant> Values;
  int ApplySortingCalls = 0;
  void GetNodeSortValue(TdxTreeListNode* Node, int Column, Variant& Value) override {
    auto it = Values.find({Node, Column});
    Value = it == Values.end() ? Null() : it->second;
  }
  // Counts the call and does not pass it to the base class, so changing a column's sort state
  // moves no nodes here. A test that wants an order calls SortNodes itself.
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
  // Joins the names of the direct children of Parent, or of the root nodes when it is null, in
  // their current index order. Nodes named U and l with l sorted first give "lU".
  String Order(TdxTreeListNode* Parent = nullptr) {
    String text;
    int count = Parent ? Parent->GetCount() : list->GetCount();
    for (int i = 0; i < count; ++i) text += Name_[Parent ? Parent->GetItem(i) : list->GetItem(i)];
    return text;
  }
  std::map<TdxTreeListNode*, String> Name_;
  // The default initializer runs before the constructor body, which needs the form as owner and
  // parent of the list.
  std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
  TValuedTreeList* list = nullptr;
};

TEST(dxTLSortNodesOrder, LocaleOrderOnlyWithAnsiSort) {
  for (bool ansi : {false, true}) {
    SCOPED_TRACE(ansi);
    TValuedList s;
    if (ansi) s.list->SetOptionFlagsEx(s.list->OptionFlagsEx() | dxtlox::AnsiSort);
    s.Add(u"U", String(u"B"));
    s.Add(u"l", String(u"b"));
    s.list->SortNodes(-1, 0, false);
    // The expected order is worked out with the comparison the sort should be using, because the
    // place of "b" against "B" under AnsiCompareStr depends on the locale.
    bool lowerFirst =
        ansi ? AnsiCompareStr(u"b", u"B") < 0 : CompareVariantValues(String(u"b"), String(u"B")) < 0;
    EXPECT_EQ(s.Order(), lowerFirst ? u"lU" : u"Ul");
  }
}

TEST(dxTLSortNodesOrder, UnsortingAColumnRemovesItAndAppliesTheSortOnce) {
  TValuedList s;
  s.list->SetOptionFlagsEx(s.list->OptionFlagsEx() | dxtlox::MultiSort);
  s.list->GetColumn(0)->SetSorted(csUp);
  s.list->GetColumn(1)->SetSorted(csUp);
  s.list->GetColumn(0)->SetSorted(csNone);
  EXPECT_EQ(s.list->GetSortedColumnCount(), 1);
  EXPECT_EQ(s.list->GetSortedColumn(0), s.list->GetColumn(1));
  // The counter starts at construction, so 1 is the total over all three SetSorted calls, not just
  // the last one.
  EXPECT_EQ(s.list->ApplySortingCalls, 1);
  EXPECT_FALSE(s.list->IsSortLocked());
}

}  // namespace
