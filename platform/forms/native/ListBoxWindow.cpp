/*
 * Implements a list box window that keeps its own items, selection, scrolling and painting, with
 * one TListBox object for each window. Messages arrive at ListBoxWindowProc and go to
 * TListBox::Handle, which answers the LB_ messages itself or passes mouse, keyboard and scroll
 * input to the On... methods. Those change the shared state (the items, top_, current_, anchor_
 * and the selected flags), mostly through SetCurrent, SelectRange and SetTop. Code that changes
 * the item count, the heights or the scroll position must then call UpdateScrollBars and
 * invalidate, because Paint draws from the current state alone.
 */
#include "platform/forms/native/ListBoxWindow.h"

#include <algorithm>
#include <vector>

#include "platform/forms/native/ListBoxControls.h"
#include "platform/forms/native/NativeCommon.h"
#include "platform/forms/native/Notify.h"
#include "platform/gdi/Gdi.h"
#include "platform/rtl/StrUtils.h"
#include "platform/win/Windows.h"

namespace {

// One list entry. text is filled only when the list keeps strings; otherwise the value passed on
// insertion goes into data. height counts only for LBS_OWNERDRAWVARIABLE lists, the others share
// itemHeight_.
struct TItem {
  String text;
  ULONG_PTR data = 0;
  int height = 0;
  bool selected = false;
};

class TListBox {
 public:
  explicit TListBox(HWND h) : hwnd_(h) {}
  LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam);

 private:
  DWORD Style() const { return WindowStyle(hwnd_); }
  bool OwnerDraw() const { return (Style() & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0; }
  bool Variable() const { return (Style() & LBS_OWNERDRAWVARIABLE) != 0; }
  // A list that is not owner-drawn keeps strings whatever its style says; an owner-drawn one needs
  // LBS_HASSTRINGS, or the value of each insertion is plain item data.
  bool HasStrings() const { return !OwnerDraw() || (Style() & LBS_HASSTRINGS); }
  bool Multi() const { return (Style() & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0; }
  bool MultiColumn() const { return (Style() & LBS_MULTICOLUMN) != 0; }
  int Count() const { return static_cast<int>(items_.size()); }
  bool Valid(int i) const { return i >= 0 && i < Count(); }

  void SetFont(HFONT font);
  int ItemHeight(int i) const { return Variable() && Valid(i) ? items_[i].height : itemHeight_; }
  int ClientHeight() const;
  int ClientWidth() const;
  // Both lower limits matter: callers divide by this result, and itemHeight_ is a divisor here. A
  // client height of 100 with items of 16 gives 6 rows.
  int RowsPerColumn() const { return std::max(1, ClientHeight() / std::max(1, itemHeight_)); }
  // The items shown from the top index (wholly or partly).
  int VisibleCount(bool whole) const;
  RECT ItemRect(int i) const;
  int ItemFromPoint(int x, int y, bool* outside) const;
  void MeasureItem(int i);

  int Insert(int index, LPARAM value);
  int Delete(int index);
  void Reset();
  void SetTop(int top);
  // The largest top index: the last page is shown full.
  int MaxTop() const;
  void EnsureVisible(int i);
  void UpdateScrollBars();
  void Invalidate() { InvalidateRect(hwnd_, nullptr, TRUE); }
  void InvalidateItem(int i);
  // Single selection: the selected item; multiple: the focused one.
  void SetCurrent(int i, bool notify);
  void SelectRange(int from, int to, bool on);
  int FindString(int start, const String& prefix, bool exact) const;
  void Notify(WORD code) {
    if (Style() & LBS_NOTIFY) NotifyParentCommand(hwnd_, code);
  }

  void OnMouseDown(int x, int y, bool dbl);
  void OnKeyDown(UINT vk);
  void OnChar(Char ch);
  // AControlPos: the thumb position a scroll-bar control sent (HIWORD of wParam), or -1 for the
  // window's own bar, whose 32-bit tracking position is read instead.
  void OnScroll(int bar, WORD code, int controlPos);

  void Paint(HDC dc);
  void DrawItem(HDC dc, int i, UINT action);

  HWND hwnd_;
  std::vector<TItem> items_;
  HFONT font_ = nullptr;
  int itemHeight_ = 16;
  // Index of the first item shown. In a list with columns SetTop keeps it at the start of a
  // column.
  int top_ = 0;
  int current_ = -1;  // single: the selection; multiple: the caret item
  // The fixed end of a Shift selection in a multiple-selection list, -1 for none.
  int anchor_ = -1;
  bool focused_ = false;
  bool tracking_ = false;
  int horizontalExtent_ = 0;
  int xOffset_ = 0;
  int columnWidth_ = 0;
  DWORD scrollBars_ = 0;  // the bars asked for at creation (hidden ones lose their style bit)
  bool adjusting_ = false;
  int requestedHeight_ = -1;  // the window height asked for, before cutting to whole items
  void AdjustIntegralHeight();
};

// An owner-drawn list keeps the height its owner gave in MeasureItem or LB_SETITEMHEIGHT, so a new
// font does not touch it.
void TListBox::SetFont(HFONT font) {
  font_ = font;
  if (!OwnerDraw()) itemHeight_ = FontLineHeight(ControlFont(font_));
}

int TListBox::ClientHeight() const {
  RECT r;
  GetClientRect(hwnd_, &r);
  return r.bottom - r.top;
}

int TListBox::ClientWidth() const {
  RECT r;
  GetClientRect(hwnd_, &r);
  return r.right - r.left;
}

// Walks down from top_ until the client height is used up. With a height of 50 and items of 16 the
// fourth item ends at 64, so the result is 3 for whole items and 4 when the cut one counts too.
// The result is at least 1, even for an empty list or an item taller than the window.
int TListBox::VisibleCount(bool whole) const {
  if (MultiColumn()) {
    int cols = std::max(1, ClientWidth() / std::max(1, columnWidth_ ? columnWidth_ : ClientWidth()));
    return cols * RowsPerColumn();
  }
  int h = ClientHeight(), y = 0, n = 0;
  for (int i = top_; i < Count(); ++i) {
    y += ItemHeight(i);
    if (y > h) return whole ? std::max(n, 1) : n + 1;
    ++n;
  }
  // When the items run out first, the rows that would still fit are counted as well, so the page
  // size does not shrink near the end. Two items of 16 in a height of 50 leave 18 pixels, which
  // adds one row.
  if (!Variable()) n += std::max(0, (h - y) / std::max(1, itemHeight_));
  return std::max(n, 1);
}

// Gives client coordinates relative to top_, also for items scrolled out of view. With 6 rows of
// 16 pixels and top_ 6, item 14 is in column 14 / 6 - 6 / 6 = 1, row 2, so it spans 32 to 48
// vertically.
RECT TListBox::ItemRect(int i) const {
  int w = ClientWidth();
  if (MultiColumn()) {
    int rows = RowsPerColumn();
    int colW = columnWidth_ ? columnWidth_ : w;
    int col = i / rows - top_ / rows;
    int row = i % rows;
    return RECT{col * colW, row * itemHeight_, (col + 1) * colW, (row + 1) * itemHeight_};
  }
  // Heights may differ, so the distance to the top item is summed one by one; an item above the
  // top gets a negative position.
  int y = 0;
  if (i >= top_)
    for (int k = top_; k < i; ++k) y += ItemHeight(k);
  else
    for (int k = i; k < top_; ++k) y -= ItemHeight(k);
  // The row is as wide as the larger of window and horizontal extent, then moved left by the
  // scroll offset, so highlight and text scroll together.
  return RECT{-xOffset_, y, std::max(w, horizontalExtent_) - xOffset_, y + ItemHeight(i)};
}

// Returns the nearest item even when the point misses all of them, and tells the difference
// through outside. An empty list gives 0 with outside set, so callers must still check the index.
int TListBox::ItemFromPoint(int x, int y, bool* outside) const {
  *outside = false;
  if (Count() == 0) {
    *outside = true;
    return 0;
  }
  if (MultiColumn()) {
    int rows = RowsPerColumn();
    int colW = columnWidth_ ? columnWidth_ : ClientWidth();
    int i =
        (top_ / rows + std::max(0, x) / std::max(1, colW)) * rows + std::clamp(y / itemHeight_, 0, rows - 1);
    if (i >= Count() || x < 0 || y < 0) {
      *outside = true;
      i = std::clamp(i, 0, Count() - 1);
    }
    return i;
  }
  if (y < 0) {
    *outside = true;
    return top_;
  }
  int pos = 0;
  // The walk does not stop at the bottom edge of the window: a point below it can name an item
  // that is not in view. The mouse-move handler tests the height itself for this reason.
  for (int i = top_; i < Count(); ++i) {
    pos += ItemHeight(i);
    if (y < pos) {
      *outside = x < 0 || x >= ClientWidth();
      return i;
    }
  }
  *outside = true;
  return Count() - 1;
}

// Asks the owner for a height. The structure starts with the current values, so an owner that
// leaves them alone keeps the default. A variable list stores the answer in the item, a fixed one
// in itemHeight_; either way it is at least 1, because heights serve as divisors.
void TListBox::MeasureItem(int i) {
  MEASUREITEMSTRUCT mi;
  mi.CtlType = ODT_LISTBOX;
  mi.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd_));
  mi.itemID = static_cast<UINT>(i);
  mi.itemWidth = static_cast<UINT>(ClientWidth());
  mi.itemHeight = static_cast<UINT>(itemHeight_);
  mi.itemData = Valid(i) ? items_[i].data : 0;
  if (HWND target = OwnerDrawTarget(hwnd_))
    SendMessage(target, WM_MEASUREITEM, mi.CtlID, reinterpret_cast<LPARAM>(&mi));
  if (Variable() && Valid(i))
    items_[i].height = std::max<int>(1, static_cast<int>(mi.itemHeight));
  else if (!Variable())
    itemHeight_ = std::max<int>(1, static_cast<int>(mi.itemHeight));
}

// Returns the index where the item landed, which in a sorted list can differ from the one asked
// for. An index outside 0..Count() means the end.
int TListBox::Insert(int index, LPARAM value) {
  TItem item;
  if (HasStrings())
    item.text = value ? String(reinterpret_cast<LPCWSTR>(value)) : String();
  else
    item.data = static_cast<ULONG_PTR>(value);
  if (index < 0 || index > Count()) index = Count();
  if ((Style() & LBS_SORT) && HasStrings() && index == Count()) {
    // Sorted lists insert in order (case-insensitive), after equal items.
    index = static_cast<int>(
        std::upper_bound(items_.begin(), items_.end(), item.text,
                         [](const String& s, const TItem& it) { return AnsiCompareText(s, it.text) < 0; }) -
        items_.begin());
  }
  items_.insert(items_.begin() + index, std::move(item));
  // Indices at or after the new item move up by one so that they still name the same items. With
  // none set they are -1 and stay so, as the new index is never negative.
  if (!Multi() && current_ >= index) ++current_;
  if (Multi() && current_ >= index) ++current_;
  if (anchor_ >= index) ++anchor_;
  items_[index].height = itemHeight_;
  // The item must already be in the list here, since MeasureItem reads its data and writes its
  // height by index.
  if (Variable()) MeasureItem(index);
  UpdateScrollBars();
  Invalidate();
  return index;
}

// Returns the number of items left, or LB_ERR for a bad index.
int TListBox::Delete(int index) {
  if (!Valid(index)) return LB_ERR;
  // The owner hears of the deletion while the item is still in the list, so it can release
  // whatever the item data refers to.
  if (OwnerDraw()) {
    DELETEITEMSTRUCT di;
    di.CtlType = ODT_LISTBOX;
    di.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd_));
    di.itemID = static_cast<UINT>(index);
    di.hwndItem = hwnd_;
    di.itemData = items_[index].data;
    if (HWND target = OwnerDrawTarget(hwnd_))
      SendMessage(target, WM_DELETEITEM, di.CtlID, reinterpret_cast<LPARAM>(&di));
  }
  items_.erase(items_.begin() + index);
  // Deleting the selected item of a single-selection list leaves nothing selected. In a
  // multiple-selection list the caret stays in place, now on the next item, or steps back to the
  // last: with 5 items and the caret on 4, deleting 4 gives min(4, 3) = 3. An emptied list gives
  // -1.
  if (current_ == index)
    current_ = Multi() ? std::min(index, Count() - 1) : -1;
  else if (current_ > index)
    --current_;
  if (anchor_ >= Count()) anchor_ = Count() - 1;
  // The inner max keeps the upper limit at 0 for an emptied list; std::clamp requires that the
  // limits are not reversed.
  top_ = std::clamp(top_, 0, std::max(0, Count() - 1));
  UpdateScrollBars();
  Invalidate();
  return Count();
}

// Goes through Delete so that an owner-drawn list reports every item, and takes the last one first
// so that no erase has to shift others.
void TListBox::Reset() {
  while (!items_.empty()) Delete(Count() - 1);
  current_ = anchor_ = -1;
  top_ = 0;
  UpdateScrollBars();
  Invalidate();
}

// The one place that scrolls by items. Callers may pass any number: it is limited to 0..MaxTop(),
// and in a list with columns rounded down to a column start, so 14 with 6 rows becomes 12. Nothing
// is redrawn when the top stays the same.
void TListBox::SetTop(int top) {
  top = std::clamp(top, 0, MaxTop());
  if (MultiColumn()) top -= top % RowsPerColumn();
  if (top == top_) return;
  top_ = top;
  UpdateScrollBars();
  Invalidate();
}

// Works from requestedHeight_, not from the present height, so that repeated cuts do not add up. A
// requested 104 with a frame of 4 leaves 100 inside; items of 16 cut that to 96 and the window to
// 100. If the items later become 20 high, the full 104 comes back.
void TListBox::AdjustIntegralHeight() {
  // Without LBS_NOINTEGRALHEIGHT the list shows whole items only: its height is cut to them.
  if (adjusting_ || (Style() & LBS_NOINTEGRALHEIGHT) || Variable()) return;
  RECT wr;
  GetWindowRect(hwnd_, &wr);
  int height = wr.bottom - wr.top;
  if (requestedHeight_ < 0) requestedHeight_ = height;
  // Everything that is not client area, so a horizontal scroll bar counts as frame along with the
  // borders.
  int frame = height - ClientHeight();
  int inner = requestedHeight_ - frame;
  int whole = inner / std::max(1, itemHeight_) * itemHeight_;
  // Not even one item fits: the requested height is kept rather than cut to nothing.
  if (whole <= 0) whole = inner;
  if (frame + whole == height) return;
  // SetWindowPos sends WM_SIZE before it returns. The flag keeps that message from recording the
  // cut height as the requested one and from entering this method again.
  adjusting_ = true;
  SetWindowPos(hwnd_, nullptr, 0, 0, wr.right - wr.left, frame + whole,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  adjusting_ = false;
}

// Goes back from the last item for as long as the heights still fit. Ten items of 16 in a height
// of 50 give 7, because items 7 to 9 use 48. With columns, 20 items in 6 rows have last column 3;
// two columns in view give (3 - 2 + 1) * 6 = 12.
int TListBox::MaxTop() const {
  if (Count() == 0) return 0;
  if (MultiColumn()) {
    int rows = RowsPerColumn();
    int cols = std::max(1, ClientWidth() / std::max(1, columnWidth_ ? columnWidth_ : ClientWidth()));
    int lastCol = (Count() - 1) / rows;
    return std::max(0, lastCol - cols + 1) * rows;
  }
  int h = ClientHeight(), used = 0, i = Count();
  while (i > 0 && used + ItemHeight(i - 1) <= h) used += ItemHeight(--i);
  // If the last item alone is taller than the window the loop takes none, and the limit makes that
  // item the top one.
  return std::min(i, Count() - 1);
}

// Scrolls as little as possible: an item above the view becomes the top one, an item below it the
// last one shown, and an item in view changes nothing.
void TListBox::EnsureVisible(int i) {
  if (!Valid(i)) return;
  if (i < top_) {
    SetTop(i);
    return;
  }
  if (MultiColumn()) {
    int rows = RowsPerColumn();
    int cols = std::max(1, ClientWidth() / std::max(1, columnWidth_ ? columnWidth_ : ClientWidth()));
    // Puts the item's column last in view. With 6 rows, 2 columns and top_ 0, item 14 is in column
    // 2, so the top becomes (2 - 2 + 1) * 6 = 6.
    if (i / rows >= top_ / rows + cols) SetTop((i / rows - cols + 1) * rows);
    return;
  }
  RECT r = ItemRect(i);
  if (r.bottom <= ClientHeight()) return;
  // Scroll so that the item is the last one wholly shown.
  int h = ClientHeight(), used = 0, t = i + 1;
  while (t > 0 && used + ItemHeight(t - 1) <= h) used += ItemHeight(--t);
  // For an item taller than the window t is still i + 1; the limit then shows the item from its
  // upper edge.
  SetTop(std::min(t, i));
}

// Copies the list's state into its scroll bars. It asks scrollBars_ rather than the present style
// for which bars exist, or a bar hidden once would never return.
void TListBox::UpdateScrollBars() {
  DWORD style = Style();
  UINT disable = (style & LBS_DISABLENOSCROLL) ? SIF_DISABLENOSCROLL : 0;
  if (MultiColumn()) {
    // A list in columns scrolls sideways only: its vertical bar stays hidden (or disabled).
    if (scrollBars_ & WS_VSCROLL) {
      SCROLLINFO none;
      none.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | disable;
      none.nPage = 1;
      SetScrollInfo(hwnd_, SB_VERT, &none, TRUE);
    }
    if (!(scrollBars_ & WS_HSCROLL)) return;
    int rows = RowsPerColumn();
    int cols = std::max(1, ClientWidth() / std::max(1, columnWidth_ ? columnWidth_ : ClientWidth()));
    SCROLLINFO si;
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | disable;
    // This bar counts columns, not items: OnScroll multiplies its position by the rows per column
    // to get back to an item index.
    si.nMax = Count() ? (Count() - 1) / rows : 0;
    si.nPage = static_cast<UINT>(cols);
    si.nPos = top_ / rows;
    SetScrollInfo(hwnd_, SB_HORZ, &si, TRUE);
    return;
  }
  if (scrollBars_ & WS_VSCROLL) {
    SCROLLINFO si;
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | disable;
    si.nMin = 0;
    // The vertical bar counts items, with the wholly shown ones as its page. For ten equal items
    // and a page of 3 the last position is 9 - 3 + 1 = 7, the same as MaxTop().
    si.nMax = std::max(0, Count() - 1);
    si.nPage = static_cast<UINT>(Count() ? VisibleCount(true) : 0);
    si.nPos = top_;
    SetScrollInfo(hwnd_, SB_VERT, &si, TRUE);
  }
  if (scrollBars_ & WS_HSCROLL) {
    SCROLLINFO si;
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | disable;
    si.nMin = 0;
    // The horizontal bar of a list without columns counts pixels.
    si.nMax = std::max(0, horizontalExtent_ - 1);
    si.nPage = static_cast<UINT>(std::max(1, ClientWidth()));
    si.nPos = xOffset_;
    SetScrollInfo(hwnd_, SB_HORZ, &si, TRUE);
  }
}

void TListBox::InvalidateItem(int i) {
  // Callers pass current_ or its old value without a check, so -1 must do nothing.
  if (!Valid(i)) return;
  RECT r = ItemRect(i);
  InvalidateRect(hwnd_, &r, TRUE);
}

// In a single-selection list this moves the selected flag along with current_. In a
// multiple-selection list it moves only the caret: the caller sets the flags and sends
// LBN_SELCHANGE itself, since notify has no effect there.
void TListBox::SetCurrent(int i, bool notify) {
  if (!Valid(i)) return;
  int old = current_;
  if (!Multi()) {
    if (old == i) {
      EnsureVisible(i);
      return;
    }
    if (Valid(old)) items_[old].selected = false;
    items_[i].selected = true;
  }
  current_ = i;
  InvalidateItem(old);
  InvalidateItem(i);
  EnsureVisible(i);
  if (notify && old != i && !Multi()) Notify(LBN_SELCHANGE);
}

// Takes the ends in either order, cuts them to the list and repaints only items that change.
// Callers pass 0 and Count() - 1 without a check: for an empty list that is 0 and -1, and the loop
// does not run.
void TListBox::SelectRange(int from, int to, bool on) {
  if (from > to) std::swap(from, to);
  for (int i = std::max(0, from); i <= to && i < Count(); ++i)
    if (items_[i].selected != on) {
      items_[i].selected = on;
      InvalidateItem(i);
    }
}

// Looks at every item once, from the one after start round to start itself. With 5 items and start
// 3 the order is 4, 0, 1, 2, 3. A start outside the list, such as -1, begins at item 0. Upper and
// lower case are equal.
int TListBox::FindString(int start, const String& prefix, bool exact) const {
  if (Count() == 0 || !HasStrings()) return LB_ERR;
  int from = (start < 0 || start >= Count()) ? 0 : start + 1;
  String key = AnsiUpperCase(prefix);
  for (int k = 0; k < Count(); ++k) {
    int i = (from + k) % Count();
    String t = AnsiUpperCase(items_[i].text);
    if (exact ? t == key : t.compare(0, key.size(), key) == 0) return i;
  }
  return LB_ERR;
}

void TListBox::OnMouseDown(int x, int y, bool dbl) {
  if (GetFocus() != hwnd_) SetFocus(hwnd_);
  // Handlers run by the focus change may have destroyed the window; then nothing more is done.
  if (!IsWindow(hwnd_)) return;
  bool outside;
  int i = ItemFromPoint(x, y, &outside);
  // The first press of the double click has already selected the item, so only the double click is
  // reported.
  if (dbl) {
    if (!outside) Notify(LBN_DBLCLK);
    return;
  }
  if (outside || !Valid(i) || (Style() & LBS_NOSEL)) return;
  if (!Multi()) {
    // From here until the button is released, WM_MOUSEMOVE moves the selection; the capture keeps
    // those messages coming when the pointer leaves the window.
    tracking_ = true;
    SetCapture(hwnd_);
    SetCurrent(i, true);
    return;
  }
  bool ctrl = GetKeyState(VK_CONTROL) < 0, shift = GetKeyState(VK_SHIFT) < 0;
  // With LBS_MULTIPLESEL every click toggles its item; in an extended list that takes Ctrl.
  if ((Style() & LBS_MULTIPLESEL) || ctrl) {
    items_[i].selected = !items_[i].selected;
    anchor_ = i;
  } else if (shift && Valid(anchor_)) {
    // The anchor stays where it is, so another Shift click spans a new range from the same item
    // instead of adding to this one.
    SelectRange(0, Count() - 1, false);
    SelectRange(anchor_, i, true);
  } else {
    SelectRange(0, Count() - 1, false);
    items_[i].selected = true;
    anchor_ = i;
  }
  SetCurrent(i, false);
  InvalidateItem(i);
  Notify(LBN_SELCHANGE);
}

// Works out a target index from the key, cuts it to the list, then applies the selection rules of
// the style. Keys that do not move return early.
void TListBox::OnKeyDown(UINT vk) {
  if (Count() == 0) return;
  int cur = Valid(current_) ? current_ : -1;
  // One less than the items shown, so that one of them stays in view after a page step.
  int page = std::max(1, VisibleCount(true) - 1);
  int target;
  switch (vk) {
    case VK_UP:
      target = cur - 1;
      break;
    case VK_DOWN:
      target = cur + 1;
      break;
    case VK_LEFT:
      target = MultiColumn() ? cur - RowsPerColumn() : cur - 1;
      break;
    case VK_RIGHT:
      target = MultiColumn() ? cur + RowsPerColumn() : cur + 1;
      break;
    case VK_PRIOR:
      target = cur - page;
      break;
    case VK_NEXT:
      target = cur + page;
      break;
    case VK_HOME:
      target = 0;
      break;
    case VK_END:
      target = Count() - 1;
      break;
    case VK_SPACE:
      if (Multi() && Valid(cur)) {
        items_[cur].selected = !items_[cur].selected;
        anchor_ = cur;
        InvalidateItem(cur);
        Notify(LBN_SELCHANGE);
      }
      return;
    default:
      return;
  }
  // With no current item a step has nothing to start from: End goes to the last item, the other
  // moving keys to the first.
  if (cur < 0) target = std::max(0, vk == VK_END ? Count() - 1 : 0);
  target = std::clamp(target, 0, Count() - 1);
  if (!Multi()) {
    SetCurrent(target, true);
    return;
  }
  // In an extended list the selection follows the caret unless Ctrl is held. With Ctrl, or with
  // LBS_MULTIPLESEL, only the caret moves and Space toggles the item under it.
  if ((Style() & LBS_EXTENDEDSEL) && GetKeyState(VK_CONTROL) >= 0) {
    SelectRange(0, Count() - 1, false);
    if (GetKeyState(VK_SHIFT) < 0 && Valid(anchor_)) {
      SelectRange(anchor_, target, true);
    } else {
      // No repaint is asked for here because SetCurrent below invalidates the target.
      items_[target].selected = true;
      anchor_ = target;
    }
    SetCurrent(target, false);
    Notify(LBN_SELCHANGE);
    return;
  }
  SetCurrent(target, false);
}

// Jumps to the next item that begins with the typed character. The search starts after the current
// item, so typing the same letter again steps through all matches. Control characters are ignored.
void TListBox::OnChar(Char ch) {
  if (ch < 0x20 || !HasStrings()) return;
  int i = FindString(current_, String(1, ch), false);
  if (i == LB_ERR) return;
  if (Multi()) {
    SetCurrent(i, false);
    if (Style() & LBS_EXTENDEDSEL) {
      SelectRange(0, Count() - 1, false);
      items_[i].selected = true;
      anchor_ = i;
      Notify(LBN_SELCHANGE);
    }
    return;
  }
  SetCurrent(i, true);
}

void TListBox::OnScroll(int bar, WORD code, int controlPos) {
  SCROLLINFO si;
  si.fMask = SIF_ALL;
  GetScrollInfo(hwnd_, bar, &si);
  // The position sent by a scroll-bar control replaces the one read from the window's own bar.
  if (controlPos >= 0) si.nTrackPos = controlPos;
  if (MultiColumn() || bar == SB_VERT) {
    int unit = MultiColumn() ? RowsPerColumn() : 1;
    int page =
        MultiColumn() ? std::max(1, static_cast<int>(si.nPage)) * unit : std::max(1, VisibleCount(true) - 1);
    // The tracking position is turned into an item index: column 2 with 6 rows is item 12. An
    // empty result leaves the list where it is.
    std::optional<int> top = ScrollRequestTarget(code, top_, unit, page, si.nTrackPos * unit, MaxTop());
    if (top) SetTop(*top);
    return;
  }
  int width = ClientWidth();
  std::optional<int> target = ScrollRequestTarget(code, xOffset_, 8, width, si.nTrackPos, horizontalExtent_);
  if (!target) return;
  // The limit passed above is the whole extent, but the last useful offset is one window width
  // less: an extent of 300 in a width of 200 scrolls to 100 at most.
  int x = std::clamp(*target, 0, std::max(0, horizontalExtent_ - width));
  if (x == xOffset_) return;
  xOffset_ = x;
  UpdateScrollBars();
  Invalidate();
}

// An owner-drawn item is left wholly to the owner, focus and selection included; otherwise the
// text is drawn here in the font Paint has selected.
void TListBox::DrawItem(HDC dc, int i, UINT action) {
  RECT r = ItemRect(i);
  bool selected = items_[i].selected;
  bool focus = focused_ && i == current_;
  if (OwnerDraw()) {
    DRAWITEMSTRUCT di;
    di.CtlType = ODT_LISTBOX;
    di.itemID = static_cast<UINT>(i);
    di.itemAction = action;
    di.itemState =
        (selected ? ODS_SELECTED : 0) | (focus ? ODS_FOCUS : 0) | (IsWindowEnabled(hwnd_) ? 0 : ODS_DISABLED);
    di.hDC = dc;
    di.rcItem = r;
    di.itemData = items_[i].data;
    SendDrawItem(hwnd_, di);
    return;
  }
  // One device context serves all items of a paint, so the text colour is put back for the next
  // item.
  COLORREF oldText = GetTextColor(dc);
  if (selected) {
    FillRect(dc, &r, GetSysColorBrush(COLOR_HIGHLIGHT));
    SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
  } else if (!IsWindowEnabled(hwnd_)) {
    SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  }
  const String& t = items_[i].text;
  // The tab origin moves with the item's left edge, so tabbed columns stay in line when the list
  // is scrolled sideways.
  if (Style() & LBS_USETABSTOPS)
    TabbedTextOut(dc, r.left + 2, r.top, t.data(), static_cast<int>(t.size()), 0, nullptr, r.left + 2);
  else
    TextOut(dc, r.left + 2, r.top, t.data(), static_cast<int>(t.size()));
  SetTextColor(dc, oldText);
  if (focus) DrawFocusRect(dc, &r);
}

void TListBox::Paint(HDC dc) {
  RECT client;
  GetClientRect(hwnd_, &client);
  FillRect(dc, &client, ParentColorBrush(hwnd_, dc, WM_CTLCOLORLISTBOX, COLOR_WINDOWTEXT, COLOR_WINDOW));
  HGDIOBJ oldFont = SelectObject(dc, ControlFont(font_));
  SetBkMode(dc, TRANSPARENT);
  // Items cut off at the bottom must be drawn too, hence the count that includes them.
  int n = VisibleCount(false);
  for (int i = top_; i < Count() && i < top_ + n; ++i) DrawItem(dc, i, ODA_DRAWENTIRE);
  SelectObject(dc, oldFont);
}

LRESULT TListBox::Handle(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_NCCREATE: {
      LRESULT r = DefWindowProc(hwnd_, msg, wParam, lParam);
      // The bits are recorded before the first UpdateScrollBars, which can hide a bar and with it
      // lose its bit.
      scrollBars_ = Style() & (WS_HSCROLL | WS_VSCROLL);
      SetFont(nullptr);
      return r;
    }
    case WM_CREATE:
      // A fixed-height list asks its owner once, before there are any items. It comes first
      // because the window height and scroll bars below depend on the answer.
      if (Style() & LBS_OWNERDRAWFIXED) MeasureItem(0);
      AdjustIntegralHeight();
      UpdateScrollBars();
      return 0;
    case WM_SIZE:
      // Only a size that came from outside counts as requested, not the one AdjustIntegralHeight
      // sets.
      if (!adjusting_) {
        RECT wr;
        GetWindowRect(hwnd_, &wr);
        requestedHeight_ = wr.bottom - wr.top;
      }
      AdjustIntegralHeight();
      // The top is passed unchanged on purpose: a taller window has a smaller MaxTop(), and SetTop
      // pulls the list back to it.
      SetTop(top_);
      UpdateScrollBars();
      Invalidate();
      return 0;
    case WM_SETFONT:
      SetFont(reinterpret_cast<HFONT>(wParam));
      AdjustIntegralHeight();
      UpdateScrollBars();
      if (lParam) Invalidate();
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(font_);
    case LB_ADDSTRING:
      return Insert(-1, lParam);
    case LB_INSERTSTRING:
      return Insert(static_cast<int>(static_cast<LONG_PTR>(wParam)), lParam);
    case LB_DELETESTRING:
      return Delete(static_cast<int>(wParam));
    case LB_RESETCONTENT:
      Reset();
      return 0;
    case LB_GETCOUNT:
      return Count();
    case LB_SETCURSEL: {
      int i = static_cast<int>(static_cast<LONG_PTR>(wParam));
      if (Multi()) return LB_ERR;
      // Index -1, or any other invalid one, clears the selection; the result is LB_ERR even then.
      // No notification is sent for changes made by message.
      if (!Valid(i)) {
        if (Valid(current_)) {
          items_[current_].selected = false;
          InvalidateItem(current_);
        }
        current_ = -1;
        return LB_ERR;
      }
      SetCurrent(i, false);
      return i;
    }
    case LB_GETCURSEL:
      if (Multi()) return Valid(current_) ? current_ : 0;
      return Valid(current_) ? current_ : LB_ERR;
    case LB_SETSEL: {
      if (!Multi()) return LB_ERR;
      int i = static_cast<int>(lParam);
      // -1 stands for all items and leaves caret and anchor alone.
      if (i == -1) {
        SelectRange(0, Count() - 1, wParam != 0);
        return 0;
      }
      if (!Valid(i)) return LB_ERR;
      items_[i].selected = wParam != 0;
      InvalidateItem(i);
      if (wParam) {
        current_ = anchor_ = i;
        EnsureVisible(i);
      }
      return 0;
    }
    case LB_GETSEL: {
      int i = static_cast<int>(wParam);
      if (!Valid(i)) return LB_ERR;
      return items_[i].selected ? 1 : 0;
    }
    case LB_GETSELCOUNT: {
      if (!Multi()) return LB_ERR;
      return std::count_if(items_.begin(), items_.end(), [](const TItem& it) { return it.selected; });
    }
    case LB_GETSELITEMS: {
      if (!Multi()) return LB_ERR;
      auto* out = reinterpret_cast<int*>(lParam);
      int n = 0;
      for (int i = 0; i < Count() && n < static_cast<int>(wParam); ++i)
        if (items_[i].selected) out[n++] = i;
      return n;
    }
    case LB_SELITEMRANGE:
      SelectRange(LOWORD(static_cast<std::uintptr_t>(lParam)), HIWORD(static_cast<std::uintptr_t>(lParam)),
                  wParam != 0);
      return Multi() ? 0 : LB_ERR;
    case LB_SELITEMRANGEEX: {
      int a = static_cast<int>(static_cast<LONG_PTR>(wParam)), b = static_cast<int>(lParam);
      if (!Multi()) return LB_ERR;
      // The order of the ends carries the meaning: 2 and 5 select items 2 to 5, 5 and 2 deselect
      // the same items.
      SelectRange(std::min(a, b), std::max(a, b), a <= b);
      return 0;
    }
    case LB_SETCARETINDEX:
      if (!Valid(static_cast<int>(wParam))) return LB_ERR;
      // In a single-selection list current_ is the selection, so moving it would select; the item
      // is only brought into view.
      if (Multi())
        SetCurrent(static_cast<int>(wParam), false);
      else
        EnsureVisible(static_cast<int>(wParam));
      return 0;
    case LB_GETCARETINDEX:
      return Valid(current_) ? current_ : 0;
    case LB_SETANCHORINDEX:
      anchor_ = static_cast<int>(wParam);
      return 0;
    case LB_GETANCHORINDEX:
      return anchor_;
    case LB_SETTOPINDEX:
      if (Count() && !Valid(static_cast<int>(wParam))) return LB_ERR;
      SetTop(static_cast<int>(wParam));
      return 0;
    case LB_GETTOPINDEX:
      return top_;
    case LB_GETTEXT: {
      int i = static_cast<int>(wParam);
      if (!Valid(i)) return LB_ERR;
      if (!HasStrings()) {
        if (lParam) *reinterpret_cast<ULONG_PTR*>(lParam) = items_[i].data;
        return sizeof(ULONG_PTR);
      }
      auto* buf = reinterpret_cast<LPWSTR>(lParam);
      const String& t = items_[i].text;
      // The caller's buffer must hold the text and a closing zero; the length returned here and by
      // LB_GETTEXTLEN leaves the zero out.
      if (buf) {
        std::copy(t.begin(), t.end(), buf);
        buf[t.size()] = 0;
      }
      return static_cast<LRESULT>(t.size());
    }
    case LB_GETTEXTLEN: {
      int i = static_cast<int>(wParam);
      if (!Valid(i)) return LB_ERR;
      return HasStrings() ? static_cast<LRESULT>(items_[i].text.size())
                          : static_cast<LRESULT>(sizeof(ULONG_PTR));
    }
    case LB_SETITEMDATA: {
      int i = static_cast<int>(static_cast<LONG_PTR>(wParam));
      if (i == -1) {
        for (TItem& it : items_) it.data = static_cast<ULONG_PTR>(lParam);
        return 0;
      }
      if (!Valid(i)) return LB_ERR;
      items_[i].data = static_cast<ULONG_PTR>(lParam);
      return 0;
    }
    case LB_GETITEMDATA: {
      int i = static_cast<int>(wParam);
      if (!Valid(i)) return LB_ERR;
      return static_cast<LRESULT>(items_[i].data);
    }
    case LB_SETITEMHEIGHT: {
      int h = LOWORD(static_cast<std::uintptr_t>(lParam));
      if (h <= 0 || h > 255) return LB_ERR;
      if (Variable()) {
        int i = static_cast<int>(wParam);
        if (!Valid(i)) return LB_ERR;
        items_[i].height = h;
      } else {
        itemHeight_ = h;
        AdjustIntegralHeight();
      }
      UpdateScrollBars();
      Invalidate();
      return 0;
    }
    case LB_GETITEMHEIGHT: {
      int i = static_cast<int>(wParam);
      if (Variable() && Valid(i)) return items_[i].height;
      return itemHeight_;
    }
    case LB_ITEMFROMPOINT: {
      bool outside;
      int i = ItemFromPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), &outside);
      return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(i), outside ? 1 : 0));
    }
    case LB_GETITEMRECT: {
      int i = static_cast<int>(wParam);
      // Item 0 of an empty list is accepted and gives the place a first item would take.
      if (!Valid(i) && !(i == 0 && Count() == 0)) return LB_ERR;
      if (lParam) *reinterpret_cast<RECT*>(lParam) = ItemRect(i);
      return 0;
    }
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT:
      return FindString(static_cast<int>(static_cast<LONG_PTR>(wParam)),
                        lParam ? String(reinterpret_cast<LPCWSTR>(lParam)) : String(),
                        msg == LB_FINDSTRINGEXACT);
    case LB_SELECTSTRING: {
      int i = FindString(static_cast<int>(static_cast<LONG_PTR>(wParam)),
                         lParam ? String(reinterpret_cast<LPCWSTR>(lParam)) : String(), false);
      if (i == LB_ERR) return LB_ERR;
      if (Multi()) {
        items_[i].selected = true;
        SetCurrent(i, false);
      } else {
        SetCurrent(i, false);
      }
      return i;
    }
    case LB_SETHORIZONTALEXTENT:
      horizontalExtent_ = static_cast<int>(wParam);
      // A smaller extent may leave the old offset past its end, so it is pulled back before the
      // bar is set.
      xOffset_ = std::clamp(xOffset_, 0, std::max(0, horizontalExtent_ - ClientWidth()));
      UpdateScrollBars();
      Invalidate();
      return 0;
    case LB_GETHORIZONTALEXTENT:
      return horizontalExtent_;
    case LB_SETCOLUMNWIDTH:
      columnWidth_ = static_cast<int>(wParam);
      UpdateScrollBars();
      Invalidate();
      return 0;
    case LB_INITSTORAGE:
      items_.reserve(items_.size() + wParam);
      return static_cast<LRESULT>(items_.capacity());
    case LB_SETTABSTOPS:
      return TRUE;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      OnMouseDown(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), msg == WM_LBUTTONDBLCLK);
      return 0;
    case WM_MOUSEMOVE:
      if (tracking_ && !Multi()) {
        bool outside;
        int i = ItemFromPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), &outside);
        if (Valid(i) && GET_Y_LPARAM(lParam) >= 0 && GET_Y_LPARAM(lParam) < ClientHeight())
          SetCurrent(i, true);
      }
      return 0;
    case WM_LBUTTONUP:
      if (tracking_) {
        tracking_ = false;
        if (GetCapture() == hwnd_) ReleaseCapture();
      }
      return 0;
    case WM_CAPTURECHANGED:
      tracking_ = false;
      return 0;
    case WM_KEYDOWN:
      OnKeyDown(static_cast<UINT>(wParam));
      return 0;
    case WM_CHAR:
      OnChar(static_cast<Char>(wParam));
      return 0;
    // A scroll-bar control (lParam its window) carries its thumb position in the message; the
    // window's own bar has none to spare beyond 16 bits and is asked.
    case WM_VSCROLL:
      OnScroll(SB_VERT, LOWORD(wParam), lParam ? HIWORD(wParam) : -1);
      return 0;
    case WM_HSCROLL:
      OnScroll(SB_HORZ, LOWORD(wParam), lParam ? HIWORD(wParam) : -1);
      return 0;
    case WM_MOUSEWHEEL: {
      int delta = GET_WHEEL_DELTA_WPARAM(wParam);
      // One wheel notch moves three items, or three columns. Turning away from the user gives a
      // positive delta and so a smaller top; SetTop handles running past either end.
      SetTop(top_ - delta / WHEEL_DELTA * 3 * (MultiColumn() ? RowsPerColumn() : 1));
      return 0;
    }
    case WM_SETFOCUS:
      focused_ = true;
      InvalidateItem(current_);
      Notify(LBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      focused_ = false;
      InvalidateItem(current_);
      if (tracking_ && GetCapture() == hwnd_) ReleaseCapture();
      tracking_ = false;
      Notify(LBN_KILLFOCUS);
      return 0;
    case WM_ENABLE:
      Invalidate();
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    // Paint fills the whole client area itself, so erasing first would only cause flicker.
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
    case WM_PRINTCLIENT:
      return PaintClient(hwnd_, msg, wParam, [this](HDC dc) { Paint(dc); });
    default:
      return DefWindowProc(hwnd_, msg, wParam, lParam);
  }
}

}  // namespace

LRESULT ListBoxWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return WithWindowState<TListBox>(hwnd, msg, wParam, lParam,
                                   [&](TListBox& list) { return list.Handle(msg, wParam, lParam); });
}
