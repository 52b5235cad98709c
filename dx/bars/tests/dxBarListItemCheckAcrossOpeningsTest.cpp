// A list item's entries in a menu opened again and again: the check follows the current string
// whichever way it changed, the entries of a disabled list item click nothing, and strings that give
// no entries leave room for those added later.
#include "dx/bars/tests/ShownToolbarFixture.h"

#include "dx/bars/dxBarContainerItem.h"
#include "dx/bars/dxBarSubItem.h"

namespace {

// Keeps one list item, followed by a plain button, in a toolbar sub-item's menu, and opens and
// closes that menu around each change to the list. The helpers read the entries from the
// sub-item's links, where generated ones stand beside the list's own link and the button. Changes
// are made while the menu is closed, and the next opening has to show them.
class BarListItemCheckAcrossOpenings : public ShownToolbarTest {
 protected:
  void SetUp() override {
    ShownToolbarTest::SetUp();
    view = AddItem<TdxBarSubItem>(u"View");
    list = AddItem<TdxBarListItem>(view->ItemLinks(), u"Zoom");
    for (const char16_t* s : {u"50%", u"100%", u"200%"}) list->Items()->Add(s);
    list->SetShowCheck(true);
    list->SetItemIndex(1);
    list->OnClick = [this](TObject*) { clicks.push_back(list->ItemIndex()); };
    AddItem<TdxBarButton>(view->ItemLinks(), u"Ruler");
  }
  void OpenView() {
    ClickAt(Centre(bar->ItemLinks()->Items(0)));
    ASSERT_NE(view->ItemLinks()->BarControl(), nullptr);
  }
  void CloseView() {
    Key(VK_ESCAPE);
    Key(VK_ESCAPE);
    ASSERT_EQ(view->ItemLinks()->BarControl(), nullptr);
  }
  // The Down state of each entry the open menu shows for the list's strings, in order.
  std::vector<bool> EntryChecks() const {
    std::vector<bool> checks;
    for (int i = 0; i < view->ItemLinks()->Count(); ++i) {
      TdxBarItemLink* link = view->ItemLinks()->Items(i);
      // ContainerLink marks the links generated for strings, which leaves out the list's own link
      // and the button; a link without a control is not on show.
      if (link->ContainerLink() && link->Control())
        checks.push_back(static_cast<TdxBarButton*>(link->Item())->Down());
    }
    return checks;
  }
  TdxBarItemLink* Entry(int N) const {
    for (int i = 0, n = 0; i < view->ItemLinks()->Count(); ++i) {
      TdxBarItemLink* link = view->ItemLinks()->Items(i);
      // The counter moves only on generated links, so N is a position among the entries, not among
      // all links. With too few entries the result is null.
      if (link->ContainerLink() && n++ == N) return link;
    }
    return nullptr;
  }
  TdxBarSubItem* view = nullptr;
  TdxBarListItem* list = nullptr;
  std::vector<int> clicks;
};

TEST_F(BarListItemCheckAcrossOpenings, TheCheckFollowsAClickAndTheProgram) {
  OpenView();
  EXPECT_EQ(EntryChecks(), (std::vector<bool>{false, true, false}));
  ClickAt(Centre(Entry(2)));
  EXPECT_EQ(clicks, (std::vector<int>{2}));
  EXPECT_EQ(view->ItemLinks()->BarControl(), nullptr);
  OpenView();
  EXPECT_EQ(EntryChecks(), (std::vector<bool>{false, false, true}));
  CloseView();
  list->SetItemIndex(0);
  OpenView();
  EXPECT_EQ(EntryChecks(), (std::vector<bool>{true, false, false}));
  CloseView();
  // ItemIndex is still 0 here, so the missing check comes from ShowCheck alone.
  list->SetShowCheck(false);
  OpenView();
  EXPECT_EQ(EntryChecks(), (std::vector<bool>{false, false, false}));
}

TEST_F(BarListItemCheckAcrossOpenings, EntriesOfADisabledListClickNothing) {
  list->SetEnabled(false);
  OpenView();
  ASSERT_NE(Entry(0), nullptr);
  EXPECT_FALSE(Entry(0)->Item()->Enabled());
  ClickAt(Centre(Entry(0)));
  EXPECT_TRUE(clicks.empty());
  // The index set in SetUp stays, so the click neither ran the handler nor moved the current
  // string.
  EXPECT_EQ(list->ItemIndex(), 1);
  CloseView();
  list->SetEnabled(true);
  OpenView();
  EXPECT_TRUE(Entry(0)->Item()->Enabled());
}

TEST_F(BarListItemCheckAcrossOpenings, NoStringsOrOnlySeparatorsGiveNoEntriesAndStringsAddedLaterDo) {
  for (const char16_t* strings : {u"", u"-\n-"}) {
    SCOPED_TRACE(StringToUtf8(strings));
    list->Items()->SetText(strings);
    OpenView();
    // An entry left over from the opening before would be found here.
    EXPECT_EQ(Entry(0), nullptr);
    CloseView();
  }
  // Separators count in ItemIndex but give no entry: the strings have indexes 0 to 3, and index 3,
  // 200%, is the second entry.
  list->Items()->SetText(u"-\n50%\n-\n200%");
  list->SetItemIndex(3);
  OpenView();
  EXPECT_EQ(EntryChecks(), (std::vector<bool>{false, true}));
  ASSERT_NE(Entry(1), nullptr);
  EXPECT_TRUE(Entry(1)->BeginGroup());
  ClickAt(Centre(Entry(0)));
  // 50% has ItemIndex 1, but DataIndex 0 because the separator before it is not counted.
  EXPECT_EQ(clicks, (std::vector<int>{1}));
  EXPECT_EQ(list->DataIndex(), 0);
}

}  // namespace
