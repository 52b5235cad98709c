// A press on a scroll bar's arrow or thumb ended by something other than the button's release: the
// capture taken by another window, the bar hidden or disabled, the bar freed from its own OnScroll.
// The auto-repeat must stop, the scroll must be ended once, and the bar must look like one that was
// never pressed.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "cx/foundation/cxScrollBar.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "cx/foundation/tests/cxWindowPixels.h"
#include "platform/win/Focus.h"

namespace bar_press_cut {

struct TCut {
  const char* Name;
  std::function<void(TForm*, TcxScrollBar*&)> Apply;
  bool ShowAgainBeforeLooking;
};

const std::vector<TCut>& Cuts() {
  static const std::vector<TCut> cuts = {
      {"capture taken by the form", [](TForm* F, TcxScrollBar*&) { SetCapture(F->Handle()); }, false},
      {"bar hidden", [](TForm*, TcxScrollBar*& B) { B->Hide(); }, true},
      {"bar disabled", [](TForm*, TcxScrollBar*& B) { B->SetEnabled(false); }, false},
  };
  return cuts;
}

TcxScrollBar* NewBar(TForm* AForm, int ALeft, int APosition) {
  auto* bar = new TcxScrollBar(AForm);
  bar->SetKind(sbVertical);
  bar->SetBounds(ALeft, 20, 17, 200);
  bar->SetParent(AForm);
  bar->SetScrollInfo(0, 100, APosition, 10);
  return bar;
}

POINT Centre(const RECT& R) { return POINT{(R.left + R.right) / 2, (R.top + R.bottom) / 2}; }

// The bar as it looks unpressed with the same values, made after the gesture.
std::vector<COLORREF> TwinPixels(TForm* AForm, TcxScrollBar* ABar) {
  TcxScrollBar* twin = NewBar(AForm, 200, ABar->Position());
  twin->SetEnabled(ABar->Enabled());
  Application->ProcessMessages();
  std::vector<COLORREF> pixels = cxWindowPixels(twin);
  delete twin;
  return pixels;
}

using TShownBarTest = CxShownFormTest;

class ScrollBarPressCutShort : public TShownBarTest, public testing::WithParamInterface<size_t> {
 protected:
  std::vector<TScrollCode> codes_;

  TcxScrollBar* NewRecordingBar() {
    TcxScrollBar* bar = NewBar(form_, 20, 50);
    bar->OnScroll = [this](TObject*, TScrollCode Code, int&) { codes_.push_back(Code); };
    Pump();
    return bar;
  }
  int EndScrolls() const { return static_cast<int>(std::count(codes_.begin(), codes_.end(), scEndScroll)); }
};

TEST_P(ScrollBarPressCutShort, ArrowAutoRepeatStopsAndTheBarLooksUnpressed) {
  const TCut& cut = Cuts()[GetParam()];
  SCOPED_TRACE(cut.Name);
  TcxScrollBar* bar = NewRecordingBar();
  POINT arrow = At(bar, Centre(bar->FirstArrowRect()).x, Centre(bar->FirstArrowRect()).y);
  SimulateMouseDown(TSimButton::Left, arrow);
  Advance(600, 20);
  ASSERT_LT(bar->Position(), 49) << "the auto-repeat should have begun";
  ASSERT_EQ(bar->PressedPart(), sbpLineUp);

  cut.Apply(form_, bar);
  Pump();
  const int stopped = bar->Position();
  EXPECT_EQ(bar->PressedPart(), sbpNone);
  EXPECT_EQ(EndScrolls(), 1);
  Advance(1000, 20);
  EXPECT_EQ(bar->Position(), stopped) << "the auto-repeat went on after the gesture ended";
  SimulateMouseUp(TSimButton::Left, arrow);
  Pump();
  EXPECT_EQ(bar->Position(), stopped);
  EXPECT_EQ(EndScrolls(), 1) << "the release ended the scroll a second time";

  if (cut.ShowAgainBeforeLooking) bar->Show();
  SimulateMouseMove(POINT{1020, 760});
  Pump();
  EXPECT_EQ(cxWindowPixels(bar), TwinPixels(form_, bar));
}

TEST_P(ScrollBarPressCutShort, ThumbDragKeepsTheDraggedPlace) {
  const TCut& cut = Cuts()[GetParam()];
  SCOPED_TRACE(cut.Name);
  TcxScrollBar* bar = NewRecordingBar();
  POINT thumb = At(bar, Centre(bar->ThumbRect()).x, Centre(bar->ThumbRect()).y);
  SimulateMouseDown(TSimButton::Left, thumb);
  Pump();
  SimulateMouseMove(POINT{thumb.x, thumb.y + 40});
  Pump();
  ASSERT_EQ(bar->PressedPart(), sbpThumbnail);
  const int dragged = bar->Position();
  ASSERT_GT(dragged, 50);

  cut.Apply(form_, bar);
  Pump();
  EXPECT_EQ(bar->PressedPart(), sbpNone);
  EXPECT_EQ(bar->Position(), dragged);
  ASSERT_GE(codes_.size(), 2u);
  EXPECT_EQ(codes_[codes_.size() - 2], scPosition);
  EXPECT_EQ(codes_.back(), scEndScroll);
  SimulateMouseMove(POINT{thumb.x, thumb.y + 80});
  SimulateMouseUp(TSimButton::Left, POINT{thumb.x, thumb.y + 80});
  Pump();
  EXPECT_EQ(bar->Position(), dragged) << "a move after the gesture ended still dragged the thumb";
  EXPECT_EQ(EndScrolls(), 1);

  if (cut.ShowAgainBeforeLooking) bar->Show();
  SimulateMouseMove(POINT{1020, 760});
  Pump();
  EXPECT_EQ(cxWindowPixels(bar), TwinPixels(form_, bar));
}

INSTANTIATE_TEST_SUITE_P(EachCut, ScrollBarPressCutShort, testing::Range<size_t>(0, 3),
                         [](const testing::TestParamInfo<size_t>& I) { return std::to_string(I.param); });

// Freed by its owner's handler in the middle of the auto-repeat: the timer that called the handler
// must not touch the freed bar, and nothing fires afterwards.
using ScrollBarFreedFromItsOwnScroll = TShownBarTest;

TEST_F(ScrollBarFreedFromItsOwnScroll, AutoRepeatEndsWithTheBar) {
  TcxScrollBar* bar = NewBar(form_, 20, 50);
  int calls = 0;
  bar->OnScroll = [&](TObject*, TScrollCode Code, int&) {
    ++calls;
    if (Code == scLineUp && calls == 3) {
      // The handler is the bar's own: nothing of it may be read once the bar is gone.
      TcxScrollBar* doomed = std::exchange(bar, nullptr);
      delete doomed;
    }
  };
  Pump();
  POINT arrow = At(bar, 8, 8);
  SimulateMouseDown(TSimButton::Left, arrow);
  Advance(1000, 20);
  EXPECT_EQ(bar, nullptr);
  EXPECT_EQ(calls, 3);
  SimulateMouseUp(TSimButton::Left, arrow);
  Pump();
  EXPECT_EQ(GetCapture(), nullptr) << "the freed bar's capture was left behind";
}

// Freed from OnScroll while the thumb is dragged: the drag ends with the bar.
TEST_F(ScrollBarFreedFromItsOwnScroll, ThumbDragEndsWithTheBar) {
  TcxScrollBar* bar = NewBar(form_, 20, 50);
  bool freed = false;
  bar->OnScroll = [&](TObject*, TScrollCode Code, int&) {
    if (Code == scTrack && bar->PressedPart() == sbpThumbnail && bar->Position() > 55) {
      // The handler is the bar's own: nothing of it may be read once the bar is gone.
      freed = true;
      TcxScrollBar* doomed = std::exchange(bar, nullptr);
      delete doomed;
    }
  };
  Pump();
  RECT t = bar->ThumbRect();
  POINT thumb = At(bar, (t.left + t.right) / 2, (t.top + t.bottom) / 2);
  SimulateMouseDown(TSimButton::Left, thumb);
  Pump();
  for (int d = 5; d <= 60 && !freed; d += 5) {
    SimulateMouseMove(POINT{thumb.x, thumb.y + d});
    Pump();
  }
  ASSERT_TRUE(freed);
  SimulateMouseUp(TSimButton::Left, POINT{thumb.x, thumb.y + 60});
  Pump();
  EXPECT_EQ(GetCapture(), nullptr);
}

}  // namespace bar_press_cut
