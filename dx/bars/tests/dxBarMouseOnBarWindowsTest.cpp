// The mouse on bar windows: hot tracking that a mouse move without a new position leaves alone,
// presses on disabled items of a bar in menu mode, releases after a press, double clicks in each
// style, and the hint text a selection asks for.
#include <gtest/gtest.h>

#include "dx/bars/dxBarHint.h"
#include "dx/bars/dxBarSubItem.h"
#include "dx/bars/dxBarSubItemControl.h"
#include "dx/bars/tests/dxBarMainMenuTestSupport.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"

namespace {

// Drives a main menu bar with simulated mouse and keyboard input and checks three things
// afterwards: which item is selected, whether the bar is still in menu mode, and which buttons
// were clicked. Each button's handler adds its caption to one shared list, so a missing, doubled
// or wrong click shows there. The tests build the bar themselves through MakeBar, which lets one
// of them repeat this for each style. Several also check that the mouse capture is given up, since
// a capture left behind would keep taking the mouse from other windows.
class DxBarMouseOnBarWindowsTest : public DxBarUiTest {
 protected:
  TdxBarButton* CountedButton(TdxBar* Bar, const String& Caption) {
    TdxBarButton* button = AddButton(Bar, Caption);
    // The caption is captured by value because the handler runs long after this call has returned.
    button->OnClick = [this, Caption](TObject*) { clicked.push_back(Caption); };
    return button;
  }
  // A main menu bar at the top: One, Two, Off (disabled), Three.
  TdxBar* MakeBar() {
    TdxBar* bar = MakeTopBar(u"Menu", 0, true);
    CountedButton(bar, u"One");
    CountedButton(bar, u"Two");
    // Off has a click handler like the others, so a click that wrongly got through to it would be
    // noticed.
    CountedButton(bar, u"Off")->SetEnabled(false);
    CountedButton(bar, u"Three");
    bar->SetVisible(true);
    Pump();
    return bar;
  }
  static POINT At(TdxBar* Bar, int Index) { return CentreOf(ScreenRectOf(Bar->ItemLinks()->Items(Index))); }
  // Gives -1 when nothing is selected, a value no link index can have.
  static int SelectedIndex(TdxBar* Bar) {
    TdxBarItemControl* selected = Bar->Control()->SelectedControl();
    return selected ? selected->ItemLink()->Index() : -1;
  }

  std::vector<String> clicked;
};

TEST_F(DxBarMouseOnBarWindowsTest, AMouseMoveWithoutANewPositionKeepsTheKeyboardSelection) {
  TdxBar* bar = MakeBar();
  MoveTo(At(bar, 0));
  EXPECT_EQ(SelectedIndex(bar), 0);
  Key(VK_F10);
  ASSERT_TRUE(bar->Control()->Active());
  MoveTo(At(bar, 1));
  EXPECT_EQ(SelectedIndex(bar), 1);
  // From index 1 the two keys go over the disabled item at 2 to 3, while the mouse still rests on
  // item 1.
  Key(VK_RIGHT);
  Key(VK_RIGHT);
  EXPECT_EQ(SelectedIndex(bar), 3);
  // A window appearing or a scroll makes the system send a move at the same place.
  MoveTo(At(bar, 1));
  // Posted by hand so that the bar surely gets a move message for an unchanged place; its
  // coordinates are relative to the bar's client area.
  PostMessage(bar->Control()->Handle(), WM_MOUSEMOVE, 0,
              MAKELPARAM(bar->Control()->ScreenToClient(At(bar, 1)).x, bar->Control()->ScreenToClient(At(bar, 1)).y));
  Pump();
  EXPECT_EQ(SelectedIndex(bar), 3);
  // A real move selects under the mouse again.
  MoveTo(POINT{At(bar, 1).x + 1, At(bar, 1).y});
  EXPECT_EQ(SelectedIndex(bar), 1);
  Key(VK_ESCAPE);
}

TEST_F(DxBarMouseOnBarWindowsTest, APressOnADisabledItemOfABarInMenuModeLeavesMenuMode) {
  TdxBar* bar = MakeBar();
  Key(VK_F10);
  ASSERT_TRUE(bar->Control()->Active());
  // The press itself has to end menu mode, as a disabled item has no click that could do it.
  ClickAt(At(bar, 2));
  EXPECT_FALSE(bar->Control()->Active());
  EXPECT_EQ(ActiveBarControl(), nullptr);
  EXPECT_TRUE(clicked.empty());
}

TEST_F(DxBarMouseOnBarWindowsTest, AReleaseOverADisabledItemAfterAPressElsewhereClicksNothingAndCloses) {
  TdxBar* bar = MakeBar();
  clock->Advance(1000);
  // Press and release are sent apart, because the mouse has to travel to another item between
  // them.
  SimulateMouseDown(TSimButton::Left, At(bar, 0));
  Pump();
  ASSERT_TRUE(bar->Control()->Active());
  ASSERT_EQ(SelectedIndex(bar), 0);
  MoveTo(At(bar, 2));
  SimulateMouseUp(TSimButton::Left, At(bar, 2));
  Pump();
  EXPECT_TRUE(clicked.empty());
  EXPECT_FALSE(bar->Control()->Active());
  EXPECT_EQ(ActiveBarControl(), nullptr);
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(DxBarMouseOnBarWindowsTest, APressAndReleaseOnAButtonClicksItOnceAndLeavesMenuMode) {
  TdxBar* bar = MakeBar();
  ClickAt(At(bar, 1));
  ASSERT_EQ(clicked.size(), 1u);
  EXPECT_EQ(clicked[0], u"Two");
  EXPECT_FALSE(bar->Control()->Active());
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(DxBarMouseOnBarWindowsTest, ADoubleClickOnAButtonClicksItTwiceInEachStyle) {
  for (TdxBarManagerStyle style : {bmsStandard, bmsEnhanced, bmsFlat}) {
    SCOPED_TRACE(static_cast<int>(style));
    manager->SetStyle(style);
    TdxBar* bar = MakeBar();
    clicked.clear();
    clock->Advance(1000);
    // No clock step comes between the two clicks, so the second counts as a double click; it must
    // still click the button like the first.
    SimulateClick(TSimButton::Left, At(bar, 3));
    SimulateClick(TSimButton::Left, At(bar, 3));
    Pump();
    EXPECT_EQ(clicked.size(), 2u);
    EXPECT_FALSE(bar->Control()->Active());
    // Each style gets a new bar, so the old one is removed before the next is made in its place.
    delete bar;
    Pump();
  }
}

TEST_F(DxBarMouseOnBarWindowsTest, APressWhoseCaptureIsTakenClicksNothingAndTheNextClickWorks) {
  TdxBar* bar = MakeBar();
  clock->Advance(1000);
  SimulateMouseDown(TSimButton::Left, At(bar, 1));
  Pump();
  ASSERT_NE(bar->Control()->PressedControl(), nullptr);
  ASSERT_EQ(GetCapture(), bar->Control()->Handle());
  // Another window takes the mouse (a dialog or a drag of the program's own).
  SetCapture(form->Handle());
  Pump();
  EXPECT_EQ(bar->Control()->PressedControl(), nullptr);
  SimulateMouseUp(TSimButton::Left, At(bar, 1));
  Pump();
  EXPECT_TRUE(clicked.empty());
  // The form took the capture in this test, so it is given back here before the bar is clicked
  // again.
  ReleaseCapture();
  Key(VK_ESCAPE);
  Key(VK_ESCAPE);
  EXPECT_EQ(ActiveBarControl(), nullptr);
  ClickAt(At(bar, 3));
  ASSERT_EQ(clicked.size(), 1u);
  EXPECT_EQ(clicked[0], u"Three");
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(DxBarMouseOnBarWindowsTest, TheMetricsFollowTheStyleAndTheFontChangedWhileShown) {
  TdxBar* bar = MakeBar();
  // Measures the digit 0 in the manager's current font and works out the sizes anew, so the checks
  // hold for whatever font is installed. For a digit 6 wide and 13 high: text size 19, arrow size
  // max(4, 19 / 5 = 3) = 4, edit height 19 or 20 when flat, combo button width 11.
  auto expectMetrics = [&](bool flat) {
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, manager->FontHandle());
    SIZE zero{};
    GetTextExtentPoint32(dc, u"0", 1, &zero);
    // The earlier font goes back into the device context before it is released.
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    TdxBarControl* window = bar->Control();
    EXPECT_EQ(window->TextSize(), zero.cy + 6);
    EXPECT_EQ(window->ArrowSize(), std::max(4, (zero.cy + 6) / 5));
    EXPECT_EQ(window->EditHeight(), zero.cy + 6 + (flat ? 1 : 0));
    EXPECT_EQ(window->ComboButtonWidth(), 2 * zero.cx - 1);
  };
  {
    SCOPED_TRACE("as shown");
    expectMetrics(false);
  }
  const int standardEdit = bar->Control()->EditHeight();
  manager->SetStyle(bmsFlat);
  Pump();
  {
    SCOPED_TRACE("flat");
    expectMetrics(true);
    EXPECT_EQ(bar->Control()->EditHeight(), standardEdit + 1);
  }
  const int smallText = bar->Control()->TextSize();
  // A negative height sets the character height without the leading. A digit 30 high gives text
  // size 36 and arrow size 36 / 5 = 7, clear of the minimum of 4.
  manager->Font()->SetHeight(-30);
  Pump();
  {
    SCOPED_TRACE("larger font");
    expectMetrics(true);
    EXPECT_GT(bar->Control()->TextSize(), smallText);
    EXPECT_GE(bar->Control()->ArrowSize(), 6);
  }
  // Only the style goes back while the large font stays, so just the extra pixel of edit height
  // disappears.
  manager->SetStyle(bmsStandard);
  Pump();
  {
    SCOPED_TRACE("standard again");
    expectMetrics(false);
  }
}

TEST_F(DxBarMouseOnBarWindowsTest, TheWindowsHintIsTheLongPartAndDisabledItemsGiveItOnlyWhenAsked) {
  TdxBar* bar = MakeBar();
  bar->ItemLinks()->Items(1)->Item()->SetHint(u"Short two|Long two");
  bar->ItemLinks()->Items(2)->Item()->SetHint(u"Short off|Long off");
  bar->ItemLinks()->Items(3)->Item()->SetHint(u"Only short");
  struct Case {
    bool showForDisabled;
    int index;
    const char16_t* expected;
  };
  // Items 1 and 2 are tried with the setting on and off, which shows that it affects only the
  // disabled one. The last row has no separator, so the whole text serves as the hint.
  const Case cases[] = {{true, 1, u"Long two"}, {true, 2, u"Long off"}, {false, 2, u""},
                        {false, 1, u"Long two"}, {true, 3, u"Only short"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.showForDisabled << " " << c.index);
    manager->SetShowHintForDisabledItems(c.showForDisabled);
    // Leaving for item 0 first makes the next move a new selection, which asks for the hint under
    // the setting just made.
    MoveTo(At(bar, 0));
    MoveTo(At(bar, c.index));
    EXPECT_EQ(bar->Control()->Hint(), String(c.expected));
  }
  // The keyboard selection asks for the hint too.
  manager->SetShowHintForDisabledItems(false);
  // Takes the mouse off the bar, so that the selection below comes from the keyboard alone.
  MoveTo(POINT{20, 700});
  Key(VK_F10);
  Key(VK_RIGHT);
  EXPECT_EQ(bar->Control()->Hint(), u"Long two");
  Key(VK_RIGHT);
  // The second Right lands on the disabled item; had it been skipped, the hint would read "Only
  // short".
  EXPECT_EQ(bar->Control()->Hint(), u"");
  Key(VK_ESCAPE);
}

}  // namespace
