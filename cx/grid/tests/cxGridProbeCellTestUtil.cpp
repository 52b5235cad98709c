/*
 * Paints the probe cell in a colour that tells its state, and on request a focus frame around it,
 * so tests can read the result from the screen. The cell is made anew by each layout, so it looks
 * up its hint and capture settings in the view, which keeps them.
 */
#include "cx/grid/tests/cxGridProbeCellTestUtil.h"

namespace grid_probe_cell {

TRENVIK_IMPLEMENT_CLASS(TProbeCellHitTest)
TRENVIK_IMPLEMENT_CLASS(TProbeView)

TcxDragAndDropObjectClass TProbeCellHitTest::dragClass;

void TProbeCellPainter::DrawBackground() {
  const TcxGridCellState state = ViewInfo()->State();
  Canvas()->SetBrushColor(state == gcsPressed ? kPressedColor : state == gcsNone ? kNormalColor : kHotColor);
  Canvas()->FillRect(ViewInfo()->ContentBounds());
}

bool TProbeCell::ShowsHint() { return static_cast<TProbeView*>(GridView())->cellHints; }
bool TProbeCell::TakesCapture() { return static_cast<TProbeView*>(GridView())->cellTakesCapture; }

// Grows the cell's 20, 20, 120, 50 by 4 on each side, giving 16, 16, 124, 54.
RECT FocusFrameBounds() {
  RECT r = kCellBounds;
  InflateRect(&r, 4, 4);
  return r;
}

void TProbePainter::PaintContent() {
  auto* cell = static_cast<TProbeViewInfo*>(GridView()->ViewInfo())->cell.get();
  // Before the first layout there is no cell to paint.
  if (!cell) return;
  if (drawFocusFrame) {
    // The frame goes over painted pixels, as a view draws it over its focused cells.
    Canvas()->SetBrushColor(kNormalColor);
    Canvas()->FillRect(FocusFrameBounds());
  }
  cell->Paint(Canvas());
  ExcludeFromBackground(cell->Bounds);
  if (drawFocusFrame) {
    DrawFocusRect(FocusFrameBounds(), false);
    ExcludeFromBackground(FocusFrameBounds());
  }
}

}  // namespace grid_probe_cell
