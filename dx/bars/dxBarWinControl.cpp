/*
 * Runs a subclassed edit window on behalf of a bar item control. The window is created hidden as a
 * child of the bar window, and SetFocused places it, loads the item's text and focuses it, or
 * hides it and returns the focus. A window property leads EditProc from the handle back to the
 * control, whose EditWndProc sorts focus, key and mouse messages. Item events and closing bars can
 * free the control in mid-call, so several steps check Life() or IsBarControlAlive before going
 * on.
 */
#include "dx/bars/dxBarWinControl.h"

#include "dx/bars/dxBarControl.h"
#include "dx/bars/dxBarKeyboard.h"
#include "dx/bars/dxBarToolbarControl.h"
#include "platform/classes/WeakComponent.h"
#include "platform/forms/Forms.h"
#include "platform/forms/native/EditControls.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/win/Windows.h"

TRENVIK_IMPLEMENT_CLASS(TdxBarWinControl)

namespace {

const char16_t kWinControlProp[] = u"dxBarWinControl";

bool WindowVisible(HWND Window) { return Window && IsWindow(Window) && IsWindowVisible(Window); }

}  // namespace

TdxBarWinControl::TdxBarWinControl(TdxBarItemLink* ALink) : TdxBarItemControl(ALink) {}

TdxBarWinControl::~TdxBarWinControl() { DestroyWindowHandle(); }

void TdxBarWinControl::CreateWindowHandle(DWORD Style) {
  // The edit is a child window, so the bar's own handle has to exist first; a second call changes
  // nothing.
  if (edit_ || !Parent() || !Parent()->HandleAllocated()) return;
  HWND edit = CreateWindowEx(0, kEditClassName, WindowItem()->Text().c_str(), WS_CHILD | ES_AUTOHSCROLL | Style, 0,
                             0, 100, 100, Parent()->Handle(), nullptr, nullptr, nullptr);
  if (!edit) return;
  // The property goes in before the procedure is replaced, because EditProc hands a message to
  // DefWindowProc when it finds no control there.
  SetProp(edit, kWinControlProp, this);
  previousProc_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtr(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TdxBarWinControl::EditProc)));
  edit_ = edit;
}

void TdxBarWinControl::DestroyWindowHandle() {
  if (!edit_) return;
  HWND edit = edit_;
  // An item on its way out, freeing its controls, hears nothing of the focus leaving the window
  // (its Exit, its text saved into it): the window is let go of before it hides.
  const bool itemGoing = Item()->ComponentState().Contains(csDestroying);
  // Read before SetFocused clears it.
  const bool wasFocused = focused_;
  // With its own procedure back, the edit loses the focus without FocusMessage running. edit_
  // stays set for now, since SetFocused does nothing without it.
  if (itemGoing) ReleaseEditWindow(edit);
  SetFocused(false);
  // Hidden, the field passed the focus to its toolbar before it went back where editing began, so
  // the toolbar heard nothing of the focus leaving it.
  if (wasFocused) CloseToolbarLeftFor(GetFocus(), edit);
  edit_ = nullptr;
  if (!itemGoing) ReleaseEditWindow(edit);
  // By now the window has its own procedure again, so the WM_DESTROY branch of EditWndProc does
  // not run for it.
  DestroyWindow(edit);
}

std::optional<TdxBarWinControl::TEditing> TdxBarWinControl::ReleaseEditing() {
  if (!focused_ || !edit_) return std::nullopt;
  TEditing editing{edit_, previousFocus_};
  // SetFocused(false) is bypassed on purpose: it would hide the window, move the focus and perhaps
  // store the text.
  ReleaseEditWindow(edit_);
  edit_ = nullptr;
  focused_ = false;
  return editing;
}

void TdxBarWinControl::TakeEditing(const TEditing& Editing) {
  if (edit_) {
    ReleaseEditWindow(edit_);
    DestroyWindow(edit_);
  }
  SetProp(Editing.edit, kWinControlProp, this);
  previousProc_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtr(Editing.edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TdxBarWinControl::EditProc)));
  edit_ = Editing.edit;
  previousFocus_ = Editing.previousFocus;
  focused_ = true;
  if (!Active()) ControlActivate(true);
  // The editable part is where the bar's paint puts it (as when the font changes).
  UpdateWindow(Parent()->Handle());
  PlaceEditWindow();
}

void TdxBarWinControl::ReleaseEditWindow(HWND Edit) {
  // The procedure goes back before the property is removed; the other way round, a message in
  // between would reach EditProc with no control.
  SetWindowLongPtr(Edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previousProc_));
  RemoveProp(Edit, kWinControlProp);
}

String TdxBarWinControl::GetText() const {
  if (!edit_) return String();
  // Read whole: a committed text is never cut short.
  String text(static_cast<size_t>(GetWindowTextLength(edit_)), u'\0');
  // The count given to GetWindowText includes the terminating null, hence the + 1. The resize
  // trims the string to what was really copied, as the reported length may be larger.
  if (!text.empty()) text.resize(static_cast<size_t>(GetWindowText(edit_, text.data(), static_cast<int>(text.size()) + 1)));
  return text;
}

void TdxBarWinControl::WriteText(const String& Text) {
  if (!edit_) return;
  // Raised only while SetWindowText runs, so that change handling can tell this write from typing
  // through SettingText().
  TValueScope setting(settingText_, true);
  SetWindowText(edit_, Text.c_str());
}

void TdxBarWinControl::SetText(const String& Text) {
  WriteText(Text);
  if (WindowItem()->NoEditor()) Repaint();
}

void TdxBarWinControl::SetFocused(bool Value) {
  if (focused_ == Value || !edit_) return;
  if (!Value) {
    // Cleared before the window hides: hiding moves the focus, and FocusMessage would close the
    // bar if it still saw focused_ set. A nested SetFocused(false) also returns at once.
    focused_ = false;
    const auto life = Life();
    ShowWindow(edit_, SW_HIDE);
    if (life.expired()) return;
    GiveFocusBack();
    if (life.expired() || Item()->ComponentState().Contains(csDestroying)) return;
    // Escape counts as the way out only when held without Ctrl or Alt, so Ctrl+Esc and Alt+Esc,
    // which switch away, still let the text be saved.
    bool leftWithEscape = GetKeyState(VK_ESCAPE) < 0 && GetKeyState(VK_CONTROL) >= 0 && GetKeyState(VK_MENU) >= 0;
    TdxBarManager* manager = BarManager();
    if (manager && manager->AlwaysSaveText() && !leftWithEscape) WindowItem()->SetText(GetText());
    return;
  }
  // Taken before the edit gets the focus, for GiveFocusBack. When no visible window has it, the
  // manager's form stands in.
  previousFocus_ = GetFocus();
  if (!WindowVisible(previousFocus_)) {
    TCustomForm* form = BarManager()->ParentForm();
    previousFocus_ = form && form->HandleAllocated() ? form->Handle() : nullptr;
  }
  SendMessage(edit_, WM_SETFONT, reinterpret_cast<WPARAM>(Parent()->GetFontHandle()), FALSE);
  if (!IsFlat()) SendMessage(edit_, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELONG(2, 2));
  if (!Active()) ControlActivate(true);
  PlaceEditWindow();
  WriteText(WindowItem()->Text());
  // Set before the focus moves, so that code run by the focus change already sees the control as
  // editing.
  focused_ = true;
  ::SetFocus(edit_);
}

void TdxBarWinControl::PlaceEditWindow() {
  RECT r = editRect_;
  // Without an editor the window gets zero width: nothing of it shows, yet it still holds the
  // focus and receives the keys.
  if (WindowItem()->NoEditor()) r.right = r.left;
  SetWindowPos(edit_, HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_SHOWWINDOW | SWP_NOACTIVATE);
  if (IsFlat()) {
    RECT format{2, 2, r.right - r.left - 2, r.bottom - r.top - 2};
    SendMessage(edit_, EM_SETRECT, 0, reinterpret_cast<LPARAM>(&format));
  }
}

void TdxBarWinControl::FontChanged() {
  if (!edit_) return;
  // The edit keeps no handle of a font the bar has let go.
  SendMessage(edit_, WM_SETFONT, reinterpret_cast<WPARAM>(Parent()->GetFontHandle()), FALSE);
  if (!focused_) return;
  // The editable part is where the bar's paint finds it: painted now, the edit goes there (moved
  // from within the paint, what it uncovered would stay unpainted).
  UpdateWindow(Parent()->Handle());
  PlaceEditWindow();
}

void TdxBarWinControl::GiveFocusBack() {
  TdxBarManager* manager = BarManager();
  if (!manager || manager->IsDestroying()) return;
  // The remembered window may have been hidden or destroyed during the editing, so it is tested
  // again before use.
  if (WindowVisible(previousFocus_)) {
    ::SetFocus(previousFocus_);
    return;
  }
  TCustomForm* form = manager->ParentForm();
  if (form && form->HandleAllocated() && IsWindowVisible(form->Handle())) ::SetFocus(form->Handle());
}

void TdxBarWinControl::ControlInactivate(bool Immediately) {
  TdxBarItemControl::ControlInactivate(Immediately);
  SetFocused(false);
}

void TdxBarWinControl::ControlPress(bool) { SetFocused(true); }

void TdxBarWinControl::DiscardQueuedChars() {
  MSG msg;
  // TranslateMessage queues the WM_CHAR before its key-down is dispatched, so swallowing the
  // key-down alone would still let the character reach the edit.
  while (PeekMessage(&msg, edit_, WM_CHAR, WM_CHAR, PM_REMOVE)) {
  }
}

LRESULT TdxBarWinControl::CallPrevious(UINT Msg, WPARAM WParam, LPARAM LParam) {
  return CallWindowProc(previousProc_, edit_, Msg, WParam, LParam);
}

LRESULT TdxBarWinControl::EditProc(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam) {
  auto* control = static_cast<TdxBarWinControl*>(GetProp(Window, kWinControlProp));
  if (!control) return DefWindowProc(Window, Msg, WParam, LParam);
  return control->EditWndProc(Msg, WParam, LParam);
}

bool TdxBarWinControl::KeyEventSwallows(UINT Msg, WPARAM& WParam, LPARAM LParam) {
  TdxBarWindowItem* item = WindowItem();
  // A key handler may free the item, with its links and this control: the key ends there.
  const TWeakComponent<TdxBarWindowItem> alive(item);
  if (Msg == WM_CHAR) {
    auto key = static_cast<Char>(WParam);
    item->KeyPress(key);
    // The handler's key replaces the original: 'a' changed to 'A' goes on to the edit as 'A', and
    // 0 stops it.
    WParam = key;
    return key == 0 || !alive;
  }
  auto key = static_cast<WORD>(WParam);
  TShiftState shift = KeyDataToShiftState(static_cast<LONG>(LParam));
  if (Msg == WM_KEYDOWN)
    item->KeyDown(key, shift);
  else
    item->KeyUp(key, shift);
  WParam = key;
  return key == 0 || !alive;
}

LRESULT TdxBarWinControl::FocusMessage(UINT Msg, WPARAM WParam, LPARAM LParam) {
  TdxBarWindowItem* item = WindowItem();
  // Exit runs on the way out, after the edit has handled the loss and the bar has been closed. The
  // item is captured directly, so the call does not go through this control.
  TScopeExit exit([item, Msg] {
    if (Msg == WM_KILLFOCUS) item->Exit();
  });
  if (Msg == WM_SETFOCUS) {
    const auto life = Life();
    item->Enter();
    if (life.expired()) return 0;
    return CallPrevious(Msg, WParam, LParam);
  }
  TCustomdxBarControl* parent = Parent();
  LRESULT result = CallPrevious(Msg, WParam, LParam);
  // The focus went elsewhere (a click outside, another window): the bar stops tracking.
  if (focused_ && IsBarControlAlive(parent)) parent->Close();
  return result;
}

void TdxBarWinControl::CloseToolbarLeftFor(HWND NewFocus, HWND Edit) {
  TCustomdxBarControl* parent = Parent();
  if (!IsBarControlAlive(parent) || !dynamic_cast<TdxBarControl*>(parent) || !parent->HandleAllocated()) return;
  HWND toolbar = parent->Handle();
  // Focus on the toolbar itself or on a direct child of it means the user is still in the bar,
  // which goes on tracking.
  if (NewFocus && (NewFocus == toolbar || GetParent(NewFocus) == toolbar)) return;
  MSG queued;
  while (Edit && PeekMessage(&queued, Edit, WM_CHAR, WM_CHAR, PM_REMOVE)) {
  }
  parent->Close();
}

LRESULT TdxBarWinControl::SystemKey(UINT Msg, WPARAM WParam, LPARAM LParam) {
  bool keyDown = Msg == WM_SYSKEYDOWN;
  if (keyDown) {
    ++pendingAltKeys_;
  } else if (pendingAltKeys_ == 0) {
    // A release without a counted press is dropped, such as the Alt release after Alt+F: Alt down
    // counts 1, F down counts 2 and then resets to 0, so both releases end here.
    return 0;
  } else {
    --pendingAltKeys_;
  }
  bool alt = WParam == VK_MENU;
  if (alt && keyDown) {
    altUsed_ = false;
    return CallPrevious(Msg, WParam, LParam);
  }
  pendingAltKeys_ = 0;
  // A control that used a key while Alt was held keeps its bar open when Alt comes up.
  if (alt && altUsed_) return CallPrevious(Msg, WParam, LParam);
  bool shiftF10 = WParam == VK_F10 && GetKeyState(VK_SHIFT) < 0;
  HWND edit = edit_;
  TCustomdxBarControl* parent = Parent();
  if (IsBarControlAlive(parent)) parent->Close();
  if (shiftF10) return 0;
  // What the bars did with the key (a menu opened, an accelerator ran) is not done again by the edit.
  if (CallBarKeyboardProcDirectly(WParam, LParam, alt)) return 0;
  return CallWindowProc(previousProc_, edit, Msg, WParam, LParam);
}

bool TdxBarWinControl::EditKeyDown(WORD Key) {
  TCustomdxBarControl* parent = Parent();
  if (Key == VK_TAB) {
    DiscardQueuedChars();
    SendMessage(parent->Handle(), WM_KEYDOWN, VK_TAB, 0);
    return true;
  }
  if (Key != VK_RETURN && Key != VK_ESCAPE) return false;
  const auto life = Life();
  parent->SelectItem(nullptr);
  // True tells EditWndProc to return at once, without touching the members of a freed control.
  if (life.expired()) return true;
  DiscardQueuedChars();
  if (!IsBarControlAlive(parent)) return true;
  // Escape leaves the editing but keeps this control selected in its bar, while Enter closes the
  // bar.
  if (Key == VK_ESCAPE)
    parent->SetSelectedControl(this);
  else
    parent->Close();
  return true;
}

LRESULT TdxBarWinControl::EditWndProc(UINT Msg, WPARAM WParam, LPARAM LParam) {
  switch (Msg) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      return FocusMessage(Msg, WParam, LParam);
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
      if (KeyEventSwallows(Msg, WParam, LParam)) return 0;
      // EditKeyDown gets the key as the item's handler left it, so a handler can replace or cancel
      // Enter, Tab and Escape.
      if (Msg == WM_KEYDOWN && EditKeyDown(static_cast<WORD>(WParam))) return 0;
      return CallPrevious(Msg, WParam, LParam);
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
      return SystemKey(Msg, WParam, LParam);
    case WM_RBUTTONDOWN: {
      POINT p{GET_X_LPARAM(LParam), GET_Y_LPARAM(LParam)};
      // The point is relative to the edit; the bar window expects its own client coordinates.
      MapWindowPoints(edit_, Parent()->Handle(), &p, 1);
      return SendMessage(Parent()->Handle(), Msg, WParam, MAKELPARAM(p.x, p.y));
    }
    case WM_DESTROY: {
      // Reached when the window is destroyed by something other than DestroyWindowHandle, for
      // instance along with its parent. The focus is given up first, while edit_ and its text can
      // still be used.
      SetFocused(false);
      HWND edit = edit_;
      LRESULT result = CallPrevious(Msg, WParam, LParam);
      SetWindowLongPtr(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previousProc_));
      RemoveProp(edit, kWinControlProp);
      edit_ = nullptr;
      return result;
    }
    default:
      return CallPrevious(Msg, WParam, LParam);
  }
}
