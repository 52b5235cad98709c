// Options changed on a bar that is already on screen take effect at once.
#include "dx/bars/tests/dxBarUiTestSupport.h"
#include "platform/rtl/NumberText.h"

class DxBarShownOptionChangeTest : public DxBarUiTest {
 protected:
  // Counts the pixels of a screen rectangle that differ from the bar's face colour.
  static int InkIn(const RECT& R) {
    // Takes the pixel just inside the top left corner as the background, so the caller's rectangle
    // must have plain face colour there.
    COLORREF face = ScreenPixel(R.left + 1, R.top + 1);
    int ink = 0;
    for (int y = R.top; y < R.bottom; ++y)
      for (int x = R.left; x < R.right; ++x)
        if (ScreenPixel(x, y) != face) ++ink;
    return ink;
  }
};

TEST_F(DxBarShownOptionChangeTest, SwitchingQuickCustomizingOffTakesTheMarkAwayAtOnce) {
  TdxBar* bar = MakeTopBar(u"Tools", 0);
  AddButton(bar, u"Open");
  bar->SetVisible(true);
  Pump();
  const int withMark = bar->Control()->Width();

  bar->SetAllowQuickCustomizing(false);
  Pump();
  // The width must shrink by exactly 11 pixels and later return to the starting value, so
  // switching off and on leaves no drift.
  EXPECT_EQ(bar->Control()->Width(), withMark - 11);
  KeepCheckedScreen("no mark");

  bar->SetAllowQuickCustomizing(true);
  Pump();
  EXPECT_EQ(bar->Control()->Width(), withMark);
}

TEST_F(DxBarShownOptionChangeTest, DisablingTheDropDownGreysTheArrowOfAShownButton) {
  TdxBar* bar = MakeFloatingBar(200, 200, {u"Open"});
  auto* button = static_cast<TdxBarButton*>(bar->ItemLinks()->Items(0)->Item());
  button->SetButtonStyle(bsDropDown);
  Pump();
  RECT link = ScreenRectOf(bar->ItemLinks()->Items(0));
  // The arrow takes the rightmost ArrowWidth() pixels of the link. Trimming one pixel on each side
  // keeps the button's outer edge out of the comparison.
  RECT arrow{link.right - manager->ArrowWidth(), link.top, link.right, link.bottom};
  InflateRect(&arrow, -1, -1);

  const int enabledInk = InkIn(arrow);
  // Proves that something is drawn in the rectangle, as otherwise the comparison below could be
  // between two blank areas.
  ASSERT_GT(enabledInk, 0);
  // Keeps the colours themselves rather than a count, because a grey arrow can cover as many
  // pixels as an enabled one.
  std::vector<COLORREF> before;
  for (int y = arrow.top; y < arrow.bottom; ++y)
    for (int x = arrow.left; x < arrow.right; ++x) before.push_back(ScreenPixel(x, y));

  button->SetDropDownEnabled(false);
  Pump();
  KeepCheckedScreen("arrow disabled");
  // Read from the same rectangle in the same order, so any difference is one of colour at a fixed
  // place.
  std::vector<COLORREF> after;
  for (int y = arrow.top; y < arrow.bottom; ++y)
    for (int x = arrow.left; x < arrow.right; ++x) after.push_back(ScreenPixel(x, y));
  EXPECT_NE(after, before) << "the arrow still looks enabled";
}

TEST_F(DxBarShownOptionChangeTest, MultiLineSwitchedOnWrapsAShownDockedBarAtOnce) {
  TdxBar* bar = MakeTopBar(u"Tools", 0);
  for (int i = 0; i < 14; ++i) AddButton(bar, u"Command " + IntToStr(i));
  bar->SetVisible(true);
  Pump();
  TdxBarItemLink* last = bar->ItemLinks()->Items(13);
  // A link that found no room on the single line has an empty rectangle. With 14 buttons the last
  // one, index 13, is expected to be cut off.
  ASSERT_TRUE(IsRectEmpty(&last->ItemRect())) << "the test needs a bar longer than its dock";
  const int oneLine = bar->Control()->Height();

  bar->SetMultiLine(true);
  Pump();
  KeepCheckedScreen("wrapped");
  // Both signs are needed: the last link now has a place, and the bar grew taller to give it one.
  EXPECT_FALSE(IsRectEmpty(&last->ItemRect()));
  EXPECT_GT(bar->Control()->Height(), oneLine);
}
