/*
 * Paints a flat button and ties its pressed look to the life of a design menu. A left press asks
 * DropDownMenu for a menu, sets down_ and opens it; the menu's OwnerCloseUp callback leads to
 * MenuClosed, which releases the button and decides whether the next press is to be swallowed.
 * Mouse enter and leave messages only drive the raised edge.
 */
#include "dx/bars/dxBarCheckableButton.h"

#include "dx/bars/dxBarDesignMenu.h"
#include "dx/bars/dxBarServices.h"
#include "platform/forms/ControlMessages.h"
#include "platform/forms/Forms.h"
#include "platform/gdi/Controls.h"
#include "platform/win/Windows.h"

TRENVIK_IMPLEMENT_CLASS(TdxBarCheckableButton)

TRENVIK_MESSAGE_MAP(TdxBarCheckableButton) {
  M.On(CM_MOUSEENTER, &TdxBarCheckableButton::CMMouseEnter);
  M.On(CM_MOUSELEAVE, &TdxBarCheckableButton::CMMouseLeave);
}

TdxBarCheckableButton::TdxBarCheckableButton(TComponent* AOwner) : TGraphicControl(AOwner) {
  // The menu takes the mouse: the button must not hold the capture.
  SetControlStyle(ControlStyle() - TControlStyle{csCaptureMouse});
}

TdxBarCheckableButton::~TdxBarCheckableButton() {
  TdxBarDesignMenu* menu = OpenDesignMenu();
  // The callback holds this button's address, so it is removed before the button goes.
  if (down_ && menu) menu->OwnerCloseUp = nullptr;
}

void TdxBarCheckableButton::Paint() {
  Canvas()->Font()->Assign(Font());
  HDC dc = Canvas()->Handle();
  RECT r = ClientRect();
  FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
  TCustomForm* form = GetParentForm(this);
  // The raised edge appears under the mouse only while the parent form is the active window.
  const bool formActive = form && form->HandleAllocated() && GetActiveWindow() == form->Handle();
  if (down_)
    DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT);
  else if (mouseInControl_ && formActive)
    DrawEdge(dc, &r, BDR_RAISEDINNER, BF_RECT);
  if (down_) OffsetRect(&r, 1, 1);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  String caption = Caption();
  DrawText(dc, caption.c_str(), static_cast<int>(caption.size()), &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void TdxBarCheckableButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  inherited::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  // Set by MenuClosed and used up by a single press, so the press after it opens the menu again.
  if (ignoreNextPress_) {
    ignoreNextPress_ = false;
    return;
  }
  if (down_ || !DropDownMenu) return;
  TdxBarDesignMenu* menu = DropDownMenu();
  if (!menu) return;
  // The pressed look and the callback are both in place before the menu opens. The menu's corner
  // is the button's bottom left in screen coordinates.
  down_ = true;
  Repaint();
  menu->OwnerCloseUp = [this] { MenuClosed(); };
  menu->Open(ClientToScreen(POINT{0, Height()}), Height());
}

void TdxBarCheckableButton::MenuClosed() {
  down_ = false;
  POINT cursor{};
  GetCursorPos(&cursor);
  RECT screen = ClientRect();
  POINT topLeft = ClientToScreen(POINT{0, 0});
  OffsetRect(&screen, topLeft.x, topLeft.y);
  // If the left button is held over the control at closing time, that same press is about to
  // arrive in MouseDown. A menu closed from the keyboard leaves the flag false.
  ignoreNextPress_ = IsLeftButtonDown() && PtInRect(&screen, cursor);
  Invalidate();
}

void TdxBarCheckableButton::CMMouseEnter(TMessage& Message) {
  inherited::Dispatch(Message);
  mouseInControl_ = true;
  Invalidate();
}

void TdxBarCheckableButton::CMMouseLeave(TMessage& Message) {
  inherited::Dispatch(Message);
  mouseInControl_ = false;
  Invalidate();
}
