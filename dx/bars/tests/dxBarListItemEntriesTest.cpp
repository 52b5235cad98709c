// A list item's strings become menu entries each time its menu opens, whether the list stands in a
// sub-item's menu or on a toolbar of its own: numbered captions, groups at separators, the check on
// the current string, and a chosen entry setting ItemIndex before OnClick.
#include <gtest/gtest.h>

#include <vector>

#include "dx/bars/dxBarContainerItem.h"
#include "dx/bars/dxBarSubItem.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"

namespace list_item_entries {

struct TPlace {
  const char* name;
  bool inSubMenu;  // else the list item's own link sits on the toolbar
};

class DxBarListItemEntriesTest : public DxBarUiTest, public testing::WithParamInterface<TPlace> {
 protected:
  void SetUp() override {
    DxBarUiTest::SetUp();
    bar = MakeFloatingBar(200, 300, {});
    list = new TdxBarListItem(form);
    list->SetCaption(u"Recent");
    list->SetCategory(0);
    list->SetShowCheck(true);
    if (GetParam().inSubMenu) {
      sub = new TdxBarSubItem(form);
      sub->SetCaption(u"File");
      sub->SetCategory(0);
      bar->ItemLinks()->Add()->SetItem(sub);
      auto* open = new TdxBarButton(form);
      open->SetCaption(u"Open");
      open->SetCategory(0);
      sub->ItemLinks()->Add()->SetItem(open);
      sub->ItemLinks()->Add()->SetItem(list);
      menuLinks = sub->ItemLinks();
    } else {
      bar->ItemLinks()->Add()->SetItem(list);
      menuLinks = list->ItemLinks();
    }
    Pump();
  }
  void OpenMenu() { ClickAt(CentreOf(ScreenRectOf(bar->ItemLinks()->Items(0)))); }
  // The captions of the shown entries that the list generated, in menu order.
  std::vector<String> EntryCaptions() {
    std::vector<String> captions;
    for (TdxBarItemLink* link : menuLinks->VisibleItems())
      if (link->Item() && link->Item()->Category() < 0) captions.push_back(link->Item()->Caption());
    return captions;
  }
  TdxBarItemLink* EntryLink(const String& Caption) {
    for (TdxBarItemLink* link : menuLinks->VisibleItems())
      if (link->Item() && link->Item()->Caption() == Caption) return link;
    return nullptr;
  }

  TdxBar* bar = nullptr;
  TdxBarListItem* list = nullptr;
  TdxBarSubItem* sub = nullptr;
  TdxBarItemLinks* menuLinks = nullptr;
};

TEST_P(DxBarListItemEntriesTest, EntriesAreNumberedGroupedAndRebuiltOnEveryOpening) {
  list->Items()->SetText(u"a\nb\n-\nc\nd\ne\nf\ng\nh\ni\nj\nk");
  list->SetItemIndex(3);  // "c"
  OpenMenu();
  const std::vector<String> expected = {u"&1 a", u"&2 b", u"&3 c", u"&4 d", u"&5 e", u"&6 f",
                                        u"&7 g", u"&8 h", u"&9 i", u"&A j", u"&B k"};
  EXPECT_EQ(expected, EntryCaptions());
  TdxBarItemLink* c = EntryLink(u"&3 c");
  ASSERT_NE(nullptr, c);
  EXPECT_TRUE(c->BeginGroup());
  EXPECT_TRUE(static_cast<TdxBarButton*>(c->Item())->Down());
  // A group mark on the first entry of a menu is not shown; it counts only after another entry.
  if (GetParam().inSubMenu) {
    EXPECT_TRUE(EntryLink(u"&1 a")->BeginGroup());
  }
  EXPECT_FALSE(EntryLink(u"&2 b")->BeginGroup());

  int clickedIndex = -2;
  list->OnClick = [&](TObject*) { clickedIndex = list->ItemIndex(); };
  TdxBarItemLink* j = EntryLink(u"&A j");
  ASSERT_NE(nullptr, j);
  ClickAt(CentreOf(ScreenRectOf(j)));
  EXPECT_EQ(10, clickedIndex);
  EXPECT_EQ(10, list->ItemIndex());
  EXPECT_EQ(9, list->DataIndex());
  EXPECT_TRUE(EntryCaptions().empty());

  // Reopened after the strings changed: the new strings only, once each, the check moved.
  list->Items()->SetText(u"x\ny");
  list->SetItemIndex(1);
  OpenMenu();
  EXPECT_EQ((std::vector<String>{u"&1 x", u"&2 y"}), EntryCaptions());
  ASSERT_NE(nullptr, EntryLink(u"&2 y"));
  EXPECT_TRUE(static_cast<TdxBarButton*>(EntryLink(u"&2 y")->Item())->Down());
  Key(VK_ESCAPE);
  Key(VK_ESCAPE);
  OpenMenu();
  EXPECT_EQ((std::vector<String>{u"&1 x", u"&2 y"}), EntryCaptions());
  Key(VK_ESCAPE);
  Key(VK_ESCAPE);
  EXPECT_TRUE(exceptions.empty());
}

// OnClick of a list item means an entry was chosen: opening the list's menu, on a toolbar or by
// hovering it in a menu, is no click, and a chosen entry clicks the list once.
TEST_P(DxBarListItemEntriesTest, OnlyAChosenEntryClicksTheListItem) {
  list->Items()->SetText(u"a\nb");
  std::vector<int> clickedIndexes;
  list->OnClick = [&](TObject*) { clickedIndexes.push_back(list->ItemIndex()); };
  OpenMenu();
  ASSERT_NE(nullptr, EntryLink(u"&2 b"));
  EXPECT_TRUE(clickedIndexes.empty());
  ClickAt(CentreOf(ScreenRectOf(EntryLink(u"&2 b"))));
  EXPECT_EQ(std::vector<int>{1}, clickedIndexes);
  EXPECT_TRUE(exceptions.empty());
}

INSTANTIATE_TEST_SUITE_P(Places, DxBarListItemEntriesTest,
                         testing::Values(TPlace{"InSubMenu", true}, TPlace{"OnToolbar", false}),
                         [](const testing::TestParamInfo<TPlace>& I) { return I.param.name; });

}  // namespace list_item_entries
