// The time edit: a spin editor with a fixed mask for a time of day in 24- or 12-hour form and
// three precisions; the part under the caret (hours, minutes, seconds, AM/PM) is stepped. The date
// part of the last value received is kept and combined with the edited time.
#pragma once

#include "cx/editors/cxFormats.h"
#include "cx/editors/cxSpinEdit.h"

TRENVIK_ENUM(TcxTimeEditTimeFormat, tfHourMinSec, tfHourMin, tfHour);

// The display format of a precision and hour form ("hh:nn:ss ampm" .. "hh").
String cxTimeEditDisplayFormat(TcxTimeEditTimeFormat AFormat, bool AUse24Hour);
// The edit mask: digits and colons, in 12-hour form followed by one mask character per character
// of the locale's designator (blanks kept), with literals kept and "0" for blanks.
String cxTimeEditMask(TcxTimeEditTimeFormat AFormat, bool AUse24Hour);
// The length of the digit part: 8, 5 or 2.
int cxTimeEditDigitCount(TcxTimeEditTimeFormat AFormat);
// The part a caret position stands in: 'H', 'N', 'S' or 'A' (AM/PM).
Char cxTimeEditPartAt(int ACaret, TcxTimeEditTimeFormat AFormat, bool AUse24Hour);

// The form a time edit's text is in: its precision and whether it shows a 12-hour clock.
struct TcxTimeEditTextForm {
  TcxTimeEditTimeFormat Format = tfHourMinSec;
  bool TwelveHours = false;
  bool operator==(const TcxTimeEditTextForm&) const = default;
};
// The time of day a text in that form reads as: the digits of the precision (the hours alone read
// as whole hours), then the designator; 0 for an empty text or one that reads as no time.
TDateTime cxTimeEditTextToTime(const String& AText, TcxTimeEditTextForm AForm);

class TcxCustomTimeEditProperties : public TcxCustomSpinEditProperties {
  TRENVIK_CLASS(TcxCustomTimeEditProperties, TcxCustomSpinEditProperties);

 public:
  explicit TcxCustomTimeEditProperties(TPersistent* AOwner);

  void Assign(TPersistent* Source) override;

  bool ShowDate() const { return showDate_; }
  void SetShowDate(bool Value);
  TcxTimeEditTimeFormat TimeFormat() const { return timeFormat_; }
  void SetTimeFormat(TcxTimeEditTimeFormat Value);
  bool Use24HourFormat() const { return use24HourFormat_; }
  void SetUse24HourFormat(bool Value);
  // Whether the text shows a 12-hour clock: the 12-hour form in a locale whose AM/PM designators
  // tell the halves of the day apart. Without designators the text keeps 24 hours, or the afternoon
  // would be lost each time the focused text is read back.
  bool ShowsTwelveHours() const;
  // The value in the table's format, trailing blanks removed.
  String FormatTime(TDateTime AValue) const;
  TcxTimeEditTextForm TextForm() const { return {timeFormat_, ShowsTwelveHours()}; }
  // The mask of the table for the current settings, without a change notification.
  void UpdateTimeMask();

  TClass GetContainerClass() override;
  TcxEditDisplayFormatOptions GetDisplayFormatSupport() override { return {dfoSupports, dfoNoCurrencyValue}; }
  bool SupportsValueBounds() override { return false; }
  bool ValidatesNumericText() override { return false; }
  bool PreserveSelectionOnIncrement() override { return true; }
  String GetDefaultDisplayValue() override { return FormatTime(0); }
  bool IsDisplayValueValid(Variant& DisplayValue, bool AEditFocused) override;
  bool IsEditValueValid(Variant& EditValue, bool AEditFocused) override;
  void PrepareDisplayValue(const Variant& AEditValue, Variant& DisplayValue, bool AEditFocused) override;

 private:
  bool ValueRequired();

  bool showDate_ = false;
  TcxTimeEditTimeFormat timeFormat_ = tfHourMinSec;
  bool use24HourFormat_ = true;
};

class TcxTimeEditProperties : public TcxCustomTimeEditProperties {
  TRENVIK_CLASS(TcxTimeEditProperties, TcxCustomTimeEditProperties);

 public:
  explicit TcxTimeEditProperties(TPersistent* AOwner) : TcxCustomTimeEditProperties(AOwner) {}
};

class TcxCustomTimeEdit : public TcxCustomSpinEdit {
  TRENVIK_CLASS(TcxCustomTimeEdit, TcxCustomSpinEdit);

 public:
  explicit TcxCustomTimeEdit(TComponent* AOwner);

  TcxCustomTimeEditProperties* ActiveProperties() {
    return static_cast<TcxCustomTimeEditProperties*>(GetActiveProperties());
  }
  TcxCustomTimeEditProperties* Properties() const {
    return static_cast<TcxCustomTimeEditProperties*>(TcxCustomEdit::Properties());
  }
  // The time of day of the value (or, focused, of the text).
  TDateTime Time();
  // The kept date with this time of day becomes the value.
  void SetTime(TDateTime Value);
  TDateTime KeptDate() const { return keptDate_; }
  // The part under the caret: 'H', 'N', 'S' or 'A'.
  Char PartAtCaret();

  TClass GetPropertiesClass() override { return TcxTimeEditProperties::StaticClass(); }
  Variant GetValue() override { return Variant(Time()); }
  void SetValue(const Variant& Value) override { SetTime(Value.AsDouble()); }
  double GetIncrement(bool ADown) override;
  bool DoIncrement(bool ADown) override;
  bool IsValidChar(Char AChar) override;
  // Backspace and Delete never blank the AM/PM designator: the text could then read as no time.
  void DoEditKeyDown(WORD& Key, TShiftState Shift) override;
  void DoEditKeyPress(Char& Key) override;
  void DisplayToEditValue(const Variant& DisplayValue, Variant& EditValue, bool AEditFocused) override;
  // Stand-alone, the value shows in the table's format focused or not (empty for Null when not);
  // in a grid's cell as the properties show it there.
  void PrepareDisplayValue(const Variant& AEditValue, Variant& DisplayValue, bool AEditFocused) override;
  void InternalSetEditValue(const Variant& Value, bool AValidateEditValue) override;
  // Without a window the mask waits for CreateHandle: a text set before (the one a form file
  // holds) is taken as it is, not through a mask mode that has no mask yet.
  void InternalSetDisplayValue(const Variant& Value) override;
  // A text shown in another form (precision, hour form) while focused shows its time again in the new one.
  void PropertiesChanged(TObject* Sender) override;
  // The designator may have changed.
  void FormatChanged() override;

 protected:
  void CreateHandle() override;

 private:
  // The value the focused text stands for: its time with the kept date.
  Variant ValueOfText(TcxTimeEditTextForm AForm);

  TDateTime keptDate_ = 0;
  // The form of the text shown: a text read in another form than its own reads as another time.
  TcxTimeEditTextForm textForm_;
  // The character of a Backspace turned into Left on the designator is not typed either.
  bool swallowBackspace_ = false;
};

class TcxTimeEdit : public TcxCustomTimeEdit {
  TRENVIK_CLASS(TcxTimeEdit, TcxCustomTimeEdit);

 public:
  explicit TcxTimeEdit(TComponent* AOwner) : TcxCustomTimeEdit(AOwner) {}
};

void InitializeTimeEdit();
void FinalizeTimeEdit();
