// A cx control's own scroll bars as its descendants describe them, the wheel over them, and where
// a press lands on a control wider than the message's coordinates reach.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "cx/foundation/cxControls.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"

namespace {

// The arguments of one SetScrollBarInfo call, apart from the step, which is fixed at 1. A range
// includes both its ends, so 0 to 99 is 100 positions and a page of 100 covers it.
struct BarAsk {
  int min, max, page, pos;
  bool allowShow, allowHide;
};

class TRangedControl : public TcxControl {
 public:
  explicit TRangedControl(TComponent* AOwner) : TcxControl(AOwner) {}
  // One position and a page of one by default: nothing to scroll, so no bar is needed until a test
  // sets a range.
  BarAsk h{0, 0, 1, 0, true, true}, v{0, 0, 1, 0, true, true};
  bool pixels = false;
  std::vector<std::pair<TScrollBarKind, TScrollCode>> scrolls;
  std::vector<POINT> downs;
  // New values in h, v or pixels count only once this has the control run InitScrollBarsParameters
  // again.
  void Ask() { UpdateScrollBars(); }
  using TcxControl::GetClientBounds;

 protected:
  void InitScrollBarsParameters() override {
    SetScrollBarInfo(sbHorizontal, h.min, h.max, 1, h.page, h.pos, h.allowShow, h.allowHide);
    SetScrollBarInfo(sbVertical, v.min, v.max, 1, v.page, v.pos, v.allowShow, v.allowHide);
  }
  bool IsPixelScrollBar(TScrollBarKind) override { return pixels; }
  // Only records the request: the position argument stays as it came and the base is not called.
  void Scroll(TScrollBarKind K, TScrollCode C, int&) override { scrolls.push_back({K, C}); }
  void AfterMouseDown(TMouseButton B, int X, int Y) override {
    downs.push_back({X, Y});
    TcxControl::AfterMouseDown(B, X, Y);
  }
};

class CxControlBarsTest : public CxShownFormTest {
 protected:
  TRangedControl* Make(int W = 200, int H = 150) { return Add<TRangedControl>(form_, 10, 10, W, H); }
};

TEST_F(CxControlBarsTest, BarsShowOnlyWhereTheRangeNeedsThemAndTheStylePermits) {
  struct Case {
    const char* what;
    TScrollStyle style;
    BarAsk h, v;
    bool hVisible, hEnabled, vVisible, vEnabled;
  } cases[] = {
      {"both needed",
       ssBoth,
       {0, 999, 100, 0, true, true},
       {0, 999, 100, 0, true, true},
       true,
       true,
       true,
       true},
      {"none allowed",
       ssNone,
       {0, 999, 100, 0, true, true},
       {0, 999, 100, 0, true, true},
       false,
       false,
       false,
       false},
      {"horizontal only",
       ssHorizontal,
       {0, 999, 100, 0, true, true},
       {0, 999, 100, 0, true, true},
       true,
       true,
       false,
       false},
      {"page equals the range",
       ssBoth,
       {0, 99, 100, 0, true, true},
       {0, 99, 99, 0, true, true},
       false,
       false,
       true,
       true},
      {"position below the minimum",
       ssBoth,
       {10, 999, 100, 5, true, true},
       {0, 0, 1, 0, true, true},
       false,
       false,
       false,
       false},
      {"caller refuses to show",
       ssBoth,
       {0, 999, 100, 0, false, true},
       {0, 999, 100, 0, true, true},
       false,
       false,
       true,
       true},
  };
  // "Page equals the range" tests the limit on both sides: a page of 100 over 0 to 99 needs no
  // bar, a page of 99 leaves one position over and needs one. A position of 5 under a minimum of
  // 10 hides a bar whose range is far longer than its page.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TRangedControl* ctl = Make();
    ctl->h = c.h;
    ctl->v = c.v;
    ctl->SetScrollBars(c.style);
    ctl->Ask();
    Pump();
    EXPECT_EQ(ctl->HScrollBar()->Visible(), c.hVisible);
    EXPECT_EQ(ctl->VScrollBar()->Visible(), c.vVisible);
    // The enabled state is compared only for a bar that shows; for a hidden one the table's value
    // is not checked.
    if (c.hVisible) {
      EXPECT_EQ(ctl->HScrollBar()->Enabled(), c.hEnabled);
    }
    if (c.vVisible) {
      EXPECT_EQ(ctl->VScrollBar()->Enabled(), c.vEnabled);
    }
    EXPECT_EQ(ctl->SizeGrip()->Visible(), c.hVisible && c.vVisible);
    const RECT cb = ctl->GetClientBounds();
    EXPECT_EQ(cb.right, 200 - (c.vVisible ? ctl->VScrollBar()->Width() : 0));
    EXPECT_EQ(cb.bottom, 150 - (c.hVisible ? ctl->HScrollBar()->Height() : 0));
    // The horizontal bar starts where the client bounds end and is only as wide as they are, which
    // leaves the corner to the size grip.
    if (c.hVisible) {
      EXPECT_EQ(ctl->HScrollBar()->Top(), cb.bottom);
      EXPECT_EQ(ctl->HScrollBar()->Width(), cb.right);
    }
    delete ctl;
  }
}

TEST_F(CxControlBarsTest, ABarThatMayNotHideIsDisabledWhenNotNeeded) {
  TRangedControl* ctl = Make();
  // The page covers the whole range, so the bar is not needed, but the last flag forbids hiding
  // it.
  ctl->v = {0, 99, 100, 0, true, false};
  ctl->Ask();
  Pump();
  EXPECT_FALSE(ctl->VScrollBar()->Enabled());
}

TEST_F(CxControlBarsTest, PixelBarsNeededOnlyForEachOtherBothGo) {
  TRangedControl* ctl = Make(200, 150);
  // Each range fits the whole control but not what is left beside the other bar.
  ctl->h = {0, 199, 200 - 16, 0, true, true};
  ctl->v = {0, 149, 150 - 16, 0, true, true};
  ctl->Ask();
  Pump();
  EXPECT_TRUE(ctl->HScrollBar()->Visible());
  EXPECT_TRUE(ctl->VScrollBar()->Visible());
  // As pixel ranges, the two are judged together: 184 beside the other bar plus its 16 makes 200,
  // enough for 0 to 199, and 134 plus 16 covers 0 to 149. So neither bar is needed once the other
  // goes.
  ctl->pixels = true;
  ctl->Ask();
  Pump();
  EXPECT_FALSE(ctl->HScrollBar()->Visible());
  EXPECT_FALSE(ctl->VScrollBar()->Visible());
  // One that is needed on its own stays, and so does the other it then crowds.
  ctl->v = {0, 999, 150 - 16, 0, true, true};
  ctl->Ask();
  Pump();
  EXPECT_TRUE(ctl->VScrollBar()->Visible());
  EXPECT_TRUE(ctl->HScrollBar()->Visible());
}

TEST_F(CxControlBarsTest, WheelScrollsTheVerticalBarByLinesAndIgnoresALoneHorizontalOne) {
  TRangedControl* ctl = Make();
  ctl->h = {0, 999, 100, 0, true, true};
  ctl->Ask();
  Pump();
  ASSERT_TRUE(ctl->HScrollBar()->Visible());
  ASSERT_FALSE(ctl->VScrollBar()->Visible());
  // Windows sends the wheel to the focused window, so without focus the empty list below would
  // prove nothing.
  ctl->SetFocus();
  Pump();
  SimulateWheel(-120, At(ctl, 50, 50));
  Pump();
  EXPECT_TRUE(ctl->scrolls.empty());

  ctl->v = {0, 999, 100, 0, true, true};
  ctl->Ask();
  Pump();
  // Read from the system, so the test holds whatever number of lines a notch is set to.
  const int lines = Mouse->WheelScrollLines();
  SimulateWheel(-120, At(ctl, 50, 50));
  Pump();
  ASSERT_EQ(static_cast<int>(ctl->scrolls.size()), lines);
  for (auto& s : ctl->scrolls) {
    EXPECT_EQ(s.first, sbVertical);
    EXPECT_EQ(s.second, scLineDown);
  }
  ctl->scrolls.clear();
  // A third of a notch (120 is a whole one) still scrolls the full number of lines, and a positive
  // delta scrolls up.
  SimulateWheel(40, At(ctl, 50, 50));
  Pump();
  ASSERT_EQ(static_cast<int>(ctl->scrolls.size()), lines);
  EXPECT_EQ(ctl->scrolls[0].second, scLineUp);
}

TEST_F(CxControlBarsTest, PressesOnAControlWiderThanTheMessagesReachLandWhereTheyAre) {
  // The left edge at -40000 puts x = 40100 at 100 on the form, where it can be clicked. A mouse
  // message carries signed 16-bit coordinates, in which 40100 would read as -25436.
  auto* ctl = Add<TRangedControl>(form_, -40000, 10, 41000, 100);
  ctl->SetScrollBars(ssNone);
  Pump();
  Click(ctl, 40100, 20);
  ASSERT_EQ(ctl->downs.size(), 1u);
  EXPECT_EQ(ctl->downs[0].x, 40100);
  EXPECT_EQ(ctl->downs[0].y, 20);
}

TEST_F(CxControlBarsTest, DialogCodesFollowTheWantedKeys) {
  TRangedControl* ctl = Make();
  struct Case {
    TcxWantedKeys keys;
    LRESULT code;
  } cases[] = {{{wkArrows, wkTab}, 3}, {{}, 0}, {{wkChars}, 128}, {{wkAll, wkArrows, wkChars, wkTab}, 135}};
  // The codes add up from the Windows values: 1 for arrows, 2 for Tab, 4 for all keys and 128 for
  // characters.
  for (const Case& c : cases) {
    ctl->SetKeys(c.keys);
    EXPECT_EQ(SendMessage(ctl->Handle(), WM_GETDLGCODE, 0, 0), c.code);
  }
}

}  // namespace

namespace {

TEST_F(CxControlBarsTest, AControlFreedAsItsOwnBarsClickFocusesIt) {
  // Another control takes the focus first, so that the press on the bar is what brings it to the
  // doomed one.
  auto* other = Add<TRangedControl>(form_, 250, 10, 100, 100);
  other->SetFocus();
  Pump();
  TRangedControl* doomed = Make();
  doomed->v = {0, 999, 100, 0, true, true};
  doomed->Ask();
  Pump();
  ASSERT_TRUE(doomed->VScrollBar()->Visible());
  bool freed = false;
  doomed->OnFocusChanged = [&doomed, &freed](TObject*) {
    // Also called when the focus leaves, even during the deletion below; the pointer is null by
    // then and the handler returns at once.
    if (!doomed || !doomed->IsFocused()) return;
    freed = true;
    // The pointer is cleared before the destructor runs, and the flag is set earlier still,
    // because the handler belongs to the control being deleted.
    delete std::exchange(doomed, nullptr);
  };
  // Worked out beforehand, since the bar is gone by the time the click is over.
  const POINT arrow = doomed->VScrollBar()->ClientToScreen(POINT{8, 5});
  clock_->Advance(1000);
  SimulateClick(TSimButton::Left, arrow);
  Pump();
  Advance(500);
  EXPECT_TRUE(freed);
  EXPECT_EQ(GetCapture(), nullptr);
  // Null once the handler has run, so this deletes only a control that survived the click.
  delete doomed;
}

}  // namespace
