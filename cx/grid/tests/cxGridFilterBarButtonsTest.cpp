// The filter bar under the rows as a user meets it: which buttons it offers, where they stand, and
// the check box that switches the filter off and on without losing it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cx/grid/cxGridTableFiltering.h"
#include "cx/grid/cxGridTableIndicatorViewInfo.h"
#include "cx/grid/tests/cxGridHeaderMouseTestUtil.h"

// Drives the filter bar through the view's own settings and through simulated mouse input, then
// checks the result in the bar's layout objects, the filter criteria and the displayed rows.
// Buttons are addressed by position: 0 closes, 1 activates, 2 customizes. The helpers look the bar
// and its buttons up again on every call, so a test that pumps messages after a change reads the
// current layout and not one kept from before it.
class CxGridFilterBarButtonsTest : public CxGridHeaderMouseTest {
 protected:
  TcxGridFilterViewInfo* Bar() { return ViewInfo()->FilterViewInfo(); }
  TcxCustomGridFilterButtonViewInfo* Button(int AIndex) { return Bar()->ButtonsViewInfo()->Items(AIndex); }
  // A hidden button still takes its place in the result, so index and meaning stay matched:
  // {false, false, true} is the customize button alone.
  std::vector<bool> ButtonsShown() {
    std::vector<bool> shown;
    for (int i = 0; i < Bar()->ButtonsViewInfo()->Count(); ++i) shown.push_back(Button(i)->GetVisible());
    return shown;
  }
  void FilterOnOslo() {
    Column(u"CITY")->DataBinding()->AddToFilter(nullptr, foEqual, Variant(S("Oslo")), S("Oslo"), true);
    view_->DataController()->Filter()->SetActive(true);
    Pump();
  }
  // Both coordinates are computed before the click is sent, so a layout remade by the click cannot
  // disturb them.
  void ClickCentre(const RECT& R) { Click(view_->Site(), (R.left + R.right) / 2, (R.top + R.bottom) / 2); }
};

TEST_F(CxGridFilterBarButtonsTest, AnEmptyFilterShownAlwaysOffersOnlyTheCustomizeButton) {
  struct Case {
    const char* what;
    bool customizeDialog;
    std::vector<bool> shown;  // close, activate, customize
  };
  for (const Case& c : {Case{"customize dialog on", true, {false, false, true}},
                        Case{"customize dialog off", false, {false, false, false}}}) {
    // The two settings go in as one update, and the bar is read only after the pump that follows.
    view_->BeginUpdate();
    view_->Filtering()->SetVisible(fvAlways);
    view_->Filtering()->SetCustomizeDialog(c.customizeDialog);
    view_->EndUpdate();
    Pump();
    ASSERT_TRUE(Bar()->GetVisible()) << c.what;
    EXPECT_EQ(StringToUtf8(Bar()->GetText()), "<Filter is Empty>") << c.what;
    EXPECT_EQ(ButtonsShown(), c.shown) << c.what;
    // Only the case without any button can tie the height to the text: 26 pixels in all.
    if (!c.customizeDialog) {
      EXPECT_EQ(Bar()->Bounds.bottom - Bar()->Bounds.top, 16 + 4 + 6) << "the text line alone sets the height";
    }
  }
}

TEST_F(CxGridFilterBarButtonsTest, CloseAndActivateLineUpFromTheLeftAndCustomizeStandsAtTheRight) {
  FilterOnOslo();
  ASSERT_TRUE(Bar()->GetVisible());
  ASSERT_EQ(ButtonsShown(), (std::vector<bool>{true, true, true}));
  const RECT bar = Bar()->Bounds;
  const RECT close = Button(0)->Bounds, activate = Button(1)->Bounds, customize = Button(2)->Bounds;
  // The gaps are 4 pixels: with the bar at 0 and a close button 13 wide, close spans 4 to 17 and
  // activate starts at 21.
  EXPECT_EQ(close.left, bar.left + 4);
  EXPECT_EQ(activate.left, close.right + 4);
  EXPECT_EQ(customize.right, bar.right - 4);
  for (const RECT& b : {close, activate, customize}) {
    EXPECT_GE(b.top, bar.top);
    EXPECT_LE(b.bottom, bar.bottom);
    // One pixel of difference is allowed because spare height may be odd: 11 spare pixels split
    // into 5 and 6.
    EXPECT_LE(std::abs((b.top - bar.top) - (bar.bottom - b.bottom)), 1) << "centred in the bar";
  }
  const RECT text = Bar()->GetTextAreaBounds();
  EXPECT_GE(text.left, activate.right + 4) << "the text starts right of the left buttons";
  EXPECT_LE(text.right, customize.left - 4) << "and ends left of the customize button";
}

TEST_F(CxGridFilterBarButtonsTest, TheActivateBoxClickedTwiceSwitchesTheFilterOffAndBackKeepingIt) {
  FilterOnOslo();
  ASSERT_EQ(RowTexts(u"CITY"), (std::vector<std::string>{"Oslo", "Oslo", "Oslo"}));
  // Taken before the first click, so the comparison below shows that switching off leaves the
  // criteria themselves unchanged.
  const String text = view_->DataController()->Filter()->FilterText();

  ClickCentre(Button(1)->Bounds);
  EXPECT_FALSE(view_->DataController()->Filter()->Active());
  EXPECT_EQ(RowTexts(u"CITY").size(), 5u) << "every person shows again";
  ASSERT_TRUE(Bar()->GetVisible()) << "the bar stays while the criteria do";
  EXPECT_EQ(view_->DataController()->Filter()->FilterText(), text);

  // The bounds are read anew here, as the first click may have changed the layout.
  ClickCentre(Button(1)->Bounds);
  EXPECT_TRUE(view_->DataController()->Filter()->Active());
  EXPECT_EQ(RowTexts(u"CITY"), (std::vector<std::string>{"Oslo", "Oslo", "Oslo"}));
}

// The close button on a grouped view: the criteria go, the bar with them, and every group is back;
// a press on it that the user carries off the button before letting go clears nothing.
TEST_F(CxGridFilterBarButtonsTest, TheCloseButtonClearsTheFilterOfAGroupedViewOnlyWhenReleasedOverIt) {
  Column(u"CITY")->SetGroupIndex(0);
  FilterOnOslo();
  ASSERT_EQ(ShownRows(), (std::vector<std::string>{"[CITY : Oslo]", "Orlova", "Abramov", "Kim"}));
  ASSERT_TRUE(Button(0)->GetVisible());

  const RECT close = Button(0)->Bounds;
  clock_->Advance(1000);
  Down(view_->Site(), (close.left + close.right) / 2, (close.top + close.bottom) / 2);
  // The release point lies 30 pixels right of the button and 30 above it, outside it on both axes.
  MoveTo(view_->Site(), close.right + 30, close.top - 30);
  Up(view_->Site(), close.right + 30, close.top - 30);
  EXPECT_FALSE(view_->DataController()->Filter()->IsEmpty()) << "released away from the button";
  EXPECT_EQ(GetCapture(), nullptr);

  // The same button gets a whole click now, so the place of the release is what makes the
  // difference.
  ClickCentre(Button(0)->Bounds);
  EXPECT_TRUE(view_->DataController()->Filter()->IsEmpty());
  EXPECT_FALSE(Bar()->GetVisible()) << "an empty filter shows no bar by default";
  // Eight rows: three group rows in ascending city order and the five people under them.
  EXPECT_EQ(ShownRows(), (std::vector<std::string>{"[CITY : Omsk]", "Zotov", "[CITY : Oslo]", "Orlova", "Abramov",
                                                   "Kim", "[CITY : Tver]", "Belov"}));
}
