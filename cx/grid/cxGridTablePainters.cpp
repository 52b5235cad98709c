// Painting of the table view's parts, rows and cells.
#include "cx/grid/cxGridTablePainters.h"

#include "cx/grid/cxGridPreviewViewInfo.h"
#include "cx/grid/cxGridTableHeaderViewInfo.h"
#include "cx/grid/cxGridTableIndicatorViewInfo.h"
#include "cx/grid/cxGridTableRowViewInfo.h"
#include "cx/grid/cxGridTableView.h"
#include "platform/gdi/Draw.h"
#include "platform/rtl/ScopeExit.h"

// Draws a table view by turning each visible view info into a short-lived painter and running it.
// The view painter draws the surrounding parts first and the records last; PaintGridCell is the
// common entry for parts, rows, cells and buttons, and a container's painter calls it again for
// its children. The canvas clipping region is the shared state that makes this order work: a
// painter that excludes its bounds after drawing cannot be overdrawn by what follows. Data cells
// also share a list of border lines held by the table painter, which is filled during the rows
// pass and flushed after it.
TRENVIK_IMPLEMENT_CLASS(TcxCustomGridTablePainter)
TRENVIK_IMPLEMENT_CLASS(TcxGridTablePainter)

void PaintGridCell(TcxCustomGridCellViewInfo* ACell, TcxCanvas* ACanvas) {
  // A null or hidden cell is a normal case here, so callers pass optional parts such as a footer
  // or a row's cells area without testing them first.
  if (!ACell || !ACell->GetVisible()) return;
  auto painter = ACell->CreatePainter(ACanvas);
  if (!painter) return;
  // Painters derived from TcxGridCellPainter need MainPaint, which adds the visibility test, the
  // before and after hooks and the clipping step. Another painter gets a plain Paint and so never
  // excludes itself through MainPaint.
  if (auto* gridPainter = dynamic_cast<TcxGridCellPainter*>(painter.get()))
    gridPainter->MainPaint();
  else
    painter->Paint();
}

namespace {

// The canvas clipping region put back when the scope ends.
class TClipRegionScope {
 public:
  // Takes the region as it stands at construction, so the scope must be opened before the first
  // exclusion or intersection it is meant to undo.
  explicit TClipRegionScope(TcxCanvas* ACanvas) : canvas_(ACanvas), region_(ACanvas->GetClipRegion()) {}
  // roSet replaces the current region instead of combining with it, which drops every exclusion
  // made by cells painted inside the scope.
  ~TClipRegionScope() { canvas_->SetClipRegion(region_, roSet); }
  TClipRegionScope(const TClipRegionScope&) = delete;
  TClipRegionScope& operator=(const TClipRegionScope&) = delete;

 private:
  TcxCanvas* canvas_;
  TcxRegion* region_;
};

// Gives null when the cell does not belong to a view or the view's painter is of another kind; the
// caller then draws its border directly.
TcxGridTablePainter* TablePainterOf(TcxCustomGridCellViewInfo* ACell) {
  auto* viewCell = dynamic_cast<TcxCustomGridViewCellViewInfo*>(ACell);
  return viewCell ? dynamic_cast<TcxGridTablePainter*>(viewCell->GridView()->Painter()) : nullptr;
}

}  // namespace

// --- View painters ---

void TcxCustomGridTablePainter::PaintContent() {
  // The inherited content goes down first, so the records are drawn on top of it.
  inherited::PaintContent();
  DrawRecords();
}

void TcxCustomGridTablePainter::DrawRecords() {
  auto* viewInfo = dynamic_cast<TcxCustomGridTableViewInfo*>(ViewInfo());
  if (viewInfo && viewInfo->RecordsViewInfo()) viewInfo->RecordsViewInfo()->Paint(Canvas());
}

TcxGridTableViewInfo* TcxGridTablePainter::TableViewInfo() const { return dynamic_cast<TcxGridTableViewInfo*>(ViewInfo()); }

// A view that lays itself out otherwise (a descendant's own view information) paints no table parts.
void TcxGridTablePainter::PaintContent() {
  // The Draw methods below use TableViewInfo() without a test of their own, so this check has to
  // stay ahead of them.
  if (!TableViewInfo() || !TableViewInfo()->RecordsViewInfo()) return;
  // The order decides which part wins where two overlap. Part painters take their bounds out of
  // the clipping region once drawn, so the rows, coming last, cannot paint over the header or
  // footer even when a row reaches beneath them. Moving DrawRecords up would lose that.
  DrawGroupByBox();
  DrawFilterBar();
  DrawIndicator();
  DrawHeader();
  DrawFooter();
  DrawRecords();
}

void TcxGridTablePainter::DrawGroupByBox() { PaintGridCell(TableViewInfo()->GroupByBoxViewInfo(), Canvas()); }
void TcxGridTablePainter::DrawFilterBar() { PaintGridCell(TableViewInfo()->FilterViewInfo(), Canvas()); }
void TcxGridTablePainter::DrawIndicator() { PaintGridCell(TableViewInfo()->IndicatorViewInfo(), Canvas()); }
void TcxGridTablePainter::DrawHeader() { PaintGridCell(TableViewInfo()->HeaderViewInfo(), Canvas()); }
void TcxGridTablePainter::DrawFooter() { PaintGridCell(TableViewInfo()->FooterViewInfo(), Canvas()); }

void TcxGridTablePainter::DrawRecords() {
  // Starts from an empty list, so lines handed over outside a rows pass are not drawn with this
  // one.
  gridLines_.clear();
  // Resets the flag and the list on every way out, including an exception thrown while a row is
  // painted. A flag left on would make later cells queue their borders instead of drawing them.
  TScopeExit done([this] {
    collectingGridLines_ = false;
    gridLines_.clear();
  });
  collectingGridLines_ = true;
  inherited::DrawRecords();
  // Collecting ends before the flush, so the list no longer takes lines from cells while
  // DrawGridLines walks through it.
  collectingGridLines_ = false;
  DrawGridLines();
}

// One poly-polyline call: a one-pixel-high rectangle is a horizontal segment, any other vertical.
void TcxGridTablePainter::DrawGridLines() {
  if (gridLines_.empty()) return;
  std::vector<POINT> points;
  std::vector<DWORD> counts;
  // Each rectangle yields exactly two points, hence twice the number of lines.
  points.reserve(gridLines_.size() * 2);
  for (const RECT& r : gridLines_) {
    // A rectangle (10, 20, 110, 21) has height 1 and becomes the segment from (10, 20) to (110,
    // 20). A rectangle (109, 0, 110, 20) becomes the segment from (109, 0) to (109, 20). GDI
    // leaves out the end point of a line, so the exclusive right and bottom edges are used
    // unchanged. A rectangle one pixel high and one wide counts as horizontal.
    if (r.bottom - r.top == 1) {
      points.push_back(POINT{r.left, r.top});
      points.push_back(POINT{r.right, r.top});
    } else {
      points.push_back(POINT{r.left, r.top});
      points.push_back(POINT{r.left, r.bottom});
    }
    // PolyPolyline reads the points as consecutive runs of these lengths; a 2 per line keeps
    // neighbouring segments from being joined.
    counts.push_back(2);
  }
  // All collected lines share one pen, so a border that needs a colour of its own cannot go
  // through this list.
  Canvas()->Pen()->SetColor(TableViewInfo()->GridLineColor());
  PolyPolyline(Canvas()->Handle(), points.data(), counts.data(), static_cast<DWORD>(counts.size()));
}

// --- Records ---

void TcxCustomGridRecordsPainter::Paint() {
  for (int i = 0; i < viewInfo_->Count(); ++i) {
    TcxCustomGridRecordViewInfo* record = viewInfo_->Items(i);
    // Records that have not been calculated are passed over, because painting relies on the bounds
    // that the layout produces.
    if (record && record->Calculated()) PaintGridCell(record, canvas_);
  }
}

void TcxGridRowsPainter::Paint() {
  // The cast is unchecked: this painter must be created with a TcxGridRowsViewInfo.
  auto* rows = static_cast<TcxGridRowsViewInfo*>(ViewInfo());
  if (rows->NewItemRow() && rows->NewItemRow()->Calculated()) PaintGridCell(rows->NewItemRow(), Canvas());
  TcxCustomGridRecordsPainter::Paint();
}

// Takes the canvas from the row's view info because a static method has no painter to ask. Columns
// without a created cell are skipped. The cells area comes last, after the cells have excluded
// their bounds, so it fills around them; when it is hidden, PaintGridCell drops it.
void TcxGridRowsPainter::DrawDataRowCells(TcxGridDataRowViewInfo* ARowViewInfo) {
  TcxCanvas* canvas = ARowViewInfo->GetCanvas();
  for (int i = 0; i < ARowViewInfo->CellCount(); ++i)
    if (ARowViewInfo->IsCellCreated(i)) PaintGridCell(ARowViewInfo->Cells(i), canvas);
  PaintGridCell(ARowViewInfo->CellsArea(), canvas);
}

// --- Cell protocol ---

TcxCustomGridPainter* TcxGridCellPainter::ViewPainter() const {
  auto* cell = dynamic_cast<TcxCustomGridViewCellViewInfo*>(ViewInfo());
  return cell ? cell->GridView()->Painter() : nullptr;
}

// A cell outside a view still gets a usable painter class, the standard one, so callers need no
// null test.
TcxLookAndFeelPainterClass TcxGridCellPainter::LookAndFeelPainter() const {
  auto* cell = dynamic_cast<TcxCustomGridViewCellViewInfo*>(ViewInfo());
  return cell ? cell->GridView()->LookAndFeelPainter() : TcxStandardLookAndFeelPainter::Class();
}

void TcxGridCellPainter::MainPaint() {
  // RectVisible tests against the clipping region, so a cell lying wholly under areas already
  // excluded is skipped as well as one off the canvas. None of the hooks run for it.
  if (!Canvas()->RectVisible(ViewInfo()->Bounds)) return;
  BeforePaint();
  PaintCell();
  AfterPaint();
  // Comes after all drawing of the cell, since an earlier exclusion would clip the cell's own
  // output. It also comes after any clipping scope opened inside PaintCell has closed, so the
  // restored region does not cancel it.
  if (ExcludeFromClipping()) Canvas()->ExcludeClipRect(ViewInfo()->Bounds);
}

// --- Records and rows ---

TcxCustomGridRecordViewInfo* TcxCustomGridRecordPainter::RecordViewInfo() const {
  return static_cast<TcxCustomGridRecordViewInfo*>(ViewInfo());
}

void TcxCustomGridRecordPainter::BeforePaint() {
  // The button is drawn ahead of PaintCell, and just for records that can be expanded.
  if (RecordViewInfo()->GridRecord()->Expandable()) DrawExpandButton();
}

void TcxCustomGridRecordPainter::DrawExpandButton() {
  TcxCustomGridRecordViewInfo* record = RecordViewInfo();
  LookAndFeelPainter()->PaintExpandButton(Canvas(), record->ExpandButtonBounds, record->Expanded());
}

void TcxCustomGridRecordPainter::AfterPaint() {
  // Drawn once PaintCell is done, so the record's own cells do not cover the rectangle.
  DrawFocusRect();
  // Reports the record's bounds to the view painter. A record that MainPaint skips as not visible
  // never gets here and is not reported.
  if (TcxCustomGridPainter* painter = ViewPainter()) painter->ExcludeFromBackground(ViewInfo()->Bounds);
}

void TcxCustomGridRecordPainter::DrawFocusRect() {
  TcxCustomGridRecordViewInfo* record = RecordViewInfo();
  TcxCustomGridTableView* view = record->TableView();
  // With InvertSelect on, the focus rectangle surrounds the whole record; with it off,
  // TcxGridTableDataCellPainter draws one around the focused cell. The two tests are opposites, so
  // a record and its cell do not both show one.
  if (!view->IsRecordFocused(record->GridRecord()) || !view->OptionsSelection()->InvertSelect()) return;
  ViewPainter()->DrawFocusRect(record->GetCellsAreaBounds(), view->OptionsSelection()->HideFocusRect());
}

TcxCustomGridRowViewInfo* TcxCustomGridRowPainter::RowViewInfo() const {
  return static_cast<TcxCustomGridRowViewInfo*>(ViewInfo());
}

void TcxCustomGridRowPainter::FillRect(const RECT& R, TColor AColor) {
  // An empty rectangle stands for "nothing to draw", which lets callers pass line and indent
  // bounds without checking whether they exist.
  if (IsRectEmpty(&R)) return;
  Canvas()->SetBrushColor(AColor);
  Canvas()->FillRect(R);
}

void TcxCustomGridRowPainter::PaintCell() {
  // Draws what surrounds the row's cells. Descendants paint their cells first and then call this,
  // so these pieces land on top wherever they touch a cell.
  DrawFooters();
  DrawLevelIndents();
  if (RowViewInfo()->HasLastHorzGridLine()) DrawLastHorzGridLine();
  if (RowViewInfo()->GetSeparatorWidth() != 0) DrawSeparator();
}

void TcxCustomGridRowPainter::DrawFooters() {
  TcxGridRowFootersViewInfo* footers = RowViewInfo()->FootersViewInfo();
  for (int i = 0; i < footers->Count(); ++i) PaintGridCell(footers->Items(i), Canvas());
}

void TcxCustomGridRowPainter::DrawLevelIndents() {
  // A row at level 2 gets indents 0 and 1, and a row at level 0 gets none.
  for (int level = 0; level < RowViewInfo()->Level(); ++level) DrawLevelIndent(level);
}

void TcxCustomGridRowPainter::DrawLevelIndent(int ALevel) {
  RECT background, vertLine, horzLine;
  // Fills three rectangles for one indent; one that comes back empty is skipped by FillRect, so
  // absent grid lines need no case of their own.
  RowViewInfo()->GetLevelIndentBounds(ALevel, background, vertLine, horzLine);
  TcxGridTableViewInfo* viewInfo = RowViewInfo()->TableViewInfo();
  FillRect(background, viewInfo->LevelIndentColor(ALevel));
  FillRect(vertLine, viewInfo->GridLineColor());
  FillRect(horzLine, viewInfo->GridLineColor());
}

void TcxCustomGridRowPainter::DrawLastHorzGridLine() {
  FillRect(RowViewInfo()->GetLastHorzGridLineBounds(), RowViewInfo()->TableViewInfo()->GridLineColor());
}

void TcxCustomGridRowPainter::DrawSeparator() {
  FillRect(RowViewInfo()->GetSeparatorBounds(), RowViewInfo()->GetSeparatorColor());
}

void TcxGridDataRowPainter::PaintCell() {
  {
    // Cells and the preview may exclude their bounds while painting. The region is put back before
    // the footers, indents and separator are drawn, and before the collected grid lines are
    // flushed; otherwise those would be clipped away over the cells.
    TClipRegionScope clip(Canvas());
    auto* row = static_cast<TcxGridDataRowViewInfo*>(ViewInfo());
    TcxGridRowsPainter::DrawDataRowCells(row);
    // A preview height of 0 means the row has no preview to paint.
    if (row->PreviewHeight() != 0) PaintGridCell(row->Preview(), Canvas());
  }
  TcxCustomGridRowPainter::PaintCell();
}

void TcxGridNewItemRowPainter::PaintCell() {
  // The band goes on after the ordinary data row drawing, including that row's own separator step.
  TcxGridDataRowPainter::PaintCell();
  DrawNewItemRowSeparator();
}

// The band under the new-item row is drawn as an empty header cell.
void TcxGridNewItemRowPainter::DrawNewItemRowSeparator() {
  auto* row = static_cast<TcxGridNewItemRowViewInfo*>(ViewInfo());
  const RECT band = row->GetNewItemRowSeparatorBounds();
  TcxLookAndFeelPainterClass painter = LookAndFeelPainter();
  // The band is passed both as the bounds and as the text area; with an empty text and no
  // neighbours, just the header's face and borders remain.
  painter->PaintHeader(Canvas(), band, band, {}, cxBordersAll, cxbsNormal, taLeftJustify, vaTop, false, false,
                       String(), nullptr, painter->GetDefaultHeaderTextColor(), row->GetSeparatorColor());
}

void TcxGridGroupRowPainter::PaintCell() {
  // The group cell is painted before the indents and separator, which therefore stay visible
  // beside it.
  PaintGridCell(static_cast<TcxGridGroupRowViewInfo*>(ViewInfo())->GroupCell(), Canvas());
  TcxCustomGridRowPainter::PaintCell();
}

// The piece under an expanded group's button is drawn as the indent of the group's rows below it,
// with that indent's grid line at its right.
void TcxGridGroupRowPainter::DrawSeparator() {
  auto* row = static_cast<TcxGridGroupRowViewInfo*>(ViewInfo());
  const RECT piece = row->GetSeparatorIndentBounds();
  if (!IsRectEmpty(&piece)) {
    TcxGridTableViewInfo* viewInfo = row->TableViewInfo();
    const TcxGridLines lines = viewInfo->GridLines();
    RECT background = piece;
    if (lines == glBoth || lines == glHorizontal) background.right -= viewInfo->GetGridLineWidth();
    // Rows directly below are one level deeper, and their innermost indent has this row's level:
    // for a group at level 1, its rows at level 2 draw indents 0 and 1. Using the same level here
    // makes the colour continue without a break.
    FillRect(background, viewInfo->LevelIndentColor(row->Level()));
    FillRect(RECT{background.right, piece.top, piece.right, piece.bottom}, viewInfo->GridLineColor());
  }
  // The rest of the separator is drawn by the base class, over the indent piece if they meet.
  TcxCustomGridRowPainter::DrawSeparator();
}

// --- Cells ---

TcxGridTableDataCellViewInfo* TcxGridTableDataCellPainter::DataCellViewInfo() const {
  return static_cast<TcxGridTableDataCellViewInfo*>(ViewInfo());
}

void TcxGridTableDataCellPainter::DrawContent() {
  // A cell with an edit view info lets the editor paint its content; without one the plain cell
  // content is drawn.
  if (TcxCustomEditViewInfo* editViewInfo = DataCellViewInfo()->EditViewInfo())
    editViewInfo->Paint(Canvas());
  else
    TcxGridCellPainter::DrawContent();
}

void TcxGridTableDataCellPainter::PaintCell() {
  TcxGridCellPainter::PaintCell();
  // Comes after the content and borders, which would otherwise cover the rectangle.
  DrawFocusRect();
}

void TcxGridTableDataCellPainter::DrawFocusRect() {
  TcxGridTableDataCellViewInfo* cell = DataCellViewInfo();
  TcxCustomGridTableView* view = cell->TableView();
  if (!view->IsRecordFocused(cell->GridRecord()) || view->OptionsSelection()->InvertSelect()) return;
  IcxGridTableControllerState* state =
      static_cast<TcxCustomGridTableViewInfo*>(cell->GridViewInfo())->ControllerState();
  // The cell must hold the focused item of the focused record. A cell being edited gets no
  // rectangle, and neither does one whose view has no controller state.
  if (!state || cell->Item() != state->GetFocusedItem() || cell->Item() == state->GetEditingItem()) return;
  ViewPainter()->DrawFocusRect(cell->ContentBounds(), view->OptionsSelection()->HideFocusRect());
}

// Only a row without visible columns shows its cells area; then its cells are not batched.
bool TcxGridDataCellPainter::ExcludeFromClipping() {
  return static_cast<TcxGridDataCellViewInfo*>(ViewInfo())->RowViewInfo()->CellsArea()->GetVisible();
}

void TcxGridDataCellPainter::DrawBorder(TcxBorder ASide) {
  TcxGridTablePainter* painter = TablePainterOf(ViewInfo());
  // Borders are drawn at once in three cases: the cell excludes itself from clipping, the view's
  // painter is not a table painter, or no rows pass is running. In the last case a queued line
  // would be thrown away by the next DrawRecords.
  if (ExcludeFromClipping() || !painter || !painter->IsCollectingGridLines()) {
    TcxGridTableDataCellPainter::DrawBorder(ASide);
    return;
  }
  // The line appears when the pass ends, on top of the rows drawn meanwhile.
  painter->AddGridLine(ViewInfo()->GetBorderBounds(ASide));
}

void TcxGridGroupCellPainter::DrawBorder(TcxBorder ASide) {
  TcxGridCellPainter::DrawBorder(ASide);
  auto* cell = static_cast<TcxGridGroupCellViewInfo*>(ViewInfo());
  if (ASide != bBottom || !cell->GridRecord()->Expanded()) return;
  // Under the expand button of an expanded group the group's colour runs on into its rows.
  TcxGridTableViewInfo* viewInfo = cell->TableViewInfo();
  const RECT line = cell->GetBorderBounds(bBottom);
  // The stretch between the cell's left edge and the start of its bottom border. With Bounds.left
  // at 0 and the border starting at 20, it is 0 to 20; when the border starts at the cell's edge
  // the piece is empty and nothing is filled.
  const RECT piece{cell->Bounds.left, line.top, line.left, line.bottom};
  if (IsRectEmpty(&piece)) return;
  Canvas()->SetBrushColor(viewInfo->LevelIndentColor(cell->RowViewInfo()->Level()));
  Canvas()->FillRect(piece);
}

// --- Parts ---

TcxGridColumnContainerViewInfo* TcxGridColumnContainerPainter::ContainerViewInfo() const {
  return static_cast<TcxGridColumnContainerViewInfo*>(ViewInfo());
}

void TcxGridColumnContainerPainter::DrawContent() {
  // Items exclude themselves while they are painted. Restoring the region at the end lets a
  // descendant draw over them afterwards, as the group-by box does with its link lines.
  TClipRegionScope clip(Canvas());
  // Keeps items that stick out of the container, such as a partly scrolled column header, from
  // painting outside it.
  Canvas()->IntersectClipRect(ViewInfo()->Bounds);
  // With items first, the background drawn next fills just the gaps, because the items have left
  // the clipping region. The other order puts the items on top of a finished background.
  if (DrawItemsFirst()) {
    DrawItems();
    TcxCustomGridPartPainter::DrawContent();
  } else {
    TcxCustomGridPartPainter::DrawContent();
    DrawItems();
  }
}

void TcxGridColumnContainerPainter::DrawItems() {
  TcxGridColumnContainerViewInfo* container = ContainerViewInfo();
  for (int i = 0; i < container->Count(); ++i)
    if (container->IsItemCreated(i)) PaintGridCell(container->Items(i), Canvas());
}

bool TcxGridHeaderPainter::DrawItemsFirst() { return LookAndFeelPainter()->IsHeaderBorderSeparate(); }

void TcxGridGroupByBoxPainter::DrawContent() {
  TcxGridColumnContainerPainter::DrawContent();
  auto* box = static_cast<TcxGridGroupByBoxViewInfo*>(ViewInfo());
  Canvas()->SetBrushColor(clBtnText);
  // Links join neighbouring items, so three items give links 0 and 1, while one item or none gives
  // no link. Writing the test as i + 1 keeps it right for a count of 0.
  for (int i = 0; i + 1 < box->Count(); ++i) {
    RECT vertLine, horzLine;
    box->GetLinkLines(i, vertLine, horzLine);
    Canvas()->FillRect(vertLine);
    Canvas()->FillRect(horzLine);
  }
}

TcxGridFooterViewInfo* TcxGridFooterPainter::FooterViewInfo() const {
  return static_cast<TcxGridFooterViewInfo*>(ViewInfo());
}

bool TcxGridFooterPainter::DrawItemsFirst() { return LookAndFeelPainter()->IsFooterBorderSeparate(); }

void TcxGridFooterPainter::DrawBorders() {
  // The separator lies outside the border, which is drawn around the content bounds.
  if (FooterViewInfo()->HasSeparator()) DrawSeparator();
  LookAndFeelPainter()->PaintFooterBorder(Canvas(), FooterViewInfo()->GetContentBounds());
}

void TcxGridFooterPainter::DrawSeparator() {
  Canvas()->SetBrushColor(FooterViewInfo()->GetSeparatorColor());
  Canvas()->FillRect(FooterViewInfo()->GetSeparatorBounds());
}

TcxGridColumnHeaderViewInfo* TcxGridColumnHeaderPainter::HeaderViewInfo() const {
  return static_cast<TcxGridColumnHeaderViewInfo*>(ViewInfo());
}

bool TcxGridColumnHeaderPainter::IsOwnCanvas() const { return Canvas() == HeaderViewInfo()->GetCanvas(); }

void TcxGridColumnHeaderPainter::DrawContent() {
  TcxGridColumnHeaderViewInfo* header = HeaderViewInfo();
  // A header drawn elsewhere (a drag image) keeps the normal look.
  TcxButtonState state = cxbsNormal;
  // Pressed takes precedence over the cell's other states, such as hot tracking.
  if (IsOwnCanvas()) state = header->IsPressed() ? cxbsPressed : CellStateToButtonState(header->State());
  TcxStyleParams& params = header->Params();
  LookAndFeelPainter()->PaintHeader(Canvas(), header->Bounds, header->TextAreaBounds, header->Neighbors(),
                                    header->Borders(), state, header->AlignmentHorz(), header->AlignmentVert(),
                                    header->MultiLine(), header->GetShowEndEllipsis(), header->Text(), params.Font,
                                    params.TextColor, params.Color);
  // The header's areas go on top of its finished face, so they must follow PaintHeader.
  for (int i = 0; i < header->AreaCount(); ++i) PaintGridCell(header->Areas(i), Canvas());
}

void TcxGridColumnHeaderPainter::PaintCell() {
  TcxGridCellPainter::PaintCell();
  // The pressed effect is laid over the whole header, its areas included, and is left out on a
  // foreign canvas for the same reason as the pressed state above.
  if (HeaderViewInfo()->IsPressed() && IsOwnCanvas()) DrawPressed();
}

void TcxGridColumnHeaderPainter::DrawPressed() {
  LookAndFeelPainter()->PaintHeaderPressed(Canvas(), HeaderViewInfo()->Bounds);
}

void TcxGridFooterCellPainter::DrawContent() {
  TcxGridColumnHeaderViewInfo* cell = HeaderViewInfo();
  TcxStyleParams& params = cell->Params();
  LookAndFeelPainter()->PaintFooterCell(Canvas(), cell->Bounds, cell->AlignmentHorz(), cell->AlignmentVert(),
                                        cell->MultiLine(), cell->Text(), params.Font, params.TextColor, params.Color);
}

void TcxGridColumnHeaderSortingMarkPainter::PaintCell() {
  auto* mark = static_cast<TcxGridColumnHeaderSortingMarkViewInfo*>(ViewInfo());
  LookAndFeelPainter()->PaintSortingMark(Canvas(), mark->Bounds, mark->SortAscending());
}

void TcxGridColumnHeaderFilterButtonPainter::PaintCell() {
  auto* button = static_cast<TcxGridColumnHeaderFilterButtonViewInfo*>(ViewInfo());
  LookAndFeelPainter()->PaintDropDownButton(Canvas(), button->Bounds, CellStateToButtonState(button->State()),
                                            button->Active());
}

void TcxGridFilterPainter::PaintCell() {
  // Buttons follow the bar's own drawing, which would otherwise paint over them.
  TcxCustomGridPartPainter::PaintCell();
  DrawButtons();
}

void TcxGridFilterPainter::DrawButtons() {
  TcxGridFilterButtonsViewInfo* buttons = static_cast<TcxGridFilterViewInfo*>(ViewInfo())->ButtonsViewInfo();
  for (int i = 0; i < buttons->Count(); ++i) PaintGridCell(buttons->Items(i), Canvas());
}

TcxCustomGridFilterButtonViewInfo* TcxCustomGridFilterButtonPainter::ButtonViewInfo() const {
  return static_cast<TcxCustomGridFilterButtonViewInfo*>(ViewInfo());
}

void TcxGridFilterCloseButtonPainter::PaintCell() {
  LookAndFeelPainter()->PaintCloseButton(Canvas(), ButtonViewInfo()->Bounds, ButtonViewInfo()->ButtonState());
}

void TcxGridFilterActivateButtonPainter::PaintCell() {
  auto* button = static_cast<TcxGridFilterActivateButtonViewInfo*>(ButtonViewInfo());
  LookAndFeelPainter()->PaintCheckButtonInRect(Canvas(), button->Bounds, button->ButtonState(), button->Checked());
}

void TcxGridFilterCustomizeButtonPainter::PaintCell() {
  TcxCustomGridFilterButtonViewInfo* button = ButtonViewInfo();
  LookAndFeelPainter()->PaintButton(Canvas(), button->Bounds, button->Text(), button->ButtonState(), true, clDefault,
                                    clDefault);
}

TcxGridIndicatorViewInfo* TcxGridIndicatorPainter::IndicatorViewInfo() const {
  return static_cast<TcxGridIndicatorViewInfo*>(ViewInfo());
}

bool TcxGridIndicatorPainter::DrawItemsFirst() { return LookAndFeelPainter()->IsIndicatorGlyphFirst(); }

void TcxGridIndicatorPainter::DrawContent() {
  // Items first works because the indicator's item painters exclude their bounds, leaving the
  // background to fill what remains.
  if (DrawItemsFirst()) {
    DrawItems();
    DrawBackground();
  } else {
    DrawBackground();
    DrawItems();
  }
}

void TcxGridIndicatorPainter::DrawItems() {
  TcxGridIndicatorViewInfo* indicator = IndicatorViewInfo();
  for (int i = 0; i < indicator->Count(); ++i) PaintGridCell(indicator->Items(i), Canvas());
}

void TcxGridIndicatorHeaderItemPainter::PaintCell() {
  TcxCustomGridCellViewInfo* item = ViewInfo();
  // An empty header: no text is drawn, so clNone serves as the text colour and no font is given.
  LookAndFeelPainter()->PaintHeader(Canvas(), item->Bounds, item->Bounds, {}, cxBordersAll, cxbsNormal,
                                    taLeftJustify, vaTop, false, false, String(), nullptr, clNone,
                                    item->Params().Color);
}

void TcxGridIndicatorRowItemPainter::PaintCell() {
  auto* item = static_cast<TcxGridIndicatorRowItemViewInfo*>(ViewInfo());
  LookAndFeelPainter()->PaintIndicatorCell(Canvas(), item->Bounds, item->GetIndicatorKind(), item->Params().Color);
}

void TcxGridIndicatorFooterItemPainter::PaintCell() {
  auto* item = static_cast<TcxGridIndicatorFooterItemViewInfo*>(ViewInfo());
  // The cell covers its place in the indicator: whatever was drawn there before must not show through.
  DrawContent();
  // The separator colour comes from the footer's view info, so the indicator's strip continues the
  // footer's own line across the view.
  if (item->Footer()->HasSeparator()) {
    Canvas()->SetBrushColor(item->Footer()->GetSeparatorColor());
    Canvas()->FillRect(item->GetSeparatorBounds());
  }
  LookAndFeelPainter()->PaintFooterBorder(Canvas(), item->GetContentBounds());
}
