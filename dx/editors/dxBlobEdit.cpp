/*
 * Keeps a BLOB as one variant and lets the user change it only through a pop-up, for memos and
 * pictures. SetEditValue loads the value, DropDown copies it with the settings into the pop-up,
 * and StoreFromPopup brings the result back through SetBlobValue, which reports the change.
 * Painting takes another path: CreateViewData copies kind, style and emptiness into view data, and
 * the metaclass draws from that. The icons sit in one shared list, which InitBlobImages must fill
 * before they can be drawn.
 */
#include "dx/editors/dxBlobEdit.h"

#include "dx/editors/dxContainer.h"
#include "platform/forms/PictureValues.h"
#include "platform/data/Field.h"
#include "platform/forms/Graphic.h"
#include "platform/gdi/Gdi.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/win/Windows.h"

int BlobIconIndex(TdxBlobEditKind Kind, bool Empty) {
  // Indexed by the enum's value, so the order here must follow TdxBlobEditKind, and the numbers
  // must follow the order in which InitBlobImages adds the icons. A filled picture is 5, an empty
  // one 5 - 1 = 4.
  static const int kFilled[] = {3, 5, 7, 1};  // bekMemo, bekPict, bekOle, bekBlob
  return kFilled[static_cast<int>(Kind)] - (Empty ? 1 : 0);
}

// Byte strings are tested as bytes, without conversion to Unicode. A number or date is no string
// and so counts as filled, even when it is 0.
bool BlobValueIsEmpty(const Variant& Value) {
  if (Value.Type() == varEmpty || VarIsNull(Value)) return true;
  if (Value.Type() == varString) return Value.AsAnsiString().empty();
  return VarIsStr(Value) && Value.AsString().empty();
}

// --- The icons ---

namespace {

std::unique_ptr<TCustomImageList>& BlobImagesSlot() {
  static std::unique_ptr<TCustomImageList> images;
  return images;
}

// An empty value is a framed page, a filled one the same page filled in the kind's colour.
void AddBlobIcon(TCustomImageList* Images, TColor KindColor, bool Filled) {
  // The mask colour must differ from white and from the four kind colours, or parts of the page
  // would turn transparent.
  constexpr TColor kTransparent = static_cast<TColor>(0x008080);  // olive, RGB (128, 128, 0)
  TBitmap bitmap;
  bitmap.SetSize(16, 16);
  TCanvas* canvas = bitmap.Canvas();
  canvas->Brush()->SetColor(kTransparent);
  canvas->FillRect(RECT{0, 0, 16, 16});
  canvas->Brush()->SetColor(clWhite);
  canvas->Pen()->SetColor(KindColor);
  canvas->Rectangle(2, 1, 14, 15);
  if (Filled) {
    canvas->Brush()->SetColor(KindColor);
    canvas->FillRect(RECT{4, 4, 12, 12});
  }
  Images->AddMasked(&bitmap, kTransparent);
}

}  // namespace

// Null before InitBlobImages and after FinalizeBlobImages; DrawContent then leaves the icon out.
TCustomImageList* dxBlobImages() { return BlobImagesSlot().get(); }

void InitBlobImages() {
  auto images = std::make_unique<TCustomImageList>(nullptr, 16, 16);
  // Each colour adds its empty icon first and its filled one second, so navy, the memo, lands on 2
  // and 3 as BlobIconIndex expects.
  for (TColor kind : {clGray, clNavy, clGreen, clMaroon})  // blob, memo, picture, OLE
    for (bool filled : {false, true}) AddBlobIcon(images.get(), kind, filled);
  BlobImagesSlot() = std::move(images);
}

void FinalizeBlobImages() { BlobImagesSlot().reset(); }

// --- Class painting ---

TRENVIK_IMPLEMENT_CLASS(TdxBlobEditViewData)

std::unique_ptr<TdxEditViewData> TdxBlobEditMetaClass::CreateViewDataObject() const {
  return std::make_unique<TdxBlobEditViewData>();
}

// The inherited call comes first because it sets up the buttons changed here. OLE objects and raw
// bytes have no pop-up, so their first button shows an ellipsis. Its width is worked out again for
// the new kind.
void TdxBlobEditMetaClass::CalcButtons(TdxDropDownEditViewData* ViewData) const {
  TdxDropDownEditMetaClass::CalcButtons(ViewData);
  auto* v = static_cast<TdxBlobEditViewData*>(ViewData);
  if (v->ButtonCount == 0 || (v->BlobEditKind != bekOle && v->BlobEditKind != bekBlob)) return;
  v->Buttons[0].Kind = bkEllipsis;
  v->Buttons[0].Width = GetButtonWidth(v, v->Buttons[0]);
}

bool TdxBlobEditMetaClass::DrawContent(HDC DC, const RECT& Rect, bool LiveWindow, TdxEditViewData* ViewData) const {
  auto* v = static_cast<TdxBlobEditViewData*>(ViewData);
  if (v->BlobPaintStyle == bpsIcon) {
    // A measuring pass must not paint. Otherwise the icon is centred: in a cell from 0 to 40 a 16
    // pixel icon starts at (0 + 40 - 16) / 2 = 12.
    if (!v->MeasureOnly) {
      if (!v->Transparent) FillRect(DC, &Rect, v->Brush);
      if (TCustomImageList* images = v->Images)
        DrawImageListImage(DC, (Rect.left + Rect.right - images->Width()) / 2,
                           (Rect.top + Rect.bottom - images->Height()) / 2, images,
                           BlobIconIndex(v->BlobEditKind, v->IsEmpty));
    }
    // The text drawing that follows draws nothing over the icon.
    v->Transparent = true;
    v->Data = Variant(String());
  } else {
    v->EndEllipsis = true;
    v->VertAlignment = dxVertMultiLine;
  }
  return TdxDropDownEditMetaClass::DrawContent(DC, Rect, LiveWindow, v);
}

// --- The editor ---

// The memo pop-up's scroll bars, which a stand-alone editor's form sets itself.
TRENVIK_PUBLISHED(TdxInplaceBlobEdit) {
  P.Property("MemoScrollBars", &TdxInplaceBlobEdit::GetMemoScrollBars, &TdxInplaceBlobEdit::SetMemoScrollBars)
      .Default(ssNone);
}

TRENVIK_MESSAGE_MAP(TdxInplaceBlobEdit) {
  M.On(WM_GETDLGCODE, &TdxInplaceBlobEdit::WMGetDlgCode);
  M.On(CM_WININICHANGE, &TdxInplaceBlobEdit::CMWinIniChange);
}

TdxInplaceEditClass TdxInplaceBlobEdit::StaticEditClass() {
  static const TdxEditClassOf<TdxInplaceBlobEdit, TdxBlobEditMetaClass> c("TdxInplaceBlobEdit");
  return &c;
}

// The value starts as an empty string, the same form SetEditValue gives to Null and Empty.
TdxInplaceBlobEdit::TdxInplaceBlobEdit(TComponent* AOwner, TdxInplaceEditClass Class)
    : TdxInplaceDropDownEdit(AOwner, Class), PictureClipboardFormat(CF_PICTURE), blobValue_(String()) {
  KeysToList = false;
  clickOpensPopup_ = true;
}

TdxInplaceBlobEdit::~TdxInplaceBlobEdit() {
  // popup_ is destroyed before the base class destructor runs, so the base must not be left with a
  // pointer to it.
  DropDownWindow = nullptr;
  if (!popup_) return;
  // Both handlers capture this editor, and the pop-up may live longer than the editor, so they are
  // cut off first.
  popup_->OnSave = nullptr;
  popup_->OnSize = nullptr;
  // A pop-up whose closing freed this editor ends that closing and then frees itself.
  if (popup_->OutliveEditor()) popup_.release();
}

void TdxInplaceBlobEdit::WMGetDlgCode(TMessage& Message) {
  inherited::Dispatch(Message);
  Message.Result |= DLGC_WANTARROWS | DLGC_WANTALLKEYS;
}

void TdxInplaceBlobEdit::DoAssignPicture(TPicture*& Picture) {
  if (OnAssignPicture) OnAssignPicture(this, Picture);
}

TGraphicClass TdxInplaceBlobEdit::GetGraphicClass() {
  TGraphicClass result = StoredGraphicClass;
  if (OnGetGraphicClass) OnGetGraphicClass(this, result);
  return result;
}

// The size is kept for the next DropDown. The pop-up reports it here through OnSize.
void TdxInplaceBlobEdit::SetPopupSize(int Width, int Height) {
  PopupWidth = Width;
  PopupHeight = Height;
  if (OnSavePopupSize) OnSavePopupSize(this);
}

void TdxInplaceBlobEdit::SetBlobKind(TdxBlobEditKind Value) {
  if (blobKind_ == Value) return;
  blobKind_ = Value;
  StyleChanged();
}

void TdxInplaceBlobEdit::SetBlobPaintStyle(TdxBlobPaintStyle Value) {
  if (paintStyle_ == Value) return;
  paintStyle_ = Value;
  InvalidateEditor();
}

// Changes the shown text only; blobValue_ stays as it is. The flag is set for the length of the
// assignment and restored on leaving, also after an exception.
void TdxInplaceBlobEdit::SetTextInternal(const String& Value) {
  TValueScope<bool> assigning(assigningText_, true);
  TdxInplaceMaskEdit::SetText(Value);
}

namespace {

// If either side is a byte string both are compared as bytes, so picture data does not pass
// through a character conversion.
bool SameBlobValue(const Variant& A, const Variant& B) {
  if (A.Type() == varString || B.Type() == varString) return A.AsAnsiString() == B.AsAnsiString();
  return A.AsString() == B.AsString();
}

}  // namespace

// An equal value is dropped without a change report. A new one is stored before Change(), so that
// a handler reads the new value, and it is stored even where the editor may not be modified; only
// the report is left out then.
void TdxInplaceBlobEdit::SetBlobValue(const Variant& Value) {
  if (SameBlobValue(Value, blobValue_)) return;
  blobValue_ = Value;
  TCustomdxContainer* host = GetContainer();
  // While the host loads a value into its editor the value is only stored.
  if (!(host && host->IsInitialisingEditor()) && CanModify()) {
    const TWeakComponent<TdxInplaceBlobEdit> self(this);  // the change's handler may free the editor
    Change();
    if (!self) return;
  }
  InvalidateEditor();
}

void TdxInplaceBlobEdit::SetEditValue(const Variant& Value) {
  blobValue_ = VarIsNull(Value) || Value.Type() == varEmpty ? Variant(String())
               : VarIsStr(Value)                            ? Value
                                                            : Variant(Value.AsString());
  // Only dates and numbers depend on the regional settings. The original is kept beside its text
  // so that CMWinIniChange can format it again; for other values both are cleared.
  const bool formatted = Value.Type() == varDate || VarIsNumeric(Value);
  givenValue_ = formatted ? Value : Variant();
  givenText_ = formatted ? blobValue_.AsString() : String();
  InvalidateEditor();
}

// The regional settings changed: a date or number given as the value is its text in the new form,
// in the open memo as well while the user has not typed into it.
void TdxInplaceBlobEdit::CMWinIniChange(TMessage& Message) {
  inherited::Dispatch(Message);
  if (VarIsEmpty(givenValue_) || !SameBlobValue(blobValue_, Variant(givenText_))) return;
  // SetEditValue overwrites givenText_, and the old text is still needed below to tell whether the
  // memo shows it unchanged.
  const String oldText = givenText_;
  SetEditValue(Variant(givenValue_));
  if (!popup_ || !DropDownShown || popup_->Kind() != bpkMemo) return;
  if (popup_->Modified() || popup_->EditText() != oldText) return;
  popup_->SetEditText(givenText_);
  popup_->SetModified(false);
}

void TdxInplaceBlobEdit::GetEditValue(Variant& Value, bool FromDefinition) {
  Value = Variant(Text());
  // Without a data definition the editor's own text is the answer.
  if (!CreateDataDefinition()) return;
  inherited::GetEditValue(Value, FromDefinition);
  if (VarIsNull(Value)) Value = Variant(String());
}

void TdxInplaceBlobEdit::GetEditingValue(Variant& Value) {
  if (blobKind_ != bekPict) {
    Value = BlobValueIsEmpty(blobValue_) ? Null() : blobValue_;
    return;
  }
  // The result refers to a graphic owned by this member, not to a copy, so the picture has to
  // outlive the call. The next call loads over it.
  if (!temporaryPicture_) temporaryPicture_ = std::make_unique<TPicture>();
  LoadPictureFromVariant(temporaryPicture_.get(), StoredGraphicClass, blobValue_);
  TPicture* picture = temporaryPicture_.get();
  DoAssignPicture(picture);
  TGraphic* graphic = picture ? picture->Graphic() : nullptr;
  Value = graphic ? Variant(graphic) : Variant(0);
}

std::unique_ptr<TdxEditViewData> TdxInplaceBlobEdit::CreateViewData(bool FromDefinition) {
  auto v = TdxInplaceDropDownEdit::CreateViewData(FromDefinition);
  auto* d = static_cast<TdxBlobEditViewData*>(v.get());
  // An in-place BLOB cell never has the focus look; a stand-alone one loses it to its pop-up.
  const bool popupFocused = popup_ && popup_->HandleAllocated() && GetFocus() == popup_->Handle();
  d->Focused = d->Focused && !IsInplace() && !popupFocused;
  d->BlobEditKind = blobKind_;
  d->BlobPaintStyle = paintStyle_;
  if (paintStyle_ == bpsIcon) {
    d->Images = dxBlobImages();
    d->IsEmpty = FromDefinition ? IsNullValue(d->Data) : BlobValueIsEmpty(blobValue_);
  }
  SetTextInternal(Text());
  return v;
}

void TdxInplaceBlobEdit::StoreFromPopup(TCustomdxBlobPopup* Popup) {
  Popup->OnSave = nullptr;  // once per showing
  if (!CanModify()) return;
  const TWeakComponent<TdxInplaceBlobEdit> self(this);  // the change's handler may free the editor
  if (blobKind_ == bekMemo) {
    SetBlobValue(Variant(Popup->SavedText()));
    if (self && paintStyle_ == bpsText) SetTextInternal(Popup->SavedText());
  } else if (PictureIsEmpty(Popup->Picture())) {
    // The graphic class is set before the value in both picture branches, because the change's
    // handler may call GetEditingValue, which loads the bytes with that class.
    StoredGraphicClass = nullptr;
    SetBlobValue(Variant(String()));
  } else {
    StoredGraphicClass = Popup->Picture()->Graphic()->ClassType();
    SetBlobValue(VarFromAnsiString(SavePictureToString(Popup->Picture())));
  }
  if (self) SetModified(true);
}

void TdxInplaceBlobEdit::DropDown() {
  if (DropDownShown || IsDroppedDown()) return;
  // Comes before the test of the kind, so OLE and raw bytes get this call as well, although no
  // window opens for them.
  if (!DoDropDown()) return;
  if (blobKind_ != bekMemo && blobKind_ != bekPict) return;
  // The pop-up is created once and reused, so each showing copies the settings again; otherwise it
  // would keep those of the time before.
  if (!popup_) {
    popup_ = std::make_unique<TCustomdxBlobPopup>(nullptr);
    popup_->SetOwnerControl(this);
  }
  TCustomdxBlobPopup* popup = popup_.get();
  DropDownWindow = popup;
  popup->SetColor(Color());
  popup->Font()->Assign(Font());
  popup->ClearSavedText();
  popup->SetKind(blobKind_ == bekMemo ? bpkMemo : bpkPicture);
  popup->SetPopupBorder(GetActualPopupBorder());
  popup->SetShadow(Style()->Shadow());
  popup->Sizeable = SizeablePopup;
  popup->AlwaysSaveText = AlwaysSaveText;
  popup->SetMemoStyle({MemoScrollBars, MemoHideScrollBars, MemoSelectionBar, MemoOEMConvert});
  popup->SetMaxLength(MemoMaxLength);
  popup->SetCharCase(MemoCharCase);
  popup->WantReturns = MemoWantReturns;
  popup->WantTabs = MemoWantTabs;
  popup->SetWordWrap(MemoWordWrap);
  popup->PictureAutoSize = PictureAutoSize;
  popup->ClipboardFormat = PictureClipboardFormat;
  popup->GraphicClass = GetGraphicClass();
  popup->SetTransparency(PictureTransparency);
  popup->PictureFilter = PictureFilter;
  popup->ShowPicturePopup = ShowPicturePopup;
  popup->ShowExPopupItems = ShowExPopupItems;
  popup->SetReadOnly(!IsEditable());
  if (blobKind_ == bekPict) {
    try {
      LoadPictureFromVariant(popup->Picture(), popup->GraphicClass, blobValue_);
    } catch (...) {
      // A value that cannot be loaded must not leave a half-read or earlier picture behind.
      // DropDownShown is still false here, so the user can try again.
      popup->Picture()->Assign(nullptr);
      throw;
    }
  } else {
    popup->SetEditText(BlobValueIsEmpty(blobValue_) ? String() : blobValue_.AsString());
  }
  popup->HandleNeeded();
  // Follows the loading, so that filling in the value does not count as the user's edit. OnSave is
  // set anew because StoreFromPopup clears it.
  popup->SetModified(false);
  popup->OnSave = [this](TCustomdxBlobPopup* Sender) { StoreFromPopup(Sender); };
  popup->OnSize = [this](TCustomdxBlobPopup* Sender) { SetPopupSize(Sender->Width(), Sender->Height()); };
  RECT window{};
  GetWindowRect(Handle(), &window);
  popup->PlaceAndSize(POINT{window.left, window.bottom}, PopupWidth, PopupHeight);
  DropDownShown = true;
  popup->ShowPopup();
  ::SetFocus(popup->Handle());
}

// Closes by way of the pop-up's own Cancel button, and does nothing while none is shown.
void TdxInplaceBlobEdit::CancelDropDown() {
  if (popup_ && DropDownShown) popup_->ButtonClick(dxBlobButtonCancel);
}

void TdxInplaceBlobEdit::KeyDown(WORD& Key, TShiftState Shift) {
  // In a cell the plain arrows change the column; with Shift, Ctrl or Alt they go on to the
  // inherited handling, as they do in a stand-alone editor. Del is swallowed so that it cannot
  // clear the value. Setting Key to 0 marks it as handled.
  if (IsInplace() && (Key == VK_LEFT || Key == VK_RIGHT) && Shift.Empty()) {
    MoveToAdjacentColumn(Key == VK_LEFT);
    Key = 0;
    return;
  }
  if (Key == VK_DELETE) {
    Key = 0;
    return;
  }
  TdxInplaceDropDownEdit::KeyDown(Key, Shift);
}

// A printable character that arrives while the visible, focused pop-up is still empty is passed on
// to it. Control characters below 32 are not, and the editor itself drops every key.
void TdxInplaceBlobEdit::KeyPress(Char& Key) {
  // The cell itself takes no typing: the pop-up is the only way to edit.
  if (Key >= 32 && popup_ && popup_->HandleAllocated() && IsWindowVisible(popup_->Handle()) &&
      GetFocus() == popup_->Handle() && popup_->EditText().empty())
    PostMessage(popup_->Handle(), WM_CHAR, Key, 0);
  Key = 0;
}

// A kind set explicitly wins over the field. With bkAuto the field's type decides, so ftFmtMemo
// gives bekMemo; no field at all counts as ftUnknown and gives bekBlob.
TdxBlobEditKind BlobEditKindForField(TdxBlobKind Kind, TField* Field) {
  switch (Kind) {
    case bkBlob:
      return bekBlob;
    case bkMemo:
      return bekMemo;
    case bkPict:
      return bekPict;
    case bkOle:
      return bekOle;
    default:
      break;
  }
  switch (Field ? Field->DataType() : ftUnknown) {
    case ftMemo:
    case ftFmtMemo:
      return bekMemo;
    case ftGraphic:
      return bekPict;
    case ftParadoxOle:
    case ftDBaseOle:
      return bekOle;
    default:
      return bekBlob;
  }
}
