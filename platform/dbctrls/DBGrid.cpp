// TCustomDBGrid: the rows are the data link's window, the current row its active record; cells
// draw their fields' display texts and edit their edit texts.
#include <algorithm>

#include "platform/classes/Published.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "platform/dbctrls/DBCtrls.h"
#include "platform/dbctrls/DBGrids.h"
#include "platform/forms/Forms.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/win/Windows.h"

TRENVIK_IMPLEMENT_CLASS(TGridDataLink)
TRENVIK_IMPLEMENT_CLASS(TCustomDBGrid)

TRENVIK_PUBLISHED(TDBGrid) {
  P.Property("Columns", &TDBGrid::Columns, &TDBGrid::SetColumns);
  P.Property("DataSource", &TDBGrid::DataSource, &TDBGrid::SetDataSource);
  P.Property("ReadOnly", &TDBGrid::ReadOnly, &TDBGrid::SetReadOnly).Default(false);
  P.Event("OnEditButtonClick", &TDBGrid::OnEditButtonClick);
  P.Event("OnColEnter", &TDBGrid::OnColEnter);
}

TRENVIK_MESSAGE_MAP(TCustomDBGrid) { M.On(CM_FONTCHANGED, &TCustomDBGrid::CMFontChanged); }

// --- The link ---

void TGridDataLink::ActiveChanged() {
  // Columns come first because the layout counts and measures them. RebuildColumns keeps the grid
  // from laying itself out while it works, so the layout has to be asked for afterwards.
  grid_->columns_->RebuildColumns();
  grid_->LayoutChanged();
}
void TGridDataLink::DataSetChanged() { grid_->DataChanged(); }
// The distance is not needed: DataChanged repaints the whole grid and reads the active record
// again.
void TGridDataLink::DataSetScrolled(int) { grid_->DataChanged(); }
void TGridDataLink::EditingChanged() { grid_->DataChanged(); }
void TGridDataLink::LayoutChanged() {
  grid_->columns_->RebuildColumns();
  grid_->LayoutChanged();
  TDataLink::LayoutChanged();
}
void TGridDataLink::RecordChanged(TField* Field) { grid_->RecordChanged(Field); }
// The dataset asks for the control's value before posting: the editor's text goes in.
void TGridDataLink::UpdateData() {
  // Only an open editor can hold text that the field has not received yet.
  if (grid_->EditorMode()) grid_->UpdateEditText(true);
}

// --- The grid ---

TCustomDBGrid::TCustomDBGrid(TComponent* AOwner)
    : TCustomGrid(AOwner),
      link_(std::make_unique<TGridDataLink>(this)),
      columns_(std::make_unique<TDBGridColumns>(this)) {
  // Options are set before the first layout, since TitleOffset and IndicatorOffset are read from
  // them.
  options_ = TDBGridOptions{dgEditing,  dgTitles, dgIndicator,     dgColumnResize, dgColLines,
                            dgRowLines, dgTabs,   dgConfirmDelete, dgCancelOnExit};
  SetDefaultColWidth(64);
  SetDefaultRowHeight(18);
  ApplyGridOptions();
  LayoutChanged();
}

TCustomDBGrid::~TCustomDBGrid() {
  // The link is detached while columns_ still exists, because its handlers reach the columns
  // through the grid.
  link_->SetDataSource(nullptr);
  // With no grid, the columns' Update and RebuildColumns leave the grid alone while the collection
  // is being destroyed.
  columns_->grid_ = nullptr;
}

void TCustomDBGrid::SetDataSource(TDataSource* Value) {
  link_->SetDataSource(Value);
  // Asks to be told when the source is freed, so that Notification can drop it.
  if (Value) Value->FreeNotification(this);
  LayoutChanged();
}

void TCustomDBGrid::Notification(TComponent* AComponent, TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  if (Operation == opRemove && link_ && AComponent == link_->DataSource()) SetDataSource(nullptr);
}

void TCustomDBGrid::SetOptions(TDBGridOptions Value) {
  options_ = Value;
  ApplyGridOptions();
  LayoutChanged();
}

void TCustomDBGrid::ApplyGridOptions() {
  // Lines between fixed cells are always on. dgTitles and dgIndicator have no grid option here;
  // they act through TitleOffset and IndicatorOffset.
  TGridOptions o{goFixedVertLine, goFixedHorzLine};
  if (options_.Contains(dgColLines)) o += TGridOptions{goVertLine};
  if (options_.Contains(dgRowLines)) o += TGridOptions{goHorzLine};
  if (options_.Contains(dgEditing)) o += TGridOptions{goEditing};
  if (options_.Contains(dgAlwaysShowEditor)) o += TGridOptions{goAlwaysShowEditor};
  if (options_.Contains(dgTabs)) o += TGridOptions{goTabs};
  if (options_.Contains(dgRowSelect)) o += TGridOptions{goRowSelect};
  // The call is qualified because this class's own SetOptions, which takes TDBGridOptions, hides
  // the base one.
  TCustomGrid::SetOptions(o);
}

std::vector<TColumn*> TCustomDBGrid::VisibleColumns() const {
  std::vector<TColumn*> shown;
  for (int i = 0; i < columns_->Count(); ++i)
    if (columns_->Items(i)->Visible()) shown.push_back(columns_->Items(i));
  return shown;
}

TColumn* TCustomDBGrid::ColumnAt(int ACol) const {
  std::vector<TColumn*> shown = VisibleColumns();
  // With the indicator on, grid column 3 is shown[2], and grid column 0 gives -1 and so nullptr.
  int i = ACol - IndicatorOffset();
  return i >= 0 && i < static_cast<int>(shown.size()) ? shown[static_cast<size_t>(i)] : nullptr;
}

TField* TCustomDBGrid::SelectedField() const {
  TColumn* c = ColumnAt(Col());
  return c ? c->Field() : nullptr;
}

void TCustomDBGrid::SetSelectedField(TField* Value) {
  std::vector<TColumn*> shown = VisibleColumns();
  // A null field, or one without a visible column, leaves the selection where it is.
  for (size_t i = 0; i < shown.size(); ++i)
    if (Value && shown[i]->Field() == Value) SetSelectedIndex(static_cast<int>(i));
}

// The index counts visible columns only, so hiding a column shifts those after it.
int TCustomDBGrid::SelectedIndex() const { return Col() - IndicatorOffset(); }
void TCustomDBGrid::SetSelectedIndex(int Value) { SetCol(Value + IndicatorOffset()); }

// Columns and rows from the columns and the link's window.
void TCustomDBGrid::LayoutChanged() {
  // The setters below can lead back here; such nested calls are dropped, as the running layout
  // already covers them.
  if (layoutLock_) return;
  TValueScope<bool> lock(layoutLock_, true);
  std::vector<TColumn*> shown = VisibleColumns();
  int indicator = IndicatorOffset(), title = TitleOffset();
  // At least one data column is kept even with nothing to show. Three shown columns and the
  // indicator give 1 + 3 + 0 = 4; no columns and no indicator give 0 + 1 + 1 = 2.
  SetColCount(indicator + std::max<int>(1, static_cast<int>(shown.size())) +
              (indicator == 0 && shown.empty() ? 1 : 0));
  SetFixedCols(indicator);
  if (indicator) SetColWidths(0, 11);
  for (size_t i = 0; i < shown.size(); ++i) SetColWidths(indicator + static_cast<int>(i), shown[i]->Width());
  // The window size must be set before the row count is worked out, because RecordCount depends on
  // how many records the link may buffer.
  UpdateBufferCount();
  SetRowCount(title + std::max(1, link_->Active() ? link_->RecordCount() : 0) + (title == 0 ? 1 : 0));
  SetFixedRows(title);
  SyncCurrentRow();
  UpdateScrollBars();
  Invalidate();
}

void TCustomDBGrid::CMFontChanged(TMessage& Message) {
  // The base class handles the font first, so the widths measured in the layout belong to the new
  // one.
  inherited::Dispatch(Message);
  LayoutChanged();
}

void TCustomDBGrid::UpdateBufferCount() {
  // Only whole rows count. A client height of 200 with titles, rows of 18 and lines of 1 leaves
  // 200 - 19 = 181, and 181 / 19 gives 9 records. A very low grid still gets one.
  int rowsHeight = ClientRect().bottom - (TitleOffset() ? DefaultRowHeight() + GridLineWidth() : 0);
  link_->SetBufferCount(std::max(1, rowsHeight / (DefaultRowHeight() + GridLineWidth())));
}

// The bars are set once the window can show them: a grid bound before its window was made laid out
// its columns with no bars to set.
void TCustomDBGrid::CreateWnd() {
  inherited::CreateWnd();
  UpdateScrollBars();
}

void TCustomDBGrid::Resize() {
  inherited::Resize();
  LayoutChanged();
}

void TCustomDBGrid::DataChanged() {
  if (!HandleAllocated()) return;
  int rows = TitleOffset() + std::max(1, link_->Active() ? link_->RecordCount() : 0);
  if (rows != RowCount()) {
    SetRowCount(rows);
    UpdateScrollBars();
  }
  // Done after the row count is set, so the row of the active record exists when the grid moves to
  // it.
  SyncCurrentRow();
  Invalidate();
}

void TCustomDBGrid::RecordChanged(TField* Field) {
  Invalidate();
  if (!EditorMode()) return;
  // No field means that the whole record may have changed. A change in another column does not
  // touch the editor.
  if (!Field || Field == SelectedField()) {
    String text = GetEditText(Col(), Row());
    // Text that came from the editor itself is already equal and is not written back into it.
    if (InplaceEditor()->Text() != text) InplaceEditor()->SetText(text);
  }
}

void TCustomDBGrid::SyncCurrentRow() {
  // With titles, active record 3 is row 4. SetCurrent moves the grid alone; going through
  // SelectCell would move the dataset again.
  int row = TitleOffset() + (link_->Active() ? link_->ActiveRecord() : 0);
  if (row != Row()) SetCurrent(Col(), row);
}

bool TCustomDBGrid::SelectCell(int ACol, int ARow) {
  if (ACol != Col() && OnColEnter) {
    // The column is changed before the event, so a handler reading SelectedField gets the new
    // column's field, while the row and record are still the old ones.
    SetCurrent(ACol, Row());
    OnColEnter(this);
  }
  int delta = ARow - Row();
  // Rows map to records by distance: going from row 2 to row 5 is MoveBy(3).
  if (delta != 0 && link_->Active()) link_->DataSet()->MoveBy(delta);
  // The row is read back from the link instead of taken from ARow, since the dataset may stop
  // early or the window may scroll during the move.
  SetCurrent(ACol, TitleOffset() + (link_->Active() ? link_->ActiveRecord() : 0));
  ShowCurrent();
  return false;
}

void TCustomDBGrid::MoveRowBy(int Delta) {
  if (EditorMode()) {
    // The text is stored before the dataset moves; afterwards it would go into a different record.
    UpdateEditText(true);
    HideEditor();
  }
  if (link_->Active()) link_->DataSet()->MoveBy(Delta);
}

// Esc with no editor cancels the record's edit; Insert inserts a record; Ctrl+Del deletes the
// record (asked first with dgConfirmDelete).
void TCustomDBGrid::KeyDown(WORD& Key, TShiftState Shift) {
  TDataSet* ds = link_->Active() ? link_->DataSet() : nullptr;
  // While the editor is open, Esc is left to the base class, so this cancels the record only once
  // the editor is closed.
  if (ds && Key == VK_ESCAPE && !EditorMode() && (ds->State() == dsEdit || ds->State() == dsInsert)) {
    ds->Cancel();
    Key = 0;
    return;
  }
  // Insert and Ctrl+Del share these conditions; when one fails, the key goes on to the base class.
  bool modifiable = ds && options_.Contains(dgEditing) && !readOnly_ && ds->CanModify();
  if (modifiable && Key == VK_INSERT) {
    ds->Insert();
    Key = 0;
    return;
  }
  if (modifiable && Key == VK_DELETE && Shift.Contains(ssCtrl) && !ds->IsEmpty()) {
    // The key counts as used even if the user answers Cancel, so it does not reach the base class.
    Key = 0;
    if (EditorMode()) HideEditor();
    if (!options_.Contains(dgConfirmDelete) ||
        MessageDlg(DeleteRecordQuestion(), mtConfirmation, mbOKCancel) != mrCancel)
      ds->Delete();
    return;
  }
  inherited::KeyDown(Key, Shift);
}

bool TCustomDBGrid::CanEditShow() { return link_->Active() && ColumnAt(Col()) && inherited::CanEditShow(); }

bool TCustomDBGrid::CanEditModify() {
  TColumn* c = ColumnAt(Col());
  TField* f = c ? c->Field() : nullptr;
  // The grid, the column, the link and the field can each forbid changes; all four must agree.
  return f && !readOnly_ && !c->ReadOnly() && !link_->ReadOnly() && f->CanModify();
}

String TCustomDBGrid::GetEditText(int ACol, int) {
  TColumn* c = ColumnAt(ACol);
  TField* f = c ? c->Field() : nullptr;
  return f ? f->Text() : String();
}

// A changed text puts the record into edit mode and goes into the field.
void TCustomDBGrid::SetEditText(int ACol, int, const String& Value) {
  TColumn* c = ColumnAt(ACol);
  TField* f = c ? c->Field() : nullptr;
  // Unchanged text stops here, so merely opening and leaving the editor does not put the record
  // into edit mode.
  if (!f || f->Text() == Value || !CanEditModify()) return;
  // When the dataset does not enter edit mode, the field stays untouched.
  if (!link_->Edit()) return;
  f->SetText(Value);
}

bool TCustomDBGrid::HasEditButton() {
  TColumn* c = ColumnAt(Col());
  return c && c->ButtonStyle() == cbsEllipsis;
}

void TCustomDBGrid::EditButtonClick() {
  if (OnEditButtonClick) OnEditButtonClick(this);
}

// The current record's mark: a triangle while browsing, "I" while editing, "*" while inserting.
void TCustomDBGrid::DrawIndicator(const RECT& Rect, int DataRow) {
  // Only the active record's row is marked; the other indicator cells get no mark.
  if (!link_->Active() || DataRow != link_->ActiveRecord()) return;
  TCanvas* canvas = Canvas();
  TDataSetState state = link_->DataSet()->State();
  int cx = (Rect.left + Rect.right) / 2, cy = (Rect.top + Rect.bottom) / 2;
  canvas->Brush()->SetColor(clBlack);
  canvas->Pen()->SetColor(clBlack);
  if (state == dsInsert || state == dsEdit) {
    canvas->Font()->SetColor(clBlack);
    canvas->Brush()->SetStyle(bsClear);
    String mark = state == dsInsert ? u"*" : u"I";
    canvas->TextOut(cx - canvas->TextWidth(mark) / 2, cy - canvas->TextHeight(mark) / 2, mark);
    return;
  }
  // The triangle points right: a centre of (5, 9) gives the corners (3, 5), (7, 9) and (3, 13).
  POINT triangle[3] = {{cx - 2, cy - 4}, {cx + 2, cy}, {cx - 2, cy + 4}};
  canvas->Polygon(triangle, 3);
}

void TCustomDBGrid::DrawCell(int ACol, int ARow, const RECT& ARect, TGridDrawState AState) {
  (void)AState;
  TCanvas* canvas = Canvas();
  // The title row gives -1, and the first record's row gives 0 with or without titles.
  int dataRow = ARow - TitleOffset();
  if (ACol < IndicatorOffset()) {
    if (dataRow >= 0) DrawIndicator(ARect, dataRow);
    return;
  }
  TColumn* column = ColumnAt(ACol);
  // The spare column kept when no columns are shown has no TColumn behind it.
  if (!column) return;
  String text;
  TAlignment alignment = taLeftJustify;
  if (dataRow < 0) {
    text = column->Title()->Caption();
  } else if (link_->Active() && dataRow < link_->RecordCount()) {
    TField* f = column->Field();
    if (f) {
      // The row's record becomes the active one just for reading it.
      int active = link_->ActiveRecord();
      link_->SetActiveRecord(dataRow);
      text = f->DisplayText();
      // Put back at once, because the current row and the indicator's mark are both taken from
      // ActiveRecord.
      link_->SetActiveRecord(active);
      alignment = f->Alignment();
    }
  }
  canvas->Brush()->SetStyle(bsClear);
  int width = canvas->TextWidth(text);
  int x = ARect.left + 2;
  // In a cell from 100 to 180, a text 30 wide starts at 102 when left-aligned, at 148 when
  // right-aligned and at 125 when centred.
  if (alignment == taRightJustify) x = ARect.right - 2 - width;
  if (alignment == taCenter) x = (ARect.left + ARect.right - width) / 2;
  canvas->TextRect(ARect, x, ARect.top + 1, text);
  canvas->Brush()->SetStyle(bsSolid);
}
