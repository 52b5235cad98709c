// The currency edit's settings: its effective display format and the text of a value.
#include <cfloat>
#include <cmath>

#include "cx/editors-ext/cxCurrencyEdit.h"
#include "cx/editors-ext/cxNumberTyping.h"
#include "cx/editors/cxEditPublishing.h"
#include "cx/editors/cxEditScopes.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/FloatUnderflow.h"
#include "platform/rtl/NumberText.h"

// Holds the settings of the currency edit and turns values into text and text into numbers. The
// setters call Changed only when something really changes. Whether a display format was assigned
// is a flag kept in the assigned-values object, apart from the text itself; while it is off,
// DisplayFormat derives the format on each call. PrepareDisplayValue then uses that format for an
// unfocused edit, and the plain number for a focused one. cxCurrencyTextToNumber is the way back,
// shared with the edit's own key check and conversion.
TRENVIK_IMPLEMENT_CLASS(TcxCurrencyEditPropertiesValues)
TRENVIK_IMPLEMENT_CLASS(TcxCustomCurrencyEditProperties)

using CurrencyProps = TcxCustomCurrencyEditProperties;
TRENVIK_PUBLISHED(TcxCurrencyEditProperties) {
  PublishAlignmentObject(P);
  PublishAutoSelect(P, true);
  P.Property("DecimalPlaces", &CurrencyProps::DecimalPlaces, &CurrencyProps::SetDecimalPlaces).Default(2);
  P.Property("DisplayFormat", &CurrencyProps::DisplayFormat, &CurrencyProps::SetDisplayFormat)
      .Stored(&CurrencyProps::IsDisplayFormatStored);
  PublishHideSelection(P);
  PublishValueBounds(P);
  P.Property("Nullable", &CurrencyProps::Nullable, &CurrencyProps::SetNullable).Default(true);
  P.Property("NullString", &CurrencyProps::NullString, &CurrencyProps::SetNullString);
  PublishReadOnly(P);
  PublishUseLeftAlignmentOnEditing(P);
  P.Property("UseThousandSeparator", &CurrencyProps::UseThousandSeparator, &CurrencyProps::SetUseThousandSeparator)
      .Default(false);
  PublishEditValueEvents(P);
}

bool cxCurrencyTextToNumber(const String& AText, double& AValue) {
  String text;
  const Char thousand = FormatSettings().ThousandSeparator;
  // Separators are dropped wherever they stand, without checking the groups: with a comma as
  // separator both "1,234" and "12,34" read as 1234.
  for (Char c : AText)
    if (c != thousand) text += c;
  double value = 0;
  // Set before the checks, so a caller sees 0 whenever the result is false.
  AValue = 0;
  if (!TryStrToFloat(text, value) || !std::isfinite(value)) return false;
  // A number too small for a double converts to 0: a non-zero digit before the exponent says the
  // text was no zero.
  if (IsUnderflowedFloatText(text, value)) return false;
  AValue = value;
  return true;
}

void TcxCurrencyEditPropertiesValues::Assign(TPersistent* Source) {
  if (auto* source = dynamic_cast<TcxCurrencyEditPropertiesValues*>(Source)) DisplayFormat = source->DisplayFormat;
  inherited::Assign(Source);
}

void TcxCurrencyEditPropertiesValues::RestoreDefaults() {
  inherited::RestoreDefaults();
  DisplayFormat = false;
}

TcxCustomCurrencyEditProperties::TcxCustomCurrencyEditProperties(TPersistent* AOwner)
    : TcxCustomTextEditProperties(AOwner) {
  // GetAssignedValuesClass is virtual, and from this constructor the call reaches this class's
  // override. CurrencyValues() casts the object to that type without a check, so it has to be
  // created as one.
  CreateAssignedValues();
  SetValidateOnEnter(true);
}

void TcxCustomCurrencyEditProperties::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TcxCustomCurrencyEditProperties*>(Source);
  if (!source) {
    inherited::Assign(Source);
    return;
  }
  TcxUpdateScope update(this);
  inherited::Assign(Source);
  SetDecimalPlaces(source->DecimalPlaces());
  // A format the source only derives (from the field or the regional settings) stays derived: a
  // copy that fixed it would keep the old form once the settings change.
  CurrencyValues()->DisplayFormat = false;
  // The field is copied, not the result of DisplayFormat(). As the flag was just cleared, the
  // setter does not return early even for an equal text.
  if (source->CurrencyValues()->DisplayFormat) SetDisplayFormat(source->displayFormat_);
  SetNullable(source->Nullable());
  SetNullString(source->NullString());
  SetUseThousandSeparator(source->UseThousandSeparator());
}

// This limits the decimals typed in the edit. PrepareDisplayValue does not consult it, so a value
// that already has more decimals is not rounded to it.
void TcxCustomCurrencyEditProperties::SetDecimalPlaces(int Value) {
  if (decimalPlaces_ == Value) return;
  decimalPlaces_ = Value;
  Changed();
}

String TcxCustomCurrencyEditProperties::DisplayFormat() {
  // An assigned format wins even when it is empty, and the number is then shown by FloatToStr. A
  // derived format that is empty falls back to the regional one.
  if (CurrencyValues()->DisplayFormat) return displayFormat_;
  String format;
  if (DefaultValuesProvider()) DefaultValuesProvider()->DefaultDisplayFormat(format);
  return format.empty() ? GetFormatController()->CurrencyDisplayFormat() : format;
}

void TcxCustomCurrencyEditProperties::SetDisplayFormat(const String& Value) {
  // The flag is part of the test because the first assignment counts even if the text is equal:
  // assigning an empty string to a new object must still turn off the derived format.
  if (CurrencyValues()->DisplayFormat && displayFormat_ == Value) return;
  CurrencyValues()->DisplayFormat = true;
  displayFormat_ = Value;
  Changed();
}

void TcxCustomCurrencyEditProperties::SetNullable(bool Value) {
  if (nullable_ == Value) return;
  nullable_ = Value;
  Changed();
}

void TcxCustomCurrencyEditProperties::SetNullString(const String& Value) {
  if (nullString_ == Value) return;
  nullString_ = Value;
  Changed();
}

void TcxCustomCurrencyEditProperties::SetUseThousandSeparator(bool Value) {
  if (useThousandSeparator_ == Value) return;
  useThousandSeparator_ = Value;
  Changed();
}

TClass TcxCustomCurrencyEditProperties::GetContainerClass() { return TcxCurrencyEdit::StaticClass(); }

void TcxCustomCurrencyEditProperties::ValidateDisplayValue(Variant& DisplayValue, String& ErrorText, bool& Error,
                                                           TcxCustomEdit* AEdit) {
  // Cleared before the inherited check, so an error passed in by the caller does not carry over.
  Error = false;
  inherited::ValidateDisplayValue(DisplayValue, ErrorText, Error, AEdit);
}

void TcxCustomCurrencyEditProperties::PrepareDisplayValue(const Variant& AEditValue, Variant& DisplayValue,
                                                          bool AEditFocused) {
  const bool empty = VarIsNull(AEditValue) || (VarIsStr(AEditValue) && VarToStr(AEditValue).empty());
  if (empty) {
    // Nothing to show is settled before any conversion. A focused edit is left blank for typing;
    // an unfocused one shows NullString, or "0" when the value may not be null. Only the text is
    // affected, AEditValue stays empty.
    DisplayValue = AEditFocused ? String() : nullable_ ? nullString_ : String(u"0");
    return;
  }
  try {
    const double number = AEditValue.AsDouble();
    if (AEditFocused) {
      // The focused text bypasses the display format, whose rounding or currency sign would
      // otherwise end up in the text being edited.
      DisplayValue = cxExactFloatText(number);
      return;
    }
    const String format = DisplayFormat();
    DisplayValue = format.empty() ? FloatToStr(number) : FormatFloat(format, number);
  } catch (const EConvertError&) {
    // A value that does not convert, such as the string "abc", is shown as it is while unfocused,
    // but gives an empty text for editing, where only numbers can be typed.
    DisplayValue = AEditFocused ? Variant(String()) : AEditValue;
  } catch (const EVariantError&) {
    DisplayValue = AEditFocused ? Variant(String()) : AEditValue;
  }
}
