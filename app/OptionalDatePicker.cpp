/*
 * Keeps a flag beside the inherited date: with the flag off the date stays set underneath, but
 * DateValue gives Null and Paint covers the text.
 */
#include "app/OptionalDatePicker.h"

#include "platform/rtl/DateTime.h"
#include "platform/win/Windows.h"

TRENVIK_IMPLEMENT_CLASS(TOptionalDatePicker)

Variant TOptionalDatePicker::DateValue() const { return hasDate_ ? VarFromDateTime(Date()) : Null(); }

void TOptionalDatePicker::SetDateValue(const Variant& Value) {
  const bool given = !VarIsNull(Value) && !VarIsEmpty(Value) && Value.AsDateTime() != 0;
  // Without a date the calendar and the arrow keys start from today.
  SetDateTime(given ? Value.AsDateTime() : DateOf(Now()));
  SetHasDate(given);
}

void TOptionalDatePicker::SetHasDate(bool Value) {
  if (hasDate_ == Value) return;
  hasDate_ = Value;
  Invalidate();
}

void TOptionalDatePicker::Paint() {
  TDateTimePicker::Paint();
  if (hasDate_) return;
  // The fields are painted over, the drop-down button stays.
  RECT text = ClientRect();
  text.right -= GetSystemMetrics(SM_CXVSCROLL);
  Canvas()->Brush()->SetColor(Enabled() ? Color() : clBtnFace);
  Canvas()->FillRect(text);
}

void TOptionalDatePicker::KeyDown(WORD& Key, TShiftState Shift) {
  if ((Key == VK_DELETE || Key == VK_BACK) && !DroppedDown() && Shift.Empty()) {
    Key = 0;
    // An already empty picker swallows the key and reports no change.
    if (!hasDate_) return;
    SetHasDate(false);
    // The base's Change is called directly: the override would set the flag again.
    TDateTimePicker::Change();
    return;
  }
  TDateTimePicker::KeyDown(Key, Shift);
}

void TOptionalDatePicker::Change() {
  // Set first, so that a handler reading DateValue during the base's Change gets the new date, not
  // Null.
  SetHasDate(true);
  TDateTimePicker::Change();
}
