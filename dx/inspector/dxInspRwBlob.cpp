/*
 * Publishes the settings of the blob rows and carries a row's value between its edit text and the
 * blob editor. The edit text is the one store: GetBlobValue turns it into a Variant, as bytes for
 * a picture, and SaveEditValue turns the editor's value back into text. When an editor is set up,
 * InitEditProperties passes on the settings and callbacks and InitEditValue the value;
 * PrepareViewData gives the painter the same kind, style and text. Both sides take the visible
 * text from CellText, so the cell and its editor agree.
 */
#include "dx/inspector/dxInspRwBlob.h"

TRENVIK_IMPLEMENT_CLASS(TdxInspectorBlobEdit)
TRENVIK_PUBLISHED(TdxInspectorCustomBlobRow) {
  using R = TdxInspectorCustomBlobRow;
  PublishPopupPlacement(P);
  using O = TdxBlobRowOptions;
  // This default and those below repeat the initial values in TdxBlobRowOptions, which
  // RestoreDefaults also uses; change both places together.
  P.Property("AlwaysSaveText", &R::Option<&O::AlwaysSaveText>, &R::SetOption<&O::AlwaysSaveText>)
      .Default(false);
  P.Property("BlobPaintStyle", &R::BlobPaintStyle, &R::SetBlobPaintStyle).Default(bpsIcon);
  P.Property("ImmediatePopup", &R::ImmediatePopup, &R::SetImmediatePopup).Default(false);
  P.Property("MaxDisplayLength", &R::Option<&O::MaxDisplayLength>, &R::SetOption<&O::MaxDisplayLength>)
      .Default(255);
  P.Property("MemoCharCase", &R::Option<&O::MemoCharCase>, &R::SetOption<&O::MemoCharCase>).Default(ecNormal);
  P.Property("MemoHideScrollBars", &R::Option<&O::MemoHideScrollBars>, &R::SetOption<&O::MemoHideScrollBars>)
      .Default(true);
  P.Property("MemoMaxLength", &R::Option<&O::MemoMaxLength>, &R::SetOption<&O::MemoMaxLength>).Default(0);
  P.Property("MemoOEMConvert", &R::Option<&O::MemoOEMConvert>, &R::SetOption<&O::MemoOEMConvert>)
      .Default(false);
  P.Property("MemoScrollBars", &R::Option<&O::MemoScrollBars>, &R::SetOption<&O::MemoScrollBars>)
      .Default(ssBoth);
  P.Property("MemoSelectionBar", &R::Option<&O::MemoSelectionBar>, &R::SetOption<&O::MemoSelectionBar>)
      .Default(false);
  P.Property("MemoWantReturns", &R::Option<&O::MemoWantReturns>, &R::SetOption<&O::MemoWantReturns>)
      .Default(true);
  P.Property("MemoWantTabs", &R::Option<&O::MemoWantTabs>, &R::SetOption<&O::MemoWantTabs>).Default(true);
  P.Property("MemoWordWrap", &R::Option<&O::MemoWordWrap>, &R::SetOption<&O::MemoWordWrap>).Default(true);
  P.Property("PictureAutoSize", &R::Option<&O::PictureAutoSize>, &R::SetOption<&O::PictureAutoSize>)
      .Default(true);
  P.Property("PictureFilter", &R::Option<&O::PictureFilter>, &R::SetOption<&O::PictureFilter>);
  P.Property("PictureTransparency", &R::Option<&O::PictureTransparency>,
             &R::SetOption<&O::PictureTransparency>)
      .Default(gtDefault);
  P.Property("PopupHeight", &R::Option<&O::PopupHeight>, &R::SetOption<&O::PopupHeight>).Default(140);
  P.Property("PopupWidth", &R::Option<&O::PopupWidth>, &R::SetOption<&O::PopupWidth>).Default(200);
  P.Property("ShowExPopupItems", &R::Option<&O::ShowExPopupItems>, &R::SetOption<&O::ShowExPopupItems>)
      .Default(false);
  P.Property("ShowPicturePopup", &R::Option<&O::ShowPicturePopup>, &R::SetOption<&O::ShowPicturePopup>)
      .Default(false);
  P.Property("SizeablePopup", &R::Option<&O::SizeablePopup>, &R::SetOption<&O::SizeablePopup>).Default(true);
  P.Event("OnAssignPicture", &R::OnAssignPicture);
  P.Event("OnGetGraphicClass", &R::OnGetGraphicClass);
}
TRENVIK_PUBLISHED(TdxInspectorTextBlobRow) {
  using R = TdxInspectorTextBlobRow;
  // BlobEditKind is published here and not by the custom row, whose descendants can fix the kind
  // by overriding GetBlobEditKind.
  P.Property("BlobEditKind", &R::BlobEditKind, &R::SetBlobEditKind).Default(bekMemo);
  P.Property("Text", &R::Text, &R::SetText);
}

// The class object is a function-local static, built on the first call, so each call returns the
// same pointer and it can serve as the identity of the editor class.
TdxInplaceEditClass TdxInspectorBlobEdit::StaticEditClass() {
  static const TdxEditClassOf<TdxInspectorBlobEdit, TdxBlobEditMetaClass> c("TdxInspectorBlobEdit");
  return &c;
}

// Sets the stored kind only. Readers go through the virtual GetBlobEditKind, so an override there
// wins over this value.
void TdxInspectorCustomBlobRow::SetBlobEditKind(TdxBlobEditKind Value) {
  if (blobEditKind_ == Value) return;
  blobEditKind_ = Value;
  Changed();
}

void TdxInspectorCustomBlobRow::SetBlobKind(TdxBlobKind Value) {
  if (blobKind_ == Value) return;
  blobKind_ = Value;
  Changed();
}

void TdxInspectorCustomBlobRow::SetBlobPaintStyle(TdxBlobPaintStyle Value) {
  if (blobPaintStyle_ == Value) return;
  blobPaintStyle_ = Value;
  Changed();
}

// Copies the size into the row's options, from where the next InitEditProperties hands it to the
// editor again. A null editor or one of another class leaves the size as it was.
void TdxInspectorCustomBlobRow::StorePopupSize(TdxInplaceEdit* Editor) {
  if (auto* blob = dynamic_cast<TdxInspectorBlobEdit*>(Editor)) {
    PopupWidth = blob->PopupWidth;
    PopupHeight = blob->PopupHeight;
  }
}

// For bekPict each character of the edit text becomes one byte, so a text of four characters gives
// a four-byte string; other kinds pass the text on unchanged.
void TdxInspectorCustomBlobRow::GetBlobValue(Variant& Value) {
  if (GetBlobEditKind() == bekPict)
    Value = VarFromAnsiString(PictureTextToBytes(GetEditText()));
  else
    Value = GetEditText();
}

// The handler starts with DefaultGraphicClass and may replace it. With neither a default nor a
// handler the result is null.
TGraphicClass TdxInspectorCustomBlobRow::GetGraphicClass() {
  TGraphicClass graphicClass = DefaultGraphicClass;
  if (OnGetGraphicClass) OnGetGraphicClass(this, graphicClass);
  return graphicClass;
}

// With bpsText the cell shows the blob value itself, converted to text; the other styles show what
// GetBlobText supplies, which is the display text unless overridden.
String TdxInspectorCustomBlobRow::CellText() {
  if (blobPaintStyle_ == bpsText) {
    Variant value;
    GetBlobValue(value);
    return VarToStr(value);
  }
  String text;
  GetBlobText(text);
  return text;
}

// An editor that is no blob edit gets only the inherited settings. The values are copied, so a
// later change to an option reaches the editor only when this runs again.
void TdxInspectorCustomBlobRow::InitEditProperties(TdxInplaceEdit* Editor) {
  inherited::InitEditProperties(Editor);
  auto* blob = dynamic_cast<TdxInplaceBlobEdit*>(Editor);
  if (!blob) return;
  blob->AlwaysSaveText = AlwaysSaveText;
  blob->SetBlobKind(GetBlobEditKind());
  blob->SetBlobPaintStyle(blobPaintStyle_);
  blob->SetTextInternal(CellText());
  blob->MemoCharCase = MemoCharCase;
  blob->MemoHideScrollBars = MemoHideScrollBars;
  blob->MemoMaxLength = MemoMaxLength;
  blob->MemoOEMConvert = MemoOEMConvert;
  blob->MemoScrollBars = MemoScrollBars;
  blob->MemoSelectionBar = MemoSelectionBar;
  blob->MemoWantReturns = MemoWantReturns;
  blob->MemoWantTabs = MemoWantTabs;
  blob->MemoWordWrap = MemoWordWrap;
  blob->PictureAutoSize = PictureAutoSize;
  blob->PictureClipboardFormat = PictureClipboardFormat;
  blob->PictureFilter = PictureFilter;
  blob->PictureTransparency = PictureTransparency;
  // Only the plain default is stored here; the choice made by an OnGetGraphicClass handler reaches
  // the editor through the callback set below.
  blob->StoredGraphicClass = DefaultGraphicClass;
  blob->PopupHeight = PopupHeight;
  blob->PopupWidth = PopupWidth;
  blob->ShowExPopupItems = ShowExPopupItems;
  blob->ShowPicturePopup = ShowPicturePopup;
  blob->SizeablePopup = SizeablePopup;
  // The callbacks capture this row, so the editor must not call them after the row is gone. They
  // drop the editor's sender, and the user's handlers receive the row instead.
  blob->OnAssignPicture = [this](TObject*, TPicture*& Picture) { DoAssignPicture(Picture); };
  blob->OnGetGraphicClass = [this](TObject*, TGraphicClass& GraphicClass) {
    DoGetGraphicClass(GraphicClass);
  };
  blob->OnSavePopupSize = [this](TObject* Sender) { StorePopupSize(dynamic_cast<TdxInplaceEdit*>(Sender)); };
}

// The editor gets two forms of the value: Value holds the edit text, replacing whatever the
// inherited call put there, and SetBlobValue receives the result of GetBlobValue, which is bytes
// for a picture.
void TdxInspectorCustomBlobRow::InitEditValue(TdxInplaceEdit* Editor, Variant& Value) {
  inherited::InitEditValue(Editor, Value);
  Value = GetEditText();
  Variant blobValue;
  GetBlobValue(blobValue);
  if (auto* blob = dynamic_cast<TdxInplaceBlobEdit*>(Editor)) blob->SetBlobValue(blobValue);
}

void TdxInspectorCustomBlobRow::SaveEditValue(TdxInplaceEdit* Editor, Variant& Value) {
  // The pop-up edits the editor's value; its text is only what the cell shows.
  if (auto* blob = dynamic_cast<TdxInplaceBlobEdit*>(Editor)) {
    const Variant& blobValue = blob->BlobValue();
    // The mask strips the array and by-reference flags from the type. A varString holds bytes and
    // goes back to one character a byte; other values, a Unicode memo text among them, are
    // converted by VarToStr.
    const bool bytes = (blobValue.Type() & varTypeMask) == varString;
    SetEditText(bytes ? PictureBytesToText(blobValue.AsAnsiString()) : VarToStr(blobValue));
  }
  // Read back from the row, so the caller gets what SetEditText kept rather than what the editor
  // held.
  Value = GetEditText();
}

void TdxInspectorCustomBlobRow::PrepareViewData(TdxEditViewData* Data, const TdxInspectorCellViewData& Cell) {
  inherited::PrepareViewData(Data, Cell);
  auto* blob = dynamic_cast<TdxBlobEditViewData*>(Data);
  if (!blob) return;
  blob->BlobEditKind = GetBlobEditKind();
  blob->BlobPaintStyle = blobPaintStyle_;
  blob->Images = dxBlobImages();
  Variant value;
  GetBlobValue(value);
  // Emptiness is judged on the blob value, not on the text shown, since the display text can
  // differ from the value.
  blob->IsEmpty = BlobValueIsEmpty(value);
  blob->Data = CellText();
}

// A source of another kind is left to the inherited Assign, and the blob settings then stay as
// they are.
void TdxInspectorCustomBlobRow::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TdxInspectorCustomBlobRow*>(Source);
  if (!source) {
    inherited::Assign(Source);
    return;
  }
  // Held until the method returns, because the setters below may each call Changed.
  const TdxRowUpdateScope update(this);
  inherited::Assign(Source);
  // Assigns only the options base of the object, so an option added to that struct is copied
  // without a change here.
  static_cast<TdxBlobRowOptions&>(*this) = *source;
  // Takes the source's field and not its GetBlobEditKind, so a kind forced by an override is not
  // stored in this row.
  SetBlobEditKind(source->blobEditKind_);
  SetBlobKind(source->blobKind_);
  SetBlobPaintStyle(source->blobPaintStyle_);
  OnAssignPicture = source->OnAssignPicture;
  OnGetGraphicClass = source->OnGetGraphicClass;
}

void TdxInspectorCustomBlobRow::RestoreDefaults() {
  inherited::RestoreDefaults();
  // Resets all plain options at once, including a pop-up size kept from the user, which returns to
  // 200 by 140. The two event handlers lie outside the struct and stay assigned.
  static_cast<TdxBlobRowOptions&>(*this) = TdxBlobRowOptions{};
  blobEditKind_ = bekMemo;
  blobKind_ = bkAuto;
  blobPaintStyle_ = bpsIcon;
}
