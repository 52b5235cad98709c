// The filter control's operator texts and kinds, and the filter edit helpers of the editors this
// library has, with their registry.
#include "cx/grid/cxFilterControlUtils.h"

#include <algorithm>
#include <map>

#include "cx/data/cxDataStorage.h"
#include "cx/editors-ext/cxCalc.h"
#include "cx/editors-ext/cxCurrencyEdit.h"
#include "cx/editors-ext/cxDBLookupComboBox.h"
#include "cx/editors-ext/cxDateEdit.h"
#include "cx/editors-ext/cxHyperLinkEdit.h"
#include "cx/editors-ext/cxImageComboBox.h"
#include "cx/editors-ext/cxMRUEdit.h"
#include "cx/editors-ext/cxRadioGroup.h"
#include "cx/editors-ext/cxTimeEdit.h"
#include "cx/editors/cxCheckBox.h"
#include "cx/editors/cxComboBox.h"
#include "cx/editors/cxMaskEdit.h"
#include "cx/editors/cxMemo.h"
#include "cx/editors/cxSpinEdit.h"
#include "cx/editors/cxTextEdit.h"
#include "cx/foundation/cxClasses.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StringTable.h"

namespace {

// The string table's texts: operators 1..26 at their id above the base, then the boolean operators.
constexpr int cxSFilterOperatorBase = 64800;
// Operator ids are 64801 to 64826 and the boolean operators take 64830 to 64833, so three ids are
// free between the two blocks. A fourth operator added after fcopLast would run into "AND".
constexpr int cxSFilterBoolOperatorBase = 64830;

// Position is meaning here: the text of operator n stands at n - 1, so "equals" (1) is at 0 and
// "is next year" (26) at 25. The order must follow the operator constants, since nothing else ties
// a text to its operator.
const char16_t* const kOperatorTexts[fcopLast] = {
    u"equals",         u"does not equal", u"is less than",  u"is less than or equal to",
    u"is greater than", u"is greater than or equal to",      u"like",
    u"not like",       u"is blank",       u"is not blank",  u"between",
    u"not between",    u"in",             u"not in",        u"is yesterday",
    u"is today",       u"is tomorrow",    u"is last week",  u"is last month",
    u"is last year",   u"is this week",   u"is this month", u"is this year",
    u"is next week",   u"is next month",  u"is next year"};
// Indexed by the numeric value of TcxFilterBoolOperatorKind, so the order must stay that of the
// enumeration.
const char16_t* const kBoolOperatorTexts[] = {u"AND", u"OR", u"NOT AND", u"NOT OR"};

// For editors that pick from a fixed set, where order and patterns have no use. The result has
// bits 1, 2, 9 and 10 set.
TcxFilterControlOperators EqualityOperators() {
  TcxFilterControlOperators result;
  for (int op : {fcopEqual, fcopNotEqual, fcopBlanks, fcopNonBlanks}) result.set(static_cast<size_t>(op));
  return result;
}

// Bits 11 to 14: between, not between, in and not in. The date operators from 15 on are not part
// of it, so a helper that wants them has to add them itself.
TcxFilterControlOperators ExtendedOperators() { return cxFilterControlOperatorRange(fcopBetween, fcopNotInList); }

}  // namespace

// The operator's number is its bit index, and bit 0 stays clear because the range starts at 1 at
// the lowest. Both ends are inclusive and clamped: (0, 3) gives bits 1 to 3, (25, 40) gives 25 and
// 26, and a reversed range gives an empty set.
TcxFilterControlOperators cxFilterControlOperatorRange(int AFrom, int ATo) {
  TcxFilterControlOperators result;
  for (int op = std::max(AFrom, 1); op <= std::min(ATo, static_cast<int>(fcopLast)); ++op) result.set(static_cast<size_t>(op));
  return result;
}

// Joins 1 to 6 with 9 and 10, leaving out like (7) and not like (8), for values that cannot carry
// a text pattern.
TcxFilterControlOperators cxFilterControlComparisonOperators() {
  return cxFilterControlOperatorRange(fcopEqual, fcopGreaterEqual) | cxFilterControlOperatorRange(fcopBlanks, fcopNonBlanks);
}

// Anything outside 1 to 26, such as a row with no operator chosen yet, gives an empty text instead
// of a lookup of an id that was not registered here. The texts come from the string table, so
// cxFilterControlConstsInitialize has to run first.
String FilterOperatorText(int AOperator) {
  return AOperator >= 1 && AOperator <= fcopLast ? cxGetResourceString(cxSFilterOperatorBase + AOperator) : String();
}

String FilterBoolOperatorText(TcxFilterBoolOperatorKind AKind) {
  return cxGetResourceString(cxSFilterBoolOperatorBase + static_cast<int>(AKind));
}

// Blank and not blank have no kind of their own: they become equality kinds and are told apart by
// a null value. A caller that stores the kind must therefore store Null with it, or "is blank"
// comes back as "equals".
TcxFilterOperatorKind cxFilterControlOperatorKind(TcxFilterControlOperator AOperator) {
  switch (AOperator) {
    case fcopBlanks:
      return foEqual;
    case fcopNonBlanks:
      return foNotEqual;
    // No operator has no counterpart among the kinds, so it shares that of equals and does not
    // survive a round trip. Rows must be checked for a chosen operator before they are converted.
    case fcopNone:
      return foEqual;
    default:
      // 1..8 map onto the first eight kinds; 11..26 onto between and everything after it.
      return AOperator < fcopBlanks ? static_cast<TcxFilterOperatorKind>(AOperator - 1)
                                    : static_cast<TcxFilterOperatorKind>(AOperator - 3);
  }
}

// The inverse of cxFilterControlOperatorKind. The null test comes first because it alone separates
// blank from equals; a null value under any other kind changes nothing. Otherwise kind 7 gives 8
// (not like), kind 8 gives 11 (between) and kind 23 gives 26 (next year).
TcxFilterControlOperator cxFilterControlOperatorOf(TcxFilterOperatorKind AKind, bool AValueIsNull) {
  if (AKind == foEqual && AValueIsNull) return fcopBlanks;
  if (AKind == foNotEqual && AValueIsNull) return fcopNonBlanks;
  const int kind = static_cast<int>(AKind);
  return static_cast<TcxFilterControlOperator>(kind < static_cast<int>(foBetween) ? kind + 1 : kind + 3);
}

// Relies on the numbering: the date operators from fcopYesterday (15) to fcopLast carry their
// period in themselves and need no value. An operator that takes values must be numbered below 15,
// or this test has to change.
bool cxFilterControlOperatorHasValues(int AOperator) {
  return AOperator != fcopBlanks && AOperator != fcopNonBlanks && AOperator < fcopYesterday;
}

// Fills the string table that the two text functions read, so it must run before a row or menu
// asks for a text. The ids are computed exactly as those functions compute them: operator 11 is
// registered at 64811 from index 10.
void cxFilterControlConstsInitialize() {
  for (int op = 1; op <= fcopLast; ++op) RegisterResourceString(cxSFilterOperatorBase + op, kOperatorTexts[op - 1]);
  for (int kind = 0; kind < 4; ++kind) RegisterResourceString(cxSFilterBoolOperatorBase + kind, kBoolOperatorTexts[kind]);
  RegisterResourceString(cxSFilterInvalidValue, u"Invalid value");
  RegisterResourceString(cxSFilterErrorBuilding, u"Can't build filter from source");
  RegisterResourceString(cxSFilterBlankValue, u"blank");
  RegisterResourceString(cxSFilterInvalidCondition, u"A filter condition has no column or no operator");
  RegisterResourceString(cxSFilterRootCaption, u"<root>");
  RegisterResourceString(cxSFilterAddCondition, u"press button to add new condition");
  RegisterResourceString(cxSFilterNullString, u"<empty>");
  // The ampersand marks the accelerator key of the menu item, so it belongs to the caption and
  // must not clash within the same menu.
  RegisterResourceString(cxSFilterMenuAddCondition, u"Add &Condition");
  RegisterResourceString(cxSFilterMenuAddGroup, u"Add &Group");
  RegisterResourceString(cxSFilterMenuClearAll, u"Clear &All");
  RegisterResourceString(cxSFilterMenuRemoveRow, u"&Remove Row");
  RegisterResourceString(cxSFilterBetweenSeparator, u"and");
}

// --- TcxCustomFilterEditHelper ---

void TcxCustomFilterEditHelper::ClearPropertiesEvents(TcxCustomEditProperties* AProperties) const {
  // The item's handlers were written for its own editor. Left in place, they would run while the
  // user edits a filter value and could act on data that is not being edited.
  AProperties->OnButtonClick = nullptr;
  AProperties->OnChange = nullptr;
  AProperties->OnEditValueChanged = nullptr;
  AProperties->OnValidate = nullptr;
  AProperties->OnPropertiesChanged = nullptr;
}

// Drop-down and spin editors are worked through their buttons, so these have to stay. In other
// editors a button would be dead, because its click handler is cleared.
bool TcxCustomFilterEditHelper::EditPropertiesHasButtons(TcxCustomEdit* AEdit) const {
  return dynamic_cast<TcxCustomDropDownEdit*>(AEdit) || dynamic_cast<TcxCustomSpinEdit*>(AEdit);
}

// Changes the editor's active properties and leaves AProperties as the source. The button decision
// is taken from the editor, not from the source, since the two may be of different kinds, as with
// a check box item edited in a combo box.
void TcxCustomFilterEditHelper::InitializeEdit(TcxCustomEdit* AEdit, TcxCustomEditProperties* AProperties) const {
  InitializeProperties(AEdit->GetActiveProperties(), AProperties, EditPropertiesHasButtons(AEdit));
}

// The default for helpers without limits of their own: operators 1 to 10, and up to 14 with
// AExtended. The properties are ignored here, but an override may depend on them, as the mask
// helper does.
TcxFilterControlOperators TcxCustomFilterEditHelper::GetSupportedFilterOperators(TcxCustomEditProperties*,
                                                                                 bool AExtended) const {
  TcxFilterControlOperators result = cxFilterControlOperatorRange(fcopEqual, fcopNonBlanks);
  if (AExtended) result |= ExtendedOperators();
  return result;
}

namespace {

// The item's data defaults as a filter value editor takes them: all but the refusal of characters as
// they are typed. A filter value is checked whole against the item's value type when its editor
// closes, which tells why a value is refused ("Invalid value") instead of swallowing letters.
class TcxFilterValueDefaultsProvider final : public IcxEditDefaultValuesProvider {
 public:
  // AData must not be null, since the forwarding methods use it unchecked; InitializeProperties
  // wraps a provider only when there is one.
  explicit TcxFilterValueDefaultsProvider(IcxEditDefaultValuesProviderRef AData) : data_(std::move(AData)) {}

  // Notifies the handler set on this wrapper and does not pass the call on to the wrapped
  // provider. The sender is the data's instance, so a handler sees the same object as it would
  // without the wrapper.
  void Changed() override {
    if (onChanged_) onChanged_(GetInstance());
  }
  TAlignment DefaultAlignment() override { return data_->DefaultAlignment(); }
  Byte DefaultBlobKind() override { return data_->DefaultBlobKind(); }
  bool DefaultCanModify() override { return data_->DefaultCanModify(); }
  void DefaultDisplayFormat(String& Result) override { data_->DefaultDisplayFormat(Result); }
  void DefaultEditMask(String& Result) override { data_->DefaultEditMask(Result); }
  bool DefaultIsFloatValue() override { return data_->DefaultIsFloatValue(); }
  int DefaultMaxLength() override { return data_->DefaultMaxLength(); }
  double DefaultMaxValue() override { return data_->DefaultMaxValue(); }
  double DefaultMinValue() override { return data_->DefaultMinValue(); }
  bool DefaultReadOnly() override { return data_->DefaultReadOnly(); }
  bool DefaultRequired() override { return data_->DefaultRequired(); }
  void GetOwnerName(String& Result) override { data_->GetOwnerName(Result); }
  TObject* GetInstance() override { return data_->GetInstance(); }
  TNotifyEvent GetOnChanged() override { return onChanged_; }
  bool IsDisplayFormatDefined(bool AIsCurrencyValueAccepted) override {
    return data_->IsDisplayFormatDefined(AIsCurrencyValueAccepted);
  }
  // Lets each typed character through, so that "12a" for a number can be typed and is then refused
  // as a whole by CheckFilterValue.
  bool IsValidChar(Char) override { return true; }
  // The value editor's own: the item's properties keep their handler on the data's provider.
  void SetOwnerName(const String&) override {}
  void SetOnChanged(TNotifyEvent Value) override { onChanged_ = std::move(Value); }

 private:
  // Holds a reference of its own to the wrapped provider, because the target properties give up
  // theirs when the wrapper takes its place.
  IcxEditDefaultValuesProviderRef data_;
  TNotifyEvent onChanged_;
};

}  // namespace

// The order matters: Assign copies the item's settings, and the lines after it override those that
// do not suit a filter value. Overrides in derived helpers call this first for the same reason; a
// setting made before it could be overwritten by the copy.
void TcxCustomFilterEditHelper::InitializeProperties(TcxCustomEditProperties* ATarget,
                                                     TcxCustomEditProperties* ASource, bool AKeepButtons) const {
  ATarget->Assign(ASource);
  // The wrapper is built, with its own copy of the reference, before SetDefaultValuesProvider
  // replaces the one that data refers to. Without a provider there is nothing to wrap and the
  // target is left as it is.
  if (const IcxEditDefaultValuesProviderRef& data = ATarget->DefaultValuesProvider())
    ATarget->SetDefaultValuesProvider(std::make_shared<TcxFilterValueDefaultsProvider>(data));
  ATarget->Alignment()->SetHorz(taLeftJustify);
  ATarget->Alignment()->SetVert(taTopJustify);
  ATarget->SetBeepOnError(false);
  if (!AKeepButtons) ATarget->Buttons()->Clear();
  // A column that is read-only for its data must still accept a value to filter by.
  ATarget->SetReadOnly(false);
  ATarget->SetValidateOnEnter(true);
  ClearPropertiesEvents(ATarget);
}

// Returns null when the helper names no edit class; CreateFilterValueEdit then falls back on the
// class of the item's own properties.
TClass TcxCustomFilterEditHelper::GetFilterEditPropertiesClass() const {
  TClass editClass = GetFilterEditClass();
  if (!editClass) return nullptr;
  // The edit class names its properties class only through an instance, which is costly to make:
  // asked once per edit class (every condition row asks).
  static std::map<TClass, TClass> propertiesClasses;
  // The key is the edit class and not the helper, so helpers sharing an editor share one probe:
  // the check box and combo box helpers both name TcxComboBox. The probe is freed at the end of
  // the block; what stays is the class it reported.
  auto found = propertiesClasses.find(editClass);
  if (found == propertiesClasses.end()) {
    std::unique_ptr<TcxCustomEdit> probe(TcxCustomEdit::CreateInplace(editClass, nullptr));
    found = propertiesClasses.emplace(editClass, probe->GetPropertiesClass()).first;
  }
  return found->second;
}

// --- Text, memo, mask, combo box, spin ---

const TcxFilterTextEditHelper* TcxFilterTextEditHelper::Instance() {
  static const TcxFilterTextEditHelper instance;
  return &instance;
}

TClass TcxFilterTextEditHelper::GetFilterEditClass() const { return TcxTextEdit::StaticClass(); }

// The text shown in the row is what the editor displays, which may be formatted differently from
// the value. An editor that is not a text editor has no such text, so the value is converted
// instead.
void TcxFilterTextEditHelper::GetFilterValue(TcxCustomEdit* AEdit, TcxCustomEditProperties*, String& AText,
                                             Variant& AValue) const {
  AValue = AEdit->EditValue();
  auto* textEdit = dynamic_cast<TcxCustomTextEdit*>(AEdit);
  AText = textEdit ? textEdit->Text() : VarToStr(AValue);
}

// Runs after the base has copied the item's settings, so these three win over whatever the item
// had.
void TcxFilterTextEditHelper::InitializeProperties(TcxCustomEditProperties* ATarget,
                                                   TcxCustomEditProperties* ASource, bool AKeepButtons) const {
  TcxCustomFilterEditHelper::InitializeProperties(ATarget, ASource, AKeepButtons);
  if (auto* text = dynamic_cast<TcxCustomTextEditProperties*>(ATarget)) {
    text->SetAutoSelect(true);
    text->SetHideCursor(false);
    text->SetHideSelection(true);
  }
}

void TcxFilterTextEditHelper::SetFilterValue(TcxCustomEdit* AEdit, TcxCustomEditProperties*,
                                             const Variant& AValue) const {
  AEdit->SetEditValue(AValue);
}

const TcxFilterMemoHelper* TcxFilterMemoHelper::Instance() {
  static const TcxFilterMemoHelper instance;
  return &instance;
}

// Narrows the set to like, not like, blank and not blank (7 to 10). AExtended is ignored, so
// between and in are not offered for memos even when the control allows them.
TcxFilterControlOperators TcxFilterMemoHelper::GetSupportedFilterOperators(TcxCustomEditProperties*, bool) const {
  return cxFilterControlOperatorRange(fcopLike, fcopNonBlanks);
}

const TcxFilterMaskEditHelper* TcxFilterMaskEditHelper::Instance() {
  static const TcxFilterMaskEditHelper instance;
  return &instance;
}

TClass TcxFilterMaskEditHelper::GetFilterEditClass() const { return TcxMaskEdit::StaticClass(); }

TcxFilterControlOperators TcxFilterMaskEditHelper::GetSupportedFilterOperators(TcxCustomEditProperties* AProperties,
                                                                               bool AExtended) const {
  // The item's properties may be of a class without a mask; the cast then gives null and the full
  // range 1 to 10 applies, the same as for an empty mask. With a mask the set is 1 to 6, 9 and 10.
  auto* mask = dynamic_cast<TcxCustomMaskEditProperties*>(AProperties);
  // A masked text cannot hold the like wildcards.
  TcxFilterControlOperators result = mask && !mask->EditMask().empty()
                                         ? cxFilterControlComparisonOperators()
                                         : cxFilterControlOperatorRange(fcopEqual, fcopNonBlanks);
  if (AExtended) result |= ExtendedOperators();
  return result;
}

void TcxFilterMaskEditHelper::InitializeProperties(TcxCustomEditProperties* ATarget,
                                                   TcxCustomEditProperties* ASource, bool AKeepButtons) const {
  TcxFilterTextEditHelper::InitializeProperties(ATarget, ASource, AKeepButtons);
  auto* target = dynamic_cast<TcxCustomMaskEditProperties*>(ATarget);
  if (!target) return;
  auto* source = dynamic_cast<TcxCustomMaskEditProperties*>(ASource);
  // The kind is read from the source, so the result does not depend on whether Assign carried it
  // over. Other mask kinds stay as assigned.
  if (source && source->MaskKind() == emkRegExpr) target->SetMaskKind(emkRegExprEx);
  // Overrides the true that the text helper has just set: the whole text is selected on entry only
  // when there is no mask. It reads the target's mask, so it has to follow the assignment.
  target->SetAutoSelect(target->EditMask().empty());
}

const TcxFilterComboBoxHelper* TcxFilterComboBoxHelper::Instance() {
  static const TcxFilterComboBoxHelper instance;
  return &instance;
}

TClass TcxFilterComboBoxHelper::GetFilterEditClass() const { return TcxComboBox::StaticClass(); }

// Descends from the mask helper, so mask and text settings are applied first. If the target is not
// a combo box, those are all it gets.
void TcxFilterComboBoxHelper::InitializeProperties(TcxCustomEditProperties* ATarget,
                                                   TcxCustomEditProperties* ASource, bool AKeepButtons) const {
  TcxFilterMaskEditHelper::InitializeProperties(ATarget, ASource, AKeepButtons);
  auto* combo = dynamic_cast<TcxCustomComboBoxProperties*>(ATarget);
  if (!combo) return;
  combo->SetButtonGlyph(nullptr);
  combo->SetDropDownRows(7);
  // The list only suggests: a value that is not among the items can still be typed, for instance a
  // like pattern. The lookup helper sets this to a fixed list again.
  combo->SetDropDownListStyle(lsEditList);
  combo->SetImmediateDropDown(false);
  combo->SetPopupAlignment(taLeftJustify);
  combo->SetRevertable(false);
}

const TcxFilterSpinEditHelper* TcxFilterSpinEditHelper::Instance() {
  static const TcxFilterSpinEditHelper instance;
  return &instance;
}

TClass TcxFilterSpinEditHelper::GetFilterEditClass() const { return TcxSpinEdit::StaticClass(); }

TcxFilterControlOperators TcxFilterSpinEditHelper::GetSupportedFilterOperators(TcxCustomEditProperties*,
                                                                               bool AExtended) const {
  TcxFilterControlOperators result = cxFilterControlComparisonOperators();
  if (AExtended) result |= ExtendedOperators();
  return result;
}

void TcxFilterSpinEditHelper::InitializeProperties(TcxCustomEditProperties* ATarget,
                                                   TcxCustomEditProperties* ASource, bool AKeepButtons) const {
  TcxFilterMaskEditHelper::InitializeProperties(ATarget, ASource, AKeepButtons);
  // The item may let its number be changed by the buttons alone; a filter value has to be typeable
  // as well.
  if (auto* spin = dynamic_cast<TcxCustomSpinEditProperties*>(ATarget)) spin->SetCanEdit(true);
}

// --- Lookup combo box ---

const TcxFilterLookupComboBoxHelper* TcxFilterLookupComboBoxHelper::Instance() {
  static const TcxFilterLookupComboBoxHelper instance;
  return &instance;
}

TClass TcxFilterLookupComboBoxHelper::GetFilterEditClass() const { return TcxLookupComboBox::StaticClass(); }

TcxFilterControlOperators TcxFilterLookupComboBoxHelper::GetSupportedFilterOperators(TcxCustomEditProperties*,
                                                                                     bool) const {
  return EqualityOperators();
}

// Must call the combo box helper first, since that one sets an editable list, which is replaced
// here by a fixed one. A lookup is filtered by existing entries, in line with the equality
// operators offered for it.
void TcxFilterLookupComboBoxHelper::InitializeProperties(TcxCustomEditProperties* ATarget,
                                                         TcxCustomEditProperties* ASource, bool AKeepButtons) const {
  TcxFilterComboBoxHelper::InitializeProperties(ATarget, ASource, AKeepButtons);
  auto* lookup = dynamic_cast<TcxCustomLookupEditProperties*>(ATarget);
  if (!lookup) return;
  lookup->SetDropDownAutoSize(false);
  lookup->SetDropDownListStyle(lsFixedList);
  lookup->SetDropDownSizeable(true);
  lookup->SetIncrementalFiltering(true);
}

// --- Check box ---

const TcxFilterCheckBoxHelper* TcxFilterCheckBoxHelper::Instance() {
  static const TcxFilterCheckBoxHelper instance;
  return &instance;
}

TClass TcxFilterCheckBoxHelper::GetFilterEditClass() const { return TcxComboBox::StaticClass(); }

TcxFilterControlOperators TcxFilterCheckBoxHelper::GetSupportedFilterOperators(TcxCustomEditProperties*,
                                                                               bool) const {
  return EqualityOperators();
}

// Does not call the base: the source describes a check box and the target a combo box, so there
// are no settings to assign. The combo box is instead filled from the check box's two states, and
// nothing is done if either side is of another class.
void TcxFilterCheckBoxHelper::InitializeProperties(TcxCustomEditProperties* ATarget,
                                                   TcxCustomEditProperties* ASource, bool) const {
  auto* combo = dynamic_cast<TcxCustomComboBoxProperties*>(ATarget);
  auto* check = dynamic_cast<TcxCheckBoxProperties*>(ASource);
  if (!combo || !check) return;
  combo->Items()->Clear();
  // The order is a contract with GetFilterValue and SetFilterValue: index 0 is checked and index 1
  // unchecked. Swapping the two lines would invert the filter.
  combo->Items()->Add(check->GetDisplayText(check->ValueChecked()));
  combo->Items()->Add(check->GetDisplayText(check->ValueUnchecked()));
  combo->SetDropDownListStyle(lsFixedList);
  ClearPropertiesEvents(combo);
}

// AProperties must be the item's check box properties, not those of the combo box, because the
// list holds mere texts and the real values are known to the check box alone. Neither cast is
// checked. An item that stores "Y" and "N" thus yields "Y" for index 0.
void TcxFilterCheckBoxHelper::GetFilterValue(TcxCustomEdit* AEdit, TcxCustomEditProperties* AProperties,
                                             String& AText, Variant& AValue) const {
  auto* combo = static_cast<TcxCustomComboBox*>(AEdit);
  auto* check = static_cast<TcxCheckBoxProperties*>(AProperties);
  switch (combo->ItemIndex()) {
    case 0:
      AValue = check->ValueChecked();
      break;
    case 1:
      AValue = check->ValueUnchecked();
      break;
    // Nothing is selected, so the condition gets a null value with an empty text, and the text
    // lookup below is skipped.
    default:
      AValue = Null();
      AText.clear();
      return;
  }
  AText = check->GetDisplayText(AValue);
}

// The way back from a value to an index. StateOf decides which state a value stands for; one that
// is neither checked nor unchecked, such as a grayed state, selects nothing, and GetFilterValue
// then reads it as Null.
void TcxFilterCheckBoxHelper::SetFilterValue(TcxCustomEdit* AEdit, TcxCustomEditProperties* AProperties,
                                             const Variant& AValue) const {
  auto* combo = static_cast<TcxCustomComboBox*>(AEdit);
  switch (static_cast<TcxCheckBoxProperties*>(AProperties)->StateOf(AValue)) {
    case cbsChecked:
      combo->SetItemIndex(0);
      break;
    case cbsUnchecked:
      combo->SetItemIndex(1);
      break;
    default:
      combo->SetItemIndex(-1);
      break;
  }
}

// --- Registry ---

void TcxFilterEditsController::Register(TClass APropertiesClass, const TcxCustomFilterEditHelper* AHelper) {
  // The entry is kept under the parent of the given class, so the helper also serves sibling
  // classes that derive from the same parent. Two classes with one parent share an entry, and the
  // later registration replaces the helper of the earlier one.
  TClass key = APropertiesClass->ClassParent();
  for (TEntry& entry : entries_)
    if (entry.PropertiesClass == key) {
      entry.Helper = AHelper;
      return;
    }
  entries_.push_back({key, AHelper});
}

void TcxFilterEditsController::Unregister(TClass APropertiesClass, const TcxCustomFilterEditHelper* AHelper) {
  TClass key = APropertiesClass->ClassParent();
  // Both class and helper must match, so a helper that has been replaced in the meantime cannot
  // take its successor's entry away. Removing a replacement does not bring the earlier helper
  // back.
  std::erase_if(entries_, [&](const TEntry& e) { return e.PropertiesClass == key && e.Helper == AHelper; });
}

// Climbs from the parent of the given class, matching the keys Register makes. The class loop is
// the outer one, so the nearest registered ancestor wins whatever the order of registration. Null
// means that no ancestor is registered, or that no class was given.
const TcxCustomFilterEditHelper* TcxFilterEditsController::FindHelper(TClass APropertiesClass) const {
  for (TClass c = APropertiesClass ? APropertiesClass->ClassParent() : nullptr; c; c = c->ClassParent())
    for (const TEntry& entry : entries_)
      if (entry.PropertiesClass == c) return entry.Helper;
  return nullptr;
}

namespace {
// The controller stores plain pointers to helpers and does not free them; those registered below
// are static instances, which outlive it.
std::unique_ptr<TcxFilterEditsController> g_filterEditsController;
}  // namespace

// Null before cxFilterEditsControllerInitialize and after cxFilterEditsControllerFinalize, so code
// that may run at start or shutdown has to test it.
TcxFilterEditsController* FilterEditsController() { return g_filterEditsController.get(); }

void cxFilterEditsControllerInitialize() {
  // A second call starts from an empty registry and drops helpers that others registered in
  // between.
  g_filterEditsController = std::make_unique<TcxFilterEditsController>();
  TcxFilterEditsController* c = g_filterEditsController.get();
  c->Register(TcxCalcEditProperties::StaticClass(), TcxFilterCalcEditHelper::Instance());
  c->Register(TcxCheckBoxProperties::StaticClass(), TcxFilterCheckBoxHelper::Instance());
  c->Register(TcxComboBoxProperties::StaticClass(), TcxFilterComboBoxHelper::Instance());
  c->Register(TcxCurrencyEditProperties::StaticClass(), TcxFilterCurrencyEditHelper::Instance());
  c->Register(TcxDateEditProperties::StaticClass(), TcxFilterDateEditHelper::Instance());
  c->Register(TcxHyperLinkEditProperties::StaticClass(), TcxFilterHyperLinkEditHelper::Instance());
  c->Register(TcxImageComboBoxProperties::StaticClass(), TcxFilterImageComboBoxHelper::Instance());
  c->Register(TcxLookupComboBoxProperties::StaticClass(), TcxFilterLookupComboBoxHelper::Instance());
  c->Register(TcxMaskEditProperties::StaticClass(), TcxFilterMaskEditHelper::Instance());
  c->Register(TcxMemoProperties::StaticClass(), TcxFilterMemoHelper::Instance());
  c->Register(TcxMRUEditProperties::StaticClass(), TcxFilterMRUEditHelper::Instance());
  c->Register(TcxRadioGroupProperties::StaticClass(), TcxFilterRadioGroupHelper::Instance());
  c->Register(TcxSpinEditProperties::StaticClass(), TcxFilterSpinEditHelper::Instance());
  c->Register(TcxTextEditProperties::StaticClass(), TcxFilterTextEditHelper::Instance());
  c->Register(TcxTimeEditProperties::StaticClass(), TcxFilterTimeEditHelper::Instance());
}

void cxFilterEditsControllerFinalize() { g_filterEditsController.reset(); }

// --- Value edits and values ---

TcxCustomEdit* CreateFilterValueEdit(const TcxCustomFilterEditHelper* AHelper, TcxCustomEditProperties* AProperties,
                                     TcxInplaceEditList* AEditList, TWinControl* AParent) {
  TClass propertiesClass = AHelper->GetFilterEditPropertiesClass();
  if (!propertiesClass) propertiesClass = AProperties->ClassType();
  TcxCustomEdit* edit;
  if (AEditList) {
    // This editor comes from the list and may be handed out again for the same properties class,
    // which is why InitializeEdit below sets it up afresh on each call.
    edit = AEditList->GetEditByPropertiesClass(propertiesClass);
  } else {
    // A stand-alone editor with its own border, as a dialog shows it.
    auto probe = cxCreateEditProperties(propertiesClass, nullptr);
    // The new object stays in the smart pointer until it has proved to be an editor, so the
    // exception below does not leak it. After release it has no owner, and the caller gets a plain
    // pointer.
    std::unique_ptr<TObject> instance(probe->GetContainerClass()->NewInstance(nullptr));
    edit = dynamic_cast<TcxCustomEdit*>(instance.get());
    if (!edit) throw Exception(u"Not an editor: " + probe->GetContainerClass()->ClassName());
    instance.release();
  }
  edit->SetParent(AParent);
  AHelper->InitializeEdit(edit, AProperties);
  return edit;
}

// Whether the value type stores the value: a value it cannot convert raises while being stored.
static bool cxFilterValueTypeAccepts(const TcxValueType* AValueType, const Variant& AValue) {
  // A scratch record slot of the type's size, with room for two more pointers. A negative size
  // counts as 0.
  std::vector<Byte> slot(static_cast<size_t>(std::max(AValueType->GetValueSize(), 0)) + sizeof(void*) * 2, 0);
  try {
    AValueType->StoreValue(slot.data(), AValue);
  } catch (const Exception&) {
    return false;
  }
  // The stored value may hold memory of its own, as a string does, which the vector would not
  // release.
  AValueType->FreeValue(slot.data());
  return true;
}

// AValue goes both ways: it may come back as Null, but is not converted, so the string "12" for an
// integer type stays a string. Without a value type there is nothing to check against.
void CheckFilterValue(TcxCustomEdit* AEdit, Variant& AValue, int AOperator, const TcxValueType* AValueType) {
  if (!AValueType) return;
  // Clearing an editor leaves an empty string, which a number or date cannot store; it is taken as
  // no value. For string types the empty string is a value in its own right and is kept.
  if (!AValueType->IsStringType() && VarIsStr(AValue) && VarToStr(AValue).empty()) AValue = Null();
  // A pattern need not fit the type: "12%" is a sensible like value for a number column, yet would
  // fail the conversion.
  if (VarIsNull(AValue) || AOperator == fcopLike || AOperator == fcopNotLike) return;
  if (cxFilterValueTypeAccepts(AValueType, AValue)) return;
  // The focus goes back before the exception is raised, so the user is in the refused editor once
  // the message is closed.
  if (AEdit && AEdit->CanFocus()) AEdit->SetFocus();
  throw Exception(cxGetResourceString(cxSFilterInvalidValue));
}

// After a change from like to another operator, the wildcards would be compared as ordinary
// characters. With % and _ as wildcards, "a_b%" becomes "ab". The characters are taken from the
// criteria because they can differ there. The editor's text is what changes, so the value has to
// be read from it afterwards.
void cxFilterRemoveWildcards(TcxCustomEdit* AEdit, TcxFilterCriteria* ACriteria, int AOperator) {
  auto* text = dynamic_cast<TcxCustomTextEdit*>(AEdit);
  if (!text || AOperator == fcopLike || AOperator == fcopNotLike) return;
  const String wildcards{ACriteria->PercentWildcard(), ACriteria->UnderscoreWildcard()};
  String value = text->Text();
  // The text is set only if something was removed, so an editor without wildcards is not touched.
  if (std::erase_if(value, [&](Char c) { return wildcards.find(c) != String::npos; }) > 0) text->SetText(value);
}
