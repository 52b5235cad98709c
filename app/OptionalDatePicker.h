// A date picker that may hold no date (a birth date not given): it then shows an empty field. A date
// typed, stepped or chosen in its calendar gives it one; Delete or Backspace takes it away again.
#pragma once

#include "platform/forms/DateTimePicker.h"
#include "platform/rtl/Variant.h"

class TOptionalDatePicker : public TDateTimePicker {
  TRENVIK_CLASS(TOptionalDatePicker, TDateTimePicker);

 public:
  explicit TOptionalDatePicker(TComponent* AOwner) : TDateTimePicker(AOwner) {}

  bool HasDate() const { return hasDate_; }
  // The date, or Null when there is none.
  Variant DateValue() const;
  // Null, an empty value or day 0 (how a missing date was once stored) leave the picker empty.
  void SetDateValue(const Variant& Value);

 protected:
  void Paint() override;
  void KeyDown(WORD& Key, TShiftState Shift) override;
  void Change() override;

 private:
  void SetHasDate(bool Value);

  bool hasDate_ = true;
};
