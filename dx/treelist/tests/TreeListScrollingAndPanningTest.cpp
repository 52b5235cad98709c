// Horizontal geometry at its edges (32,000-pixel and zero-width columns), the scroll messages,
// middle-button panning past a fixed band, and gestures and timers cut short.
#include "dx/treelist/tests/TreeListOnScreen.h"
#include "platform/forms/StdCtrls.h"
#include "platform/forms/Timers.h"
#include "platform/win/Focus.h"

namespace {

// Drives a tree list on the screen with posted scroll messages, simulated mouse and key input and
// timers, then checks its scroll position, state and painted pixels. Each test builds its list
// first, and the checks and input that follow go through list_. Posted messages and simulated
// input take effect only when the queue is pumped, so Pump stands between an action and its
// expectations. Input that must arrive while a modal loop holds the thread is queued beforehand
// with Later.
class TreeListScrollingAndPanning : public TreeListOnScreen {
 protected:
  // Columns 150 wide; the last one alone in a second band fixed at the left.
  void MakeListWithLeftFixedBand() {
    MakeList(5, 30, 150, [](TOnScreenTreeList* L) {
      L->Bands()->Add();
      L->GetColumn(4)->SetBandIndex(1);
      L->Bands()->Items(1)->SetFixed(bfLeft);
    });
  }
  // The pixels of the client strip from x 0 to Right.
  std::vector<COLORREF> LeftStrip(int Right) {
    // The rectangle is in screen coordinates, and its right edge is exclusive.
    POINT p = At(0, 0);
    return ReadScreenPixels(RECT{p.x, p.y, p.x + Right, p.y + list_->ClientHeight()});
  }
  // Runs Action from a timer Ms later, inside whatever message loop is running then.
  void Later(int Ms, std::function<void()> Action) {
    // The vector owns the timer. The raw pointer captured below stays valid when the vector grows,
    // because only the unique_ptr moves.
    auto* timer = timers_.emplace_back(std::make_unique<TTimer>(nullptr)).get();
    timer->SetInterval(Ms);
    timer->OnTimer = [timer, Action](TObject*) {
      // A TTimer repeats, so it is stopped before Action runs. Otherwise it could fire again
      // inside a message loop that Action starts.
      timer->SetEnabled(false);
      Action();
    };
    timer->SetEnabled(true);
  }
  // Not the form's: a timer may free the form.
  std::vector<std::unique_ptr<TTimer>> timers_;
};

TEST_F(TreeListScrollingAndPanning, LeftCoordIsClampedToTheScrollableRange) {
  MakeList(6, 5, 120);
  int changes = 0;
  list_->OnChangeLeftCoord = [&](TObject*) { ++changes; };
  const int max = list_->GetScrollableBandsWidth() - list_->GetScrollableAreaWidth();
  ASSERT_GT(max, 0);
  for (auto [value, expected] : {std::pair{-5, 0}, std::pair{max + 500, max}, std::pair{37, 37}, std::pair{0, 0}}) {
    list_->SetLeftCoord(value);
    EXPECT_EQ(expected, list_->LeftCoord()) << value;
  }
  // Four values are set but only three move the edge: -5 clamps to 0, where the list already
  // stands, while max, 37 and the final 0 each differ from the position before.
  EXPECT_EQ(3, changes);
}

TEST_F(TreeListScrollingAndPanning, ScrollMessagesMoveByTheirUnits) {
  MakeList(6, 40, 120);
  PostMessage(list_->Handle(), WM_HSCROLL, SB_RIGHT, 0);
  Pump();
  const int max = list_->GetScrollableBandsWidth() - list_->GetScrollableAreaWidth();
  EXPECT_EQ(max, list_->LeftCoord());
  PostMessage(list_->Handle(), WM_HSCROLL, SB_LINELEFT, 0);
  Pump();
  // One line step sideways is the width of the digit 0 in the list's canvas font.
  EXPECT_EQ(max - list_->Canvas()->TextWidth(u"0"), list_->LeftCoord());
  const int full = list_->FullVisibleRowCount();
  PostMessage(list_->Handle(), WM_VSCROLL, SB_PAGEDOWN, 0);
  Pump();
  EXPECT_EQ(full, list_->GetTopIndex());
  PostMessage(list_->Handle(), WM_VSCROLL, SB_BOTTOM, 0);
  Pump();
  // The last row sits at the bottom of the rows area, the page full.
  EXPECT_EQ(40 - list_->FullVisibleRowCount(), list_->GetTopIndex());
}

TEST_F(TreeListScrollingAndPanning, ColumnsOf32000PixelsScrollToTheirEndAndPaint) {
  MakeList(2, 5, 32000);
  const int bands = list_->GetBandsWidth();
  // Two columns of 32000 reach past 32767, the largest signed 16-bit coordinate.
  EXPECT_EQ(64000, bands);
  PostMessage(list_->Handle(), WM_HSCROLL, SB_RIGHT, 0);
  Pump();
  EXPECT_EQ(bands - list_->GetScrollableAreaWidth(), list_->LeftCoord());
  RECT cell{};
  list_->GetCellRect(list_->FocusedNode(), 1, cell);
  // At the far end the last column's right edge must fall inside the client area. A coordinate
  // that wrapped would land outside these two bounds.
  EXPECT_LE(cell.right, list_->ClientWidth());
  EXPECT_GT(cell.right, 0);
  list_->Invalidate();
  Pump();
}

TEST_F(TreeListScrollingAndPanning, ZeroWidthColumnsLayOutAndPaint) {
  for (bool autoWidth : {false, true}) {
    MakeList(3, 3, 80, [autoWidth](TOnScreenTreeList* L) {
      for (int c = 0; c < 3; ++c) {
        // The minimum is lowered before the width, so that it cannot hold the width above 0.
        L->GetColumn(c)->SetMinWidth(0);
        L->GetColumn(c)->SetWidth(0);
      }
      L->Bands()->Items(0)->SetMinWidth(0);
      L->Bands()->Items(0)->SetWidth(0);
      if (autoWidth) L->SetOptionFlags(L->OptionFlags() | dxtlo::AutoWidth);
    });
    int sum = 0;
    for (int c = 0; c < 3; ++c) {
      const int w = list_->GetColumnHeaderWidth(c);
      EXPECT_GE(w, 0) << autoWidth << " " << c;
      sum += w;
    }
    // With auto width the header widths must add up exactly to the bands' width; without it they
    // only must not be negative.
    if (autoWidth) {
      EXPECT_EQ(list_->GetBandsWidth(), sum);
    }
    // Moves the focus, then opens and cancels an editor, with columns that were given no width.
    Key(VK_RIGHT);
    Key(VK_F2);
    Key(VK_ESCAPE);
    FreeForm();
  }
}

TEST_F(TreeListScrollingAndPanning, PanningSidewaysLeavesTheFixedBandWhereItIs) {
  MakeListWithLeftFixedBand();
  const int fixedWidth = list_->GetBandWidth(0);
  const auto fixedBefore = LeftStrip(fixedWidth - 1);
  const POINT anchor = At(250, 120);
  // The three timers are set before the button goes down, because the Pump after it does not
  // return until the panning loop ends.
  clock_->SetSkipsIdleTime(true);
  // The pointer moves and the button comes up while the panning loop runs.
  Later(100, [anchor] { SimulateMouseMove(POINT{anchor.x + 90, anchor.y}); });
  Later(1500, [anchor] { SimulateMouseUp(TSimButton::Middle, POINT{anchor.x + 90, anchor.y}); });
  Later(5000, [] { SimulateKeyPress(VK_ESCAPE); });  // a stuck loop ends
  SimulateMouseDown(TSimButton::Middle, anchor);
  Pump();
  clock_->SetSkipsIdleTime(false);
  Pump();
  // The end of panning must clear the flag, the anchor window and the mouse capture alike.
  EXPECT_FALSE(list_->IsPanning());
  EXPECT_GT(list_->LeftCoord(), 0);
  EXPECT_EQ(nullptr, list_->PanAnchorWindow());
  EXPECT_NE(list_->Handle(), GetCapture());
  EXPECT_EQ(fixedBefore, LeftStrip(fixedWidth - 1));
}

TEST_F(TreeListScrollingAndPanning, TheClickToEditTimerOutlivedByItsList) {
  MakeList();
  const POINT cell = CellCentre(list_->FocusedNode(), 0);
  Click(cell);
  EXPECT_TRUE(list_->IsClickTimerRunning());
  // The handle is copied while the list exists, since list_ must not be used after FreeForm.
  const HWND list = list_->Handle();
  FreeForm();
  // Waits well past the moment the timer was due, so a callback into the freed list would show up
  // here.
  Wait(GetDoubleClickTime() * 2);
  EXPECT_FALSE(IsWindow(list));
}

TEST_F(TreeListScrollingAndPanning, TheClickToEditTimerOpensTheEditorOnlyWhileTheListKeepsTheFocus) {
  MakeList();
  const POINT cell = CellCentre(list_->FocusedNode(), 0);
  Click(cell);
  Wait(GetDoubleClickTime() + 50);
  EXPECT_TRUE(EditorShown());
  // Editing ends here, so that the later check sees only what the second click does.
  Key(VK_ESCAPE);
  Key(VK_ESCAPE);

  auto* other = new TEdit(Form());
  other->SetParent(Form());
  other->SetBounds(8, 240, 100, 20);
  Click(cell);
  // The focus leaves while the click timer is still pending; when its time comes, no editor may
  // open or take the focus back.
  other->SetFocus();
  Pump();
  Wait(GetDoubleClickTime() + 50);
  EXPECT_FALSE(EditorShown());
  EXPECT_TRUE(other->Focused());
}

TEST_F(TreeListScrollingAndPanning, CancelModeEndsAColumnSizingDragLeavingTheWidth) {
  MakeList();
  // The right edge of the first header cell.
  const int edgeX = list_->GetColumnHeaderWidth(0);
  int y = 0;
  // Searches down the header, one pixel inside the edge, for a height that reports the sizing
  // edge. If none does, y ends at 40 and the assertion stops the test.
  for (; y < 40; ++y)
    if (list_->GetHitKindAt(edgeX - 1, y) == tlhHeaderEdge) break;
  ASSERT_LT(y, 40);
  SimulateMouseDown(TSimButton::Left, At(edgeX - 1, y));
  SimulateMouseMove(At(edgeX + 40, y));
  Pump();
  ASSERT_NE(tsNormal, list_->State());
  // The cancel is handled before the button comes up, so the release finds no drag to complete and
  // the 41-pixel move must not reach the column's width.
  PostMessage(list_->Handle(), WM_CANCELMODE, 0, 0);
  Pump();
  SimulateMouseUp(TSimButton::Left, At(edgeX + 40, y));
  Pump();
  EXPECT_EQ(tsNormal, list_->State());
  EXPECT_EQ(80, list_->GetColumn(0)->Width());
  EXPECT_EQ(-1, list_->SizingLine());
}

TEST_F(TreeListScrollingAndPanning, UltraFlatSetAfterShowDrawsAOnePixelShadowFrame) {
  MakeList();
  const int widthBefore = list_->ClientWidth();
  list_->SetLookAndFeel(lfUltraFlat);
  Pump();
  // The client area gains one pixel on the left and one on the right as the frame gets thinner.
  EXPECT_EQ(widthBefore + 2, list_->ClientWidth());
  RECT window{};
  GetWindowRect(list_->Handle(), &window);
  // A single pixel of the left frame, 20 below the window's top.
  const auto corner = ReadScreenPixels(RECT{window.left, window.top + 20, window.left + 1, window.top + 21});
  EXPECT_EQ(ColorToRGB(clBtnShadow), corner.front());
}

}  // namespace
