/*
 * Turns typed text and stored values into numbers, and numbers back into display text, for an edit
 * that holds either integers or floating-point values. Text goes through cxSpinTextToNumber, which
 * picks one of two strict parsers; a checked edit value comes out as a double, rounded first when
 * the type is vtInt. These conversions all depend on ValueType(), which takes the assigned type
 * first, then the default values provider, then vtFloat. Equal MinValue and MaxValue mean that no
 * bounds are set.
 */
#include <climits>
#include <cmath>

#include "cx/editors/cxEditScopes.h"
#include "cx/editors/cxEditPublishing.h"
#include "cx/editors/cxSpinEdit.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/NumberText.h"

TRENVIK_IMPLEMENT_CLASS(TcxCustomSpinEditProperties)
using SpinProps = TcxCustomSpinEditProperties;

TRENVIK_PUBLISHED(TcxSpinEditProperties) {
  PublishAlignmentObject(P);
  PublishAutoSelect(P, true);
  PublishBeepOnError(P);
  P.Property("CanEdit", &SpinProps::GetCanEdit, &SpinProps::SetCanEdit).Default(true);
  PublishHideSelection(P);
  PublishImmediatePost(P);
  PublishValueBounds(P);
  P.Property("Increment", &SpinProps::GetIncrement, &SpinProps::SetIncrement).Default(1.0);
  PublishReadOnly(P);
  PublishUseCtrlIncrement(P);
  PublishUseLeftAlignmentOnEditing(P);
  // Stored only once a type was assigned, so a type that merely follows the provider is not fixed
  // by saving it.
  P.Property("ValueType", &SpinProps::ValueType, &SpinProps::SetValueType)
      .NoDefault()
      .Stored(&SpinProps::IsValueTypeAssigned);
  PublishEditValueEvents(P);
}

namespace {

bool IsDigit(Char c) { return c >= u'0' && c <= u'9'; }

// Decimal digits from APos on; the position after them.
size_t SkipDigits(const String& AText, size_t APos) {
  while (APos < AText.size() && IsDigit(AText[APos])) ++APos;
  return APos;
}

// Accepts an optional sign and then digits up to the end of the text; AValue is written only on
// success.
bool ReadInteger(const String& AText, double& AValue) {
  size_t pos = AText.empty() || (AText[0] != u'+' && AText[0] != u'-') ? 0 : 1;
  const size_t digitsEnd = SkipDigits(AText, pos);
  if (digitsEnd == pos || digitsEnd != AText.size()) return false;
  // Summing in a double lets a long run of digits grow past the int range without integer
  // overflow, so the range test below can reject it: "2147483648" fails, while "-2147483648"
  // passes because the sign is applied first.
  double value = 0;
  for (size_t i = pos; i < digitsEnd; ++i) value = value * 10 + (AText[i] - u'0');
  if (AText[0] == u'-') value = -value;
  if (value < INT_MIN || value > INT_MAX) return false;
  AValue = value;
  return true;
}

// Checks the shape of the whole text before TextToFloat sees it, so what counts as a number is
// decided here. With '.' as the separator, "5.", ".5" and "1e-3" pass, but "." and "1e" do not.
bool ReadFloat(const String& AText, double& AValue) {
  const TFormatSettings& settings = FormatSettings();
  size_t pos = AText.empty() || (AText[0] != u'+' && AText[0] != u'-') ? 0 : 1;
  const size_t intEnd = SkipDigits(AText, pos);
  size_t end = intEnd;
  bool digits = intEnd > pos;
  if (end < AText.size() && AText[end] == settings.DecimalSeparator) {
    const size_t fracEnd = SkipDigits(AText, end + 1);
    // One digit on either side of the separator is enough.
    digits = digits || fracEnd > end + 1;
    end = fracEnd;
  }
  if (!digits) return false;
  if (end < AText.size() && (AText[end] == u'e' || AText[end] == u'E')) {
    size_t expPos = end + 1;
    if (expPos < AText.size() && (AText[expPos] == u'+' || AText[expPos] == u'-')) ++expPos;
    const size_t expEnd = SkipDigits(AText, expPos);
    if (expEnd == expPos) return false;
    end = expEnd;
  }
  if (end != AText.size()) return false;
  double value = 0;
  // The shape says nothing about size: a text such as "1e999" is well formed but has no finite
  // double.
  if (!TextToFloat(AText, value, settings) || !std::isfinite(value)) return false;
  AValue = value;
  return true;
}

}  // namespace

bool cxSpinTextToNumber(const String& AText, TcxSpinEditValueType AValueType, double& AValue) {
  return AValueType == vtInt ? ReadInteger(AText, AValue) : ReadFloat(AText, AValue);
}

// Button 0 steps down and sits below button 1, which steps up.
TcxCustomSpinEditProperties::TcxCustomSpinEditProperties(TPersistent* AOwner) : TcxCustomMaskEditProperties(AOwner) {
  Buttons()->Add();
  Buttons()->Add();
}

void TcxCustomSpinEditProperties::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TcxCustomSpinEditProperties*>(Source);
  if (!source) {
    inherited::Assign(Source);
    return;
  }
  // Holds the update open across the whole copy, since several of the steps below can report a
  // change.
  TcxUpdateScope update(this);
  // The provider comes before the type because ValueType() falls back on it while no type is
  // assigned.
  SetDefaultValuesProvider(source->DefaultValuesProvider());
  // Clearing the flag makes an unassigned source leave this object unassigned too, and keeps
  // SetValueType from returning early when the types are equal.
  valueTypeAssigned_ = false;
  if (source->IsValueTypeAssigned()) SetValueType(source->ValueType());
  inherited::Assign(Source);
  CanEdit = source->CanEdit;
  Increment = source->Increment;
  UseCtrlIncrement = source->UseCtrlIncrement;
}

TcxSpinEditValueType TcxCustomSpinEditProperties::ValueType() {
  if (valueTypeAssigned_) return valueType_;
  if (DefaultValuesProvider()) return DefaultValuesProvider()->DefaultIsFloatValue() ? vtFloat : vtInt;
  return vtFloat;
}

void TcxCustomSpinEditProperties::SetValueType(TcxSpinEditValueType Value) {
  // Assigning the type that is already in effect by default still counts as a change, since it
  // stops following the provider.
  if (valueTypeAssigned_ && valueType_ == Value) return;
  valueTypeAssigned_ = true;
  valueType_ = Value;
  Changed();
}

Variant TcxCustomSpinEditProperties::ToValueType(double AValue) {
  if (ValueType() == vtFloat) return Variant(AValue);
  // In the default rounding mode halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
  return Variant(static_cast<Integer>(std::nearbyint(AValue)));
}

bool TcxCustomSpinEditProperties::IsEditValueValid(Variant& EditValue, bool AEditFocused) {
  if (!VarIsNumeric(EditValue) && !VarIsNull(EditValue) && !VarIsStr(EditValue)) return false;
  if (!inherited::IsEditValueValid(EditValue, AEditFocused)) return false;
  // Null is a valid value and stays null; it is not turned into zero.
  if (VarIsNull(EditValue)) return true;
  double number = 0;
  if (VarIsStr(EditValue)) {
    if (!cxSpinTextToNumber(VarToStr(EditValue), ValueType(), number)) return false;
  } else {
    number = EditValue.AsDouble();
  }
  // The value is normalized to a double even for vtInt, so 2.5 is handed back as 2.0 and the text
  // "7" as 7.0.
  EditValue = Variant(ToValueType(number).AsDouble());
  return true;
}

void TcxCustomSpinEditProperties::PrepareDisplayValue(const Variant& AEditValue, Variant& DisplayValue, bool) {
  if (VarIsNull(AEditValue)) {
    DisplayValue = String();
    return;
  }
  // Numeric values are taken as they are, but text must parse under the current type: "2.5" is
  // shown for vtFloat and throws for vtInt.
  double number = 0;
  if (VarIsNumeric(AEditValue))
    number = AEditValue.AsDouble();
  else if (!VarIsStr(AEditValue) || !cxSpinTextToNumber(VarToStr(AEditValue), ValueType(), number))
    throw EConvertError(u"Could not convert to numeric value");
  if (ValueType() == vtFloat)
    DisplayValue = FloatToStrF(number, ffGeneral, 15, 0);
  else
    DisplayValue = IntToStr(static_cast<Int64>(std::nearbyint(number)));
}

bool TcxCustomSpinEditProperties::IsDisplayValueValid(Variant& DisplayValue, bool AEditFocused) {
  const bool valid = inherited::IsDisplayValueValid(DisplayValue, AEditFocused);
  if (!valid || !ValidatesNumericText()) return valid;
  const String text = VarToStr(DisplayValue);
  // A sign typed alone is no value yet: it stands for the empty text.
  if (text == u"-" || text == u"+") DisplayValue = String();
  // Covers the empty text and the lone sign emptied above. A single digit also has size 1, but its
  // DisplayValue is not empty, so it goes on to the parser.
  if (text.size() <= 1 && VarToStr(DisplayValue).empty()) return true;
  double number = 0;
  if (!cxSpinTextToNumber(text, ValueType(), number)) return false;
  if (MaxValue() != MinValue() && (number < MinValue() || number > MaxValue()))
    DisplayValue = ValueType() == vtInt ? IntToStr(static_cast<Int64>(number)) : FloatToStrF(number, ffGeneral, 15, 0);
  return true;
}

void TcxCustomSpinEditProperties::ValidateDisplayValue(Variant& DisplayValue, String& ErrorText, bool& Error,
                                                       TcxCustomEdit* AEdit) {
  // Runs before the inherited step, which therefore receives the outcome, the error text and a
  // DisplayValue that may have been emptied here.
  Error = !IsDisplayValueValid(DisplayValue, true);
  if (Error) GetValidateErrorText(ErrorText);
  inherited::ValidateDisplayValue(DisplayValue, ErrorText, Error, AEdit);
}

TcxEditValueSource TcxCustomSpinEditProperties::GetEditValueSource(bool AEditFocused) {
  return UsesDisplayFormat(AEditFocused) ? evsText : evsValue;
}

String TcxCustomSpinEditProperties::GetDefaultDisplayValue() {
  // Without bounds the default is zero; otherwise it is the minimum, formatted like a value, so
  // bounds of 5 to 10 give "5".
  if (MaxValue() == MinValue()) return u"0";
  Variant display;
  PrepareDisplayValue(Variant(MinValue()), display, true);
  return VarToStr(display);
}
