// The lookup grid's keyboard and mouse: row and column moves, header clicks that sort, the popup's
// row following the mouse, closing on release, and automatic scrolling while the button is held
// above or below the rows.
#include <algorithm>

#include "cx/editors-ext/cxLookupGrid.h"
#include "platform/win/Input.h"

namespace {

// Keys and mouse events are turned into row and column moves, which end in FocusRow and
// ChangeFocusedColumnIndex, where indexes are clamped to what exists. A press on the rows sets
// pressedOnRows_, which lasts until MouseUp closes with a result or ResetMouseCaptureObject
// cancels it. While that press is held outside the rows, MouseMove starts a timer and
// AutoScrollTick keeps moving the focus every 50 milliseconds. Header clicks take a separate path
// and change the sorting in the data controller.
constexpr Cardinal kLookupGridAutoScrollInterval = 50;

}  // namespace

void TcxCustomLookupGrid::FocusRow(int ARowIndex) {
  const int rowCount = dataController_->GetRowCount();
  // With no rows the upper bound would be -1, below the lower one, which std::clamp does not
  // allow. With 10 rows, a request for -1 gives row 0 and one for 12 gives row 9, so callers may
  // overshoot.
  if (rowCount == 0) return;
  dataController_->ChangeFocusedRowIndex(std::clamp(ARowIndex, 0, rowCount - 1));
}

void TcxCustomLookupGrid::ChangeFocusedColumnIndex(int AIndex) {
  const int count = columns_->Count();
  if (count == 0) return;
  AIndex = std::clamp(AIndex, 0, count - 1);
  // No focused column counts as -1, so after clamping it never equals the target and the first
  // move always sets a column.
  const int current = focusedColumn_ ? focusedColumn_->Index() : -1;
  if (AIndex == current) return;
  SetFocusedColumn(columns_->Items(AIndex));
  MakeFocusedRowVisible();
}

// In grid mode the rows at hand may be only part of the data, so at their edge the controller
// scrolls by one record before the focus moves. With 10 rows and the focus on row 9, a scroll that
// does not reach the end lowers row to 8, and FocusRow(9) keeps the focus on the bottom row.
void TcxCustomLookupGrid::MoveFocusedRow(bool ADown) {
  TcxCustomDataController* controller = dataController_.get();
  int row = FocusedRowIndex();
  if (controller->IsGridMode()) {
    if (ADown && row == controller->GetRowCount() - 1 && !controller->IsEOF()) {
      controller->ScrollBy(1);
      if (!controller->IsEOF()) --row;
    } else if (!ADown && row == 0 && !controller->IsBOF()) {
      controller->ScrollBy(-1);
      if (!controller->IsBOF()) ++row;
    }
  }
  FocusRow(ADown ? row + 1 : row - 1);
  SetFocusedSelected(true);
}

void TcxCustomLookupGrid::KeyDown(WORD& Key, TShiftState Shift) {
  TcxControl::KeyDown(Key, Shift);
  // Decides whether Home and End go to the first or last row, or to the first or last column.
  const bool ctrlOrRowSelect = Shift.Contains(ssCtrl) || options_->RowSelect();
  switch (Key) {
    case VK_RETURN:
      DoCloseUp(FocusedRowIndex() != -1);
      break;
    case VK_PRIOR:
      // The focused row is brought into view first, so that comparing it with topRowIndex_ makes
      // sense. The first press goes to the top visible row, and only a press made there turns the
      // page.
      MakeFocusedRowVisible();
      if (FocusedRowIndex() == topRowIndex_) PageUp();
      FocusRow(topRowIndex_);
      break;
    case VK_NEXT:
      MakeFocusedRowVisible();
      // The last row that fits completely: with top row 5 and 8 whole rows it is row 12.
      if (FocusedRowIndex() == topRowIndex_ + viewInfo_->WholeRowCount - 1) PageDown();
      FocusRow(topRowIndex_ + viewInfo_->WholeRowCount - 1);
      break;
    case VK_END:
      if (ctrlOrRowSelect)
        dataController_->GotoLast();
      else
        ChangeFocusedColumnIndex(columns_->Count() - 1);
      break;
    case VK_HOME:
      if (ctrlOrRowSelect)
        dataController_->GotoFirst();
      else
        ChangeFocusedColumnIndex(0);
      break;
    case VK_LEFT:
    case VK_RIGHT:
      // Without a focused column, Right gives index 0 and Left gives -2, which is clamped to 0.
      ChangeFocusedColumnIndex((focusedColumn_ ? focusedColumn_->Index() : -1) + (Key == VK_LEFT ? -1 : 1));
      break;
    case VK_UP:
    case VK_DOWN:
      MoveFocusedRow(Key == VK_DOWN);
      break;
    default:
      break;
  }
}

void TcxCustomLookupGrid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TcxControl::MouseDown(Button, Shift, X, Y);
  const TcxLookupGridHitInfo hit = viewInfo_->HitTest({X, Y});
  if (hit.Kind == TcxLookupGridHitInfo::htHeader) {
    DoHeaderClick(hit.ColumnIndex, Shift);
  } else if (hit.RowIndex != -1) {
    DoRowMouseDown(hit.RowIndex, hit.ColumnIndex, Shift);
    // Set only for a press on a row, so releasing the button after a header click does not reach
    // DoCloseUp.
    pressedOnRows_ = true;
  }
}

void TcxCustomLookupGrid::MouseMove(TShiftState Shift, int X, int Y) {
  TcxControl::MouseMove(Shift, X, Y);
  if (!MouseCapture()) {
    // Swallows a single move and clears the flag, so the focus does not jump to the row under the
    // pointer on that one event.
    if (ignoreMouseMove_) {
      ignoreMouseMove_ = false;
      return;
    }
    if (!popupMode_) return;
  }
  const TcxLookupGridHitInfo hit = viewInfo_->HitTest({X, Y});
  const RECT& rows = viewInfo_->FullRowArea;
  // Scrolling needs a press that began on the rows and still holds the mouse; 1 stands for above
  // and 2 for below. The area tested ends with the last whole row, so a pointer over a partly
  // visible row at the bottom scrolls as well.
  if (pressedOnRows_ && MouseCapture() && (Y < rows.top || Y > rows.bottom)) {
    SetAutoScroll(Y < rows.top ? 1 : 2);
    return;
  }
  SetAutoScroll(0);
  if (hit.RowIndex != -1) {
    FocusRow(hit.RowIndex);
    SetFocusedSelected(true);
  }
}

void TcxCustomLookupGrid::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TcxControl::MouseUp(Button, Shift, X, Y);
  SetAutoScroll(0);
  const TcxLookupGridHitInfo hit = viewInfo_->HitTest({X, Y});
  if (pressedOnRows_) {
    // Cleared before DoCloseUp, so code run from there no longer sees a press in progress.
    // Releasing away from the rows passes false.
    pressedOnRows_ = false;
    DoCloseUp(hit.RowIndex != -1);
  }
}

// Ends a held press without calling DoCloseUp, so nothing is picked.
void TcxCustomLookupGrid::ResetMouseCaptureObject() {
  TcxControl::ResetMouseCaptureObject();
  SetAutoScroll(0);
  pressedOnRows_ = false;
}

TRENVIK_MESSAGE_MAP(TcxCustomLookupGrid) { M.On(WM_CAPTURECHANGED, &TcxCustomLookupGrid::WMCaptureChanged); }

// The mouse taken by another window, or let go while the button is still held: the release will
// not come here, so the held press ends as a cancel would end it (our own release on the button's
// way up is left to MouseUp).
void TcxCustomLookupGrid::WMCaptureChanged(TMessage& Message) {
  inherited::Dispatch(Message);
  const HWND taker = reinterpret_cast<HWND>(Message.LParam);
  // HandleAllocated comes first because reading Handle() of a control without a window would
  // create one.
  const bool ours = HandleAllocated() && taker == Handle();
  // A negative GetKeyState means the button is still down.
  if (!ours && (taker || GetKeyState(VK_LBUTTON) < 0)) ResetMouseCaptureObject();
}

void TcxCustomLookupGrid::DoRowMouseDown(int ARowIndex, int AColumnIndex, TShiftState) {
  FocusRow(ARowIndex);
  // A column index of -1 means the press met no cell, and the focused column stays.
  if (AColumnIndex != -1) ChangeFocusedColumnIndex(AColumnIndex);
}

void TcxCustomLookupGrid::DoHeaderClick(int AColumnIndex, TShiftState AShift) {
  if (!options_->ColumnSorting() || AColumnIndex < 0 || AColumnIndex >= columns_->Count()) return;
  TcxLookupGridColumn* column = columns_->Items(AColumnIndex);
  if (!column->Sorting()) return;
  {
    TcxLookupGridUpdateScope update(this);
    if (AShift.Contains(ssCtrl)) {
      column->SetSortOrder(soNone);
    } else {
      // Read before ClearSorting wipes it. An ascending column turns descending, and an unsorted
      // or descending one turns ascending. Shift keeps the sorting of the other columns; Ctrl
      // takes this column out of it.
      const TcxDataSortOrder order = column->SortOrder();
      if (!AShift.Contains(ssShift)) dataController_->ClearSorting(true);
      column->SetSortOrder(order == soAscending ? soDescending : soAscending);
    }
  }
  // Runs after the inner block has closed the update scope, once the new row order can take
  // effect.
  MakeFocusedRowVisible();
}

// --- Automatic scrolling ---

void TcxCustomLookupGrid::SetAutoScroll(int ADirection) {
  // An unchanged direction keeps the running timer; restarting it on each mouse move would keep
  // pushing the next tick back.
  if (ADirection == autoScrollDirection_) return;
  autoScrollTimer_.reset();
  autoScrollDirection_ = ADirection;
  if (ADirection == 0) return;
  autoScrollTimer_ = std::make_unique<TTimer>(nullptr);
  autoScrollTimer_->SetInterval(kLookupGridAutoScrollInterval);
  autoScrollTimer_->OnTimer = [this](TObject*) { AutoScrollTick(); };
}

void TcxCustomLookupGrid::AutoScrollTick() {
  // A pointer held still sends no mouse moves, so each tick asks for the cursor position itself.
  POINT p{};
  GetCursorPos(&p);
  p = ScreenToClient(p);
  const RECT& rows = viewInfo_->FullRowArea;
  int row;
  // Above the rows the target is the row before the top one, such as 4 when the top is 5. The
  // result may lie outside the data, as FocusRow clamps it. Back inside the rows a tick does
  // nothing.
  if (p.y < rows.top)
    row = topRowIndex_ - 1;
  else if (p.y > rows.bottom)
    row = topRowIndex_ + viewInfo_->WholeRowCount + 1;
  else
    return;
  FocusRow(row);
  MakeFocusedRowVisible();
  SetFocusedSelected(false);
}
