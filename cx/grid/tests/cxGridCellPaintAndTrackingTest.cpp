// A view cell painted on a shown site: its content, borders and text where the cell's geometry puts
// them, the rest in the view's background, the focus frame of an unfocused grid inverted; a hot cell
// cools down when the cursor leaves it; a view information lays its site out and parks or drops it.
#include <stdexcept>

#include "cx/grid/tests/cxGridTestUtil.h"
#include "platform/display/testing/CheckedScreens.h"
#include "platform/forms/StdCtrls.h"

namespace {

// Paints a cell on a shown view and compares screen pixels with the cell's geometry. The painter
// builds a new cell at each paint, sets it up from the view's CustomDraw, and writes the cell's
// colour after painting back there for the test to read. The tracking tests instead make a cell of
// their own and drive it directly, with the real cursor position and the virtual clock. The last
// test works on the view information itself, moving, hiding and showing the site.
constexpr TColor kCellPaintContent = clYellow;
constexpr TColor kCellPaintBorder = clRed;
constexpr TColor kCellPaintText = clBlue;
constexpr RECT kCellPaintBounds{20, 20, 120, 60};
// Lies clear of the cell, so frame and cell can be checked on the same site without touching each
// other.
constexpr RECT kCellPaintFocusFrame{150, 20, 200, 60};

class TCellPaintCell : public TcxCustomGridViewCellViewInfo {
 public:
  TCellPaintCell(TcxCustomGridViewInfo* AViewInfo, TFont* AFont) : TcxCustomGridViewCellViewInfo(AViewInfo), font_(AFont) {}
  // What the application's drawing does: recolour the canvas or the cell's own parameters, fail.
  bool CustomDrawRecolours = false;
  bool CustomDrawFails = false;
  // Read while the cell is being calculated, so it must be set before CalculateFromRect.
  bool HotOnCalculate = false;
  int CalculateHeight() override { return 40; }
  int CalculateWidth() override { return 100; }
  TColor GetBorderColor(TcxBorder) override { return kCellPaintBorder; }
  // The left border is 3 wide and the bottom one 2, so each can be told apart by its width; the
  // cell has no others.
  int GetBorderWidth(TcxBorder ASide) override { return ASide == bLeft ? 3 : 2; }
  TcxBorders GetBorders() override { return {bLeft, bBottom}; }
  TClass GetHitTestClass() override { return TcxCustomGridViewHitTest::StaticClass(); }
  bool HotTrack() override { return true; }
  bool HotTrackOnCalculate() override { return HotOnCalculate; }
  // Custom drawing is reported only when a test asks for it, so the plain paint test goes through
  // the default drawing alone.
  bool HasCustomDraw() override { return CustomDrawRecolours || CustomDrawFails; }
  // The flag is left as it came, so the default drawing still follows and picks up the canvas
  // colour set here.
  void DoCustomDraw(TcxCanvas* ACanvas, bool&) override {
    if (CustomDrawRecolours) ACanvas->SetBrushColor(clLime);
    if (CustomDrawFails) {
      // Changed just before the throw, so that the test can see the parameters restored even when
      // drawing fails halfway.
      Params().Color = clGreen;
      throw std::runtime_error("custom draw failed");
    }
  }
  String GetText() override { return u"WWWW"; }
  void GetViewParams(TcxStyleParams& AParams) override {
    AParams.Color = kCellPaintContent;
    AParams.TextColor = kCellPaintText;
    AParams.Font = font_;
  }

 private:
  // Not owned; it is the grid's font and has to outlive the cell.
  TFont* font_;
};

// How the next painted cell draws itself.
struct TCellPaintCustomDraw {
  bool recolours = false;
  bool fails = false;
  // Written by PaintContent after each paint. clNone means that no paint has happened since the
  // reset.
  TColor colorAfterPaint = clNone;
};

class TCellPaintPainter : public TcxCustomGridPainter {
 public:
  using TcxCustomGridPainter::TcxCustomGridPainter;

 protected:
  void PaintContent() override;
};

class TCellPaintView : public TTestGridView {
 public:
  using TTestGridView::TTestGridView;
  bool PaintFocusFrame = false;
  TCellPaintCustomDraw CustomDraw;

 protected:
  std::unique_ptr<TcxCustomGridPainter> CreatePainter() override { return std::make_unique<TCellPaintPainter>(this); }
};

void TCellPaintPainter::PaintContent() {
  // A reference, because the colour after painting is written back to the view. The cast holds as
  // only TCellPaintView creates this painter.
  TCellPaintCustomDraw& customDraw = static_cast<TCellPaintView*>(GridView())->CustomDraw;
  TCellPaintCell cell(ViewInfo(), Control()->Font());
  cell.CalculateFromRect(kCellPaintBounds);
  cell.CustomDrawRecolours = customDraw.recolours;
  cell.CustomDrawFails = customDraw.fails;
  try {
    // The exception is caught here, so the rest of the paint still runs and the colour can be read
    // after a failed drawing.
    cell.Paint(Canvas());
  } catch (const std::runtime_error&) {
  }
  customDraw.colorAfterPaint = cell.Params().Color;
  // Done after a failed drawing too, so the view's background does not cover the cell in either
  // case.
  ExcludeFromBackground(cell.Bounds);
  if (static_cast<TCellPaintView*>(GridView())->PaintFocusFrame) {
    // The frame stands on a white area of its own, as it stands on cells in a real view.
    Canvas()->SetBrushColor(clWhite);
    // Gives the inverted frame a known white ground, so that its pixels come out black.
    Canvas()->FillRect(kCellPaintFocusFrame);
    ExcludeFromBackground(kCellPaintFocusFrame);
    DrawFocusRect(kCellPaintFocusFrame, false);
  }
}

class CxGridCellPaintAndTrackingTest : public CxGridTest {
 protected:
  void SetUp() override {
    CxGridTest::SetUp();
    // A fixed font name and height keep the text's place and size the same from run to run.
    grid_->Font()->SetName(kFixedTestFontName);
    grid_->Font()->SetHeight(-12);
    view_ = new TCellPaintView(form_);
    grid_->RootLevel()->AddLevel()->SetGridView(view_);
    // Somewhere else to put the focus, for the tests that need the grid unfocused.
    edit_ = Add<TEdit>(form_, 0, 220, 100, 24);
    form_->Show();
    Pump();
  }
  TColor Pixel(int X, int Y) { return ScreenPixel(view_->Site(), X, Y); }

  TCellPaintView* view_ = nullptr;
  TEdit* edit_ = nullptr;
};

TEST_F(CxGridCellPaintAndTrackingTest, ACellPaintsItsContentBordersAndTextWhereItsGeometrySays) {
  view_->Site()->Invalidate();
  Pump();
  EXPECT_TRUE(KeepCheckedWindow(grid_->Handle()));
  // Sampled from a point outside the cell instead of being assumed, then compared with the far
  // corner of the site.
  const TColor background = Pixel(5, 5);
  EXPECT_NE(background, kCellPaintContent);
  EXPECT_EQ(Pixel(290, 190), background);

  // Left border 3 wide reaching down over the corner, bottom border 2 high.
  for (int x : {20, 22}) EXPECT_EQ(Pixel(x, 40), kCellPaintBorder) << x;
  // The corner where the two borders meet; (21,59) is in the cell's last row, as bottom 60 is
  // exclusive.
  EXPECT_EQ(Pixel(21, 59), kCellPaintBorder);
  EXPECT_EQ(Pixel(60, 58), kCellPaintBorder);
  EXPECT_EQ(Pixel(60, 59), kCellPaintBorder);
  // Content from x 23 to the right edge and down to y 57; no border on top or right.
  EXPECT_EQ(Pixel(23, 20), kCellPaintContent);
  EXPECT_EQ(Pixel(119, 20), kCellPaintContent);
  EXPECT_EQ(Pixel(119, 57), kCellPaintContent);
  // The first column and the first row past the cell, where the view's background must begin.
  EXPECT_EQ(Pixel(120, 30), background);
  EXPECT_EQ(Pixel(60, 60), background);

  // The text stands 2 pixels inside the content: nothing of it above y 22 or left of x 25.
  int textPixels = 0;
  // Scans the content, x 23 to 119 and y 20 to 57, for text colour.
  for (int y = 20; y < 58; ++y)
    for (int x = 23; x < 120; ++x)
      if (Pixel(x, y) == kCellPaintText) {
        ++textPixels;
        EXPECT_GE(x, 25);
        EXPECT_GE(y, 22);
      }
  // Without this the two checks above would also pass if no text had been painted at all.
  EXPECT_GT(textPixels, 0);
}

TEST_F(CxGridCellPaintAndTrackingTest, TheApplicationsDrawingColoursTheCellOnceAndItsParametersComeBack) {
  view_->CustomDraw.recolours = true;
  view_->Site()->Invalidate();
  Pump();
  EXPECT_TRUE(KeepCheckedWindow(grid_->Handle(), "recoloured"));
  // A content corner away from the text. It is lime because the fill used the brush that the
  // custom drawing had left on the canvas.
  EXPECT_EQ(Pixel(119, 20), clLime);
  EXPECT_EQ(view_->CustomDraw.colorAfterPaint, kCellPaintContent);

  // Resets the recorded colour to clNone too, so the value left by the first paint cannot satisfy
  // the check below.
  view_->CustomDraw = {};
  view_->CustomDraw.fails = true;
  view_->Site()->Invalidate();
  Pump();
  EXPECT_EQ(view_->CustomDraw.colorAfterPaint, kCellPaintContent);
}

TEST_F(CxGridCellPaintAndTrackingTest, TheFocusFrameOfAnUnfocusedGridIsTheOnePixelEdgeInverted) {
  edit_->SetFocus();
  Pump();
  ASSERT_FALSE(grid_->IsFocused());
  const TColor background = clWhite;
  view_->PaintFocusFrame = true;
  view_->Site()->Invalidate();
  Pump();
  EXPECT_TRUE(KeepCheckedWindow(grid_->Handle()));
  const TColor inverted = static_cast<TColor>(~static_cast<unsigned>(background) & 0xFFFFFF);
  // Corners and edge middles; the last column is 199 and the last row 59, as right and bottom are
  // exclusive.
  const POINT edge[] = {{150, 20}, {175, 20}, {199, 20}, {150, 40}, {199, 40}, {150, 59}, {175, 59}, {199, 59}};
  for (const POINT& p : edge) EXPECT_EQ(Pixel(p.x, p.y), inverted) << p.x << "," << p.y;
  for (const POINT& p : {POINT{151, 21}, POINT{175, 40}, POINT{198, 58}})
    EXPECT_EQ(Pixel(p.x, p.y), background) << p.x << "," << p.y;
}

TEST_F(CxGridCellPaintAndTrackingTest, AHotCellCoolsDownWhenTheCursorLeavesWithoutAMessage) {
  TCellPaintCell cell(view_->ViewInfo(), grid_->Font());
  cell.CalculateFromRect(kCellPaintBounds);
  // Tracking looks at the real cursor, so it has to stand over the cell as well as MouseMove being
  // called.
  SetCursorPos(At(view_->Site(), 50, 40).x, At(view_->Site(), 50, 40).y);
  ASSERT_TRUE(cell.MouseMove(cell.GetHitTest(POINT{50, 40}), {}));
  EXPECT_EQ(cell.State(), gcsSelected);
  // Time alone must not cool the cell while the cursor is still inside.
  Advance(200);
  EXPECT_EQ(cell.State(), gcsSelected);

  SetCursorPos(At(view_->Site(), 200, 150).x, At(view_->Site(), 200, 150).y);
  // The cell got no mouse call for the move, so only the tracking timer can bring it back to
  // gcsNone.
  Advance(200);
  EXPECT_EQ(cell.State(), gcsNone);
}

TEST_F(CxGridCellPaintAndTrackingTest, ACellLaidOutUnderTheMouseIsHotAtOnceWhenItAsks) {
  const POINT inside = At(view_->Site(), 50, 40);
  SetCursorPos(inside.x, inside.y);
  // The layout pass notes where the cursor is, in site coordinates; cells calculated afterwards
  // are compared with that point.
  view_->LayoutChanged(true);
  EXPECT_EQ(view_->ViewInfo()->MousePos, (POINT{50, 40}));
  // Same cell, same cursor: only the one that asks becomes hot while being calculated.
  for (bool asks : {false, true}) {
    TCellPaintCell cell(view_->ViewInfo(), grid_->Font());
    cell.HotOnCalculate = asks;
    cell.CalculateFromRect(kCellPaintBounds);
    EXPECT_EQ(cell.State(), asks ? gcsSelected : gcsNone) << asks;
  }
}

TEST_F(CxGridCellPaintAndTrackingTest, ALayoutPassPlacesTheSiteAndHidingParksAFocusedSiteOnly) {
  TcxCustomGridViewInfo* info = view_->ViewInfo();
  info->MainCalculate(RECT{10, 15, 110, 65});
  EXPECT_EQ(view_->Site()->Left(), 10);
  EXPECT_EQ(view_->Site()->Top(), 15);
  // Bounds follow the site's client size, not the outer rectangle passed in.
  EXPECT_EQ(info->Bounds.right - info->Bounds.left, view_->Site()->ClientWidth());
  EXPECT_EQ(info->Bounds.bottom - info->Bounds.top, view_->Site()->ClientHeight());

  view_->Site()->SetFocus();
  Pump();
  // A focused site is only moved out of sight; it keeps its parent and its window, and with them
  // the keyboard focus.
  info->UpdateSite(false);
  EXPECT_EQ(view_->Site()->Left(), cxGridInvisibleCoordinate);
  EXPECT_EQ(view_->Site()->Parent(), grid_);
  EXPECT_EQ(GetFocus(), view_->Site()->Handle());

  // Without the focus, hiding takes the site off the grid.
  info->UpdateSite(true);
  EXPECT_EQ(view_->Site()->Parent(), grid_);
  // The focus has to leave the site first, or hiding would park it again instead of taking it off
  // the grid.
  edit_->SetFocus();
  Pump();
  info->UpdateSite(false);
  EXPECT_EQ(view_->Site()->Parent(), nullptr);
}

}  // namespace
