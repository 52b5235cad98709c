/*
 * Turns a table view's keys, mouse, scroll bars and header drags into a horizontal position, a
 * focused record and column sorting. Geometry comes through ColumnsLayout and Layout, which prefer
 * the view information itself and fall back to a cached adapter. Horizontal moves go through
 * SetLeftPos, which clamps them and renews the layout. A pressed header is kept from the press
 * until release, cancel or the end of a drag. View events may free the view and this controller,
 * so methods that continue after raising them hold a guard.
 */
#include "cx/grid/cxGridTableController.h"

#include <algorithm>

#include "cx/foundation/cxControls.h"
#include "cx/grid/cxGrid.h"
#include "cx/grid/cxGridCustomizationForm.h"
#include "cx/grid/cxGridDetailsSite.h"
#include "cx/grid/cxGridFilterPopup.h"
#include "cx/grid/cxGridTableLayoutAdapter.h"
#include "cx/grid/cxGridTableRows.h"
#include "cx/grid/cxGridTableView.h"
#include "cx/grid/cxGridViewGuard.h"
#include "platform/forms/Timers.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/win/Input.h"

TRENVIK_IMPLEMENT_CLASS(TcxGridDragOpenInfoMasterDataRowTab)
TRENVIK_IMPLEMENT_CLASS(TcxGridTableController)

namespace {

// Pixels per scroll bar line, per Left or Right key and per tick of the header drag timer.
constexpr int kHorzScrollStep = 10;
// A dragged header scrolls the columns from this close to the rows' side edges, this often.
constexpr int kHeaderDragScrollZone = 15;
// In milliseconds: at 10 pixels a tick, about 285 pixels a second at most.
constexpr Cardinal kHeaderDragScrollInterval = 35;
constexpr int kCustomizationFormWidth = 180;
constexpr int kCustomizationFormHeight = 300;

}  // namespace

// The row is looked up by record index each time instead of being kept, since row objects can be
// replaced while the drag hovers. Null means the view is gone or the record has no master row now.
TcxGridMasterDataRow* TcxGridDragOpenInfoMasterDataRowTab::GridRow() const {
  if (!view_) return nullptr;
  return dynamic_cast<TcxGridMasterDataRow*>(view_->ViewData()->GetRecordByRecordIndex(recordIndex_));
}

bool TcxGridDragOpenInfoMasterDataRowTab::Equals(TcxCustomGridDragOpenInfo* AInfo) {
  if (!inherited::Equals(AInfo)) return false;
  // The cast relies on the inherited test having turned away infos of another kind.
  auto* other = static_cast<TcxGridDragOpenInfoMasterDataRowTab*>(AInfo);
  return other->view_.Get() == view_.Get() && other->recordIndex_ == recordIndex_;
}

void TcxGridDragOpenInfoMasterDataRowTab::Run() {
  if (!Level) return;
  if (TcxGridMasterDataRow* row = GridRow()) row->SetActiveDetailIndex(Level->Index());
}

TcxGridTableController::TcxGridTableController(TcxCustomGridView* AGridView)
    : TcxCustomGridTableController(AGridView) {}

// The view hides the form while it is whole; a form still shown here goes without notifications.
TcxGridTableController::~TcxGridTableController() {
  // Set before the form is freed, so that CustomizationFormDestroyed does not lead back into
  // SetCustomization.
  destroying_ = true;
  customizationForm_.reset();
  filterPopup_.reset();
}

TcxGridTableView* TcxGridTableController::GridView() const {
  return static_cast<TcxGridTableView*>(inherited::GridView());
}

TcxGridTableLayoutAdapter* TcxGridTableController::Adapter() const {
  auto* viewInfo = dynamic_cast<TcxGridTableViewInfo*>(GridView()->ViewInfo());
  // No layout before the view informations are made.
  if (!viewInfo || !viewInfo->HeaderViewInfo()) return nullptr;
  // The adapter is bound to one view information object and is made anew when the view has
  // replaced it, so callers should not keep the pointer.
  if (!adapter_ || adapter_->ViewInfo() != viewInfo) adapter_ = std::make_unique<TcxGridTableLayoutAdapter>(viewInfo);
  return adapter_.get();
}

IcxGridColumnsLayout* TcxGridTableController::ColumnsLayout() const {
  if (auto* own = dynamic_cast<IcxGridColumnsLayout*>(GridView()->ViewInfo())) return own;
  return Adapter();
}

IcxGridRecordsLayout* TcxGridTableController::Layout() const {
  if (IcxGridRecordsLayout* own = inherited::Layout()) return own;
  return Adapter();
}

// --- Horizontal position ---

void TcxGridTableController::CheckLeftPos(int& AValue) {
  IcxGridColumnsLayout* layout = ColumnsLayout();
  if (layout) {
    const RECT client = layout->ClientBounds();
    // With data 500 wide in a client of 300 the limit is 200. Data 200 wide gives -100, which the
    // last line raises to 0, so the order of the two steps matters.
    AValue = std::min(AValue, layout->DataWidth() - (client.right - client.left));
  }
  AValue = std::max(AValue, 0);
}

void TcxGridTableController::SetLeftPos(int Value) {
  // Clamping before comparing means a scroll past the end neither renews the layout nor raises the
  // event.
  CheckLeftPos(Value);
  if (Value == leftPos_) return;
  leftPos_ = Value;
  TcxGridTableView* view = GridView();
  view->LayoutChanged(true);
  // Kept as the last step, because the handler may free the view.
  if (view->OnLeftPosChanged) view->OnLeftPosChanged(view);
}

void TcxGridTableController::CheckCoordinates() {
  inherited::CheckCoordinates();
  // Not a no-op: the current position is clamped again, as the columns may have become narrower or
  // the client wider.
  SetLeftPos(leftPos_);
}

void TcxGridTableController::MakeItemVisible(TcxCustomGridTableItem* AItem) {
  auto* column = dynamic_cast<TcxGridColumn*>(AItem);
  if (!column || !column->Visible()) return;
  // The scrolling events may free the view, and this controller with it.
  TcxGridViewGuard guard(GridView());
  MakeFocusedRecordVisible();
  if (!guard.Alive()) return;
  IcxGridColumnsLayout* layout = ColumnsLayout();
  RECT header;
  if (!layout || !layout->GetColumnHeaderBounds(column, header)) return;
  const RECT client = layout->ClientBounds();
  // Only a column narrower than the client is brought in by its right edge. With a client of 0 to
  // 300 and a header at 350 to 420, the position grows by 120 and the header lands at 230 to 300.
  if (header.right - header.left < client.right - client.left && header.right > client.right) {
    SetLeftPos(leftPos_ + header.right - client.right);
    // The scroll has moved the header, so its bounds must be read again before the left edge is
    // tested.
    if (!guard.Alive() || !layout->GetColumnHeaderBounds(column, header)) return;
  }
  // The left edge wins last, so a column wider than the client shows its beginning.
  if (header.left < client.left) SetLeftPos(leftPos_ + header.left - client.left);
}

// --- Scroll bars ---

void TcxGridTableController::InitScrollBarsParameters() {
  IcxGridColumnsLayout* layout = ColumnsLayout();
  if (!layout) return;
  TcxGridSite* site = Site();
  const RECT client = layout->ClientBounds();
  // The range is inclusive and the page is the client width: data 500 wide with a page of 300
  // gives 0 to 499 and a furthest position of 200, the same limit as in CheckLeftPos.
  site->SetScrollBarInfo(sbHorizontal, 0, layout->DataWidth() - 1, kHorzScrollStep, client.right - client.left,
                         leftPos_, true, true);
  const int leading = HasLeadingExtraRow() ? 1 : 0;
  const int trailing = HasTrailingExtraRow() ? 1 : 0;
  // A leading extra row takes position 0, which moves the records up by one: ten records with it
  // give a range of 0 to 10.
  site->SetScrollBarInfo(sbVertical, 0, leading + DataController()->GetRowCount() + trailing - 1, 1,
                         layout->FullyVisibleRowCount(), leading + TopRecordIndex(), true, true);
}

void TcxGridTableController::Scroll(TScrollBarKind AKind, TScrollCode ACode, int& APos) {
  if (AKind == sbHorizontal) {
    const RECT client = ColumnsLayout() ? ColumnsLayout()->ClientBounds() : RECT{};
    switch (ACode) {
      case scLineUp: SetLeftPos(leftPos_ - kHorzScrollStep); break;
      case scLineDown: SetLeftPos(leftPos_ + kHorzScrollStep); break;
      case scPageUp: SetLeftPos(leftPos_ - (client.right - client.left)); break;
      case scPageDown: SetLeftPos(leftPos_ + (client.right - client.left)); break;
      case scTrack: SetLeftPos(APos); break;
      default: break;
    }
    // The position actually reached is written back, so the thumb does not stand where clamping
    // refused to go.
    APos = leftPos_;
    return;
  }
  const int leading = HasLeadingExtraRow() ? 1 : 0;
  switch (ACode) {
    case scLineUp: SetTopRecordIndex(TopRecordIndex() - 1); break;
    case scLineDown: SetTopRecordIndex(TopRecordIndex() + 1); break;
    case scPageUp: ScrollPageUp(); break;
    case scPageDown: ScrollPageDown(); break;
    // In grid mode the records move only when the thumb is let go; otherwise they follow it during
    // the drag.
    case scPosition:
      if (DataController()->IsGridMode()) SetTopRecordIndex(APos - leading);
      break;
    case scTrack:
      if (!DataController()->IsGridMode()) SetTopRecordIndex(APos);
      break;
    default: break;
  }
  APos = leading + TopRecordIndex();
}

void TcxGridTableController::ScrollPageDown() {
  if (TopRecordIndex() == -1) return;
  IcxGridRecordsLayout* layout = Layout();
  const int visible = layout ? layout->VisibleRecordCount() : 0;
  // One record stays in sight: from top record 10 with 5 visible the new top is 14, the former
  // last one. With one or none visible the step is still 1, so paging cannot get stuck.
  SetTopRecordIndex(visible <= 1 ? TopRecordIndex() + 1 : TopRecordIndex() + visible - 1);
}

void TcxGridTableController::ScrollPageUp() {
  if (TopRecordIndex() == -1) return;
  int count;
  if (TopRecordIndex() != 0)
    count = GetVisibleRecordCount(TopRecordIndex(), false);
  else if (DataController()->IsGridMode())
    count = Layout() ? Layout()->VisibleRecordCount() : 0;
  else
    return;
  if (count <= 1)
    SetTopRecordIndex(TopRecordIndex() - 1);
  else
    SetTopRecordIndex(TopRecordIndex() - count + 1);
}

// --- Records and the new-item row ---

bool TcxGridTableController::IsNewItemRecordFocused() {
  TcxCustomGridRecord* newItem = ViewData()->NewItemRecord();
  return newItem && DataController()->NewItemRowFocused();
}

void TcxGridTableController::FocusNewItemRecord() { FocusRecordObject(ViewData()->NewItemRecord()); }

bool TcxGridTableController::FocusTopRecord() {
  TcxCustomGridRecord* top = ViewData()->GetRecordByIndex(TopRecordIndex());
  if (!top) return false;
  FocusRecordObject(top);
  // The top record is fetched again, since focusing can scroll or rebuild the records. False also
  // covers a focus that was refused.
  return FocusedRecord() == ViewData()->GetRecordByIndex(TopRecordIndex());
}

bool TcxGridTableController::HasRecordAbove() {
  TcxCustomDataController* dc = DataController();
  // In grid mode the records at hand may be only part of the data, so the data controller is asked
  // whether it stands at the beginning.
  if (dc->IsGridMode()) return !dc->IsBOF();
  const int focused = FocusedRecordIndex();
  if (focused == -1) return false;
  TcxCustomGridTableViewData* data = ViewData();
  for (int i = focused - 1; i >= 0; --i)
    if (data->Records(i)->CanFocus()) return true;
  return false;
}

TcxCustomGridRecord* TcxGridTableController::GetFocusedRecord() {
  if (TcxCustomGridRecord* record = inherited::GetFocusedRecord()) return record;
  return IsNewItemRecordFocused() ? ViewData()->NewItemRecord() : nullptr;
}

void TcxGridTableController::FocusRecordObject(TcxCustomGridRecord* ARecord) {
  if (ARecord != FocusedRecord()) {
    TcxCustomDataController* dc = DataController();
    if (ARecord && ARecord->IsNewItemRecord()) {
      // The new-item record is fetched again after the switch, because the old pointer may no
      // longer be valid.
      dc->SetNewItemRowFocused(true);
      ARecord = ViewData()->NewItemRecord();
    } else if (IsNewItemRecordFocused()) {
      // The index is saved first: leaving the new-item row can post it and rebuild the records,
      // after which ARecord must be found again.
      const int row = ARecord ? ARecord->Index() : -1;
      dc->SetNewItemRowFocused(false);
      ARecord = ViewData()->GetRecordByIndex(row);
    }
  }
  inherited::FocusRecordObject(ARecord);
}

// With a new-item row present, appending goes through that row, so the plain append is refused
// altogether; CanInsert refuses only while the row has the focus.
bool TcxGridTableController::CanAppend() { return inherited::CanAppend() && !ViewData()->NewItemRecord(); }

bool TcxGridTableController::CanInsert() { return inherited::CanInsert() && !IsNewItemRecordFocused(); }

void TcxGridTableController::MakeRecordVisible(TcxCustomGridRecord* ARecord) {
  // The new-item row stays where it is: it never scrolls.
  if (ARecord && ARecord->IsNewItemRecord()) return;
  inherited::MakeRecordVisible(ARecord);
}

// --- Keys ---

bool TcxGridTableController::IsKeyForController(WORD AKey, TShiftState AShift) {
  if (inherited::IsKeyForController(AKey, AShift) || AKey == VK_UP || AKey == VK_DOWN) return true;
  if (AKey != VK_HOME && AKey != VK_END) return false;
  TcxCustomGridRecord* record = FocusedRecord();
  // With a cell-selecting record focused, Home and End are for moving between its cells, so they
  // are not claimed here.
  return !(GridView()->OptionsSelection()->CellSelect() && record && record->HasCells());
}

void TcxGridTableController::HandleKeyDown(WORD& Key, TShiftState Shift) {
  TcxGridTableView* view = GridView();
  // The focusing events a key raises may free the view, and this controller with it.
  TcxGridViewGuard guard(view);
  TcxCustomGridRecord* record = FocusedRecord();
  const bool cellsFocusable = record && record->HasCells() && view->OptionsSelection()->CellSelect();
  switch (Key) {
    case VK_ESCAPE:
      // Esc ends a header press still held, and only that: its release sorts nothing.
      if (pressedColumn_) {
        // The site passes this on to CancelMode, which clears pressedColumn_.
        Site()->ResetMouseCaptureObject();
        Key = 0;
        return;
      }
      break;
    case VK_PRIOR:
      // Page Up with nothing above goes to the new-item row, and from that row it goes nowhere.
      if (ViewData()->NewItemRecord() && !IsNewItemRecordFocused() && !HasRecordAbove()) {
        FocusNewItemRecord();
        return;
      }
      if (IsNewItemRecordFocused()) return;
      break;
    case VK_NEXT:
      if (IsNewItemRecordFocused() && TopRecordIndex() != -1 && FocusTopRecord()) return;
      break;
    case VK_LEFT:
    case VK_RIGHT:
      // A key used for a cell move is cleared, so the second switch below does not scroll the
      // columns as well.
      if (cellsFocusable && FocusNextCell(Key == VK_RIGHT)) Key = 0;
      break;
    default:
      break;
  }
  if (guard.Alive()) inherited::HandleKeyDown(Key, Shift);
  if (!guard.Alive()) {
    // From here on no member may be touched; the cleared key tells the caller there is nothing
    // left to do.
    Key = 0;
    return;
  }
  // Read again, as the inherited handling may have moved the focus.
  record = FocusedRecord();
  const bool toRecords = Shift.Contains(ssCtrl) || !record || !record->HasCells() || !view->OptionsSelection()->CellSelect();
  TcxCustomDataController* dc = DataController();
  switch (Key) {
    case VK_END:
      // The search starts one place outside the columns and goes inward: with five columns End
      // starts at 5 and looks backward from 4, Home starts at -1 and looks forward from 0.
      if (!toRecords)
        FocusNextItem(view->VisibleItemCount(), false, false, false);
      else if (dc->IsGridMode())
        dc->GotoLast();
      else
        FocusNextRecord(ViewData()->RecordCount(), false, false, false);
      break;
    case VK_HOME:
      if (!toRecords)
        FocusNextItem(-1, true, false, false);
      else if (dc->IsGridMode())
        dc->GotoFirst();
      else
        FocusNextRecord(-1, true, false, false);
      break;
    case VK_LEFT:
      // Reached only if no cell move took the key, so Left and Right scroll when there is no cell
      // to go to.
      SetLeftPos(leftPos_ - kHorzScrollStep);
      break;
    case VK_RIGHT:
      SetLeftPos(leftPos_ + kHorzScrollStep);
      break;
    case VK_UP:
      // With no record focused HasRecordAbove is false outside grid mode, so Up then also goes to
      // the new-item row if there is one.
      if (ViewData()->NewItemRecord() && !IsNewItemRecordFocused() && !HasRecordAbove())
        FocusNewItemRecord();
      else if (!IsNewItemRecordFocused())
        FocusNextRecord(FocusedRecordIndex(), false, false, true);
      break;
    case VK_DOWN:
      if (IsNewItemRecordFocused()) {
        if (TopRecordIndex() != -1 && FocusTopRecord()) Key = 0;
      } else {
        FocusNextRecord(FocusedRecordIndex(), true, false, true);
      }
      break;
    default:
      break;
  }
}

// --- Header clicks ---

void TcxGridTableController::SetPressedColumn(TcxGridColumn* Value) {
  if (Value == pressedColumn_) return;
  TcxGridColumn* prev = pressedColumn_;
  pressedColumn_ = Value;
  // Both headers are repainted, the one let go and the one now pressed; a null column or one
  // without bounds is passed over.
  InvalidateColumnHeader(prev);
  InvalidateColumnHeader(Value);
}

void TcxGridTableController::InvalidateColumnHeader(TcxGridColumn* AColumn) {
  RECT bounds;
  IcxGridColumnsLayout* layout = ColumnsLayout();
  if (AColumn && layout && layout->GetColumnHeaderBounds(AColumn, bounds)) GridView()->ViewChanged(bounds);
}

void TcxGridTableController::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // MouseUp measures against this point to tell a click from a press that moved away.
  mouseDownPos_ = POINT{X, Y};
  inherited::MouseDown(Button, Shift, X, Y);
}

void TcxGridTableController::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TcxGridViewGuard guard(GridView());
  inherited::MouseUp(Button, Shift, X, Y);
  if (!guard.Alive()) return;
  // A release beyond the drag threshold sorts nothing, but the header is let go either way.
  if (pressedColumn_ && cxIsWithinDragThreshold(mouseDownPos_, X, Y)) SortByHeaderClick(Shift);
  SetPressedColumn(nullptr);
}

void TcxGridTableController::SortByHeaderClick(TShiftState AShift) {
  TcxGridColumn* column = pressedColumn_;
  TcxGridTableView* view = GridView();
  TcxCustomEditProperties* properties = column->GetProperties();
  if (!properties || !properties->GetSupportedOperations().Contains(esoSorting) ||
      !view->OptionsCustomize()->ColumnSorting() || !column->Options()->Sorting())
    return;
  view->BeginUpdate();
  {
    TScopeExit endUpdate([view] { view->EndUpdate(); });
    if (cxGridShiftIs(AShift, {ssCtrl})) {
      column->SetSortOrder(soNone);
    } else {
      // The order must be read before ClearSorting wipes it. A plain click on an ascending column
      // reads ascending, clears, then sets descending; read later, it would start at ascending
      // each time.
      const TcxDataSortOrder order = column->SortOrder();
      // Shift keeps the other columns' sorting, and so does a click on a grouped column.
      if (!cxGridShiftIs(AShift, {ssShift}) && column->GroupIndex() == -1) view->DataController()->ClearSorting(true);
      column->SetSortOrder(order == soAscending ? soDescending : soAscending);
    }
  }
  // Comes after the update has ended, when the records stand in their new order.
  MakeFocusedRecordVisible();
}

// --- Sizing, cancel, hit tests ---

bool TcxGridTableController::IsColumnFixedDuringSizing(TcxGridColumn* AColumn) {
  if (!sizingColumn_) return false;
  if (AColumn == sizingColumn_) return true;
  const int last = GridView()->VisibleItemCount() - 1;
  // Sizing column 2 of 5 keeps 0, 1 and 2 as they are and lets 3 and 4 give way. For the last
  // column nothing lies to the right, so only that column is fixed and those before it give way.
  return sizingColumn_->VisibleIndex() != last && AColumn->VisibleIndex() < sizingColumn_->VisibleIndex();
}

bool TcxGridTableController::AcceptsHitTest(TcxCustomGridHitTest* AHitTest) {
  return inherited::AcceptsHitTest(AHitTest);
}

// Besides an expand button, a detail tab of a master row opens under a dragged object.
std::unique_ptr<TcxCustomGridDragOpenInfo> TcxGridTableController::GetDragOpenInfo(TcxCustomGridHitTest* AHitTest) {
  if (std::unique_ptr<TcxCustomGridDragOpenInfo> info = inherited::GetDragOpenInfo(AHitTest)) return info;
  // The hit code is tested before the cast, which depends on it.
  if (AHitTest->HitTestCode() != htTab) return nullptr;
  auto* tabHit = static_cast<TcxGridDetailsSiteTabHitTest*>(AHitTest);
  auto* row = dynamic_cast<TcxGridMasterDataRow*>(tabHit->Owner);
  if (!row || !tabHit->Level) return nullptr;
  // The record's index is kept, not the row, so the tab can still be found if the rows are rebuilt
  // before it opens.
  return std::make_unique<TcxGridDragOpenInfoMasterDataRowTab>(tabHit->Level, GridView(), row->RecordIndex());
}

void TcxGridTableController::DoExit() {
  if (IsNewItemRecordFocused()) {
    // Posting notifies the view's handlers, which may free it.
    TcxGridViewGuard guard(GridView());
    DataController()->SetNewItemRowFocused(false);
    if (!guard.Alive()) return;
  }
  inherited::DoExit();
}

void TcxGridTableController::CancelMode() {
  inherited::CancelMode();
  SetPressedColumn(nullptr);
}

void TcxGridTableController::EndDragAndDrop(bool Accepted) {
  // The timer is stopped first, so that no tick scrolls the columns after the drag.
  SetHeaderDragScrollDirection(gsdNone);
  SetPressedColumn(nullptr);
  inherited::EndDragAndDrop(Accepted);
}

void TcxGridTableController::ItemRemoved(TcxCustomGridTableItem* AItem) {
  // The column of a header held or dragged is gone: the drag ends here, dropping nothing.
  if ((AItem == movingColumn_ || AItem == sizingColumn_ || AItem == pressedColumn_) &&
      Site()->DragAndDropState() != dndNone)
    Site()->FinishDragAndDrop(false);
  inherited::ItemRemoved(AItem);
  // Covers the cases where no drag was running. The field is cleared directly, as SetPressedColumn
  // would ask for the bounds of a column that is going.
  if (AItem == pressedColumn_) pressedColumn_ = nullptr;
  if (AItem == sizingColumn_) sizingColumn_ = nullptr;
  if (AItem == movingColumn_) movingColumn_ = nullptr;
  if (customizationForm_) customizationForm_->ItemsListBox()->RemoveItemObject(AItem);
}

// --- Customization form ---

RECT TcxGridTableController::GetCustomizationFormBounds() {
  TcxCustomGrid* grid = Control();
  const RECT client = grid->ClientRect();
  const POINT bottomRight = grid->ClientToScreen(POINT{client.right, client.bottom});
  // The form sits inside the grid's lower right corner: with that corner at 1000, 700 on screen it
  // covers 820, 400 to 1000, 700.
  return RECT{bottomRight.x - kCustomizationFormWidth, bottomRight.y - kCustomizationFormHeight, bottomRight.x,
              bottomRight.y};
}

void TcxGridTableController::SetCustomization(bool Value) {
  if (Value == Customization()) return;
  if (Value) {
    customizationForm_ = std::make_unique<TcxGridTableCustomizationForm>(this);
    customizationForm_->SetBoundsRect(GetCustomizationFormBounds());
    customizationForm_->Show();
  } else if (!customizationForm_->ComponentState().Contains(csDestroying)) {
    customizationForm_.reset();
  } else {
    // The form is already being destroyed, so ownership is only given up; a reset would delete it
    // a second time.
    customizationForm_.release();
  }
  TcxGridTableView* view = GridView();
  // A view on its way out gets no notification and no event, though the form is dealt with above.
  if (view->IsDestroying()) return;
  if (TcxCustomGrid* grid = Control()) grid->SendNotifications(gnkCustomization);
  if (view->OnCustomization) view->OnCustomization(view);
}

void TcxGridTableController::CustomizationFormDestroyed() {
  if (!destroying_) SetCustomization(false);
}

void TcxGridTableController::SetHeaderDragScrollPoint(POINT AClientPoint) {
  TcxGridScrollDirection direction = gsdNone;
  if (IcxGridColumnsLayout* layout = ColumnsLayout()) {
    // The columns' side edges, over the whole height of the site: the header lies above the rows.
    RECT client = layout->ClientBounds();
    const RECT site = Site()->ClientRect();
    client.top = site.top;
    client.bottom = site.bottom;
    if (PtInRect(&client, AClientPoint)) {
      // With columns from 0 to 300, x below 15 scrolls left and x from 285 on scrolls right. A
      // point outside the area leaves the direction at none and so stops the scrolling.
      if (AClientPoint.x < client.left + kHeaderDragScrollZone)
        direction = gsdLeft;
      else if (AClientPoint.x >= client.right - kHeaderDragScrollZone)
        direction = gsdRight;
    }
  }
  SetHeaderDragScrollDirection(direction);
}

void TcxGridTableController::SetHeaderDragScrollDirection(TcxGridScrollDirection AValue) {
  // An unchanged direction leaves the timer running; restarting it on every mouse move would keep
  // putting off the next tick.
  if (headerDragScrollDirection_ == AValue) return;
  headerDragScrollDirection_ = AValue;
  headerDragScrollTimer_.reset();
  if (AValue == gsdNone) return;
  headerDragScrollTimer_ = std::make_unique<TTimer>(nullptr);
  headerDragScrollTimer_->SetInterval(kHeaderDragScrollInterval);
  // The timer belongs to the controller, so the captured pointer does not outlive it.
  headerDragScrollTimer_->OnTimer = [this](TObject*) { HeaderDragScrollTimer(); };
}

void TcxGridTableController::HeaderDragScrollTimer() {
  int leftPos = leftPos_ + (headerDragScrollDirection_ == gsdLeft ? -kHorzScrollStep : kHorzScrollStep);
  // Clamped beforehand so that a tick at either end stops here, without repainting or repeating
  // the drag move.
  CheckLeftPos(leftPos);
  if (leftPos == leftPos_) return;
  SetLeftPos(leftPos);
  // The paint hides and shows the dragged image; the move again at the same point lets the drop
  // place follow the scrolled columns.
  TcxGridSite* site = Site();
  site->Update();
  // Handlers run by the scroll or the paint may have ended the drag, and then there is no move to
  // repeat.
  if (site->DragAndDropState() != dndDragging) return;
  bool accepted = false;
  site->DragAndDrop(site->ScreenToClient(cxGetMouseCursorPos()), accepted);
}

