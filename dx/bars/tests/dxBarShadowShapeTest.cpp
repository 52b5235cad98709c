// Shadows: the strips around a floating toolbar and around a menu hanging from a wider button, the
// alpha ramp with its faded ends, the solid look of a 256-colour screen, and clicks passing through.
#include <gtest/gtest.h>

#include "dx/bars/dxBarShadow.h"
#include "dx/bars/dxBarServices.h"
#include "dx/bars/tests/ShownToolbarFixture.h"

namespace shadow_shape {

// An empty owner rectangle stands for a window that hangs from nothing. With a size of 4 the
// bottom strip is the window's 100..300 shifted right to 104..304, and the right strip starts 4
// below the top, at 104. The corner square 300..304 by 140..144 belongs to the bottom strip alone.
// The vectors are compared in order, so the order of the strips counts too.
TEST(BarShadowPieces, FloatingToolbarCastsAnLShape) {
  RECT c{100, 100, 300, 140};
  EXPECT_EQ(CalcShadowPieces(RECT{}, c, 4),
            (std::vector<TdxBarShadowPiece>{{{104, 140, 304, 144}, 0, kShadowFadeLeft | kShadowFadeRight},
                                             {{300, 104, 304, 140}, 1, kShadowFadeTop}}));
}

// The button ends at 200 and the menu at 180, so the button's bottom edge is free from 180 on and
// gets its own strip, 180..204. The menu's right strip begins directly under the button and
// therefore has no faded top.
TEST(BarShadowPieces, MenuUnderAWiderButtonShowsTheButtonsFreeEdges) {
  RECT button{100, 100, 200, 120};
  RECT menu{100, 120, 180, 220};
  EXPECT_EQ(CalcShadowPieces(button, menu, 4),
            (std::vector<TdxBarShadowPiece>{{{200, 104, 204, 120}, 1, kShadowFadeTop},
                                             {{104, 220, 184, 224}, 0, kShadowFadeLeft | kShadowFadeRight},
                                             {{180, 120, 204, 124}, 0, kShadowFadeRight},
                                             {{180, 120, 184, 220}, 1, 0}}));
}

TEST(BarShadowPieces, MenuOpeningAboveItsButtonIsComputedAsIfBelow) {
  // The element lies below the control: the two rectangles change places.
  RECT button{100, 220, 200, 240};
  RECT menu{100, 120, 180, 220};
  // Only the equality of both calls is checked here; the numbers for a menu below its button are
  // covered by the test above.
  EXPECT_EQ(CalcShadowPieces(button, menu, 4), CalcShadowPieces(menu, button, 4));
}

// The menu covers the entry's right side, so no strip stands there. The entry's bottom strip stops
// at 200, where the menu begins, and fades only at its left end; the menu's own bottom strip
// starts at 200 + 4.
TEST(BarShadowPieces, SubMenuBesideItsEntry) {
  RECT entry{100, 100, 200, 120};
  RECT menu{200, 96, 300, 196};
  // Vertical case, menu reaching below the entry.
  EXPECT_EQ(CalcShadowPieces(entry, menu, 4),
            (std::vector<TdxBarShadowPiece>{{{300, 100, 304, 196}, 1, kShadowFadeTop},
                                             {{104, 120, 200, 124}, 0, kShadowFadeLeft},
                                             {{204, 196, 304, 200}, 0, kShadowFadeLeft | kShadowFadeRight}}));
}

// Across the strip the alpha is 15 * (S - row), which gives 60, 45, 30 and 15. Column 20 lies far
// from both ends and shows the ramp unfaded. At the right end the distance counts back from the
// last column: 39 is distance 0 and 36 is distance 3, so row 2 there gives 30 * 4 / 5 = 24. In a
// vertical strip x runs across the ramp and y along it.
TEST(BarShadowAlpha, RampsOutwardsAndFadesAtTheEnds) {
  const int S = 4;
  TdxBarShadowPiece bottom{{0, 0, 40, S}, 0, kShadowFadeLeft | kShadowFadeRight};
  std::vector<int> middle;
  for (int row = 0; row < S; ++row) middle.push_back(ShadowAlpha(bottom, S, 20, row));
  EXPECT_EQ(middle, (std::vector<int>{60, 45, 30, 15}));
  // Left end: distance d from the outer end multiplies by (d + 1) / (S + 1), rounded.
  EXPECT_EQ(ShadowAlpha(bottom, S, 0, 0), 12);   // 60 * 1 / 5
  EXPECT_EQ(ShadowAlpha(bottom, S, 1, 1), 18);   // 45 * 2 / 5
  EXPECT_EQ(ShadowAlpha(bottom, S, 3, 0), 48);   // 60 * 4 / 5
  EXPECT_EQ(ShadowAlpha(bottom, S, 39, 0), 12);  // right end
  EXPECT_EQ(ShadowAlpha(bottom, S, 36, 2), 24);  // 30 * 4 / 5
  TdxBarShadowPiece right{{0, 0, S, 50}, 1, kShadowFadeTop};
  EXPECT_EQ(ShadowAlpha(right, S, 0, 30), 60);
  EXPECT_EQ(ShadowAlpha(right, S, 3, 30), 15);
  EXPECT_EQ(ShadowAlpha(right, S, 1, 0), 9);  // 45 * 1 / 5
  EXPECT_EQ(ShadowAlpha(right, S, 0, 49), 60) << "a vertical strip fades only at its top";
}

class FloatingFlatToolbar : public ShownToolbarTest {
 protected:
  // The look and the floating place are set before the form is shown; each test calls ShowForm
  // itself, and only then asks for the toolbar's window.
  void SetUp() override {
    ShownToolbarTest::SetUp();
    manager_->SetStyle(bmsFlat);
    AddItem<TdxBarButton>(u"One");
    bar_->SetDockingStyle(dsNone);
    bar_->SetFloatLeft(300);
    bar_->SetFloatTop(300);
  }
  // The screen depth set for a test is not part of the fixture object and would carry over into
  // later tests, so it goes back to 32 and the values derived from the device are refreshed, also
  // after tests that never changed it.
  void TearDown() override {
    dxbars_internal::SetScreenBitsPerPixelForTesting(32);
    RefreshDeviceConsts();
    ShownToolbarTest::TearDown();
  }
  std::vector<RECT> ShownPartRects() const {
    std::vector<RECT> rects;
    TdxBarShadow* shadow = Toolbar()->Shadow();
    for (int i = 0; shadow && i < shadow->PartCount(); ++i) {
      TdxBarShadowPart* part = shadow->Parts(i);
      if (!part->HandleAllocated() || !IsWindowVisible(part->Handle())) continue;
      RECT r;
      GetWindowRect(part->Handle(), &r);
      rects.push_back(r);
    }
    return rects;
  }
};

// The expected strips are calculated from the window rectangle read back from the system, so the
// test depends neither on the toolbar's size nor on its exact place.
TEST_F(FloatingFlatToolbar, ShowsItsShadowStripsAroundTheWindow) {
  ShowForm();
  ASSERT_NE(Toolbar(), nullptr);
  RECT w;
  GetWindowRect(Toolbar()->Handle(), &w);
  const int S = ShadowSize();
  std::vector<RECT> expected;
  for (const TdxBarShadowPiece& p : CalcShadowPieces(RECT{}, w, S)) expected.push_back(p.Rect);
  EXPECT_EQ(ShownPartRects(), expected);
  // The toolbar moved: the strips follow.
  SetWindowPos(Toolbar()->Handle(), nullptr, 350, 320, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  Pump();
  GetWindowRect(Toolbar()->Handle(), &w);
  // The strips of the old place have to go, or the list would hold both sets and never match.
  expected.clear();
  for (const TdxBarShadowPiece& p : CalcShadowPieces(RECT{}, w, S)) expected.push_back(p.Rect);
  EXPECT_EQ(ShownPartRects(), expected);
  // Docked, it casts none.
  bar_->SetDockingStyle(dsTop);
  Pump();
  EXPECT_TRUE(ShownPartRects().empty());
}

class FloatingFlatToolbarOn256Colours : public FloatingFlatToolbar {
 protected:
  // The depth is lowered before the base class sets anything up, so the toolbar and its shadow are
  // made for 256 colours from the start.
  void SetUp() override {
    dxbars_internal::SetScreenBitsPerPixelForTesting(8);
    FloatingFlatToolbar::SetUp();
  }
};

TEST_F(FloatingFlatToolbarOn256Colours, TheShadowIsASolidTwoPixelStrip) {
  EXPECT_FALSE(LayeredShadows());
  EXPECT_EQ(ShadowSize(), 2);
  ShowForm();
  TdxBarShadow* shadow = Toolbar()->Shadow();
  ASSERT_NE(shadow, nullptr);
  ASSERT_GT(shadow->PartCount(), 0);
  // For a floating toolbar the first part is the horizontal strip below it, so its height is the
  // shadow's thickness.
  TdxBarShadowPart* part = shadow->Parts(0);
  ASSERT_TRUE(part->HandleAllocated());
  EXPECT_EQ(GetWindowLong(part->Handle(), GWL_EXSTYLE) & WS_EX_LAYERED, 0);
  RECT r;
  GetWindowRect(part->Handle(), &r);
  EXPECT_EQ(r.bottom - r.top, 2);
  HDC dc = GetWindowDC(part->Handle());
  // Row 1 is the outer of the two rows: a solid strip has the full colour there, where a ramp
  // would already be weaker.
  EXPECT_EQ(GetPixel(dc, 5, 1), ColorToRGB(clBtnShadow));
  ReleaseDC(part->Handle(), dc);
}

// Checked in two ways: the part itself answers the hit test with HTTRANSPARENT, and the system's
// own search at the middle of the strip does not end at the part.
TEST_F(FloatingFlatToolbar, ClicksOnAShadowReachTheWindowBelow) {
  ShowForm();
  TdxBarShadow* shadow = Toolbar()->Shadow();
  ASSERT_NE(shadow, nullptr);
  ASSERT_GT(shadow->PartCount(), 0);
  TdxBarShadowPart* part = shadow->Parts(0);
  RECT r;
  GetWindowRect(part->Handle(), &r);
  POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  EXPECT_EQ(SendMessage(part->Handle(), WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y)), HTTRANSPARENT);
  EXPECT_NE(WindowFromPoint(p), part->Handle());
}

}  // namespace shadow_shape
