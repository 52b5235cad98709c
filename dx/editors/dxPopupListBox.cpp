/*
 * Shows list boxes as top-most pop-up windows with their own border and optional shadow, where
 * items are picked by hot tracking or by typing. One frame object holds border and shadow: it
 * reserves their space when the client area is calculated, paints them after the inherited
 * painting and is applied again on each resize. Changing either setting rebuilds an existing
 * window, so its layout and frame start afresh. The pick list adds a search text that grows with
 * the keys typed and selects the item beginning with it.
 */
#include "dx/editors/dxPopupListBox.h"

#include "platform/forms/native/ListBoxControls.h"
#include "platform/forms/native/NativeCommon.h"
#include "platform/win/Windows.h"

int PopupFrameWidth(TdxPopupBorder Border) {
  switch (Border) {
    case pbSingle: return 1;
    case pbFrame3D: return 4;
    case pbFlat: return 2;
    default: return 0;
  }
}

void TdxPopupListFrame::CalcClient(TMessage& Message) const {
  // Without WParam the message carries a single RECT instead, which lies at the same address as
  // rgrc[0], so both forms work. A pbFrame3D list of 100 by 80 keeps 92 by 72, less ShadowSize at
  // right and bottom.
  RECT& r = reinterpret_cast<NCCALCSIZE_PARAMS*>(Message.LParam)->rgrc[0];
  const int frame = PopupFrameWidth(Border);
  InflateRect(&r, -frame, -frame);
  if (Shadow) {
    r.right -= ShadowSize;
    r.bottom -= ShadowSize;
  }
}

void TdxPopupListFrame::Paint(HWND Window) const {
  const LONG style = GetWindowLong(Window, GWL_STYLE);
  DrawPopupFrame(Window, Border, (style & WS_HSCROLL) && (style & WS_VSCROLL), ShadowSize, Shadow);
}

TRENVIK_IMPLEMENT_CLASS(TCustomdxPopupListBox)
TRENVIK_IMPLEMENT_CLASS(TCustomdxPopupPickListBox)
TRENVIK_IMPLEMENT_CLASS(TdxPopupPickListBox)

TRENVIK_MESSAGE_MAP(TCustomdxPopupListBox) {
  M.On(WM_DRAWITEM, &TCustomdxPopupListBox::WMDrawItem);
  M.On(WM_MEASUREITEM, &TCustomdxPopupListBox::WMDrawItem);
  M.On(WM_NCCALCSIZE, &TCustomdxPopupListBox::WMNCCalcSize);
  M.On(WM_NCPAINT, &TCustomdxPopupListBox::WMNCPaint);
  M.On(WM_SIZE, &TCustomdxPopupListBox::WMSize);
}

TCustomdxPopupListBox::TCustomdxPopupListBox(TComponent* AOwner) : TCustomListBox(AOwner) {
  SetBorderStyle(bsNone);
}

void TCustomdxPopupListBox::CreateParams(TCreateParams& Params) {
  TCustomListBox::CreateParams(Params);
  // WS_CHILD and WS_POPUP exclude each other, so the one must go for the other; WS_BORDER goes
  // because frame_ draws the border.
  Params.Style = (Params.Style & ~(WS_CHILD | WS_BORDER)) | WS_POPUP;
  Params.ExStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW;
  Params.WindowClass.style = CS_SAVEBITS;
}

// A pop-up's owner is the top-level window, which knows nothing of the list: an owner-drawn list
// takes its own item messages and draws its items itself.
void TCustomdxPopupListBox::CreateWnd() {
  TCustomListBox::CreateWnd();
  MarkDroppedList(Handle(), Handle());
}

void TCustomdxPopupListBox::WMDrawItem(TMessage& Message) {
  // Both item messages share this handler: adding CN_BASE gives the notification a parent would
  // have reflected to the control.
  Message.Result = Perform(CN_BASE + Message.Msg, Message.WParam, Message.LParam);
}

void TCustomdxPopupListBox::WMNCCalcSize(TMessage& Message) {
  inherited::Dispatch(Message);
  frame_.CalcClient(Message);
}

void TCustomdxPopupListBox::WMNCPaint(TMessage& Message) {
  inherited::Dispatch(Message);
  frame_.Paint(Handle());
}

void TCustomdxPopupListBox::WMSize(TMessage& Message) {
  inherited::Dispatch(Message);
  frame_.ApplyShadowRegion(Handle());
}

void TCustomdxPopupListBox::SetPopupBorder(TdxPopupBorder Value) {
  if (frame_.Border == Value) return;
  frame_.Border = Value;
  if (HandleAllocated()) RecreateWnd();
}

void TCustomdxPopupListBox::SetShadow(bool Value) {
  if (frame_.Shadow == Value) return;
  frame_.Shadow = Value;
  if (HandleAllocated()) RecreateWnd();
}

void TCustomdxPopupListBox::MouseMove(TShiftState Shift, int X, int Y) {
  // Hot tracking: the item under the mouse is the selected one.
  const int item = ItemAtPos(POINT{X, Y}, true);
  // A point on no item keeps the selection, and an item already selected is not set again.
  if (item >= 0 && item != ItemIndex()) SetItemIndex(item);
  TCustomListBox::MouseMove(Shift, X, Y);
}

void TCustomdxPopupPickListBox::KeyPress(Char& Key) {
  // Backspace drops the whole search text, not just its last character.
  if (Key == u'\b' || Key == 27) {
    searchText_.clear();
    typed_.Reset();
  } else if (Key >= 32) {
    const DWORD now = GetTickCount();
    // Unsigned subtraction stays right when the tick count wraps to 0. After a pause of over two
    // seconds the key starts a new search.
    if (now - lastKeyTime_ > 2000) searchText_.clear();
    lastKeyTime_ = now;
    // A character outside the basic plane searches once, when both its halves have come.
    const String typed = typed_.Take(Key);
    const String before = searchText_;
    if (!typed.empty() && CharCount(searchText_) < 32) searchText_ += typed;
    if (searchText_ != before) {
      const LRESULT found = SendMessage(Handle(), LB_SELECTSTRING, static_cast<WPARAM>(-1),
                                        reinterpret_cast<LPARAM>(searchText_.c_str()));
      // A key that matches nothing is forgotten: with "ba" matching Banana, an x leaves "ba" and
      // the selection, and n still continues to "ban".
      if (found == LB_ERR) searchText_ = before;
    }
    Key = 0;
  }
  TCustomdxPopupListBox::KeyPress(Key);
}
