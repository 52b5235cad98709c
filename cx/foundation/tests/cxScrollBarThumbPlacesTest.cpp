#include "cx/foundation/cxScrollBar.h"

#include <vector>

#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "cx/foundation/tests/cxSettingAfterShowCheck.h"

namespace cx_sb_thumb {

bool NoArea(const RECT& R) { return IsRectEmpty(&R); }

// Arrows of 16 (the system's scroll-bar size) on a 200-pixel bar leave a track of 168.
class CxScrollBarThumbPlaces : public CxShownFormTest {
 protected:
  TcxScrollBar* Bar(int W = 200, int H = 16) {
    auto* bar = Add<TcxScrollBar>(form_, 10, 10, W, H);
    Pump();
    return bar;
  }
};

TEST_F(CxScrollBarThumbPlaces, ThumbLengthAndPlaceFollowRangePageAndPosition) {
  struct {
    int min, max, page, position;
    int left, right;
  } const cases[] = {
      {0, 99, 10, 0, 16, 33},      // length 168 * 10 / 100, rounded
      {0, 99, 10, 45, 92, 109},    // 151 * 45 / 90, rounded half up
      {0, 99, 10, 90, 167, 184},   // the last page ends at the second arrow
      {0, 99, 10, 99, 167, 184},   // positions past the last page stay there
      {10, 109, 10, 10, 16, 33},   // a range not starting at 0
      {0, 100, 0, 50, 92, 108},    // no page: the system thumb size, 152 * 50 / 100
      {0, 99, 1, 0, 16, 24},       // a tiny page is raised to the smallest thumb
  };
  TcxScrollBar* bar = Bar();
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << " page " << c.page << " at " << c.position);
    bar->SetScrollInfo(c.min, c.max, c.position, c.page);
    EXPECT_EQ(bar->ThumbRect().left, c.left);
    EXPECT_EQ(bar->ThumbRect().right, c.right);
    EXPECT_EQ(bar->PageUpRect().left, 16);
    EXPECT_EQ(bar->PageUpRect().right, c.left);
    EXPECT_EQ(bar->PageDownRect().left, c.right);
    EXPECT_EQ(bar->PageDownRect().right, 184);
  }
}

TEST_F(CxScrollBarThumbPlaces, ShortBarsAndEmptyRangesShowNoThumb) {
  TcxScrollBar* bar = Bar(38);
  bar->SetScrollInfo(0, 99, 0, 10);
  EXPECT_TRUE(NoArea(bar->ThumbRect()));
  EXPECT_EQ(bar->HitTestPart({19, 8}), sbpNone);  // between the arrows, with no thumb
  bar->SetBounds(10, 10, 40, 16);
  EXPECT_EQ(bar->ThumbRect().right - bar->ThumbRect().left, 8);

  TcxScrollBar* tiny = Bar(20);
  EXPECT_EQ(tiny->FirstArrowRect().right, 10);
  EXPECT_EQ(tiny->SecondArrowRect().left, 10);

  TcxScrollBar* flat = Bar();
  flat->SetScrollInfo(5, 5, 5, 1);
  EXPECT_TRUE(NoArea(flat->ThumbRect()));
  EXPECT_TRUE(NoArea(flat->PageUpRect()));
  EXPECT_EQ(flat->HitTestPart({100, 8}), sbpNone);
}

TEST_F(CxScrollBarThumbPlaces, OutOfRangeInfoIsRefusedAndChangesNothing) {
  TcxScrollBar* bar = Bar();
  bar->SetScrollInfo(0, 50, 20, 5);
  int changes = 0;
  bar->OnChange = [&](TObject*) { ++changes; };
  EXPECT_THROW(bar->SetScrollInfo(10, 5, 7, 0), EInvalidOperation);
  EXPECT_THROW(bar->SetScrollInfo(0, 5, 3, 10), EInvalidOperation);
  EXPECT_EQ(bar->Min(), 0);
  EXPECT_EQ(bar->Max(), 50);
  EXPECT_EQ(bar->Position(), 20);
  EXPECT_EQ(bar->PageSize(), 5);
  bar->SetPosition(500);
  EXPECT_EQ(bar->Position(), 50);
  bar->SetPosition(50);
  EXPECT_EQ(changes, 1);
}

// Dragging the thumb: it follows the mouse, the position follows the thumb, far off the bar the
// position goes back, and letting go reports the place and the end.
TEST_F(CxScrollBarThumbPlaces, ThumbDragFollowsLeavesTheZoneAndReportsTheEnd) {
  TcxScrollBar* bar = Bar();
  bar->SetScrollInfo(0, 99, 0, 10);
  std::vector<TScrollCode> codes;
  bar->OnScroll = [&](TObject*, TScrollCode code, int&) { codes.push_back(code); };
  Down(bar, 20, 8);
  MoveTo(bar, 95, 8);  // 75 pixels on: 90 * 75 / 151
  EXPECT_EQ(bar->ThumbRect().left, 91);
  EXPECT_EQ(bar->Position(), 45);
  MoveTo(bar, 95, 8 + 16 + 140);  // outside the zone across the bar
  EXPECT_EQ(bar->Position(), 0);
  MoveTo(bar, 230, 8);  // back in (up to 34 beyond the end is inside): the thumb stops at the end
  EXPECT_EQ(bar->ThumbRect().right, 184);
  EXPECT_EQ(bar->Position(), 90);
  codes.clear();
  Up(bar, 230, 8);
  ASSERT_GE(codes.size(), 2u);
  EXPECT_EQ(codes[codes.size() - 2], scPosition);
  EXPECT_EQ(codes.back(), scEndScroll);
  EXPECT_EQ(bar->Position(), 90);
  EXPECT_EQ(bar->PressedPart(), sbpNone);
}

TEST_F(CxScrollBarThumbPlaces, OnScrollRedirectsAndIsToldWhenNothingMoves) {
  TcxScrollBar* bar = Bar();
  bar->SetScrollInfo(0, 100, 0, 0);
  int calls = 0;
  bar->OnScroll = [&](TObject*, TScrollCode code, int& pos) {
    ++calls;
    if (code == scLineDown) pos = 77;
  };
  bar->Scroll(scLineUp);  // already at the start
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(bar->Position(), 0);
  bar->Scroll(scLineDown);
  EXPECT_EQ(bar->Position(), 77);
  bar->OnScroll = [&](TObject*, TScrollCode, int& pos) { pos = 1000; };
  bar->Scroll(scPageUp);
  EXPECT_EQ(bar->Position(), 100);
}

// Drawing settings given after the form is shown draw as when given before.
TEST_F(CxScrollBarThumbPlaces, KindAndLookGivenAfterShowDrawAsGivenBefore) {
  using Setting = std::function<void(TcxScrollBar*)>;
  const Setting settings[] = {
      [](TcxScrollBar* b) { b->SetKind(sbVertical); },
      [](TcxScrollBar* b) { b->LookAndFeel()->SetKind(lfStandard); },
      [](TcxScrollBar* b) { b->LookAndFeel()->SetKind(lfFlat); },
      [](TcxScrollBar* b) { b->SetScrollInfo(0, 10, 7, 3); },
      [](TcxScrollBar* b) { b->SetEnabled(false); },
  };
  int n = 0;
  for (const Setting& setting : settings) {
    SCOPED_TRACE(n++);
    form_->Hide();
    Pump();
    auto* before = Add<TcxScrollBar>(form_, 10, 10, 40, 120);
    auto* after = Add<TcxScrollBar>(form_, 60, 10, 40, 120);
    setting_after_show::ExpectDrawnAsWhenGivenBefore<TcxScrollBar>(before, after, setting, [&] {
      form_->Show();
      Pump();
    });
    delete before;
    delete after;
  }
}

// A scroll bar following a master look and feel: the master changed while shown repaints the bar,
// and the master freed (before or after the bar) hands it back to the root.
TEST_F(CxScrollBarThumbPlaces, MasterChangedAndFreedWhileShown) {
  for (bool masterFirst : {true, false}) {
    SCOPED_TRACE(masterFirst);
    auto* reference = Add<TcxScrollBar>(form_, 10, 40, 120, 16);
    reference->LookAndFeel()->SetKind(lfStandard);
    auto* plain = Add<TcxScrollBar>(form_, 10, 70, 120, 16);
    auto* bar = Add<TcxScrollBar>(form_, 10, 10, 120, 16);
    auto master = std::make_unique<TcxLookAndFeel>(nullptr);
    bar->LookAndFeel()->SetMasterLookAndFeel(master.get());
    Pump();
    const auto ultraFlat = setting_after_show::ShownPixels(plain);
    EXPECT_EQ(setting_after_show::ShownPixels(bar), ultraFlat);
    master->SetKind(lfStandard);
    Pump();
    EXPECT_EQ(setting_after_show::ShownPixels(bar), setting_after_show::ShownPixels(reference));
    if (masterFirst) {
      master.reset();
      Pump();
      EXPECT_EQ(setting_after_show::ShownPixels(bar), ultraFlat);
      delete bar;
    } else {
      delete bar;
      master->SetKind(lfFlat);
      master.reset();
    }
    delete reference;
    delete plain;
    Pump();
  }
}

}  // namespace cx_sb_thumb
