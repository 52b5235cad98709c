// The data-aware controls' and columns' own custom drawing: each handler runs before the engine's
// drawing and events of the same part, which follow only while the handler leaves Done false.
#include "dx/dbgrid/dxDBColumn.h"
#include "dx/dbgrid/dxDBCtrl.h"
#include "dx/dbgrid/dxDBGrid.h"

namespace {

// Puts the handlers of the grid and its columns in front of the engine's drawing of cells, headers
// and footers. A grid's cell passes from the grid's handler to the column's and then to the
// engine, and Done, shared by reference, stops it at the step that sets it. For headers and
// summary footers the predicate and the drawing method test the same column event, so the two must
// change together. Columns are found by a cast that gives null for one that is not data-aware, so
// the pointer is tested before a column's event is read.
TdxDBTreeListColumn* DataAwareColumn(TCustomdxTreeListControl* Control, int Column) {
  return dynamic_cast<TdxDBTreeListColumn*>(Control->GetColumn(Column));
}

}  // namespace

void TCustomdxDBTreeListControl::DoCustomDrawCell(TCanvas* Canvas, const RECT& Rect, bool& Done,
                                                  TAlignment& Alignment, TFont* Font, TColor& Color, String& Text,
                                                  bool IsLastCell, bool IsFirstCell, bool NewItemRow,
                                                  bool IsFocusedCell, bool Selected, int Column,
                                                  TdxTreeListNode* Node) {
  TdxDBTreeListColumn* column = DataAwareColumn(this, Column);
  // The new-item row counts only while it is being edited, and its Node is not examined here. In
  // other rows a group node skips the column's handler and goes straight on to the engine's step.
  const bool asked = NewItemRow ? IsNewItemRowEditing() : !IsGroupNode(Node);
  if (column && asked && column->OnCustomDraw && !Done)
    column->OnCustomDraw(column, Canvas, Rect, Node, column, Text, Font, Color, Selected, IsFocusedCell, Done);
  if (!Done)
    TCustomdxTreeListControl::DoCustomDrawCell(Canvas, Rect, Done, Alignment, Font, Color, Text, IsLastCell,
                                               IsFirstCell, NewItemRow, IsFocusedCell, Selected, Column, Node);
}

bool TCustomdxDBTreeListControl::IsCustomDrawHeader(int Column) {
  TdxDBTreeListColumn* column = DataAwareColumn(this, Column);
  return TCustomdxTreeListControl::IsCustomDrawHeader(Column) || (column && column->OnCustomDrawHeader);
}

void TCustomdxDBTreeListControl::DoCustomDrawHeader(int Column, TCanvas* Canvas, const RECT& Rect, String& Text,
                                                    TColor& Color, TFont* Font, TAlignment& Alignment,
                                                    TdxTreeListColumnSort& Sorted, bool& Done) {
  TdxDBTreeListColumn* column = DataAwareColumn(this, Column);
  // The handler and the engine's step both get this copy, so the caller's rectangle stays as it
  // was.
  RECT rect = Rect;
  if (column && column->OnCustomDrawHeader) column->OnCustomDrawHeader(this, Canvas, rect, column, Done);
  if (!Done)
    TCustomdxTreeListControl::DoCustomDrawHeader(Column, Canvas, rect, Text, Color, Font, Alignment, Sorted, Done);
}

bool TCustomdxDBTreeListControl::IsCustomDrawFooter(TdxTreeListNode* Node, int Column, int FooterIndex) {
  if (TCustomdxTreeListControl::IsCustomDrawFooter(Node, Column, FooterIndex)) return true;
  TdxDBTreeListColumn* column = DataAwareColumn(this, Column);
  // Index -1 is the summary footer; for row footers, numbered from 0, the engine's answer above is
  // the only one.
  return FooterIndex == -1 && column && column->OnDrawSummaryFooter;
}

void TCustomdxDBTreeListControl::DoCustomDrawFooter(TCanvas* Canvas, const RECT& Rect, bool& Done,
                                                    TAlignment& Alignment, TFont* Font, TColor& Color,
                                                    String& Text, int FooterIndex, int Column,
                                                    TdxTreeListNode* Node) {
  TdxDBTreeListColumn* column = DataAwareColumn(this, Column);
  if (FooterIndex == -1 && column && column->OnDrawSummaryFooter)
    column->OnDrawSummaryFooter(column, Canvas, Rect, Text, Alignment, Font, Color, Done);
  if (!Done)
    TCustomdxTreeListControl::DoCustomDrawFooter(Canvas, Rect, Done, Alignment, Font, Color, Text, FooterIndex,
                                                 Column, Node);
}

bool TCustomdxDBGrid::IsCustomDrawCell(TdxTreeListNode* Node, int Column) {
  // A handler on the grid makes every cell custom drawn, whatever its node or column.
  return OnCustomDraw || TCustomdxDBTreeListControl::IsCustomDrawCell(Node, Column);
}

void TCustomdxDBGrid::DoCustomDrawCell(TCanvas* Canvas, const RECT& Rect, bool& Done, TAlignment& Alignment,
                                       TFont* Font, TColor& Color, String& Text, bool IsLastCell, bool IsFirstCell,
                                       bool NewItemRow, bool IsFocusedCell, bool Selected, int Column,
                                       TdxTreeListNode* Node) {
  if (OnCustomDraw && !Done) {
    // A group row is reported with the column it groups by, not the one at Column: with two
    // grouping columns, a group node at level 1 gives GetGroupColumn(1). The level test keeps that
    // index below GroupCount(), and a null Node falls through to the lookup by Column, which hands
    // the handler null for a column that is not data-aware.
    TdxDBTreeListColumn* column = Node && IsGroupNode(Node) && Node->GetLevel() < GroupCount()
                                      ? GetGroupColumn(Node->GetLevel())
                                      : DataAwareColumn(this, Column);
    OnCustomDraw(this, Canvas, Rect, Node, column, Text, Font, Color, Selected, IsFocusedCell, Done);
  }
  if (!Done)
    TCustomdxDBTreeListControl::DoCustomDrawCell(Canvas, Rect, Done, Alignment, Font, Color, Text, IsLastCell,
                                                 IsFirstCell, NewItemRow, IsFocusedCell, Selected, Column, Node);
}
