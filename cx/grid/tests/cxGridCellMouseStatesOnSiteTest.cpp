// One hot-tracking cell on a shown view's site, driven by the screen's mouse: its hot and pressed
// states and their colours, its click, its hint, the site's right-button notification and the
// focus frame of an unfocused grid; and the cell base's geometry and text flags.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cx/grid/tests/cxGridTestUtil.h"
#include "platform/forms/StdCtrls.h"

namespace cell_mouse_states {

// Drives one cell on a shown view with simulated mouse input and checks its state, click count,
// hint and screen pixels. The probe view creates its own view info, painter and controller. The
// view info builds the cell at each Calculate and sends points inside it to the cell's hit test,
// and the painter fills the cell by its current state. Tests steer the cell through its public
// fields, and most of the geometry tests lay out cells of their own on the same view info without
// painting them. After input, messages must be pumped before pixels are read, and leaving the cell
// also needs the virtual clock advanced.
class TProbeCellHitTest : public TcxCustomGridViewHitTest {
  TRENVIK_CLASS(TProbeCellHitTest, TcxCustomGridViewHitTest);

 public:
  TProbeCellHitTest() = default;
  // A code of its own, so that a test can tell a hit on the probe cell from htNone.
  int HitTestCode() const override { return 9901; }
};

TRENVIK_IMPLEMENT_CLASS(TProbeCellHitTest)

constexpr TColor kNormalColor = clWhite;
// Each state has its own fill, so one pixel inside the cell tells which state was painted last.
constexpr TColor kHotColor = clYellow;
constexpr TColor kPressedColor = clRed;
constexpr TColor kBorderColor = clBlue;

class TProbeCell;

// Replaces the background fill alone; borders and text stay with the base painter.
class TProbeCellPainter : public TcxCustomGridCellPainter {
 public:
  using TcxCustomGridCellPainter::TcxCustomGridCellPainter;

 protected:
  void DrawBackground() override;
};

class TProbeCell : public TcxCustomGridViewCellViewInfo {
 public:
  using TcxCustomGridViewCellViewInfo::TcxCustomGridViewCellViewInfo;

  // The overrides below answer from these fields. Borders have to be set before the cell is
  // calculated, because the content bounds depend on them.
  TcxBorders borders = cxBordersAll;
  TAlignment alignHorz = taLeftJustify;
  TcxAlignmentVert alignVert = vaTop;
  bool multiLine = false;
  bool endEllipsis = false;
  int clicks = 0;
  // Off by default, so that the hot and press tests run without a hint window over the pixels they
  // read.
  bool hints = false;

  // Height and width count only when Calculate gets no size; CalculateFromRect(kCellBounds) gives
  // the shown cell 100 by 30 instead.
  int CalculateHeight() override { return 25; }
  int CalculateWidth() override { return 77; }
  TColor GetBorderColor(TcxBorder) override { return kBorderColor; }
  // Vertical borders are 2 wide and horizontal ones 3, so a mix-up of the two shows in the
  // expected bounds.
  int GetBorderWidth(TcxBorder ASide) override { return ASide == bLeft || ASide == bRight ? 2 : 3; }
  TcxBorders GetBorders() override { return borders; }
  TAlignment GetAlignmentHorz() override { return alignHorz; }
  TcxAlignmentVert GetAlignmentVert() override { return alignVert; }
  bool GetMultiLine() override { return multiLine; }
  bool GetShowEndEllipsis() override { return endEllipsis; }
  // Names a class, not an object: the view info keeps one hit test of a class and fills it in
  // again for each query.
  TClass GetHitTestClass() override { return TProbeCellHitTest::StaticClass(); }
  bool HotTrack() override { return true; }
  void Click() override { ++clicks; }
  // Holds the mouse from press to release, as the grid's pressable cells do.
  bool MouseDown(TcxCustomGridHitTest* AHitTest, TMouseButton AButton, TShiftState AShift) override {
    // The base handles the press first and its result is passed on; the capture is taken whatever
    // that result is.
    const bool result = TcxCustomGridViewCellViewInfo::MouseDown(AHitTest, AButton, AShift);
    SetMouseCapture(true);
    return result;
  }
  bool MouseUp(TcxCustomGridHitTest* AHitTest, TMouseButton AButton, TShiftState AShift) override {
    // The base must see the release while the cell still holds the mouse. A press that loses its
    // capture counts as cut short and ends without a click.
    const bool result = TcxCustomGridViewCellViewInfo::MouseUp(AHitTest, AButton, AShift);
    SetMouseCapture(false);
    return result;
  }
  bool ShowsHint() override { return hints; }
  // The point is ignored, so the whole cell has one hint and moving inside it gives no reason for
  // a new one. The text bounds are the cell's own text area, which is where the hint's text is to
  // land.
  bool GetHintInfo(POINT, String& AText, RECT& ATextBounds, bool& AMultiLine) override {
    AText = u"A hint longer than the cell";
    ATextBounds = GetTextAreaBounds();
    AMultiLine = false;
    return true;
  }
  std::unique_ptr<TcxCustomGridCellPainter> CreatePainter(TcxCanvas* ACanvas) override {
    return std::make_unique<TProbeCellPainter>(ACanvas, this);
  }
};

void TProbeCellPainter::DrawBackground() {
  // Read at paint time, so a change of state shows on the screen only after a repaint. Any state
  // other than pressed and none gets the hot colour.
  const TcxGridCellState state = ViewInfo()->State();
  Canvas()->SetBrushColor(state == gcsPressed ? kPressedColor : state == gcsNone ? kNormalColor : kHotColor);
  // Fills the content only; the borders are painted in their own colour around it.
  Canvas()->FillRect(ViewInfo()->ContentBounds());
}

// In site coordinates, with right and bottom exclusive: 100 by 30 pixels. The tests use (60,35) as
// a point inside, and (200,150) and (5,5) as points outside.
const RECT kCellBounds{20, 20, 120, 50};

class TProbeViewInfo : public TcxCustomGridViewInfo {
 public:
  using TcxCustomGridViewInfo::TcxCustomGridViewInfo;
  // Owned here and replaced at each Calculate. A pointer taken from Cell(), and any field set
  // through it, lasts only until the next one.
  std::unique_ptr<TProbeCell> cell;

  void Calculate() override {
    cell = std::make_unique<TProbeCell>(this);
    cell->CalculateFromRect(kCellBounds);
  }
  TcxCustomGridHitTest* GetHitTest(POINT P) override {
    // Before the first Calculate there is no cell, and points outside it go to the base, which
    // answers with an htNone hit test.
    if (cell && PtInRect(&cell->Bounds, P)) return cell->GetHitTest(P);
    return TcxCustomGridViewInfo::GetHitTest(P);
  }
};

class TProbePainter : public TcxCustomGridPainter {
 public:
  using TcxCustomGridPainter::TcxCustomGridPainter;
  bool drawFocusFrame = false;

 protected:
  void PaintContent() override;
};

class TProbeController : public TcxCustomGridController {
 public:
  using TcxCustomGridController::TcxCustomGridController;
  // Not owned. Null turns logging off.
  std::vector<std::string>* log = nullptr;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override {
    // The base runs first, so the entry is written once the controller has finished with the
    // release and shows what comes after it.
    TcxCustomGridController::MouseUp(Button, Shift, X, Y);
    if (log) log->push_back(Button == mbRight ? "controller right up" : "controller up");
  }
};

class TProbeView : public TcxCustomGridView {
  TRENVIK_CLASS(TProbeView, TcxCustomGridView);

 public:
  explicit TProbeView(TComponent* AOwner) : TcxCustomGridView(AOwner) {}
  // The cast holds because CreateViewInfo makes nothing but a TProbeViewInfo. The result is null
  // until the first Calculate.
  TProbeCell* Cell() { return static_cast<TProbeViewInfo*>(ViewInfo())->cell.get(); }
  TProbePainter* ProbePainter() { return static_cast<TProbePainter*>(Painter()); }
  TProbeController* ProbeController() { return static_cast<TProbeController*>(Controller()); }

 protected:
  std::unique_ptr<TcxCustomDataController> CreateDataController() override {
    return cxCreateDataController<TcxDataController>(this);
  }
  std::unique_ptr<TcxCustomGridViewInfo> CreateViewInfo() override { return std::make_unique<TProbeViewInfo>(this); }
  std::unique_ptr<TcxCustomGridPainter> CreatePainter() override { return std::make_unique<TProbePainter>(this); }
  std::unique_ptr<TcxCustomGridController> CreateController() override {
    return std::make_unique<TProbeController>(this);
  }
};

TRENVIK_IMPLEMENT_CLASS(TProbeView)

// The frame around the cell with one free pixel between.
RECT FocusFrameBounds() {
  RECT r = kCellBounds;
  // Grows the cell's (20,20)-(120,50) to (16,16)-(124,54), so the frame's top row is 108 pixels
  // long.
  InflateRect(&r, 4, 4);
  return r;
}

void TProbePainter::PaintContent() {
  auto* cell = static_cast<TProbeViewInfo*>(GridView()->ViewInfo())->cell.get();
  if (!cell) return;
  if (drawFocusFrame) {
    // The frame goes over painted pixels, as a view draws it over its focused cells.
    Canvas()->SetBrushColor(kNormalColor);
    // Gives the frame known white pixels to invert. It covers the cell's area too, so it has to
    // come before the cell is painted.
    Canvas()->FillRect(FocusFrameBounds());
  }
  cell->Paint(Canvas());
  // Keeps the view's background from being painted over the finished cell.
  ExcludeFromBackground(cell->Bounds);
  if (drawFocusFrame) {
    // Drawn after the white fill, since inverting works on the pixels already there. The area
    // excluded next also takes in the white gap between frame and cell.
    DrawFocusRect(FocusFrameBounds(), false);
    ExcludeFromBackground(FocusFrameBounds());
  }
}

class CxGridCellMouseStates : public CxGridTest {
 protected:
  void SetUp() override {
    CxGridTest::SetUp();
    view_ = new TProbeView(form_);
    view_->SetName(u"ProbeView");
    TcxGridLevel* level = grid_->RootLevel()->AddLevel();
    // Attaching the view to a level is what makes the grid show it.
    level->SetGridView(view_);
    grid_->SetBorderStyle(cxcbsNone);
    form_->Show();
    Pump();
    // The cell exists only once the shown form has been laid out. A fatal failure here skips the
    // test body, so the tests can use Cell() without checking it.
    ASSERT_NE(view_->Cell(), nullptr);
  }
  TcxGridSite* Site() { return view_->Site(); }
  // The point lies in the cell's content, which spans x 22 to 117 and y 23 to 46, well away from
  // the borders.
  TColor CellPixel() { return ScreenPixel(Site(), 60, 35); }

  TProbeView* view_ = nullptr;
};

TEST_F(CxGridCellMouseStates, HotWhileTheMouseIsOverAndNormalOnceItLeaves) {
  EXPECT_EQ(CellPixel(), ColorToRGB(kNormalColor));
  MoveTo(Site(), 60, 35);
  EXPECT_EQ(view_->Cell()->State(), gcsSelected);
  EXPECT_EQ(CellPixel(), ColorToRGB(kHotColor));
  // Off the form altogether: no mouse message reaches the site, mouse tracking notices.
  SimulateMouseMove(POINT{1000, 700});
  Pump();
  // Runs the virtual clock so that mouse tracking gets to compare the cursor with the cell;
  // without it the hot state would have nothing to end it.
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
    // Both cases use the same cell, so the count from the first must not leak into the second.
    view_->Cell()->clicks = 0;
    // A second on the virtual clock keeps the two presses at one point from being taken for a
    // double click.
    clock_->Advance(1000);
    MoveTo(Site(), 60, 35);
    Down(Site(), 60, 35);
    EXPECT_EQ(view_->Cell()->State(), gcsPressed);
    EXPECT_EQ(CellPixel(), ColorToRGB(kPressedColor));
    MoveTo(Site(), c.release.x, c.release.y);
    Up(Site(), c.release.x, c.release.y);
    EXPECT_EQ(view_->Cell()->clicks, c.clicks);
    // Only "not pressed" is common to both cases: after a release inside, the cursor is still over
    // the cell and it may be hot.
    EXPECT_NE(view_->Cell()->State(), gcsPressed);
    EXPECT_NE(CellPixel(), ColorToRGB(kPressedColor));
    SimulateMouseMove(POINT{1000, 700});
    // Takes the cell back to normal, so that the next case starts from a cursor outside it.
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
  // Sent, not posted, so it is handled before the call returns; Pump is there for the repaint that
  // the pixel check needs.
  SendMessage(Site()->Handle(), WM_CANCELMODE, 0, 0);
  Pump();
  EXPECT_FALSE(view_->Cell()->HasMouseCapture());
  EXPECT_EQ(view_->Cell()->State(), gcsNone);
  EXPECT_EQ(CellPixel(), ColorToRGB(kNormalColor));
  // The late release of the cancelled press reaches the cell, but must not count as a click.
  Up(Site(), 60, 35);
  EXPECT_EQ(view_->Cell()->clicks, 0);
}

TEST_F(CxGridCellMouseStates, HintStaysInsideItsAreaAndGoesWhenTheMouseLeaves) {
  // Set before the move, because the move is what makes the controller ask the cell for a hint.
  view_->Cell()->hints = true;
  MoveTo(Site(), 40, 30);
  THintWindow* hint = view_->Controller()->HintWindow();
  ASSERT_NE(hint, nullptr);
  EXPECT_TRUE(hint->Visible());
  // The hint's text lands over the cell's text: its window starts left of and above the text area.
  const RECT text = view_->Cell()->GetTextAreaBounds();
  // Hint windows are placed in screen coordinates, so the text corner is converted before the two
  // are compared.
  const POINT textOnScreen = Site()->ClientToScreen(POINT{text.left, text.top});
  EXPECT_LE(hint->Left(), textOnScreen.x);
  EXPECT_LE(hint->Top(), textOnScreen.y);
  EXPECT_GT(hint->Left() + hint->Width(), textOnScreen.x);
  MoveTo(Site(), 90, 40);
  EXPECT_EQ(view_->Controller()->HintWindow(), hint) << "the same hint stays while the mouse is inside";
  MoveTo(Site(), 200, 150);
  // The hint ends through mouse tracking on the virtual clock, as the hot state does.
  Advance(200);
  EXPECT_EQ(view_->Controller()->HintWindow(), nullptr);
}

TEST_F(CxGridCellMouseStates, RightButtonReleaseNotifiesTheGridAfterTheController) {
  std::vector<std::string> log;
  view_->ProbeController()->log = &log;
  struct Listener : TcxCustomGridNotification {
    std::vector<std::string>* log;
    // Kinds are asked for as a bit mask but reported as a plain number: gnkContextMenu is 3, so
    // the mask is 8 and the log reads "grid notified 3".
    int NotificationKinds() const override { return 1 << gnkContextMenu; }
    void Notify(int AKind) override { log->push_back("grid notified " + std::to_string(AKind)); }
  } listener;
  listener.log = &log;
  grid_->AddNotification(&listener);
  // The point is outside the cell, so the cell takes no capture and only the site and controller
  // are involved. The left click after it shows that the notification belongs to the right button.
  Click(Site(), 200, 150, TSimButton::Right);
  Click(Site(), 200, 150, TSimButton::Left);
  // The listener is a local, so it must be unregistered before it goes out of scope.
  grid_->RemoveNotification(&listener);
  EXPECT_EQ(log, (std::vector<std::string>{"controller right up", "grid notified 3", "controller up"}));
}

TEST_F(CxGridCellMouseStates, HitTestsOfOneClassAreOneObject) {
  TcxCustomGridHitTest* first = view_->ViewInfo()->GetHitTestXY(30, 30);
  ASSERT_EQ(first->HitTestCode(), 9901);
  EXPECT_EQ(first->ViewInfo, view_->Cell());
  EXPECT_EQ(static_cast<TcxCustomGridViewHitTest*>(first)->GridView, view_);
  // Asking again rewrites the shared object: first now holds (100,45) instead of (30,30). Code
  // that needs an earlier position has to copy it before the next query.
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
  // Moves the focus to another control, which the inverted form of the frame depends on.
  Add<TEdit>(form_, 320, 10, 60, 20)->SetFocus();
  Pump();
  ASSERT_FALSE(view_->IsControlFocused());
  // Forces a repaint; setting drawFocusFrame alone changes nothing on the screen.
  view_->ViewChanged();
  Pump();
  // White 0xFFFFFF becomes 0. The mask keeps the result to the three colour bytes.
  const TColor inverted = static_cast<TColor>(0xFFFFFF & ~static_cast<unsigned>(background));
  int invertedOnTop = 0;
  for (int x = frame.left; x < frame.right; ++x)
    invertedOnTop += ScreenPixel(Site(), x, frame.top) == inverted ? 1 : 0;
  EXPECT_EQ(invertedOnTop, frame.right - frame.left) << "every pixel of the top row";
  // Right is exclusive, so the side columns are x 16 and x 123.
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
  // Counts the top row's pixels that are no longer white. A dotted line changes some of the 108
  // but not all, where an inverted one changes them all.
  for (int x = frame.left; x < frame.right; ++x) changed += ScreenPixel(Site(), x, frame.top) != background ? 1 : 0;
  EXPECT_GT(changed, 0);
  EXPECT_LT(changed, frame.right - frame.left) << "the focus rectangle is dotted";
}

// The cell base without a screen: sizes, borders owning the corners, text flags.
class CxGridCellGeometry : public CxGridCellMouseStates {};

TEST_F(CxGridCellGeometry, UnsetSizesComeFromTheCell) {
  TProbeCell cell(view_->ViewInfo());
  // With no size given, the cell's own 77 by 25 is used.
  cell.Calculate(10, 10);
  EXPECT_EQ(cell.Bounds.right - cell.Bounds.left, 77);
  EXPECT_EQ(cell.Bounds.bottom - cell.Bounds.top, 25);
  TProbeCell fixed(view_->ViewInfo());
  // Traced: 40 by 12 at (10,10) ends at (50,22). Borders of 2 and 3 leave content (12,13)-(48,19),
  // and the text area lies 2 pixels further in on each side, (14,15)-(46,17).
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
    // The top rectangle is compared only where a top border exists; in the other rows the table's
    // value is not used.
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
  // The first content pixel: 20 plus the left border's 2, and 20 plus the top border's 3.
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
    // Never calculated: the flags come from the fields alone, not from the bounds.
    TProbeCell cell(view_->ViewInfo());
    cell.alignHorz = c.horz;
    cell.alignVert = c.vert;
    cell.multiLine = c.multiLine;
    cell.endEllipsis = c.ellipsis;
    EXPECT_EQ(cell.GetTextAttributes(), c.flags) << c.horz << " " << c.vert << " " << c.multiLine << c.ellipsis;
  }
}

}  // namespace cell_mouse_states
