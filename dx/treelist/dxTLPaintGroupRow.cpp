// A group row of a grouping descendant: one plain text cell from the content start over the bands.
#include "dx/treelist/dxTL.h"
#include "dx/treelist/dxTLPaintContext.h"
#include "platform/win/Windows.h"

RECT TCustomdxTreeList::RowExtentRect(const TdxTreeListDrawInfo& Info, int Left, int Top, int Bottom) const {
  const RECT& rows = Info.Areas.Rows;
  const int shift = Info.HasLeftFixed ? 0 : leftCoord_;
  const int right = Info.HasRightFixed ? rows.right - Info.GridLineWidth
                                       : rows.left + Info.TotalBandsWidth - Info.GridLineWidth - shift;
  return RECT{Left, Top, right, Bottom};
}

void TCustomdxTreeList::PaintGroupRowCell(const TdxTreeListDrawInfo& Info, const TdxTreeListRowItem& Row,
                                          int ContentLeft, int Bottom) {
  TPaintContext& ctx = *paint_;
  TdxTreeListNode* node = Row.Node;
  // The outlook separator of a node with children runs along the row's top when there are no grid lines.
  const bool separatorOnTop = paintStyle_ == psOutlook && !showGrid_ && node->HasChildren();
  const RECT cell = RowExtentRect(Info, ContentLeft, Row.Top + (separatorOnTop ? 1 : 0), Bottom);
  if (cell.right <= cell.left || cell.bottom <= cell.top || !dxtlpaint::Intersects(cell, ctx.Update)) return;
  const bool selected = Row.Selected && !(newItemRowActive_ && !IsMultiSelect());
  HBRUSH brush;
  TColor textColor, color;
  GetCellColors(node, selected, -1, brush, textColor, color);
  // The cell stands for the first visible column: its handlers are the ones asked.
  const int column = GetVisibleColumnCount() > 0 ? GetAbsoluteColumnIndex(0) : -1;
  DrawTextCell(Canvas(), cell, 3, false, brush, textColor, color, ctx.Focused && node == focused_, selected,
               -1, column, node);
  if (node == focused_ && !newItemRowActive_) PaintFocusMark(cell);
}
