/*
 * Painting runs back to front: the strip, then the site and its closing area while the details are
 * visible, and the data row's cells last. Each step takes its rectangles from the row's view info,
 * so layout must have run first. The strip has its own painter, which fills the background before
 * it draws the button.
 */
#include "cx/grid/cxGridMasterRowPainters.h"

#include "cx/grid/cxGridMasterRowViewInfo.h"
#include "cx/grid/cxGridTableRows.h"

TcxGridMasterDataRowViewInfo* TcxGridMasterDataRowPainter::MasterRowViewInfo() const {
  return static_cast<TcxGridMasterDataRowViewInfo*>(ViewInfo());
}

void TcxGridMasterDataRowPainter::PaintCell() {
  DrawExpandButtonCell();
  if (MasterRowViewInfo()->DetailsSiteVisible()) {
    DrawDetails();
    DrawDetailsArea();
  }
  TcxGridDataRowPainter::PaintCell();
}

void TcxGridMasterDataRowPainter::DrawExpandButtonCell() {
  PaintGridCell(MasterRowViewInfo()->ExpandButtonCell(), Canvas());
}

void TcxGridMasterDataRowPainter::DrawDetails() { MasterRowViewInfo()->DetailsSite()->Paint(Canvas()); }

void TcxGridMasterDataRowPainter::DrawDetailsArea() { PaintGridCell(MasterRowViewInfo()->DetailsArea(), Canvas()); }

TcxGridExpandButtonCellViewInfo* TcxGridExpandButtonCellPainter::CellViewInfo() const {
  return static_cast<TcxGridExpandButtonCellViewInfo*>(ViewInfo());
}

void TcxGridExpandButtonCellPainter::DrawContent() {
  DrawBackground();
  TcxGridMasterDataRowViewInfo* row = CellViewInfo()->RowViewInfo();
  LookAndFeelPainter()->PaintExpandButton(Canvas(), row->ExpandButtonBounds, row->Expanded());
}

// The right line runs beside the details only; beside the row's cells the strip's own colour goes on
// to its right edge.
void TcxGridExpandButtonCellPainter::DrawBorder(TcxBorder ASide) {
  TcxGridCellPainter::DrawBorder(ASide);
  if (ASide != bRight) return;
  // With a strip top of 100, cells 20 high and a bottom line of 1, the right line starts at 119,
  // so 100 to 119 is filled in the strip's colour. A line starting at the strip's top leaves
  // nothing to fill.
  const RECT line = CellViewInfo()->GetBorderBounds(bRight);
  const RECT beside{line.left, CellViewInfo()->Bounds.top, line.right, line.top};
  if (IsRectEmpty(&beside)) return;
  Canvas()->SetBrushColor(CellViewInfo()->Params().Color);
  Canvas()->FillRect(beside);
}
