/*
 * Keeps the settings of text edits and the rules that turn an edit value into shown text and
 * decide whether a text is accepted. GetDisplayText checks a value, prepares a display value from
 * it and ends in GetDisplayTextOfValue, which masks a password or applies the letter case.
 * Validation tests the numeric bounds first, then runs the inherited check. The maximum length and
 * both bounds carry an assigned flag; while it is off, the getter asks the default values
 * provider, or gives 0 without one. Changes of the lookup list are passed on to the registered
 * lookup data.
 */
#include <algorithm>
#include <string_view>

#include "cx/editors/cxEditConsts.h"
#include "cx/editors/cxEditPublishing.h"
#include "cx/editors/cxEditScopes.h"
#include "cx/editors/cxTextEdit.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/StrUtils.h"

TRENVIK_IMPLEMENT_CLASS(TcxTextEditPropertiesValues)
TRENVIK_IMPLEMENT_CLASS(TcxCustomTextEditProperties)
TRENVIK_PUBLISHED(TcxTextEditProperties) {
  PublishTextEditSettings(P);
  PublishTextEditEvents(P);
}

String cxConvertCharCase(const String& AText, TEditCharCase ACharCase) {
  switch (ACharCase) {
    case ecUpperCase:
      return UpperCase(AText);
    case ecLowerCase:
      return LowerCase(AText);
    default:
      return AText;
  }
}

// ---- TcxTextEditPropertiesValues ----

void TcxTextEditPropertiesValues::Assign(TPersistent* Source) {
  // Only the flags travel here; the numbers they refer to are copied by the Assign of the
  // properties.
  if (auto* source = dynamic_cast<TcxTextEditPropertiesValues*>(Source)) {
    MaxLength = source->MaxLength;
    MaxValue = source->MaxValue;
    MinValue = source->MinValue;
  }
  inherited::Assign(Source);
}

// Clearing the flags is enough: the stored numbers stay behind, but the getters stop reading them
// and the defaults apply again.
void TcxTextEditPropertiesValues::RestoreDefaults() {
  inherited::RestoreDefaults();
  MaxLength = MaxValue = MinValue = false;
}

// ---- TcxCustomTextEditProperties ----

TcxCustomTextEditProperties::TcxCustomTextEditProperties(TPersistent* AOwner)
    : TcxCustomEditProperties(AOwner) {
  CreateAssignedValues();
  lookupItems_ = std::make_unique<TStringList>();
  lookupItems_->OnChange = [this](TObject* Sender) { LookupItemsChanged(Sender); };
}

TcxCustomTextEditProperties::~TcxCustomTextEditProperties() {
  // The list is silenced first, so that nothing it does while it is destroyed calls
  // LookupItemsChanged on properties that are already going away.
  lookupItems_->OnChange = nullptr;
  // Lookup data that outlive their properties must not call back into them.
  for (TcxCustomTextEditLookupData* listener : lookupItemsListeners_) listener->DetachProperties();
}

void TcxCustomTextEditProperties::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TcxCustomTextEditProperties*>(Source);
  if (!source) {
    inherited::Assign(Source);
    return;
  }
  // Opened before the first setter, so that the Changed calls of the setters below fall within one
  // update.
  TcxUpdateScope update(this);
  inherited::Assign(Source);
  autoSelect_ = source->autoSelect_;
  SetCharCase(source->charCase_);
  echoMode_ = source->echoMode_;
  fixedListIncrementalSearch_ = source->fixedListIncrementalSearch_;
  hideCursor_ = source->hideCursor_;
  hideSelection_ = source->hideSelection_;
  // The getter may return the source's provider default; SetMaxLength then marks that number as
  // assigned here.
  SetMaxLength(source->MaxLength());
  // Each bound setter clamps against the other bound while that one is assigned, so the old bounds
  // have to go first. With an old range of 50 to 60 and a source of 1 to 10, SetMaxValue(10) would
  // otherwise store 50.
  AssignedValues()->MaxValue = AssignedValues()->MinValue = false;
  if (source->AssignedValues()->MaxValue) SetMaxValue(source->maxValue_);
  if (source->AssignedValues()->MinValue) SetMinValue(source->minValue_);
  oemConvert_ = source->oemConvert_;
  immediateUpdateText_ = source->immediateUpdateText_;
  // Sorting is off during the copy, so the items arrive in the source's order; the source's own
  // sorted state is applied last.
  lookupItems_->SetSorted(false);
  lookupItems_->Assign(source->lookupItems_.get());
  lookupItems_->SetSorted(source->LookupItemsSorted());
  OnNewLookupDisplayText = source->OnNewLookupDisplayText;
}

void TcxCustomTextEditProperties::AlignmentChanged(TObject* Sender) {
  TcxUpdateScope update(this);
  inherited::AlignmentChanged(Sender);
}

void TcxCustomTextEditProperties::SetAlignment(TcxEditAlignment* Value) {
  TcxUpdateScope update(this);
  inherited::SetAlignment(Value);
}

void TcxCustomTextEditProperties::SetFixedListIncrementalSearch(bool Value) {
  if (fixedListIncrementalSearch_ == Value) return;
  fixedListIncrementalSearch_ = Value;
  // The setting matters only where an item is picked from the list, so in other modes it is stored
  // without a notice.
  if (GetEditingMode() == temPickItem) Changed();
}

void TcxCustomTextEditProperties::SetCharCase(TEditCharCase Value) { SetAndNotify(charCase_, Value); }

int TcxCustomTextEditProperties::MaxLength() {
  return AssignedValues()->MaxLength ? maxLength_ : GetDefaultMaxLength();
}

// A negative length becomes 0. Setting the number that is already stored still counts while the
// flag is off, because it replaces the provider's default with a value of its own.
void TcxCustomTextEditProperties::SetMaxLength(int Value) {
  Value = std::max(Value, 0);
  if (AssignedValues()->MaxLength && maxLength_ == Value) return;
  AssignedValues()->MaxLength = true;
  maxLength_ = Value;
  Changed();
}

int TcxCustomTextEditProperties::GetDefaultMaxLength() {
  return DefaultValuesProvider() ? DefaultValuesProvider()->DefaultMaxLength() : 0;
}

double TcxCustomTextEditProperties::MaxValue() {
  if (AssignedValues()->MaxValue) return maxValue_;
  return DefaultValuesProvider() ? DefaultValuesProvider()->DefaultMaxValue() : 0;
}

double TcxCustomTextEditProperties::MinValue() {
  if (AssignedValues()->MinValue) return minValue_;
  return DefaultValuesProvider() ? DefaultValuesProvider()->DefaultMinValue() : 0;
}

// A maximum below an assigned minimum is raised to it: with a minimum of 5, setting 3 stores 5.
// The clamp comes before the comparison, so repeating that call sends no second notice.
void TcxCustomTextEditProperties::SetMaxValue(double Value) {
  if (AssignedValues()->MinValue && Value < minValue_) Value = minValue_;
  if (AssignedValues()->MaxValue && Value == maxValue_) return;
  AssignedValues()->MaxValue = true;
  maxValue_ = Value;
  Changed();
}

// The mirror of SetMaxValue: with an assigned maximum of 10, setting 15 stores 10. A bound that
// comes from the provider takes no part in the clamp.
void TcxCustomTextEditProperties::SetMinValue(double Value) {
  if (AssignedValues()->MaxValue && Value > maxValue_) Value = maxValue_;
  if (AssignedValues()->MinValue && Value == minValue_) return;
  AssignedValues()->MinValue = true;
  minValue_ = Value;
  Changed();
}

// Kind 1 is what CheckValueBounds asks for; other kinds get the inherited text.
void TcxCustomTextEditProperties::GetValidateErrorText(int AKind, String& Text) {
  if (AKind == 1)
    Text = cxGetResourceString(cxSEditValueOutOfBounds);
  else
    inherited::GetValidateErrorText(Text);
}

TcxEditSupportedOperations TcxCustomTextEditProperties::GetSupportedOperations() {
  TcxEditSupportedOperations result{esoAutoHeight, esoFiltering, esoEditingText, esoIncSearch, esoSorting};
  if (Buttons()->Count() > 0) result.Include(esoHotTrack);
  return result;
}

void TcxCustomTextEditProperties::GetDisplayTextOfValue(const Variant& DisplayValue, String& Text) {
  // A grid asks this for every record it searches or filters: the text is copied once, into Text.
  if (echoMode_ == eemPassword) {
    // Only the length of a password is needed, so a wide text is measured without a copy: "abc"
    // gives "***". Units of UTF-16 are counted, so a character stored as a surrogate pair gives
    // two stars.
    const size_t length = VarType(DisplayValue) == varOleStr ? VarOleStrView(DisplayValue).size()
                                                             : VarToStr(DisplayValue).size();
    Text.assign(length, u'*');
    return;
  }
  if (VarType(DisplayValue) == varOleStr)
    Text.assign(VarOleStrView(DisplayValue));
  else
    Text = VarToStr(DisplayValue);
  // The conversion returns a new string, so it is skipped when the case stays as it is.
  if (charCase_ != ecNormal) Text = cxConvertCharCase(Text, charCase_);
}

void TcxCustomTextEditProperties::PrepareDisplayValue(const Variant& AEditValue, Variant& DisplayValue,
                                                      bool) {
  if (VarType(AEditValue) == varOleStr)
    DisplayValue = AEditValue;  // shares the text
  else
    DisplayValue = VarToStr(AEditValue);
}

String TcxCustomTextEditProperties::GetDisplayText(const Variant& AEditValue, bool) {
  // The check may rewrite a string in the configured letter case, so it gets a copy.
  Variant value = AEditValue;
  Variant displayValue;
  // A value that fails the check is still shown, converted directly; masking and letter case apply
  // to it all the same.
  if (IsEditValueValid(value, false))
    PrepareDisplayValue(value, displayValue, false);
  else if (VarType(AEditValue) == varDate)
    displayValue = DateTimeToStr(AEditValue.AsDouble());
  else
    displayValue = VarToStr(AEditValue);
  String text;
  GetDisplayTextOfValue(displayValue, text);
  return text;
}

// Holds for this exact class only, since a descendant may form its text differently. With no mask,
// case change or lookup items, the stored text needs no conversion before it is shown.
bool TcxTextEditProperties::ShowsStoredTextAsIs() const {
  return ClassType() == StaticClass() && EchoMode() == eemNormal && CharCase() == ecNormal &&
         LookupItems()->Count() == 0;
}

// Letter case is ignored, so "moscow" matches an item "Moscow". The scan is linear and stops at
// the first match.
bool TcxCustomTextEditProperties::FindLookupText(const String& AText) {
  for (int i = 0; i < lookupItems_->Count(); ++i)
    if (AnsiSameText(lookupItems_->Strings(i), AText)) return true;
  return false;
}

bool TcxCustomTextEditProperties::IsDisplayValueValid(Variant& DisplayValue, bool) {
  // A wide text is read where it lies; it is copied only for the lookup items or a case change.
  const bool wide = VarType(DisplayValue) == varOleStr;
  const String converted = wide ? String() : VarToStr(DisplayValue);
  // This is only a view, into DisplayValue or into converted, so DisplayValue must not be written
  // before the last use of text.
  const std::u16string_view text = wide ? VarOleStrView(DisplayValue) : std::u16string_view(converted);
  bool valid;
  if (text.empty()) {
    const bool required = DefaultValuesProvider() && DefaultValuesProvider()->DefaultRequired();
    // When a value is required, an empty text passes only if lookup data are in use and the list
    // holds an empty item.
    valid = !required || (UseLookupData() && FindLookupText(String()));
  } else {
    const TcxTextEditingMode mode = GetEditingMode();
    // The list decides only in the two modes bound to it, and only with lookup data in use;
    // otherwise neither the search nor the copy of the text is made.
    valid = !((mode == temMatchItem || mode == temPickItem) && UseLookupData()) || FindLookupText(String(text));
  }
  // A refused value keeps its type and text. An accepted one that was not a wide text is replaced
  // by its text, even in normal case.
  if (valid && (!wide || charCase_ != ecNormal)) DisplayValue = cxConvertCharCase(String(text), charCase_);
  return valid;
}

// Null is refused only when a value is required. A string goes through the lookup rules and may
// come back in another letter case; other types pass, as bounds are left to CheckValueBounds.
bool TcxCustomTextEditProperties::IsEditValueValid(Variant& EditValue, bool AEditFocused) {
  if (VarIsNull(EditValue)) return !(DefaultValuesProvider() && DefaultValuesProvider()->DefaultRequired());
  if (VarIsStr(EditValue)) return IsDisplayValueValid(EditValue, AEditFocused);
  return true;
}

void TcxCustomTextEditProperties::ValidateDisplayValue(Variant& DisplayValue, String& ErrorText, bool& Error,
                                                       TcxCustomEdit* AEdit) {
  // Equal bounds switch the check off; this covers the case where neither is set and both getters
  // give 0.
  if (SupportsValueBounds() && MaxValue() != MinValue())
    CheckValueBounds(DisplayValue, ErrorText, AEdit, Error);
  inherited::ValidateDisplayValue(DisplayValue, ErrorText, Error, AEdit);
}

void TcxCustomTextEditProperties::CheckValueBounds(const Variant& DisplayValue, String& ErrorText,
                                                   TcxCustomEdit* AEdit, bool& Error) {
  // The edit does the conversion from display text, so without one the bounds are not applied.
  if (!AEdit) return;
  Variant value;
  AEdit->DisplayToEditValue(DisplayValue, value, AEdit->IsEditFocused());
  // A value that is neither a number nor a date cannot be compared and raises no bounds error.
  if (!VarIsNumeric(value) && VarType(value) != varDate) return;
  const double number = value.AsDouble();
  // Both bounds are inclusive: in a range of 1 to 10, 10 passes and 10.5 is an error.
  if (number < MinValue() || number > MaxValue()) {
    Error = true;
    GetValidateErrorText(1, ErrorText);
  }
}

void TcxCustomTextEditProperties::DoNewLookupDisplayText(const String& AText) {
  if (OnNewLookupDisplayText) OnNewLookupDisplayText(this, AText);
}

std::unique_ptr<TcxCustomTextEditLookupData> TcxCustomTextEditProperties::CreateLookupData(
    TcxCustomEdit* AEdit) {
  // The callback holds a plain pointer, so the edit must outlive any call to it. It reads the
  // display value when called, not when the lookup data are created.
  return std::make_unique<TcxCustomTextEditLookupData>(AEdit, [AEdit] {
    Variant value;
    AEdit->GetDisplayValue(value);
    return VarToStr(value);
  });
}

// A listener added twice is kept once, so it hears of each change once.
void TcxCustomTextEditProperties::AddLookupItemsListener(TcxCustomTextEditLookupData* AListener) {
  if (std::find(lookupItemsListeners_.begin(), lookupItemsListeners_.end(), AListener) ==
      lookupItemsListeners_.end())
    lookupItemsListeners_.push_back(AListener);
}

void TcxCustomTextEditProperties::RemoveLookupItemsListener(TcxCustomTextEditLookupData* AListener) {
  std::erase(lookupItemsListeners_, AListener);
}

// Walks a copy of the list, so that a listener may add or remove entries during its call. Before
// each call the live list is searched again, which skips one removed meanwhile; one added
// meanwhile waits for the next change.
void TcxCustomTextEditProperties::LookupItemsChanged(TObject* Sender) {
  // Every edit sharing these properties hears of it; one may leave while another is told.
  for (TcxCustomTextEditLookupData* listener : std::vector(lookupItemsListeners_))
    if (std::find(lookupItemsListeners_.begin(), lookupItemsListeners_.end(), listener) !=
        lookupItemsListeners_.end())
      listener->ItemsChanged(Sender);
}
