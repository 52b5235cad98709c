/*
 * Runs a platform list box whose input is handed on to a container and whose native scroll bars
 * are covered by look-and-feel bars. WndProc lets the inherited handling finish first and then,
 * for messages that can change the scrolling, calls UpdateScrollBars, which copies place, state
 * and range of the native bars onto the two bars. These are children of the list box's parent, not
 * of the list box, so they have to follow its parent, visibility and lifetime. A scroll on such a
 * bar travels the other way, as WM_HSCROLL or WM_VSCROLL to the native window procedure. Input
 * handlers may free the list box, so they test a weak reference before touching members again.
 */
#include "cx/foundation/cxListBox.h"
#include "platform/classes/Published.h"
#include "platform/rtl/ScopeExit.h"

#include <utility>

#include "platform/forms/native/ListBoxControls.h"
#include "platform/win/Windows.h"

// The constructor takes the border away: the stream default says so, or a border turned on would read
// back as none.
TRENVIK_PUBLISHED(TcxCustomInnerListBox) {
  P.Property("BorderStyle", &TcxCustomInnerListBox::BorderStyle, &TcxCustomInnerListBox::SetBorderStyle)
      .Default(bsNone);
}
TRENVIK_IMPLEMENT_CLASS(TcxInnerListBox)

TRENVIK_MESSAGE_MAP(TcxCustomInnerListBox) {
  M.On(WM_GETDLGCODE, &TcxCustomInnerListBox::WMGetDlgCode);
  M.On(WM_SETFOCUS, &TcxCustomInnerListBox::WMSetFocus);
  M.On(WM_KILLFOCUS, &TcxCustomInnerListBox::WMKillFocus);
  M.On(WM_NCCALCSIZE, &TcxCustomInnerListBox::WMNCCalcSize);
  M.On(WM_NCPAINT, &TcxCustomInnerListBox::WMNCPaint);
  M.On(WM_WINDOWPOSCHANGED, &TcxCustomInnerListBox::WMWindowPosChanged);
  M.On(CM_MOUSEENTER, &TcxCustomInnerListBox::CMMouseEnter);
  M.On(CM_MOUSELEAVE, &TcxCustomInnerListBox::CMMouseLeave);
}

TcxCustomInnerListBox::TcxCustomInnerListBox(TComponent* AOwner) : TListBox(AOwner) {
  cxCanvas_ = std::make_unique<TcxCanvas>(Canvas());
  lookAndFeel_ = std::make_unique<TcxLookAndFeel>(this);
  SetBorderStyle(bsNone);
  SetControlStyle(ControlStyle() + TControlStyle{csDoubleClicks});
  SetParentColor(false);
  SetParentFont(true);
  // The bars are made last: MakeScrollBar gives each of them lookAndFeel_ as its master, so that
  // object has to exist by now.
  hScrollBar_ = MakeScrollBar(sbHorizontal);
  vScrollBar_ = MakeScrollBar(sbVertical);
}

TcxCustomInnerListBox::~TcxCustomInnerListBox() {
  // A bar shown sits on the list box's parent: it goes with the list box, or it would stay there as a
  // stale bar in the parent's tab order. A bar its parent freed first has told us already.
  // Each is forgotten before it goes: its parent repaints meanwhile and asks the list box for the other.
  for (TcxScrollBar** slot : {&hScrollBar_, &vScrollBar_})
    if (TcxScrollBar* bar = std::exchange(*slot, nullptr)) {
      bar->RemoveFreeNotification(this);
      delete bar;
    }
  // By now both bars are gone, so no bar's look and feel still has this one as its master.
  lookAndFeel_.reset();
  cxCanvas_.reset();
}

// The bar gets no owner, so the destructor has to delete it. FreeNotification covers the other
// case, a parent that frees the bar first: Notification then clears the pointer. The bar stays
// hidden and without a parent until UpdateScrollBar shows it.
TcxScrollBar* TcxCustomInnerListBox::MakeScrollBar(TScrollBarKind AKind) {
  auto* bar = new TcxScrollBar(nullptr);
  bar->FreeNotification(this);
  bar->SetKind(AKind);
  bar->SetSmallChange(1);
  bar->SetVisible(false);
  bar->LookAndFeel()->SetMasterLookAndFeel(lookAndFeel_.get());
  const UINT msg = AKind == sbHorizontal ? WM_HSCROLL : WM_VSCROLL;
  const int nativeBar = AKind == sbHorizontal ? SB_HORZ : SB_VERT;
  bar->OnScroll = [this, bar, msg, nativeBar](TObject*, TScrollCode Code, int& Pos) {
    if (!HandleAllocated()) return;
    // Calls the native procedure directly and so skips this class's WndProc, which would answer
    // the same message with UpdateScrollBars while the bar is still in its own scroll event.
    CallWindowProc(DefWndProc(), Handle(), msg, MAKEWPARAM(static_cast<WORD>(Code), static_cast<WORD>(Pos)),
                   reinterpret_cast<LPARAM>(bar->HandleAllocated() ? bar->Handle() : nullptr));
    // Hands back the position the native bar really reached, which differs from the one asked for
    // when, for example, the list is already at its end.
    Pos = GetScrollPos(Handle(), nativeBar);
  };
  return bar;
}

void TcxCustomInnerListBox::Notification(TComponent* AComponent, TOperation Operation) {
  TListBox::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == hScrollBar_) hScrollBar_ = nullptr;
  if (AComponent == vScrollBar_) vScrollBar_ = nullptr;
}

// --- Scroll bars ---

void TcxCustomInnerListBox::UpdateScrollBar(TcxScrollBar* ABar, LONG AObject, int ANativeBar) {
  if (!ABar) return;
  bool visible = false;
  // The bars live on the parent: a hidden list box must not leave them drawn there.
  if (Count() > 0 && Parent() && Visible()) {
    SCROLLBARINFO info;
    if (GetScrollBarInfo(Handle(), AObject, &info) && !(info.rgstate[0] & STATE_SYSTEM_INVISIBLE)) {
      visible = true;
      ABar->SetEnabled(!(info.rgstate[0] & STATE_SYSTEM_UNAVAILABLE));
      RECT r = info.rcScrollBar;
      // rcScrollBar is in screen coordinates, while the bar is placed in the client area of the
      // parent.
      const POINT tl = Parent()->ScreenToClient({r.left, r.top});
      ABar->SetBounds(tl.x, tl.y, r.right - r.left, r.bottom - r.top);
    }
  }
  if (visible) {
    // Putting the bar on the parent can send messages that lead back to UpdateScrollBars. While
    // the count is above zero that method returns at once, so the bars are not updated again
    // halfway through.
    ++scrollBarsLockCount_;
    TScopeExit done([this] { --scrollBarsLockCount_; });
    ABar->SetParent(Parent());
    ABar->SetCtl3D(false);
    ABar->BringToFront();
  } else {
    ABar->SetParent(nullptr);
  }
  ABar->SetVisible(visible);
  if (!visible) return;
  SCROLLINFO si{};
  si.cbSize = sizeof(si);
  si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
  GetScrollInfo(Handle(), ANativeBar, &si);
  // Keeps the page within the maximum: a range of 0 to 9 with a page of 10 is passed on as page 9.
  const int page = std::min(static_cast<int>(si.nPage), si.nMax);
  ABar->SetScrollInfo(si.nMin, si.nMax, si.nPos, page, true);
}

void TcxCustomInnerListBox::SetParent(TWinControl* AParent) {
  TListBox::SetParent(AParent);
  // A new parent gets the bars back when the list box's window is made there.
  for (TcxScrollBar* bar : {hScrollBar_, vScrollBar_})
    if (bar && bar->Parent() && bar->Parent() != Parent()) {
      // The bar is detached rather than moved, also when the list box now has no parent; otherwise
      // it would stay drawn on the old one.
      bar->SetVisible(false);
      bar->SetParent(nullptr);
    }
}

void TcxCustomInnerListBox::UpdateScrollBars() {
  if (IsDestroying() || scrollBarsLockCount_ > 0 || !cxIsGetScrollBarInfoAvailable() || !HandleAllocated()) return;
  // WMNCCalcSize tests this flag, so a frame calculation set off by the work below does not start
  // a second round. The scope exit clears it however the method is left.
  calculating_ = true;
  TScopeExit done([this] { calculating_ = false; });
  UpdateScrollBar(hScrollBar_, OBJID_HSCROLL, SB_HORZ);
  UpdateScrollBar(vScrollBar_, OBJID_VSCROLL, SB_VERT);
}

RECT TcxCustomInnerListBox::GetSizeGripRect() {
  if (!hScrollBar_ || !vScrollBar_ || !hScrollBar_->Visible() || !vScrollBar_->Visible() || !Parent()) return {};
  // The bars' positions are relative to the parent, the result to the list box's window, so the
  // corner goes through screen coordinates. With the list box at (10, 10), a vertical bar at left
  // 193 and a horizontal one at top 93, both 17 thick, the corner is (183, 83, 200, 100).
  POINT p = Parent()->ClientToScreen({vScrollBar_->Left(), hScrollBar_->Top()});
  RECT window;
  GetWindowRect(Handle(), &window);
  p.x -= window.left;
  p.y -= window.top;
  return {p.x, p.y, p.x + vScrollBar_->Width(), p.y + hScrollBar_->Height()};
}

// --- Window procedure ---

void TcxCustomInnerListBox::WndProc(TMessage& Message) {
  // With automatic dragging on the container, a press starts its drag and never reaches the list,
  // so it selects nothing.
  if ((Message.Msg == WM_LBUTTONDOWN || Message.Msg == WM_LBUTTONDBLCLK) && container_ &&
      container_->DragMode() == dmAutomatic) {
    container_->BeginAutoDrag();
    return;
  }
  const TWeakComponent<TControl> self(this);
  TListBox::WndProc(Message);
  if (!self) return;
  // Runs after the inherited handling, because only then do the native bars show the new range and
  // position.
  switch (Message.Msg) {
    case WM_CREATE:
    case WM_WINDOWPOSCHANGED:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case LB_ADDSTRING:
    case LB_INSERTSTRING:
    case LB_DELETESTRING:
    case LB_RESETCONTENT:
    case LB_SETHORIZONTALEXTENT:
    case LB_SETTOPINDEX:
    case WM_MOUSEMOVE:
    case WM_MOUSEWHEEL:
    // The list scrolls itself to the item a key, a typed letter or the program chooses.
    case WM_KEYDOWN:
    case WM_CHAR:
    case LB_SETCURSEL:
    case LB_SETCARETINDEX:
    case LB_SELECTSTRING:
    case CM_WININICHANGE:
    case CM_VISIBLECHANGED:
      UpdateScrollBars();
      break;
    default:
      break;
  }
}

void TcxCustomInnerListBox::WMNCCalcSize(TMessage& Message) {
  inherited::Dispatch(Message);
  if (!calculating_) UpdateScrollBars();
}

void TcxCustomInnerListBox::WMNCPaint(TMessage& Message) {
  inherited::Dispatch(Message);
  if (!cxIsGetScrollBarInfoAvailable() || !hScrollBar_ || !vScrollBar_) return;
  if (!hScrollBar_->Visible() || !vScrollBar_->Visible()) return;
  const RECT grip = GetSizeGripRect();
  // The corner lies outside the client area, so it needs the window's own context, whose origin
  // matches the window coordinates of GetSizeGripRect.
  HDC dc = GetWindowDC(Handle());
  FillRect(dc, &grip, GetSysColorBrush(COLOR_BTNFACE));
  ReleaseDC(Handle(), dc);
}

void TcxCustomInnerListBox::WMWindowPosChanged(TMessage& Message) {
  inherited::Dispatch(Message);
  if (IsDestroying() || !hScrollBar_ || !vScrollBar_ || !hScrollBar_->Visible() || !vScrollBar_->Visible()) return;
  const RECT grip = GetSizeGripRect();
  HRGN rgn = CreateRectRgnIndirect(&grip);
  SendMessage(Handle(), WM_NCPAINT, reinterpret_cast<WPARAM>(rgn), 0);
  DeleteObject(rgn);
}

void TcxCustomInnerListBox::WMGetDlgCode(TMessage& Message) {
  inherited::Dispatch(Message);
  if (!container_) return;
  Message.Result |= DLGC_WANTCHARS;
  // GetKeyState is negative while the key is down: Tab goes to the list, but Ctrl+Tab is left to
  // dialog navigation. Without a container the inherited answer stands.
  if (GetKeyState(VK_CONTROL) >= 0) Message.Result |= DLGC_WANTTAB;
}

void TcxCustomInnerListBox::WMSetFocus(TMessage& Message) {
  inherited::Dispatch(Message);
  // WParam is the window that lost the focus. When that is the container itself, the focus has
  // only moved inwards and the container is not told.
  if (container_ && !cxContainerDestroying(container_) && !IsDestroying() &&
      !(container_->HandleAllocated() && reinterpret_cast<HWND>(Message.WParam) == container_->Handle()))
    container_->FocusChanged();
}

void TcxCustomInnerListBox::WMKillFocus(TMessage& Message) {
  inherited::Dispatch(Message);
  if (container_ && !cxContainerDestroying(container_)) container_->FocusChanged();
}

// The message goes on to the container first, whose handlers may free it with the list.
void TcxCustomInnerListBox::CMMouseEnter(TMessage& Message) {
  const TWeakComponent<TControl> self(this);
  inherited::Dispatch(Message);
  if (self) MouseEnter(reinterpret_cast<TControl*>(Message.LParam));
}

void TcxCustomInnerListBox::CMMouseLeave(TMessage& Message) {
  const TWeakComponent<TControl> self(this);
  inherited::Dispatch(Message);
  if (self) MouseLeave(reinterpret_cast<TControl*>(Message.LParam));
}

void TcxCustomInnerListBox::MouseLeave(TControl*) {
  if (container_) container_->ShortRefreshContainer(true);
}

// --- Forwarding to the container ---

// The list's own click handlers may free the container, and the list with it.
void TcxCustomInnerListBox::Click() {
  const TWeakComponent<TControl> self(this);
  TListBox::Click();
  if (!self || !container_) return;
  // The native list may have scrolled during the click; the vertical bar counts in items, so the
  // first item in view is its position.
  if (vScrollBar_) vScrollBar_->SetPosition(TopIndex());
  container_->Click();
}

void TcxCustomInnerListBox::DblClick() {
  const TWeakComponent<TControl> self(this);
  TListBox::DblClick();
  if (self && container_) container_->DblClick();
}

// The container's key handlers may free it, and the list with it (a key that closes what the list
// belongs to): the list's own handling then does not run.
void TcxCustomInnerListBox::KeyDown(WORD& Key, TShiftState Shift) {
  const TWeakComponent<TControl> self(this);
  if (container_) container_->KeyDown(Key, Shift);
  // The container sees the key first and uses it up by setting it to 0.
  if (self && Key != 0) TListBox::KeyDown(Key, Shift);
}

void TcxCustomInnerListBox::KeyPress(Char& Key) {
  const TWeakComponent<TControl> self(this);
  // Tab is wanted in WMGetDlgCode for the key-down handlers; its character is dropped here. Return
  // below does reach the container, but not the list.
  if (Key == VK_TAB) Key = 0;
  if (container_) {
    container_->KeyPress(Key);
    if (Key == VK_RETURN) Key = 0;
  }
  if (self && Key != 0) TListBox::KeyPress(Key);
}

void TcxCustomInnerListBox::KeyUp(WORD& Key, TShiftState Shift) {
  const TWeakComponent<TControl> self(this);
  if (Key == VK_TAB) Key = 0;
  if (container_) container_->KeyUp(Key, Shift);
  if (self && Key != 0) TListBox::KeyUp(Key, Shift);
}

// The list's own mouse handlers may free it (a choice that closes what the list belongs to).
void TcxCustomInnerListBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  const TWeakComponent<TControl> self(this);
  TListBox::MouseDown(Button, Shift, X, Y);
  if (!self || !container_) return;
  // The container may be freed by its own MouseDown, so the flag is cleared through a weak
  // reference. It is set only while the press is being forwarded.
  const TWeakComponent<TcxContainer> container(container_);
  container->InnerMouseDown = true;
  TScopeExit done([&container] {
    if (container) container->InnerMouseDown = false;
  });
  // Shifts the point from the list box to the container: a press at (5, 8) in a list box at (2, 2)
  // arrives as (7, 10).
  container->MouseDown(Button, Shift, X + Left(), Y + Top());
}

void TcxCustomInnerListBox::MouseMove(TShiftState Shift, int X, int Y) {
  const TWeakComponent<TControl> self(this);
  TListBox::MouseMove(Shift, X, Y);
  if (self && container_) container_->MouseMove(Shift, X + Left(), Y + Top());
}

void TcxCustomInnerListBox::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  const TWeakComponent<TControl> self(this);
  TListBox::MouseUp(Button, Shift, X, Y);
  if (self && container_) container_->MouseUp(Button, Shift, X + Left(), Y + Top());
}

bool TcxCustomInnerListBox::DoMouseWheel(TShiftState Shift, int WheelDelta, POINT MousePos) {
  if (!container_) return TListBox::DoMouseWheel(Shift, WheelDelta, MousePos);
  const bool handled = container_->DoMouseWheel(Shift, WheelDelta, MousePos);
  // The list scrolls only if the container declines the wheel. Its own result is dropped, so the
  // caller still gets the container's false.
  if (!handled) TListBox::DoMouseWheel(Shift, WheelDelta, MousePos);
  return handled;
}

TComponent* TcxCustomInnerListBox::GetPopupMenu() {
  return container_ ? container_->GetPopupMenu() : TListBox::GetPopupMenu();
}

void TcxCustomInnerListBox::DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept) {
  // Without a container Accept keeps the value it came with; the inherited handling is not asked.
  if (container_) container_->DragOver(Source, X + Left(), Y + Top(), State, Accept);
}

void TcxCustomInnerListBox::DragDrop(TObject* Source, int X, int Y) {
  if (container_) container_->DragDrop(Source, X + Left(), Y + Top());
}
