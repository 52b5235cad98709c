/*
 * Checks bar shadows twice, first as plain numbers and then as pixels on the screen. The geometry
 * tests call CalcShadowPieces and ShadowAlpha directly and need no window. The window tests show a
 * floating bar and read back the composed screen around it, with the layered-window function
 * routed through a counter that tells which way of drawing was used. That function and the screen
 * depth are settings shared by the whole process, so the fixture puts both back after each test.
 * Both have to be chosen before the bar is made.
 */
#include "dx/bars/dxBarServices.h"
#include "dx/bars/dxBarShadow.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"

namespace {

TEST(DxBarShadowGeometryTest, AFloatingBarCastsAnLShapedShadow) {
  std::vector<TdxBarShadowPiece> pieces = CalcShadowPieces(RECT{}, RECT{100, 100, 200, 150}, 4);
  std::vector<TdxBarShadowPiece> expected = {
      {{104, 150, 204, 154}, 0, kShadowFadeLeft | kShadowFadeRight},  // below, faded at both ends
      {{200, 104, 204, 150}, 1, kShadowFadeTop},                      // right, from S below the top
  };
  EXPECT_EQ(pieces, expected);
}

// The button reaches 20 beyond the menu, so its free bottom edge casts the strip 160..184, which
// is 160 up to 180 + 4. The menu's right strip starts at the button's bottom, 100, and overlaps
// that strip in the square 160..164 by 100..104.
TEST(DxBarShadowGeometryTest, AMenuUnderAWiderButtonShadowsTheButtonToo) {
  // A button 100..180 wide above a menu 100..160 wide.
  std::vector<TdxBarShadowPiece> pieces = CalcShadowPieces(RECT{100, 80, 180, 100}, RECT{100, 100, 160, 200}, 4);
  std::vector<TdxBarShadowPiece> expected = {
      {{180, 84, 184, 100}, 1, kShadowFadeTop},                       // the button's right side
      {{104, 200, 164, 204}, 0, kShadowFadeLeft | kShadowFadeRight},  // the menu's bottom
      {{160, 100, 184, 104}, 0, kShadowFadeRight},                    // the button's bottom right of the menu
      {{160, 100, 164, 200}, 1, 0},                                   // the menu's right, unfaded
  };
  EXPECT_EQ(pieces, expected);
}

// Column 19 is the last of 20 and so has distance 0, like column 0. In the vertical strip the
// second row from the top has distance 1: 60 * 2 / 5 = 24.
TEST(DxBarShadowGeometryTest, TheAlphaRampFadesOutwardsAndAtTheEnds) {
  TdxBarShadowPiece bottom{{0, 0, 20, 4}, 0, kShadowFadeLeft | kShadowFadeRight};
  // Across the strip: 60, 45, 30, 15 going outwards (down).
  for (int y = 0; y < 4; ++y) EXPECT_EQ(ShadowAlpha(bottom, 4, 10, y), 60 - 15 * y);
  // Along it: the first S columns fade by (d + 1) / (S + 1), rounded.
  const BYTE leftEnd[] = {12, 24, 36, 48};
  for (int x = 0; x < 4; ++x) EXPECT_EQ(ShadowAlpha(bottom, 4, x, 0), leftEnd[x]) << x;
  EXPECT_EQ(ShadowAlpha(bottom, 4, 19, 0), 12);
  TdxBarShadowPiece right{{0, 0, 4, 30}, 1, kShadowFadeTop};
  EXPECT_EQ(ShadowAlpha(right, 4, 0, 10), 60);
  EXPECT_EQ(ShadowAlpha(right, 4, 3, 10), 15);
  EXPECT_EQ(ShadowAlpha(right, 4, 0, 1), 24);
}

// Lives outside the fixture because the replacement is a plain function pointer and has no object
// to count in.
int layeredPushes = 0;
// Counts and then passes everything on to the system, so the shadow is really drawn and the pixel
// checks still hold.
BOOL CountingUpdateLayeredWindow(HWND Window, HDC Screen, const POINT* Position, const SIZE* Size, HDC Source,
                                 const POINT* SourcePosition, COLORREF Key, const BLENDFUNCTION* Blend, DWORD Flags) {
  ++layeredPushes;
  return UpdateLayeredWindow(Window, Screen, Position, Size, Source, SourcePosition, Key, Blend, Flags);
}

class DxBarShadowTest : public DxBarUiTest {
 protected:
  // The swap answers the function that was in place, which TearDown needs to put back.
  void SetUp() override {
    DxBarUiTest::SetUp();
    system_ = dxbars_internal::SwapUpdateLayeredWindowForTesting(&CountingUpdateLayeredWindow);
    layeredPushes = 0;
  }
  void TearDown() override {
    dxbars_internal::SwapUpdateLayeredWindowForTesting(system_);
    dxbars_internal::SetScreenBitsPerPixelForTesting(32);
    DxBarUiTest::TearDown();
  }

 private:
  TUpdateLayeredWindowFunc system_ = nullptr;
};

// The first row below the bar has alpha 60 and leaves 195/255 of the form's colour; the fourth has
// alpha 15 and leaves 240/255. For a red of 240 that is 183 and 225. The tolerance of 1 allows for
// rounding in the blending. The column half-way along keeps clear of the faded ends.
TEST_F(DxBarShadowTest, AFlatFloatingBarIsShadowedOverWhatLiesBelowAndClicksPassThrough) {
  manager->SetStyle(bmsFlat);
  TdxBar* bar = MakeFloatingBar(200, 150, {u"Open"});
  TdxBarControl* control = bar->Control();
  ASSERT_TRUE(control->Shadow()->Visible());
  EXPECT_EQ(control->Shadow()->PartCount(), 2);
  RECT w;
  GetWindowRect(control->Handle(), &w);
  COLORREF face = ColorToRGB(form->Color());
  // Just below the bar, half-way along: black at alpha 60 over the form.
  int x = (w.left + w.right) / 2;
  EXPECT_NEAR(ComposedRed(x, w.bottom), GetRValue(face) * (255 - 60) / 255, 1);
  EXPECT_NEAR(ComposedRed(x, w.bottom + 3), GetRValue(face) * (255 - 15) / 255, 1);
  EXPECT_EQ(ComposedRed(x, w.bottom + 4), GetRValue(face));  // beyond the shadow
  EXPECT_EQ(WindowFromPoint(POINT{(w.left + w.right) / 2, w.bottom + 1}), form->Handle());
  KeepCheckedScreen();
  bar->SetVisible(false);
  Pump();
  // The same pixel that was darkened before shows the bare form again.
  EXPECT_EQ(ComposedRed(x, w.bottom), GetRValue(face));
}

// Without the layered-window function, or on a screen of 256 colours or fewer, the shadow is a
// 2-pixel strip in the button-shadow colour, drawn without that function.
TEST_F(DxBarShadowTest, WithoutLayeredWindowsTheShadowIsASolidStrip) {
  struct TCase {
    bool function;
    int bits;
    bool layered;
  };
  // Both conditions are needed for a layered shadow: the second case takes away the function, the
  // third only the colours.
  const TCase cases[] = {{true, 32, true}, {false, 32, false}, {true, 8, false}};
  manager->SetStyle(bmsFlat);
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.function << " " << c.bits);
    dxbars_internal::SwapUpdateLayeredWindowForTesting(c.function ? &CountingUpdateLayeredWindow : nullptr);
    dxbars_internal::SetScreenBitsPerPixelForTesting(c.bits);
    layeredPushes = 0;
    // Made anew for each case, after the switches, so that its shadow is built under them. It is
    // hidden at the end because the next bar stands in the same place.
    TdxBar* bar = MakeFloatingBar(200, 150, {u"Open"});
    RECT w;
    GetWindowRect(bar->Control()->Handle(), &w);
    const int x = (w.left + w.right) / 2;
    EXPECT_EQ(ShadowSize(), c.layered ? 4 : 2);
    // In the 256-colour case the function is there and must still not be called.
    EXPECT_EQ(layeredPushes > 0, c.layered);
    if (!c.layered) {
      EXPECT_EQ(ScreenPixel(x, w.bottom), GetSysColor(COLOR_BTNSHADOW));
      EXPECT_EQ(ScreenPixel(x, w.bottom + 1), GetSysColor(COLOR_BTNSHADOW));
      EXPECT_EQ(ScreenPixel(x, w.bottom + 2), ColorToRGB(form->Color()));
      EXPECT_EQ(WindowFromPoint(POINT{x, w.bottom + 1}), form->Handle()) << "clicks pass through";
      KeepCheckedScreen("solid");
    }
    bar->SetVisible(false);
    Pump();
  }
}

// The style is left as the fixture set it up, which is not the flat one.
TEST_F(DxBarShadowTest, OnlyTheFlatLookCastsShadows) {
  TdxBar* bar = MakeFloatingBar(200, 150, {u"Open"});
  EXPECT_FALSE(bar->Control()->Shadow()->Visible());
}

}  // namespace
