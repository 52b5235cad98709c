/*
 * Draws and runs push buttons, check boxes, radio buttons, group boxes and owner-drawn buttons
 * from one window procedure. ButtonWindowProc finds the window's TButtonWindow and passes it with
 * the message to HandleButton, which reads the button type from the style afresh, so BM_SETSTYLE
 * can change the type at run time. A completed press by mouse, Space or BM_CLICK ends in Click,
 * which updates the check value of the automatic types and then notifies the parent. SetCheck and
 * SetPushed redraw only when the value really changes, and Paint works from the stored state.
 */
#include "platform/forms/native/ButtonWindow.h"

#include "platform/forms/native/ButtonControls.h"
#include "platform/forms/native/NativeCommon.h"
#include "platform/forms/native/Notify.h"
#include "platform/gdi/Gdi.h"
#include "platform/win/Windows.h"

namespace {

constexpr int kCheckSize = 13;

// What a button remembers between messages. pushed is how the button looks, while tracking and
// spaceDown tell that a mouse or Space press is under way: dragging off the button clears pushed
// but leaves tracking set.
struct TButtonWindow {
  explicit TButtonWindow(HWND h) : hwnd(h) {}
  HWND hwnd;
  HFONT font = nullptr;
  WPARAM check = BST_UNCHECKED;
  bool pushed = false;
  bool focused = false;
  bool tracking = false;  // the left button went down on us and we hold the capture
  bool spaceDown = false;
};

DWORD TypeOf(HWND hwnd) { return WindowStyle(hwnd) & BS_TYPEMASK; }
bool IsPush(DWORD t) { return t == BS_PUSHBUTTON || t == BS_DEFPUSHBUTTON; }
bool IsRadio(DWORD t) { return t == BS_RADIOBUTTON || t == BS_AUTORADIOBUTTON; }
bool IsCheck(DWORD t) {
  return t == BS_CHECKBOX || t == BS_AUTOCHECKBOX || t == BS_3STATE || t == BS_AUTO3STATE;
}

void Redraw(TButtonWindow& b);

// Normalises the value before comparing, so a repeated or equivalent value causes no redraw.
// Two-state types turn BST_INDETERMINATE into BST_CHECKED, as does any value above 2; types
// without a check mark ignore the call.
void SetCheck(TButtonWindow& b, WPARAM check) {
  DWORD t = TypeOf(b.hwnd);
  if (!IsRadio(t) && !IsCheck(t)) return;
  if (check == BST_INDETERMINATE && t != BS_3STATE && t != BS_AUTO3STATE) check = BST_CHECKED;
  if (check > BST_INDETERMINATE) check = BST_CHECKED;
  if (b.check == check) return;
  b.check = check;
  Redraw(b);
}

// An auto radio button that becomes checked unchecks the other auto radio buttons of its group.
void UncheckGroup(HWND hwnd) {
  HWND parent = GetParent(hwnd);
  if (!parent) return;
  HWND first = hwnd;
  // A group runs from a sibling with WS_GROUP up to the next one that has it. With A (WS_GROUP),
  // B, C and D (WS_GROUP), a click on C walks back to A, then forward over A and B, and stops at
  // D.
  while (!(WindowStyle(first) & WS_GROUP)) {
    HWND prev = GetWindow(first, GW_HWNDPREV);
    if (!prev) break;
    first = prev;
  }
  for (HWND h = first; h; h = GetWindow(h, GW_HWNDNEXT)) {
    // The first window normally carries WS_GROUP itself, so it must not end the walk.
    if (h != first && (WindowStyle(h) & WS_GROUP)) break;
    // The class is tested before the type because the low style bits mean other things in other
    // window classes.
    if (h == hwnd || GetClassNameString(h) != kButtonClassName) continue;
    if ((WindowStyle(h) & BS_TYPEMASK) == BS_AUTORADIOBUTTON) SendMessage(h, BM_SETCHECK, BST_UNCHECKED, 0);
  }
}

// The types without a case here, such as BS_CHECKBOX and BS_RADIOBUTTON, keep their check value
// and just report the click; changing it is left to the parent.
void Click(TButtonWindow& b) {
  switch (TypeOf(b.hwnd)) {
    case BS_AUTOCHECKBOX:
      SetCheck(b, b.check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
      break;
    case BS_AUTO3STATE:
      // Cycles unchecked (0), checked (1), indeterminate (2) and back: (2 + 1) % 3 = 0.
      SetCheck(b, (b.check + 1) % 3);
      break;
    case BS_AUTORADIOBUTTON:
      SetCheck(b, BST_CHECKED);
      UncheckGroup(b.hwnd);
      break;
  }
  // Sent after the check value has changed, so a parent that asks with BM_GETCHECK gets the new
  // one.
  NotifyParentCommand(b.hwnd, BN_CLICKED);
}

void SetPushed(TButtonWindow& b, bool pushed) {
  if (b.pushed == pushed) return;
  b.pushed = pushed;
  Redraw(b);
}

void DrawOwner(TButtonWindow& b, HDC dc, UINT action) {
  DRAWITEMSTRUCT di;
  di.CtlType = ODT_BUTTON;
  di.itemAction = action;
  di.itemState = (b.pushed ? ODS_SELECTED : 0) | (b.focused ? ODS_FOCUS : 0) |
                 (IsWindowEnabled(b.hwnd) ? 0 : ODS_DISABLED);
  di.hDC = dc;
  GetClientRect(b.hwnd, &di.rcItem);
  SendDrawItem(b.hwnd, di);
}

void Paint(TButtonWindow& b, HDC dc, UINT ownerAction = ODA_DRAWENTIRE) {
  DWORD style = WindowStyle(b.hwnd);
  DWORD t = style & BS_TYPEMASK;
  if (t == BS_OWNERDRAW) {
    DrawOwner(b, dc, ownerAction);
    return;
  }
  RECT r;
  GetClientRect(b.hwnd, &r);
  bool enabled = IsWindowEnabled(b.hwnd);
  HBRUSH brush = ParentColorBrush(b.hwnd, dc, IsPush(t) ? WM_CTLCOLORBTN : WM_CTLCOLORSTATIC, COLOR_BTNTEXT,
                                  COLOR_BTNFACE);
  HGDIOBJ oldFont = SelectObject(dc, ControlFont(b.font));
  SetBkMode(dc, TRANSPARENT);
  String text = GetWindowTextString(b.hwnd);
  UINT fmt = (style & BS_MULTILINE) ? DT_WORDBREAK : DT_SINGLELINE;
  bool pushLike = IsPush(t) || ((style & BS_PUSHLIKE) && (IsCheck(t) || IsRadio(t)));
  if (pushLike) {
    // A push-like check box or radio button stays down while it is checked, also after the mouse
    // button is released.
    bool down = b.pushed || (!IsPush(t) && b.check == BST_CHECKED);
    RECT f = r;
    // The frame takes one pixel on each side, and the face, text and focus rectangle are then laid
    // out inside it.
    if (t == BS_DEFPUSHBUTTON || (b.focused && IsPush(t))) {
      FrameRect(dc, &f, GetSysColorBrush(COLOR_WINDOWFRAME));
      InflateRect(&f, -1, -1);
    }
    // The face inside the frame in the colour the control answers for buttons, the button face unless set.
    RECT face = f;
    DrawFrameControl(dc, &face, DFC_BUTTON,
                     DFCS_BUTTONPUSH | DFCS_ADJUSTRECT | (down ? DFCS_PUSHED : 0) | ((style & BS_FLAT) ? DFCS_FLAT : 0));
    if (IsPush(t)) FillRect(dc, &face, brush);
    RECT tr = f;
    if (down) OffsetRect(&tr, 1, 1);
    if (!enabled) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    DrawText(dc, text, &tr, fmt | DT_CENTER | DT_VCENTER);
    if (b.focused) {
      RECT fr = f;
      InflateRect(&fr, -3, -3);
      DrawFocusRect(dc, &fr);
    }
  } else if (t == BS_GROUPBOX) {
    FillRect(dc, &r, brush);
    TEXTMETRIC tm;
    GetTextMetrics(dc, &tm);
    RECT frame = r;
    // Starting half a text line down puts the top edge behind the middle of the caption: a
    // 16-pixel font moves it down 8.
    frame.top += tm.tmHeight / 2;
    DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
    if (!text.empty()) {
      SIZE sz = TextExtent(dc, text);
      // Clears a gap in the frame for the caption. A 40-pixel text in a client area starting at 0
      // gives a gap from 8 to 52, with the text starting at 10.
      RECT tr{r.left + 8, r.top, r.left + 8 + sz.cx + 4, r.top + tm.tmHeight};
      FillRect(dc, &tr, brush);
      tr.left += 2;
      if (!enabled) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
      DrawText(dc, text, &tr, DT_SINGLELINE | DT_LEFT);
    }
  } else {
    FillRect(dc, &r, brush);
    // Centres the box vertically: in a client area 21 pixels high it starts at (21 - 13) / 2 = 4.
    int y = (r.top + r.bottom - kCheckSize) / 2;
    bool leftText = (style & BS_LEFTTEXT) != 0;
    RECT box{leftText ? r.right - kCheckSize : r.left, y, 0, y + kCheckSize};
    box.right = box.left + kCheckSize;
    // The indeterminate state is drawn as a checked three-state box; the other states start from
    // the plain shape and gain DFCS_CHECKED below.
    UINT state = IsRadio(t) ? DFCS_BUTTONRADIO
                            : ((t == BS_3STATE || t == BS_AUTO3STATE) && b.check == BST_INDETERMINATE
                                   ? DFCS_BUTTON3STATE | DFCS_CHECKED
                                   : DFCS_BUTTONCHECK);
    if (b.check == BST_CHECKED) state |= DFCS_CHECKED;
    if (b.pushed) state |= DFCS_PUSHED;
    if (!enabled) state |= DFCS_INACTIVE;
    if (style & BS_FLAT) state |= DFCS_FLAT;
    DrawFrameControl(dc, &box, DFC_BUTTON, state);
    RECT tr = r;
    if (leftText)
      tr.right = box.left - 4;
    else
      tr.left = box.right + 4;
    if (!enabled) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    DrawText(dc, text, &tr, fmt | DT_VCENTER | (leftText ? DT_RIGHT : DT_LEFT));
    if (b.focused && !text.empty()) {
      RECT calc = tr;
      // DT_CALCRECT measures without drawing and does not centre, so the focus rectangle is
      // centred by hand. A 16-pixel text in a client area 20 high gives top (20 - 16) / 2 - 1 = 1
      // and bottom 1 + 16 + 2 = 19.
      DrawText(dc, text, &calc, fmt | DT_CALCRECT);
      int h = calc.bottom - calc.top;
      RECT fr{tr.left - 1, (r.top + r.bottom - h) / 2 - 1, 0, 0};
      fr.right = fr.left + (calc.right - calc.left) + 2;
      fr.bottom = fr.top + h + 2;
      DrawFocusRect(dc, &fr);
    }
  }
  // The device context must not be left holding the control's font.
  SelectObject(dc, oldFont);
}

// A hidden owner-drawn button takes the ordinary path and is merely invalidated, like the other
// types.
void Redraw(TButtonWindow& b) {
  if ((WindowStyle(b.hwnd) & BS_TYPEMASK) == BS_OWNERDRAW && IsWindowVisible(b.hwnd)) {
    // Owner-drawn buttons hear of a state change at once, as a selection or focus action.
    HDC dc = GetDC(b.hwnd);
    Paint(b, dc, ODA_SELECT);
    ReleaseDC(b.hwnd, dc);
    return;
  }
  InvalidateRect(b.hwnd, nullptr, TRUE);
}

// Esc cuts a press short, by the mouse or by Space: the button comes up and the release clicks
// nothing.
void CancelPress(TButtonWindow& b) {
  // The flag is copied and cleared first because ReleaseCapture sends WM_CAPTURECHANGED at once,
  // and that handler should find no press left to end.
  const bool tracking = b.tracking;
  b.tracking = false;
  b.spaceDown = false;
  SetPushed(b, false);
  if (tracking && GetCapture() == b.hwnd) ReleaseCapture();
}

// Tells the dialog code what the button is, which lets it move the default frame between push
// buttons. Owner-drawn buttons and check boxes answer plain DLGC_BUTTON.
LRESULT DialogCode(HWND hwnd) {
  DWORD t = TypeOf(hwnd);
  if (t == BS_GROUPBOX) return DLGC_STATIC;
  if (t == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
  if (t == BS_PUSHBUTTON) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
  if (IsRadio(t)) return DLGC_BUTTON | DLGC_RADIOBUTTON;
  return DLGC_BUTTON;
}

LRESULT HandleButton(TButtonWindow& b, UINT msg, WPARAM wParam, LPARAM lParam) {
  HWND hwnd = b.hwnd;
  DWORD style = WindowStyle(hwnd);
  DWORD t = style & BS_TYPEMASK;
  switch (msg) {
    case WM_NCHITTEST:
      // Mouse input passes through a group box to the windows it surrounds or covers.
      if (t == BS_GROUPBOX) return HTTRANSPARENT;
      return DefWindowProc(hwnd, msg, wParam, lParam);
    case BM_GETCHECK:
      return static_cast<LRESULT>(b.check);
    case BM_SETCHECK:
      SetCheck(b, wParam);
      return 0;
    case BM_GETSTATE:
      return static_cast<LRESULT>(b.check) | (b.pushed ? BST_PUSHED : 0) | (b.focused ? BST_FOCUS : 0);
    case BM_SETSTATE:
      SetPushed(b, wParam != 0);
      return 0;
    case BM_SETSTYLE: {
      // Replaces just the low 16 bits, where the button styles are; the WS_ styles above them
      // stay. 0x50010000 with wParam 1 becomes 0x50010001.
      LONG s = static_cast<LONG>((style & ~0xFFFFu) | (wParam & 0xFFFF));
      SetWindowLong(hwnd, GWL_STYLE, s);
      if (lParam) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    }
    case BM_CLICK:
      if (IsWindowEnabled(hwnd) && t != BS_GROUPBOX) {
        // Going down and up lets an owner-drawn button show the press before the click is
        // reported.
        SetPushed(b, true);
        SetPushed(b, false);
        Click(b);
      }
      return 0;
    case WM_LBUTTONDBLCLK:
      // These buttons report the double click and start no press, so the release that follows does
      // nothing. For the others the second press counts as a normal one, and two quick clicks
      // toggle a check box twice.
      if (IsRadio(t) || t == BS_OWNERDRAW || (style & BS_NOTIFY)) {
        NotifyParentCommand(hwnd, BN_DOUBLECLICKED);
        return 0;
      }
      [[fallthrough]];
    case WM_LBUTTONDOWN:
      if (t == BS_GROUPBOX) return 0;
      if (GetFocus() != hwnd) SetFocus(hwnd);
      // Moving the focus runs other handlers, which may destroy this window; the capture must not
      // be taken for it then.
      if (!IsWindow(hwnd)) return 0;
      SetCapture(hwnd);
      b.tracking = true;
      SetPushed(b, true);
      return 0;
    case WM_MOUSEMOVE:
      // With the capture held, moves outside the button arrive too: it comes up when the pointer
      // leaves and goes down again when it returns.
      if (b.tracking) {
        RECT r;
        GetClientRect(hwnd, &r);
        SetPushed(b, PtInRect(&r, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}));
      }
      return 0;
    case WM_LBUTTONUP:
      if (b.tracking) {
        // pushed tells whether the pointer was over the button at the release, so it is read
        // before SetPushed clears it. Click comes last, when the press is fully over and the
        // parent may act freely.
        bool click = b.pushed;
        b.tracking = false;
        SetPushed(b, false);
        if (GetCapture() == hwnd) ReleaseCapture();
        if (click) Click(b);
      }
      return 0;
    // Another window took the capture: the press ends without a click.
    case WM_CAPTURECHANGED:
      if (b.tracking) {
        b.tracking = false;
        SetPushed(b, false);
      }
      return 0;
    case WM_KEYDOWN:
      if (wParam == VK_ESCAPE) CancelPress(b);
      // Key repeat sends this again while Space is held; SetPushed ignores the repeats.
      if (wParam == VK_SPACE && t != BS_GROUPBOX) {
        b.spaceDown = true;
        SetPushed(b, true);
      }
      return 0;
    case WM_KEYUP:
      // A Space pressed in another window and released here clicks nothing, because spaceDown is
      // not set.
      if (wParam == VK_SPACE && b.spaceDown) {
        b.spaceDown = false;
        SetPushed(b, false);
        Click(b);
      }
      return 0;
    case WM_SETFOCUS:
      b.focused = true;
      Redraw(b);
      if (style & BS_NOTIFY) NotifyParentCommand(hwnd, BN_SETFOCUS);
      // Reaching an auto radio button by the keyboard checks it.
      if (t == BS_AUTORADIOBUTTON && b.check != BST_CHECKED && !(GetKeyState(VK_LBUTTON) & 0x8000)) Click(b);
      return 0;
    case WM_KILLFOCUS:
      b.focused = false;
      b.spaceDown = false;
      // Losing the focus drops any press without a click. pushed is then cleared directly, since
      // the Redraw below shows both changes.
      if (b.tracking && GetCapture() == hwnd) ReleaseCapture();
      b.tracking = false;
      b.pushed = false;
      Redraw(b);
      if (style & BS_NOTIFY) NotifyParentCommand(hwnd, BN_KILLFOCUS);
      return 0;
    case WM_ENABLE:
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_SETTEXT: {
      // The new text has to be stored before the repaint reads it.
      LRESULT r = DefWindowProc(hwnd, msg, wParam, lParam);
      InvalidateRect(hwnd, nullptr, TRUE);
      return r;
    }
    case WM_SETFONT:
      b.font = reinterpret_cast<HFONT>(wParam);
      if (lParam) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(b.font);
    case WM_GETDLGCODE:
      // During a press the button wants Esc itself, to end the press.
      return DialogCode(hwnd) | (b.tracking || b.spaceDown ? DLGC_WANTALLKEYS : 0);
    case WM_ERASEBKGND:
      // Claims the background is erased without touching it: the fill is part of painting, and
      // erasing first would flicker.
      return 1;
    case WM_PAINT:
    case WM_PRINTCLIENT:
      return PaintClient(hwnd, msg, wParam, [&](HDC dc) { Paint(b, dc); });
    default:
      return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

}  // namespace

LRESULT ButtonWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return WithWindowState<TButtonWindow>(
      hwnd, msg, wParam, lParam, [&](TButtonWindow& b) { return HandleButton(b, msg, wParam, lParam); });
}
