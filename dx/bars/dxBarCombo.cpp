/*
 * Implements the combo items of the bars in two layers: a general one that drops down any window,
 * and one that drops down its own list of strings. DropDown runs a fixed sequence of virtual steps
 * (prepare, get the window, size it, place it, show it, finish), which the list combo fills in. A
 * handler may supply another window, and the list steps then stand aside. The item keeps its text
 * and itemIndex_ in agreement, while a focused control has its own text and index, which
 * SyncListWithText matches to the strings. Measuring and drawing share one set of methods for the
 * list and the bar.
 */
#include "dx/bars/dxBarCombo.h"

#include <algorithm>
#include <utility>

#include "dx/bars/dxBarComboControl.h"
#include "dx/bars/dxBarControl.h"
#include "dx/bars/dxBarDropDownListBox.h"
#include "dx/bars/dxBarServices.h"
#include "platform/classes/Filer.h"
#include "platform/classes/Published.h"
#include "platform/classes/WeakComponent.h"
#include "platform/forms/Canvas.h"
#include "platform/gdi/Draw.h"
#include "platform/gdi/Text.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/TextChars.h"
#include "platform/win/Metrics.h"
#include "platform/win/Windows.h"

TRENVIK_PUBLISHED(TCustomdxBarCombo) {
  // Written as NoEditor (DefineProperties); a form file of an earlier version holds ShowEditor.
  P.Property("ShowEditor", &TCustomdxBarCombo::ShowEditor, &TCustomdxBarCombo::SetShowEditor)
      .Default(true)
      .Stored(false);
  P.Event("OnCheckKeyForDropDownWindow", &TCustomdxBarCombo::OnCheckKeyForDropDownWindow);
  P.Event("OnCloseUp", &TCustomdxBarCombo::OnCloseUp);
  P.Event("OnDropDown", &TCustomdxBarCombo::OnDropDown);
  P.Event("OnGetDropDownWindow", &TCustomdxBarCombo::OnGetDropDownWindow);
}

TRENVIK_PUBLISHED(TdxBarCustomCombo) {
  P.Property("DropDownCount", &TdxBarCustomCombo::DropDownCount, &TdxBarCustomCombo::SetDropDownCount).Default(8);
  P.Property("DropDownWidth", &TdxBarCustomCombo::DropDownWidth, &TdxBarCustomCombo::SetDropDownWidth).Default(0);
  P.Event("OnDrawItem", &TdxBarCustomCombo::OnDrawItem);
  P.Event("OnMeasureItem", &TdxBarCustomCombo::OnMeasureItem);
}

TRENVIK_PUBLISHED(TdxBarCombo) {
  P.Property("ItemHeight", &TdxBarCombo::ItemHeight, &TdxBarCombo::SetItemHeight).Default(0);
  P.Property("Items", &TdxBarCombo::Items, &TdxBarCombo::SetItems);
  P.Property("Sorted", &TdxBarCombo::Sorted, &TdxBarCombo::SetSorted).Default(false);
  P.Property("ItemIndex", &TdxBarCombo::ItemIndex, &TdxBarCombo::SetItemIndex).NoDefault();
}

namespace {

// The list's frame, both sides together.
constexpr int kComboListFrame = 4;

}  // namespace

// P is where the window would go by default, at the control's far edge. A window that doesn't fit
// flips to the other side only if there is more room there. With a work area 1080 high, a control
// from 1040 to 1060 and a window 200 high, P.y 1060 becomes 1060 - 20 - 200 = 840, so the window
// ends at the control's top.
POINT PlaceDropDownWindow(POINT P, SIZE Window, const RECT& Control, bool Beside, const RECT& WorkArea) {
  int controlWidth = Control.right - Control.left;
  int controlHeight = Control.bottom - Control.top;
  if (Beside) {
    // Beside a control the flip is horizontal and the vertical position just slides up to fit;
    // below a control it is the other way round.
    if (P.x + Window.cx > WorkArea.right && WorkArea.right - Control.right < Control.left - WorkArea.left)
      P.x = P.x - controlWidth - Window.cx;
    if (P.y + Window.cy > WorkArea.bottom) P.y = WorkArea.bottom - Window.cy;
  } else {
    if (P.x + Window.cx > WorkArea.right) P.x = WorkArea.right - Window.cx;
    if (P.y + Window.cy > WorkArea.bottom && WorkArea.bottom - Control.bottom < Control.top - WorkArea.top)
      P.y = P.y - controlHeight - Window.cy;
  }
  // Applied last, so a window larger than the work area keeps its left and top edges visible.
  P.x = std::max<LONG>(P.x, WorkArea.left);
  P.y = std::max<LONG>(P.y, WorkArea.top);
  return P;
}

// --- TCustomdxBarCombo ---

TCustomdxBarCombo::TCustomdxBarCombo(TComponent* AOwner) : TdxBarEdit(AOwner) {}

void TCustomdxBarCombo::DefineProperties(TFiler* Filer) {
  inherited::DefineProperties(Filer);
  // The value is stored inverted and written only when it is true, so a combo with an editor
  // leaves nothing in the form file.
  Filer->DefineProperty(
      u"NoEditor", [this](TReader* Reader) { SetShowEditor(!Reader->ReadBoolean()); },
      [this](TWriter* Writer) { Writer->WriteBoolean(NoEditor()); }, NoEditor());
}

void TCustomdxBarCombo::SetShowEditor(bool Value) {
  if (ShowEditor() == Value) return;
  SetNoEditor(!Value);
  RefreshControls();
}

// By default Escape, Enter and Tab are withheld from the dropped window; the handler gets that
// answer and may change it.
bool TCustomdxBarCombo::CheckKeyForDropDownWindow(WORD Key, TShiftState Shift) {
  bool accept = Key != VK_ESCAPE && Key != VK_RETURN && Key != VK_TAB;
  if (OnCheckKeyForDropDownWindow) OnCheckKeyForDropDownWindow(this, Key, Shift, accept);
  return accept;
}

HWND TCustomdxBarCombo::GetDropDownWindow() {
  HWND window = nullptr;
  if (OnGetDropDownWindow) OnGetDropDownWindow(this, window);
  return window;
}

// The same item can have links on several bars. The one in use is the first whose control is
// active or has the focus; null means there is none.
TdxBarItemLink* TCustomdxBarCombo::CurItemLink() const {
  for (int i = 0; i < LinkCount(); ++i) {
    TdxBarItemControl* control = Links(i)->Control();
    auto* windowed = dynamic_cast<TdxBarWinControl*>(control);
    if (control && (control->Active() || (windowed && windowed->Focused()))) return Links(i);
  }
  return nullptr;
}

void TCustomdxBarCombo::DropDown(int X, int Y) {
  // OnDropDown may free the combo.
  const TWeakComponent<TCustomdxBarCombo> alive(this);
  if (OnDropDown) OnDropDown(this);
  if (!alive) return;
  // Comes before the window is asked for, because the list combo creates its window here and has
  // none to return earlier.
  BeforeDropDown();
  HWND window = GetDropDownWindow();
  if (!window) return;
  // Sizing must precede placing, since PlaceDropDown reads the window's current bounds to see
  // whether it fits.
  InitDropDownWindow();
  PlaceDropDown(window, X, Y);
  // Shown without activation, so the focus stays where it was.
  ShowWindow(window, SW_SHOWNOACTIVATE);
  AfterDropDown();
}

void TCustomdxBarCombo::DropDownFontChanged(int X, int Y) {
  HWND window = GetDropDownWindow();
  if (!window || !IsWindowVisible(window)) return;
  // A new font changes the size, which may also change the side the window belongs on, so it is
  // placed again.
  MeasureDropDownWindow();
  PlaceDropDown(window, X, Y);
}

void TCustomdxBarCombo::PlaceDropDown(HWND window, int X, int Y) {
  RECT bounds;
  GetWindowRect(window, &bounds);
  SIZE size{bounds.right - bounds.left, bounds.bottom - bounds.top};
  // Without a link in use the control counts as an empty rectangle at the given point, and a flip
  // then moves the window by its own size only.
  RECT control{X, Y, X, Y};
  bool beside = false;
  if (TdxBarItemLink* link = CurItemLink()) {
    TCustomdxBarControl* bar = link->Control()->Parent();
    control = link->ItemRect();
    // Two points are mapped, the rectangle's two corners, from the bar's client area to the
    // screen.
    MapWindowPoints(bar->Handle(), nullptr, reinterpret_cast<POINT*>(&control), 2);
    beside = bar->PaintKind() == 1 || bar->IsVertical();
  }
  POINT at = PlaceDropDownWindow(POINT{X, Y}, size, control, beside, GetWorkAreaAt(POINT{X, Y}));
  SetWindowPos(window, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOZORDER);
}

// The window is hidden and not destroyed. The handler comes last, and nothing of the combo is used
// after it.
void TCustomdxBarCombo::CloseUp() {
  if (HWND window = GetDropDownWindow()) ShowWindow(window, SW_HIDE);
  if (OnCloseUp) OnCloseUp(this);
}

// --- TdxBarCustomCombo ---

TdxBarCustomCombo::TdxBarCustomCombo(TComponent* AOwner)
    : TCustomdxBarCombo(AOwner), items_(std::make_unique<TStringList>()) {
  items_->OnChange = [this](TObject*) { ItemsChanged(); };
  listBox_ = std::make_unique<TdxBarDropDownListBox>(this);
}

TdxBarCustomCombo::~TdxBarCustomCombo() {
  // The controls go with the links after this part of the item is gone: close their lists now.
  for (int i = 0; i < LinkCount(); ++i)
    if (auto* control = dynamic_cast<TCustomdxBarComboControl*>(Links(i)->Control())) control->SetDroppedDown(false);
  // The callback captures this item, so it is cut off before the members are destroyed.
  items_->OnChange = nullptr;
}

void TdxBarCustomCombo::SetItemIndex(int Value) {
  // The raw value is remembered before the range check. Index 2 read ahead of the strings becomes
  // -1 for now, and Loaded applies the 2 later.
  if (IsLoading()) loadedItemIndex_ = Value;
  if (Value < 0 || Value >= items_->Count()) Value = -1;
  if (itemIndex_ == Value) return;
  // A text read before the index that already names its string (in its own letter case) is kept as
  // written.
  if (IsLoading() && Value >= 0 && items_->IndexOf(Text()) == Value) {
    itemIndex_ = Value;
    return;
  }
  itemIndex_ = Value;
  String text = Value >= 0 ? items_->Strings(Value) : String();
  if (text != Text()) {
    // The base setter is called directly because the index is already decided. The override would
    // look the text up again, and for -1 an empty string in the list could then be taken as the
    // choice.
    TdxBarEdit::SetText(text);
    return;
  }
  // Only the index differs here, as between two equal strings, so the change is reported from this
  // place.
  RefreshControls();
  // OnChange may free the item (and its links with it).
  const TWeakComponent<TdxBarCustomCombo> alive(this);
  Change();
  if (alive) RefreshControls();
}

void TdxBarCustomCombo::Loaded() {
  // A form file may give the index before the strings: only now can it name one. Still loading,
  // so the text that follows it reports no change.
  const int loaded = std::exchange(loadedItemIndex_, -1);
  if (loaded >= 0 && loaded < items_->Count()) {
    SetItemIndex(loaded);
    // SetItemIndex has just recorded the value again, because the item still counts as loading.
    loadedItemIndex_ = -1;
  }
  inherited::Loaded();
}

// Sorting moves the strings, so the index is found again from the text, which stays as it is. A
// text that is not in the list gives -1.
void TdxBarCustomCombo::SetSorted(bool Value) {
  items_->SetSorted(Value);
  upperItemsStale_ = true;
  itemIndex_ = items_->IndexOf(Text());
}

// The text is left alone when the strings change. An index past the new end is dropped; one still
// in range may name another string now, so the controls are redrawn.
void TdxBarCustomCombo::ItemsChanged() {
  upperItemsStale_ = true;
  if (itemIndex_ >= items_->Count())
    itemIndex_ = -1;
  else
    RefreshControls();
}

void TdxBarCustomCombo::SetText(const String& Value) {
  // An index that already names this text is kept, so that of two equal strings the chosen one
  // stays chosen. The index is settled before the base setter runs, so code called from there sees
  // both in agreement.
  if (itemIndex_ == -1 || items_->Strings(itemIndex_) != Value) itemIndex_ = items_->IndexOf(Value);
  TdxBarEdit::SetText(Value);
}

void TdxBarCustomCombo::CurChange() {
  // OnCurChange may free the combo.
  const TWeakComponent<TdxBarCustomCombo> alive(this);
  TCustomdxBarCombo::CurChange();
  if (alive) SyncListWithText();
}

// The list takes only the plain arrow and paging keys; with Shift, Ctrl or Alt held the answer is
// false.
bool TdxBarCustomCombo::CheckKeyForDropDownWindow(WORD Key, TShiftState Shift) {
  bool noShift = !Shift.Contains(ssShift) && !Shift.Contains(ssCtrl) && !Shift.Contains(ssAlt);
  return noShift && (Key == VK_PRIOR || Key == VK_NEXT || Key == VK_UP || Key == VK_DOWN);
}

// A handler's window goes before the list. OnGetDropDownWindow runs on each call, several times
// for one drop-down, so a handler must keep returning the same window. The list's handle is not
// created here; until it exists the result is null.
HWND TdxBarCustomCombo::GetDropDownWindow() {
  if (HWND window = TCustomdxBarCombo::GetDropDownWindow()) return window;
  return listBox_->HandleAllocated() ? listBox_->Handle() : nullptr;
}

void TdxBarCustomCombo::BeforeDropDown() {
  TdxBarItemLink* link = CurItemLink();
  HWND owner = link && link->Control() ? link->Control()->Parent()->Handle() : nullptr;
  TakeManagerFont();
  listBox_->HandleNeeded();
  // For a top-level window this sets the owner, which keeps the list above the bar it belongs to.
  // It is set on each drop-down because the link in use may be on another bar.
  SetWindowLongPtr(listBox_->Handle(), GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
}

void TdxBarCustomCombo::TakeManagerFont() {
  if (!BarManager()) return;
  listBox_->Font()->Assign(BarManager()->Font());
  // Measuring goes through the list's canvas, so the canvas needs the font as well as the control.
  listBox_->Canvas()->Font()->Assign(BarManager()->Font());
}

void TdxBarCustomCombo::SizeList() {
  // The list is as high as its strings up to DropDownCount. Twelve strings with a count of 8 and
  // rows of 16 give 8 * 16 + 4 = 132.
  int rows = std::min(items_->Count(), dropDownCount_);
  SetWindowPos(listBox_->Handle(), nullptr, 0, 0, GetDropDownWidth(), kComboListFrame + listBox_->RowsHeight(rows),
               SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
}

void TdxBarCustomCombo::InitDropDownWindow() {
  // A window supplied by a handler is not sized here.
  if (GetDropDownWindow() != listBox_->Handle()) return;
  listBox_->Fill();
  SizeList();
  // The scroll bar shows only when the strings do not all fit.
  listBox_->Resized();
}

void TdxBarCustomCombo::MeasureDropDownWindow() {
  if (GetDropDownWindow() != listBox_->Handle()) return;
  TakeManagerFont();
  listBox_->Measure();
  SizeList();
  listBox_->Resized();
}

void TdxBarCustomCombo::AfterDropDown() {
  if (GetDropDownWindow() != listBox_->Handle()) return;
  // The synchronous state is already the logical one: VK_LBUTTON is the primary button, swapped or not.
  bool pressed = GetKeyState(VK_LBUTTON) < 0;
  listBox_->SetPressPending(pressed);
  // The button is still down from the press that opened the list. With the capture, its moves and
  // its release reach the list although the press began elsewhere.
  if (pressed) SetCapture(listBox_->Handle());
  SyncListWithText();
}

void TdxBarCustomCombo::CloseUp() {
  // Released only if the list holds it, so a capture taken by another window is left alone.
  if (listBox_->HandleAllocated() && GetCapture() == listBox_->Handle()) ReleaseCapture();
  TCustomdxBarCombo::CloseUp();
}

// Finds the string that best continues a typed text, ignoring case. Among "Arial", "Courier" and
// "Courier New", "cour" gives 1 at once, "Coz" gives 1 for its two shared letters, and "x" gives
// -1.
int TdxBarCustomCombo::FindPrefix(const String& Text) const {
  if (Text.empty()) return -1;
  String text = AnsiUpperCase(Text);
  // The upper-case copies are rebuilt only after the strings or their order changed, since this
  // search runs as the text is edited.
  if (upperItemsStale_) {
    upperItems_.clear();
    for (int i = 0; i < items_->Count(); ++i) upperItems_.push_back(AnsiUpperCase(items_->Strings(i)));
    upperItemsStale_ = false;
  }
  int best = -1;
  size_t bestLength = 0;
  for (int i = 0; i < static_cast<int>(upperItems_.size()); ++i) {
    const String& candidate = upperItems_[i];
    size_t common = 0;
    while (common < text.size() && common < candidate.size() && text[common] == candidate[common]) ++common;
    if (common == text.size()) return i;
    // A shared beginning counts whole characters only: half a surrogate pair, or a letter whose
    // combining mark differs, is no match.
    const int at = static_cast<int>(common);
    common = static_cast<size_t>(std::min(CharStartAtOrBefore(text, at), CharStartAtOrBefore(candidate, at)));
    // Strictly longer, so among equally good strings the first one wins.
    if (common > bestLength) {
      best = i;
      bestLength = common;
    }
  }
  return best;
}

// Works on the focused control's text, which may not have reached the item yet. The control's
// index is matched even with the list closed; the list itself is touched only when it is the
// window dropped down.
void TdxBarCustomCombo::SyncListWithText() {
  TdxBarWinControl* focused = FocusedControl();
  auto* control = dynamic_cast<TdxBarComboControl*>(focused);
  if (!control) return;
  String text = control->GetText();
  int index = control->CurItemIndex();
  // An index that already names the text exactly is kept, which preserves the choice among equal
  // strings.
  if (index < 0 || index >= items_->Count() || items_->Strings(index) != text) index = FindPrefix(text);
  control->MatchCurItemIndex(index);
  if (!control->DroppedDown() || GetDropDownWindow() != listBox_->Handle()) return;
  // A full match, whatever its case, is selected. A mere beginning only scrolls: "cou" brings
  // "Courier" to the top with nothing selected.
  if (index >= 0 && AnsiSameText(items_->Strings(index), text)) {
    listBox_->SetItemIndex(index);
  } else {
    listBox_->SetItemIndex(-1);
    listBox_->SetTopIndex(index);
  }
}

// paintCanvas_ is set only while DrawInterior runs; at other times measuring and drawing use the
// list's canvas.
TCanvas* TdxBarCustomCombo::GetCanvas() const { return paintCanvas_ ? paintCanvas_ : listBox_->Canvas(); }

void TdxBarCustomCombo::MeasureItem(int Index, int& Height) {
  // An ItemHeight below 1 means the height of a text line. The handler receives this value and may
  // replace it.
  Height = itemHeight_ >= 1 ? itemHeight_ : GetCanvas()->TextHeight(u"Qq");
  if (OnMeasureItem) OnMeasureItem(this, Index, Height);
}

void TdxBarCustomCombo::MeasureItemWidth(int Index, int& Width) {
  // The 2 makes room for the left offset that DrawItem gives the text.
  Width = GetCanvas()->TextWidth(items_->Strings(Index)) + 2;
}

int TdxBarCustomCombo::GetDropDownWidth() {
  // An explicit width is taken as the full window width, without adding frame or scroll bar.
  if (dropDownWidth_ >= 1) return std::min(dropDownWidth_, kLargestBarExtent);
  int width = dropDownWidth_;
  TdxBarItemLink* link = CurItemLink();
  auto* control = link ? dynamic_cast<TdxBarEditControl*>(link->Control()) : nullptr;
  if (control) width = control->Width() - control->CaptionWidth() - 4;
  bool scrolls = items_->Count() > dropDownCount_;
  int scrollBar = GetSystemMetrics(SM_CXVSCROLL);
  // The scroll bar is taken off here and added back at the end, so it fits within the control's
  // width. With 120 from the control, a bar of 17 and strings up to 90, the result is 103 + 4 + 17
  // = 124; strings of 150 widen it to 171.
  if (scrolls) width -= scrollBar;
  for (int i = 0; i < items_->Count(); ++i) {
    int itemWidth = 0;
    MeasureItemWidth(i, itemWidth);
    width = std::max(width, itemWidth);
  }
  return std::min(width, kLargestBarExtent) + kComboListFrame + (scrolls ? scrollBar : 0);
}

void TdxBarCustomCombo::DrawItem(int Index, RECT R, TOwnerDrawState State) {
  // A handler replaces the whole drawing, background and focus frame included.
  if (OnDrawItem) {
    OnDrawItem(this, Index, R, State);
    return;
  }
  TCanvas* canvas = GetCanvas();
  HDC dc = canvas->Handle();
  FillRect(dc, &R, canvas->Brush()->Handle());
  // A negative index stands for a text that is not in the list, so the item's own text is drawn.
  String text = Index < 0 ? Text() : items_->Strings(Index);
  RECT r = R;
  r.left += 2;
  if (paintCanvas_ && paintFlat_) r.top += 2;
  SetBkMode(dc, TRANSPARENT);
  // The interior's colours and font are the bar control's; the list's are its canvas's.
  if (!paintCanvas_) {
    SelectObject(dc, canvas->Font()->Handle());
    SetTextColor(dc, ColorToRGB(canvas->Font()->Color()));
  }
  ::DrawText(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
  if (State.Contains(odFocused)) DrawFocusRect(dc, &R);
}

void TdxBarCustomCombo::DrawInterior(TCanvas* Canvas, RECT R, TdxBarItemLink* Link) {
  auto* control = Link ? dynamic_cast<TdxBarComboControl*>(Link->Control()) : nullptr;
  // A focused control shows the index it is currently on; the others show the item's own.
  int index = control && control->Focused() ? control->CurItemIndex() : itemIndex_;
  // Both values are restored when the scope ends, so later measuring goes back to the list's
  // canvas.
  TValueScope painting(paintCanvas_, Canvas);
  TValueScope flat(paintFlat_, control && control->IsFlat());
  DrawItem(index, R, TOwnerDrawState{});
}
