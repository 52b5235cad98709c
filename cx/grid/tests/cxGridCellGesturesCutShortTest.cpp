// One hot-tracking cell on a shown view's site, driven by the screen's mouse: its hot and pressed
// states and their colours, its click, its hint, the site's right-button notification and the
// focus frame of an unfocused grid; and the cell base's geometry and text flags.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cx/grid/tests/cxGridProbeCellTestUtil.h"
#include "platform/forms/StdCtrls.h"

namespace cell_mouse_states {

using namespace grid_probe_cell;
using CxGridCellMouseStates = CxGridProbeCellTest;

TEST_F(CxGridCellMouseStates, HotWhileTheMouseIsOverAndNormalOnceItLeaves) {
  EXPECT_EQ(CellPixel(), ColorToRGB(kNormalColor));
  MoveTo(Site(), 60, 35);
  EXPECT_EQ(view_->Cell()->State(), gcsSelected);
  EXPECT_EQ(CellPixel(), ColorToRGB(kHotColor));
  // Off the form altogether: no mouse message reaches the site, mouse tracking notices.
  SimulateMouseMove(POINT{1000, 700});
  Pump();
  Advance(200);
  EXPECT_EQ(view_->Cell()->State(), gcsNone);
  EXPECT_EQ(CellPixel(), ColorToRGB(kNormalColor));
}

TEST_F(CxGridCellMouseStates, ClickRunsOnlyForAReleaseInsideTheCell) {
  struct Case {
    const char* name;
    POINT release;
    int clicks;
  };
  for (const Case& c : {Case{"inside", POINT{70, 40}, 1}, Case{"outside", POINT{200, 120}, 0}}) {
    SCOPED_TRACE(c.name);
    view_->Cell()->clicks = 0;
    clock_->Advance(1000);
    MoveTo(Site(), 60, 35);
    Down(Site(), 60, 35);
    EXPECT_EQ(view_->Cell()->State(), gcsPressed);
    EXPECT_EQ(CellPixel(), ColorToRGB(kPressedColor));
    MoveTo(Site(), c.release.x, c.release.y);
    Up(Site(), c.release.x, c.release.y);
    EXPECT_EQ(view_->Cell()->clicks, c.clicks);
    EXPECT_NE(view_->Cell()->State(), gcsPressed);
    EXPECT_NE(CellPixel(), ColorToRGB(kPressedColor));
    SimulateMouseMove(POINT{1000, 700});
    Pump();
    Advance(200);
  }
}

// A message box shown mid-press cancels the mode of the window that holds the mouse.
TEST_F(CxGridCellMouseStates, CancelledModeMidPressLeavesTheCellNormal) {
  MoveTo(Site(), 60, 35);
  Down(Site(), 60, 35);
  ASSERT_EQ(view_->Cell()->State(), gcsPressed);
  ASSERT_TRUE(view_->Cell()->HasMouseCapture());
  SendMessage(Site()->Handle(), WM_CANCELMODE, 0, 0);
  Pump();
  EXPECT_FALSE(view_->Cell()->HasMouseCapture());
  EXPECT_EQ(view_->Cell()->State(), gcsNone);
  EXPECT_EQ(CellPixel(), ColorToRGB(kNormalColor));
  Up(Site(), 60, 35);
  EXPECT_EQ(view_->Cell()->clicks, 0);
}

TEST_F(CxGridCellMouseStates, HintStaysInsideItsAreaAndGoesWhenTheMouseLeaves) {
  view_->cellHints = true;
  MoveTo(Site(), 40, 30);
  THintWindow* hint = view_->Controller()->HintWindow();
  ASSERT_NE(hint, nullptr);
  EXPECT_TRUE(hint->Visible());
  // The hint's text lands over the cell's text: its window starts left of and above the text area.
  const RECT text = view_->Cell()->GetTextAreaBounds();
  const POINT textOnScreen = Site()->ClientToScreen(POINT{text.left, text.top});
  EXPECT_LE(hint->Left(), textOnScreen.x);
  EXPECT_LE(hint->Top(), textOnScreen.y);
  EXPECT_GT(hint->Left() + hint->Width(), textOnScreen.x);
  MoveTo(Site(), 90, 40);
  EXPECT_EQ(view_->Controller()->HintWindow(), hint) << "the same hint stays while the mouse is inside";
  MoveTo(Site(), 200, 150);
  Advance(200);
  EXPECT_EQ(view_->Controller()->HintWindow(), nullptr);
}

// The hint outlives nothing: freeing what shows it takes it off the screen.
TEST_F(CxGridCellMouseStates, HintGoesWithTheViewOrGridThatShowsIt) {
  for (bool freeGrid : {false, true}) {
    SCOPED_TRACE(freeGrid ? "grid freed" : "view freed");
    if (!view_) {
      grid_ = new TcxGrid(form_);
      grid_->SetParent(form_);
      grid_->SetBounds(0, 0, 300, 200);
      view_ = new TProbeView(form_);
      grid_->RootLevel()->AddLevel()->SetGridView(view_);
      Pump();
    }
    view_->cellHints = true;
    MoveTo(Site(), 40, 30);
    ASSERT_NE(view_->Controller()->HintWindow(), nullptr);
    const POINT hintPoint{view_->Controller()->HintWindow()->Left() + 2, view_->Controller()->HintWindow()->Top() + 2};
    const POINT onForm = form_->ScreenToClient(hintPoint);
    const TColor hintPixel = ScreenPixel(form_, onForm.x, onForm.y);
    ASSERT_EQ(hintPixel, ColorToRGB(Application->HintColor())) << "the hint is on the screen";
    if (freeGrid) {
      delete grid_;
      grid_ = nullptr;
    }
    delete view_;
    view_ = nullptr;
    Pump();
    Advance(200);
    EXPECT_NE(ScreenPixel(form_, onForm.x, onForm.y), hintPixel) << "no hint left on the screen";
    MoveTo(form_, 60, 50);
    if (grid_) {
      delete grid_;
      grid_ = nullptr;
    }
  }
}

TEST_F(CxGridCellMouseStates, RightButtonReleaseNotifiesTheGridAfterTheController) {
  std::vector<std::string> log;
  view_->ProbeController()->log = &log;
  struct Listener : TcxCustomGridNotification {
    std::vector<std::string>* log;
    int NotificationKinds() const override { return 1 << gnkContextMenu; }
    void Notify(int AKind) override { log->push_back("grid notified " + std::to_string(AKind)); }
  } listener;
  listener.log = &log;
  grid_->AddNotification(&listener);
  Click(Site(), 200, 150, TSimButton::Right);
  Click(Site(), 200, 150, TSimButton::Left);
  grid_->RemoveNotification(&listener);
  EXPECT_EQ(log, (std::vector<std::string>{"controller right up", "grid notified 3", "controller up"}));
}

TEST_F(CxGridCellMouseStates, HitTestsOfOneClassAreOneObject) {
  TcxCustomGridHitTest* first = view_->ViewInfo()->GetHitTestXY(30, 30);
  ASSERT_EQ(first->HitTestCode(), 9901);
  EXPECT_EQ(first->ViewInfo, view_->Cell());
  EXPECT_EQ(static_cast<TcxCustomGridViewHitTest*>(first)->GridView, view_);
  TcxCustomGridHitTest* second = view_->ViewInfo()->GetHitTestXY(100, 45);
  EXPECT_EQ(second, first);
  EXPECT_EQ(first->Pos.x, 100);
  EXPECT_EQ(first->Pos.y, 45);
  TcxCustomGridHitTest* none = view_->ViewInfo()->GetHitTestXY(200, 150);
  EXPECT_EQ(none->HitTestCode(), htNone);
  EXPECT_EQ(view_->ViewInfo()->GetHitTestXY(5, 5), none);
}

// Not focused, the grid inverts the frame's pixels; focused, it draws the dotted focus rectangle.
TEST_F(CxGridCellMouseStates, FocusFrameOfAnUnfocusedGridIsInverted) {
  const RECT frame = FocusFrameBounds();
  const TColor background = ColorToRGB(kNormalColor);
  view_->ProbePainter()->drawFocusFrame = true;
  Add<TEdit>(form_, 320, 10, 60, 20)->SetFocus();
  Pump();
  ASSERT_FALSE(view_->IsControlFocused());
  view_->ViewChanged();
  Pump();
  const TColor inverted = static_cast<TColor>(0xFFFFFF & ~static_cast<unsigned>(background));
  int invertedOnTop = 0;
  for (int x = frame.left; x < frame.right; ++x)
    invertedOnTop += ScreenPixel(Site(), x, frame.top) == inverted ? 1 : 0;
  EXPECT_EQ(invertedOnTop, frame.right - frame.left) << "every pixel of the top row";
  for (int y = frame.top; y < frame.bottom; ++y) {
    EXPECT_EQ(ScreenPixel(Site(), frame.left, y), inverted) << y;
    EXPECT_EQ(ScreenPixel(Site(), frame.right - 1, y), inverted) << y;
  }
  EXPECT_EQ(ScreenPixel(Site(), frame.left + 1, frame.top + 1), background) << "one pixel wide";

  Site()->SetFocus();
  Pump();
  ASSERT_TRUE(view_->IsControlFocused());
  view_->ViewChanged();
  Pump();
  int changed = 0;
  for (int x = frame.left; x < frame.right; ++x) changed += ScreenPixel(Site(), x, frame.top) != background ? 1 : 0;
  EXPECT_GT(changed, 0);
  EXPECT_LT(changed, frame.right - frame.left) << "the focus rectangle is dotted";
}

// The cell base without a screen: sizes, borders owning the corners, text flags.
class CxGridCellGeometry : public CxGridProbeCellTest {};

TEST_F(CxGridCellGeometry, UnsetSizesComeFromTheCell) {
  TProbeCell cell(view_->ViewInfo());
  cell.Calculate(10, 10);
  EXPECT_EQ(cell.Bounds.right - cell.Bounds.left, 77);
  EXPECT_EQ(cell.Bounds.bottom - cell.Bounds.top, 25);
  TProbeCell fixed(view_->ViewInfo());
  fixed.Calculate(10, 10, 40, 12);
  EXPECT_EQ(fixed.Bounds.right, 50);
  EXPECT_EQ(fixed.Bounds.bottom, 22);
  EXPECT_EQ(fixed.ContentBounds().left, 12);
  EXPECT_EQ(fixed.ContentBounds().top, 13);
  EXPECT_EQ(fixed.ContentBounds().right, 48);
  EXPECT_EQ(fixed.ContentBounds().bottom, 19);
  const RECT text = fixed.GetTextAreaBounds();
  EXPECT_EQ(text.left, 14);
  EXPECT_EQ(text.top, 15);
  EXPECT_EQ(text.right, 46);
  EXPECT_EQ(text.bottom, 17);
}

TEST_F(CxGridCellGeometry, VerticalBordersOwnTheCornersOfPresentHorizontalOnes) {
  struct Case {
    const char* name;
    TcxBorders borders;
    RECT left, top;
  };
  // Bounds (0,0)-(100,30); left and right borders 2 wide, top and bottom 3.
  const Case cases[] = {
      {"all", cxBordersAll, RECT{0, 0, 2, 30}, RECT{2, 0, 98, 3}},
      {"left and top", TcxBorders{bLeft, bTop}, RECT{0, 0, 2, 30}, RECT{2, 0, 100, 3}},
      {"left and bottom", TcxBorders{bLeft, bBottom}, RECT{0, 0, 2, 30}, RECT{2, 0, 100, 0}},
      {"left only", TcxBorders{bLeft}, RECT{0, 0, 2, 30}, RECT{2, 0, 100, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TProbeCell cell(view_->ViewInfo());
    cell.borders = c.borders;
    cell.Calculate(0, 0, 100, 30);
    const RECT left = cell.GetBorderBounds(bLeft);
    const RECT top = cell.GetBorderBounds(bTop);
    EXPECT_EQ(std::vector<LONG>({left.left, left.top, left.right, left.bottom}),
              std::vector<LONG>({c.left.left, c.left.top, c.left.right, c.left.bottom}));
    if (c.borders.Contains(bTop)) {
      EXPECT_EQ(std::vector<LONG>({top.left, top.top, top.right, top.bottom}),
                std::vector<LONG>({c.top.left, c.top.top, c.top.right, c.top.bottom}));
    }
  }
}

TEST_F(CxGridCellGeometry, BordersArePaintedRoundTheContent) {
  // The shown cell: all borders in the border colour, the corners too.
  for (POINT p : {POINT{20, 20}, POINT{21, 35}, POINT{60, 22}, POINT{119, 49}, POINT{118, 20}, POINT{60, 47}})
    EXPECT_EQ(ScreenPixel(Site(), p.x, p.y), ColorToRGB(kBorderColor)) << p.x << "," << p.y;
  EXPECT_EQ(ScreenPixel(Site(), 22, 23), ColorToRGB(kNormalColor));
}

TEST_F(CxGridCellGeometry, TextFlagsFollowAlignmentAndLines) {
  struct Case {
    TAlignment horz;
    TcxAlignmentVert vert;
    bool multiLine, ellipsis;
    int flags;
  };
  const Case cases[] = {
      {taLeftJustify, vaTop, false, false, 1 | 8 | 64},
      {taRightJustify, vaBottom, false, false, 2 | 16 | 64},
      {taCenter, vaCenter, false, true, 4 | 32 | 64 | 2048},
      {taLeftJustify, vaCenter, true, false, 1 | 32 | 1024},
      {taCenter, vaTop, true, true, 4 | 8 | 1024 | 2048},
  };
  for (const Case& c : cases) {
    TProbeCell cell(view_->ViewInfo());
    cell.alignHorz = c.horz;
    cell.alignVert = c.vert;
    cell.multiLine = c.multiLine;
    cell.endEllipsis = c.ellipsis;
    EXPECT_EQ(cell.GetTextAttributes(), c.flags) << c.horz << " " << c.vert << " " << c.multiLine << c.ellipsis;
  }
}

}  // namespace cell_mouse_states
