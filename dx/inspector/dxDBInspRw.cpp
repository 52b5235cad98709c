/*
 * Binds inspector rows to dataset fields, so that dates, times, numbers and memos edited in a row
 * come from the field and go back into it. InitEditValue hands the field's value to the editor and
 * keeps in Value what the editing started from; SaveEditValue writes the editor's value to the
 * field and reads the field back into Value. IsValueEqual has to reduce the field's present
 * content the same way the start value was made, or a refresh would take an untouched field for a
 * changed one. The registration at the end chooses a row class from a field's type and kind.
 */
#include "dx/inspector/dxDBInspRw.h"

#include <cmath>
#include <optional>

#include "dx/editors/dxTextEdit.h"
#include "dx/inspector/dxDBInspRwBlob.h"
#include "dx/inspector/dxDBInspRwLookup.h"
#include "platform/data/FieldTypes.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/NumberText.h"

TRENVIK_PUBLISHED(TdxInspectorDBMaskRow) {
  P.Property("FieldName", &TdxInspectorDBMaskRow::GetFieldName, &TdxInspectorDBMaskRow::SetFieldName);
}
TRENVIK_PUBLISHED(TdxInspectorDBMemoRow) {
  P.Property("FieldName", &TdxInspectorDBMemoRow::GetFieldName, &TdxInspectorDBMemoRow::SetFieldName);
}

TRENVIK_PUBLISHED(TdxInspectorDBDateRow) {
  P.Property("FieldName", &TdxInspectorDBDateRow::GetFieldName, &TdxInspectorDBDateRow::SetFieldName);
}
TRENVIK_PUBLISHED(TdxInspectorDBTimeRow) {
  P.Property("FieldName", &TdxInspectorDBTimeRow::GetFieldName, &TdxInspectorDBTimeRow::SetFieldName);
}

TRENVIK_PUBLISHED(TdxInspectorDBCheckRow) {
  P.Property("FieldName", &TdxInspectorDBCheckRow::GetFieldName, &TdxInspectorDBCheckRow::SetFieldName);
}

TRENVIK_PUBLISHED(TdxInspectorDBSpinRow) {
  P.Property("FieldName", &TdxInspectorDBSpinRow::GetFieldName, &TdxInspectorDBSpinRow::SetFieldName);
}

TRENVIK_PUBLISHED(TdxInspectorDBCalcRow) {
  P.Property("FieldName", &TdxInspectorDBCalcRow::GetFieldName, &TdxInspectorDBCalcRow::SetFieldName);
}
TRENVIK_PUBLISHED(TdxInspectorDBButtonRow) {
  P.Property("FieldName", &TdxInspectorDBButtonRow::GetFieldName, &TdxInspectorDBButtonRow::SetFieldName);
}
TRENVIK_PUBLISHED(TdxInspectorDBPickRow) {
  P.Property("FieldName", &TdxInspectorDBPickRow::GetFieldName, &TdxInspectorDBPickRow::SetFieldName);
}
TRENVIK_PUBLISHED(TdxInspectorDBImageRow) {
  P.Property("FieldName", &TdxInspectorDBImageRow::GetFieldName, &TdxInspectorDBImageRow::SetFieldName);
}
TRENVIK_PUBLISHED(TdxInspectorDBHyperLinkRow) {
  P.Property("FieldName", &TdxInspectorDBHyperLinkRow::GetFieldName,
             &TdxInspectorDBHyperLinkRow::SetFieldName);
}
TRENVIK_PUBLISHED(TdxInspectorDBPopupRow) {
  P.Property("FieldName", &TdxInspectorDBPopupRow::GetFieldName, &TdxInspectorDBPopupRow::SetFieldName);
}
TRENVIK_PUBLISHED(TdxInspectorDBMRURow) {
  P.Property("FieldName", &TdxInspectorDBMRURow::GetFieldName, &TdxInspectorDBMRURow::SetFieldName);
}
TRENVIK_PUBLISHED(TdxInspectorDBCurrencyRow) {
  using R = TdxInspectorDBCurrencyRow;
  P.Property("FieldName", &R::GetFieldName, &R::SetFieldName);
  P.Property("Nullable", &R::Nullable, &R::SetNullable).Default(false);
  P.Property("NullString", &R::NullString, &R::SetNullString);
}

// Float and BCD fields, and classes derived from them, are edited as floats. A row without a field
// gets vtInt, since a dynamic_cast of a null pointer gives null.
TdxValueType TdxInspectorDBSpinRow::GetValueType() {
  return dynamic_cast<TFloatField*>(Field()) || dynamic_cast<TBCDField*>(Field()) ? vtFloat : vtInt;
}

// The separator is read from the format settings at each call, so a changed setting takes effect
// at once. Without an active link the base row's answer stands alone.
bool TdxInspectorDBCurrencyRow::IsValidChar(Char Key) {
  return inherited::IsValidChar(Key) || (IsLinkActive() && Key == FormatSettings().ThousandSeparator);
}

namespace {

// The time of day of a day number; a hair below a whole day counts as that day.
double TimeOfDay(double Value) {
  // The nudge of 1e-11 goes away from zero before the cut: 2.999999999999 counts as day 3, where a
  // plain cut would give day 2 and a time of almost 24 hours.
  const double days = std::trunc(Value + (Value < 0 ? -1e-11 : 1e-11));
  // The fraction is taken without its sign, as date numbers define it: -1.25 is day -1 at 0.25,
  // which is 06:00.
  const double time = std::fabs(Value - days);
  return time < 1e-11 ? 0 : time;
}

// Integers, strings and Null give false here, so callers can read a double from what passes
// without converting text.
bool IsFloatOrDate(const Variant& Value) {
  const TVarType t = VarType(Value);
  return t == varDate || t == varDouble || t == varSingle || t == varCurrency;
}

// The number a spin editor loads from a field's text: 0 for no text, none for a text that is no
// number (the editor's value then stays that text).
std::optional<double> SpinNumberOf(const String& Text) {
  // The empty test comes first, so an empty text skips the parser and returns the initial 0.
  double number = 0;
  if (Text.empty() || TryStrToFloat(Text, number)) return number;
  return std::nullopt;
}

// The amount a currency editor loads from a field's text: 0 for no text or no amount.
double AmountOf(const String& Text) {
  Currency amount;
  return TryStrToCurr(Text, amount) ? amount.ToDouble() : 0;
}

}  // namespace

// --- Date ---

void TdxInspectorDBDateRow::SaveEditValue(TdxInplaceEdit* Editor, Variant& Value) {
  // An editor of another kind, or a row without a field, falls back to the base row's way of
  // saving.
  auto* date = dynamic_cast<TdxInplaceDateEdit*>(Editor);
  if (!date || !Field()) {
    inherited::SaveEditValue(Editor, Value);
    return;
  }
  // dxNullDate is the editor's mark for "no date". It becomes a cleared field and must not be
  // stored as if it were a real day number.
  if (date->GetDate() == dxNullDate)
    Field()->Clear();
  else
    Field()->SetAsFloat(date->GetDate());
  Value = Field()->Value();
}

void TdxInspectorDBDateRow::InitEditValue(TdxInplaceEdit* Editor, Variant& Value) {
  auto* date = dynamic_cast<TdxInplaceDateEdit*>(Editor);
  if (!date || !Field()) {
    inherited::InitEditValue(Editor, Value);
    return;
  }
  // The same mark is used in the other direction: a Null field shows as no date, and Value becomes
  // Null so that IsValueEqual can recognise an empty start.
  date->SetDate(Field()->IsNull() ? dxNullDate : Field()->AsFloat());
  Value = date->GetDate() == dxNullDate ? Null() : VarFromDateTime(date->GetDate());
}

bool TdxInspectorDBDateRow::IsValueEqual(const Variant& Value) {
  // An empty field loads as Null: while it stays empty it still holds what the editor started
  // from, so a refresh keeps the date being typed.
  if (VarIsNull(Value) && Field() && Field()->IsNull()) return true;
  // The Null case has to be settled before this test, because Null is no float or date. A Null
  // start value with a field that has since been filled ends here as unequal.
  if (!IsFloatOrDate(Value)) return false;
  if (!Field()) return inherited::IsValueEqual(Value);
  const double v = Value.AsDouble();
  return Field()->IsNull() ? v == dxNullDate : v == Field()->AsFloat();
}

// The character case is applied to the field's text before comparing. With upper case set, a field
// holding "Abc" equals a start value of "ABC"; comparing the raw text would report a change nobody
// made.
bool TdxInspectorDBMemoRow::IsValueEqual(const Variant& Value) {
  if (!Field()) return inherited::IsValueEqual(Value);
  return VarIsStr(Value) && VarToStr(Value) == ApplyCharCase(Field()->AsString(), CharCase());
}

// Values that are no float or date, integers included, go to the base comparison. For the rest the
// text is parsed again: an empty field equals 0.0, and a text that is no number equals nothing.
bool TdxInspectorDBSpinRow::IsValueEqual(const Variant& Value) {
  if (!Field() || !IsFloatOrDate(Value)) return inherited::IsValueEqual(Value);
  const std::optional<double> number = SpinNumberOf(GetEditText());
  return number && *number == Value.AsDouble();
}

// Unlike the spin row, a text that is no amount counts as 0 here, so it equals a start value of 0.
bool TdxInspectorDBCurrencyRow::IsValueEqual(const Variant& Value) {
  if (!Field() || !IsFloatOrDate(Value)) return inherited::IsValueEqual(Value);
  return AmountOf(GetEditText()) == Value.AsDouble();
}

// --- Time ---

String TdxInspectorDBTimeRow::GetEditText() {
  if (!IsLinkActive()) return String();
  try {
    // In this format "nn" stands for minutes, because "mm" means the month. A field value of 0.75
    // shows as "18:00:00".
    return FormatDateTime(u"hh:nn:ss", Field()->AsFloat());
  } catch (const Exception&) {
    return String();  // a value no clock can show
  }
}

void TdxInspectorDBTimeRow::SaveEditValue(TdxInplaceEdit* Editor, Variant& Value) {
  auto* time = dynamic_cast<TdxInplaceTimeEdit*>(Editor);
  if (time && Field()) {
    // The editor knows just the time, so the day part is taken from the field and added back:
    // 45000.25 with 0.5 entered becomes 45000.5. A Null field counts as day 0. The nudge matches
    // the one in TimeOfDay, so both agree on which day a value just below midnight belongs to.
    const double current = Field()->IsNull() ? 0 : Field()->AsFloat();
    const double days = std::trunc(current + (current < 0 ? -1e-11 : 1e-11));
    Field()->SetAsFloat(days + time->GetTime());
  } else {
    inherited::SaveEditValue(Editor, Value);
  }
  if (Field()) Value = Field()->Value();
}

void TdxInspectorDBTimeRow::InitEditValue(TdxInplaceEdit* Editor, Variant& Value) {
  auto* time = dynamic_cast<TdxInplaceTimeEdit*>(Editor);
  if (!time || !Field()) {
    inherited::InitEditValue(Editor, Value);
    return;
  }
  // Value is read back from the editor after loading and holds a time without its day: a field of
  // 45000.75 starts the editing at 0.75, and a Null field at 0.
  time->SetTime(Field()->IsNull() ? 0 : TimeOfDay(Field()->AsFloat()));
  Value = Variant(static_cast<double>(time->GetTime()));
}

bool TdxInspectorDBTimeRow::IsValueEqual(const Variant& Value) {
  if (!Field()) return inherited::IsValueEqual(Value);
  if (!IsFloatOrDate(Value)) return false;
  // This repeats the reduction InitEditValue makes, Null as 0 included; keep the two in step. The
  // tolerance absorbs the rounding left when a day number is subtracted.
  const double field = Field()->IsNull() ? 0 : TimeOfDay(Field()->AsFloat());
  return std::fabs(field - Value.AsDouble()) < 0.5 / 86400000.0;  // within half a millisecond
}

namespace {

// Plain memos get the memo row, while formatted memos join the binary types in the blob row. A
// null result means that there is no default row for the type.
TClass DefaultRowClassForType(TFieldType Type) {
  switch (Type) {
    case ftUnknown:
    case ftString:
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftFloat:
    case ftAutoInc:
      return TdxInspectorDBMaskRow::StaticClass();
    case ftBoolean:
      return TdxInspectorDBCheckRow::StaticClass();
    case ftCurrency:
    case ftBCD:
      return TdxInspectorDBCurrencyRow::StaticClass();
    case ftDate:
    case ftDateTime:
      return TdxInspectorDBDateRow::StaticClass();
    case ftTime:
      return TdxInspectorDBTimeRow::StaticClass();
    case ftMemo:
      return TdxInspectorDBMemoRow::StaticClass();
    case ftGraphic:
      return TdxInspectorDBGraphicRow::StaticClass();
    case ftBytes:
    case ftVarBytes:
    case ftBlob:
    case ftFmtMemo:
    case ftParadoxOle:
    case ftDBaseOle:
    case ftTypedBinary:
      return TdxInspectorBlobRow::StaticClass();
    default:
      return nullptr;
  }
}

}  // namespace

// The field kind is tested before the type: a lookup field gets the lookup row even if it is an
// ftString field, which as plain data would get the mask row. Kinds other than these two propose
// no class.
void RegisterDefaultDBRowKinds() {
  RegisterDBRowClasses([](TFieldType Type, TFieldKind Kind, TdxDBRowClassEntry& Candidate) {
    TClass rowClass = nullptr;
    if (Kind == fkData)
      rowClass = DefaultRowClassForType(Type);
    else if (Kind == fkLookup)
      rowClass = TdxInspectorLookupRow::StaticClass();
    // Candidate is written just when a class was found, so an entry that is already there survives
    // for the other fields.
    if (rowClass) Candidate = TdxDBRowClassEntry{rowClass, 1};
  });
}
