// The grid opening a column's filter drop-down under its header, and routing input to it while it
// shows: keys go to the list, mouse messages over it too, a lost focus closes it.
#include <algorithm>
#include <climits>

#include "dx/dbgrid/dxDBGrid.h"
#include "dx/dbgrid/dxDBGridFilterDropDown.h"
#include "platform/win/Windows.h"

// Places the filter list under a column's header and lets the grid steer it while it shows. The
// list is made on first use and then kept, being refilled and measured anew at each opening. It is
// shown without activation, so the keyboard focus can stay with the grid; WndProc therefore offers
// each message to the routing first and passes on to the inherited handling only what the routing
// did not consume. The visible flag decides whether anything is routed.
void TCustomdxDBGrid::ShowFilterDropDown(int ColumnIndex) {
  TdxTreeListDrawInfo info;
  CalcDrawInfo(info);
  const TdxTreeListHeaderItem* header = info.FindHeader(ColumnIndex);
  if (!header || IsRectEmpty(&header->Rect) || !GetDBColumn(ColumnIndex)) return;
  const RECT rect = header->Rect;
  if (!filterDropDown_) filterDropDown_ = std::make_unique<TdxDBGridFilterPopupListBox>(nullptr, this);
  TdxDBGridFilterPopupListBox* list = filterDropDown_.get();
  list->SetVisible(false);
  list->SetParent(this);
  list->SetColumn(GetDBColumn(ColumnIndex));
  list->SetIntegralHeight(true);
  list->SetColor(Color());
  list->Font()->Assign(Font());
  list->SetPopupBorder(LookAndFeel() == lfUltraFlat ? pbSingle : pbFlat);
  list->HandleNeeded();
  list->Fill();

  const TdxDBGridFilter* filter = Filter();
  const int count = list->Items()->Count();
  // DropDownCount caps the height, and 0 or less means no cap: with 12, a list of 40 entries shows
  // 12 rows and one of 5 shows 5.
  const int rows =
      filter->DropDownCount() > 0 && count >= filter->DropDownCount() ? filter->DropDownCount() : count;
  list->SetClientHeight(rows * list->ItemHeight());
  list->SetWidth(rect.right - rect.left);
  int width = filter->DropDownWidth();
  // A DropDownWidth of 0 means automatic: at least the header's width, and wider if an entry's
  // text needs it.
  if (width == 0) {
    width = list->ClientWidth();
    for (int i = 0; i < count; ++i)
      width = std::max(width, list->Canvas()->TextWidth(list->Items()->Strings(i)));
  }
  // A width given at the integer's end still leaves room for the frame without overflowing.
  list->SetClientWidth(static_cast<int>(std::min<Int64>(Int64(width) + 4, INT_MAX)));
  if (list->Width() < width) list->SetWidth(width);

  POINT at = ClientToScreen(POINT{rect.left, rect.bottom});
  AdjustPopupPosition(at, list->Width(), list->Height(), rect.bottom - rect.top);
  SetWindowPos(list->Handle(), HWND_TOP, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  filterDropDownVisible_ = true;
}

TdxDBGridFilterPopupListBox* TCustomdxDBGrid::FilterDropDown() const { return filterDropDown_.get(); }

void TCustomdxDBGrid::CloseFilterDropDown(bool Accept) {
  // CloseUp returns at once when the list is already hidden, so repeated closing does no harm.
  if (filterDropDown_) filterDropDown_->CloseUp(Accept);
}

void TCustomdxDBGrid::CancelDragSizing() {
  CloseFilterDropDown(false);
  TCustomdxDBTreeListControl::CancelDragSizing();
}

bool TCustomdxDBGrid::RouteFilterDropDownMessage(TMessage& Message) {
  if (!filterDropDownVisible_ || !filterDropDown_) return false;
  TdxDBGridFilterPopupListBox* list = filterDropDown_.get();
  switch (Message.Msg) {
    case WM_KEYDOWN:
    case WM_CHAR:
    case WM_SYSKEYDOWN:
      Message.Result = SendMessage(list->Handle(), Message.Msg, Message.WParam, Message.LParam);
      return true;
    case WM_KILLFOCUS:
    case WM_CANCELMODE:
      // Focus moving to the list itself, as a click on it causes, must not close it before the
      // choice is made.
      if (Message.Msg == WM_KILLFOCUS && reinterpret_cast<HWND>(Message.WParam) == list->Handle())
        return false;
      CloseFilterDropDown(false);
      return false;
    default:
      break;
  }
  if (Message.Msg < WM_MOUSEFIRST || Message.Msg > WM_MOUSELAST) return false;
  // The position arrives relative to the grid, so it goes through screen coordinates to be tested
  // against the list's window and then made relative to the list.
  POINT screen = ClientToScreen(POINT{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)});
  RECT bounds;
  GetWindowRect(list->Handle(), &bounds);
  if (PtInRect(&bounds, screen)) {
    POINT local = list->ScreenToClient(screen);
    Message.Result = SendMessage(list->Handle(), Message.Msg, Message.WParam, MAKELPARAM(local.x, local.y));
    return true;
  }
  // Outside the list only the left button and moves reach the grid.
  return !(Message.Msg == WM_LBUTTONDOWN || Message.Msg == WM_LBUTTONUP || Message.Msg == WM_MOUSEMOVE);
}

void TCustomdxDBGrid::WndProc(TMessage& Message) {
  // True means the message was consumed; after closing the list for a lost focus the routing
  // returns false, so the grid still handles that message itself.
  if (RouteFilterDropDownMessage(Message)) return;
  TCustomdxDBTreeListControl::WndProc(Message);
}
