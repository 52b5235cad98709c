/*
 * Holds an editor's settings and works out the unassigned ones, ReadOnly and horizontal alignment,
 * from the attached default values provider at each read. Changes to alignment, buttons, read-only
 * state or provider lead to Changed, which calls OnPropertiesChanged unless an update is open,
 * changes are locked or the owner is being destroyed. Alignment lives twice: a stored copy keeps
 * what was assigned, and a published copy is what callers read and edit, with AlignmentChanged
 * carrying edits back. The provider is shared, so this object takes off only its own handler when
 * it leaves.
 */
#include "cx/editors/cxEditProperties.h"

#include "cx/editors/cxEdit.h"
#include "cx/editors/cxEditConsts.h"
#include "cx/editors/cxEditScopes.h"
#include "cx/editors/cxEditStyle.h"
#include "cx/editors/cxEditViewInfo.h"
#include "cx/foundation/cxClasses.h"

TRENVIK_IMPLEMENT_CLASS(TcxCustomEditPropertiesValues)
TRENVIK_IMPLEMENT_CLASS(TcxCustomEditProperties)

TcxShortCut cxShortCut(WORD AKey, TShiftState AShift) {
  // The mask keeps the key out of the modifier bits. Key 13 with ssCtrl gives 0x000D | 0x4000 =
  // 0x400D, the same value as the default clickKey_.
  TcxShortCut result = AKey & 0xFF;
  if (AShift.Contains(ssShift)) result |= scCxShift;
  if (AShift.Contains(ssCtrl)) result |= scCxCtrl;
  if (AShift.Contains(ssAlt)) result |= scCxAlt;
  return result;
}

int cxSupportedOperationsMask(TcxEditSupportedOperations AOperations) {
  return static_cast<int>(AOperations.Bits());
}

void TcxCustomEditPropertiesValues::Assign(TPersistent* Source) {
  if (auto* source = dynamic_cast<TcxCustomEditPropertiesValues*>(Source)) {
    ReadOnly = source->ReadOnly;
    return;
  }
  inherited::Assign(Source);
}

std::unique_ptr<TcxCustomEditProperties> cxCreateEditProperties(TClass AClass, TPersistent* AOwner) {
  TObject* instance = AClass->NewInstance(AOwner);
  auto* properties = dynamic_cast<TcxCustomEditProperties*>(instance);
  if (!properties) {
    // Nothing owns the instance yet, so it has to be freed before the throw.
    delete instance;
    throw EInvalidCast(AClass->ClassName() + u" is not an editor properties class");
  }
  return std::unique_ptr<TcxCustomEditProperties>(properties);
}

TcxCustomEditProperties::TcxCustomEditProperties(TPersistent* AOwner) : owner_(AOwner) {
  publishedAlignment_ = std::make_unique<TcxEditAlignment>(this);
  publishedAlignment_->OnChanged = [this](TObject* Sender) { AlignmentChanged(Sender); };
  // Virtual calls do not reach descendants here: they call CreateAssignedValues in their own constructors.
  assignedValues_ = std::make_unique<TcxCustomEditPropertiesValues>(this);
  buttons_ = std::make_unique<TcxEditButtons>(this);
  buttons_->OnChanged = [this](TObject* Sender) { ButtonsChanged(Sender); };
  // Inside this constructor the call resolves to this class's version, so the field starts as true
  // even for a descendant that overrides the default.
  useLeftAlignmentOnEditing_ = GetDefaultUseLeftAlignmentOnEditing();
  // The stored copy gets no change handler here; code that writes to it calls Changed itself.
  storedAlignment_ = std::make_unique<TcxEditAlignment>(this);
}

// A named type rather than a lambda, so that DetachFromDefaultValuesProvider can recover it from
// the event with target and compare Properties.
struct TcxCustomEditProperties::ProviderChangedHandler {
  TcxCustomEditProperties* Properties;
  void operator()(TObject* Sender) const { Properties->DefaultValuesProviderChanged(Sender); }
};

TcxCustomEditProperties::~TcxCustomEditProperties() { DetachFromDefaultValuesProvider(); }

void TcxCustomEditProperties::DetachFromDefaultValuesProvider() {
  if (!defaultValuesProvider_) return;
  const TNotifyEvent handler = defaultValuesProvider_->GetOnChanged();
  const auto* own = handler.target<ProviderChangedHandler>();
  // Another properties object sharing the provider may have installed its handler since; clearing
  // that one would cut off its notifications.
  if (own && own->Properties == this) defaultValuesProvider_->SetOnChanged(nullptr);
}

void TcxCustomEditProperties::ReleaseDefaultValuesProvider() {
  DetachFromDefaultValuesProvider();
  defaultValuesProvider_.reset();
}

void TcxCustomEditProperties::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TcxCustomEditProperties*>(Source);
  if (!source) {
    inherited::Assign(Source);
    return;
  }
  TcxUpdateScope update(this);
  buttons_->Assign(source->Buttons());
  beepOnError_ = source->beepOnError_;
  clearKey_ = source->clearKey_;
  clickKey_ = source->clickKey_;
  useLeftAlignmentOnEditing_ = source->useLeftAlignmentOnEditing_;
  // With the same provider on both sides the handler stays in place.
  if (defaultValuesProvider_ != source->defaultValuesProvider_) DetachFromDefaultValuesProvider();
  defaultValuesProvider_ = source->defaultValuesProvider_;
  // Through the source's getter, so a default Horz arrives as a value with the source's flag.
  TcxEditAlignment* alignment = source->Alignment();
  storedAlignment_->Assign(alignment);
  // Sets the flag explicitly, so a default Horz copied from the source still counts as unassigned
  // and keeps following the provider.
  storedAlignment_->SetHorzAssigned(source->storedAlignment_->IsHorzAssigned());
  // With the flag cleared, SetReadOnly cannot take its early exit. If the source has nothing
  // assigned, the old readOnly_ value stays behind but is not consulted.
  assignedValues_->ReadOnly = false;
  if (source->IsReadOnlyStored()) SetReadOnly(source->readOnly_);
  immediatePost_ = source->immediatePost_;
  validateOnEnter_ = source->validateOnEnter_;
  OnButtonClick = source->OnButtonClick;
  OnChange = source->OnChange;
  OnEditValueChanged = source->OnEditValueChanged;
  OnValidate = source->OnValidate;
}

void TcxCustomEditProperties::EndUpdate() {
  if (updateCount_ == 0) return;
  --updateCount_;
  // For nested updates the count goes from 2 to 1 and Changed returns at once; the step from 1 to
  // 0 notifies, even if nothing was altered in between.
  Changed();
}

bool TcxCustomEditProperties::IsOwnerDestroying() {
  auto* component = dynamic_cast<TComponent*>(GetOwner());
  return component && component->ComponentState().Contains(csDestroying);
}

void TcxCustomEditProperties::Changed() {
  // A blocked notification is dropped, not queued. EndUpdate makes up for it with its own call,
  // but SetChangedLocked(false) sends nothing.
  if (updateCount_ != 0 || IsOwnerDestroying() || changedLocked_ || !OnPropertiesChanged) return;
  OnPropertiesChanged(this);
}

TcxEditAlignment* TcxCustomEditProperties::Alignment() {
  // The handler is off while the copy is refreshed; otherwise SetHorz below would run
  // AlignmentChanged, store the default as if assigned and notify on a mere read.
  publishedAlignment_->OnChanged = nullptr;
  publishedAlignment_->Assign(storedAlignment_.get());
  publishedAlignment_->SetHorzAssigned(storedAlignment_->IsHorzAssigned());
  auto* component = dynamic_cast<TComponent*>(GetOwner());
  const bool writing = component && component->ComponentState().Contains(csWriting);
  // While the owner is being written and some alignment is stored, the raw stored Horz is kept. In
  // all other cases an unassigned Horz shows the default.
  if (!(IsAlignmentStored() && writing) && !storedAlignment_->IsHorzAssigned()) {
    publishedAlignment_->SetHorz(GetDefaultHorzAlignment());
    // SetHorz marks the value as assigned, so the flag is taken back.
    publishedAlignment_->SetHorzAssigned(false);
  }
  publishedAlignment_->OnChanged = [this](TObject* Sender) { AlignmentChanged(Sender); };
  return publishedAlignment_.get();
}

bool TcxCustomEditProperties::IsAlignmentStored() const {
  return storedAlignment_->IsHorzStored() || storedAlignment_->IsVertStored();
}

void TcxCustomEditProperties::AlignmentChanged(TObject*) {
  storedAlignment_->Assign(publishedAlignment_.get());
  storedAlignment_->SetHorzAssigned(publishedAlignment_->IsHorzAssigned());
  Changed();
}

void TcxCustomEditProperties::SetAlignment(TcxEditAlignment* Value) {
  // Value must not be null. The published copy picks up the change at the next Alignment call.
  storedAlignment_->Assign(Value);
  storedAlignment_->SetHorzAssigned(Value->IsHorzAssigned());
  Changed();
}

void TcxCustomEditProperties::SetBeepOnError(bool Value) { beepOnError_ = Value; }

void TcxCustomEditProperties::SetUseLeftAlignmentOnEditing(bool Value) {
  if (useLeftAlignmentOnEditing_ == Value) return;
  useLeftAlignmentOnEditing_ = Value;
  Changed();
}

bool TcxCustomEditProperties::IsUseLeftAlignmentOnEditingStored() const {
  // The class default is asked of a virtual that was never meant to change the object.
  return useLeftAlignmentOnEditing_ != const_cast<TcxCustomEditProperties*>(this)->GetDefaultUseLeftAlignmentOnEditing();
}

bool TcxCustomEditProperties::ReadOnly() const {
  if (assignedValues_->ReadOnly) return readOnly_;
  return defaultValuesProvider_ ? defaultValuesProvider_->DefaultReadOnly() : false;
}

void TcxCustomEditProperties::SetReadOnly(bool Value) {
  // Assigning false for the first time is still a change: it overrides a provider whose
  // DefaultReadOnly is true.
  if (assignedValues_->ReadOnly && readOnly_ == Value) return;
  assignedValues_->ReadOnly = true;
  readOnly_ = Value;
  Changed();
}

bool TcxCustomEditProperties::CanModify() {
  // An explicit ReadOnly of false wins outright, without asking the provider's DefaultCanModify.
  // That is asked only when ReadOnly is unassigned and the provider's default is not read-only.
  if (assignedValues_->ReadOnly && !readOnly_) return true;
  const bool readOnly = ReadOnly();
  if (!readOnly && defaultValuesProvider_) return defaultValuesProvider_->DefaultCanModify();
  return !readOnly;
}

bool TcxCustomEditProperties::IsValueFormattedByDataSource() {
  const TcxEditDisplayFormatOptions support = GetDisplayFormatSupport();
  // Needs an editor whose value source is evsValue when called with true and evsText with false.
  // The base GetEditValueSource returns evsValue for both, so the result is false unless a
  // descendant overrides it.
  return support.Contains(dfoSupports) && GetEditValueSource(true) == evsValue &&
         GetEditValueSource(false) == evsText && defaultValuesProvider_ &&
         defaultValuesProvider_->IsDisplayFormatDefined(!support.Contains(dfoNoCurrencyValue));
}

void TcxCustomEditProperties::SetDefaultValuesProvider(IcxEditDefaultValuesProviderRef AProvider) {
  // Must come before the move, while the old provider can still be reached.
  DetachFromDefaultValuesProvider();
  defaultValuesProvider_ = std::move(AProvider);
  // Under any other owner the provider is kept for its defaults, but no handler is installed and
  // no change is reported.
  if (!dynamic_cast<TcxCustomEdit*>(GetOwner())) return;
  if (defaultValuesProvider_) {
    defaultValuesProvider_->SetOnChanged(ProviderChangedHandler{this});
    DefaultValuesProviderChanged(defaultValuesProvider_->GetInstance());
  } else {
    // Losing the provider also changes the unassigned settings, so this is reported too.
    DefaultValuesProviderChanged(nullptr);
  }
}

void TcxCustomEditProperties::DefaultValuesProviderChanged(TObject*) {
  // Changed is virtual; testing the lock here keeps it in force for overrides that do not test it.
  if (!changedLocked_) Changed();
}

void TcxCustomEditProperties::CreateAssignedValues() {
  TObject* instance = GetAssignedValuesClass()->NewInstance(this);
  // The old object is freed along with its assigned flags. The cast is unchecked, so
  // GetAssignedValuesClass must return a descendant of TcxCustomEditPropertiesValues.
  assignedValues_.reset(static_cast<TcxCustomEditPropertiesValues*>(instance));
}

TClass TcxCustomEditProperties::GetAssignedValuesClass() {
  return TcxCustomEditPropertiesValues::StaticClass();
}

TAlignment TcxCustomEditProperties::GetDefaultHorzAlignment() {
  return defaultValuesProvider_ ? defaultValuesProvider_->DefaultAlignment() : storedAlignment_->Horz();
}

void TcxCustomEditProperties::GetValidateErrorText(String& Text) {
  Text = cxGetResourceString(cxSEditValidateErrorText);
}

bool TcxCustomEditProperties::UsesDisplayFormat(bool AEditFocused) {
  const TcxEditDisplayFormatOptions support = GetDisplayFormatSupport();
  if (AEditFocused || !support.Contains(dfoSupports) || !defaultValuesProvider_) return false;
  // The argument says whether a currency format counts: with dfoNoCurrencyValue in the set it is
  // false.
  return defaultValuesProvider_->IsDisplayFormatDefined(!support.Contains(dfoNoCurrencyValue));
}

TClass TcxCustomEditProperties::GetContainerClass() { return TcxCustomEdit::StaticClass(); }

std::unique_ptr<TcxCustomEditViewData> TcxCustomEditProperties::CreateViewData(TcxCustomEditStyle* AStyle,
                                                                               bool AIsInplace) {
  return std::make_unique<TcxCustomEditViewData>(this, AStyle, AIsInplace);
}

TClass TcxCustomEditProperties::GetViewInfoClass() { return TcxCustomEditViewInfo::StaticClass(); }

TcxEditStyleClass TcxCustomEditProperties::GetStyleClass() { return cxEditStyleClass<TcxCustomEditStyle>(); }

String TcxCustomEditProperties::GetDisplayText(const Variant&, bool) { return String(); }

TcxEditSupportedOperations TcxCustomEditProperties::GetSupportedOperations() {
  // Counts hidden buttons as well, since Count is used and not VisibleCount.
  return buttons_->Count() > 0 ? TcxEditSupportedOperations{esoHotTrack} : TcxEditSupportedOperations{};
}

bool TcxCustomEditProperties::IsEditValueValid(Variant&, bool) { return true; }

void TcxCustomEditProperties::PrepareDisplayValue(const Variant& AEditValue, Variant& DisplayValue, bool) {
  DisplayValue = AEditValue;
}

void TcxCustomEditProperties::ValidateDisplayValue(Variant& DisplayValue, String& ErrorText, bool& Error,
                                                   TcxCustomEdit* AEdit) {
  // CanValidate is false in this class, so OnValidate runs only for descendants that override it.
  if (!CanValidate()) return;
  // Filled in before the event so the handler can keep or replace the text; a text passed in by
  // the caller is left as it is. Error changes only if the handler sets it.
  if (ErrorText.empty()) GetValidateErrorText(ErrorText);
  if (AEdit && OnValidate) OnValidate(AEdit, DisplayValue, ErrorText, Error);
}
