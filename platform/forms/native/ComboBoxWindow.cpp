// The "COMBOBOX" class. The items are kept by a hidden pop-up "LISTBOX" window that shows below
// the combo box while it is dropped down; the combo box holds the mouse capture meanwhile, so a
// click on the list picks the item under it and a click anywhere else closes the list.
#include "platform/forms/native/ComboBoxWindow.h"

#include <algorithm>

#include "platform/forms/native/ComboBoxControls.h"
#include "platform/forms/native/EditControls.h"
#include "platform/forms/native/ListBoxControls.h"
#include "platform/forms/native/NativeCommon.h"
#include "platform/forms/native/Notify.h"
#include "platform/gdi/Gdi.h"
#include "platform/win/Windows.h"

namespace {

constexpr int kEdge = 2;  // the sunken border
constexpr UINT_PTR kEditId = 1001;

// The state and behaviour of one combo box. selection_ is the choice the owner sees, while the
// list window's own selection is the highlight. The two agree while the list is closed; when it is
// down, mouse and keys move just the highlight, and CloseUp either takes it over or puts it back.
// edit_ stays null for CBS_DROPDOWNLIST, and that decides who keeps the text and who draws the
// field.
class TComboBox {
 public:
  explicit TComboBox(HWND h) : hwnd_(h) {}
  LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam);
  // The combo box's keys, also those its edit field passes on; true when used.
  bool OnKeyDown(UINT vk, bool alt);
  // The focus coming or going (to or from Other), also the edit field's.
  void OnFocus(bool gained, HWND other);

 private:
  DWORD Style() const { return WindowStyle(hwnd_); }
  bool DropList() const { return (Style() & CBS_TYPEMASK) == CBS_DROPDOWNLIST; }
  bool OwnerDraw() const { return (Style() & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0; }
  LRESULT List(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const { return SendMessage(list_, msg, wParam, lParam); }
  int Count() const { return static_cast<int>(List(LB_GETCOUNT)); }
  String ItemText(int i) const;
  void Notify(WORD code) { NotifyParentCommand(hwnd_, code); }

  void OnCreate();
  void OnDestroy();
  void SetFont(HFONT font);
  RECT ButtonRect() const;
  RECT FieldRect() const;
  RECT DropRect() const;
  // Selects item i (or none) and shows its text; no notification.
  void Select(int i);
  // The user chose item i: the selection and CBN_SELCHANGE when it changed.
  void Choose(int i);
  void DropDown();
  void CloseUp(bool accept);
  LRESULT ItemMessage(UINT msg, WPARAM wParam, LPARAM lParam);
  LRESULT TextMessage(UINT msg, WPARAM wParam, LPARAM lParam);
  void OnMouseDown(POINT client);
  void OnMouseMove(POINT client);
  void OnMouseUp(POINT client);
  // The list item under a point of our client area, -1 when the point is not on an item.
  int ListItemAt(POINT client) const;
  void OnChar(Char ch);
  LRESULT ForwardOwnerDraw(UINT msg, LPARAM lParam);
  void Paint(HDC dc);
  void Redraw() { InvalidateRect(hwnd_, nullptr, FALSE); }

  HWND hwnd_;
  HWND list_ = nullptr;
  HWND edit_ = nullptr;
  HFONT font_ = nullptr;
  // Either -1 or a valid item index; insertions and deletions before it must shift it.
  int selection_ = -1;
  // The selection when the list dropped down, against which CloseUp decides whether CBN_SELCHANGE
  // is due.
  int savedSelection_ = -1;
  // What CB_GETITEMHEIGHT answers for index -1; FieldRect takes the drawn size from the client
  // area.
  int fieldHeight_ = 16;
  // A minimum: the list is never narrower than the combo box, and 0 adds nothing to that.
  int droppedWidth_ = 0;
  // Limits the rows of the dropped list and sets the Page Up and Page Down step, one row less.
  int minVisible_ = 8;
  bool dropped_ = false;
  bool focused_ = false;
  bool buttonDown_ = false;  // the click that dropped the list is still held
};

// The edit field of a CBS_DROPDOWN combo box passes the list keys to the combo box, and its focus:
// the focus leaving the field for another window leaves the combo box (the list closes).
WNDPROC g_editProc = nullptr;
TComboBox* ComboOf(HWND combo);

// Focus messages go to the edit field first and then to the combo box; list keys go to the combo
// box first and reach the edit field if it did not use them.
LRESULT ComboEditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_SETFOCUS || msg == WM_KILLFOCUS) {
    const LRESULT result = CallWindowProc(g_editProc, hwnd, msg, wParam, lParam);
    if (TComboBox* combo = ComboOf(GetParent(hwnd)))
      combo->OnFocus(msg == WM_SETFOCUS, reinterpret_cast<HWND>(wParam));
    return result;
  }
  const bool keyDown = msg == WM_KEYDOWN || msg == WM_SYSKEYDOWN;
  if (keyDown) {
    UINT vk = static_cast<UINT>(wParam);
    // Enter and Esc count as list keys just while the list is down. Home and End are left out, so
    // they move the caret in the text.
    bool listKey = vk == VK_UP || vk == VK_DOWN || vk == VK_F4 || vk == VK_PRIOR || vk == VK_NEXT ||
                   ((vk == VK_RETURN || vk == VK_ESCAPE) && SendMessage(GetParent(hwnd), CB_GETDROPPEDSTATE, 0, 0));
    if (listKey && ComboOf(GetParent(hwnd))->OnKeyDown(vk, msg == WM_SYSKEYDOWN)) return 0;
  }
  // A closed list leaves these characters without a use in a one-line field. This also catches the
  // character that follows the Enter or Esc press which just closed the list.
  if (msg == WM_CHAR && (wParam == VK_RETURN || wParam == VK_ESCAPE) && !SendMessage(GetParent(hwnd), CB_GETDROPPEDSTATE, 0, 0))
    return 0;
  return CallWindowProc(g_editProc, hwnd, msg, wParam, lParam);
}

String TComboBox::ItemText(int i) const {
  LRESULT length = List(LB_GETTEXTLEN, static_cast<WPARAM>(i));
  // An index without an item answers a negative length, which must not become a buffer size.
  if (length < 0) return String();
  String s(static_cast<size_t>(length) + 1, u'\0');
  List(LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(s.data()));
  s.resize(static_cast<size_t>(length));
  return s;
}

void TComboBox::OnCreate() {
  // A pop-up can reach outside the combo box and its parent, which a child window could not.
  DWORD listStyle = WS_POPUP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;
  if (Style() & CBS_SORT) listStyle |= LBS_SORT;
  if (Style() & CBS_OWNERDRAWFIXED) listStyle |= LBS_OWNERDRAWFIXED;
  if (Style() & CBS_OWNERDRAWVARIABLE) listStyle |= LBS_OWNERDRAWVARIABLE;
  // Text is kept unless the combo box is owner-drawn without CBS_HASSTRINGS; then the list stores
  // the caller's value in its place.
  if (!OwnerDraw() || (Style() & CBS_HASSTRINGS)) listStyle |= LBS_HASSTRINGS;
  list_ = CreateWindowEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kListBoxClassName, u"", listStyle, 0, 0, 10, 10, hwnd_,
                         nullptr, nullptr, nullptr);
  MarkDroppedList(list_, hwnd_);
  if (!DropList()) {
    RECT f = FieldRect();
    DWORD editStyle = WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL;
    edit_ = CreateWindowEx(0, kEditClassName, u"", editStyle, f.left, f.top, f.right - f.left, f.bottom - f.top,
                           hwnd_, reinterpret_cast<HMENU>(kEditId), nullptr, nullptr);
    WNDPROC old = reinterpret_cast<WNDPROC>(
        SetWindowLongPtr(edit_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ComboEditProc)));
    // The edit fields share one window class and so one original procedure; keeping the first
    // answer serves later combo boxes too.
    if (!g_editProc) g_editProc = old;
  }
  // Comes last so that the list and the edit field both exist to receive the font, and sets the
  // first measured field height.
  SetFont(nullptr);
}

void TComboBox::OnDestroy() {
  // The list must still exist here: releasing the capture sends WM_CAPTURECHANGED, which closes a
  // dropped list through CloseUp.
  if (dropped_ && GetCapture() == hwnd_) ReleaseCapture();
  dropped_ = false;
  if (list_) DestroyWindow(list_);
  list_ = nullptr;
}

void TComboBox::SetFont(HFONT font) {
  font_ = font;
  if (list_) SendMessage(list_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  if (edit_) SendMessage(edit_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  // An owner-drawn field keeps the height set by CB_SETITEMHEIGHT, or the initial 16, whatever the
  // font.
  if (!OwnerDraw()) fieldHeight_ = FontLineHeight(ControlFont(font_));
}

RECT TComboBox::ButtonRect() const {
  RECT r;
  GetClientRect(hwnd_, &r);
  InflateRect(&r, -kEdge, -kEdge);
  // In a very narrow combo box the button stops at the inner left edge. With an inner area from 2
  // to 10 and a 17-pixel button, 10 - 17 = -7 becomes 2, and FieldRect is left with no width.
  r.left = std::max(r.left, r.right - GetSystemMetrics(SM_CXVSCROLL));
  return r;
}

RECT TComboBox::FieldRect() const {
  RECT r;
  GetClientRect(hwnd_, &r);
  InflateRect(&r, -kEdge, -kEdge);
  r.right = ButtonRect().left;
  return r;
}

RECT TComboBox::DropRect() const {
  RECT w;
  GetWindowRect(hwnd_, &w);
  // With a limit of 8, 3 items give 3 rows and 20 give 8; an empty list still gets one row. The
  // inner max keeps the upper bound from falling below the lower one, which std::clamp requires.
  const int rows = std::clamp(Count(), 1, std::max(1, minVisible_));
  // Rows are added up one by one because owner-drawn items may differ in height: three rows of 16
  // give 2 + 48 = 50.
  int height = 2;
  for (int i = 0; i < rows; ++i) height += static_cast<int>(List(LB_GETITEMHEIGHT, static_cast<WPARAM>(i)));
  const int width = std::max<int>(droppedWidth_, w.right - w.left);
  RECT r{w.left, w.bottom, w.left + width, w.bottom + height};
  // Above the combo box when the list would leave the screen below it.
  if (r.bottom > GetSystemMetrics(SM_CYSCREEN) && w.top - height >= 0) OffsetRect(&r, 0, w.top - height - r.top);
  return r;
}

void TComboBox::Select(int i) {
  // An index out of range means no selection, which also clears the edit text below.
  selection_ = i >= 0 && i < Count() ? i : -1;
  List(LB_SETCURSEL, static_cast<WPARAM>(selection_));
  if (edit_) {
    SetWindowText(edit_, selection_ >= 0 ? ItemText(selection_).c_str() : u"");
    SendMessage(edit_, EM_SETSEL, 0, -1);
  }
  Redraw();
}

void TComboBox::Choose(int i) {
  // Moving down from the last item lands on the same item, so the owner gets no notification for
  // it.
  if (i < 0 || i >= Count() || i == selection_) return;
  Select(i);
  Notify(CBN_SELCHANGE);
}

void TComboBox::DropDown() {
  if (dropped_ || !IsWindowEnabled(hwnd_)) return;
  Notify(CBN_DROPDOWN);  // the owner may fill the list now
  // The notification handler may have destroyed the combo box.
  if (!IsWindow(hwnd_)) return;
  // Read after the notification, since filling the list can shift or clear the selection; DropRect
  // needs the new item count as well.
  savedSelection_ = selection_;
  RECT r = DropRect();
  List(LB_SETCURSEL, static_cast<WPARAM>(selection_));
  // Scrolls the current choice into view before the list is shown.
  if (selection_ >= 0) List(LB_SETTOPINDEX, static_cast<WPARAM>(selection_));
  SetWindowPos(list_, HWND_TOPMOST, r.left, r.top, r.right - r.left, r.bottom - r.top,
               SWP_NOACTIVATE | SWP_SHOWWINDOW);
  dropped_ = true;
  // From here mouse messages over the list arrive at this window, in its own client coordinates.
  SetCapture(hwnd_);
  Redraw();
}

void TComboBox::CloseUp(bool accept) {
  if (!dropped_) return;
  // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED at once; the nested call then
  // returns at the check above.
  dropped_ = false;
  buttonDown_ = false;
  ShowWindow(list_, SW_HIDE);
  if (GetCapture() == hwnd_) ReleaseCapture();
  // Read before the owner is notified, because its handlers may change the items or the selection.
  const int picked = static_cast<int>(List(LB_GETCURSEL));
  Notify(accept ? CBN_SELENDOK : CBN_SELENDCANCEL);
  Notify(CBN_CLOSEUP);
  // During the two notifications above CB_GETCURSEL still answers the old choice; the new one is
  // in place when CBN_SELCHANGE arrives.
  if (accept && picked >= 0 && picked != savedSelection_) {
    Select(picked);
    Notify(CBN_SELCHANGE);
  } else {
    // Nothing new was taken, so the highlight the user moved goes back to the real selection.
    List(LB_SETCURSEL, static_cast<WPARAM>(selection_));
  }
  Redraw();
}

// Most combo box messages are passed to the list as their list box counterparts. Those that add or
// remove items also correct selection_, so that it keeps naming the same item.
LRESULT TComboBox::ItemMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case CB_ADDSTRING: {
      LRESULT at = List(LB_ADDSTRING, 0, lParam);
      // An item that lands at or before the selection pushes it down: with 2 selected, a new item
      // at 2 makes it 3. A sorted list may put the item anywhere, so the answered position is what
      // counts.
      if (at >= 0 && at <= selection_) ++selection_;
      return at;
    }
    case CB_INSERTSTRING: {
      LRESULT at = List(LB_INSERTSTRING, wParam, lParam);
      if (at >= 0 && at <= selection_) ++selection_;
      return at;
    }
    case CB_DELETESTRING: {
      const int i = static_cast<int>(wParam);
      LRESULT left = List(LB_DELETESTRING, wParam);
      if (left >= 0) {
        // Removing the selected item leaves nothing selected and clears the shown text. Removing
        // an earlier one moves the index: with 4 selected, deleting 1 makes it 3.
        if (i == selection_) Select(-1);
        else if (i < selection_) --selection_;
      }
      return left;
    }
    case CB_RESETCONTENT:
      List(LB_RESETCONTENT);
      Select(-1);
      return CB_OKAY;
    case CB_GETCOUNT: return List(LB_GETCOUNT);
    case CB_GETLBTEXT: return List(LB_GETTEXT, wParam, lParam);
    case CB_GETLBTEXTLEN: return List(LB_GETTEXTLEN, wParam);
    case CB_GETITEMDATA: return List(LB_GETITEMDATA, wParam);
    case CB_SETITEMDATA: return List(LB_SETITEMDATA, wParam, lParam);
    case CB_FINDSTRING: return List(LB_FINDSTRING, wParam, lParam);
    case CB_FINDSTRINGEXACT: return List(LB_FINDSTRINGEXACT, wParam, lParam);
    case CB_GETTOPINDEX: return List(LB_GETTOPINDEX);
    case CB_SETTOPINDEX: return List(LB_SETTOPINDEX, wParam);
    case CB_SELECTSTRING: {
      LRESULT at = List(LB_FINDSTRING, wParam, lParam);
      // Without a match the selection stays as it was.
      if (at >= 0) Select(static_cast<int>(at));
      return at;
    }
    case CB_GETCURSEL: return selection_;
    case CB_SETCURSEL:
      Select(static_cast<int>(wParam));
      // With 3 items, index 10 clears the selection and answers CB_ERR. Index -1 clears it on
      // purpose and answers -1, the same value.
      return selection_ == static_cast<int>(wParam) ? selection_ : CB_ERR;
    case CB_SETITEMHEIGHT:
      if (static_cast<int>(wParam) == -1) {
        fieldHeight_ = std::max(1, static_cast<int>(lParam));
        Redraw();
        return CB_OKAY;
      }
      return List(LB_SETITEMHEIGHT, wParam, lParam);
    case CB_GETITEMHEIGHT:
      return static_cast<int>(wParam) == -1 ? fieldHeight_ : List(LB_GETITEMHEIGHT, wParam);
    default: return CB_ERR;
  }
}

LRESULT TComboBox::TextMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  // The edit field may hold text that matches no item, so it is the source of the text; the rest
  // serves the drop-down list type.
  if (edit_) return SendMessage(edit_, msg, wParam, lParam);
  const String text = selection_ >= 0 ? ItemText(selection_) : String();
  switch (msg) {
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(text.size());
    case WM_GETTEXT: {
      // Without room for even the closing null, nothing may be written.
      if (wParam == 0) return 0;
      // wParam counts the null too: "Blue" with room for 3 copies "Bl" plus the null and answers
      // 2.
      const size_t n = std::min<size_t>(text.size(), wParam - 1);
      auto* out = reinterpret_cast<LPWSTR>(lParam);
      std::copy_n(text.begin(), n, out);
      out[n] = u'\0';
      return static_cast<LRESULT>(n);
    }
    default: {  // WM_SETTEXT picks the item with that text
      // Starting at -1 searches from the first item. A null or unknown text ends with no
      // selection.
      LRESULT at = lParam ? List(LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), lParam) : CB_ERR;
      Select(static_cast<int>(at));
      return at >= 0 ? TRUE : CB_ERR;
    }
  }
}

int TComboBox::ListItemAt(POINT client) const {
  POINT p = client;
  MapWindowPoints(hwnd_, list_, &p, 1);
  RECT r;
  GetClientRect(list_, &r);
  // Checked first because the list also names a nearest item for points outside it, and the casts
  // to WORD below would wrap negative coordinates.
  if (!PtInRect(&r, p)) return -1;
  LRESULT hit = List(LB_ITEMFROMPOINT, 0, MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)));
  // A nonzero high word means the point is not on an item, such as the empty space below the last
  // one.
  return HIWORD(static_cast<std::uintptr_t>(hit)) ? -1 : LOWORD(static_cast<std::uintptr_t>(hit));
}

void TComboBox::OnMouseDown(POINT client) {
  if (dropped_) {
    RECT own;
    GetClientRect(hwnd_, &own);
    if (ListItemAt(client) >= 0) return;  // chosen when the button comes up
    RECT list;
    GetWindowRect(list_, &list);
    POINT screen = client;
    ClientToScreen(hwnd_, &screen);
    if (PtInRect(&list, screen)) return;  // the list's border or scroll bar
    // A press on the combo box itself takes the highlighted item; a press elsewhere cancels.
    CloseUp(PtInRect(&own, client) != FALSE);
    return;
  }
  // The focus already in the edit field stays there, which keeps its caret and selected text.
  if (GetFocus() != hwnd_ && (!edit_ || GetFocus() != edit_)) SetFocus(hwnd_);
  RECT button = ButtonRect();
  // A drop-down list opens from a press anywhere on it, the other types just from the button.
  if (DropList() || PtInRect(&button, client)) {
    DropDown();
    buttonDown_ = true;
  }
}

void TComboBox::OnMouseMove(POINT client) {
  if (!dropped_) return;
  int i = ListItemAt(client);
  // Moves the highlight alone; selection_ and the owner hear nothing until the list closes.
  if (i >= 0 && i != static_cast<int>(List(LB_GETCURSEL))) List(LB_SETCURSEL, static_cast<WPARAM>(i));
}

void TComboBox::OnMouseUp(POINT client) {
  if (!dropped_) return;
  // The release of the opening click leaves the list open unless it falls on an item. So the user
  // can click twice, or press, drag to an item and let go.
  const bool dropClick = buttonDown_;
  buttonDown_ = false;
  int i = ListItemAt(client);
  if (i >= 0) {
    List(LB_SETCURSEL, static_cast<WPARAM>(i));
    CloseUp(true);
  } else if (!dropClick) {
    RECT own;
    GetClientRect(hwnd_, &own);
    if (!PtInRect(&own, client)) CloseUp(false);
  }
}

// Answers false for keys it has no use for, which the caller then passes on to the default
// handling.
bool TComboBox::OnKeyDown(UINT vk, bool alt) {
  if (vk == VK_F4 || (alt && (vk == VK_DOWN || vk == VK_UP))) {
    if (dropped_) CloseUp(true);
    else DropDown();
    return true;
  }
  const int count = Count();
  // Works out where a key leads from a given item, kept within the list. With 8 visible rows a
  // page is 7, so one row stays in view. From no selection (-1), Down gives 0. -2 marks a key that
  // does not move, since -1 is a possible result: Down in an empty list gives min(-1, 0).
  auto moved = [&](int from) -> int {
    switch (vk) {
      case VK_UP: return std::max(0, from - 1);
      case VK_DOWN: return std::min(count - 1, from + 1);
      case VK_PRIOR: return std::max(0, from - std::max(1, minVisible_ - 1));
      case VK_NEXT: return std::min(count - 1, from + std::max(1, minVisible_ - 1));
      case VK_HOME: return 0;
      case VK_END: return count - 1;
      default: return -2;
    }
  };
  if (dropped_) {
    if (vk == VK_RETURN || vk == VK_ESCAPE) {
      CloseUp(vk == VK_RETURN);
      return true;
    }
    // With the list down the keys start from the highlight and move just that, so Esc can still
    // return to the old selection.
    int to = moved(static_cast<int>(List(LB_GETCURSEL)));
    if (to == -2) return false;
    if (count > 0) List(LB_SETCURSEL, static_cast<WPARAM>(to));
    return true;
  }
  if ((vk == VK_HOME || vk == VK_END) && edit_) return false;  // the edit field's own keys
  int to = moved(selection_);
  if (to == -2) return false;
  // With the list closed a move is a finished choice and notifies the owner at once.
  if (count > 0) Choose(to);
  return true;
}

void TComboBox::OnChar(Char ch) {
  // Characters below the space are control codes, such as those of Enter and Esc, and search for
  // nothing.
  if (!DropList() || ch < u' ') return;
  // Typing a letter selects the next item starting with it.
  const Char text[2] = {ch, 0};
  // The search starts after the given item and wraps round, so typing the same letter again steps
  // through the items that begin with it.
  LRESULT at = List(LB_FINDSTRING, static_cast<WPARAM>(dropped_ ? List(LB_GETCURSEL) : selection_),
                    reinterpret_cast<LPARAM>(text));
  if (at < 0) return;
  if (dropped_) List(LB_SETCURSEL, static_cast<WPARAM>(at));
  else Choose(static_cast<int>(at));
}

void TComboBox::OnFocus(bool gained, HWND other) {
  // Focus passing between the combo box and its own edit field is no change for the owner.
  const bool within = other && (other == hwnd_ || other == edit_);
  if (gained) {
    // Focus given to the combo box is handed on to its edit field. SetFocus re-enters this method
    // through ComboEditProc, which sets focused_ and notifies; back here the flag is already set,
    // so the owner hears CBN_SETFOCUS once.
    if (edit_ && GetFocus() == hwnd_) {
      SetFocus(edit_);
      SendMessage(edit_, EM_SETSEL, 0, -1);
    }
    if (!focused_) {
      focused_ = true;
      Notify(CBN_SETFOCUS);
    }
  } else if (!within) {
    // Closing comes first, so the owner receives the close notifications before CBN_KILLFOCUS.
    if (dropped_) CloseUp(false);
    focused_ = false;
    Notify(CBN_KILLFOCUS);
  }
  Redraw();
}

// The list addresses its owner-draw requests to the combo box. They are relabelled with the combo
// box's type, id and, where the structure has one, window, then sent on, so the parent deals with
// a combo box and does not see the inner list.
LRESULT TComboBox::ForwardOwnerDraw(UINT msg, LPARAM lParam) {
  HWND parent = GetParent(hwnd_);
  const UINT id = static_cast<UINT>(GetDlgCtrlID(hwnd_));
  switch (msg) {
    case WM_DRAWITEM: {
      auto* di = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
      di->CtlType = ODT_COMBOBOX;
      di->CtlID = id;
      di->hwndItem = hwnd_;
      break;
    }
    case WM_MEASUREITEM: {
      auto* mi = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      mi->CtlType = ODT_COMBOBOX;
      mi->CtlID = id;
      break;
    }
    case WM_DELETEITEM: {
      auto* di = reinterpret_cast<DELETEITEMSTRUCT*>(lParam);
      di->CtlType = ODT_COMBOBOX;
      di->CtlID = id;
      di->hwndItem = hwnd_;
      break;
    }
  }
  // The parent's answer goes back to the list unchanged.
  return parent ? SendMessage(parent, msg, id, lParam) : 0;
}

void TComboBox::Paint(HDC dc) {
  RECT client;
  GetClientRect(hwnd_, &client);
  const bool enabled = IsWindowEnabled(hwnd_);
  HBRUSH back = ParentColorBrush(hwnd_, dc, WM_CTLCOLOREDIT, COLOR_WINDOWTEXT, COLOR_WINDOW);
  RECT edge = client;
  DrawEdge(dc, &edge, EDGE_SUNKEN, BF_RECT);
  RECT button = ButtonRect();
  DrawFrameControl(dc, &button, DFC_SCROLL,
                   DFCS_SCROLLCOMBOBOX | (dropped_ ? DFCS_PUSHED | DFCS_FLAT : 0) | (enabled ? 0 : DFCS_INACTIVE));
  // The edit field is a child window that paints itself; drawing over it would spoil its text.
  if (edit_) return;
  RECT field = FieldRect();
  FillRect(dc, &field, enabled ? back : GetSysColorBrush(COLOR_BTNFACE));
  RECT item = field;
  InflateRect(&item, -1, -1);
  // While the list is down the highlight belongs to its current item, so the field is drawn plain.
  const bool highlight = focused_ && !dropped_ && enabled;
  if (OwnerDraw()) {
    DRAWITEMSTRUCT di;
    // No selection becomes 0xFFFFFFFF here, which the owner has to recognise before it looks up an
    // item. ForwardOwnerDraw fills in the type, id and window.
    di.itemID = static_cast<UINT>(selection_);
    di.itemAction = ODA_DRAWENTIRE;
    di.itemState = ODS_COMBOBOXEDIT | (highlight ? ODS_SELECTED | ODS_FOCUS : 0) | (enabled ? 0 : ODS_DISABLED);
    di.hDC = dc;
    di.rcItem = item;
    di.itemData = selection_ >= 0 ? static_cast<ULONG_PTR>(List(LB_GETITEMDATA, static_cast<WPARAM>(selection_))) : 0;
    ForwardOwnerDraw(WM_DRAWITEM, reinterpret_cast<LPARAM>(&di));
    return;
  }
  if (highlight) FillRect(dc, &item, GetSysColorBrush(COLOR_HIGHLIGHT));
  if (selection_ >= 0) {
    HGDIOBJ oldFont = SelectObject(dc, ControlFont(font_));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(!enabled ? COLOR_GRAYTEXT : highlight ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    RECT text = item;
    text.left += 2;
    String s = ItemText(selection_);
    // DT_NOPREFIX shows an ampersand in an item as it is instead of underlining the next letter.
    DrawText(dc, s.c_str(), static_cast<int>(s.size()), &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    SelectObject(dc, oldFont);
  }
  if (highlight) DrawFocusRect(dc, &item);
}

LRESULT TComboBox::Handle(UINT msg, WPARAM wParam, LPARAM lParam) {
  const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (msg) {
    case WM_CREATE: OnCreate(); return 0;
    case WM_DESTROY: OnDestroy(); return 0;
    case CB_ADDSTRING:
    case CB_INSERTSTRING:
    case CB_DELETESTRING:
    case CB_RESETCONTENT:
    case CB_GETCOUNT:
    case CB_GETLBTEXT:
    case CB_GETLBTEXTLEN:
    case CB_GETITEMDATA:
    case CB_SETITEMDATA:
    case CB_FINDSTRING:
    case CB_FINDSTRINGEXACT:
    case CB_SELECTSTRING:
    case CB_GETCURSEL:
    case CB_SETCURSEL:
    case CB_SETITEMHEIGHT:
    case CB_GETITEMHEIGHT:
    case CB_GETTOPINDEX:
    case CB_SETTOPINDEX: return ItemMessage(msg, wParam, lParam);
    case CB_SHOWDROPDOWN:
      if (wParam) DropDown();
      else CloseUp(false);
      return TRUE;
    case CB_GETDROPPEDSTATE: return dropped_;
    case CB_GETDROPPEDCONTROLRECT:
      if (lParam) *reinterpret_cast<RECT*>(lParam) = DropRect();
      return TRUE;
    case CB_SETDROPPEDWIDTH: droppedWidth_ = static_cast<int>(wParam); return droppedWidth_;
    // Answers the width the list would really get, the larger of the set width and the combo box's
    // own.
    case CB_GETDROPPEDWIDTH: return std::max<int>(droppedWidth_, [&] { RECT r; GetWindowRect(hwnd_, &r); return r.right - r.left; }());
    case CB_SETMINVISIBLE:
      if (static_cast<int>(wParam) < 1) return FALSE;
      minVisible_ = static_cast<int>(wParam);
      return TRUE;
    case CB_GETMINVISIBLE: return minVisible_;
    case CB_LIMITTEXT: return edit_ ? SendMessage(edit_, EM_LIMITTEXT, wParam, 0) : CB_ERR;
    case CB_GETEDITSEL: return edit_ ? SendMessage(edit_, EM_GETSEL, wParam, lParam) : CB_ERR;
    case CB_SETEDITSEL:
      // lParam packs the start in its low word and the end in its high word. The cast to short
      // turns an end of 0xFFFF into -1, which selects to the end of the text.
      return edit_ ? SendMessage(edit_, EM_SETSEL, LOWORD(static_cast<DWORD>(lParam)),
                                 static_cast<short>(HIWORD(static_cast<DWORD>(lParam))))
                   : CB_ERR;
    case WM_SETTEXT:
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH: return TextMessage(msg, wParam, lParam);
    case WM_SETFONT:
      SetFont(reinterpret_cast<HFONT>(wParam));
      if (lParam) Redraw();
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(font_);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: OnMouseDown(at); return 0;
    case WM_MOUSEMOVE: OnMouseMove(at); return 0;
    case WM_LBUTTONUP: OnMouseUp(at); return 0;
    case WM_CAPTURECHANGED:
      // Losing the capture to another window cancels the list, as it would no longer see the
      // clicks meant to close it. CloseUp's own release arrives with dropped_ already false.
      if (dropped_ && reinterpret_cast<HWND>(lParam) != hwnd_) CloseUp(false);
      return 0;
    case WM_KEYDOWN: return OnKeyDown(static_cast<UINT>(wParam), false) ? 0 : DefWindowProc(hwnd_, msg, wParam, lParam);
    case WM_SYSKEYDOWN:
      return OnKeyDown(static_cast<UINT>(wParam), true) ? 0 : DefWindowProc(hwnd_, msg, wParam, lParam);
    case WM_CHAR: OnChar(static_cast<Char>(wParam)); return 0;
    case WM_SETFOCUS: OnFocus(true, reinterpret_cast<HWND>(wParam)); return 0;
    case WM_KILLFOCUS: OnFocus(false, reinterpret_cast<HWND>(wParam)); return 0;
    // While the list is down the combo box asks for Enter and Esc too, which a dialog would
    // otherwise use for its default and cancel buttons.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS | (dropped_ ? DLGC_WANTALLKEYS : 0);
    case WM_ENABLE:
      if (edit_) EnableWindow(edit_, static_cast<BOOL>(wParam));
      Redraw();
      return 0;
    case WM_SIZE:
      if (edit_) {
        RECT f = FieldRect();
        MoveWindow(edit_, f.left, f.top, f.right - f.left, f.bottom - f.top, TRUE);
      }
      Redraw();
      return 0;
    case WM_COMMAND:
      // One change in the edit field is reported as two notifications, update first.
      if (reinterpret_cast<HWND>(lParam) == edit_ && HIWORD(wParam) == EN_CHANGE) {
        Notify(CBN_EDITUPDATE);
        Notify(CBN_EDITCHANGE);
      }
      return 0;
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM: return ForwardOwnerDraw(msg, lParam);
    case WM_ERASEBKGND: return 1;
    case WM_PAINT:
    case WM_PRINTCLIENT: return PaintClient(hwnd_, msg, wParam, [&](HDC dc) { Paint(dc); });
    default: return DefWindowProc(hwnd_, msg, wParam, lParam);
  }
}

// Built on first use, and shared by the window procedure and ComboEditProc, which starts from a
// window handle.
TWindowStates<TComboBox>& States() {
  static TWindowStates<TComboBox> states;
  return states;
}

TComboBox* ComboOf(HWND combo) { return States().Get(combo).get(); }

}  // namespace

LRESULT ComboBoxWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // The last message a window receives. The state has to survive until here, since WM_DESTROY
  // still uses it to take down the list.
  if (msg == WM_NCDESTROY) {
    States().Drop(hwnd);
    return DefWindowProc(hwnd, msg, wParam, lParam);
  }
  // Held for the whole message: a parent may destroy the combo box inside a notification.
  std::shared_ptr<TComboBox> alive = States().Get(hwnd);
  return alive->Handle(msg, wParam, lParam);
}
