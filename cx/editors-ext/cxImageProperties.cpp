// The image editor's settings: the graphic class by name, how the picture is placed, the context
// menu's layout, and the text of a value.
#include "cx/editors-ext/cxImage.h"
#include "cx/editors/cxEditPublishing.h"
#include "cx/editors/cxEditScopes.h"
#include "platform/rtl/StrUtils.h"

// Keeps the image editor's settings and publishes them to the form designer and streaming. The
// setters here leave an equal value alone; otherwise they store it and call Changed(). The graphic
// class is kept twice, as the name given and as the class looked up from it, and
// GraphicClassName() chooses between the two. Assign copies through the setters inside one update
// scope. The settings also supply the view data that lays out and paints the picture, and the text
// that stands for a value.
TRENVIK_IMPLEMENT_CLASS(TcxCustomImageProperties)

TRENVIK_PUBLISHED(TcxPopupMenuLayout) {
  // The default set leaves out pmiCustom, so the custom command appears only where it is asked
  // for.
  P.Property("MenuItems", &TcxPopupMenuLayout::MenuItems, &TcxPopupMenuLayout::SetMenuItems)
      .Default(TcxPopupMenuItems{pmiCut, pmiCopy, pmiPaste, pmiDelete, pmiLoad, pmiSave});
  P.Property("CustomMenuItemCaption", &TcxPopupMenuLayout::CustomMenuItemCaption,
             &TcxPopupMenuLayout::SetCustomMenuItemCaption);
  // Reading this property creates a bitmap on demand, so whether there is a glyph to store is
  // asked of HasCustomMenuItemGlyph, not of the getter's result.
  P.Property("CustomMenuItemGlyph", &TcxPopupMenuLayout::CustomMenuItemGlyph,
             &TcxPopupMenuLayout::SetCustomMenuItemGlyph)
      .Stored(&TcxPopupMenuLayout::HasCustomMenuItemGlyph);
}

using ImageProps = TcxCustomImageProperties;
TRENVIK_PUBLISHED(TcxImageProperties) {
  P.Property("Caption", &ImageProps::Caption, &ImageProps::SetCaption);
  P.Property("Center", &ImageProps::Center, &ImageProps::SetCenter).Default(true);
  P.Property("CustomFilter", &ImageProps::CustomFilter, &ImageProps::SetCustomFilter);
  P.Property("GraphicClassName", &ImageProps::GraphicClassName, &ImageProps::SetGraphicClassName)
      .Stored(&ImageProps::IsGraphicClassNameStored);
  P.Property("GraphicTransparency", &ImageProps::GraphicTransparency, &ImageProps::SetGraphicTransparency)
      .Default(gtDefault);
  P.Property("ImmediatePost", &ImageProps::ImmediatePost, &ImageProps::SetImmediatePost).Default(false);
  P.Property("PopupMenuLayout", &ImageProps::PopupMenuLayout, &ImageProps::SetPopupMenuLayout);
  PublishReadOnly(P);
  P.Property("Stretch", &ImageProps::Stretch, &ImageProps::SetStretch).Default(false);
  P.Event("OnChange", &ImageProps::OnChange);
  P.Event("OnEditValueChanged", &ImageProps::OnEditValueChanged);
  P.Event("OnAssignPicture", &ImageProps::OnAssignPicture);
  P.Event("OnCustomClick", &ImageProps::OnCustomClick);
}

// --- Menu layout ---

void TcxPopupMenuLayout::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TcxPopupMenuLayout*>(Source);
  // A source of another type is left to the inherited Assign, and the members here stay as they
  // are.
  if (!source) {
    inherited::Assign(Source);
    return;
  }
  menuItems_ = source->menuItems_;
  customMenuItemCaption_ = source->customMenuItemCaption_;
  // Each layout owns its bitmap, so the glyph is copied by content. The source's raw pointer is
  // passed instead of calling its getter, which would create an empty bitmap there; a null pointer
  // drops this layout's glyph.
  SetCustomMenuItemGlyph(source->customMenuItemGlyph_.get());
}

// Creates the bitmap at the first call, so callers can draw into the result without a null test.
// The layout keeps ownership, and the pointer dies when the glyph is set to null.
TBitmap* TcxPopupMenuLayout::CustomMenuItemGlyph() {
  if (!customMenuItemGlyph_) customMenuItemGlyph_ = std::make_unique<TBitmap>();
  return customMenuItemGlyph_.get();
}

void TcxPopupMenuLayout::SetCustomMenuItemGlyph(TBitmap* Value) {
  if (!Value) {
    customMenuItemGlyph_.reset();
    return;
  }
  CustomMenuItemGlyph()->Assign(Value);
}

// --- Properties ---

TcxCustomImageProperties::TcxCustomImageProperties(TPersistent* AOwner)
    : TcxCustomEditProperties(AOwner), owner_(AOwner), popupMenuLayout_(std::make_unique<TcxPopupMenuLayout>()) {
  // Settings that stand alone start with bitmaps, while those inside an editor start without this
  // choice. Going through the setter resolves the class along with the name. owner_ must already
  // be set here, since OwnedByEdit() reads it.
  if (!OwnedByEdit()) SetGraphicClassName(u"TBitmap");
}

bool TcxCustomImageProperties::OwnedByEdit() const { return dynamic_cast<TcxCustomEdit*>(owner_) != nullptr; }

void TcxCustomImageProperties::Assign(TPersistent* Source) {
  // Opened before the inherited copy so that it spans the Changed() call of every setter below.
  TcxUpdateScope update(this);
  inherited::Assign(Source);
  auto* source = dynamic_cast<TcxCustomImageProperties*>(Source);
  if (!source) return;
  SetCaption(source->Caption());
  SetCenter(source->Center());
  SetCustomFilter(source->CustomFilter());
  // Outside design time the source answers with the name of its resolved class, so a class set
  // directly through SetGraphicClass travels as a name and is looked up again here.
  SetGraphicClassName(source->GraphicClassName());
  SetGraphicTransparency(source->GraphicTransparency());
  SetPopupMenuLayout(source->PopupMenuLayout());
  SetStretch(source->Stretch());
  OnAssignPicture = source->OnAssignPicture;
  OnCustomClick = source->OnCustomClick;
}

void TcxCustomImageProperties::SetCaption(const String& Value) {
  if (caption_ == Value) return;
  caption_ = Value;
  Changed();
}

void TcxCustomImageProperties::SetCenter(bool Value) {
  if (center_ == Value) return;
  center_ = Value;
  Changed();
}

// Changes the class alone and leaves the stored name as it was. With a null class
// GraphicClassName() falls back to that name.
void TcxCustomImageProperties::SetGraphicClass(TGraphicClass Value) {
  if (graphicClass_ == Value) return;
  graphicClass_ = Value;
  Changed();
}

String TcxCustomImageProperties::GraphicClassName() const {
  const auto* owner = dynamic_cast<const TComponent*>(owner_);
  // At design time the name is returned as it was entered. With "tbitmap" stored, the designer
  // gets "tbitmap" back, while a running program gets the class's own "TBitmap". An owner that is
  // no component counts as running.
  const bool designing = owner && owner->ComponentState().Contains(csDesigning);
  return designing || !graphicClass_ ? graphicClassName_ : graphicClass_->ClassName();
}

void TcxCustomImageProperties::SetGraphicClassName(const String& Value) {
  if (graphicClassName_ == Value) return;
  graphicClassName_ = Value;
  // An unknown name gives a null class, but the text is kept, so it can still be read back.
  graphicClass_ = cxGetGraphicClassByName(Value);
  Changed();
}

// Mirrors the constructor: inside an editor any name differs from the start value and is stored,
// elsewhere only one other than TBitmap, compared ignoring case.
bool TcxCustomImageProperties::IsGraphicClassNameStored() const {
  if (OwnedByEdit()) return !graphicClassName_.empty();
  return CompareText(graphicClassName_, u"TBitmap") != 0;
}

void TcxCustomImageProperties::SetGraphicTransparency(TcxImageTransparency Value) {
  if (graphicTransparency_ == Value) return;
  graphicTransparency_ = Value;
  Changed();
}

void TcxCustomImageProperties::SetShowFocusRect(bool Value) {
  if (showFocusRect_ == Value) return;
  showFocusRect_ = Value;
  Changed();
}

void TcxCustomImageProperties::SetStretch(bool Value) {
  if (stretch_ == Value) return;
  stretch_ = Value;
  Changed();
}

TClass TcxCustomImageProperties::GetContainerClass() { return TcxImage::StaticClass(); }

TClass TcxCustomImageProperties::GetViewInfoClass() { return TcxImageViewInfo::StaticClass(); }

std::unique_ptr<TcxCustomEditViewData> TcxCustomImageProperties::CreateViewData(TcxCustomEditStyle* AStyle,
                                                                                bool AIsInplace) {
  return std::make_unique<TcxImageViewData>(this, AStyle, AIsInplace);
}

// A picture has no text of its own, so any value but Null is represented by the caption, and Null
// by an empty string.
String TcxCustomImageProperties::GetDisplayText(const Variant& AEditValue, bool) {
  return VarIsNull(AEditValue) ? String() : caption_;
}

// Leaves the value, the error text and the error flag untouched. Validation only gives the handler
// its chance at the editor's picture, and is skipped for an edit that is not an image editor.
void TcxCustomImageProperties::ValidateDisplayValue(Variant&, String&, bool&, TcxCustomEdit* AEdit) {
  auto* image = dynamic_cast<TcxCustomImage*>(AEdit);
  if (OnAssignPicture && image) OnAssignPicture(this, image->Picture());
}
