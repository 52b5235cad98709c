// TCustomComboBox over the "COMBOBOX" window class, its Items, and TComboBoxEx.
#include "platform/forms/ComboBox.h"

#include <utility>

#include "platform/classes/Published.h"
#include "platform/forms/Forms.h"
#include "platform/forms/ImageListLink.h"
#include "platform/forms/native/NativeCommon.h"
#include "platform/gdi/Gdi.h"
#include "platform/win/Windows.h"

TRENVIK_IMPLEMENT_CLASS(TComboBoxStrings)
TRENVIK_IMPLEMENT_CLASS(TCustomComboBox)

TRENVIK_PUBLISHED(TComboBox) {
  // Each default has to agree with what a new control holds (8 rows, height 16, index -1): a value
  // equal to the default is left out of the stream, and the reader then keeps what the constructor
  // set.
  P.Property("DropDownCount", &TComboBox::DropDownCount, &TComboBox::SetDropDownCount).Default(8);
  P.Property("ItemHeight", &TComboBox::ItemHeight, &TComboBox::SetItemHeight).Default(16);
  P.Property("ItemIndex", &TComboBox::ItemIndex, &TComboBox::SetItemIndex).Default(-1);
  P.Property("Items", &TComboBox::Items, &TComboBox::SetItems);
  P.Property("MaxLength", &TComboBox::MaxLength, &TComboBox::SetMaxLength).Default(0);
  P.Property("Sorted", &TComboBox::Sorted, &TComboBox::SetSorted).Default(false);
  P.Property("Style", &TComboBox::Style, &TComboBox::SetStyle).Default(csDropDown);
  P.Property("Text", &TComboBox::Text, &TComboBox::SetText);
  P.Event("OnChange", &TComboBox::OnChange);
  P.Event("OnCloseUp", &TComboBox::OnCloseUp);
  P.Event("OnDrawItem", &TComboBox::OnDrawItem);
  P.Event("OnDropDown", &TComboBox::OnDropDown);
  P.Event("OnMeasureItem", &TComboBox::OnMeasureItem);
  P.Event("OnSelect", &TComboBox::OnSelect);
}

TRENVIK_PUBLISHED(TComboBoxEx) {
  P.Property("DropDownCount", &TComboBoxEx::DropDownCount, &TComboBoxEx::SetDropDownCount).Default(8);
  P.Property("Images", &TComboBoxEx::Images, &TComboBoxEx::SetImages);
  P.Property("ItemIndex", &TComboBoxEx::ItemIndex, &TComboBoxEx::SetItemIndex).Default(-1);
  P.Property("Items", &TComboBoxEx::Items, &TComboBoxEx::SetItems);
  // Style goes through StyleEx here, because the inherited style cannot hold the extended one;
  // SetStyleEx derives it.
  P.Property("Style", &TComboBoxEx::StyleEx, &TComboBoxEx::SetStyleEx).Default(csExDropDown);
  P.Property("Text", &TComboBoxEx::Text, &TComboBoxEx::SetText);
  P.Event("OnChange", &TComboBoxEx::OnChange);
  P.Event("OnCloseUp", &TComboBoxEx::OnCloseUp);
  P.Event("OnDropDown", &TComboBoxEx::OnDropDown);
  P.Event("OnSelect", &TComboBoxEx::OnSelect);
}

// --- TComboBoxStrings ---

HWND TComboBoxStrings::Wnd() const { return comboBox_->Handle(); }

// The index is checked first because CB_GETITEMDATA answers -1 for a bad one, which would come
// back as a pointer. The call goes through the virtual GetItemData, so TComboBoxEx can answer the
// caller's object instead of its own record.
TObject* TComboBoxStrings::GetObject(int Index) const {
  CheckIndex(Index);
  return reinterpret_cast<TObject*>(comboBox_->GetItemData(Index));
}

// The bare pointer is stored and the combo box does not free the object with the item; its
// lifetime stays with the caller.
void TComboBoxStrings::PutObject(int Index, TObject* AObject) {
  CheckIndex(Index);
  comboBox_->SetItemData(Index, reinterpret_cast<LRESULT>(AObject));
}

void TComboBoxStrings::Clear() { comboBox_->Clear(); }

// Starting at -1 searches the whole list from its first item. The match covers the full text but
// ignores case, so "abc" finds "ABC".
int TComboBoxStrings::IndexOf(const String& S) const {
  LRESULT i = SendMessage(Wnd(), CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(S.c_str()));
  return i < 0 ? -1 : static_cast<int>(i);
}

// --- TCustomComboBox ---

TRENVIK_MESSAGE_MAP(TCustomComboBox) {
  M.On(CN_COMMAND, &TCustomComboBox::CNCommand);
  M.On(CN_DRAWITEM, &TCustomComboBox::CNDrawItem);
  M.On(CN_MEASUREITEM, &TCustomComboBox::CNMeasureItem);
  M.On(CN_DELETEITEM, &TCustomComboBox::CNDeleteItem);
  // The window system sends these two to the parent of the edit or list, which is the combo box
  // itself, so they arrive under their plain WM_ numbers and not as CN_ notifications.
  M.On(WM_CTLCOLOREDIT, &TCustomComboBox::WMCtlColor);
  M.On(WM_CTLCOLORLISTBOX, &TCustomComboBox::WMCtlColor);
}

TCustomComboBox::TCustomComboBox(TComponent* AOwner) : TWinControl(AOwner) {
  SetControlStyle(TControlStyle{csSetCaption, csDoubleClicks, csFixedHeight});
  SetBounds(Left(), Top(), 145, 24);
  SetTabStop(true);
  // SetColor clears the parent's colour too, but returns early when the colour is already
  // clWindow; turning it off here covers that case.
  SetParentColor(false);
  SetColor(clWindow);
  items_ = std::make_unique<TComboBoxStrings>(this);
  canvas_ = std::make_unique<TControlCanvas>();
  canvas_->SetControl(this);
}

TCustomComboBox::~TCustomComboBox() = default;

void TCustomComboBox::CreateParams(TCreateParams& Params) {
  inherited::CreateParams(Params);
  CreateSubClass(Params, kComboBoxClassName);
  // CBS_HASSTRINGS makes an owner-drawn box keep the item texts. Without it the window would store
  // the string pointer as the item's data, and both Strings and IndexOf would stop working.
  Params.Style |= CBS_AUTOHSCROLL | CBS_HASSTRINGS;
  switch (style_) {
    case csDropDown:
    case csSimple: Params.Style |= CBS_DROPDOWN; break;
    case csDropDownList: Params.Style |= CBS_DROPDOWNLIST; break;
    case csOwnerDrawFixed: Params.Style |= CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED; break;
    case csOwnerDrawVariable: Params.Style |= CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE; break;
  }
  // TComboBoxEx is always owner drawn, even when its style is csDropDown, which sets no owner-draw
  // bit above: it ends up with CBS_DROPDOWN | CBS_OWNERDRAWFIXED.
  if (IsOwnerDrawn() && !(Params.Style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)))
    Params.Style |= CBS_OWNERDRAWFIXED;
  if (sorted_) Params.Style |= CBS_SORT;
}

void TCustomComboBox::CreateWnd() {
  inherited::CreateWnd();
  HWND h = WindowHandle();
  // These settings live in the window and are lost with it, so every new window gets them again
  // from the fields.
  SendMessage(h, CB_SETMINVISIBLE, static_cast<WPARAM>(dropDownCount_), 0);
  if (maxLength_ > 0) SendMessage(h, CB_LIMITTEXT, static_cast<WPARAM>(maxLength_), 0);
  if (IsOwnerDrawn()) {
    SendMessage(h, CB_SETITEMHEIGHT, 0, itemHeight_);
    // Index -1 addresses the selection field, whose height is separate from that of the list's
    // rows.
    SendMessage(h, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), itemHeight_);
  }
  // The items go back before the index, since an index can select nothing in an empty list. On the
  // first creation nothing has been saved and this is skipped.
  if (!saved_.Empty()) {
    saved_.Restore(h, kComboBoxItems);
    SetItemIndex(savedIndex_);
  }
}

void TCustomComboBox::DestroyWnd() {
  // Items and index are read while the window still exists; after the inherited call there would
  // be nothing left to ask.
  saved_.Save(WindowHandle(), kComboBoxItems);
  savedIndex_ = ItemIndex();
  canvas_->FreeHandle();
  inherited::DestroyWnd();
}

void TCustomComboBox::Loaded() {
  inherited::Loaded();
  // The inherited call has to come first, because SetItemIndex merely stores the value again while
  // csLoading is set. The exchange resets the field before the selection is made.
  if (loadedIndex_ != -1) SetItemIndex(std::exchange(loadedIndex_, -1));
}

LRESULT TCustomComboBox::GetItemData(int Index) {
  return SendMessage(Handle(), CB_GETITEMDATA, static_cast<WPARAM>(Index), 0);
}

void TCustomComboBox::SetItemData(int Index, LRESULT Data) {
  SendMessage(Handle(), CB_SETITEMDATA, static_cast<WPARAM>(Index), Data);
}

// The plain combo box allocates nothing for an item, so there is nothing to release; TComboBoxEx
// overrides this.
void TCustomComboBox::DeleteItemData(LRESULT) {}

int TCustomComboBox::ItemIndex() { return static_cast<int>(SendMessage(Handle(), CB_GETCURSEL, 0, 0)); }

void TCustomComboBox::SetItemIndex(int Value) {
  // A form file may give the index before the items it picks.
  if (ComponentState().Contains(csLoading)) {
    loadedIndex_ = Value;
    return;
  }
  // A Value of -1 clears the selection, and so does one past the last item. CB_SETCURSEL sends no
  // CBN_SELCHANGE, so a selection made in code runs neither OnSelect nor OnChange.
  if (ItemIndex() != Value) SendMessage(Handle(), CB_SETCURSEL, static_cast<WPARAM>(Value), 0);
}

void TCustomComboBox::Clear() {
  SendMessage(Handle(), CB_RESETCONTENT, 0, 0);
  SetText(String());
}

bool TCustomComboBox::DroppedDown() {
  return HandleAllocated() && SendMessage(WindowHandle(), CB_GETDROPPEDSTATE, 0, 0) != 0;
}

void TCustomComboBox::SetDroppedDown(bool Value) { SendMessage(Handle(), CB_SHOWDROPDOWN, Value, 0); }

void TCustomComboBox::SetDropDownCount(int Value) {
  // Zero and negative counts become 1. The field is kept even without a window, and CreateWnd
  // sends it later.
  dropDownCount_ = std::max(1, Value);
  if (HandleAllocated()) SendMessage(WindowHandle(), CB_SETMINVISIBLE, static_cast<WPARAM>(dropDownCount_), 0);
}

// Unless drawn by the control, the items are as high as a line of the font, as the list's window
// takes them, whether the window exists yet or not.
int TCustomComboBox::ItemHeight() { return IsOwnerDrawn() ? itemHeight_ : FontLineHeight(Font()->Handle()); }

void TCustomComboBox::SetItemHeight(int Value) {
  // Zero and negative heights are ignored, not clamped, so the previous height stays.
  if (Value <= 0 || itemHeight_ == Value) return;
  itemHeight_ = Value;
  if (IsOwnerDrawn() && HandleAllocated()) RecreateWnd();
}

void TCustomComboBox::SetMaxLength(int Value) {
  maxLength_ = std::max(0, Value);
  // Zero is sent as well, to lift a limit set earlier.
  if (HandleAllocated()) SendMessage(WindowHandle(), CB_LIMITTEXT, static_cast<WPARAM>(maxLength_), 0);
}

void TCustomComboBox::SetSorted(bool Value) {
  if (sorted_ == Value) return;
  sorted_ = Value;
  // CBS_SORT takes effect when the window is created, so the window is made anew; DestroyWnd and
  // CreateWnd carry the items across.
  if (HandleAllocated()) RecreateWnd();
}

void TCustomComboBox::SetStyle(TComboBoxStyle Value) {
  if (style_ == Value) return;
  style_ = Value;
  if (HandleAllocated()) RecreateWnd();
}

void TCustomComboBox::SelectAll() {
  // The start is in the low word and the end in the high word; 0xFFFF reads as -1 there, which
  // means up to the end of the text.
  if (HandleAllocated()) SendMessage(WindowHandle(), CB_SETEDITSEL, 0, MAKELPARAM(0, 0xFFFF));
}

void TCustomComboBox::Change() {
  if (OnChange) OnChange(this);
}

void TCustomComboBox::Select() {
  if (OnSelect)
    OnSelect(this);
  else
    Change();
}

void TCustomComboBox::DropDown() {
  if (OnDropDown) OnDropDown(this);
}

void TCustomComboBox::CloseUp() {
  if (OnCloseUp) OnCloseUp(this);
}

// The edit and the list inside the box ask the box for their colours: they are its own parts, drawn in
// its colour and its font's colour, as the box's field is.
void TCustomComboBox::WMCtlColor(TMessage& Message) {
  Message.Result = Perform(CN_BASE + Message.Msg, Message.WParam, Message.LParam);
}

void TCustomComboBox::CNCommand(TWMCommand& Message) {
  switch (Message.NotifyCode()) {
    // This comes for a choice by mouse or keyboard. OnClick runs before OnSelect, and the new
    // index can already be read in both.
    case CBN_SELCHANGE:
      Click();
      Select();
      break;
    case CBN_EDITCHANGE: Change(); break;
    case CBN_DROPDOWN: DropDown(); break;
    case CBN_CLOSEUP: CloseUp(); break;
    case CBN_SETFOCUS:
      // A press in the edit field focuses the field straight, past the combo box's own window: the
      // form must still learn that the combo box holds the focus, or giving the focus back to the
      // control it thinks active would be no change and leave the field focused.
      if (TCustomForm* form = GetParentForm(this)) form->SetFocusedControl(this);
      break;
    default: break;
  }
}

void TCustomComboBox::DrawItem(int Index, const RECT& Rect, TOwnerDrawState State) {
  if (OnDrawItem) {
    OnDrawItem(this, Index, Rect, State);
    return;
  }
  // The background is filled even for index -1, so an empty selection field does not keep old
  // pixels.
  canvas_->FillRect(Rect);
  if (Index >= 0) canvas_->TextOut(Rect.left + 2, Rect.top, items_->Strings(Index));
}

void TCustomComboBox::MeasureItem(int Index, int& Height) {
  if (OnMeasureItem) OnMeasureItem(this, Index, Height);
}

void TCustomComboBox::CNDrawItem(TMessage& Message) {
  auto* ds = reinterpret_cast<DRAWITEMSTRUCT*>(Message.LParam);
  TOwnerDrawState state;
  if (ds->itemState & ODS_SELECTED) state += TOwnerDrawState{odSelected};
  if (ds->itemState & ODS_FOCUS) state += TOwnerDrawState{odFocused};
  if (ds->itemState & ODS_DISABLED) state += TOwnerDrawState{odDisabled};
  if (ds->itemState & ODS_COMBOBOXEDIT) state += TOwnerDrawState{odComboBoxEdit};
  // The device context is lent for this one message: the canvas takes it first, is then given the
  // control's font and brush, and lets it go before returning.
  canvas_->SetHandle(ds->hDC);
  canvas_->Font()->Assign(Font());
  canvas_->Brush()->Assign(Brush());
  // The highlight colours must follow the two Assign calls, which would otherwise overwrite them.
  if (state.Contains(odSelected)) {
    canvas_->Brush()->SetColor(clHighlight);
    canvas_->Font()->SetColor(clHighlightText);
  }
  // An empty field arrives as itemID 0xFFFFFFFF, which the cast turns into -1. Other numbers out
  // of range become -1 too, so with 3 items an itemID of 5 is drawn as no item, and DrawItem need
  // only test for a negative index.
  const int index = static_cast<int>(ds->itemID);
  DrawItem(index >= 0 && index < items_->Count() ? index : -1, ds->rcItem, state);
  // The focus rectangle is drawn by XOR, so it has to come after the item is painted, and a second
  // one over it would erase it.
  if (state.Contains(odFocused)) DrawFocusRect(ds->hDC, &ds->rcItem);
  canvas_->SetHandle(nullptr);
  Message.Result = TRUE;
}

void TCustomComboBox::CNMeasureItem(TMessage& Message) {
  auto* mi = reinterpret_cast<MEASUREITEMSTRUCT*>(Message.LParam);
  // The stored height is the starting value, so an OnMeasureItem handler that leaves Height alone,
  // or no handler, gives itemHeight_.
  int height = itemHeight_;
  if (style_ == csOwnerDrawVariable) MeasureItem(static_cast<int>(mi->itemID), height);
  mi->itemHeight = static_cast<UINT>(height);
  Message.Result = TRUE;
}

void TCustomComboBox::CNDeleteItem(TMessage& Message) {
  // The window reports an item as it goes, by deletion or by clearing the list; this passes its
  // data on so that a derived class can free what it attached.
  DeleteItemData(static_cast<LRESULT>(reinterpret_cast<DELETEITEMSTRUCT*>(Message.LParam)->itemData));
  Message.Result = TRUE;
}

// --- TComboBoxEx ---

TComboBoxEx::TComboBoxEx(TComponent* AOwner) : TCustomComboBox(AOwner) {
  imageLink_ = std::make_unique<TChangeLink>();
  imageLink_->OnChange = [this](TObject*) { Invalidate(); };
  images_.SetOnFreed([this] {
    // The list may be freed while the control itself is being destroyed, when there is nothing
    // left to repaint.
    if (!ComponentState().Contains(csDestroying)) Invalidate();
  });
}

// Takes the change link off the image list while the link still exists. The item looks need no
// such step: looks_ owns them.
TComboBoxEx::~TComboBoxEx() { SetImages(nullptr); }

// Finds an item's look, making one on first use. The raw value is trusted as a pointer after it is
// found in looks_; zero or an unknown value is replaced by a new look, not kept. The base methods
// are named outright because the overrides call Look and would recurse without end.
TComboBoxEx::TItemLook& TComboBoxEx::Look(int Index) {
  LRESULT raw = TCustomComboBox::GetItemData(Index);
  auto* look = reinterpret_cast<TItemLook*>(raw);
  if (!look || !looks_.count(look)) {
    auto made = std::make_unique<TItemLook>();
    look = made.get();
    // The map owns the look and the item holds its address, which stays valid when the map grows
    // because each look is allocated separately.
    looks_[look] = std::move(made);
    TCustomComboBox::SetItemData(Index, reinterpret_cast<LRESULT>(look));
  }
  return *look;
}

LRESULT TComboBoxEx::GetItemData(int Index) { return Look(Index).data; }
void TComboBoxEx::SetItemData(int Index, LRESULT Data) { Look(Index).data = Data; }
// The pointer serves as a key and is not read, so data that belongs to no look is ignored.
void TComboBoxEx::DeleteItemData(LRESULT Data) { looks_.erase(reinterpret_cast<TItemLook*>(Data)); }

int TComboBoxEx::AddItem(const String& Caption, int ImageIndex, int Indent) {
  // Add answers where the item landed, which in a sorted box need not be the end; the look is
  // attached to that index.
  int i = Items()->Add(Caption);
  TItemLook& look = Look(i);
  look.image = ImageIndex;
  look.indent = std::max(0, Indent);
  return i;
}

int TComboBoxEx::ItemImageIndex(int Index) {
  // The check also keeps Look from making a record for an item that does not exist, which would
  // then stay in looks_ attached to nothing.
  if (Index < 0 || Index >= Items()->Count()) throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
  return Look(Index).image;
}

void TComboBoxEx::SetItemImageIndex(int Index, int ImageIndex) {
  if (Index < 0 || Index >= Items()->Count()) throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
  Look(Index).image = ImageIndex;
  Invalidate();
}

void TComboBoxEx::SetStyleEx(TComboBoxExStyle Value) {
  styleEx_ = Value;
  // csExDropDownList becomes csOwnerDrawFixed, which creates a list without an edit field. With
  // csDropDown the edit field stays, and CreateParams adds the owner drawing.
  SetStyle(Value == csExDropDownList ? csOwnerDrawFixed : csDropDown);
}

void TComboBoxEx::SetImages(TCustomImageList* Value) {
  if (images_ == Value) return;
  LinkImageList(images_, Value, imageLink_.get());
  if (!ComponentState().Contains(csDestroying)) Invalidate();
}

void TComboBoxEx::DrawItem(int Index, const RECT& Rect, TOwnerDrawState State) {
  TCanvas* c = Canvas();
  c->FillRect(Rect);
  if (Index < 0) return;
  const TItemLook& look = Look(Index);
  // With Rect.left 0, images 16 wide and an indent of 2, the image starts at 2 + 32 = 34 and the
  // text at 34 + 16 + 4 = 54. In the edit field the same item has them at 2 and 22.
  int x = Rect.left + 2;
  // The edit field shows the item without its indent.
  if (!State.Contains(odComboBoxEdit) && images_) x += look.indent * images_->Width();
  // An item with image -1 leaves no gap: its text starts where the image would have been.
  if (images_ && look.image >= 0) {
    images_->Draw(c, x, Rect.top + (Rect.bottom - Rect.top - images_->Height()) / 2, look.image, Enabled());
    x += images_->Width() + 4;
  }
  // A clear brush keeps the text from painting a box behind itself; bsSolid is put back afterwards
  // so that the next FillRect fills again.
  c->Brush()->SetStyle(bsClear);
  c->TextOut(x, Rect.top + (Rect.bottom - Rect.top - c->TextHeight(u"Wg")) / 2, Items()->Strings(Index));
  c->Brush()->SetStyle(bsSolid);
}
