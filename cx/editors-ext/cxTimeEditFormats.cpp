// The time edit's formats and masks, its parts under the caret, and its settings.
#include <cmath>

#include "cx/editors-ext/cxEditExtConsts.h"
#include "cx/editors-ext/cxDateEdit.h"
#include "cx/editors-ext/cxTimeEdit.h"
#include "cx/editors/cxDateUtils.h"
#include "cx/editors/cxEditPublishing.h"
#include "cx/editors/cxEditScopes.h"
#include "cx/foundation/cxClasses.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"

// Turns a time precision and an hour form into the display format, edit mask, caret part and text
// parsing of the time edit, and keeps the settings that choose among them. The free functions
// share one layout of two-digit groups with single separators, so digit counts, format strings and
// caret positions must agree. The properties class feeds its precision and effective hour form
// into those functions. Setters that affect the layout rebuild the mask before announcing the
// change. Values are shown and validated through the same formatting.
TRENVIK_IMPLEMENT_CLASS(TcxCustomTimeEditProperties)

using TimeProps = TcxCustomTimeEditProperties;
TRENVIK_PUBLISHED(TcxTimeEditProperties) {
  PublishAlignmentObject(P);
  PublishAutoSelect(P, true);
  PublishBeepOnError(P);
  PublishHideSelection(P);
  PublishImmediatePost(P);
  PublishReadOnly(P);
  // The three defaults below equal the initial values of the fields in the header; change both
  // together.
  P.Property("ShowDate", &TimeProps::ShowDate, &TimeProps::SetShowDate).Default(false);
  P.Property("TimeFormat", &TimeProps::TimeFormat, &TimeProps::SetTimeFormat).Default(tfHourMinSec);
  P.Property("Use24HourFormat", &TimeProps::Use24HourFormat, &TimeProps::SetUse24HourFormat).Default(true);
  PublishUseCtrlIncrement(P);
  PublishUseLeftAlignmentOnEditing(P);
  PublishEditValueEvents(P);
}

namespace {

String TrimTrailingBlanks(String AText) {
  while (!AText.empty() && AText.back() == u' ') AText.pop_back();
  return AText;
}

}  // namespace

// Relies on the enum's order: each coarser precision drops a separator and two digits, giving 8, 5
// and 2.
int cxTimeEditDigitCount(TcxTimeEditTimeFormat AFormat) { return 8 - 3 * static_cast<int>(AFormat); }

String cxTimeEditDisplayFormat(TcxTimeEditTimeFormat AFormat, bool AUse24Hour) {
  static const char16_t* const kFormats[] = {u"hh:nn:ss", u"hh:nn", u"hh"};
  // Indexed by the enum value, so the entries must stay in its declared order.
  const String format = kFormats[AFormat];
  return AUse24Hour ? format : format + u" ampm";
}

String cxTimeEditMask(TcxTimeEditTimeFormat AFormat, bool AUse24Hour) {
  const String digits = String(u"00:00:00").substr(0, static_cast<size_t>(cxTimeEditDigitCount(AFormat)));
  if (AUse24Hour) return digits + u";1;0";
  // Each character of the designator is any character; blanks stay blanks.
  const String sample = FormatDateTime(u"hh:mm:ss AMPM", 1.5);
  String designator;
  for (size_t i = 8; i < sample.size(); ++i) designator += sample[i] == u' ' ? u' ' : u'c';
  return digits + TrimTrailingBlanks(designator) + u";1;0";
}

// The caret is matched with the character on its left, counting from 1. In "HH:NN:SS" caret 4
// gives 'N', while caret 3 meets the colon and falls back to position 2, 'H'. Caret 0 also ends up
// as 'H'.
Char cxTimeEditPartAt(int ACaret, TcxTimeEditTimeFormat AFormat, bool AUse24Hour) {
  if (ACaret > cxTimeEditDigitCount(AFormat)) return u'A';
  String format = cxTimeEditDisplayFormat(AFormat, AUse24Hour);
  for (Char& c : format) c = static_cast<Char>(std::towupper(c));
  auto partAt = [&](int APos) { return APos >= 1 && APos <= static_cast<int>(format.size()) ? format[APos - 1] : u' '; };
  Char c = partAt(ACaret);
  if (c != u'H' && c != u'N' && c != u'S') c = partAt(std::max(1, ACaret - 1));
  return c == u'N' || c == u'S' ? c : u'H';
}

TDateTime cxTimeEditTextToTime(const String& AText, TcxTimeEditTextForm AForm) {
  const size_t n = static_cast<size_t>(cxTimeEditDigitCount(AForm.Format));
  String s = AForm.TwelveHours ? AText.substr(0, n) : AText;
  // Hours alone get zero minutes before the designator is put back: "02 PM" is cut to "02", grows
  // to "02:00" and is parsed as "02:00 PM".
  if (s.size() == 2) s += String(1, FormatSettings().TimeSeparator) + u"00";
  if (AForm.TwelveHours && AText.size() > n) s += AText.substr(n);
  TDateTime time = 0;
  if (!s.empty() && !TryStrToTime(s, time)) time = 0;
  return time;
}

// --- Properties ---

TcxCustomTimeEditProperties::TcxCustomTimeEditProperties(TPersistent* AOwner) : TcxCustomSpinEditProperties(AOwner) {
  SetValueType(vtFloat);
  SetIgnoreMaskBlank(true);
  SetMinValue(0);
  SetMaxValue(EncodeTime(23, 59, 59, 0));
  UpdateTimeMask();
}

void TcxCustomTimeEditProperties::Assign(TPersistent* Source) {
  // The scope spans the inherited copy and the three setters, so their changes are grouped in one
  // update.
  TcxUpdateScope update(this);
  inherited::Assign(Source);
  auto* source = dynamic_cast<TcxCustomTimeEditProperties*>(Source);
  if (!source) return;
  SetShowDate(source->ShowDate());
  SetTimeFormat(source->TimeFormat());
  SetUse24HourFormat(source->Use24HourFormat());
}

void TcxCustomTimeEditProperties::SetShowDate(bool Value) {
  if (showDate_ == Value) return;
  showDate_ = Value;
  Changed();
}

void TcxCustomTimeEditProperties::SetTimeFormat(TcxTimeEditTimeFormat Value) {
  if (timeFormat_ == Value) return;
  timeFormat_ = Value;
  UpdateTimeMask();
  Changed();
}

void TcxCustomTimeEditProperties::SetUse24HourFormat(bool Value) {
  if (use24HourFormat_ == Value) return;
  use24HourFormat_ = Value;
  UpdateTimeMask();
  Changed();
}

void TcxCustomTimeEditProperties::UpdateTimeMask() {
  // The earlier lock state is restored rather than cleared, so a caller that already holds the
  // lock keeps it.
  const bool locked = IsChangedLocked();
  SetChangedLocked(true);
  SetMaskKind(emkStandard);
  SetEditMask(cxTimeEditMask(timeFormat_, !ShowsTwelveHours()));
  SetChangedLocked(locked);
}

bool TcxCustomTimeEditProperties::ShowsTwelveHours() const {
  const TFormatSettings& settings = FormatSettings();
  // One non-empty designator is enough, because the two halves of the day still read differently.
  return !use24HourFormat_ && !(settings.TimeAMString.empty() && settings.TimePMString.empty());
}

String TcxCustomTimeEditProperties::FormatTime(TDateTime AValue) const {
  // An empty designator for one half of the day would otherwise leave the format's blank at the
  // end.
  return TrimTrailingBlanks(FormatDateTime(cxTimeEditDisplayFormat(timeFormat_, !ShowsTwelveHours()), AValue));
}

bool TcxCustomTimeEditProperties::ValueRequired() {
  return DefaultValuesProvider() && DefaultValuesProvider()->DefaultRequired();
}

// On success the text is rewritten in the current format, which drops any date in it; on failure
// it stays untouched. Empty text passes unless a value is required.
bool TcxCustomTimeEditProperties::IsDisplayValueValid(Variant& DisplayValue, bool) {
  const String text = VarToStr(DisplayValue);
  if (text.empty()) return !ValueRequired();
  TDateTime value = 0;
  if (!TryStrToDateTime(text, value)) return false;
  DisplayValue = FormatTime(value);
  return true;
}

bool TcxCustomTimeEditProperties::IsEditValueValid(Variant& EditValue, bool AEditFocused) {
  // A string is normalised in place here too, so a caller that still needs its date must keep the
  // original, as InternalSetEditValue does.
  if (VarIsStr(EditValue)) return IsDisplayValueValid(EditValue, AEditFocused);
  if (VarIsNull(EditValue)) return !ValueRequired();
  return cxIsDateEditValue(EditValue);
}

void TcxCustomTimeEditProperties::PrepareDisplayValue(const Variant& AEditValue, Variant& DisplayValue,
                                                      bool AEditFocused) {
  if (VarIsNull(AEditValue)) {
    DisplayValue = AEditFocused ? FormatTime(0) : String();
    return;
  }
  if (!cxIsDateEditValue(AEditValue) && !VarIsStr(AEditValue))
    throw EConvertError(cxGetResourceString(cxSTimeEditConvertError));
  TDateTime value = 0;
  if (VarIsStr(AEditValue)) {
    // A text that is no date and time shows as it is (never as the current time).
    if (!TryStrToDateTime(VarToStr(AEditValue), value)) {
      DisplayValue = VarToStr(AEditValue);
      return;
    }
  } else {
    value = AEditValue.AsDateTime();
  }
  String text;
  // The control also passes true for a stand-alone edit without focus, to get the table's format.
  // Otherwise a non-zero value takes the locale's own format: with ShowDate on, 1.5 shows date and
  // time, but 0.5 has no day and shows the time alone.
  if (AEditFocused || value == 0)
    text = FormatTime(value);
  else if (showDate_ && DateOfValue(value) != 0)
    text = DateTimeToStr(value);
  else
    text = TimeToStr(value);
  DisplayValue = TrimTrailingBlanks(text);
}

TClass TcxCustomTimeEditProperties::GetContainerClass() { return TcxTimeEdit::StaticClass(); }
