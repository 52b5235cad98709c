// The time edit control: the kept date, the time typed or stepped part by part, and the digits
// each part accepts.
#include <cmath>

#include "cx/editors-ext/cxDateEdit.h"
#include "cx/editors-ext/cxEditExtConsts.h"
#include "cx/editors-ext/cxTimeEdit.h"
#include "cx/editors/cxDateUtils.h"
#include "cx/editors/cxEditPublishing.h"
#include "cx/foundation/cxClasses.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"

TRENVIK_IMPLEMENT_CLASS(TcxCustomTimeEdit)
TRENVIK_PUBLISHED(TcxTimeEdit) {
  PublishEditValueControl(P);
  P.Property("Time", &TcxCustomTimeEdit::Time, &TcxCustomTimeEdit::SetTime).Stored(false);
}

namespace {

TDateTime TimeFraction(TDateTime AValue) { return std::fabs(AValue - std::trunc(AValue)); }

}  // namespace

TcxCustomTimeEdit::TcxCustomTimeEdit(TComponent* AOwner) : TcxCustomSpinEdit(AOwner) {
  CreateProperties();
}

TDateTime TcxCustomTimeEdit::Time() {
  Variant value;
  if (Focused()) {
    DisplayToEditValue(Variant(Text()), value, true);
  } else {
    value = EditValue();
    TDateTime parsed = 0;
    if (VarIsStr(value)) value = TryStrToDateTime(VarToStr(value), parsed) ? parsed : 0.0;
  }
  return VarIsNull(value) || VarIsEmpty(value) ? 0 : TimeFraction(value.AsDouble());
}

void TcxCustomTimeEdit::SetTime(TDateTime Value) {
  const double sign = keptDate_ >= 0 ? 1 : -1;
  SetEditValue(VarFromDateTime(TimeFraction(Value) * sign + keptDate_));
}

Char TcxCustomTimeEdit::PartAtCaret() {
  int pos = SelStart() + SelLength();
  const int maxLength = ActiveProperties()->MaxLength();
  if (maxLength > 0) pos = std::min(pos, maxLength);
  return cxTimeEditPartAt(pos, ActiveProperties()->TimeFormat(), !ActiveProperties()->ShowsTwelveHours());
}

void TcxCustomTimeEdit::DisplayToEditValue(const Variant& DisplayValue, Variant& EditValue, bool) {
  const TDateTime time = cxTimeEditTextToTime(VarToStr(DisplayValue), ActiveProperties()->TextForm());
  const TDateTime value = time * (keptDate_ >= 0 ? 1 : -1) + keptDate_;
  // A typed time is a date and time as a given value is (a bound date field takes a date); only
  // the zero of an empty or unreadable text stays a number.
  EditValue = value != 0 ? VarFromDateTime(value) : Variant(value);
}

void TcxCustomTimeEdit::PrepareDisplayValue(const Variant& AEditValue, Variant& DisplayValue, bool AEditFocused) {
  const bool tableFormat = !IsInplace() && !VarIsNull(AEditValue);
  ActiveProperties()->PrepareDisplayValue(AEditValue, DisplayValue, AEditFocused || tableFormat);
  // Unfocused, ShowDate puts the value's day before the time of the table's format.
  if (!tableFormat || AEditFocused || !ActiveProperties()->ShowDate() || !VarIsStr(DisplayValue)) return;
  TDateTime value = 0;
  if (cxIsDateEditValue(AEditValue))
    value = AEditValue.AsDateTime();
  else if (!VarIsStr(AEditValue) || !TryStrToDateTime(VarToStr(AEditValue), value))
    return;
  if (DateOfValue(value) != 0) DisplayValue = Variant(DateToStr(value) + u" " + VarToStr(DisplayValue));
}

Variant TcxCustomTimeEdit::ValueOfText(TcxTimeEditTextForm AForm) {
  const TDateTime time = cxTimeEditTextToTime(Text(), AForm);
  return VarFromDateTime(time * (keptDate_ >= 0 ? 1 : -1) + keptDate_);
}

void TcxCustomTimeEdit::InternalSetEditValue(const Variant& Value, bool AValidateEditValue) {
  Variant value = Value;
  TDateTime parsed = 0;
  if (VarIsNull(value) || (AValidateEditValue && !ActiveProperties()->IsEditValueValid(value, false)))
    keptDate_ = 0;
  else if (VarIsStr(Value))
    keptDate_ = TryStrToDateTime(VarToStr(Value), parsed) ? DateOfValue(parsed) : 0;
  else if (cxIsDateEditValue(Value))
    keptDate_ = DateOfValue(Value.AsDateTime());
  inherited::InternalSetEditValue(Value, AValidateEditValue);
}

bool TcxCustomTimeEdit::IsValidChar(Char AChar) {
  if (AChar == u'\b' || AChar == u'.') return true;
  TcxCustomTimeEditProperties* properties = ActiveProperties();
  const String text = Text();
  // A typed digit replaces the character at the selection's start, past a separator the caret stands
  // before: it is judged by the part it lands in.
  const Char separator = FormatSettings().TimeSeparator;
  int pos = SelStart();
  while (pos < static_cast<int>(text.size()) && text[static_cast<size_t>(pos)] == separator) ++pos;
  const Char part = cxTimeEditPartAt(pos + 1, properties->TimeFormat(), !properties->ShowsTwelveHours());
  if (part == u'A') return AChar < 32;
  if (AChar < u'0' || AChar > u'9') return false;
  if (part == u'H') {
    String hours = text.substr(0, 2);
    hours.resize(2, u'0');
    if (pos < 2) hours[static_cast<size_t>(pos)] = AChar;
    const auto valid = [&](const String& AHours) {
      const int hour = (AHours[0] - u'0') * 10 + (AHours[1] - u'0');
      return properties->ShowsTwelveHours() ? hour >= 1 && hour <= 12 : hour <= 23;
    };
    // The other hour digit, when selected, is replaced by the typing too: a time typed over the
    // whole text is judged by the hours it can still make, not by the digit it replaces.
    const int other = 1 - pos;
    if (pos < 2 && other >= SelStart() && other < SelStart() + SelLength()) {
      for (Char digit = u'0'; digit <= u'9'; ++digit) {
        hours[static_cast<size_t>(other)] = digit;
        if (valid(hours)) return true;
      }
      return false;
    }
    return valid(hours);
  }
  // The first digit of minutes and seconds is at most 5.
  if ((part == u'N' && pos == 3) || (part == u'S' && pos == 6)) return AChar <= u'5';
  return true;
}

void TcxCustomTimeEdit::DoEditKeyDown(WORD& Key, TShiftState Shift) {
  if ((Key == VK_BACK || Key == VK_DELETE) && HandleAllocated() && PartAtCaret() == u'A') {
    if (Key == VK_DELETE) {
      if (OnInplaceKeyDown) OnInplaceKeyDown(this, Key, Shift);
      Key = 0;
      return;
    }
    // Only from the designator's first character does Backspace go on into the digits.
    const String text = Text();
    size_t first = static_cast<size_t>(cxTimeEditDigitCount(ActiveProperties()->TimeFormat()));
    while (first < text.size() && text[first] == u' ') ++first;
    if (SelStart() != static_cast<int>(first)) {
      Key = VK_LEFT;
      swallowBackspace_ = true;
    }
  }
  inherited::DoEditKeyDown(Key, Shift);
}

void TcxCustomTimeEdit::DoEditKeyPress(Char& Key) {
  if (swallowBackspace_ && Key == u'\b') {
    swallowBackspace_ = false;
    Key = 0;
    return;
  }
  swallowBackspace_ = false;
  inherited::DoEditKeyPress(Key);
}

double TcxCustomTimeEdit::GetIncrement(bool ADown) {
  TcxCustomTimeEditProperties* properties = ActiveProperties();
  const Char part = PartAtCaret();
  const double step = part == u'N' ? EncodeTime(0, 1, 0, 0) : part == u'S' ? EncodeTime(0, 0, 1, 0) : EncodeTime(1, 0, 0, 0);
  if (part == u'A') return Time() >= 0.5 ? -0.5 : 0.5;
  double increment = ADown ? -step : step;
  // One step from a bound the step lands exactly on it (no rounding beside it).
  if (properties->MaxValue() != properties->MinValue()) {
    const double current = Time();
    if (ADown && Text() == properties->FormatTime(properties->MinValue() + step))
      increment = properties->MinValue() - current;
    if (!ADown && Text() == properties->FormatTime(properties->MaxValue() - step))
      increment = properties->MaxValue() - current;
  }
  return increment;
}

bool TcxCustomTimeEdit::DoIncrement(bool ADown) {
  if (HandleAllocated()) {
    const Char part = PartAtCaret();
    const int n = cxTimeEditDigitCount(ActiveProperties()->TimeFormat());
    if (part == u'A') {
      const String text = Text();
      size_t first = static_cast<size_t>(n);
      while (first < text.size() && text[first] == u' ') ++first;
      SetSelStart(static_cast<int>(first));
      SetSelLength(static_cast<int>(text.size() - first));
    } else {
      SetSelStart(part == u'H' ? 0 : part == u'N' ? 3 : 6);
      SetSelLength(1);
    }
  }
  return inherited::DoIncrement(ADown);
}

void TcxCustomTimeEdit::InternalSetDisplayValue(const Variant& Value) {
  if (HandleAllocated())
    inherited::InternalSetDisplayValue(Value);
  else
    TcxCustomTextEdit::InternalSetDisplayValue(Value);
}

void TcxCustomTimeEdit::PropertiesChanged(TObject* Sender) {
  // The mask's mode works on the window: without one the change waits for CreateHandle.
  if (!HandleAllocated()) return;
  const TcxTimeEditTextForm form = ActiveProperties()->TextForm();
  // The new mask put over a text of the old form would read as another time ("02:30:15 PM" cut to
  // the minutes' mask is "02:30 :1"): the time the text shows comes back in the new form.
  const bool reform = Focused() && form != textForm_;
  const Variant shown = reform ? ValueOfText(textForm_) : Variant();
  textForm_ = form;
  if (!Focused()) SynchronizeDisplayValue();
  inherited::PropertiesChanged(Sender);
  if (reform) InternalSetEditValue(shown, false);
}

void TcxCustomTimeEdit::CreateHandle() {
  inherited::CreateHandle();
  PropertiesChanged(nullptr);
}

void TcxCustomTimeEdit::FormatChanged() {
  // The focused text was read as it was typed, under the settings of then: the time it stood for
  // is shown again in the new form, not the old text re-read through the new mask.
  const Variant shown = EditValue();
  ActiveProperties()->UpdateTimeMask();
  textForm_ = ActiveProperties()->TextForm();
  PropertiesChanged(nullptr);
  if (HandleAllocated() && Focused()) InternalSetEditValue(shown, false);
}

void InitializeTimeEdit() {
  GetRegisteredEditProperties()->Register(TcxTimeEditProperties::StaticClass(),
                                          cxGetResourceString(cxSEditTimeEditDescription));
}

void FinalizeTimeEdit() { GetRegisteredEditProperties()->Unregister(TcxTimeEditProperties::StaticClass()); }
