// The caption buttons of the maximized MDI child at the end of the parent's main menu bar, or the
// close button the main menu bar shows alone (the manager's ShowCloseButton).
#include "dx/bars/dxBarManager.h"
#include "dx/bars/dxBarToolbarControl.h"
#include "platform/gdi/Controls.h"
#include "platform/win/Windows.h"

namespace {

// The three arrays and constants share one index order: minimize, restore, close. MDIButtonKind
// relies on close being the last entry.
constexpr int kMDIButtonCount = 3;
constexpr WPARAM kMDIButtonCommands[kMDIButtonCount] = {SC_MINIMIZE, SC_RESTORE, SC_CLOSE};
constexpr UINT kMDIButtonFaces[kMDIButtonCount] = {DFCS_CAPTIONMIN, DFCS_CAPTIONRESTORE, DFCS_CAPTIONCLOSE};

int MDIButtonWidth() { return GetSystemMetrics(SM_CXMENUSIZE) - 2; }
int MDIButtonHeight() { return GetSystemMetrics(SM_CYMENUSIZE) - 4; }

}  // namespace

// Asks the window itself as well as the manager's flag, because the child can be gone before the
// manager hears of it. A child without a system menu gets no buttons, since that menu decides
// which of them are enabled.
bool TdxBarControl::HasMDIButtons() const {
  if (!bar_->IsMainMenu() || !BarManager()->MDIChildMaximized()) return false;
  HWND child = BarManager()->ActiveMDIChildWindow();
  return child && IsWindow(child) && GetSystemMenu(child, FALSE);
}

// The child's own buttons take precedence, so the lone button and the set of three never show
// together.
bool TdxBarControl::HasLoneCloseButton() const {
  return bar_->IsMainMenu() && BarManager()->ShowCloseButton() && !HasMDIButtons();
}

int TdxBarControl::MDIButtonCount() const {
  return HasMDIButtons() ? kMDIButtonCount : HasLoneCloseButton() ? 1 : 0;
}

// The lone button is the close button.
int TdxBarControl::MDIButtonKind(int Index) const {
  return HasLoneCloseButton() ? kMDIButtonCount - 1 : Index;
}

// The 2 extra pixels are the gap before the close button. They are added for the lone button too,
// so GetMDIButtonRect can place both cases with one formula.
int TdxBarControl::MDIButtonsLength() const {
  const int count = MDIButtonCount();
  if (count == 0) return 0;
  return count * (IsVertical() ? MDIButtonHeight() : MDIButtonWidth()) + 2;
}

RECT TdxBarControl::GetMDIButtonRect(int Index) const {
  const int count = MDIButtonCount();
  if (Index < 0 || Index >= count) return RECT{};
  RECT client = const_cast<TdxBarControl*>(this)->ClientRect();
  // A floating bar's mark is in its caption.
  const RECT mark = Floating() ? RECT{} : GetMarkRect();
  const bool vertical = IsVertical();
  const int along = vertical ? MDIButtonHeight() : MDIButtonWidth();
  const int across = vertical ? MDIButtonWidth() : MDIButtonHeight();
  // They end where the mark begins; the close button stands 2 pixels apart.
  const int end = IsRectEmpty(&mark) ? (vertical ? client.bottom : client.right) : (vertical ? mark.top : mark.left);
  // With buttons 18 wide and end at 300, the length is 56, so the three start at 244, 262 and 282
  // and the last one ends exactly at 300. A lone button has length 20 and also starts at 282.
  const int start = end - MDIButtonsLength() + Index * along + (Index == count - 1 ? 2 : 0);
  if (vertical) {
    const int left = client.left + (client.right - client.left - across) / 2;
    return RECT{left, start, left + across, start + along};
  }
  const int top = client.top + (client.bottom - client.top - across) / 2;
  return RECT{start, top, start + along, top + across};
}

int TdxBarControl::MDIButtonAt(POINT ClientPoint) const {
  for (int i = 0; i < MDIButtonCount(); ++i) {
    RECT r = GetMDIButtonRect(i);
    if (PtInRect(&r, ClientPoint)) return i;
  }
  return -1;
}

// Restore and the lone close button always work; the others follow the child's system menu.
bool TdxBarControl::MDIButtonEnabled(int Index) const {
  if (HasLoneCloseButton() || kMDIButtonCommands[Index] == SC_RESTORE) return true;
  HMENU menu = GetSystemMenu(BarManager()->ActiveMDIChildWindow(), FALSE);
  const UINT state = menu ? GetMenuState(menu, static_cast<UINT>(kMDIButtonCommands[Index]), MF_BYCOMMAND) : 0;
  // GetMenuState returns -1 for a command the menu does not hold, which counts as disabled. It has
  // to be tested first, because -1 has every flag bit set.
  return state != static_cast<UINT>(-1) && !(state & (MF_GRAYED | MF_DISABLED));
}

void TdxBarControl::DrawMDIButtons() {
  const int count = MDIButtonCount();
  if (count == 0) return;
  HDC dc = Canvas()->Handle();
  const bool lone = HasLoneCloseButton();
  // The lone button can be flat on a bar that is not. It then gets a raised or sunken edge below,
  // while on a flat bar the outline is painted in the background colour.
  const bool flat = IsFlat() || (lone && BarManager()->FlatCloseButton());
  for (int i = 0; i < count; ++i) {
    RECT r = GetMDIButtonRect(i);
    UINT state = kMDIButtonFaces[MDIButtonKind(i)];
    if (!MDIButtonEnabled(i)) state |= DFCS_INACTIVE;
    const bool pressed = i == pressedMDIButton_ && mdiButtonDown_;
    if (flat) {
      state |= DFCS_FLAT;
      FillRect(dc, &r, GetBackgroundBrush());
      RECT face = r;
      InflateRect(&face, -1, -1);
      DrawFrameControl(dc, &face, DFC_CAPTION, state);
      if (IsFlat())
        FrameRect(dc, &r, GetBackgroundBrush());
      else
        DrawEdge(dc, &r, pressed ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
    } else {
      if (pressed) state |= DFCS_PUSHED;
      DrawFrameControl(dc, &r, DFC_CAPTION, state);
    }
  }
}

// Returns whether the click is used up. A disabled button returns true without starting a press,
// so the click does not fall through to whatever else the bar does with it.
bool TdxBarControl::StartMDIButtonPress(POINT ClientPoint) {
  if (IsCustomizing()) return false;
  const int button = MDIButtonAt(ClientPoint);
  if (button < 0) return false;
  if (!MDIButtonEnabled(button)) return true;
  pressedMDIButton_ = button;
  mdiButtonDown_ = true;
  // With the capture held, the release arrives here even outside the window, so the press is sure
  // to end.
  SetCapture(Handle());
  Invalidate();
  return true;
}

void TdxBarControl::WMMouseMove(TMessage& Message) {
  if (TrackCloseButton(Message) || TrackEditSizing(Message)) return;
  if (pressedMDIButton_ < 0) {
    TrackEditSizingHover(POINT{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)});
    inherited::Dispatch(Message);
    // The inherited handling can end with this control freed, so no member may be touched before
    // this check.
    if (!IsBarControlAlive(this)) return;
    const POINT p{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)};
    TrackMarkHover(p);
    TrackCloseButtonHover(ClientToScreen(p));
    return;
  }
  const bool over = MDIButtonAt(POINT{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)}) == pressedMDIButton_;
  // Repaints only when the pointer crosses the button's edge. The press itself stays active
  // outside, and coming back shows the button down again.
  if (over == mdiButtonDown_) return;
  mdiButtonDown_ = over;
  Invalidate();
}

void TdxBarControl::WMLButtonUp(TMessage& Message) {
  if (TrackCloseButton(Message)) return;
  if (editSizingHeld_) {
    EndEditSizing(true);
    return;
  }
  if (pressedMDIButton_ < 0) {
    inherited::Dispatch(Message);
    return;
  }
  // The index is copied and the press state cleared before the capture is released and any command
  // runs, so messages sent from those calls find no press in progress.
  const int button = pressedMDIButton_;
  const bool over = MDIButtonAt(POINT{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)}) == button;
  pressedMDIButton_ = -1;
  mdiButtonDown_ = false;
  ReleaseCapture();
  Invalidate();
  // Letting go outside the pressed button cancels the click.
  if (!over) return;
  if (HasLoneCloseButton()) {
    BarManager()->DoCloseButtonClick();
    return;
  }
  HWND child = BarManager()->ActiveMDIChildWindow();
  // The command may take this window away (the merge undone): nothing of it is used after.
  if (child && IsWindow(child)) SendMessage(child, WM_SYSCOMMAND, kMDIButtonCommands[button], 0);
}

void TdxBarControl::WMCancelMode(TMessage& Message) {
  EndCloseButtonPress();
  if (pressedMDIButton_ >= 0) {
    pressedMDIButton_ = -1;
    mdiButtonDown_ = false;
    // Another window may have taken the capture already, and releasing it then would take it from
    // that window.
    if (GetCapture() == Handle()) ReleaseCapture();
    Rebuild();
  }
  inherited::Dispatch(Message);
}
