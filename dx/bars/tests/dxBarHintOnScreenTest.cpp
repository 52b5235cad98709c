// The hint of a toolbar item as the screen shows it: kept on the work area near its corner, and
// its text drawn inside the window.
#include <gtest/gtest.h>

#include "dx/bars/dxBarHint.h"
#include "dx/bars/dxBarServices.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"
#include "platform/forms/Colors.h"
#include "platform/forms/Graphic.h"

namespace bar_hint_on_screen {

class BarHintOnScreenTest : public DxBarUiTest {
 protected:
  void SetUp() override {
    DxBarUiTest::SetUp();
    bar = MakeFloatingBar(200, 300, {u"Open", u"Save", u"Print"});
    for (int i = 0; i < 3; ++i) Item(i)->SetHint(Item(i)->Caption() + u" hint|long text of it");
  }
  TdxBarItem* Item(int I) const { return bar->ItemLinks()->Items(I)->Item(); }
  POINT On(int I) const { return CentreOf(ScreenRectOf(bar->ItemLinks()->Items(I))); }
  bool HintShown() const { return BarHintWindow() && BarHintWindow()->Showing(); }
  void Wait(int Ms) {
    clock->Advance(Ms);
    Pump();
  }

  TdxBar* bar = nullptr;
};

TEST_F(BarHintOnScreenTest, NearTheBottomTheHintGoesAboveTheCursorAndStaysOnScreen) {
  const RECT work = GetWorkAreaAt(POINT{0, 0});
  // The bar at the bottom right corner: its last button's hint reaches past both edges.
  bar->Control()->SetBounds(work.right - bar->Control()->Width(), work.bottom - bar->Control()->Height(),
                            bar->Control()->Width(), bar->Control()->Height());
  Pump();
  Item(2)->SetHint(u"A rather long hint for the last button");
  const POINT cursor = On(2);
  MoveTo(cursor);
  Wait(1010);
  ASSERT_TRUE(HintShown());
  RECT r;
  GetWindowRect(BarHintWindow()->Handle(), &r);
  EXPECT_EQ(r.top, cursor.y + 20 - 50);
  EXPECT_EQ(r.right, work.right);
  EXPECT_LE(r.bottom, work.bottom);
}

TEST_F(BarHintOnScreenTest, TheWindowFitsItsTextInTheBarsFontAndDrawsIt) {
  MoveTo(On(1));
  Wait(1010);
  ASSERT_TRUE(HintShown());
  TdxBarHintWindow* hint = BarHintWindow();
  TBitmap probe;
  probe.Canvas()->Font()->Assign(manager->Font());
  const SIZE text = probe.Canvas()->TextExtent(u"Save hint");
  RECT r;
  GetWindowRect(hint->Handle(), &r);
  EXPECT_EQ(r.right - r.left, text.cx + 6);
  EXPECT_EQ(r.bottom - r.top, text.cy + 6);

  // The background is the info colour; the text's row holds ink of the info-text colour.
  const COLORREF back = ColorToColorRef(clInfoBk);
  const COLORREF ink = ColorToColorRef(clInfoText);
  EXPECT_EQ(ScreenPixel(r.right - 3, r.bottom - 3), back);
  int inked = 0;
  for (int x = r.left + 3; x < r.left + 3 + text.cx; ++x)
    for (int y = r.top + 3; y < r.top + 3 + text.cy; ++y) inked += ScreenPixel(x, y) == ink;
  EXPECT_GT(inked, 20);
  // Left of the text's start nothing is drawn but the edge and the background.
  for (int y = r.top + 3; y < r.bottom - 3; ++y) EXPECT_EQ(ScreenPixel(r.left + 2, y), back) << y;
}

}  // namespace bar_hint_on_screen
