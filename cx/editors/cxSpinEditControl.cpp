#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "cx/editors/cxEditScopes.h"
#include "cx/editors/cxEditPublishing.h"
#include "cx/editors/cxSpinEdit.h"
#include "platform/forms/native/NativeCommon.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/win/Focus.h"
#include "platform/win/Input.h"
#include "platform/win/Shell.h"

TRENVIK_IMPLEMENT_CLASS(TcxCustomSpinEdit)

namespace {

// A sum of steps as the text shows it (15 significant digits): 0.2 + 0.1 is the 0.3 a user sees and
// may reach as a maximum, not the binary residue a hair above it.
double AsShownDigits(double AValue) {
  if (!std::isfinite(AValue)) return AValue;
  char digits[32];
  std::snprintf(digits, sizeof digits, "%.15g", AValue);
  return std::strtod(digits, nullptr);
}

}  // namespace
TRENVIK_PUBLISHED(TcxSpinEdit) {
  PublishAutoSize(P);
  PublishBeepOnEnter(P);
  PublishEditControl(P, false);
  P.Property("Value", &TcxSpinEdit::Value, &TcxSpinEdit::SetValue).Stored(&TcxSpinEdit::IsValueStored);
}

bool TcxSpinEdit::IsValueStored() const {
  // Reading the value converts the text; it changes nothing.
  const Variant value = const_cast<TcxSpinEdit*>(this)->GetValue();
  return !(VarIsNumeric(value) && value.AsDouble() == 0);
}

TClass TcxCustomSpinEditProperties::GetContainerClass() { return TcxSpinEdit::StaticClass(); }

TcxEditStyleClass TcxCustomSpinEditProperties::GetStyleClass() { return cxEditStyleClass<TcxButtonEditStyle>(); }

TcxCustomSpinEdit::TcxCustomSpinEdit(TComponent* AOwner) : TcxCustomMaskEdit(AOwner) {
  CreateProperties();
  SetEditValue(Variant(Integer(0)));
  GetFormatController()->AddListener(this);
}

TcxCustomSpinEdit::~TcxCustomSpinEdit() { GetFormatController()->RemoveListener(this); }

void TcxCustomSpinEdit::FormatChanged() {
  const Char typedSeparator = std::exchange(decimalSeparator_, FormatSettings().DecimalSeparator);
  if (!HandleAllocated()) return;
  // The value is shown again with the new decimal separator (a focused text left as it was would be
  // read in the new locale when the focus leaves); a number being typed keeps its meaning.
  if (Focused() && ModifiedAfterEnter())
    TakeNewDecimalSeparator(typedSeparator);
  else
    RedisplayInNewFormat();
}

void TcxCustomSpinEdit::TakeNewDecimalSeparator(Char AOld) {
  const Char separator = decimalSeparator_;
  TcxCustomSpinEditProperties* properties = ActiveProperties();
  if (AOld == separator || properties->ValueType() != vtFloat || !properties->ValidatesNumericText()) return;
  String text = Text();
  std::replace(text.begin(), text.end(), AOld, separator);
  if (text == Text()) return;
  // The separator is one character either way: the caret and the selection stay where they were.
  const int selStart = SelStart();
  const int selLength = SelLength();
  SetInternalDisplayValue(Variant(text));
  TcxCustomTextEdit::SetSelStart(selStart);
  TcxCustomTextEdit::SetSelLength(selLength);
}

Variant TcxCustomSpinEdit::MinimumOfValueType() {
  TcxCustomSpinEditProperties* properties = ActiveProperties();
  const double minimum = properties->MinValue();
  return properties->ValueType() == vtFloat ? Variant(minimum) : Variant(static_cast<Integer>(std::trunc(minimum)));
}

double TcxCustomSpinEdit::GetIncrement(bool ADown) {
  TcxCustomSpinEditProperties* properties = ActiveProperties();
  double increment = properties->Increment;
  if (properties->ValueType() == vtInt) increment = std::nearbyint(increment);  // halves to even
  return ADown ? -increment : increment;
}

void TcxCustomSpinEdit::DisplayToEditValue(const Variant& DisplayValue, Variant& EditValue, bool) {
  TcxCustomSpinEditProperties* properties = ActiveProperties();
  const String text = VarToStr(DisplayValue);
  double number = 0;
  if (!text.empty()) {
    EditValue = cxSpinTextToNumber(text, properties->ValueType(), number) ? properties->ToValueType(number)
                                                                           : MinimumOfValueType();
    return;
  }
  const auto& provider = properties->DefaultValuesProvider();
  EditValue = provider && provider->DefaultRequired() ? MinimumOfValueType() : Null();
}

Variant TcxCustomSpinEdit::GetValue() {
  TcxCustomSpinEditProperties* properties = ActiveProperties();
  if (Focused()) {
    Variant value;
    DisplayToEditValue(Variant(Text()), value, IsEditFocused());
    return VarIsNumeric(value) ? value : properties->ToValueType(properties->MinValue());
  }
  const Variant& stored = EditValue();
  double number = 0;
  if (VarIsNumeric(stored)) return properties->ToValueType(stored.AsDouble());
  if (VarIsStr(stored) && cxSpinTextToNumber(VarToStr(stored), properties->ValueType(), number))
    return properties->ToValueType(number);
  return properties->ToValueType(properties->MinValue());
}

void TcxCustomSpinEdit::SetValue(const Variant& Value) {
  if (VarIsNull(Value)) return;
  if (Focused()) {
    Variant display = VarToStr(Value);
    SetValidatedDisplayValue(display);
    return;
  }
  Variant value = Value;
  // A form file may give the value before the value type and bounds it is checked against: it is
  // taken as stored.
  if (IsLoading() || ActiveProperties()->IsEditValueValid(value, false)) SetEditValue(value);
}

bool TcxCustomSpinEdit::DoIncrement(bool ADown) {
  TcxCustomSpinEditProperties* properties = ActiveProperties();
  double value = GetValue().AsDouble() + GetIncrement(ADown);
  if (properties->ValidatesNumericText()) value = AsShownDigits(value);
  if (properties->MaxValue() != properties->MinValue() &&
      (value < properties->MinValue() || value > properties->MaxValue()))
    return false;
  if (!DoEditing()) return false;
  const String oldText = Text();
  Variant display;
  properties->PrepareDisplayValue(Variant(value), display, IsEditFocused());
  const int selStart = MaskSelStart();
  const int selLength = MaskSelLength();
  // The new value's handlers may free the edit: the step is then taken, and nothing more.
  const TWeakComponent<TcxCustomSpinEdit> self(this);
  SetValidatedDisplayValue(display);
  if (!self) return true;
  if (Text() == oldText) return false;
  SetModifiedAfterEnter(true);
  if (properties->PreserveSelectionOnIncrement()) {
    TcxCustomTextEdit::SetSelStart(selStart);
    TcxCustomTextEdit::SetSelLength(selLength);
  } else {
    TcxCustomTextEdit::SetSelStart(static_cast<int>(Text().size()));
  }
  if (properties->ImmediatePost() && CanPostEditValue() && ValidateEdit(true)) PostEditValue();
  return true;
}

bool TcxCustomSpinEdit::DoEditing() { return ActiveProperties()->CanEdit && inherited::DoEditing(); }

void TcxCustomSpinEdit::DoEditKeyDown(WORD& Key, TShiftState Shift) {
  TcxCustomSpinEditProperties* properties = ActiveProperties();
  const bool arrow = Key == VK_UP || Key == VK_DOWN;
  if (arrow && (!properties->UseCtrlIncrement || Shift.Contains(ssCtrl))) {
    if (!DataBinding()->GetModified() && !DoEditing()) return;
    const bool down = Key == VK_DOWN;
    SetArrowKeyState(down ? 2 : 1);
    if (HandleAllocated() && GetCapture() == Handle()) ReleaseCapture();
    DoIncrement(down);
    Key = 0;
    return;
  }
  StopTracking();
  if (Key != 0) inherited::DoEditKeyDown(Key, Shift);
}

void TcxCustomSpinEdit::DoEditKeyUp(WORD& Key, TShiftState Shift) {
  const WORD key = Key;
  inherited::DoEditKeyUp(Key, Shift);
  if (key == VK_UP || key == VK_DOWN) StopTracking();
}

bool TcxCustomSpinEdit::IsValidChar(Char AChar) {
  TcxCustomSpinEditProperties* properties = ActiveProperties();
  if (!properties->CanEdit && (AChar >= 32 || AChar == 8)) return false;
  if (AChar < 32 || (AChar >= u'0' && AChar <= u'9') || AChar == u'+' || AChar == u'-') return true;
  return properties->ValueType() == vtFloat && AChar == FormatSettings().DecimalSeparator;
}

bool TcxCustomSpinEdit::IsNumberPrefix(const String& AText) {
  const Char separator = FormatSettings().DecimalSeparator;
  bool separatorSeen = false;
  for (size_t i = 0; i < AText.size(); ++i) {
    const Char c = AText[i];
    if (c >= u'0' && c <= u'9') continue;
    if ((c == u'-' || c == u'+') && i == 0) continue;
    if (c == separator && ActiveProperties()->ValueType() == vtFloat && !separatorSeen) {
      separatorSeen = true;
      continue;
    }
    return false;
  }
  return true;
}

bool TcxCustomSpinEdit::AcceptsReplacement(const String& AInserted) {
  // A text that is no plain number (a time) is kept in shape by its mask and its own key checks.
  if (!ActiveProperties()->ValidatesNumericText()) return true;
  String text = Text();
  text.replace(static_cast<size_t>(MaskSelStart()), static_cast<size_t>(MaskSelLength()), AInserted);
  return IsNumberPrefix(text);
}

void TcxCustomSpinEdit::DoEditKeyPress(Char& Key) {
  if (Key == u',' || Key == u'.') Key = FormatSettings().DecimalSeparator;
  // The text goes into queries: it may only ever hold a number or the start of one.
  const bool refused = (Key == 8 || Key >= 32) && (!IsValidChar(Key) || (Key >= 32 && !AcceptsReplacement(String(1, Key))));
  if (refused) {
    Key = 0;
    MessageBeep(MB_OK);
    return;
  }
  inherited::DoEditKeyPress(Key);
}

void TcxCustomSpinEdit::PasteFromClipboard() {
  String clip;
  if (!HandleAllocated() || !GetClipboardText(Handle(), &clip)) return;
  if (!ActiveProperties()->CanEdit || !AcceptsReplacement(clip)) {
    MessageBeep(MB_OK);
    return;
  }
  inherited::PasteFromClipboard();
}

void TcxCustomSpinEdit::PropertiesChanged(TObject* Sender) {
  inherited::PropertiesChanged(Sender);
  if (!Mode() || !DataBinding()) return;
  TcxCustomSpinEditProperties* properties = ActiveProperties();
  if (!DataBinding()->IsEditDesigning() && ModifiedAfterEnter() && properties->MaxValue() != properties->MinValue())
    FitValueToBounds();
  // The shown text follows the settings it is written in (a value type read after the value).
  if (!Focused()) SynchronizeDisplayValue();
}

void TcxCustomSpinEdit::FitValueToBounds() {
  TcxCustomSpinEditProperties* properties = ActiveProperties();
  // A value the user changed stays the user's once fitted: still modified, so it is validated and
  // posted on leaving and fitted again by the next bounds. The fit's handlers may free the edit.
  const TWeakComponent<TcxCustomSpinEdit> self(this);
  bool& userChange = UserTextChangeFlag();
  const bool savedUserChange = userChange;
  userChange = ModifiedAfterEnter();
  const TScopeExit restore([&] {
    if (self) userChange = savedUserChange;
  });
  const double value = GetValue().AsDouble();
  if (value < properties->MinValue())
    SetValue(Variant(properties->MinValue()));
  else if (value > properties->MaxValue())
    SetValue(Variant(properties->MaxValue()));
}

bool TcxCustomSpinEdit::DoMouseWheelDown(TShiftState, POINT) {
  DoIncrement(true);
  return true;
}

bool TcxCustomSpinEdit::DoMouseWheelUp(TShiftState, POINT) {
  DoIncrement(false);
  return true;
}

// Tracking ends when the focus leaves the edit. The focus coming in, by the very press that starts
// the repeat and on to the text control, leaves the press and its mouse capture alone.
void TcxCustomSpinEdit::FocusChanged() {
  inherited::FocusChanged();
  if (!Focused()) StopTracking();
}
