// The field kinds: text, numbers, booleans, dates, GUIDs and blobs, each with its conversions and
// display rules.
#pragma once

#include <memory>

#include "platform/data/Field.h"

// Text kind and base of the wide and GUID kinds. It overrides conversions in both directions for
// integer, float, boolean and date values, so other code can read or write a text field through
// those types.
class TStringField : public TField {
  TRENVIK_CLASS(TStringField, TField);

 public:
  explicit TStringField(TComponent* AOwner);
  bool FixedChar() const { return fixedChar_; }
  void SetFixedChar(bool Value) { fixedChar_ = Value; }
  bool Transliterate() const { return transliterate_; }
  void SetTransliterate(bool Value) { transliterate_ = Value; }
  // Reserves one character more than size_, at one byte each: a size_ of 20 gives 21.
  int DataSize() const override { return size_ + 1; }

 protected:
  // 8-bit text (varString) in the locale's code page.
  Variant GetAsVariant() const override;
  String GetAsString() const override;
  void SetAsStringImpl(const String& Value) override;
  Integer GetAsInteger() const override;
  Int64 GetAsLargeInt() const override;
  double GetAsFloat() const override;
  bool GetAsBoolean() const override;
  TDateTime GetAsDateTime() const override;
  void SetAsIntegerImpl(Integer Value) override;
  void SetAsFloatImpl(double Value) override;
  void SetAsBooleanImpl(bool Value) override;
  void SetAsDateTimeImpl(TDateTime Value) override;
  String GetText(bool DisplayText) const override;
  Variant ConvertValue(const Variant& Value) const override;

 private:
  bool fixedChar_ = false;
  bool transliterate_ = true;
};

class TWideStringField : public TStringField {
  TRENVIK_CLASS(TWideStringField, TStringField);

 public:
  explicit TWideStringField(TComponent* AOwner);
  // UTF-16 units take two bytes, so the inherited one-byte formula has to be replaced: a size_ of
  // 20 gives (20 + 1) * 2 = 42.
  int DataSize() const override { return (size_ + 1) * 2; }

 protected:
  // UTF-16 text (varOleStr).
  Variant GetAsVariant() const override;
  Variant ConvertValue(const Variant& Value) const override;
};

// A GUID as its 38-character braced text "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}".
class TGuidField : public TStringField {
  TRENVIK_CLASS(TGuidField, TStringField);

 public:
  explicit TGuidField(TComponent* AOwner);
  // The braced text has a fixed length, so the size is not a free choice as it is for plain text.
  // With size_ at 38 the inherited DataSize gives 39.
  void SetSize(int Value) override;

 protected:
  Variant ConvertValue(const Variant& Value) const override;
};

// Holds just the two format strings shared by the integer, large integer, float and BCD kinds.
// Storage size, conversions and text output are left to those derived classes.
class TNumericField : public TField {
  TRENVIK_CLASS(TNumericField, TField);

 public:
  explicit TNumericField(TComponent* AOwner);
  const String& DisplayFormat() const { return displayFormat_; }
  void SetDisplayFormat(const String& Value);
  const String& EditFormat() const { return editFormat_; }
  void SetEditFormat(const String& Value);

 protected:
  String displayFormat_;
  String editFormat_;
};

// Also the base of the 16-bit and auto-increment kinds. The narrower ones replace DataSize,
// GetAsVariant and the TypeMin/TypeMax pair, and inherit the remaining conversions and the range
// check, so a change here reaches them too.
class TIntegerField : public TNumericField {
  TRENVIK_CLASS(TIntegerField, TNumericField);

 public:
  explicit TIntegerField(TComponent* AOwner);
  bool FormatsValueText() const override { return true; }
  // Takes the value as an argument, whereas GetText has only the DisplayText flag. Keep it paired
  // with FormatsValueText, which returns true in the classes that override this.
  String ValueText(const Variant& Value, bool DisplayText) const override;
  // Both 0: the type's own range.
  Integer MinValue() const { return minValue_; }
  // Only stores the bound. It does not compare it with MaxValue or with a value the field already
  // holds.
  void SetMinValue(Integer Value) { minValue_ = Value; }
  Integer MaxValue() const { return maxValue_; }
  void SetMaxValue(Integer Value) { maxValue_ = Value; }
  int DataSize() const override { return 4; }

 protected:
  Variant GetAsVariant() const override;
  String GetAsString() const override;
  void SetAsStringImpl(const String& Value) override;
  Integer GetAsInteger() const override;
  void SetAsIntegerImpl(Integer Value) override;
  Int64 GetAsLargeInt() const override;
  double GetAsFloat() const override;
  void SetAsFloatImpl(double Value) override;
  String GetText(bool DisplayText) const override;
  Variant ConvertValue(const Variant& Value) const override;
  // Works on the Variant rather than on an Integer, so a value too large for 32 bits can still
  // reach the check unnarrowed.
  void CheckRange(const Variant& Value) const override;
  // The type's own range.
  virtual Int64 TypeMin() const { return -2147483647 - 1; }
  // Both limits are virtual, which lets the 16-bit kinds narrow them without their own CheckRange.
  // The lower one is written as -2147483647 - 1 because the literal 2147483648 does not fit a
  // 32-bit int and the minus sign would be applied only afterwards.
  virtual Int64 TypeMax() const { return 2147483647; }

  // Zero in both members marks "no limits set", so a range of exactly 0 to 0 cannot be expressed.
  // A pair such as 0 and 100 is a real range, since one of them is not zero.
  Integer minValue_ = 0;
  Integer maxValue_ = 0;
};

// Signed 16-bit integers. MinValue and MaxValue are still kept as 32-bit Integer members of the
// base.
class TSmallintField : public TIntegerField {
  TRENVIK_CLASS(TSmallintField, TIntegerField);

 public:
  explicit TSmallintField(TComponent* AOwner);
  int DataSize() const override { return 2; }

 protected:
  Variant GetAsVariant() const override;
  // With this pair 40000 lies outside the type's range, though it fits TWordField.
  Int64 TypeMin() const override { return -32768; }
  Int64 TypeMax() const override { return 32767; }
};

// Unsigned 16-bit integers: the same two bytes as TSmallintField, but a different range, so 40000
// lies inside it and -1 does not.
class TWordField : public TIntegerField {
  TRENVIK_CLASS(TWordField, TIntegerField);

 public:
  explicit TWordField(TComponent* AOwner);
  int DataSize() const override { return 2; }

 protected:
  Variant GetAsVariant() const override;
  Int64 TypeMin() const override { return 0; }
  Int64 TypeMax() const override { return 65535; }
};

// A key the server numbers itself.
class TAutoIncField : public TIntegerField {
  TRENVIK_CLASS(TAutoIncField, TIntegerField);

 public:
  // Adds nothing but the constructor, so the four-byte size, the 32-bit range and the conversions
  // are those of TIntegerField.
  explicit TAutoIncField(TComponent* AOwner);
};

// Derives from TNumericField and not from TIntegerField, so it has no MinValue, MaxValue or
// TypeMin/TypeMax, and the 32-bit limits do not apply to it.
class TLargeintField : public TNumericField {
  TRENVIK_CLASS(TLargeintField, TNumericField);

 public:
  explicit TLargeintField(TComponent* AOwner);
  bool FormatsValueText() const override { return true; }
  String ValueText(const Variant& Value, bool DisplayText) const override;
  int DataSize() const override { return 8; }

 protected:
  Variant GetAsVariant() const override;
  String GetAsString() const override;
  void SetAsStringImpl(const String& Value) override;
  // An Integer cannot hold each 64-bit value: 3000000000 is valid in this field but is above
  // 2147483647.
  Integer GetAsInteger() const override;
  Int64 GetAsLargeInt() const override;
  void SetAsLargeIntImpl(Int64 Value) override;
  // A double represents whole numbers exactly only up to 2^53. Above that neighbours merge:
  // 9007199254740993 has no double of its own. Use GetAsLargeInt where the exact key matters.
  double GetAsFloat() const override;
  String GetText(bool DisplayText) const override;
  Variant ConvertValue(const Variant& Value) const override;
};

// Holds a double and is also the base of TCurrencyField and TFMTBCDField, which reuse its storage,
// conversions and range check.
class TFloatField : public TNumericField {
  TRENVIK_CLASS(TFloatField, TNumericField);

 public:
  explicit TFloatField(TComponent* AOwner);
  bool FormatsValueText() const override { return true; }
  String ValueText(const Variant& Value, bool DisplayText) const override;
  // Shown in the locale's currency format when no DisplayFormat is set.
  bool IsCurrency() const { return currency_; }
  void SetCurrency(bool Value);
  // Significant digits of the general format (15).
  int Precision() const { return precision_; }
  void SetPrecision(int Value);
  // Both 0: no range.
  double MinValue() const { return minValue_; }
  void SetMinValue(double Value) { minValue_ = Value; }
  double MaxValue() const { return maxValue_; }
  void SetMaxValue(double Value) { maxValue_ = Value; }
  int DataSize() const override { return 8; }

 protected:
  Variant GetAsVariant() const override;
  String GetAsString() const override;
  void SetAsStringImpl(const String& Value) override;
  double GetAsFloat() const override;
  void SetAsFloatImpl(double Value) override;
  Integer GetAsInteger() const override;
  // Currency keeps four decimals, so a value such as 1.23456 cannot pass through here unchanged.
  Currency GetAsCurrency() const override;
  String GetText(bool DisplayText) const override;
  Variant ConvertValue(const Variant& Value) const override;
  void CheckRange(const Variant& Value) const override;

  bool currency_ = false;
  // Fifteen is the number of decimal digits a double is sure to preserve; asking for more can show
  // binary rounding noise, such as 0.1 ending in stray digits.
  int precision_ = 15;
  // As with the integer limits, two zeros mean no range, while 0 and 0.5 form a real one.
  double minValue_ = 0;
  double maxValue_ = 0;
};

// Still stored as a double through the inherited accessors, despite its name. TBCDField is the
// kind that holds its value as Currency.
class TCurrencyField : public TFloatField {
  TRENVIK_CLASS(TCurrencyField, TFloatField);

 public:
  explicit TCurrencyField(TComponent* AOwner);
};

// Fixed-point numbers held as Currency (four decimals); Size is the number of decimals.
class TBCDField : public TNumericField {
  TRENVIK_CLASS(TBCDField, TNumericField);

 public:
  explicit TBCDField(TComponent* AOwner);
  bool FormatsValueText() const override { return true; }
  String ValueText(const Variant& Value, bool DisplayText) const override;
  bool IsCurrency() const { return currency_; }
  void SetCurrency(bool Value);
  int Precision() const { return precision_; }
  void SetPrecision(int Value) { precision_ = Value; }
  Currency MinValue() const { return minValue_; }
  void SetMinValue(Currency Value) { minValue_ = Value; }
  Currency MaxValue() const { return maxValue_; }
  void SetMaxValue(Currency Value) { maxValue_ = Value; }
  // Currency is a 64-bit integer scaled by 10000, hence eight bytes: 12.34 is held as 123400.
  int DataSize() const override { return 8; }

 protected:
  Variant GetAsVariant() const override;
  String GetAsString() const override;
  void SetAsStringImpl(const String& Value) override;
  double GetAsFloat() const override;
  Currency GetAsCurrency() const override;
  Integer GetAsInteger() const override;
  String GetText(bool DisplayText) const override;
  Variant ConvertValue(const Variant& Value) const override;
  void CheckRange(const Variant& Value) const override;

  bool currency_ = false;
  int precision_ = 0;
  Currency minValue_;
  Currency maxValue_;
};

// Wide decimal numbers; held as double here.
class TFMTBCDField : public TFloatField {
  TRENVIK_CLASS(TFMTBCDField, TFloatField);

 public:
  // Adds no storage or conversions, so the size stays at eight bytes and digits beyond a double's
  // precision are rounded away.
  explicit TFMTBCDField(TComponent* AOwner);
};

class TBooleanField : public TField {
  TRENVIK_CLASS(TBooleanField, TField);

 public:
  explicit TBooleanField(TComponent* AOwner);
  // "True;False": the texts of true and of false.
  const String& DisplayValues() const { return displayValues_; }
  void SetDisplayValues(const String& Value);
  int DataSize() const override { return 2; }

 protected:
  Variant GetAsVariant() const override;
  String GetAsString() const override;
  void SetAsStringImpl(const String& Value) override;
  bool GetAsBoolean() const override;
  void SetAsBooleanImpl(bool Value) override;
  Integer GetAsInteger() const override;
  String GetText(bool DisplayText) const override;
  Variant ConvertValue(const Variant& Value) const override;
  // The date kinds return a constant width; here the texts to be shown depend on DisplayValues.
  int DefaultDisplayWidth() const override;

 private:
  // The whole "True;False" string is kept beside its two halves: "Yes;No" goes with "Yes" in
  // trueText_ and "No" in falseText_. Change the three together, through SetDisplayValues, or the
  // property and the shown texts will disagree.
  String displayValues_;
  String trueText_;
  String falseText_;
};

// Base of the date, time and timestamp kinds, which keep its eight-byte storage and its
// conversions. The date and time kinds differ by overriding DefaultFormat and the display width.
class TDateTimeField : public TField {
  TRENVIK_CLASS(TDateTimeField, TField);

 public:
  explicit TDateTimeField(TComponent* AOwner);
  bool FormatsValueText() const override { return true; }
  String ValueText(const Variant& Value, bool DisplayText) const override;
  const String& DisplayFormat() const { return displayFormat_; }
  void SetDisplayFormat(const String& Value);
  int DataSize() const override { return 8; }

 protected:
  Variant GetAsVariant() const override;
  String GetAsString() const override;
  void SetAsStringImpl(const String& Value) override;
  TDateTime GetAsDateTime() const override;
  void SetAsDateTimeImpl(TDateTime Value) override;
  // TDateTime counts days from 30 December 1899 with the time as the fraction, so the number maps
  // directly: 1.5 is noon on 31 December 1899.
  double GetAsFloat() const override;
  void SetAsFloatImpl(double Value) override;
  String GetText(bool DisplayText) const override;
  Variant ConvertValue(const Variant& Value) const override;
  int DefaultDisplayWidth() const override { return 18; }
  // The format when DisplayFormat is empty (display) or for the edit text.
  virtual String DefaultFormat() const;

  // Declared here because this class does not derive from TNumericField. There is no matching edit
  // format; edit text uses DefaultFormat.
  String displayFormat_;
};

class TDateField : public TDateTimeField {
  TRENVIK_CLASS(TDateField, TDateTimeField);

 public:
  explicit TDateField(TComponent* AOwner);

 protected:
  int DefaultDisplayWidth() const override { return 10; }
  // This override is what makes the field show as a date; the stored value remains a full
  // TDateTime.
  String DefaultFormat() const override;
};

class TTimeField : public TDateTimeField {
  TRENVIK_CLASS(TTimeField, TDateTimeField);

 public:
  explicit TTimeField(TComponent* AOwner);

 protected:
  int DefaultDisplayWidth() const override { return 10; }
  String DefaultFormat() const override;
};

class TSQLTimeStampField : public TDateTimeField {
  TRENVIK_CLASS(TSQLTimeStampField, TDateTimeField);

 public:
  // Inherits DefaultFormat and the width of 18 unchanged from TDateTimeField.
  explicit TSQLTimeStampField(TComponent* AOwner);
};

// Binary values. Value and AsString give the bytes as 8-bit text; CreateBlobStream reads and
// writes them as a stream.
class TBlobField : public TField {
  TRENVIK_CLASS(TBlobField, TField);

 public:
  explicit TBlobField(TComponent* AOwner);
  // ftBlob, ftMemo, ftGraphic, ftFmtMemo, ftParadoxOle, ftDBaseOle, ftTypedBinary, ftOraBlob ...
  TFieldType BlobType() const { return DataType(); }
  // The kind has no member of its own in this class: BlobType reads it back from DataType.
  void SetBlobType(TFieldType Value);
  int BlobSize() const;
  bool Modified() const { return modified_; }
  void SetModified(bool Value) { modified_ = Value; }
  // The raw bytes.
  AnsiString AsBytes() const;
  void SetAsBytes(const AnsiString& Value);
  void LoadFromStream(TStream* Stream);
  void SaveToStream(TStream* Stream) const;
  void LoadFromFile(const String& FileName);
  void SaveToFile(const String& FileName) const;
  void Assign(TPersistent* Source) override;
  // A blob has no fixed length to reserve, so this is 0 even when the field holds data. Use
  // BlobSize for the actual length.
  int DataSize() const override { return 0; }

 protected:
  bool IsBlobType() const override { return true; }
  Variant GetAsVariant() const override;
  String GetAsString() const override;
  void SetAsStringImpl(const String& Value) override;
  String GetText(bool DisplayText) const override;
  Variant ConvertValue(const Variant& Value) const override;

 private:
  // A plain flag that callers can also set or clear through SetModified; doing so leaves the bytes
  // untouched.
  bool modified_ = false;
};

// Text held as a blob; AsString is the text, the stream gives it in the locale's code page.
class TMemoField : public TBlobField {
  TRENVIK_CLASS(TMemoField, TBlobField);

 public:
  explicit TMemoField(TComponent* AOwner);

 protected:
  // The four overrides here replace the byte-oriented versions of TBlobField, because a memo's
  // value is text. Keep them consistent with one another, so that text written through
  // SetAsStringImpl reads back the same.
  Variant GetAsVariant() const override;
  String GetAsString() const override;
  void SetAsStringImpl(const String& Value) override;
  Variant ConvertValue(const Variant& Value) const override;
};

// A picture held as a blob (its stream format is the picture's).
class TGraphicField : public TBlobField {
  TRENVIK_CLASS(TGraphicField, TBlobField);

 public:
  // Adds only the constructor; loading, saving and conversions are the inherited blob ones.
  explicit TGraphicField(TComponent* AOwner);
};

// A stream over a blob field of the current record. Reading gives the stored bytes (the text in
// the locale's code page for memo fields); what a bmWrite stream holds is stored in the field when
// the stream is freed (bmWrite starts empty, bmReadWrite with the current value).
std::unique_ptr<TStream> CreateBlobStream(TField* Field, TBlobStreamMode Mode);
