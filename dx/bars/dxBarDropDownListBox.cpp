/*
 * Shows a combo's strings in a pop-up list and lets the keyboard or mouse pick one. Fill copies
 * the strings and Measure turns their heights into running offsets, on which hit testing, painting
 * and scrolling all rest, so Fill comes before any of these. Keys pass the new selection on to the
 * combo's control at once, while hovering only moves the highlight. The combo's own item index is
 * set when the button is released in the list, after the open bars are closed. After a change of
 * size Resized brings the selection and the scroll bar up to date.
 */
#include "dx/bars/dxBarDropDownListBox.h"

#include <algorithm>

#include "dx/bars/dxBarCombo.h"
#include "dx/bars/dxBarComboControl.h"
#include "dx/bars/dxBarControl.h"
#include "dx/bars/dxBarServices.h"
#include "platform/classes/WeakComponent.h"
#include "platform/forms/Canvas.h"
#include "platform/gdi/Controls.h"
#include "platform/gdi/Draw.h"
#include "platform/win/ScrollBars.h"
#include "platform/win/Windows.h"

TRENVIK_IMPLEMENT_CLASS(TdxBarDropDownListBox)

TRENVIK_MESSAGE_MAP(TdxBarDropDownListBox) {
  M.On(WM_KEYDOWN, &TdxBarDropDownListBox::WMKeyDown);
  M.On(WM_MOUSEMOVE, &TdxBarDropDownListBox::WMMouseMove);
  M.On(WM_LBUTTONDOWN, &TdxBarDropDownListBox::WMLButtonDown);
  M.On(WM_LBUTTONUP, &TdxBarDropDownListBox::WMLButtonUp);
  M.On(WM_MOUSEACTIVATE, &TdxBarDropDownListBox::WMMouseActivate);
  M.On(WM_CAPTURECHANGED, &TdxBarDropDownListBox::WMCaptureChanged);
  M.On(WM_VSCROLL, &TdxBarDropDownListBox::WMVScroll);
  M.On(WM_MOUSEWHEEL, &TdxBarDropDownListBox::WMMouseWheel);
  M.On(WM_ERASEBKGND, &TdxBarDropDownListBox::WMEraseBkgnd);
  M.On(WM_NCCALCSIZE, &TdxBarDropDownListBox::WMNCCalcSize);
  M.On(WM_NCPAINT, &TdxBarDropDownListBox::WMNCPaint);
}

namespace {
// Must equal the thickness of the frame WMNCPaint draws, since WMNCCalcSize reserves this much on
// each side.
constexpr int kDropDownListBorder = 2;
}

TdxBarDropDownListBox::TdxBarDropDownListBox(TdxBarCustomCombo* ACombo) : TCustomControl(nullptr), combo_(ACombo) {
  SetVisible(false);
  SetColor(clWindow);
}

void TdxBarDropDownListBox::CreateParams(TCreateParams& Params) {
  inherited::CreateParams(Params);
  // Assigned, not added, so the inherited style bits are dropped and the window is a plain pop-up.
  Params.Style = WS_POPUP | WS_VSCROLL;
  Params.ExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
  // Windows keeps the pixels under the list and can restore them when it closes, sparing the
  // windows below a repaint.
  Params.WindowClass.style |= CS_SAVEBITS;
}

// Later changes to the combo's items stay unseen until the next call. The selection and scroll
// position are reset because they index the old strings.
void TdxBarDropDownListBox::Fill() {
  strings_.clear();
  for (int i = 0; i < combo_->Items()->Count(); ++i) strings_.push_back(combo_->Items()->Strings(i));
  itemIndex_ = -1;
  topIndex_ = 0;
  Measure();
}

void TdxBarDropDownListBox::Measure() {
  // One entry more than there are strings, so row i runs from tops_[i] to tops_[i + 1] even for
  // the last. Heights 16, 16 and 20 give 0, 16, 32, 52.
  tops_.assign(strings_.size() + 1, 0);
  for (size_t i = 0; i < strings_.size(); ++i) {
    int height = 0;
    combo_->MeasureItem(static_cast<int>(i), height);
    // A height from a form file or a handler may be anything: rows never overlap, and the tops stay
    // far from overflowing whatever the number of rows.
    height = std::clamp(height, 0, kLargestBarExtent);
    tops_[i + 1] = static_cast<int>(std::min<long long>(static_cast<long long>(tops_[i]) + height, 1 << 30));
  }
}

void TdxBarDropDownListBox::Resized() {
  EnsureVisible(itemIndex_);
  UpdateScrollBar();
  Invalidate();
}

int TdxBarDropDownListBox::RowsHeight(int Rows) const { return tops_[std::clamp(Rows, 0, Count())]; }

// Relative to the row at the top, so rows scrolled past get negative coordinates. Index must be a
// valid row, as the entry after it is read too.
RECT TdxBarDropDownListBox::ItemRect(int Index) {
  int offset = tops_[topIndex_];
  return RECT{0, tops_[Index] - offset, ClientWidth(), tops_[Index + 1] - offset};
}

int TdxBarDropDownListBox::ItemAtPos(POINT P) {
  RECT client = ClientRect();
  if (!PtInRect(&client, P)) return -1;
  int y = P.y + tops_[topIndex_];
  // The first offset beyond y belongs to the row after the one hit. With offsets 0, 16, 32, 52 and
  // row 1 on top, a click at 10 becomes 26, the search stops at 32 and the result is row 1. Below
  // the last row the index equals Count and becomes -1.
  auto it = std::upper_bound(tops_.begin(), tops_.end(), y);
  int index = static_cast<int>(it - tops_.begin()) - 1;
  return index >= 0 && index < Count() ? index : -1;
}

// Counts rows that fit whole: at 16 pixels each, a client height of 40 gives 2. It is at least 1,
// even when the list is empty or the first row is too tall.
int TdxBarDropDownListBox::VisibleRows() {
  int rows = 0;
  int height = ClientHeight();
  while (topIndex_ + rows < Count() && tops_[topIndex_ + rows + 1] - tops_[topIndex_] <= height) ++rows;
  return std::max(rows, 1);
}

void TdxBarDropDownListBox::SetTopIndex(int Value) {
  Value = std::clamp(Value, 0, std::max(Count() - 1, 0));
  if (topIndex_ == Value) return;
  topIndex_ = Value;
  UpdateScrollBar();
  Invalidate();
}

void TdxBarDropDownListBox::EnsureVisible(int Index) {
  if (Index < 0) return;
  if (Index < topIndex_) {
    SetTopIndex(Index);
    return;
  }
  if (Index < topIndex_ + VisibleRows()) return;
  // The first top from which the row's bottom still fits, found at once: scrolling there a row at a
  // time redrew the scroll bar for every row passed.
  const int fitsFrom = tops_[Index + 1] - ClientHeight();
  // With 16-pixel rows, a client height of 48 and row 5 wanted, fitsFrom is 96 - 48 = 48 and the
  // new top is row 3. The search ends at Index, so a row taller than the window becomes the top
  // itself.
  const int top = static_cast<int>(std::lower_bound(tops_.begin(), tops_.begin() + Index, fitsFrom) - tops_.begin());
  SetTopIndex(std::max(top, topIndex_));
}

void TdxBarDropDownListBox::SetItemIndex(int Value) {
  if (Value < -1 || Value >= Count()) Value = -1;
  if (itemIndex_ == Value) return;
  // The old row is invalidated before EnsureVisible, because ItemRect depends on the scroll
  // position. If the list does scroll, SetTopIndex invalidates all of it.
  if (HandleAllocated() && itemIndex_ >= 0) {
    RECT r = ItemRect(itemIndex_);
    InvalidateRect(Handle(), &r, FALSE);
  }
  itemIndex_ = Value;
  EnsureVisible(itemIndex_);
  if (HandleAllocated() && itemIndex_ >= 0) {
    RECT r = ItemRect(itemIndex_);
    InvalidateRect(Handle(), &r, FALSE);
  }
}

void TdxBarDropDownListBox::UpdateScrollBar() {
  if (!HandleAllocated()) return;
  SCROLLINFO info;
  info.fMask = SIF_ALL;
  info.nMin = 0;
  info.nMax = Count() - 1;
  info.nPage = static_cast<UINT>(VisibleRows());
  info.nPos = topIndex_;
  SetScrollInfo(Handle(), SB_VERT, &info, TRUE);
  // The bar's presence follows the combo's DropDownCount, not the number of rows that fit at the
  // moment.
  ShowScrollBar(Handle(), SB_VERT, Count() > combo_->DropDownCount());
}

void TdxBarDropDownListBox::Paint() {
  TCanvas* canvas = Canvas();
  HDC dc = canvas->Handle();
  RECT client = ClientRect();
  // Starting from 0 makes the fill below the rows cover the whole client area when the list is
  // empty.
  int bottom = 0;
  for (int i = topIndex_; i < Count() && bottom < client.bottom; ++i) {
    RECT r = ItemRect(i);
    TOwnerDrawState state;
    if (i == itemIndex_) state.Include(odSelected);
    // The colours are set before DrawItem so that the combo draws with them.
    canvas->Brush()->SetColor(i == itemIndex_ ? clHighlight : clWindow);
    canvas->Font()->SetColor(i == itemIndex_ ? clHighlightText : clWindowText);
    combo_->DrawItem(i, r, state);
    bottom = r.bottom;
  }
  RECT rest{0, bottom, client.right, client.bottom};
  if (!IsRectEmpty(&rest)) FillRect(dc, &rest, GetSysColorBrush(COLOR_WINDOW));
}

void TdxBarDropDownListBox::SelectionChanged() {
  TdxBarItemLink* link = combo_->CurItemLink();
  auto* control = link ? dynamic_cast<TdxBarComboControl*>(link->Control()) : nullptr;
  if (control && itemIndex_ >= 0) control->SetCurItemIndex(itemIndex_);
}

void TdxBarDropDownListBox::WMKeyDown(TMessage& Message) {
  if (Count() == 0) return;
  // With nothing selected the top string is selected first.
  int index = itemIndex_ < 0 ? topIndex_ : itemIndex_;
  int page = VisibleRows();
  switch (Message.WParam) {
    case VK_UP:
      index = std::max(index - 1, 0);
      break;
    case VK_DOWN:
      index = std::min(index + 1, Count() - 1);
      break;
    // A page step keeps one row in common with the last page: with 8 visible rows, row 10 leads to
    // row 3 here and to row 17 for VK_NEXT.
    case VK_PRIOR:
      index = std::max(index - page + 1, 0);
      break;
    case VK_NEXT:
      index = std::min(index + page - 1, Count() - 1);
      break;
    default:
      return;
  }
  SetItemIndex(index);
  SelectionChanged();
}

void TdxBarDropDownListBox::WMMouseMove(TMessage& Message) {
  POINT p{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)};
  RECT client = ClientRect();
  // Once the mouse has been inside the list, the release of the opening press counts as a choice.
  if (pressPending_ && PtInRect(&client, p)) pressPending_ = false;
  int index = ItemAtPos(p);
  if (index >= 0) SetItemIndex(index);
}

void TdxBarDropDownListBox::WMLButtonDown(TMessage& Message) {
  POINT p{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)};
  int index = ItemAtPos(p);
  if (index >= 0) SetItemIndex(index);
  // With the capture the release arrives here even when the mouse has left the list.
  SetCapture(Handle());
}

void TdxBarDropDownListBox::WMLButtonUp(TMessage& Message) {
  // Read before ReleaseCapture, which sends WM_CAPTURECHANGED, and that handler clears the flag.
  bool pending = pressPending_;
  ReleaseCapture();
  if (pending) return;
  POINT p{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)};
  RECT client = ClientRect();
  if (!PtInRect(&client, p)) return;
  // Copied to locals because this list may no longer exist after the closing loop, and its fields
  // must not be touched from then on.
  int index = itemIndex_;
  TdxBarCustomCombo* combo = combo_;
  if (TdxBarItemLink* link = combo->CurItemLink()) (link->ContainerLink() ? link->ContainerLink() : link)->BringToFront(true);
  // Closing the chain closes this list, and may free the control that opened it; the combo's
  // OnCloseUp may free the combo, and this list with it.
  const TWeakComponent<TdxBarCustomCombo> alive(combo);
  while (TCustomdxBarControl* active = ActiveBarControl()) {
    active->Close();
    // A bar that stays active after Close would keep the loop going for ever.
    if (ActiveBarControl() == active) break;
  }
  if (alive && index >= 0) combo->SetItemIndex(index);
}

// The click is still delivered, but the activation, and with it the edit's focus, stays where it
// was.
void TdxBarDropDownListBox::WMMouseActivate(TMessage& Message) { Message.Result = MA_NOACTIVATE; }

void TdxBarDropDownListBox::WMCaptureChanged(TMessage&) { pressPending_ = false; }

void TdxBarDropDownListBox::WMVScroll(TMessage& Message) {
  int page = VisibleRows();
  switch (LOWORD(Message.WParam)) {
    case SB_LINEUP:
      SetTopIndex(topIndex_ - 1);
      break;
    case SB_LINEDOWN:
      SetTopIndex(topIndex_ + 1);
      break;
    case SB_PAGEUP:
      SetTopIndex(topIndex_ - page);
      break;
    case SB_PAGEDOWN:
      SetTopIndex(topIndex_ + page);
      break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
      SetTopIndex(ScrollMessageThumbPos(Handle(), SB_VERT, Message.WParam));
      break;
    default:
      break;
  }
}

void TdxBarDropDownListBox::WMMouseWheel(TMessage& Message) {
  // Turning the wheel one notch away from the user gives 120 and moves the top 3 rows up;
  // SetTopIndex keeps it in range.
  SetTopIndex(topIndex_ - GET_WHEEL_DELTA_WPARAM(Message.WParam) / WHEEL_DELTA * 3);
}

// Paint covers the whole client area, so erasing first would only cause flicker.
void TdxBarDropDownListBox::WMEraseBkgnd(TMessage& Message) { Message.Result = 1; }

void TdxBarDropDownListBox::WMNCCalcSize(TMessage& Message) {
  // The message carries a parameter block or a bare rectangle, depending on WParam; in both cases
  // the window rectangle to shrink comes first.
  RECT* r = Message.WParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(Message.LParam)->rgrc[0]
                           : reinterpret_cast<RECT*>(Message.LParam);
  // The frame lies outside the scroll bar, which the default calculation takes off what is left.
  if (r) InflateRect(r, -kDropDownListBorder, -kDropDownListBorder);
  inherited::Dispatch(Message);
}

void TdxBarDropDownListBox::WMNCPaint(TMessage& Message) {
  // The default handling draws the scroll bar; the frame follows in the border left around it.
  inherited::Dispatch(Message);
  HDC dc = GetWindowDC(Handle());
  RECT r;
  GetWindowRect(Handle(), &r);
  // A window DC has its origin at the window's corner, so the screen rectangle is moved to 0, 0.
  OffsetRect(&r, -r.left, -r.top);
  if (combo_->BarManager() && combo_->BarManager()->Style() == bmsFlat) {
    FrameRect(dc, &r, GetSysColorBrush(COLOR_BTNSHADOW));
    InflateRect(&r, -1, -1);
    FrameRect(dc, &r, GetSysColorBrush(COLOR_WINDOW));
  } else {
    DrawEdge(dc, &r, EDGE_RAISED, BF_RECT);
  }
  ReleaseDC(Handle(), dc);
}
