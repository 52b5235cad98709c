// Pick editor features a user meets together: the drop-down-list style with and without deleting,
// a double click stepping a revertable value, a close-up handler changing the choice, and sorting
// switched while the list is open.

#include <string>

#include "dx/editors/dxPickEdit.h"
#include "dxEditorsTestSupport.h"

// Each test shows a pick editor with the same three items, sends keys, clicks or a property
// change, and checks the text together with the modified flag or the state of the list. The items
// stand in a fixed order that the tests count on: "Apple" is first, "apricot" follows it and
// "Банан" is last. Double clicks depend on the test clock, which must be moved by hand between
// clicks.
class DxPickEditCombinedFeaturesTest : public DxEditorsTest {
 protected:
  // SetUp runs after the items are added, so a text it sets can already be found among them.
  TdxInplacePickEdit* ShowPick(const std::function<void(TdxInplacePickEdit*)>& SetUp = nullptr) {
    return ShowOnNewHost<TdxInplacePickEdit>([&](TdxInplacePickEdit* E) {
      for (const char16_t* item : {u"Apple", u"apricot", u"Банан"}) E->Items()->Add(item);
      E->ImmediateDropDown = false;
      if (SetUp) SetUp(E);
    });
  }
  static std::string TextOf(TdxInplaceEdit* E) { return StringToUtf8(E->Text()); }
  // The order matters: the window may not exist yet, and asking a control for its Handle creates
  // one, so allocation is checked before visibility.
  bool ListShown(TdxInplacePickEdit* E) {
    return E->DropDownWindow && E->DropDownWindow->HandleAllocated() && IsWindowVisible(E->DropDownWindow->Handle());
  }
};

TEST_F(DxPickEditCombinedFeaturesTest, DeletingTheWholeTextOfAListStyleEditorNeedsCanDeleteText) {
  struct TCase {
    UINT Vk;
    bool CanDeleteText;
    const char* Text;
  } cases[] = {
      {VK_DELETE, true, ""},
      {VK_DELETE, false, "Apple"},
      {VK_BACK, true, ""},
      {VK_BACK, false, "Apple"},  // the search drops a character and completes the same item
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Vk == VK_DELETE ? "Delete" : "Backspace") + (c.CanDeleteText ? " may delete" : ""));
    TdxInplacePickEdit* pick = ShowPick([&](TdxInplacePickEdit* E) {
      E->SetDropDownListStyle(true);
      E->CanDeleteText = c.CanDeleteText;
      E->SetText(u"Apple");
    });
    pick->SelectAll();
    Key(c.Vk);
    EXPECT_EQ(TextOf(pick), c.Text);
    // The editor counts as modified only where the text was really emptied; a refused deletion
    // must not mark it.
    EXPECT_EQ(pick->GetModified(), *c.Text == '\0');
    EXPECT_EQ(Beeps(), 0);
  }
}

TEST_F(DxPickEditCombinedFeaturesTest, ADoubleClickStepsARevertableValueRoundTheItems) {
  for (bool revertable : {true, false}) {
    SCOPED_TRACE(revertable ? "revertable" : "not revertable");
    TdxInplacePickEdit* pick = ShowPick([&](TdxInplacePickEdit* E) {
      E->Revertable = revertable;
      E->SetText(u"Банан");
    });
    const POINT p = At(pick, 10, 5);
    // A second of clock time keeps the first click from pairing with the last click of the
    // previous round; the 50 ms below then make the two a double click.
    clock_->Advance(1000);
    SimulateClick(TSimButton::Left, p);
    clock_->Advance(50);
    SimulateClick(TSimButton::Left, p);
    Pump();
    // "Банан" is item 2 of 0 to 2, so the step wraps to item 0.
    EXPECT_EQ(TextOf(pick), revertable ? "Apple" : "Банан") << "past the last item it starts again";
  }
}

TEST_F(DxPickEditCombinedFeaturesTest, ACloseUpHandlerMayChangeOrRefuseTheChoice) {
  struct TCase {
    const char* Name;
    const char16_t* Replacement;
    bool Accept;
    const char* Text;
  } cases[] = {
      {"replaced", u"Банан", true, "Банан"},
      {"refused", nullptr, false, "Apple"},
      {"as chosen", nullptr, true, "apricot"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    std::string offered;
    TdxInplacePickEdit* pick = ShowPick([&](TdxInplacePickEdit* E) {
      E->SetText(u"Apple");
      E->OnCloseUp = [&](TObject*, Variant& Value, bool& Accept) {
        // Noted before the replacement, so it shows what the list offered: opened on "Apple", one
        // Down leads to "apricot" in all cases.
        offered = StringToUtf8(VarToStr(Value));
        if (c.Replacement) Value = Variant(String(c.Replacement));
        Accept = c.Accept;
      };
    });
    Key(VK_DOWN, 4);  // Alt+Down opens the list on the current item
    ASSERT_TRUE(ListShown(pick));
    Key(VK_DOWN);
    Key(VK_RETURN);
    EXPECT_FALSE(ListShown(pick));
    EXPECT_EQ(offered, "apricot");
    EXPECT_EQ(TextOf(pick), c.Text);
    // A refused choice leaves "Apple" and must leave the editor unmodified too.
    EXPECT_EQ(pick->GetModified(), std::string(c.Text) != "Apple");
  }
}

TEST_F(DxPickEditCombinedFeaturesTest, SortingSwitchedWhileTheListIsOpenClosesIt) {
  TdxInplacePickEdit* pick = ShowPick([](TdxInplacePickEdit* E) { E->SetText(u"apricot"); });
  Key(VK_DOWN, 4);
  ASSERT_TRUE(ListShown(pick));
  // The text is "apricot" before and after, so a close that took an item by its old position in
  // the list would show.
  pick->SetSorted(true);
  Pump();
  EXPECT_FALSE(ListShown(pick));
  EXPECT_FALSE(pick->DropDownShown);
  EXPECT_EQ(TextOf(pick), "apricot") << "closing for the sort chooses nothing";
  Key(VK_DOWN, 4);
  EXPECT_TRUE(ListShown(pick)) << "it opens again";
  // Closes the reopened list so that it does not stay open past the test.
  Key(VK_ESCAPE);
}
