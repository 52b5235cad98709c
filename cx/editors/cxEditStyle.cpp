/*
 * Holds an editor's look as a set of values, each with a flag telling whether the style assigns it
 * itself. Most getters hand the flag, the field and a default to Resolve, while the font is copied
 * in ahead of time from the nearest controller style that assigns one. In direct access mode the
 * style counts every value as assigned and uses a font it does not own. Code that copies a font
 * without meaning to assign it has to raise fontSynchronizing_ first, or the copy is marked as the
 * style's own.
 */
#include "cx/editors/cxEditStyle.h"

#include "cx/editors/cxEdit.h"
#include "cx/editors/cxEditScopes.h"
#include "platform/rtl/ScopeExit.h"

using Style = TcxCustomEditStyle;

TRENVIK_PUBLISHED(TcxCustomEditStyle) {
  // The set is not written itself: reading an assigned value back through its setter marks it
  // again, as SetFont does for the font.
  P.Property("AssignedValues", &Style::AssignedValues, &Style::SetAssignedValues).Stored(false);
  P.Property("BorderColor", &Style::BorderColor, &Style::SetBorderColor)
      .NoDefault()
      .Idents(IdentToColor, ColorToIdent)
      .Stored(&Style::IsValueStored<svBorderColor>);
  P.Property("BorderStyle", &Style::BorderStyle, &Style::SetBorderStyle)
      .NoDefault()
      .Stored(&Style::IsValueStored<svBorderStyle>);
  P.Property("Color", &Style::Color, &Style::SetColor)
      .NoDefault()
      .Idents(IdentToColor, ColorToIdent)
      .Stored(&Style::IsValueStored<svColor>);
  P.Property("Edges", &Style::Edges, &Style::SetEdges).NoDefault().Stored(&Style::IsValueStored<svEdges>);
  P.Property("Font", &Style::Font, &Style::SetFont).Stored(&Style::IsValueStored<svFont>);
  P.Property("HotTrack", &Style::HotTrack, &Style::SetHotTrack)
      .NoDefault()
      .Stored(&Style::IsValueStored<svHotTrack>);
  P.Property("Shadow", &Style::Shadow, &Style::SetShadow).NoDefault().Stored(&Style::IsValueStored<svShadow>);
  P.Property("StyleController", &Style::StyleController, &Style::SetStyleController);
}

namespace {

// The button values live in the base style, so every edit style has them. Only the classes that
// call this show them in form files.
template <class T>
void PublishButtonLook(TPublisher<T>& P) {
  P.Property("ButtonStyle", &Style::ButtonStyle, &Style::SetButtonStyle)
      .NoDefault()
      .Stored(&Style::IsValueStored<svButtonStyle>);
  P.Property("ButtonTransparency", &Style::ButtonTransparency, &Style::SetButtonTransparency)
      .NoDefault()
      .Stored(&Style::IsValueStored<svButtonTransparency>);
}

}  // namespace

TRENVIK_PUBLISHED(TcxButtonEditStyle) { PublishButtonLook(P); }
TRENVIK_IMPLEMENT_CLASS(TcxDropDownEditStyle)

TRENVIK_PUBLISHED(TcxEditStyle) {
  PublishButtonLook(P);
  P.Property("PopupBorderStyle", &Style::PopupBorderStyle, &Style::SetPopupBorderStyle)
      .NoDefault()
      .Stored(&Style::IsValueStored<svPopupBorderStyle>);
}

TRENVIK_PUBLISHED(TcxEditStyleController) {
  P.Property("Style", &TcxEditStyleController::Style, &TcxEditStyleController::SetStyle);
}

namespace {

// PopupCloseButton has no flag, so it is missing here and cannot be taken from a controller.
constexpr TcxEditStyleValues kAllValues{
    svBorderColor, svBorderStyle,      svButtonStyle, svButtonTransparency, svColor, svEdges, svFont,
    svHotTrack,    svPopupBorderStyle, svShadow,      svTransparent};

}  // namespace

TcxCustomEditStyle::TcxCustomEditStyle(TPersistent* AOwner, bool ADirectAccessMode)
    : TcxCustomContainerStyle(AOwner, ADirectAccessMode), directAccessMode_(ADirectAccessMode) {
  if (!directAccessMode_) {
    ownFont_ = std::make_unique<TFont>();
    // Changes made directly to the font object, such as its size, are noticed through this handler
    // and mark svFont.
    ownFont_->OnChange = [this](TObject*) { FontChanged(); };
    font_ = ownFont_.get();
  } else {
    // These are the values that direct mode reads from the style's own fields, although
    // AssignedValues reports the full set.
    assignedValues_ = {svColor, svFont, svTransparent};
  }
  popupCloseButton_ = DefaultPopupCloseButton();
}

TcxCustomEditStyle::~TcxCustomEditStyle() {
  // The font is destroyed after this body has run, and must not call back into a style that is
  // going away.
  if (ownFont_) ownFont_->OnChange = nullptr;
}

TcxEditStyleValues TcxCustomEditStyle::AssignedValues() const {
  return directAccessMode_ ? kAllValues : assignedValues_;
}

// UpdateFont runs before Changed, so when svFont is dropped the controller's font is in place
// before anyone is told. If no controller style assigns a font, the last one stays.
void TcxCustomEditStyle::SetAssignedValues(TcxEditStyleValues Value) {
  if (assignedValues_ == Value) return;
  assignedValues_ = Value;
  UpdateFont();
  Changed();
}

// False has two meanings: the style assigns the value itself, or nobody in the chain does and the
// default applies. If only the controller's own controller assigns svColor, the result is true.
bool TcxCustomEditStyle::FollowsController(TcxEditStyleValue AValue) const {
  if (AssignedValues().Contains(AValue)) return false;
  for (const TcxCustomEditStyle* style = ControllerStyle(); style; style = style->ControllerStyle())
    if (style->assignedValues_.Contains(AValue)) return true;
  return false;
}

// Null when there is no controller or its style is not an edit style, which ends the walks up the
// chain.
const TcxCustomEditStyle* TcxCustomEditStyle::ControllerStyle() const {
  TcxStyleController* controller = StyleController();
  return controller ? dynamic_cast<const TcxCustomEditStyle*>(controller->Style()) : nullptr;
}

// Direct mode ignores the stored field here, as it does for the edges and the shadow.
TColor TcxCustomEditStyle::BorderColor() const {
  if (directAccessMode_) return clDefault;
  return Resolve(svBorderColor, &TcxCustomEditStyle::borderColor_, &TcxCustomEditStyle::DefaultBorderColor);
}

TcxEditBorderStyle TcxCustomEditStyle::BorderStyle() const {
  return Resolve(svBorderStyle, &TcxCustomEditStyle::borderStyle_, &TcxCustomEditStyle::DefaultBorderStyle);
}

TcxEditButtonStyle TcxCustomEditStyle::ButtonStyle() const {
  return Resolve(svButtonStyle, &TcxCustomEditStyle::buttonStyle_, &TcxCustomEditStyle::DefaultButtonStyle);
}

TcxEditButtonTransparency TcxCustomEditStyle::ButtonTransparency() const {
  return Resolve(svButtonTransparency, &TcxCustomEditStyle::buttonTransparency_,
                 &TcxCustomEditStyle::DefaultButtonTransparency);
}

TColor TcxCustomEditStyle::Color() const {
  if (directAccessMode_) return color_;
  return Resolve(svColor, &TcxCustomEditStyle::color_, &TcxCustomEditStyle::DefaultColor);
}

TcxBorders TcxCustomEditStyle::Edges() const {
  if (directAccessMode_) return {};
  return Resolve(svEdges, &TcxCustomEditStyle::edges_, &TcxCustomEditStyle::DefaultEdges);
}

// Unlike the other values, the font is not resolved on reading, so UpdateFont has to run whenever
// the controller or the flags change.
TFont* TcxCustomEditStyle::Font() const { return font_; }

bool TcxCustomEditStyle::HotTrack() const {
  return Resolve(svHotTrack, &TcxCustomEditStyle::hotTrack_, &TcxCustomEditStyle::DefaultHotTrack);
}

TcxEditPopupBorderStyle TcxCustomEditStyle::PopupBorderStyle() const {
  return Resolve(svPopupBorderStyle, &TcxCustomEditStyle::popupBorderStyle_,
                 &TcxCustomEditStyle::DefaultPopupBorderStyle);
}

bool TcxCustomEditStyle::Shadow() const {
  if (directAccessMode_) return false;
  return Resolve(svShadow, &TcxCustomEditStyle::shadow_, &TcxCustomEditStyle::DefaultShadow);
}

bool TcxCustomEditStyle::Transparent() const {
  if (directAccessMode_) return transparent_;
  return Resolve(svTransparent, &TcxCustomEditStyle::transparent_, &TcxCustomEditStyle::DefaultTransparent);
}

TcxEditBorderStyle TcxCustomEditStyle::DefaultBorderStyle() const {
  switch (LookAndFeel()->Kind()) {
    case lfFlat:
      return ebsFlat;
    case lfUltraFlat:
      return ebsUltraFlat;
    default:
      return ebs3D;
  }
}

// An edit's own colour is the one it had before a style colour was applied, so dropping the
// style's colour brings it back.
TColor TcxCustomEditStyle::DefaultColor() const {
  auto* edit = dynamic_cast<TcxCustomEdit*>(const_cast<TcxCustomEditStyle*>(this)->GetOwner());
  return edit ? edit->OwnColor() : clWindow;
}

void TcxCustomEditStyle::SetFont(TFont* Value) {
  if (directAccessMode_) {
    // Only the pointer is kept, so the caller's font has to outlive its use here. No change is
    // reported.
    font_ = Value;
    return;
  }
  ownFont_->Assign(Value);
  // Set here as well as in FontChanged, because assigning an equal font may raise no OnChange.
  assignedValues_.Include(svFont);
  Changed();
}

void TcxCustomEditStyle::SetPopupCloseButton(bool Value) {
  if (popupCloseButton_ == Value) return;
  popupCloseButton_ = Value;
  Changed();
}

// A synchronized font still counts as a change to report, but not as one the style assigned.
void TcxCustomEditStyle::FontChanged() {
  if (!fontSynchronizing_) assignedValues_.Include(svFont);
  Changed();
}

// Takes over a font without marking it as assigned; svFont keeps the state it had. The scope guard
// lowers the flag even if the copy throws.
void TcxCustomEditStyle::ReceiveUnassignedFont(TFont* AFont) {
  if (directAccessMode_) return;
  fontSynchronizing_ = true;
  TScopeExit done([this] { fontSynchronizing_ = false; });
  ownFont_->Assign(AFont);
}

void TcxCustomEditStyle::UpdateFont() {
  if (directAccessMode_ || assignedValues_.Contains(svFont)) return;
  // The nearest style wins: if both the controller and its own controller assign a font, the
  // controller's is copied and the walk stops.
  for (const TcxCustomEditStyle* style = ControllerStyle(); style; style = style->ControllerStyle())
    if (style->AssignedValues().Contains(svFont)) {
      // Without the flag this copy would include svFont, and the next controller change would be
      // ignored by the test at the top.
      fontSynchronizing_ = true;
      ownFont_->Assign(style->Font());
      fontSynchronizing_ = false;
      return;
    }
}

void TcxCustomEditStyle::ControllerChangedNotification(TcxStyleController* AController) {
  // The font is brought up to date first, so whatever the inherited call notifies sees the new
  // one.
  UpdateFont();
  inherited::ControllerChangedNotification(AController);
}

void TcxCustomEditStyle::ControllerChanged() {
  UpdateFont();
  inherited::ControllerChanged();
}

void TcxCustomEditStyle::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TcxCustomEditStyle*>(Source);
  if (!source) {
    inherited::Assign(Source);
    return;
  }
  // Holds the changes made while copying together until the end of the scope.
  TcxUpdateScope update(this);
  inherited::Assign(Source);
  // The fields are copied as they are, not through the getters, so a value the source takes from
  // its controller is not turned into a fixed one.
  borderColor_ = source->borderColor_;
  borderStyle_ = source->borderStyle_;
  buttonStyle_ = source->buttonStyle_;
  buttonTransparency_ = source->buttonTransparency_;
  color_ = source->color_;
  edges_ = source->edges_;
  hotTrack_ = source->hotTrack_;
  popupBorderStyle_ = source->popupBorderStyle_;
  popupCloseButton_ = source->popupCloseButton_;
  shadow_ = source->shadow_;
  transparent_ = source->transparent_;
  if (directAccessMode_) {
    // Both styles now share one font object, which may belong to the source, so the source's font
    // has to outlive this use.
    font_ = source->font_;
  } else {
    fontSynchronizing_ = true;
    ownFont_->Assign(source->Font());
    fontSynchronizing_ = false;
  }
  // Copied after the fields and the font, so the flags match the source whatever was marked on the
  // way. A source with only svColor leaves only svColor, even if this style had svFont.
  assignedValues_ = source->assignedValues_;
  Changed();
}

void TcxCustomEditStyle::RestoreDefaults() {
  inherited::RestoreDefaults();
  color_ = clWindow;
  if (auto* edit = dynamic_cast<TcxCustomEdit*>(GetOwner())) {
    edit->SetColor(clWindow);
    edit->SetParentFont(true);
  }
  // Cleared last, because the edit's colour and font changes above can come back through its style
  // and mark values as assigned.
  assignedValues_ = {};
}

TcxContainerStyleClass TcxEditStyleController::GetStyleClass() {
  // The mode argument is ignored: a controller's style is made in normal mode, with its own font
  // to pass on.
  return
      [](TPersistent* AOwner, bool) -> TcxCustomContainerStyle* { return new TcxEditStyle(AOwner, false); };
}
