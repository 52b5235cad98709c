// The lookup grid control: its parts, the update bracket and pending layout changes, the top row
// and the vertical scroll bar, popup sizing, and the data controller's notifications.
#include "cx/editors-ext/cxLookupGrid.h"

#include <algorithm>

#include "cx/data/cxDB.h"
#include "cx/data/cxDBData.h"
#include "platform/rtl/ScopeExit.h"

// Keeps the lookup grid's parts, top row and layout in step with its data, its settings and the
// user's scrolling. Setting changes go through LayoutChanged, which collects them while an update
// bracket is open; data notifications enter at UpdateControl and either refresh the layout
// directly or repaint single rows. RefreshLayout first corrects topRowIndex_, then UpdateLayout
// lays out the rows, invalidates the control and updates the scroll bar, which depends on the row
// counts of that layout. In grid mode the controller holds a window of the records, so a top row
// outside the window moves the window itself.
TRENVIK_IMPLEMENT_CLASS(TcxLookupGridDataController)
TRENVIK_IMPLEMENT_CLASS(TcxCustomLookupGrid)

// --- The data controller's questions ---

template <class TBase>
TcxCustomLookupGrid* TcxLookupGridControllerLink<TBase>::Grid() const {
  // Only a lookup grid makes these controllers, with itself as the owner.
  return static_cast<TcxCustomLookupGrid*>(this->Owner());
}

template <class TBase>
TObject* TcxLookupGridControllerLink<TBase>::GetItem(int AIndex) {
  TcxCustomLookupGrid* grid = Grid();
  // The destructor releases the columns before the controller, so Columns() can be null while the
  // controller is still alive; the base class answers then, and for an index past the last column.
  if (!grid || !grid->Columns() || AIndex >= grid->Columns()->Count()) return TBase::GetItem(AIndex);
  return grid->Columns()->Items(AIndex);
}

template <class TBase>
int TcxLookupGridControllerLink<TBase>::GetItemID(TObject* AItem) {
  auto* column = dynamic_cast<TcxLookupGridColumn*>(AItem);
  return column ? column->ID() : -1;
}

// Both links are made where the members are defined, whatever the files are compiled with.
template class TcxLookupGridControllerLink<TcxDataController>;
template class TcxLookupGridControllerLink<TcxDBDataController>;

// --- Construction ---

TcxCustomLookupGrid::TcxCustomLookupGrid(TComponent* AOwner) : TcxControl(AOwner) {
  // Virtual calls made in a constructor stop at this class, so the factories called here give this
  // class's own kinds even when a descendant is being built.
  columns_ = GetColumnsClass();
  options_ = std::make_unique<TcxLookupGridOptions>(this);
  CreateSubClasses();
  CreateDataController();
  SetColor(clWindow);
  SetParentColor(false);
  SetWidth(250);
  SetHeight(200);
  SetKeys({wkArrows});
}

TcxCustomLookupGrid::~TcxCustomLookupGrid() {
  // Set before anything is released, so notifications and layout requests raised during the
  // teardown return before they touch a part that is already gone.
  destroying_ = true;
  SetAutoScroll(0);
  // RemoveDataItem uses dataController_ without a test, so the columns must go while the
  // controller still exists.
  columns_.reset();
  DestroyDataController();
  DestroySubClasses();
  options_.reset();
}

void TcxCustomLookupGrid::RecreateColumnsAndDataController() {
  columns_.reset();
  DestroyDataController();
  columns_ = GetColumnsClass();
  CreateDataController();
}

TClass TcxCustomLookupGrid::GetColumnClass() { return TcxLookupGridColumn::StaticClass(); }

std::unique_ptr<TcxLookupGridColumns> TcxCustomLookupGrid::GetColumnsClass() {
  return std::make_unique<TcxLookupGridColumns>(this, GetColumnClass());
}

std::unique_ptr<TcxCustomDataController> TcxCustomLookupGrid::GetDataControllerClass() {
  return cxCreateDataController<TcxLookupGridDataController>(this);
}

std::unique_ptr<TcxLookupGridPainter> TcxCustomLookupGrid::GetGridPainterClass() {
  return std::make_unique<TcxLookupGridPainter>(this);
}

std::unique_ptr<TcxLookupGridViewInfo> TcxCustomLookupGrid::GetViewInfoClass() {
  return std::make_unique<TcxLookupGridViewInfo>(this);
}

void TcxCustomLookupGrid::CreateSubClasses() {
  painter_ = GetGridPainterClass();
  viewInfo_ = GetViewInfoClass();
}

void TcxCustomLookupGrid::DestroySubClasses() {
  painter_.reset();
  viewInfo_.reset();
}

void TcxCustomLookupGrid::CreateDataController() {
  dataController_ = GetDataControllerClass();
  dataController_->OnUpdateControl = [this](TcxUpdateControlInfo* AInfo) { UpdateControl(AInfo); };
}

void TcxCustomLookupGrid::DestroyDataController() {
  // The callback captures this grid; clearing it first keeps the controller from calling
  // UpdateControl while it is being destroyed.
  if (dataController_) dataController_->OnUpdateControl = nullptr;
  dataController_.reset();
}

void TcxCustomLookupGrid::AddDataItem(TcxLookupGridColumn* AColumn) { dataController_->AddItem(AColumn); }

void TcxCustomLookupGrid::RemoveDataItem(TcxLookupGridColumn* AColumn) { dataController_->RemoveItem(AColumn); }

// The focused cell keeps the content colours: the rows are laid out and painted again.
void TcxCustomLookupGrid::SetFocusedColumn(TcxLookupGridColumn* Value) {
  // With row select on there is no focused column, whatever the caller passes.
  TcxLookupGridColumn* column = options_ && options_->RowSelect() ? nullptr : Value;
  if (focusedColumn_ == column) return;
  focusedColumn_ = column;
  LayoutChanged();
}

void TcxCustomLookupGrid::SetPopupMode(bool Value) {
  if (popupMode_ == Value) return;
  popupMode_ = Value;
  LayoutChanged();
}

// --- Updates and layout ---

void TcxCustomLookupGrid::BeginUpdate() {
  ++updateCount_;
  dataController_->BeginUpdate();
}

void TcxCustomLookupGrid::EndUpdate() {
  // The controller's bracket closes while updateCount_ still counts this one, so a LayoutChanged
  // call raised by it is collected rather than carried out.
  dataController_->EndUpdate();
  --updateCount_;
  // Zero adds no change and only carries out what was collected. With two nested brackets and one
  // LayoutChanged() inside, the first EndUpdate leaves the count at 1 and the change pending; the
  // second brings the count to 0 and refreshes once.
  LayoutChanged(0);
  if (updateCount_ == 0 && columnsChangedPending_) ColumnsChanged();
}

void TcxCustomLookupGrid::ColumnsChanged() {
  // Inside a bracket this marks the event as pending; EndUpdate calls again at count 0, which
  // clears the mark and raises the event once however many columns changed.
  columnsChangedPending_ = updateCount_ != 0;
  if (columnsChangedPending_ || destroying_ || !OnColumnsChanged) return;
  OnColumnsChanged(this);
}

void TcxCustomLookupGrid::LayoutChanged(int AChanges) {
  pendingChanges_ |= AChanges;
  if (updateCount_ != 0) return;
  const int changes = pendingChanges_;
  // Cleared before the refresh, so a change reported during it is kept as a new one instead of
  // being wiped afterwards.
  pendingChanges_ = 0;
  if (changes & 0x7) RefreshLayout();
}

void TcxCustomLookupGrid::RefreshLayout() {
  if (destroying_ || !HandleAllocated()) return;
  // The search may leave the layout of the row it finds, which UpdateLayout then takes over
  // instead of calculating it a second time.
  topRowIndex_ = viewInfo_->GetNearestTopRowIndex(topRowIndex_);
  UpdateLayout();
}

void TcxCustomLookupGrid::UpdateLayout() {
  if (destroying_) return;
  // Asked before the handle test because asking also forgets the remembered layout, which must not
  // be taken for a later one.
  const bool laidOut = viewInfo_->TakeLayoutOfTopRow(topRowIndex_);
  if (!HandleAllocated()) return;
  if (!laidOut) viewInfo_->Calculate();
  Invalidate();
  UpdateScrollBars();
}

void TcxCustomLookupGrid::Loaded() {
  TcxControl::Loaded();
  LayoutChanged();
}

void TcxCustomLookupGrid::Paint() {
  TcxControl::Paint();
  painter_->Paint(Canvas());
}

int TcxCustomLookupGrid::GetBorderSize() { return popupMode_ ? 0 : LookAndFeelPainter()->GetBorderSize(); }

void TcxCustomLookupGrid::InitScrollBars() {
  TcxControl::InitScrollBars();
  RefreshLayout();
}

void TcxCustomLookupGrid::LookAndFeelChanged(TcxLookAndFeel* Sender, TcxLookAndFeelValues AChangedValues) {
  TcxControl::LookAndFeelChanged(Sender, AChangedValues);
  LayoutChanged();
}

void TcxCustomLookupGrid::BoundsChanged() {
  TcxControl::BoundsChanged();
  RefreshLayout();
}

void TcxCustomLookupGrid::FontChanged() {
  TcxControl::FontChanged();
  RefreshLayout();
}

void TcxCustomLookupGrid::FocusChanged() {
  InvalidateFocusedRow();
  TcxControl::FocusChanged();
}

// --- Popup sizing ---

int TcxCustomLookupGrid::GetPopupHeightForRows(int ARowCount) {
  // The header band and the row step come from the layout, so it is calculated first. With a
  // header of 20 and a step of 18, 8 rows give 8 * 18 + 20 = 164.
  viewInfo_->Calculate();
  const int header = viewInfo_->HeaderBand.bottom - viewInfo_->HeaderBand.top;
  return ARowCount * viewInfo_->RowStep() + header;
}

int TcxCustomLookupGrid::GetNearestPopupHeight(int AHeight) {
  viewInfo_->Calculate();
  const int header = viewInfo_->HeaderBand.bottom - viewInfo_->HeaderBand.top;
  // Keeps the division below from dividing by zero when the row step is 0.
  const int step = std::max(viewInfo_->RowStep(), 1);
  int rows = (AHeight - header) / step;
  rows = std::max(rows, 1);
  // Rounds down to whole rows, at most the rows there are and at least one. With a header of 20
  // and a step of 18, a height of 150 gives 130 / 18 = 7 rows and 146; with only 3 records it
  // gives 74, and an empty list still gets one row, 38.
  rows = std::max(std::min(rows, dataController_->GetRowCount()), 1);
  return header + rows * step;
}

// --- Top row and scrolling ---

void TcxCustomLookupGrid::CorrectTopRowForGridMode(int& ATopRowIndex) {
  TcxCustomDataController* controller = dataController_.get();
  if (!controller->IsGridMode()) return;
  const int rowCount = controller->GetRowCount();
  const int whole = viewInfo_->WholeRowCount;
  if (ATopRowIndex < 0) {
    // A negative index is the distance to move back: -1 scrolls the window one record towards the
    // start, and its first row becomes the top row.
    if (!controller->IsBOF()) controller->ScrollBy(ATopRowIndex);
    ATopRowIndex = 0;
  } else if (ATopRowIndex >= rowCount) {
    // With 10 rows in the window, index 12 scrolls by 3 and settles on row 9, the last one.
    if (!controller->IsEOF()) controller->ScrollBy(ATopRowIndex - rowCount + 1);
    ATopRowIndex = rowCount - 1;
  } else if (ATopRowIndex > rowCount - whole) {
    // Fewer rows than fit would remain below the top row. With 10 rows and 4 fitting, index 7
    // scrolls by 1 and becomes 6. The result can fall below 0 when the window holds fewer rows
    // than fit; SetTopRowIndex raises it to 0.
    if (!controller->IsEOF()) controller->ScrollBy(ATopRowIndex - (rowCount - whole));
    ATopRowIndex = rowCount - whole;
  }
}

void TcxCustomLookupGrid::SetTopRowIndex(int Value) {
  CorrectTopRowForGridMode(Value);
  Value = std::min(Value, dataController_->GetRowCount() - 1);
  // Applied after the upper limit, so an empty list, whose upper limit is -1, ends at 0.
  Value = std::max(Value, 0);
  if (Value == topRowIndex_) return;
  Value = viewInfo_->GetNearestTopRowIndex(Value);
  if (Value == topRowIndex_) {
    // The search lays rows out as it goes, so the layout of the unchanged top row has to be
    // calculated again.
    viewInfo_->Calculate();
    return;
  }
  topRowIndex_ = Value;
  // The earlier value is put back rather than false, so a caller that had already set the flag
  // keeps it.
  const bool ignored = ignoreMouseMove_;
  ignoreMouseMove_ = true;
  TScopeExit restore([&] { ignoreMouseMove_ = ignored; });
  UpdateLayout();
}

void TcxCustomLookupGrid::MakeRowVisible(int ARowIndex) {
  const int whole = viewInfo_->WholeRowCount;
  // With no whole row laid out there is no visible range to compare against.
  if (whole == 0) return;
  // With 5 whole rows from row 10, rows 10 to 14 are visible; row 17 makes row 13 the top one, so
  // that it becomes the last whole row.
  if (ARowIndex < topRowIndex_)
    SetTopRowIndex(ARowIndex);
  else if (ARowIndex > topRowIndex_ + whole - 1)
    SetTopRowIndex(ARowIndex - whole + 1);
}

void TcxCustomLookupGrid::MakeFocusedRowVisible() {
  const int focused = FocusedRowIndex();
  if (focused != -1) MakeRowVisible(focused);
}

void TcxCustomLookupGrid::PageUp() {
  const int whole = viewInfo_->WholeRowCount;
  // One row stays in view across a page: with 5 whole rows, top row 10 becomes 6 and row 10 is now
  // the last whole one. Below 2 whole rows that step would be zero or go the wrong way, so the
  // list moves by one row.
  SetTopRowIndex(whole < 2 ? topRowIndex_ - 1 : topRowIndex_ - whole + 1);
}

void TcxCustomLookupGrid::PageDown() {
  const int whole = viewInfo_->WholeRowCount;
  SetTopRowIndex(whole < 2 ? topRowIndex_ + 1 : topRowIndex_ + whole - 1);
}

int TcxCustomLookupGrid::GetTopRowOffset() {
  // Adds one scroll bar position above the window while the controller has records before it, so
  // that the thumb can still be moved up from the first loaded row.
  return dataController_->IsGridMode() && !dataController_->IsBOF() ? 1 : 0;
}

int TcxCustomLookupGrid::GetBottomRowOffset() {
  return dataController_->IsGridMode() && !dataController_->IsEOF() ? 1 : 0;
}

void TcxCustomLookupGrid::InitScrollBarsParameters() {
  // Without a column no row is laid out, so there is nothing to scroll to.
  const int max = columns_->Count() == 0
                      ? -1
                      : GetTopRowOffset() + dataController_->GetRowCount() + GetBottomRowOffset() - 1;
  // With 20 rows loaded and more records on both sides, the range is 0 to 21 and top row 0 stands
  // at position 1.
  SetScrollBarInfo(sbVertical, 0, max, 1, viewInfo_->WholeRowCount, GetTopRowOffset() + topRowIndex_, true, true);
}

void TcxCustomLookupGrid::Scroll(TScrollBarKind AScrollBarKind, TScrollCode AScrollCode, int& AScrollPos) {
  if (AScrollBarKind != sbVertical) return;
  const bool gridMode = dataController_->IsGridMode();
  switch (AScrollCode) {
    case scLineUp:
      SetTopRowIndex(topRowIndex_ - 1);
      break;
    case scLineDown:
      SetTopRowIndex(topRowIndex_ + 1);
      break;
    case scPageUp:
      PageUp();
      break;
    case scPageDown:
      PageDown();
      break;
    case scPosition:
      // Grid mode waits for the final position, since moving the window can reload records, while
      // a fully loaded list follows the thumb in scTrack. Position 0 with an offset of 1 gives -1,
      // which scrolls the window back by one record.
      if (gridMode) SetTopRowIndex(AScrollPos - GetTopRowOffset());
      break;
    case scTrack:
      if (!gridMode) SetTopRowIndex(AScrollPos);
      break;
    default:
      break;
  }
  // Reports where the list really stopped: the index may have been limited, and in grid mode the
  // offset itself may have changed with the scroll.
  AScrollPos = GetTopRowOffset() + topRowIndex_;
}

// --- Notifications ---

void TcxCustomLookupGrid::UpdateControl(TcxUpdateControlInfo* AInfo) {
  if (destroying_) return;
  if (dynamic_cast<TcxDataChangedInfo*>(AInfo))
    DataChanged();
  else if (dynamic_cast<TcxLayoutChangedInfo*>(AInfo))
    DataLayoutChanged();
  else if (auto* focused = dynamic_cast<TcxFocusedRowChangedInfo*>(AInfo))
    FocusedRowChanged(focused->PrevFocusedRowIndex, focused->FocusedRowIndex);
  else if (auto* selection = dynamic_cast<TcxSelectionChangedInfo*>(AInfo))
    SelectionChanged(selection);
}

void TcxCustomLookupGrid::DataChanged() {
  // Runs even inside the grid's own update bracket, as RefreshLayout does not look at
  // updateCount_. It comes before the event, so a handler finds the top row already corrected.
  RefreshLayout();
  if (OnDataChanged) OnDataChanged(this);
}

void TcxCustomLookupGrid::DataLayoutChanged() { RefreshLayout(); }

void TcxCustomLookupGrid::FocusedRowChanged(int APrevRowIndex, int AFocusedRowIndex) {
  // Only whole rows count as visible, so focusing a row cut off at the bottom scrolls it fully
  // into view.
  const int whole = viewInfo_->WholeRowCount;
  if (AFocusedRowIndex >= topRowIndex_ && AFocusedRowIndex < topRowIndex_ + whole) {
    InvalidateRow(APrevRowIndex, true);
    InvalidateRow(AFocusedRowIndex, true);
  } else {
    // Scrolling to the row lays the list out anew; only a focus that needed no scroll still needs it.
    const int top = topRowIndex_;
    MakeFocusedRowVisible();
    if (topRowIndex_ == top) RefreshLayout();
  }
}

void TcxCustomLookupGrid::SelectionChanged(TcxSelectionChangedInfo* AInfo) {
  // A change that names no rows may concern any of them, so the whole list is laid out again.
  if (AInfo->GetCount() == 0) {
    RefreshLayout();
    return;
  }
  for (int i = 0; i < AInfo->GetCount(); ++i) InvalidateRow(AInfo->GetRowIndex(i), true);
}

void TcxCustomLookupGrid::InvalidateRow(int ARowIndex, bool ARecalculate) {
  TcxLookupGridRowViewInfo* row = viewInfo_->FindRow(ARowIndex);
  // Rows scrolled out of view, and the -1 that stands for no focused row, have no layout and need
  // no repaint.
  if (!row) return;
  if (ARecalculate) viewInfo_->RecalculateRow(row);
  InvalidateRect(row->Bounds, false);
}

// Nothing is recalculated, because the row and its values stay the same and only its painting has
// to be renewed.
void TcxCustomLookupGrid::InvalidateFocusedRow() { InvalidateRow(FocusedRowIndex(), false); }

void TcxCustomLookupGrid::SetFocusedSelected(bool AValue) { dataController_->SetFocusedSelected(AValue); }

void TcxCustomLookupGrid::DoClick() {
  if (OnClick) OnClick(this);
}

void TcxCustomLookupGrid::DoCloseUp(bool AAccept) {
  // The event is a std::function, which throws when called without a handler.
  if (OnCloseUp) OnCloseUp(this, AAccept);
}

void TcxCustomLookupGrid::DoNotify() {
  if (OnNotify) OnNotify(this);
}
