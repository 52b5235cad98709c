// TWinControl: focus, tab order, keys and the framework's dialog-key routing.
#include <algorithm>

#include "platform/classes/WeakComponent.h"
#include "platform/forms/ControlsInternal.h"
#include "platform/forms/Forms.h"
#include "platform/win/Windows.h"

using namespace forms_internal;

// --- Focus ---

bool TWinControl::CanFocus() {
  // Walks from this control up to the form, and each step must be visible, enabled and not being
  // destroyed. The loop stops before it tests the form itself, so a hidden or disabled form does
  // not make the answer false.
  TCustomForm* form = GetParentForm(this);
  if (!form) return false;
  // A control on its way out (its window being destroyed moves the focus on) takes it no more.
  for (TControl* c = this; c != form; c = c->Parent())
    if (!c || !(c->Visible() && c->Enabled()) || c->ComponentState().Contains(csDestroying)) return false;
  return true;
}

// GetFocus returns null when no window of the calling thread has the focus. Without the handle_
// test, a control that has no window yet would then count as focused.
bool TWinControl::Focused() { return handle_ && GetFocus() == handle_; }

void TWinControl::SetFocus() {
  if (TCustomForm* form = GetParentForm(this)) {
    form->FocusControl(this);
  } else if (parentWindow_) {
    ::SetFocus(Handle());
  } else {
    throw EInvalidOperation(StringToUtf8(u"Control '" + Name() + u"' has no parent window"));
  }
}

void TWinControl::CMEnter(TMessage&) { DoEnter(); }
void TWinControl::CMExit(TMessage&) { DoExit(); }

void TWinControl::DoEnter() {
  if (OnEnter) OnEnter(this);
}

void TWinControl::DoExit() {
  if (OnExit) OnExit(this);
}

void TWinControl::WMSetFocus(TWMSetFocus& Message) { DefaultHandler(Message); }
void TWinControl::WMKillFocus(TWMSetFocus& Message) { DefaultHandler(Message); }

void TWinControl::CMFocusChanged(TMessage& Message) {
  Broadcast(Message);
  Message.Result = 0;
}

// --- Tab order ---

int TWinControl::TabOrder() const {
  // The position is not stored: it is this control's index in the parent's tabList_, or -1 without
  // a parent or an entry there.
  if (!Parent()) return -1;
  const auto& list = Parent()->tabList_;
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void TWinControl::SetTabOrder(int Value) {
  // While the control is being read in, the value is only kept in tabOrderRead_ and the parent's
  // list stays as it is.
  if (ControlState().Contains(csReadingState)) {
    tabOrderRead_ = Value;
    return;
  }
  if (!Parent()) return;
  auto& list = Parent()->tabList_;
  auto it = std::find(list.begin(), list.end(), this);
  if (it == list.end()) return;
  // The control leaves the list before the count is taken, so Value is its final index. With A, B,
  // C, D, moving A to 2 leaves B, C, D and gives B, C, A, D. A Value of -1 or 4 becomes 3, the
  // end.
  list.erase(it);
  const int count = static_cast<int>(list.size());
  if (Value < 0 || Value > count) Value = count;
  list.insert(list.begin() + Value, this);
}

void TWinControl::SetTabStop(bool Value) {
  if (tabStop_ == Value) return;
  tabStop_ = Value;
  // An existing window has its style bit changed in place; without one only the field changes.
  // CM_TABSTOPCHANGED is sent either way.
  if (handle_) {
    LONG style = GetWindowLong(handle_, GWL_STYLE);
    SetWindowLong(handle_, GWL_STYLE,
                  Value ? (style | WS_TABSTOP) : (style & ~static_cast<LONG>(WS_TABSTOP)));
  }
  Perform(CM_TABSTOPCHANGED, 0, 0);
}

// Depth first: each control comes before its own children, and those before its next sibling. List
// is appended to, not cleared, which the recursion relies on.
void TWinControl::ListTabOrder(std::vector<TWinControl*>& List) {
  for (TWinControl* c : tabList_) {
    List.push_back(c);
    c->ListTabOrder(List);
  }
}

void TWinControl::GetTabOrderList(std::vector<TWinControl*>& List) { ListTabOrder(List); }

TWinControl* TWinControl::FindNextControl(TWinControl* CurControl, bool GoForward, bool CheckTabStop,
                                          bool CheckParent) {
  std::vector<TWinControl*> list;
  GetTabOrderList(list);
  if (list.empty()) return nullptr;
  const int count = static_cast<int>(list.size());
  int start = -1;
  auto it = std::find(list.begin(), list.end(), CurControl);
  if (it != list.end()) start = static_cast<int>(it - list.begin());
  // When CurControl is not in the list, the start is chosen so that the first step lands on the
  // first entry going forward, or on the last going back.
  if (start < 0) start = GoForward ? count - 1 : 0;
  int i = start;
  // Makes count steps with wrap-around, so CurControl itself is tried last and can be returned if
  // nothing else qualifies. Adding count keeps the index from going negative: with 4 entries, back
  // from 0 gives (0 - 1 + 4) % 4 = 3.
  for (int n = 0; n < count; ++n) {
    i = GoForward ? (i + 1) % count : (i - 1 + count) % count;
    TWinControl* c = list[static_cast<size_t>(i)];
    if (c->CanFocus() && (!CheckTabStop || c->TabStop()) && (!CheckParent || c->Parent() == this)) return c;
  }
  return nullptr;
}

void TWinControl::SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop) {
  // A search by tab stops covers nested controls at any depth; one that ignores them is limited to
  // direct children. If nothing is found, the focus stays where it is.
  TWinControl* next = FindNextControl(CurControl, GoForward, CheckTabStop, !CheckTabStop);
  if (next) next->SetFocus();
}

// --- Keys ---

namespace {
// One hook shared by all controls. As a function-local static it is built on first use, so it can
// be set even during static initialisation elsewhere.
std::function<bool(TWinControl*, TWMKey&)>& ShortCutProc() {
  static std::function<bool(TWinControl*, TWMKey&)> proc;
  return proc;
}
}  // namespace

void SetShortCutProc(std::function<bool(TWinControl*, TWMKey&)> Proc) { ShortCutProc() = std::move(Proc); }

namespace {
// Pop-up menus up the parents, then the form's own short cuts.
bool IsMenuKey(TWinControl* Control, TWMKey& Message) {
  if (Control->ComponentState().Contains(csDesigning)) return false;
  // The hook is tested first because calling an empty std::function throws. If it takes the key,
  // the form is not asked.
  if (ShortCutProc() && ShortCutProc()(Control, Message)) return true;
  if (TCustomForm* form = GetParentForm(Control)) return form->IsShortCut(Message);
  return false;
}
}  // namespace

void TWinControl::CNKeyDown(TWMKey& Message) {
  // Set up front so that each early return reports the key as handled; only running through to the
  // end resets it to 0.
  Message.Result = 1;
  if (IsMenuKey(this, Message)) return;
  if (!ComponentState().Contains(csDesigning)) {
    if (Perform(CM_CHILDKEY, Message.CharCode(), reinterpret_cast<LPARAM>(this)) != 0) return;
    // Keys outside the switch leave the mask at 0 and skip the dialog routing.
    LRESULT mask = 0;
    switch (Message.CharCode()) {
      case VK_TAB:
        mask = DLGC_WANTTAB;
        break;
      case VK_LEFT:
      case VK_RIGHT:
      case VK_UP:
      case VK_DOWN:
        mask = DLGC_WANTARROWS;
        break;
      case VK_RETURN:
      case VK_ESCAPE:
      case VK_CANCEL:
        mask = DLGC_WANTALLKEYS;
        break;
      default:
        break;
    }
    // The form gets the key only if the control claims it neither through CM_WANTSPECIALKEY nor
    // through the matching WM_GETDLGCODE bit. A control that answers just DLGC_WANTARROWS keeps
    // the arrows, while its Tab and Return still go to the form.
    if (mask != 0 && Perform(CM_WANTSPECIALKEY, Message.CharCode(), Message.LParam) == 0 &&
        (Perform(WM_GETDLGCODE, 0, 0) & mask) == 0) {
      TCustomForm* form = GetParentForm(this);
      if (form && form->Perform(CM_DIALOGKEY, Message.CharCode(), Message.LParam) != 0) return;
    }
  }
  Message.Result = 0;
}

void TWinControl::CNKeyUp(TWMKey& Message) { Message.Result = 0; }

void TWinControl::CNChar(TWMKey& Message) {
  if (ComponentState().Contains(csDesigning)) return;
  Message.Result = 1;
  // A control that reports DLGC_WANTCHARS keeps its characters; otherwise the form may first take
  // one as a dialog character.
  if ((Perform(WM_GETDLGCODE, 0, 0) & DLGC_WANTCHARS) == 0) {
    TCustomForm* form = GetParentForm(this);
    if (form && form->Perform(CM_DIALOGCHAR, Message.CharCode(), Message.LParam) != 0) return;
  }
  Message.Result = 0;
}

void TWinControl::CNSysKeyDown(TWMKey& Message) {
  Message.Result = 1;
  if (IsMenuKey(this, Message)) return;
  Message.Result = 0;
}

void TWinControl::CNSysChar(TWMKey& Message) {
  Message.Result = 1;
  // Alt+Space opens the window's system menu, so it is not offered to the form and stays unhandled
  // here.
  if (Message.CharCode() != VK_SPACE) {
    TCustomForm* form = GetParentForm(this);
    if (form && form->Perform(CM_DIALOGCHAR, Message.CharCode(), Message.LParam) != 0) return;
  }
  Message.Result = 0;
}

void TWinControl::CMDialogKey(TWMKey& Message) { Broadcast(Message); }
void TWinControl::CMDialogChar(TWMKey& Message) { Broadcast(Message); }

// True means the key is used up. A form with KeyPreview sees it first, and a key code it changes
// is what this control then receives, since both work on the same Message. The form != this test
// keeps a form from calling itself without end.
bool TWinControl::DoKeyDown(TWMKey& Message) {
  TCustomForm* form = GetParentForm(this);
  if (form && form != this && form->KeyPreview() && form->DoKeyDown(Message)) return true;
  if (!ControlStyle().Contains(csNoStdEvents)) {
    WORD key = Message.CharCode();
    // A handler that frees the control ends the key there.
    const TWeakComponent<TWinControl> self(this);
    KeyDown(key, KeyDataToShiftState(Message.KeyData()));
    if (!self) return true;
    // The handler gets the key by reference, so a replacement is written back for the default
    // handling, and 0 swallows the key.
    Message.SetCharCode(key);
    if (key == 0) return true;
  }
  return false;
}

bool TWinControl::DoKeyUp(TWMKey& Message) {
  TCustomForm* form = GetParentForm(this);
  if (form && form != this && form->KeyPreview() && form->DoKeyUp(Message)) return true;
  if (!ControlStyle().Contains(csNoStdEvents)) {
    WORD key = Message.CharCode();
    // A handler that frees the control ends the key there.
    const TWeakComponent<TWinControl> self(this);
    KeyUp(key, KeyDataToShiftState(Message.KeyData()));
    if (!self) return true;
    Message.SetCharCode(key);
    if (key == 0) return true;
  }
  return false;
}

// Same path as DoKeyDown, but with a character: a handler that turns 'a' into 'A' sends 'A' on in
// Message, and one that sets 0 drops it.
bool TWinControl::DoKeyPress(TWMKey& Message) {
  TCustomForm* form = GetParentForm(this);
  if (form && form != this && form->KeyPreview() && form->DoKeyPress(Message)) return true;
  if (!ControlStyle().Contains(csNoStdEvents)) {
    Char ch = static_cast<Char>(Message.CharCode());
    const TWeakComponent<TWinControl> self(this);
    KeyPress(ch);
    if (!self) return true;
    Message.SetCharCode(static_cast<WORD>(ch));
    if (ch == 0) return true;
  }
  return false;
}

void TWinControl::KeyDown(WORD& Key, TShiftState Shift) {
  if (OnKeyDown) OnKeyDown(this, Key, Shift);
}

void TWinControl::KeyUp(WORD& Key, TShiftState Shift) {
  if (OnKeyUp) OnKeyUp(this, Key, Shift);
}

void TWinControl::KeyPress(Char& Key) {
  if (OnKeyPress) OnKeyPress(this, Key);
}

void TWinControl::WMKeyDown(TWMKey& Message) {
  // True also covers a control freed by its handler, so nothing of this object may be touched
  // after it.
  if (!DoKeyDown(Message)) DefaultHandler(Message);
}

void TWinControl::WMSysKeyDown(TWMKey& Message) {
  if (!DoKeyDown(Message)) DefaultHandler(Message);
}

void TWinControl::WMKeyUp(TWMKey& Message) {
  if (!DoKeyUp(Message)) DefaultHandler(Message);
}

void TWinControl::WMChar(TWMKey& Message) {
  if (!DoKeyPress(Message)) DefaultHandler(Message);
}
