// The image editor control: its picture as the edit value, the clipboard, the picture dialogs and
// the keys that run them.
#include "cx/editors-ext/cxImage.h"
#include "cx/editors-ext/cxEditExtConsts.h"
#include "cx/editors/cxEditPublishing.h"
#include "cx/foundation/cxClasses.h"
#include "platform/classes/WeakComponent.h"
#include "platform/forms/Clipboard.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Jpeg.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/win/Input.h"

// Keeps a picture and an edit value in step. Setting the value loads the picture in
// InternalSetEditValue with loadingValue_ set; clearing, pasting or loading a file changes
// picture_ instead, and its OnChange runs PictureChanged, which writes the picture back as the
// value, marks the edit modified and may post it. loadingValue_ tells the two directions apart and
// stops them from feeding each other. The commands that change the picture ask DoEditing before
// they touch picture_, so a refused edit leaves it as it was.
TRENVIK_IMPLEMENT_CLASS(TcxCustomImage)
TRENVIK_PUBLISHED(TcxImage) {
  P.Property("AutoSize", &TcxCustomEdit::AutoSize, &TcxCustomEdit::SetAutoSize).Default(false);
  PublishEditControl(P, false);
  P.Property("Picture", &TcxCustomImage::Picture, &TcxCustomImage::SetPicture);
}

TcxCustomImage::TcxCustomImage(TComponent* AOwner) : TcxCustomEdit(AOwner), picture_(std::make_unique<TPicture>()) {
  CreateProperties();
  SetAutoSize(false);
  SetParentColor(false);
  SetBounds(Left(), Top(), 140, 100);
  // Hooked last, so the setup above cannot run PictureChanged on a half-built edit.
  picture_->OnChange = [this](TObject*) { PictureChanged(); };
}

// Unhooked first, because the picture may report changes while it is torn down, when the edit's
// own parts are going too.
TcxCustomImage::~TcxCustomImage() { picture_->OnChange = nullptr; }

bool TcxCustomImage::PictureEmpty() const { return !picture_->Graphic() || picture_->Graphic()->Empty(); }

TGraphicClass TcxCustomImage::GetGraphicClass() {
  TcxCustomImageProperties* properties = ActiveProperties();
  return properties->GraphicClass() ? properties->GraphicClass()
                                    : cxGetGraphicClassByName(properties->GraphicClassName());
}

void TcxCustomImage::DoCustomClick() {
  if (ActiveProperties()->OnCustomClick) ActiveProperties()->OnCustomClick(this);
}

void TcxCustomImage::GetEditValue(Variant& Value) {
  Value = PictureEmpty() ? Null() : VarFromAnsiString(cxPictureToValue(picture_.get()));
}

void TcxCustomImage::InternalSetEditValue(const Variant& Value, bool AValidateEditValue) {
  {
    TValueScope<bool> loading(loadingValue_, true);
    if (VarIsStr(Value))
      cxPictureFromValue(picture_.get(), GetGraphicClass(), Value);
    else
      picture_->Assign(nullptr);
  }
  // A value the picture cannot show stays the value: only the user's changes replace it.
  inherited::InternalSetEditValue(VarIsStr(Value) ? Value : Null(), AValidateEditValue);
}

void TcxCustomImage::PictureChanged() {
  TcxCustomImageProperties* properties = ActiveProperties();
  if (properties->GraphicTransparency() != gtDefault && !PictureEmpty()) {
    // SetTransparent can itself report a change, which would call this method again; the handler
    // is off for that call and comes back at the end of the block.
    TValueScope<TNotifyEvent> detached(picture_->OnChange, nullptr);
    picture_->Graphic()->SetTransparent(properties->GraphicTransparency() == gtTransparent);
  }
  if (!loadingValue_) {
    // The change handlers may free the edit (and the picture that reports this change).
    const TWeakComponent<TcxCustomImage> self(this);
    Variant stored;
    GetEditValue(stored);
    {
      TValueScope<bool> loading(loadingValue_, true);
      // The base version is called on purpose: this class's own override would load the picture
      // from the value again.
      inherited::InternalSetEditValue(stored, false);
    }
    if (!self) return;
    // Marked modified before DoChange, so handlers already see the edit as changed.
    SetModifiedAfterEnter(true);
    DoChange();
    if (!self) return;
    if (properties->ImmediatePost() && CanPostEditValue() && ValidateEdit(true)) PostEditValue();
    if (!self) return;
  }
  if (!IsLoading()) {
    ResetScrolling();
    AdjustInnerControl();
    CalculateViewInfoAtCursor();
  }
  Invalidate();
}

void TcxCustomImage::InitializeViewData(TcxCustomEditViewData* AViewData) {
  inherited::InitializeViewData(AViewData);
  AViewData->Edit = this;
}

void TcxCustomImage::PropertiesChanged(TObject* Sender) {
  if (IsDestroying()) return;
  inherited::PropertiesChanged(Sender);
  // Runs the change path again to put the transparency on the current graphic. The flag is set
  // because new settings are no edit by the user: the value is not rewritten and nothing is
  // posted.
  if (ActiveProperties()->GraphicTransparency() != gtDefault && !PictureEmpty()) {
    TValueScope<bool> loading(loadingValue_, true);
    PictureChanged();
  } else if (!IsLoading()) {
    ResetScrolling();
  }
}

void TcxCustomImage::Clear() {
  if (!DoEditing()) return;
  picture_->SetGraphic(nullptr);
}

void TcxCustomImage::CopyToClipboard() {
  if (!PictureEmpty()) Clipboard()->Assign(picture_.get());
}

void TcxCustomImage::CutToClipboard() {
  // Copying comes first, as Clear empties the picture. If editing is refused the picture stays,
  // yet the copy is already on the clipboard.
  CopyToClipboard();
  Clear();
}

namespace {

// Whether the clipboard holds a format: a bitmap is held as its DIB, and CF_PICTURE stands for any
// format a graphic class reads.
bool cxClipboardHolds(TClipboard* AClipboard, Word AFormat) {
  if (AFormat == 0) return false;
  if (AFormat == CF_BITMAP) return AClipboard->HasFormat(CF_BITMAP) || AClipboard->HasFormat(CF_DIB);
  if (AFormat != CF_PICTURE) return AClipboard->HasFormat(AFormat);
  // Enumerating the formats needs the clipboard open.
  AClipboard->Open();
  TScopeExit close([&] { AClipboard->Close(); });
  for (int i = 0; i < AClipboard->FormatCount(); ++i) {
    const Word format = AClipboard->Formats(i);
    if (TPicture::SupportsClipboardFormat(format == CF_DIB ? static_cast<Word>(CF_BITMAP) : format)) return true;
  }
  return false;
}

}  // namespace

void TcxCustomImage::PasteFromClipboard() {
  TClipboard* clipboard = Clipboard();
  // The clipboard is checked first, so a paste with nothing readable does not start an edit.
  if (!cxClipboardHolds(clipboard, CF_PICTURE) || !DoEditing()) return;
  TPicture pasted;
  pasted.Assign(clipboard);
  // A bitmap pasted into a JPEG editor is compressed.
  if (GetGraphicClass() == TJPEGImage::StaticClass() && dynamic_cast<TBitmap*>(pasted.Graphic())) {
    TJPEGImage jpeg;
    jpeg.Assign(pasted.Graphic());
    picture_->SetGraphic(&jpeg);
    return;
  }
  picture_->Assign(&pasted);
}

TcxPopupMenuItems TcxCustomImage::EnabledCommands() {
  const TGraphicClass graphicClass = GetGraphicClass();
  const bool clipboardHasFormat = cxClipboardHolds(Clipboard(), cxImageClipboardFormat(graphicClass));
  return cxImageEnabledCommands(PictureEmpty(), !CanModify(), graphicClass, clipboardHasFormat);
}

void TcxCustomImage::LoadPictureFromFile(const String& AFileName) {
  // Loads into a local picture first, so an unreadable file neither starts an edit nor disturbs
  // the current picture.
  TPicture loaded;
  try {
    loaded.LoadFromFile(AFileName);
  } catch (const Exception& e) {
    throw EInvalidGraphic(u"\"" + AFileName + u"\" is no picture: " + e.Message());
  }
  if (!DoEditing()) return;
  picture_->Assign(&loaded);
}

void TcxCustomImage::LoadPicture() {
  if (!CanModify()) return;
  TOpenPictureDialog dialog(nullptr);
  const String& filter = ActiveProperties()->CustomFilter();
  const TGraphicClass graphicClass = GetGraphicClass();
  dialog.SetFilter(!filter.empty() ? filter : GraphicFilter(graphicClass ? graphicClass : TGraphic::StaticClass()));
  if (dialog.Execute()) LoadPictureFromFile(dialog.FileName());
}

void TcxCustomImage::SavePicture() {
  if (PictureEmpty()) return;
  TSavePictureDialog dialog(Application);
  const String& filter = ActiveProperties()->CustomFilter();
  // The filter and extension come from the graphic actually held, which may differ from
  // GetGraphicClass. A read-only edit can save too, since CanModify is not asked here.
  const TGraphicClass graphicClass = picture_->Graphic()->ClassType();
  dialog.SetFilter(!filter.empty() ? filter : GraphicFilter(graphicClass));
  dialog.SetDefaultExt(GraphicExtension(graphicClass));
  if (dialog.Execute()) picture_->SaveToFile(dialog.FileName());
}

void TcxCustomImage::DoEditKeyDown(WORD& Key, TShiftState Shift) {
  inherited::DoEditKeyDown(Key, Shift);
  // The shift state must match exactly, so Ctrl+Shift+Insert does nothing here. The base class
  // runs first and may already have changed Key.
  if (Key == VK_INSERT && Shift == TShiftState{ssShift}) PasteFromClipboard();
  if (Key == VK_INSERT && Shift == TShiftState{ssCtrl}) CopyToClipboard();
  if (Key == VK_DELETE && Shift == TShiftState{ssShift}) CutToClipboard();
}

void TcxCustomImage::DoEditKeyPress(Char& Key) {
  inherited::DoEditKeyPress(Key);
  // Ctrl+C, Ctrl+V and Ctrl+X arrive as the control characters 3, 22 and 24, the letters' places
  // in the alphabet.
  switch (Key) {
    case 3:
      CopyToClipboard();
      break;
    case 22:
      PasteFromClipboard();
      break;
    case 24:
      CutToClipboard();
      break;
    default:
      break;
  }
}

void InitializeImage() {
  GetRegisteredEditProperties()->Register(TcxImageProperties::StaticClass(),
                                          cxGetResourceString(cxSEditImageDescription));
}

void FinalizeImage() {
  // Undoes InitializeImage; the menu images go last, once the class is no longer registered.
  GetRegisteredEditProperties()->Unregister(TcxImageProperties::StaticClass());
  cxFreeImageMenuImages();
}
