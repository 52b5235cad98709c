// The BLOB edit's settings, the one-line text and the icon of a value, and the keys that close its
// popup.
#include "cx/editors-ext/cxBlobEdit.h"
#include "cx/editors-ext/cxEditExtConsts.h"
#include "cx/editors/cxEditPublishing.h"
#include "cx/editors/cxEditScopes.h"
#include "cx/foundation/cxClasses.h"
#include "platform/rtl/TextChars.h"
#include "platform/win/Input.h"

// Holds the BLOB edit's settings and turns a value into what one line can show: a short text, an
// icon number or the look of the first button. All three depend on the kind, which is set outright
// or, for bekAuto, asked of the bound field at each call. The view prepares a value through
// ResolveBlobEditKind, which also updates the button, while the text functions use
// EffectiveBlobEditKind, which changes nothing. The icons sit in one list for the whole program,
// filled at first use and released by FinalizeBlobEdit.
TRENVIK_IMPLEMENT_CLASS(TcxCustomBlobEditProperties)

using BlobProps = TcxCustomBlobEditProperties;
// The defaults of the settings this class adds repeat the field initialisers in the header, and
// those of the popup size repeat the constructor, so a change to one needs the same change to the
// other. The graphic class is published by its name only.
TRENVIK_PUBLISHED(TcxBlobEditProperties) {
  P.Property("AlwaysSaveData", &BlobProps::AlwaysSaveData, &BlobProps::SetAlwaysSaveData).Default(true);
  P.Property("BlobEditKind", &BlobProps::BlobEditKind, &BlobProps::SetBlobEditKind).Default(bekAuto);
  P.Property("BlobPaintStyle", &BlobProps::BlobPaintStyle, &BlobProps::SetBlobPaintStyle).Default(bpsIcon);
  P.Property("ImmediatePost", &BlobProps::ImmediatePost, &BlobProps::SetImmediatePost).Default(false);
  P.Property("MemoAutoReplace", &BlobProps::MemoAutoReplace, &BlobProps::SetMemoAutoReplace).Default(false);
  P.Property("MemoCharCase", &BlobProps::MemoCharCase, &BlobProps::SetMemoCharCase).Default(ecNormal);
  P.Property("MemoMaxLength", &BlobProps::MemoMaxLength, &BlobProps::SetMemoMaxLength).Default(0);
  P.Property("MemoOEMConvert", &BlobProps::MemoOEMConvert, &BlobProps::SetMemoOEMConvert).Default(false);
  P.Property("MemoScrollBars", &BlobProps::MemoScrollBars, &BlobProps::SetMemoScrollBars).Default(ssNone);
  P.Property("MemoWantReturns", &BlobProps::MemoWantReturns, &BlobProps::SetMemoWantReturns).Default(true);
  P.Property("MemoWantTabs", &BlobProps::MemoWantTabs, &BlobProps::SetMemoWantTabs).Default(true);
  P.Property("MemoWordWrap", &BlobProps::MemoWordWrap, &BlobProps::SetMemoWordWrap).Default(true);
  P.Property("PictureAutoSize", &BlobProps::PictureAutoSize, &BlobProps::SetPictureAutoSize).Default(true);
  P.Property("PictureFilter", &BlobProps::PictureFilter, &BlobProps::SetPictureFilter);
  P.Property("PictureGraphicClassName", &BlobProps::PictureGraphicClassName, &BlobProps::SetPictureGraphicClassName);
  P.Property("PictureTransparency", &BlobProps::PictureTransparency, &BlobProps::SetPictureTransparency)
      .Default(gtDefault);
  P.Property("PopupHeight", &BlobProps::PopupHeight, &BlobProps::SetPopupHeight).Default(200);
  P.Property("PopupWidth", &BlobProps::PopupWidth, &BlobProps::SetPopupWidth).Default(250);
  PublishReadOnly(P);
  P.Property("ShowExPopupItems", &BlobProps::ShowExPopupItems, &BlobProps::SetShowExPopupItems).Default(true);
  P.Property("ShowPicturePopup", &BlobProps::ShowPicturePopup, &BlobProps::SetShowPicturePopup).Default(true);
  P.Event("OnAssignPicture", &BlobProps::OnAssignPicture);
  P.Event("OnButtonClick", &BlobProps::OnButtonClick);
  P.Event("OnChange", &BlobProps::OnChange);
  P.Event("OnCloseQuery", &BlobProps::OnCloseQuery);
  P.Event("OnCloseUp", &BlobProps::OnCloseUp);
  P.Event("OnEditValueChanged", &BlobProps::OnEditValueChanged);
  P.Event("OnInitPopup", &BlobProps::OnInitPopup);
  P.Event("OnPopup", &BlobProps::OnPopup);
  P.Event("OnValidate", &BlobProps::OnValidate);
}

namespace {

constexpr size_t kBlobTextLength = 80;
// The order is what cxBlobIconIndex counts on: a pair for each kind, the icon for Null first and
// the one for data right after it.
const char16_t* const kBlobIconNames[] = {u"CXBMBLOB_BLOB_NULL", u"CXBMBLOB_BLOB", u"CXBMBLOB_MEMO_NULL",
                                          u"CXBMBLOB_MEMO",      u"CXBMBLOB_PICT_NULL", u"CXBMBLOB_PICT",
                                          u"CXBMBLOB_OLE_NULL",  u"CXBMBLOB_OLE"};
// The icons' background, drawn transparent (olive).
constexpr TColor kBlobIconMaskColor = static_cast<TColor>(32896);

// The list is a local static, so it exists from the first call, whichever file makes it.
std::unique_ptr<TCustomImageList>& BlobEditImagesSlot() {
  static std::unique_ptr<TCustomImageList> images;
  return images;
}

}  // namespace

// The full text comes before any style, but only for a memo that holds a string; a Null memo goes
// on to the style and gives the "empty" caption or nothing.
String cxBlobDisplayText(const Variant& AValue, TcxBlobEditKind AKind, TcxBlobPaintStyle AStyle, bool AFullText) {
  const bool memoText = AKind == bekMemo && VarIsStr(AValue);
  if (AFullText && memoText) return VarToStr(AValue);
  const bool isNull = VarIsNull(AValue) || VarIsEmpty(AValue);
  if (AStyle == bpsDefault) {
    if (AKind == bekMemo) return cxGetResourceString(isNull ? cxSBlobMemoEmpty : cxSBlobMemo);
    if (AKind == bekPict) return cxGetResourceString(isNull ? cxSBlobPictureEmpty : cxSBlobPicture);
    return String();
  }
  if (AStyle != bpsText || !memoText) return String();
  const String value = VarToStr(AValue);
  size_t start = 0;
  while (start < value.size() && (value[start] == u' ' || value[start] == u'\t')) ++start;
  // With 3 leading blanks and 100 more characters, start is 3 and units 3 to 82 are taken. If the
  // value is all blanks, start equals its size and the result is empty.
  String text = value.substr(start, kBlobTextLength);
  // A cut between the halves of a pair would show the first half alone.
  if (text.size() == kBlobTextLength && start + text.size() < value.size() && IsPairFirstHalf(text.back()))
    text.pop_back();
  // A line break of two characters becomes two blanks, so the length stays the same. This also
  // covers line breaks at the front, which the loop above does not skip.
  for (Char& c : text)
    if (c < 32) c = u' ';
  return text;
}

String cxGetBlobDisplayText(const Variant& AValue, TcxCustomBlobEditProperties* AProperties, bool AFullText) {
  return cxBlobDisplayText(AValue, AProperties->EffectiveBlobEditKind(), AProperties->BlobPaintStyle(), AFullText);
}

// Kinds 0 and 1 and unknown numbers end as bekBlob, so bekAuto never comes back from here.
TcxBlobEditKind cxBlobEditKindOfField(int AFieldBlobKind) {
  switch (AFieldBlobKind) {
    case 2: return bekPict;
    case 3: return bekMemo;
    case 4: return bekOle;
    default: return bekBlob;
  }
}

int cxBlobIconIndex(TcxBlobEditKind AKind, bool AHasValue) {
  // A picture with data gives 4 + 1 = 5, the place of CXBMBLOB_PICT in kBlobIconNames.
  const int base = AKind == bekMemo ? 2 : AKind == bekPict ? 4 : AKind == bekOle ? 6 : 0;
  return base + (AHasValue ? 1 : 0);
}

// Loaded at the first use, not at start-up: a program whose resources are missing must still start
// far enough to say so.
TCustomImageList* cxBlobEditImages() {
  if (!BlobEditImagesSlot()) {
    std::unique_ptr<TCustomImageList> images;
    for (const char16_t* name : kBlobIconNames) {
      TBitmap bitmap;
      bitmap.LoadFromResourceName(nullptr, name);
      // The first bitmap sets the size for the whole list, so the icons should share one size.
      if (!images) images = std::make_unique<TCustomImageList>(nullptr, bitmap.Width(), bitmap.Height());
      images->AddMasked(&bitmap, kBlobIconMaskColor);
    }
    // The list is stored only once it is complete: if a load throws, the slot stays empty and the
    // next call starts again.
    BlobEditImagesSlot() = std::move(images);
  }
  return BlobEditImagesSlot().get();
}

int cxBlobPopupCloseResult(WORD AKey, TShiftState AShift, bool AAlwaysSaveData, bool AIsMemo, bool AMemoWantReturns) {
  const bool alt = AShift.Contains(ssAlt);
  // AlwaysSaveData decides only for the keys that say neither "save" nor "cancel" themselves, F4
  // and Alt with an arrow; Escape and Enter ignore it.
  const int saveOrCancel = AAlwaysSaveData ? mrOk : mrCancel;
  switch (AKey) {
    case VK_ESCAPE: return mrCancel;
    // Alt+F4 is left alone, as Windows uses it to close the window.
    case VK_F4: return alt ? mrNone : saveOrCancel;
    case VK_UP:
    case VK_DOWN: return alt ? saveOrCancel : mrNone;
    case VK_RETURN:
      // Enter saves a picture at once. In a memo that wants returns it must stay free for a new
      // line, so there only Ctrl+Enter saves.
      return !AIsMemo || !AMemoWantReturns || AShift.Contains(ssCtrl) ? mrOk : mrNone;
    default: return mrNone;
  }
}

// --- Properties ---

TcxCustomBlobEditProperties::TcxCustomBlobEditProperties(TPersistent* AOwner)
    : TcxCustomPopupEditProperties(AOwner), owner_(AOwner) {
  SetPopupMinWidth(160);
  SetPopupMinHeight(140);
  SetPopupWidth(250);
  SetPopupHeight(200);
}

bool TcxCustomBlobEditProperties::OwnedByEdit() const { return dynamic_cast<TcxCustomEdit*>(owner_) != nullptr; }

void TcxCustomBlobEditProperties::Assign(TPersistent* Source) {
  // Only the kind and the paint style go through setters that call Changed; the other fields are
  // copied straight.
  TcxUpdateScope update(this);
  inherited::Assign(Source);
  auto* source = dynamic_cast<TcxCustomBlobEditProperties*>(Source);
  // A source of another class gives only what the base class could copy.
  if (!source) return;
  alwaysSaveData_ = source->alwaysSaveData_;
  SetBlobEditKind(source->blobEditKind_);
  SetBlobPaintStyle(source->blobPaintStyle_);
  memoAutoReplace_ = source->memoAutoReplace_;
  memoCharCase_ = source->memoCharCase_;
  memoMaxLength_ = source->memoMaxLength_;
  memoOEMConvert_ = source->memoOEMConvert_;
  memoScrollBars_ = source->memoScrollBars_;
  memoWantReturns_ = source->memoWantReturns_;
  memoWantTabs_ = source->memoWantTabs_;
  memoWordWrap_ = source->memoWordWrap_;
  pictureAutoSize_ = source->pictureAutoSize_;
  pictureFilter_ = source->pictureFilter_;
  // This must come after SetBlobEditKind, which may put "TBitmap" into the name; the source's own
  // name has to win.
  pictureGraphicClassName_ = source->pictureGraphicClassName_;
  // The class is taken only from a source that has one and gives no name; otherwise this object
  // keeps the class it had.
  if (source->pictureGraphicClass_ && source->pictureGraphicClassName_.empty())
    pictureGraphicClass_ = source->pictureGraphicClass_;
  pictureTransparency_ = source->pictureTransparency_;
  showExPopupItems_ = source->showExPopupItems_;
  showPicturePopup_ = source->showPicturePopup_;
  OnAssignPicture = source->OnAssignPicture;
}

void TcxCustomBlobEditProperties::SetBlobEditKind(TcxBlobEditKind Value) {
  if (blobEditKind_ == Value) return;
  blobEditKind_ = Value;
  // The button changes before Changed is called, so whoever is notified already finds the new
  // look. For bekAuto this gives the ellipsis until ResolveBlobEditKind knows the field's kind.
  SetButtonKindFor(Value);
  // Settings that do not belong to an edit start pictures as bitmaps, and this replaces a class
  // name set earlier. Set the kind first and the name afterwards.
  if (Value == bekPict && !OwnedByEdit()) pictureGraphicClassName_ = u"TBitmap";
  Changed();
}

void TcxCustomBlobEditProperties::SetButtonKindFor(TcxBlobEditKind AKind) {
  // Only memos and pictures have an editor to drop down, so the others get the ellipsis. Just the
  // first button is touched, and settings without buttons are left as they are.
  if (Buttons()->Count() > 0)
    Buttons()->Items(0)->Kind = AKind == bekMemo || AKind == bekPict ? bkDown : bkEllipsis;
}

void TcxCustomBlobEditProperties::SetBlobPaintStyle(TcxBlobPaintStyle Value) {
  if (blobPaintStyle_ == Value) return;
  blobPaintStyle_ = Value;
  Changed();
}

// The result is never bekAuto: without a provider the value counts as plain binary data.
TcxBlobEditKind TcxCustomBlobEditProperties::EffectiveBlobEditKind() {
  if (blobEditKind_ != bekAuto) return blobEditKind_;
  const IcxEditDefaultValuesProviderRef& provider = DefaultValuesProvider();
  return provider ? cxBlobEditKindOfField(provider->DefaultBlobKind()) : bekBlob;
}

// The automatic kind is resolved each time, not kept: an edit resolves it as it is made, before a
// field is bound, and the setting must go on following the field (and stay out of a form file).
TcxBlobEditKind TcxCustomBlobEditProperties::ResolveBlobEditKind() {
  const TcxBlobEditKind kind = EffectiveBlobEditKind();
  // A kind set outright has already given the button its look in SetBlobEditKind.
  if (blobEditKind_ == bekAuto) SetButtonKindFor(kind);
  return kind;
}

// Unlike the text the view paints, this ignores the paint style for pictures, OLE and other binary
// data. For a memo the style counts unless AFullText is set: "abc" in the icon style gives an
// empty string, but "abc" as full text.
String TcxCustomBlobEditProperties::GetDisplayText(const Variant& AEditValue, bool AFullText) {
  if (VarIsNull(AEditValue)) return String();
  switch (EffectiveBlobEditKind()) {
    case bekMemo: return cxGetBlobDisplayText(AEditValue, this, AFullText);
    case bekPict: return cxGetResourceString(cxSBlobPicture);
    case bekOle: return u"OLE";
    case bekBlob: return u"BLOB";
    default: return String();
  }
}

TcxEditSupportedOperations TcxCustomBlobEditProperties::GetSupportedOperations() {
  // Hot tracking is offered only while there is a button.
  if (Buttons()->Count() == 0) return {};
  return {esoHotTrack};
}

TClass TcxCustomBlobEditProperties::GetContainerClass() { return TcxBlobEdit::StaticClass(); }
TClass TcxCustomBlobEditProperties::GetViewInfoClass() { return TcxBlobEditViewInfo::StaticClass(); }

std::unique_ptr<TcxCustomEditViewData> TcxCustomBlobEditProperties::CreateViewData(TcxCustomEditStyle* AStyle,
                                                                                 bool AIsInplace) {
  // The view data casts its properties back to this class without a check, so it must be made from
  // BLOB settings, as here.
  return std::make_unique<TcxBlobEditViewData>(this, AStyle, AIsInplace);
}

void InitializeBlobEdit() {
  GetRegisteredEditProperties()->Register(TcxBlobEditProperties::StaticClass(),
                                          cxGetResourceString(cxSEditBlobEditDescription));
}

void FinalizeBlobEdit() {
  GetRegisteredEditProperties()->Unregister(TcxBlobEditProperties::StaticClass());
  // The slot itself stays usable: a later cxBlobEditImages call would load the icons again.
  BlobEditImagesSlot().reset();
}
