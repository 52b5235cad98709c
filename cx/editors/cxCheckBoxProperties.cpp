/*
 * Holds the settings of a check box and translates between edit values and the three check states.
 * StateOf turns a value into a state, and the display text and display value are both derived from
 * it; ValueOf goes the other way. The three state values are kept distinct by SetStateValue, which
 * refuses a value already in use unless the owner is being read from a form. Setters that alter
 * what is shown call Changed, and the Stored functions keep defaults out of the form file.
 */
#include "cx/data/cxVariants.h"
#include "cx/editors/cxCheckBox.h"
#include "cx/editors/cxEditConsts.h"
#include "cx/editors/cxEditPublishing.h"
#include "cx/editors/cxEditScopes.h"

TRENVIK_IMPLEMENT_CLASS(TcxCustomCheckBoxProperties)
using CheckProps = TcxCustomCheckBoxProperties;

TRENVIK_PUBLISHED(TcxCheckBoxProperties) {
  P.Property("Alignment", &CheckProps::HorzAlignment, &CheckProps::SetHorzAlignment)
      .NoDefault()
      .Stored(&CheckProps::IsHorzAlignmentStored);
  P.Property("AllowGrayed", &CheckProps::AllowGrayed, &CheckProps::SetAllowGrayed).Default(false);
  // Written whenever it was set, an empty caption too: read back, it must not follow the name.
  P.Property("Caption", &CheckProps::Caption, &CheckProps::SetCaption)
      .EmptyWritten()
      .Stored(&CheckProps::IsCaptionSet);
  P.Property("DisplayChecked", &CheckProps::DisplayChecked, &CheckProps::SetDisplayChecked)
      .Stored(&CheckProps::IsDisplayCheckedStored);
  P.Property("DisplayUnchecked", &CheckProps::DisplayUnchecked, &CheckProps::SetDisplayUnchecked)
      .Stored(&CheckProps::IsDisplayUncheckedStored);
  P.Property("DisplayGrayed", &CheckProps::DisplayGrayed, &CheckProps::SetDisplayGrayed)
      .Stored(&CheckProps::IsDisplayGrayedStored);
  P.Property("FullFocusRect", &CheckProps::FullFocusRect, &CheckProps::SetFullFocusRect).Default(false);
  P.Property("Glyph", &CheckProps::Glyph, &CheckProps::SetGlyph).Stored(&CheckProps::HasGlyph);
  // Six cells are the three states and the same three pressed, as cxCheckGlyphIndex counts them.
  P.Property("GlyphCount", &CheckProps::GlyphCount, &CheckProps::SetGlyphCount).Default(6);
  P.Property("ImmediatePost", &CheckProps::ImmediatePost, &CheckProps::SetImmediatePost).Default(false);
  P.Property("MultiLine", &CheckProps::MultiLine, &CheckProps::SetMultiLine).Default(false);
  P.Property("NullStyle", &CheckProps::NullStyle, &CheckProps::SetNullStyle).Default(nssGrayedChecked);
  PublishReadOnly(P);
  P.Property("ValueChecked", &CheckProps::ValueChecked, &CheckProps::SetValueChecked)
      .Stored(&CheckProps::IsValueCheckedStored);
  P.Property("ValueGrayed", &CheckProps::ValueGrayed, &CheckProps::SetValueGrayed)
      .Stored(&CheckProps::IsValueGrayedStored);
  P.Property("ValueUnchecked", &CheckProps::ValueUnchecked, &CheckProps::SetValueUnchecked)
      .Stored(&CheckProps::IsValueUncheckedStored);
  P.Event("OnChange", &CheckProps::OnChange);
  P.Event("OnEditValueChanged", &CheckProps::OnEditValueChanged);
}

namespace {

// The type has to match as well, so the integer 1 and the boolean True are two different state
// values here, however cxVariantsEqual compares them.
bool SameTypeAndValue(const Variant& A, const Variant& B) {
  return VarType(A) == VarType(B) && cxVariantsEqual(A, B);
}

}  // namespace

TcxCustomCheckBoxProperties::TcxCustomCheckBoxProperties(TPersistent* AOwner)
    : TcxCustomEditProperties(AOwner),
      displayChecked_(cxGetResourceString(cxSEditCheckBoxChecked)),
      displayGrayed_(cxGetResourceString(cxSEditCheckBoxGrayed)),
      displayUnchecked_(cxGetResourceString(cxSEditCheckBoxUnchecked)),
      valueChecked_(true),
      valueGrayed_(Null()),
      valueUnchecked_(false) {}

bool TcxCustomCheckBoxProperties::IsDisplayCheckedStored() const {
  // Compared with the resource string at the time of the call, the same source the constructor
  // fills the field from, so an untouched text is not written.
  return displayChecked_ != cxGetResourceString(cxSEditCheckBoxChecked);
}

bool TcxCustomCheckBoxProperties::IsDisplayGrayedStored() const {
  return displayGrayed_ != cxGetResourceString(cxSEditCheckBoxGrayed);
}

bool TcxCustomCheckBoxProperties::IsDisplayUncheckedStored() const {
  return displayUnchecked_ != cxGetResourceString(cxSEditCheckBoxUnchecked);
}

bool TcxCustomCheckBoxProperties::IsValueCheckedStored() const {
  // A ValueChecked of integer 1 differs from True in type and is therefore written; otherwise it
  // would come back as a boolean.
  return !SameTypeAndValue(valueChecked_, Variant(true));
}

bool TcxCustomCheckBoxProperties::IsValueGrayedStored() const { return !VarIsNull(valueGrayed_); }

bool TcxCustomCheckBoxProperties::IsValueUncheckedStored() const {
  return !SameTypeAndValue(valueUnchecked_, Variant(false));
}

void TcxCustomCheckBoxProperties::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TcxCustomCheckBoxProperties*>(Source);
  if (!source) {
    inherited::Assign(Source);
    return;
  }
  TcxUpdateScope update(this);
  inherited::Assign(Source);
  allowGrayed_ = source->allowGrayed_;
  // Copies the picture into a bitmap of this object's own, or drops the one held when the source
  // has none. The field is read directly because the source's Glyph() would create an empty bitmap
  // there.
  SetGlyph(source->glyph_.get());
  glyphCount_ = source->glyphCount_;
  fullFocusRect_ = source->fullFocusRect_;
  multiLine_ = source->multiLine_;
  nullStyle_ = source->nullStyle_;
  // The values are copied past their setters, which compare with the values still held here:
  // taking over a swapped pair, SetValueChecked(False) would be refused while valueUnchecked_ is
  // still False.
  valueChecked_ = source->valueChecked_;
  valueGrayed_ = source->valueGrayed_;
  valueUnchecked_ = source->valueUnchecked_;
  Changed();
}

// Never returns null: the first call creates an empty bitmap. Code that only wants an existing
// glyph asks HasGlyph first.
TBitmap* TcxCustomCheckBoxProperties::Glyph() {
  if (!glyph_) glyph_ = std::make_unique<TBitmap>();
  return glyph_.get();
}

// The caller keeps its bitmap, since only the contents are taken. Null removes the glyph, and
// Changed is called even when the picture is the same.
void TcxCustomCheckBoxProperties::SetGlyph(TBitmap* Value) {
  if (Value)
    Glyph()->Assign(Value);
  else
    glyph_.reset();
  Changed();
}

void TcxCustomCheckBoxProperties::SetGlyphCount(int Value) {
  if (glyphCount_ == Value) return;
  glyphCount_ = Value;
  // The count has no effect on the look until there is a bitmap to divide.
  if (glyph_) Changed();
}

void TcxCustomCheckBoxProperties::SetFullFocusRect(bool Value) {
  if (fullFocusRect_ == Value) return;
  fullFocusRect_ = Value;
  Changed();
}

void TcxCustomCheckBoxProperties::SetMultiLine(bool Value) {
  if (multiLine_ == Value) return;
  multiLine_ = Value;
  Changed();
}

void TcxCustomCheckBoxProperties::SetCaption(const String& Value) {
  // Set before the comparison, so that a caption equal to the present text, such as one taken from
  // the name, still counts as given.
  captionSet_ = true;
  if (caption_ == Value) return;
  caption_ = Value;
  Changed();
}

// Leaves captionSet_ alone, so a caption that follows the name is not taken for one given by the
// user. It does not test the flag either: the caller decides whether the caption may still follow.
void TcxCustomCheckBoxProperties::FollowName(const String& AName) {
  if (caption_ == AName) return;
  caption_ = AName;
  Changed();
}

void TcxCustomCheckBoxProperties::SetNullStyle(TcxCheckBoxNullValueShowingStyle Value) {
  if (nullStyle_ == Value) return;
  nullStyle_ = Value;
  Changed();
}

// The field about to be set is compared too, so giving a state the value it already has counts as
// taken and ends without a call to Changed.
bool TcxCustomCheckBoxProperties::IsTaken(const Variant& Value) const {
  return SameTypeAndValue(Value, valueChecked_) || SameTypeAndValue(Value, valueGrayed_) ||
         SameTypeAndValue(Value, valueUnchecked_);
}

bool TcxCustomCheckBoxProperties::IsOwnerReading() {
  // An owner that is not a component has no reading state, so its values are checked as usual.
  auto* component = dynamic_cast<TComponent*>(GetOwner());
  return component && component->ComponentState().Contains(csReading);
}

// Outside reading, swapping True and False takes a third value: ValueChecked to 2, ValueUnchecked
// to True, then ValueChecked to False. Null is acceptable for the grayed state alone, and this
// holds while reading as well.
void TcxCustomCheckBoxProperties::SetStateValue(Variant& AField, const Variant& Value, bool AAcceptNull) {
  if (!AAcceptNull && VarIsNull(Value)) return;
  // A form file may give a value that another state still holds by default (True and False
  // swapped): the value read after it takes that default's place, so nothing is refused while reading.
  if (IsTaken(Value) && !IsOwnerReading()) return;
  AField = Value;
  Changed();
}

void TcxCustomCheckBoxProperties::SetValueChecked(const Variant& Value) {
  SetStateValue(valueChecked_, Value, false);
}
void TcxCustomCheckBoxProperties::SetValueGrayed(const Variant& Value) {
  SetStateValue(valueGrayed_, Value, true);
}
void TcxCustomCheckBoxProperties::SetValueUnchecked(const Variant& Value) {
  SetStateValue(valueUnchecked_, Value, false);
}

// The checked value is tried first and wins if both would match. Whatever matches neither is
// grayed, not just ValueGrayed itself. Types are not compared separately here, unlike in IsTaken.
TcxCheckBoxState TcxCustomCheckBoxProperties::StateOf(const Variant& AEditValue) const {
  if (cxVariantsEqual(AEditValue, valueChecked_)) return cbsChecked;
  if (cxVariantsEqual(AEditValue, valueUnchecked_)) return cbsUnchecked;
  return cbsGrayed;
}

// The reference points into this object, so its contents change when that state's value is next
// set.
const Variant& TcxCustomCheckBoxProperties::ValueOf(TcxCheckBoxState AState) const {
  switch (AState) {
    case cbsChecked:
      return valueChecked_;
    case cbsGrayed:
      return valueGrayed_;
    default:
      return valueUnchecked_;
  }
}

TClass TcxCustomCheckBoxProperties::GetContainerClass() { return TcxCheckBox::StaticClass(); }

TcxEditSupportedOperations TcxCustomCheckBoxProperties::GetSupportedOperations() {
  return {esoAlwaysHotTrack, esoFiltering, esoHotTrack, esoSorting};
}

void TcxCustomCheckBoxProperties::PrepareDisplayValue(const Variant& AEditValue, Variant& DisplayValue,
                                                      bool) {
  // The display value is the state's number: 0 unchecked, 1 checked, 2 grayed.
  DisplayValue = static_cast<int>(StateOf(AEditValue));
}

// Stricter than StateOf: with the default values the text 'abc' is shown as grayed, yet it is not
// valid, because it is none of the three values.
bool TcxCustomCheckBoxProperties::IsEditValueValid(Variant& EditValue, bool) { return IsTaken(EditValue); }

String TcxCustomCheckBoxProperties::GetDisplayText(const Variant& AEditValue, bool) {
  switch (StateOf(AEditValue)) {
    case cbsChecked:
      return displayChecked_;
    case cbsUnchecked:
      return displayUnchecked_;
    default:
      return displayGrayed_;
  }
}
