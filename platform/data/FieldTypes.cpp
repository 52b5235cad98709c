/*
 * Implements the typed dataset fields: text, numbers, booleans, dates and blobs. Typed getters
 * read the Variant in the record buffer and convert it, with null giving an empty text or a zero
 * value; setters convert their input and hand it to StoreValue, some checking a range first. For
 * numbers and dates GetText passes the current value to ValueText, which formats any value it is
 * given, so both produce the same text. Blob fields can also be opened as a memory stream, which
 * puts its bytes back into the field when it is freed.
 */
#include "platform/data/FieldTypes.h"

#include <cmath>

#include "platform/data/DBConsts.h"
#include "platform/data/DataSet.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/MaskText.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Streams.h"

// Each default has to equal the value a new field starts with: a property at its default is left
// out of the form stream, so a mismatch would read back as another value.
TRENVIK_PUBLISHED(TStringField) {
  P.Property("FixedChar", &TStringField::FixedChar, &TStringField::SetFixedChar).Default(false);
  P.Property("Transliterate", &TStringField::Transliterate, &TStringField::SetTransliterate).Default(true);
}
TRENVIK_IMPLEMENT_CLASS(TWideStringField)
TRENVIK_IMPLEMENT_CLASS(TGuidField)
TRENVIK_PUBLISHED(TNumericField) {
  P.Property("DisplayFormat", &TNumericField::DisplayFormat, &TNumericField::SetDisplayFormat);
  P.Property("EditFormat", &TNumericField::EditFormat, &TNumericField::SetEditFormat);
}
TRENVIK_PUBLISHED(TIntegerField) {
  P.Property("MaxValue", &TIntegerField::MaxValue, &TIntegerField::SetMaxValue).Default(0);
  P.Property("MinValue", &TIntegerField::MinValue, &TIntegerField::SetMinValue).Default(0);
}
TRENVIK_IMPLEMENT_CLASS(TSmallintField)
TRENVIK_IMPLEMENT_CLASS(TWordField)
TRENVIK_IMPLEMENT_CLASS(TAutoIncField)
TRENVIK_IMPLEMENT_CLASS(TLargeintField)
TRENVIK_PUBLISHED(TFloatField) {
  P.Property("Currency", &TFloatField::IsCurrency, &TFloatField::SetCurrency).Default(false);
  P.Property("MaxValue", &TFloatField::MaxValue, &TFloatField::SetMaxValue).Default(0);
  P.Property("MinValue", &TFloatField::MinValue, &TFloatField::SetMinValue).Default(0);
  P.Property("Precision", &TFloatField::Precision, &TFloatField::SetPrecision).Default(15);
}
// A currency field is made showing currency: the stream default says so, or one turned off reads back on.
TRENVIK_PUBLISHED(TCurrencyField) {
  P.Property("Currency", &TCurrencyField::IsCurrency, &TCurrencyField::SetCurrency).Default(true);
}
TRENVIK_PUBLISHED(TBCDField) {
  P.Property("Currency", &TBCDField::IsCurrency, &TBCDField::SetCurrency).Default(false);
  P.Property("Precision", &TBCDField::Precision, &TBCDField::SetPrecision).Default(0);
}
TRENVIK_IMPLEMENT_CLASS(TFMTBCDField)
TRENVIK_PUBLISHED(TBooleanField) {
  P.Property("DisplayValues", &TBooleanField::DisplayValues, &TBooleanField::SetDisplayValues);
}
TRENVIK_PUBLISHED(TDateTimeField) {
  P.Property("DisplayFormat", &TDateTimeField::DisplayFormat, &TDateTimeField::SetDisplayFormat);
}
TRENVIK_IMPLEMENT_CLASS(TDateField)
TRENVIK_IMPLEMENT_CLASS(TTimeField)
TRENVIK_IMPLEMENT_CLASS(TSQLTimeStampField)
TRENVIK_PUBLISHED(TBlobField) { P.Property("BlobType", &TBlobField::BlobType, &TBlobField::SetBlobType); }
TRENVIK_IMPLEMENT_CLASS(TMemoField)
TRENVIK_IMPLEMENT_CLASS(TGraphicField)

namespace {
// Declared noreturn so that functions such as GetAsBoolean can end in this call without a return
// value.
[[noreturn]] void ConvertError(const char* format, const String& text) {
  throw EConvertError(Format(S(format), {text}));
}

bool IsText(const Variant& v) { return VarIsStr(v); }

// Integer text of a field: blanks allowed around, decimal digits with an optional sign.
Int64 ParseInteger(const String& text) {
  // The result is 64-bit; narrower fields check their range afterwards. The error quotes the text
  // as it was passed in, before trimming.
  Int64 value = 0;
  if (!TryStrToInt64(Trim(text), value)) ConvertError(DBConsts::SInvalidIntegerValue, text);
  return value;
}

double ParseFloat(const String& text) {
  // The text is read with the current FormatSettings, so the decimal separator is the one set
  // there.
  double value = 0;
  if (!TextToFloat(text, value, FormatSettings())) ConvertError(DBConsts::SInvalidFloatValue, text);
  return value;
}

String FloatFormatOf(const String& display, const String& edit, bool displayText) {
  // Editing falls back to the display format when no edit format is set: with display "0.00" and
  // an empty edit format both texts use "0.00". An empty result tells the caller to use its plain
  // conversion.
  return (displayText || edit.empty()) ? display : edit;
}
}  // namespace

// ---- Text ----

TStringField::TStringField(TComponent* AOwner) : TField(AOwner) {
  SetDataType(ftString);
  size_ = 20;
}

Variant TStringField::GetAsVariant() const {
  // The text leaves as an 8-bit string Variant in the ANSI code page, while null stays null.
  // TWideStringField overrides this to keep the stored text.
  Variant v = ReadValue();
  if (VarIsNull(v)) return v;
  return VarFromAnsiString(StringToAnsi(v.AsString()));
}

String TStringField::GetAsString() const {
  String text;
  // The text comes from the dataset's GetFieldText, not from ReadValue; a field without a dataset
  // gives an empty text.
  if (DataSet()) DataSet()->GetFieldText(this, text);
  return text;
}

Variant TStringField::ConvertValue(const Variant& Value) const {
  // With Size 5, "Customer" becomes "Custo". A Size of 0 means no limit, so nothing is cut.
  String s = Value.AsString();
  // 8-bit text fields hold at most Size characters; longer text is cut as the buffer would cut it.
  if (DataType() != ftWideString && size_ > 0 && static_cast<int>(s.size()) > size_) s.resize(size_);
  return Variant(std::move(s));
}

// An empty text is stored as an empty string, not as null, unlike in the numeric, date and boolean
// fields. TGuidField turns it into null in its own ConvertValue.
void TStringField::SetAsStringImpl(const String& Value) { StoreValue(ConvertValue(Variant(Value))); }

Integer TStringField::GetAsInteger() const {
  Int64 v = GetAsLargeInt();
  // Parsing in 64 bits first lets 3000000000 raise here instead of wrapping to a negative number.
  // The lower bound is written as a subtraction because 2147483648 does not fit a 32-bit int.
  if (v < -2147483647 - 1 || v > 2147483647) ConvertError(DBConsts::SInvalidIntegerValue, GetAsString());
  return static_cast<Integer>(v);
}

Int64 TStringField::GetAsLargeInt() const {
  // Null is answered before parsing, since its empty text is not a number and would raise.
  // GetAsFloat and GetAsDateTime do the same.
  if (IsNull()) return 0;
  return ParseInteger(GetAsString());
}

double TStringField::GetAsFloat() const {
  if (IsNull()) return 0;
  return ParseFloat(GetAsString());
}

bool TStringField::GetAsBoolean() const {
  // The first character alone decides, so "Yes" and "true" both give true. Null and empty text
  // give false; nothing is trimmed, so a leading blank raises.
  String s = GetAsString();
  if (s.empty()) return false;
  switch (s[0]) {
    case u'Y':
    case u'y':
    case u'T':
    case u't':
      return true;
    case u'N':
    case u'n':
    case u'F':
    case u'f':
      return false;
    default:
      ConvertError(DBConsts::SInvalidBoolValue, s);
  }
}

TDateTime TStringField::GetAsDateTime() const {
  if (IsNull()) return 0;
  String s = GetAsString();
  TDateTime value;
  if (!TryStrToDateTime(s, value)) ConvertError(DBConsts::SInvalidDateTimeValue, s);
  return value;
}

// These setters store text, so the cut to Size applies to them too. A boolean becomes a single
// letter, which fits a field of Size 1 and is read back by GetAsBoolean.
void TStringField::SetAsIntegerImpl(Integer Value) { SetAsStringImpl(IntToStr(Value)); }
void TStringField::SetAsFloatImpl(double Value) { SetAsStringImpl(FloatToStr(Value)); }
void TStringField::SetAsBooleanImpl(bool Value) { SetAsStringImpl(Value ? u"T" : u"F"); }
void TStringField::SetAsDateTimeImpl(TDateTime Value) { SetAsStringImpl(DateTimeToStr(Value)); }

String TStringField::GetText(bool DisplayText) const {
  // Shown through the edit mask; edited as it is stored.
  if (DisplayText && !EditMask().empty() && !IsNull()) return FormatMaskText(EditMask(), GetAsString());
  return GetAsString();
}

TWideStringField::TWideStringField(TComponent* AOwner) : TStringField(AOwner) { SetDataType(ftWideString); }

// Skips the base class's conversion to the ANSI code page, so characters outside it are kept.
Variant TWideStringField::GetAsVariant() const { return ReadValue(); }

// Text is not cut to Size here, unlike in the 8-bit base class.
Variant TWideStringField::ConvertValue(const Variant& Value) const { return Variant(Value.AsString()); }

TGuidField::TGuidField(TComponent* AOwner) : TStringField(AOwner) {
  SetDataType(ftGuid);
  size_ = 38;
}

// The requested size is ignored: TFieldDef::CreateField passes the definition's size to every
// field it makes, and ConvertValue accepts exactly 38 characters.
void TGuidField::SetSize(int) { size_ = 38; }

Variant TGuidField::ConvertValue(const Variant& Value) const {
  String s = Value.AsString();
  // An empty text means no value, so it becomes null instead of failing the format check.
  if (s.empty()) return Null();
  static const int dashes[] = {9, 14, 19, 24};
  // The accepted layout is a brace, hex groups of 8, 4, 4, 4 and 12 digits, and a closing brace at
  // index 37. The first group fills indexes 1 to 8, which puts the dashes at 9, 14, 19 and 24.
  bool ok = s.size() == 38 && s[0] == u'{' && s[37] == u'}';
  for (int i = 1; ok && i < 37; ++i) {
    bool dash = i == dashes[0] || i == dashes[1] || i == dashes[2] || i == dashes[3];
    Char c = s[i];
    ok =
        dash ? c == u'-' : ((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'));
  }
  if (!ok) ConvertError(DBConsts::SInvalidGuidValue, s);
  return Variant(s);
}

// ---- Numbers ----

TNumericField::TNumericField(TComponent* AOwner) : TField(AOwner) {
  // Digits and signs suit whole numbers; TFloatField and TBCDField replace the set to admit a
  // decimal separator.
  alignment_ = taRightJustify;
  validChars_ = TFieldChars::Of(u"+-0123456789");
}

void TNumericField::SetDisplayFormat(const String& Value) {
  displayFormat_ = Value;
  // A format changes the text but not the column layout, hence false.
  PropertyChanged(false);
}

void TNumericField::SetEditFormat(const String& Value) {
  editFormat_ = Value;
  PropertyChanged(false);
}

TIntegerField::TIntegerField(TComponent* AOwner) : TNumericField(AOwner) { SetDataType(ftInteger); }

Variant TIntegerField::GetAsVariant() const {
  // The setters store an Int64 Variant; it is narrowed here so that callers get a Variant of the
  // field's own width. TSmallintField and TWordField override this with theirs.
  Variant v = ReadValue();
  return VarIsNull(v) ? v : Variant(static_cast<Integer>(v.AsInt64()));
}

String TIntegerField::GetAsString() const {
  Variant v = ReadValue();
  return VarIsNull(v) ? String() : IntToStr(v.AsInt64());
}

void TIntegerField::SetAsStringImpl(const String& Value) {
  // Blank input clears the field to null. Other text is parsed and range-checked before
  // StoreValue, so a refused value never reaches the record buffer.
  if (Trim(Value).empty()) {
    Clear();
    return;
  }
  Variant v(ParseInteger(Value));
  CheckRange(v);
  StoreValue(v);
}

Integer TIntegerField::GetAsInteger() const {
  Variant v = ReadValue();
  return VarIsNull(v) ? 0 : static_cast<Integer>(v.AsInt64());
}

void TIntegerField::SetAsIntegerImpl(Integer Value) {
  Variant v(static_cast<Int64>(Value));
  CheckRange(v);
  StoreValue(v);
}

Int64 TIntegerField::GetAsLargeInt() const {
  Variant v = ReadValue();
  return VarIsNull(v) ? 0 : v.AsInt64();
}

double TIntegerField::GetAsFloat() const { return static_cast<double>(GetAsLargeInt()); }

// The fraction is rounded, not cut off: 2.7 is stored as 3.
void TIntegerField::SetAsFloatImpl(double Value) { SetAsVariant(Variant(static_cast<Int64>(Round(Value)))); }

String TIntegerField::GetText(bool DisplayText) const { return ValueText(ReadValue(), DisplayText); }

String TIntegerField::ValueText(const Variant& Value, bool DisplayText) const {
  if (VarIsNull(Value)) return String();
  String format = FloatFormatOf(displayFormat_, editFormat_, DisplayText);
  // Without a format the digits come straight from the integer and do not pass through a double.
  if (format.empty()) return IntToStr(Value.AsInt64());
  return FormatFloat(format, static_cast<double>(Value.AsInt64()));
}

Variant TIntegerField::ConvertValue(const Variant& Value) const {
  // Text follows the same parsing rules as typed input. A Variant of another kind that has no
  // integer form is reported as this field's access error, not as a bare Variant error.
  if (IsText(Value)) return Variant(ParseInteger(Value.AsString()));
  try {
    return Variant(Value.AsInt64());
  } catch (const EVariantError&) {
    AccessError("Integer");
  }
}

void TIntegerField::CheckRange(const Variant& Value) const {
  Int64 v = Value.AsInt64();
  Int64 lo = TypeMin(), hi = TypeMax();
  // Both limits at 0 mean that none are set, and the type's own range applies. Once either is
  // nonzero the pair replaces that range, so both must be set together: MaxValue 100 alone gives 0
  // to 100 and refuses -1, while MinValue 1 alone leaves the maximum at 0 and no value passes.
  if (minValue_ != 0 || maxValue_ != 0) {
    lo = minValue_;
    hi = maxValue_;
  }
  if (v < lo || v > hi)
    DatabaseErrorFmt("%d is not a valid value for field '%s'. The allowed range is %d to %d",
                     {v, DisplayName(), lo, hi});
}

TSmallintField::TSmallintField(TComponent* AOwner) : TIntegerField(AOwner) { SetDataType(ftSmallint); }

Variant TSmallintField::GetAsVariant() const {
  Variant v = ReadValue();
  return VarIsNull(v) ? v : Variant(static_cast<SmallInt>(v.AsInt64()));
}

TWordField::TWordField(TComponent* AOwner) : TIntegerField(AOwner) { SetDataType(ftWord); }

Variant TWordField::GetAsVariant() const {
  Variant v = ReadValue();
  return VarIsNull(v) ? v : Variant(static_cast<Word>(v.AsInt64()));
}

TAutoIncField::TAutoIncField(TComponent* AOwner) : TIntegerField(AOwner) { SetDataType(ftAutoInc); }

TLargeintField::TLargeintField(TComponent* AOwner) : TNumericField(AOwner) { SetDataType(ftLargeint); }

Variant TLargeintField::GetAsVariant() const {
  Variant v = ReadValue();
  return VarIsNull(v) ? v : Variant(v.AsInt64());
}

String TLargeintField::GetAsString() const {
  Variant v = ReadValue();
  return VarIsNull(v) ? String() : IntToStr(v.AsInt64());
}

void TLargeintField::SetAsStringImpl(const String& Value) {
  if (Trim(Value).empty())
    Clear();
  else
    StoreValue(Variant(ParseInteger(Value)));
}

Integer TLargeintField::GetAsInteger() const { return static_cast<Integer>(GetAsLargeInt()); }

Int64 TLargeintField::GetAsLargeInt() const {
  Variant v = ReadValue();
  return VarIsNull(v) ? 0 : v.AsInt64();
}

// Any Int64 fits this type, so there is no range check before storing.
void TLargeintField::SetAsLargeIntImpl(Int64 Value) { StoreValue(Variant(Value)); }

double TLargeintField::GetAsFloat() const { return static_cast<double>(GetAsLargeInt()); }

String TLargeintField::GetText(bool DisplayText) const { return ValueText(ReadValue(), DisplayText); }

String TLargeintField::ValueText(const Variant& Value, bool DisplayText) const {
  if (VarIsNull(Value)) return String();
  String format = FloatFormatOf(displayFormat_, editFormat_, DisplayText);
  // The plain path keeps every digit. A format goes through a double, which holds whole numbers
  // exactly only up to 2^53.
  if (format.empty()) return IntToStr(Value.AsInt64());
  return FormatFloat(format, static_cast<double>(Value.AsInt64()));
}

Variant TLargeintField::ConvertValue(const Variant& Value) const {
  if (IsText(Value)) return Variant(ParseInteger(Value.AsString()));
  try {
    return Variant(Value.AsInt64());
  } catch (const EVariantError&) {
    AccessError("Largeint");
  }
}

TFloatField::TFloatField(TComponent* AOwner) : TNumericField(AOwner) {
  SetDataType(ftFloat);
  // The letter E admits exponents such as "1E5". The decimal separator is taken once, when the
  // field is made, so a later change of FormatSettings does not reach this set.
  validChars_ = TFieldChars::Of(u"+-0123456789Ee");
  validChars_.Include(FormatSettings().DecimalSeparator);
}

void TFloatField::SetCurrency(bool Value) {
  currency_ = Value;
  PropertyChanged(false);
}

void TFloatField::SetPrecision(int Value) {
  // Held between 2 and 15 significant digits, 15 being what a double carries reliably: 0 becomes 2
  // and 20 becomes 15.
  precision_ = Value < 2 ? 2 : (Value > 15 ? 15 : Value);
  PropertyChanged(false);
}

Variant TFloatField::GetAsVariant() const {
  Variant v = ReadValue();
  return VarIsNull(v) ? v : Variant(v.AsDouble());
}

String TFloatField::GetAsString() const {
  Variant v = ReadValue();
  return VarIsNull(v) ? String() : FloatToStr(v.AsDouble());
}

void TFloatField::SetAsStringImpl(const String& Value) {
  if (Trim(Value).empty()) {
    Clear();
    return;
  }
  // Goes through SetAsFloatImpl so that typed text gets the same range check as an assigned
  // number.
  SetAsFloatImpl(ParseFloat(Value));
}

double TFloatField::GetAsFloat() const {
  Variant v = ReadValue();
  return VarIsNull(v) ? 0.0 : v.AsDouble();
}

void TFloatField::SetAsFloatImpl(double Value) {
  Variant v(Value);
  CheckRange(v);
  StoreValue(v);
}

Integer TFloatField::GetAsInteger() const { return static_cast<Integer>(Round(GetAsFloat())); }

Currency TFloatField::GetAsCurrency() const { return Currency(GetAsFloat()); }

String TFloatField::GetText(bool DisplayText) const { return ValueText(ReadValue(), DisplayText); }

String TFloatField::ValueText(const Variant& Value, bool DisplayText) const {
  if (VarIsNull(Value)) return String();
  double d = Value.AsDouble();
  String format = FloatFormatOf(displayFormat_, editFormat_, DisplayText);
  // An explicit format wins over the currency setting, and the currency setting over the general
  // form.
  if (!format.empty()) return FormatFloat(format, d);
  if (currency_)
    return FloatToStrF(d, DisplayText ? ffCurrency : ffFixed, precision_, FormatSettings().CurrencyDecimals);
  // The general form rounds to precision_ significant digits: with 5, the value 123.456 shows as
  // 123.46.
  return FloatToStrF(d, ffGeneral, precision_, 0);
}

Variant TFloatField::ConvertValue(const Variant& Value) const {
  if (IsText(Value)) return Variant(ParseFloat(Value.AsString()));
  try {
    return Variant(Value.AsDouble());
  } catch (const EVariantError&) {
    AccessError("Float");
  }
}

void TFloatField::CheckRange(const Variant& Value) const {
  // Two zeros mean no limits. If only MaxValue is set, the minimum of 0 counts as well, and
  // negative values are refused.
  if (minValue_ == 0 && maxValue_ == 0) return;
  double v = Value.AsDouble();
  if (v < minValue_ || v > maxValue_)
    DatabaseErrorFmt(DBConsts::SFieldRangeError, {v, DisplayName(), minValue_, maxValue_});
}

TCurrencyField::TCurrencyField(TComponent* AOwner) : TFloatField(AOwner) {
  SetDataType(ftCurrency);
  currency_ = true;
}

TBCDField::TBCDField(TComponent* AOwner) : TNumericField(AOwner) {
  SetDataType(ftBCD);
  // For this type the size is the number of decimals; it starts at 4, the number a Currency
  // carries.
  size_ = 4;
  validChars_ = TFieldChars::Of(u"+-0123456789");
  validChars_.Include(FormatSettings().DecimalSeparator);
}

void TBCDField::SetCurrency(bool Value) {
  currency_ = Value;
  PropertyChanged(false);
}

Variant TBCDField::GetAsVariant() const {
  // Values are handed out as Currency, a scaled integer, so decimal amounts are not changed by
  // binary rounding.
  Variant v = ReadValue();
  return VarIsNull(v) ? v : Variant(v.AsCurrency());
}

String TBCDField::GetAsString() const {
  Variant v = ReadValue();
  return VarIsNull(v) ? String() : CurrToStr(v.AsCurrency());
}

void TBCDField::SetAsStringImpl(const String& Value) {
  if (Trim(Value).empty()) {
    Clear();
    return;
  }
  Currency c;
  // Parsed directly into a Currency, without a double in between, so the typed decimals are kept
  // as written.
  if (!TryStrToCurr(Value, c)) ConvertError(DBConsts::SInvalidFloatValue, Value);
  SetAsVariant(Variant(c));
}

double TBCDField::GetAsFloat() const { return GetAsCurrency().ToDouble(); }

Currency TBCDField::GetAsCurrency() const {
  Variant v = ReadValue();
  return VarIsNull(v) ? Currency() : v.AsCurrency();
}

Integer TBCDField::GetAsInteger() const { return static_cast<Integer>(Round(GetAsFloat())); }

String TBCDField::GetText(bool DisplayText) const { return ValueText(ReadValue(), DisplayText); }

String TBCDField::ValueText(const Variant& Value, bool DisplayText) const {
  if (VarIsNull(Value)) return String();
  Currency c = Value.AsCurrency();
  String format = FloatFormatOf(displayFormat_, editFormat_, DisplayText);
  // Only an explicit format passes through a double; the other two paths format the Currency
  // itself.
  if (!format.empty()) return FormatFloat(format, c.ToDouble());
  if (currency_) return CurrToStrF(c, DisplayText ? ffCurrency : ffFixed, FormatSettings().CurrencyDecimals);
  return CurrToStr(c);
}

Variant TBCDField::ConvertValue(const Variant& Value) const {
  if (IsText(Value)) {
    Currency c;
    if (!TryStrToCurr(Value.AsString(), c)) ConvertError(DBConsts::SInvalidFloatValue, Value.AsString());
    return Variant(c);
  }
  try {
    return Variant(Value.AsCurrency());
  } catch (const EVariantError&) {
    AccessError("Currency");
  }
}

void TBCDField::CheckRange(const Variant& Value) const {
  // The same rule as for float fields: two zero limits mean no check, and one nonzero limit puts
  // both in force.
  if (minValue_ == Currency() && maxValue_ == Currency()) return;
  Currency v = Value.AsCurrency();
  if (v < minValue_ || v > maxValue_)
    DatabaseErrorFmt(DBConsts::SFieldRangeError,
                     {v.ToDouble(), DisplayName(), minValue_.ToDouble(), maxValue_.ToDouble()});
}

TFMTBCDField::TFMTBCDField(TComponent* AOwner) : TFloatField(AOwner) { SetDataType(ftFMTBcd); }

// ---- Booleans ----

TBooleanField::TBooleanField(TComponent* AOwner) : TField(AOwner) {
  SetDataType(ftBoolean);
  // An empty setting installs "True" and "False", so both texts are ready before any value is read
  // or parsed.
  SetDisplayValues(String());
}

void TBooleanField::SetDisplayValues(const String& Value) {
  displayValues_ = Value;
  if (Value.empty()) {
    trueText_ = u"True";
    falseText_ = u"False";
  } else {
    // For "Yes;No" the semicolon is at 3, which gives "Yes" and, from index 4, "No". Without a
    // semicolon the whole text stands for true, and false shows as empty.
    std::size_t semi = Value.find(u';');
    trueText_ = Value.substr(0, semi);
    falseText_ = semi == String::npos ? String() : Value.substr(semi + 1);
  }
  // The default width follows the longer of the two texts, so this change affects the layout as
  // well.
  PropertyChanged(true);
}

Variant TBooleanField::GetAsVariant() const {
  Variant v = ReadValue();
  return VarIsNull(v) ? v : Variant(v.AsBoolean());
}

String TBooleanField::GetAsString() const {
  Variant v = ReadValue();
  if (VarIsNull(v)) return String();
  return v.AsBoolean() ? trueText_ : falseText_;
}

void TBooleanField::SetAsStringImpl(const String& Value) {
  String text = Trim(Value);
  if (text.empty()) {
    Clear();
    return;
  }
  // A leading part of either text is enough ("T", "Fal").
  int len = static_cast<int>(text.size());
  // The false text is tried first and wins when the input begins both: with "On;Off", typing "O"
  // stores false and "On" stores true.
  if (AnsiSameText(text, Copy(falseText_, 1, len)))
    SetAsBooleanImpl(false);
  else if (AnsiSameText(text, Copy(trueText_, 1, len)))
    SetAsBooleanImpl(true);
  else
    ConvertError(DBConsts::SInvalidBoolValue, Value);
}

bool TBooleanField::GetAsBoolean() const {
  Variant v = ReadValue();
  return VarIsNull(v) ? false : v.AsBoolean();
}

void TBooleanField::SetAsBooleanImpl(bool Value) { StoreValue(Variant(Value)); }

Integer TBooleanField::GetAsInteger() const { return GetAsBoolean() ? 1 : 0; }

String TBooleanField::GetText(bool) const { return GetAsString(); }

Variant TBooleanField::ConvertValue(const Variant& Value) const {
  if (IsText(Value)) {
    String text = Trim(Value.AsString());
    int len = static_cast<int>(text.size());
    // The empty check matters because a zero-length beginning matches any text, so a blank would
    // count as false. Here a blank raises, while SetAsStringImpl clears the field.
    if (!text.empty() && AnsiSameText(text, Copy(falseText_, 1, len))) return Variant(false);
    if (!text.empty() && AnsiSameText(text, Copy(trueText_, 1, len))) return Variant(true);
    ConvertError(DBConsts::SInvalidBoolValue, Value.AsString());
  }
  try {
    return Variant(Value.AsBoolean());
  } catch (const EVariantError&) {
    AccessError("Boolean");
  }
}

int TBooleanField::DefaultDisplayWidth() const {
  // With the standard texts this is 5, the length of "False".
  return static_cast<int>(std::max(trueText_.size(), falseText_.size()));
}

// ---- Dates ----

TDateTimeField::TDateTimeField(TComponent* AOwner) : TField(AOwner) { SetDataType(ftDateTime); }

void TDateTimeField::SetDisplayFormat(const String& Value) {
  displayFormat_ = Value;
  PropertyChanged(false);
}

String TDateTimeField::DefaultFormat() const { return String(); }

Variant TDateTimeField::GetAsVariant() const {
  Variant v = ReadValue();
  return VarIsNull(v) ? v : VarFromDateTime(v.AsDateTime());
}

// AsString gives the edit form, so a DisplayFormat never changes it.
String TDateTimeField::GetAsString() const { return GetText(false); }

namespace {
TDateTime ParseDateText(TFieldType type, const String& text) {
  TDateTime value = 0;
  // The field type selects both the parser and the error message, so a bad time is reported as a
  // time and not as a date.
  switch (type) {
    case ftDate:
      if (!TryStrToDate(text, value)) ConvertError(DBConsts::SInvalidDateValue, text);
      break;
    case ftTime:
      if (!TryStrToTime(text, value)) ConvertError(DBConsts::SInvalidTimeValue, text);
      break;
    default:
      if (!TryStrToDateTime(text, value)) ConvertError(DBConsts::SInvalidDateTimeValue, text);
      break;
  }
  return value;
}

TDateTime NormaliseDate(TFieldType type, TDateTime value) {
  // A date field keeps only the whole days: 45000.75 becomes 45000.
  if (type == ftDate) return std::trunc(value);
  // A time field keeps only the fraction of the day, made positive because dates before day zero
  // are negative: 45000.75 gives 0.75 and -1.25 gives 0.25.
  if (type == ftTime) return std::fabs(value - std::trunc(value));
  return value;
}
}  // namespace

void TDateTimeField::SetAsStringImpl(const String& Value) {
  if (Trim(Value).empty()) {
    Clear();
    return;
  }
  SetAsDateTimeImpl(ParseDateText(DataType(), Trim(Value)));
}

TDateTime TDateTimeField::GetAsDateTime() const {
  Variant v = ReadValue();
  return VarIsNull(v) ? 0.0 : v.AsDateTime();
}

void TDateTimeField::SetAsDateTimeImpl(TDateTime Value) {
  // Every typed setter of this class ends here, so a date field drops the time of day whether it
  // is given text, a float or a date-time.
  StoreValue(VarFromDateTime(NormaliseDate(DataType(), Value)));
}

double TDateTimeField::GetAsFloat() const { return GetAsDateTime(); }

void TDateTimeField::SetAsFloatImpl(double Value) { SetAsDateTimeImpl(Value); }

String TDateTimeField::GetText(bool DisplayText) const { return ValueText(ReadValue(), DisplayText); }

String TDateTimeField::ValueText(const Variant& Value, bool DisplayText) const {
  if (VarIsNull(Value)) return String();
  // DisplayFormat applies to display only; editing uses the default format of the field's class.
  String format = (DisplayText && !displayFormat_.empty()) ? displayFormat_ : DefaultFormat();
  return FormatDateTime(format, Value.AsDateTime());
}

Variant TDateTimeField::ConvertValue(const Variant& Value) const {
  if (IsText(Value)) return VarFromDateTime(ParseDateText(DataType(), Trim(Value.AsString())));
  try {
    return VarFromDateTime(NormaliseDate(DataType(), Value.AsDateTime()));
  } catch (const EVariantError&) {
    AccessError("DateTime");
  }
}

TDateField::TDateField(TComponent* AOwner) : TDateTimeField(AOwner) { SetDataType(ftDate); }
// The format is fetched on every call instead of being kept in the field, as it is for TTimeField
// below.
String TDateField::DefaultFormat() const { return FormatSettings().ShortDateFormat; }

TTimeField::TTimeField(TComponent* AOwner) : TDateTimeField(AOwner) { SetDataType(ftTime); }
String TTimeField::DefaultFormat() const { return FormatSettings().LongTimeFormat; }

TSQLTimeStampField::TSQLTimeStampField(TComponent* AOwner) : TDateTimeField(AOwner) {
  SetDataType(ftTimeStamp);
}

// ---- Blobs ----

TBlobField::TBlobField(TComponent* AOwner) : TField(AOwner) { SetDataType(ftBlob); }

void TBlobField::SetBlobType(TFieldType Value) { SetDataType(Value); }

AnsiString TBlobField::AsBytes() const {
  Variant v = ReadValue();
  if (VarIsNull(v)) return AnsiString();
  // A byte string is returned unchanged. Other values are held as text and are converted to the
  // ANSI code page.
  if (v.Type() == varString) return v.AsAnsiString();
  return StringToAnsi(v.AsString());
}

void TBlobField::SetAsBytes(const AnsiString& Value) {
  // The store kind of the type decides the form: text for text kinds, raw bytes otherwise. Zero
  // bytes are stored as null, so an empty blob and a null one read the same.
  if (StoreKindOf(DataType()) == TStoreKind::Text)
    StoreValue(Value.empty() ? Null() : Variant(AnsiToString(Value)));
  else
    StoreValue(Value.empty() ? Null() : VarFromAnsiString(Value));
  // Set after the store, so a refused value that raises does not mark the field as modified.
  modified_ = true;
}

// Fetches the whole value in order to count it; for a value held as text this is the number of
// ANSI bytes, not of characters.
int TBlobField::BlobSize() const { return static_cast<int>(AsBytes().size()); }

Variant TBlobField::GetAsVariant() const { return ReadValue(); }

String TBlobField::GetAsString() const { return AnsiToString(AsBytes()); }

void TBlobField::SetAsStringImpl(const String& Value) { SetAsBytes(StringToAnsi(Value)); }

String TBlobField::GetText(bool) const {
  // The contents are never shown, only the type name in parentheses, and its case tells whether
  // there is a value: a type named Blob gives "(BLOB)" when filled and "(blob)" when null.
  String name = u"(" + FieldTypeName(DataType()) + u")";
  return IsNull() ? AnsiLowerCase(name) : AnsiUpperCase(name);
}

Variant TBlobField::ConvertValue(const Variant& Value) const {
  if (Value.Type() == varString) return Value;
  return VarFromAnsiString(StringToAnsi(Value.AsString()));
}

void TBlobField::LoadFromStream(TStream* Stream) {
  AnsiString bytes;
  // The stream is rewound, so all of it is loaded wherever its position was. An empty stream
  // stores null.
  Stream->SetPosition(0);
  Int64 size = Stream->Size();
  bytes.resize(static_cast<std::size_t>(size));
  if (size > 0) Stream->ReadBuffer(bytes.data(), size);
  SetAsBytes(bytes);
}

void TBlobField::SaveToStream(TStream* Stream) const {
  AnsiString bytes = AsBytes();
  // The bytes go in at the stream's current position, and null writes nothing.
  if (!bytes.empty()) Stream->WriteBuffer(bytes.data(), static_cast<Int64>(bytes.size()));
}

void TBlobField::LoadFromFile(const String& FileName) {
  // Others may read the file while it is loaded but may not write to it.
  TFileStream stream(FileName, fmOpenRead | fmShareDenyWrite);
  LoadFromStream(&stream);
}

void TBlobField::SaveToFile(const String& FileName) const {
  // The file is created even when the field is null, and is then left empty.
  TFileStream stream(FileName, fmCreate);
  SaveToStream(&stream);
}

void TBlobField::Assign(TPersistent* Source) {
  if (auto* blob = dynamic_cast<TBlobField*>(Source)) {
    // Copying by bytes lets the target choose how to hold them, so a blob can be assigned to a
    // memo and the reverse.
    SetAsBytes(blob->AsBytes());
    return;
  }
  TField::Assign(Source);
}

TMemoField::TMemoField(TComponent* AOwner) : TBlobField(AOwner) { SetDataType(ftMemo); }

Variant TMemoField::GetAsVariant() const { return ReadValue(); }

String TMemoField::GetAsString() const {
  // The text is read directly and not through AsBytes, which keeps characters that the ANSI code
  // page lacks.
  Variant v = ReadValue();
  return VarIsNull(v) ? String() : v.AsString();
}

void TMemoField::SetAsStringImpl(const String& Value) { StoreValue(Value.empty() ? Null() : Variant(Value)); }

Variant TMemoField::ConvertValue(const Variant& Value) const {
  // Byte strings are decoded to text here, the reverse of TBlobField::ConvertValue, so a memo
  // value is always converted to text.
  if (Value.Type() == varString) return Variant(AnsiToString(Value.AsAnsiString()));
  return Variant(Value.AsString());
}

TGraphicField::TGraphicField(TComponent* AOwner) : TBlobField(AOwner) { SetDataType(ftGraphic); }

namespace {
// Holds the bytes; a writing stream stores them into the field when it is freed.
class TBlobStream : public TMemoryStream {
 public:
  TBlobStream(TBlobField* field, TBlobStreamMode mode) : field_(field), mode_(mode) {
    if (mode != bmRead) {
      // A stream that will write needs a dataset in an editing state. The read-only check is
      // waived in dsSetKey, where the buffer holds search values and not a record.
      TDataSet* ds = field->DataSet();
      if (!ds || !dsWriteModes.Contains(ds->State())) DatabaseError(S(DBConsts::SNotEditing), ds);
      if (!field->CanModify() && ds->State() != dsSetKey)
        DatabaseErrorFmt(DBConsts::SFieldReadOnly, {field->DisplayName()}, ds);
    }
    if (mode != bmWrite) {
      AnsiString bytes = field->AsBytes();
      // The base Write is named explicitly because the override below returns 0 in read mode and
      // marks the stream as written in the others.
      if (!bytes.empty()) TMemoryStream::Write(bytes.data(), static_cast<Int64>(bytes.size()));
      // Loading leaves the position at the end, so it goes back to the start for the first read.
      SetPosition(0);
    }
  }
  ~TBlobStream() override {
    // A stream that was opened for writing but never written or resized leaves the field alone.
    if (mode_ == bmRead || !written_) return;
    AnsiString bytes(static_cast<const char*>(Memory()), static_cast<std::size_t>(Size()));
    // The state was checked when the stream was made; a handler refusing the value here cannot
    // raise out of a destructor, so the value is left as it was.
    try {
      // The field is used here for the last time, so it must outlive the stream, and the stream
      // has to be freed before the record is posted for its bytes to be included.
      field_->SetAsBytes(bytes);
    } catch (const Exception&) {
    }
  }
  Int64 Write(const void* buffer, Int64 count) override {
    // A read stream reports 0 bytes written and keeps its contents.
    if (mode_ == bmRead) return 0;
    written_ = true;
    return TMemoryStream::Write(buffer, count);
  }
  void SetSize(Int64 size) override {
    // Resizing counts as a change too, so truncating a stream without writing to it is still
    // stored.
    if (mode_ != bmRead) written_ = true;
    TMemoryStream::SetSize(size);
  }

 private:
  TBlobField* field_;
  TBlobStreamMode mode_;
  bool written_ = false;
};
}  // namespace

std::unique_ptr<TStream> CreateBlobStream(TField* Field, TBlobStreamMode Mode) {
  // The cast gives nullptr for a null field as well as for a field of another kind, so both raise
  // the same error.
  auto* blob = dynamic_cast<TBlobField*>(Field);
  if (!blob) DatabaseErrorFmt(DBConsts::SNotBlobField, {Field ? Field->DisplayName() : String()});
  auto stream = std::make_unique<TBlobStream>(blob, Mode);
  // bmWrite empties the field even when nothing is written.
  if (Mode == bmWrite) stream->SetSize(0);
  // The caller owns the stream; for a writing mode the field gets its new value only when the
  // caller frees it.
  return stream;
}
