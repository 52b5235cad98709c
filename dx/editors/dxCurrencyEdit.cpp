/*
 * Keeps an amount as the text of the edit and converts it on demand, so there is no separate
 * number to hold in step. TextToValue reads the text, and SetValue clamps a number and writes it
 * back. Changed bounds and validation both go through ReapplyValue, which is one such round trip.
 * Typing and pasting are checked on the text they would produce, before it goes in. Bits in
 * StoredValues tell which bounds and format were set explicitly and must survive a refresh of the
 * defaults.
 */
#include "dx/editors/dxCurrencyEdit.h"

#include <cfloat>
#include <algorithm>
#include <cmath>

#include "dx/editors/dxEditorRoutines.h"
#include "platform/forms/native/NativeCommon.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/FloatUnderflow.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/StrUtils.h"
#include "platform/win/Windows.h"

TRENVIK_IMPLEMENT_CLASS(TdxInplaceCurrencyEdit)

TRENVIK_MESSAGE_MAP(TdxInplaceCurrencyEdit) {
  M.On(WM_PASTE, &TdxInplaceCurrencyEdit::WMPaste);
  M.On(CM_WININICHANGE, &TdxInplaceCurrencyEdit::CMWinIniChange);
}

TdxInplaceEditClass TdxInplaceCurrencyEdit::StaticEditClass() {
  static const TdxEditClassOf<TdxInplaceCurrencyEdit, TdxTextEditMetaClass> c("TdxInplaceCurrencyEdit");
  return &c;
}

TdxInplaceCurrencyEdit::TdxInplaceCurrencyEdit(TComponent* AOwner, TdxInplaceEditClass Class)
    : TdxInplaceMaskEdit(AOwner, Class), displayFormat_(GetDefaultCurrencyDisplayFormat()) {
  // Without csSetCaption, naming the control does not copy the name into its text, where an amount
  // belongs.
  SetControlStyle(ControlStyle() - TControlStyle{csSetCaption});
}

// --- Value ---

bool TdxInplaceCurrencyEdit::TextToValue(const String& Text, double& Value) {
  const Char thousands = FormatSettings().ThousandSeparator;
  String text;
  // Separators are dropped wherever they stand: in en-US both "1,234.5" and "12,34.5" read as
  // 1234.5.
  for (Char c : Text)
    if (c != thousands) text += c;
  double v = 0;
  if (!TryStrToFloat(text, v)) return false;
  const double magnitude = std::fabs(v);
  if (v != 0 && (magnitude < DBL_MIN || magnitude > DBL_MAX)) return false;
  // A number too small for a double converts to 0.
  if (IsUnderflowedFloatText(text, v)) return false;
  Value = v;
  return true;
}

double TdxInplaceCurrencyEdit::GetValue() {
  const String text = Text();
  if (text.empty()) return 0;
  double v = 0;
  // Empty text counts as 0, but text that does not read as a number, such as a lone "-", counts as
  // the minimum.
  return TextToValue(text, v) ? v : bounds_.Min;
}

void TdxInplaceCurrencyEdit::SetValue(double Value) {
  TdxModifiedScope keep(*this);
  // ffGeneral writes no thousands separators and no trailing zeros, so 1234.50 becomes "1234.5" in
  // en-US. DecimalPlaces plays no part here; it limits typing only.
  const String text = FloatToStrF(bounds_.Clamp(Value), ffGeneral, 15, 0);
  if (text != Text()) SetText(text);
}

void TdxInplaceCurrencyEdit::SetMaxValue(double Value) {
  if (bounds_.SetMax(Value)) ReapplyValue();
}

void TdxInplaceCurrencyEdit::SetMinValue(double Value) {
  if (bounds_.SetMin(Value)) ReapplyValue();
}

void TdxInplaceCurrencyEdit::SetMinMax(double Min, double Max) {
  bounds_.SetMinMax(Min, Max);
  ReapplyValue();
}

void TdxInplaceCurrencyEdit::SetMinMaxValues(double Min, double Max) {
  // Marks both bounds as explicit, so UpdateDataDefaults leaves them alone. SetMinMax sets no
  // bits, because the defaults are applied through it too.
  SetStoredValues(StoredValues() | dxsvCurrencyMinValue | dxsvCurrencyMaxValue);
  SetMinMax(Min, Max);
}

String TdxInplaceCurrencyEdit::GetDefaultDisplayFormat() { return GetDefaultCurrencyDisplayFormat(); }

// Leaves dxsvDisplayFormat untouched, so a default format applied here can still be replaced by a
// later default; SetDisplayFormat sets the bit first.
void TdxInplaceCurrencyEdit::ApplyDisplayFormat(const String& Value) {
  if (displayFormat_ == Value) return;
  displayFormat_ = Value;
  InvalidateEditor();
}

void TdxInplaceCurrencyEdit::SetDisplayFormat(const String& Value) {
  SetStoredValues(StoredValues() | dxsvDisplayFormat);
  ApplyDisplayFormat(Value);
}

void TdxInplaceCurrencyEdit::SetNullable(bool Value) {
  if (nullable_ == Value) return;
  nullable_ = Value;
  InvalidateEditor();
}

void TdxInplaceCurrencyEdit::SetNullString(const String& Value) {
  if (nullString_ == Value) return;
  nullString_ = Value;
  InvalidateEditor();
}

void TdxInplaceCurrencyEdit::UpdateDataDefaults() {
  TdxInplaceMaskEdit::UpdateDataDefaults();
  const Byte stored = StoredValues();
  if (!(stored & dxsvDisplayFormat)) ApplyDisplayFormat(GetDefaultDisplayFormat());
  // With neither bound explicit, both change in one call and the value is clamped once, against
  // the new pair. Otherwise only the bound whose bit is missing takes its default.
  if (!(stored & (dxsvCurrencyMinValue | dxsvCurrencyMaxValue))) {
    SetMinMax(GetDefaultMinValue(), GetDefaultMaxValue());
  } else {
    if (!(stored & dxsvCurrencyMaxValue)) SetMaxValue(GetDefaultMaxValue());
    if (!(stored & dxsvCurrencyMinValue)) SetMinValue(GetDefaultMinValue());
  }
}

void TdxInplaceCurrencyEdit::RestoreDefaults() {
  TdxInplaceMaskEdit::RestoreDefaults();
  ApplyDisplayFormat(GetDefaultDisplayFormat());
  SetMinMax(GetDefaultMinValue(), GetDefaultMaxValue());
}

void TdxInplaceCurrencyEdit::ValidateEdit() {
  TdxInplaceMaskEdit::ValidateEdit();
  // Only a modified text is clamped. An empty one stays empty when nullable_ is set; otherwise it
  // becomes 0, brought within the bounds.
  if (GetModified() && (!Text().empty() || !nullable_)) ReapplyValue();
}

void TdxInplaceCurrencyEdit::GetEditValue(Variant& Value, bool FromDefinition) {
  TdxInplaceMaskEdit::GetEditValue(Value, FromDefinition);
  if (displayFormat_.empty()) return;
  const String text = Text();
  if (text.empty()) {
    Value = nullable_ ? Variant(nullString_) : Variant(FormatFloat(displayFormat_, 0));
    return;
  }
  double v = 0;
  if (!TextToValue(text, v)) v = 0;
  Value = FormatFloat(displayFormat_, v);
}

void TdxInplaceCurrencyEdit::GetEditingValue(Variant& Value) {
  if (nullable_ && Text().empty()) {
    // An empty amount is stored as Null; nullString_ is only what GetEditValue shows for it.
    Value = Null();
    return;
  }
  TdxInplaceMaskEdit::GetEditingValue(Value);
}

// --- Typing ---

bool TdxInplaceCurrencyEdit::IsValidValueChar(Char Key) {
  const TFormatSettings& fs = FormatSettings();
  const bool allowed = Key == u'+' || Key == u'-' || (Key >= u'0' && Key <= u'9') || Key == u'E' || Key == u'e' ||
                       Key == fs.DecimalSeparator || (UseThousandSeparator && Key == fs.ThousandSeparator);
  if (!allowed) return false;
  const String text = Text();
  const int start = GetSelectionStart();
  const int length = GetSelectionLength();
  String rest = text;
  rest.erase(static_cast<size_t>(start), static_cast<size_t>(length));
  // A minus sign alone is not yet a number and would fail the conversion below, so it is let in
  // here to start a negative amount.
  if (Key == u'-' && rest.empty()) return true;
  String candidate = rest;
  candidate.insert(static_cast<size_t>(start), 1, Key);
  const size_t separator = candidate.find(fs.DecimalSeparator);
  if (separator != String::npos) {
    // Decimals end at the exponent: "1.25E3" has two, not four. With DecimalPlaces at 2, a 5 typed
    // after "12.34" makes three and is refused.
    size_t end = candidate.find_first_of(u"Ee", separator);
    if (end == String::npos) end = candidate.size();
    if (end - separator - 1 > DecimalPlaces) return false;
  }
  double v = 0;
  return TextToValue(candidate, v);
}

void TdxInplaceCurrencyEdit::KeyPress(Char& Key) {
  if (RefuseSurrogateHalf(Key)) return;
  const TFormatSettings& fs = FormatSettings();
  const bool thousands = UseThousandSeparator && Key == fs.ThousandSeparator;
  // Either key types the locale's decimal separator, unless it is the thousands separator and
  // those are allowed.
  if (!thousands && (Key == u',' || Key == u'.')) Key = fs.DecimalSeparator;
  // Control characters such as Backspace (8) skip the check and reach the base class.
  if (Key >= 32 && !IsValidValueChar(Key)) {
    MessageBeep(0);
    Key = 0;
    return;
  }
  TdxInplaceMaskEdit::KeyPress(Key);
}

void TdxInplaceCurrencyEdit::WMPaste(TMessage& Message) {
  if (!IsEditable()) return;
  String clip;
  if (!GetClipboardText(Handle(), &clip)) return;
  // Only a paste that leaves a number goes in; a refused one leaves the text as it was, unreported.
  int start = 0, end = 0;
  GetSelectionRange(start, end);
  const String text = Text();
  String result = text.substr(0, start) + clip + text.substr(std::min<size_t>(end, text.size()));
  if (MaxLength() > 0 && static_cast<int>(result.size()) > MaxLength()) result.resize(MaxLength());
  // The plain conversion, separators kept: "7,25" pasted in en-US would otherwise read as 725.
  double v = 0;
  if (!TryStrToFloat(result, v)) {
    SelectAll();
    return;
  }
  inherited::Dispatch(Message);
}

// The amount typed in the old locale's form is shown in the new one, as the same amount.
void TdxInplaceCurrencyEdit::CMWinIniChange(TMessage& Message) {
  inherited::Dispatch(Message);
  FollowNumberForm(numberForm_);
  // A default format follows the new locale; an explicit one stays.
  if (!(StoredValues() & dxsvDisplayFormat)) ApplyDisplayFormat(GetDefaultDisplayFormat());
}
