// TCustomListBox over the "LISTBOX" window class, and its Items.
#include <algorithm>

#include "platform/classes/Published.h"
#include "platform/forms/StdCtrls.h"
#include "platform/forms/native/NativeCommon.h"
#include "platform/gdi/Gdi.h"
#include "platform/win/Windows.h"

namespace {

// Each column's share of the client width, so that every column is wholly shown: a click on a
// column cut off at the right would scroll the list under the mouse and pick the item beside the
// one clicked. A form file may give any number of columns.
WPARAM ListColumnWidth(HWND List, int Columns) {
  // Zeroed, so if the call fails the width is 0 and the result falls back to 1.
  RECT client{};
  GetClientRect(List, &client);
  // Rounds down, so the columns together never exceed the client width: 121 pixels in 3 columns
  // gives 40 each. More columns than pixels would give 0, which is raised to 1. Callers make sure
  // Columns is above 0 before dividing.
  return static_cast<WPARAM>(std::max<long long>(1, static_cast<long long>(client.right) / Columns));
}

}  // namespace

TRENVIK_IMPLEMENT_CLASS(TListBoxStrings)
TRENVIK_IMPLEMENT_CLASS(TCustomListBox)

TRENVIK_PUBLISHED(TListBox) {
  P.Property("BorderStyle", &TListBox::BorderStyle, &TListBox::SetBorderStyle).Default(bsSingle);
  P.Property("Columns", &TListBox::Columns, &TListBox::SetColumns).Default(0);
  P.Property("ExtendedSelect", &TListBox::ExtendedSelect, &TListBox::SetExtendedSelect).Default(true);
  P.Property("IntegralHeight", &TListBox::IntegralHeight, &TListBox::SetIntegralHeight).Default(false);
  P.Property("ItemHeight", &TListBox::ItemHeight, &TListBox::SetItemHeight).Default(16);
  P.Property("Items", &TListBox::Items, &TListBox::SetItems);
  P.Property("MultiSelect", &TListBox::MultiSelect, &TListBox::SetMultiSelect).Default(false);
  P.Property("ScrollWidth", &TListBox::ScrollWidth, &TListBox::SetScrollWidth).Default(0);
  P.Property("Sorted", &TListBox::Sorted, &TListBox::SetSorted).Default(false);
  P.Property("Style", &TListBox::Style, &TListBox::SetStyle).Default(lbStandard);
  P.Event("OnDrawItem", &TListBox::OnDrawItem);
  P.Event("OnMeasureItem", &TListBox::OnMeasureItem);
}

namespace {

// Maps the Windows state bits one by one, as several can be set together. Bits without a
// counterpart here are dropped.
TOwnerDrawState DrawState(UINT itemState) {
  TOwnerDrawState s;
  if (itemState & ODS_SELECTED) s += TOwnerDrawState{odSelected};
  if (itemState & ODS_GRAYED) s += TOwnerDrawState{odGrayed};
  if (itemState & ODS_DISABLED) s += TOwnerDrawState{odDisabled};
  if (itemState & ODS_CHECKED) s += TOwnerDrawState{odChecked};
  if (itemState & ODS_FOCUS) s += TOwnerDrawState{odFocused};
  if (itemState & ODS_DEFAULT) s += TOwnerDrawState{odDefault};
  return s;
}

}  // namespace

// --- TListBoxStrings ---

HWND TListBoxStrings::Wnd() const { return listBox_->Handle(); }

TObject* TListBoxStrings::GetObject(int Index) const {
  // Needed before the cast: for a bad index the window answers LB_ERR, and -1 would pass for an
  // object pointer.
  CheckIndex(Index);
  return reinterpret_cast<TObject*>(listBox_->GetItemData(Index));
}

void TListBoxStrings::PutObject(int Index, TObject* AObject) {
  CheckIndex(Index);
  // The pointer lives in the item's data word inside the list window, and this class does not take
  // ownership of the object.
  listBox_->SetItemData(Index, reinterpret_cast<LRESULT>(AObject));
}

void TListBoxStrings::Clear() { listBox_->Clear(); }

// --- TCustomListBox ---

TRENVIK_MESSAGE_MAP(TCustomListBox) {
  M.On(CN_COMMAND, &TCustomListBox::CNCommand);
  M.On(CN_DRAWITEM, &TCustomListBox::CNDrawItem);
  M.On(CN_MEASUREITEM, &TCustomListBox::CNMeasureItem);
  M.On(CN_DELETEITEM, &TCustomListBox::CNDeleteItem);
  M.On(WM_SIZE, &TCustomListBox::WMSize);
}

TCustomListBox::TCustomListBox(TComponent* AOwner) : TWinControl(AOwner) {
  SetControlStyle(TControlStyle{csSetCaption, csDoubleClicks});
  SetBounds(Left(), Top(), 121, 97);
  SetTabStop(true);
  SetParentColor(false);
  SetColor(clWindow);
  // The strings and the canvas both belong to the list box and point back to it. The strings hold
  // no items themselves but reach them through the window.
  items_ = std::make_unique<TListBoxStrings>(this);
  canvas_ = std::make_unique<TControlCanvas>();
  canvas_->SetControl(this);
}

TCustomListBox::~TCustomListBox() = default;

void TCustomListBox::CreateParams(TCreateParams& Params) {
  inherited::CreateParams(Params);
  CreateSubClass(Params, kListBoxClassName);
  // LBS_HASSTRINGS makes the window keep the text even when items are owner-drawn, and DrawItem
  // reads it back. Without LBS_NOTIFY no selection or double-click notices would reach CNCommand.
  Params.Style |= WS_HSCROLL | WS_VSCROLL | LBS_HASSTRINGS | LBS_NOTIFY;
  // Tested first because a list takes only one of the two owner-draw styles, and this one has each
  // item measured by itself.
  if (style_ == lbOwnerDrawVariable)
    Params.Style |= LBS_OWNERDRAWVARIABLE;
  else if (DrawsItems())
    Params.Style |= LBS_OWNERDRAWFIXED;
  if (sorted_) Params.Style |= LBS_SORT;
  // extendedSelect_ matters only together with multiSelect_. By itself it sets no style.
  if (multiSelect_) Params.Style |= extendedSelect_ ? LBS_EXTENDEDSEL : LBS_MULTIPLESEL;
  // Without this style Windows trims the list's height to a whole number of items.
  if (!integralHeight_) Params.Style |= LBS_NOINTEGRALHEIGHT;
  if (columns_ > 0) Params.Style |= LBS_MULTICOLUMN;
  if (borderStyle_ == bsSingle) {
    if (Ctl3D())
      Params.ExStyle |= WS_EX_CLIENTEDGE;
    else
      Params.Style |= WS_BORDER;
  }
}

void TCustomListBox::CreateWnd() {
  inherited::CreateWnd();
  HWND h = WindowHandle();
  // In a fixed-height list, index 0 sets the height of all the items.
  if (DrawsItems()) SendMessage(h, LB_SETITEMHEIGHT, 0, ItemHeight());
  if (columns_ > 0)
    SendMessage(h, LB_SETCOLUMNWIDTH, ListColumnWidth(h, columns_), 0);
  if (scrollWidth_ > 0) SendMessage(h, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(scrollWidth_), 0);
  // Items go back first, because the selection and the top index refer to them and would fail on
  // an empty list.
  if (!saved_.Empty()) {
    saved_.Restore(h, kListBoxItems);
    SetItemIndex(savedIndex_);
    SendMessage(h, LB_SETTOPINDEX, static_cast<WPARAM>(savedTop_), 0);
  }
}

void TCustomListBox::DestroyWnd() {
  HWND h = WindowHandle();
  // Everything is read while the window is still alive. The items, the current index and the
  // scroll position exist only there and would be lost in a rebuild.
  if (SendMessage(h, LB_GETCOUNT, 0, 0) > 0) {
    saved_.Save(h, kListBoxItems);
    savedIndex_ = ItemIndex();
    savedTop_ = TopIndex();
  }
  // The canvas's device context is the window's: a measure on the next window needs its own.
  canvas_->FreeHandle();
  inherited::DestroyWnd();
}

void TCustomListBox::SetScrollWidth(int Value) {
  if (scrollWidth_ == Value) return;
  // A negative width is stored as 0, which CreateWnd treats as not set.
  scrollWidth_ = std::max(0, Value);
  if (HandleAllocated()) SendMessage(WindowHandle(), LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(scrollWidth_), 0);
}

void TCustomListBox::Clear() { SendMessage(Handle(), LB_RESETCONTENT, 0, 0); }

void TCustomListBox::ClearSelection() {
  // LB_SETSEL works only on multi-select lists, where -1 means every item. A single-select list is
  // cleared through its current index.
  if (multiSelect_)
    SendMessage(Handle(), LB_SETSEL, FALSE, -1);
  else
    SetItemIndex(-1);
}

void TCustomListBox::SelectAll() {
  // Does nothing on a single-select list, which cannot hold more than one selected item.
  if (multiSelect_) SendMessage(Handle(), LB_SETSEL, TRUE, -1);
}

int TCustomListBox::ItemAtPos(POINT Pos, bool Existing) {
  RECT client = ClientRect();
  int count = items_->Count();
  // Points outside the client area count as misses before the window is asked, so the coordinates
  // packed below are never negative.
  if (PtInRect(&client, Pos) && count > 0) {
    LRESULT r = SendMessage(Handle(), LB_ITEMFROMPOINT, 0,
                            MAKELPARAM(static_cast<WORD>(Pos.x), static_cast<WORD>(Pos.y)));
    // The low word is an item index, but it counts only when the high word is 0.
    if (HIWORD(static_cast<std::uintptr_t>(r)) == 0) return LOWORD(static_cast<std::uintptr_t>(r));
  }
  // On a miss the caller chooses between -1 and the position after the last item, which suits an
  // insertion point: 5 for a list of 5.
  return Existing ? -1 : count;
}

RECT TCustomListBox::ItemRect(int Index) {
  RECT r{};
  int count = items_->Count();
  // The position after the last item has no rectangle of its own, so the last one is moved down by
  // its height: 64 to 80 becomes 80 to 96. This matches ItemAtPos called with Existing false.
  if (Index == count && count > 0) {
    SendMessage(Handle(), LB_GETITEMRECT, static_cast<WPARAM>(count - 1), reinterpret_cast<LPARAM>(&r));
    OffsetRect(&r, 0, r.bottom - r.top);
    return r;
  }
  SendMessage(Handle(), LB_GETITEMRECT, static_cast<WPARAM>(Index), reinterpret_cast<LPARAM>(&r));
  return r;
}

int TCustomListBox::ItemIndex() {
  // In a multi-select list this is the item with the caret, which need not be selected. A
  // single-select list gives -1 when nothing is chosen.
  if (multiSelect_) return static_cast<int>(SendMessage(Handle(), LB_GETCARETINDEX, 0, 0));
  return static_cast<int>(SendMessage(Handle(), LB_GETCURSEL, 0, 0));
}

void TCustomListBox::SetItemIndex(int Value) {
  if (multiSelect_)
    SendMessage(Handle(), LB_SETCARETINDEX, static_cast<WPARAM>(Value), FALSE);
  else
    SendMessage(Handle(), LB_SETCURSEL, static_cast<WPARAM>(Value), 0);
}

int TCustomListBox::TopIndex() { return static_cast<int>(SendMessage(Handle(), LB_GETTOPINDEX, 0, 0)); }

void TCustomListBox::SetTopIndex(int Value) {
  // Skips the message when the list is already there.
  if (TopIndex() != Value) SendMessage(Handle(), LB_SETTOPINDEX, static_cast<WPARAM>(Value), 0);
}

bool TCustomListBox::Selected(int Index) {
  LRESULT r = SendMessage(Handle(), LB_GETSEL, static_cast<WPARAM>(Index), 0);
  // Has to be tested before the result is read as a flag, since LB_ERR is -1 and would count as
  // selected.
  if (r == LB_ERR) throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
  return r != 0;
}

void TCustomListBox::SetSelected(int Index, bool Value) {
  if (multiSelect_) {
    // LB_SETSEL takes the flag first and the index second, unlike the other messages here.
    if (SendMessage(Handle(), LB_SETSEL, Value, Index) == LB_ERR)
      throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
  } else if (Value) {
    // In a single-select list, choosing one item drops the previous one. Clearing acts only on the
    // current item: with item 2 current, clearing 4 changes nothing and clearing 2 leaves no
    // selection.
    SetItemIndex(Index);
  } else if (ItemIndex() == Index) {
    SetItemIndex(-1);
  }
}

// A single-select list does not support this count, and the result is then -1.
int TCustomListBox::SelCount() { return static_cast<int>(SendMessage(Handle(), LB_GETSELCOUNT, 0, 0)); }

void TCustomListBox::SetBorderStyle(TBorderStyle Value) {
  if (borderStyle_ == Value) return;
  borderStyle_ = Value;
  RecreateWnd();
}

void TCustomListBox::SetColumns(int Value) {
  if (columns_ == Value || Value < 0) return;
  // Only crossing between 0 and some columns changes LBS_MULTICOLUMN and needs a new window. Going
  // from 3 to 5 just sets a new width, and negative values have already been ignored.
  bool styleChange = (columns_ == 0) != (Value == 0);
  columns_ = Value;
  if (styleChange)
    RecreateWnd();
  else if (HandleAllocated())
    SendMessage(WindowHandle(), LB_SETCOLUMNWIDTH, ListColumnWidth(WindowHandle(), columns_), 0);
}

void TCustomListBox::SetExtendedSelect(bool Value) {
  if (extendedSelect_ == Value) return;
  extendedSelect_ = Value;
  RecreateWnd();
}

void TCustomListBox::SetIntegralHeight(bool Value) {
  if (integralHeight_ == Value) return;
  integralHeight_ = Value;
  RecreateWnd();
}

// A standard list follows its font. The stored height is kept, but it applies only to the other
// styles.
int TCustomListBox::ItemHeight() { return style_ == lbStandard ? StandardItemHeight() : itemHeight_; }

int TCustomListBox::StandardItemHeight() { return FontLineHeight(Font()->Handle()); }

void TCustomListBox::SetItemHeight(int Value) {
  if (Value <= 0 || itemHeight_ == Value) return;
  itemHeight_ = Value;
  // A standard list just remembers the value. Other styles need a new window, where CreateWnd and
  // CNMeasureItem use the new height.
  if (HandleAllocated() && style_ != lbStandard) RecreateWnd();
}

void TCustomListBox::SetMultiSelect(bool Value) {
  if (multiSelect_ == Value) return;
  multiSelect_ = Value;
  RecreateWnd();
}

void TCustomListBox::SetSorted(bool Value) {
  if (sorted_ == Value) return;
  sorted_ = Value;
  // LBS_SORT is set only in CreateParams, so the change needs a new window.
  RecreateWnd();
}

void TCustomListBox::SetStyle(TListBoxStyle Value) {
  if (style_ == Value) return;
  style_ = Value;
  RecreateWnd();
}

LRESULT TCustomListBox::GetItemData(int Index) {
  return SendMessage(Handle(), LB_GETITEMDATA, static_cast<WPARAM>(Index), 0);
}

void TCustomListBox::SetItemData(int Index, LRESULT Data) {
  SendMessage(Handle(), LB_SETITEMDATA, static_cast<WPARAM>(Index), Data);
}

// Receives the data of each item the window reports as deleted. Nothing is freed here, so objects
// attached through PutObject outlive their items.
void TCustomListBox::DeleteItemData(int, LRESULT) {}

void TCustomListBox::CNCommand(TWMCommand& Message) {
  switch (Message.NotifyCode()) {
    // The window sends this for choices made by the user, not for LB_SETCURSEL, so SetItemIndex
    // triggers neither call.
    case LBN_SELCHANGE:
      Changed();
      Click();
      break;
    case LBN_DBLCLK:
      DblClick();
      break;
  }
}

void TCustomListBox::DrawItem(int Index, const RECT& Rect, TOwnerDrawState State) {
  // A handler replaces the default drawing entirely. The canvas already has the colours that
  // CNDrawItem chose.
  if (OnDrawItem) {
    OnDrawItem(this, Index, Rect, State);
    return;
  }
  canvas_->FillRect(Rect);
  if (Index < items_->Count()) canvas_->TextOut(Rect.left + 2, Rect.top, items_->Strings(Index));
}

void TCustomListBox::MeasureItem(int Index, int& Height) {
  // Height comes in holding the default and stays so without a handler.
  if (OnMeasureItem) OnMeasureItem(this, Index, Height);
}

void TCustomListBox::CNDrawItem(TMessage& Message) {
  auto* ds = reinterpret_cast<DRAWITEMSTRUCT*>(Message.LParam);
  TOwnerDrawState state = DrawState(ds->itemState);
  // The context is only lent for this message, so the canvas uses it in place of its own and gives
  // it up at the end.
  canvas_->SetHandle(ds->hDC);
  canvas_->Font()->Assign(Font());
  canvas_->Brush()->Assign(Brush());
  // An empty list with the focus sends an item ID of all one bits, which becomes -1 here. Then
  // only the background is filled, and no item is looked up.
  int index = static_cast<int>(ds->itemID);
  if (index >= 0 && state.Contains(odSelected)) {
    canvas_->Brush()->SetColor(clHighlight);
    canvas_->Font()->SetColor(clHighlightText);
  }
  if (index >= 0)
    DrawItem(index, ds->rcItem, state);
  else
    canvas_->FillRect(ds->rcItem);
  // Comes last, as the fill would otherwise cover it.
  if (state.Contains(odFocused)) DrawFocusRect(ds->hDC, &ds->rcItem);
  canvas_->SetHandle(nullptr);
  Message.Result = TRUE;
}

void TCustomListBox::CNMeasureItem(TMessage& Message) {
  auto* mi = reinterpret_cast<MEASUREITEMSTRUCT*>(Message.LParam);
  int height = ItemHeight();
  // Only the variable style asks for each item. In the fixed style every item gets ItemHeight().
  if (style_ == lbOwnerDrawVariable) MeasureItem(static_cast<int>(mi->itemID), height);
  mi->itemHeight = static_cast<UINT>(height);
  Message.Result = TRUE;
}

void TCustomListBox::CNDeleteItem(TMessage& Message) {
  auto* di = reinterpret_cast<DELETEITEMSTRUCT*>(Message.LParam);
  DeleteItemData(static_cast<int>(di->itemID), static_cast<LRESULT>(di->itemData));
  Message.Result = TRUE;
}

void TCustomListBox::WMSize(TMessage& Message) {
  // The inherited handling goes first, then the columns are shared out over the new client width.
  // From 120 to 180 pixels, 3 columns grow from 40 to 60 each.
  inherited::Dispatch(Message);
  if (columns_ > 0 && HandleAllocated())
    SendMessage(WindowHandle(), LB_SETCOLUMNWIDTH, ListColumnWidth(WindowHandle(), columns_), 0);
}
