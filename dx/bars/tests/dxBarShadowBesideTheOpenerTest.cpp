// The shadow of a menu hanging beside the entry that opened it, or above the button it was flipped
// over: one outline around both, and no strip too small for its fading ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

#include "dx/bars/dxBarControl.h"
#include "dx/bars/dxBarShadow.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"

namespace {

// The rectangles of the opener and of the menu, with the shadow strips they should give. The
// strips may be listed in any order.
struct ShadowBesideCase {
  const char* name;
  RECT owner;
  RECT control;
  std::vector<TdxBarShadowPiece> expected;
};

// Puts strips into a fixed order so that two lists can be compared without depending on the order
// in which they were calculated. Every field takes part in the comparison, so strips that tie are
// identical.
std::vector<TdxBarShadowPiece> ShadowBesideSorted(std::vector<TdxBarShadowPiece> Pieces) {
  std::sort(Pieces.begin(), Pieces.end(), [](const TdxBarShadowPiece& A, const TdxBarShadowPiece& B) {
    return std::tie(A.Rect.left, A.Rect.top, A.Rect.right, A.Rect.bottom, A.Kind, A.Corners) <
           std::tie(B.Rect.left, B.Rect.top, B.Rect.right, B.Rect.bottom, B.Kind, B.Corners);
  });
  return Pieces;
}

// Names for the Kind values used below: H is a strip running along a bottom edge, V one running
// down a right edge.
constexpr int kShadowBesideH = 0;
constexpr int kShadowBesideV = 1;

}  // namespace

TEST(DxBarShadowBesideTheOpenerTest, TheStripsRunAroundTheMenuAndItsOpenerAsOneShape) {
  // Strips are 4 thick and a free end starts 4 in. In the first case the right strip runs from 195
  // + 4 = 199, and the strip under the entry from 100 + 4 = 104 to 250, where it meets the menu
  // and so does not fade. An inner corner has no fade either, hence the strips with 0. In the last
  // case the strip under the button would reach from 104 to 105, one pixel for a fade of 4, and is
  // dropped.
  const ShadowBesideCase cases[] = {
      {"cascaded menu right of its entry, reaching below it",
       {100, 200, 250, 220},
       {250, 195, 400, 300},
       {{{400, 199, 404, 300}, kShadowBesideV, kShadowFadeTop},
        {{104, 220, 250, 224}, kShadowBesideH, kShadowFadeLeft},
        {{254, 300, 404, 304}, kShadowBesideH, kShadowFadeLeft | kShadowFadeRight}}},
      {"cascaded menu moved up so that its entry reaches below it",
       {100, 200, 250, 220},
       {250, 100, 400, 210},
       {{{400, 104, 404, 210}, kShadowBesideV, kShadowFadeTop},
        {{104, 220, 254, 224}, kShadowBesideH, kShadowFadeLeft | kShadowFadeRight},
        {{250, 210, 254, 220}, kShadowBesideV, 0},
        {{250, 210, 404, 214}, kShadowBesideH, kShadowFadeRight}}},
      {"cascaded menu starting below its entry's top",
       {100, 200, 250, 220},
       {250, 210, 400, 300},
       {{{400, 214, 404, 300}, kShadowBesideV, kShadowFadeTop},
        {{250, 204, 254, 210}, kShadowBesideV, kShadowFadeTop},
        {{104, 220, 250, 224}, kShadowBesideH, kShadowFadeLeft},
        {{254, 300, 404, 304}, kShadowBesideH, kShadowFadeLeft | kShadowFadeRight}}},
      {"menu flipped above a narrower button: the outline is the button's below the menu's",
       {100, 700, 160, 720},
       {100, 500, 220, 700},
       {{{220, 504, 224, 700}, kShadowBesideV, kShadowFadeTop},
        {{104, 720, 164, 724}, kShadowBesideH, kShadowFadeLeft | kShadowFadeRight},
        {{160, 700, 224, 704}, kShadowBesideH, kShadowFadeRight},
        {{160, 700, 164, 720}, kShadowBesideV, 0}}},
      {"a fading strip narrower than the shadow is left out",
       {100, 100, 160, 120},
       {105, 120, 300, 200},
       {{{160, 104, 164, 120}, kShadowBesideV, kShadowFadeTop},
        {{109, 200, 304, 204}, kShadowBesideH, kShadowFadeLeft | kShadowFadeRight},
        {{300, 124, 304, 200}, kShadowBesideV, kShadowFadeTop}}},
  };
  for (const ShadowBesideCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ShadowBesideSorted(c.expected), ShadowBesideSorted(CalcShadowPieces(c.owner, c.control, 4)));
  }
}

class DxBarShadowWindowsTest : public DxBarUiTest {};

TEST_F(DxBarShadowWindowsTest, AHiddenBarsShadowHasNoWindowsAndShowingMakesThemAgain) {
  manager->SetStyle(bmsFlat);
  TdxBar* bar = MakeFloatingBar(200, 150, {u"Open", u"Save"});
  // The shadow hangs on the bar's window rather than on the bar, so it is reached through the
  // window each time.
  TdxBarShadow* shadow = bar->ItemLinks()->BarControl()->Shadow();
  ASSERT_NE(nullptr, shadow);
  ASSERT_TRUE(shadow->Visible());
  ASSERT_GT(shadow->PartCount(), 0);
  for (int i = 0; i < shadow->PartCount(); ++i) EXPECT_TRUE(IsWindowVisible(shadow->Parts(i)->Handle()));

  bar->SetVisible(false);
  Pump();
  // Hiding may or may not leave the bar with a window, and both are accepted. If one remains, its
  // shadow must have given up its window handles, not merely hidden them.
  if (TCustomdxBarControl* window = bar->ItemLinks()->BarControl()) {
    TdxBarShadow* hidden = window->Shadow();
    EXPECT_FALSE(hidden->Visible());
    for (int i = 0; i < hidden->PartCount(); ++i) EXPECT_FALSE(hidden->Parts(i)->HandleAllocated()) << i;
  }

  bar->SetVisible(true);
  Pump();
  // Fetched again, because hiding and showing may have replaced the bar's window and its shadow,
  // leaving the earlier pointer stale.
  shadow = bar->ItemLinks()->BarControl()->Shadow();
  ASSERT_TRUE(shadow->Visible());
  for (int i = 0; i < shadow->PartCount(); ++i) {
    // Checked before Handle() is used, since asking a control for its handle can itself create the
    // window and hide that it was missing.
    ASSERT_TRUE(shadow->Parts(i)->HandleAllocated()) << i;
    EXPECT_TRUE(IsWindowVisible(shadow->Parts(i)->Handle())) << i;
  }
  // The strips lie against the bar's right and bottom edges.
  RECT bounds{};
  // The right and bottom of a window rectangle lie just past its last pixel, so a strip starting
  // exactly there touches the bar without a gap or overlap.
  GetWindowRect(bar->ItemLinks()->BarControl()->Handle(), &bounds);
  bool right = false, bottom = false;
  for (int i = 0; i < shadow->PartCount(); ++i) {
    RECT r{};
    GetWindowRect(shadow->Parts(i)->Handle(), &r);
    // One matching strip for each edge is enough, as a part along one edge need not touch the
    // other.
    right = right || r.left == bounds.right;
    bottom = bottom || r.top == bounds.bottom;
  }
  EXPECT_TRUE(right);
  EXPECT_TRUE(bottom);
}
