// The calculator's arithmetic: the number on its display, the pending operation, the memory and
// the error state, driven by button clicks.
#include <algorithm>
#include <cmath>

#include "cx/editors-ext/cxCalc.h"
#include "cx/editors-ext/cxEditExtConsts.h"
#include "cx/foundation/cxClasses.h"
#include "platform/forms/Clipboard.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/StrUtils.h"
#include "platform/win/Shell.h"

// Runs the calculator as a small state machine driven by ButtonClick. The display text is the
// current number; operand_ and pendingOperation_ hold the left side and the operator waiting for
// its right side. state_ tells whether the next digit starts a new number, extends the shown one,
// or is refused after an error. Changes go through SetDisplay, whose false result means the
// calculator is gone and the caller must return without touching a member.
TRENVIK_IMPLEMENT_CLASS(TcxCustomCalculator)

namespace {

// Relies on the ten digit kinds standing together and in order in the enum.
bool IsDigitButton(TcxCalcButtonKind AButton) { return AButton >= cbNum0 && AButton <= cbNum9; }

bool IsArithmetic(TcxCalcButtonKind AButton) {
  return AButton == cbDiv || AButton == cbMul || AButton == cbSub || AButton == cbAdd;
}

bool IsOperation(TcxCalcButtonKind AButton) {
  return IsArithmetic(AButton) || AButton == cbPercent || AButton == cbEqual;
}

}  // namespace

double TcxCustomCalculator::Value() {
  if (state_ == ccsError) return 0;
  String text = Trim(GetDisplayText());
  if (text.empty()) text = u"0";
  double value = 0;
  return TryStrToFloat(text, value) ? value : 0;
}

// Equal text raises no OnDisplayChange. The weak reference is taken before the change, since this
// may not exist after it.
bool TcxCustomCalculator::SetDisplay(const String& AText) {
  if (AText == GetDisplayText()) return true;
  const TWeakComponent<TcxCustomCalculator> self(this);
  SetDisplayText(AText);
  if (self && OnDisplayChange) OnDisplayChange(this);
  return static_cast<bool>(self);
}

bool TcxCustomCalculator::SetValue(double X) {
  return SetDisplay(FloatToStrF(X, ffGeneral, std::max(2, precision_), 0));
}

void TcxCustomCalculator::Beep() const {
  if (beepOnError_) MessageBeep(MB_OK);
}

// The state is set before the text changes, so handlers that call Value() during the change
// already get 0.
bool TcxCustomCalculator::Error() {
  state_ = ccsError;
  if (!SetDisplay(cxGetResourceString(cxSCalcError))) return false;
  Beep();
  const TWeakComponent<TcxCustomCalculator> self(this);
  if (OnError) OnError(this);
  return static_cast<bool>(self);
}

// Turns a shown result into a fresh entry: the display becomes "0", which the first digit then
// replaces.
bool TcxCustomCalculator::CheckFirst() {
  if (state_ != ccsNewNumber) return true;
  state_ = ccsEntering;
  return SetDisplay(u"0");
}

// Clears the memory as well, but leaves the display text alone.
void TcxCustomCalculator::ResetState() {
  state_ = ccsNewNumber;
  pendingOperation_ = cbEqual;
  operand_ = 0;
  memory_ = 0;
  UpdateMemoryButtons();
}

void TcxCustomCalculator::UpdateMemoryButtons() {
  for (TcxCalcButtonKind button : {cbMC, cbMR}) {
    if (buttons_[button].Disabled == (memory_ == 0)) continue;
    buttons_[button].Disabled = memory_ == 0;
    InvalidateButton(button);
  }
}

// Works strictly left to right, without precedence: 2 + 3 * 4 = shows 5 at the second operator and
// 20 at the end. The pending operation is computed only if a number was entered since, so pressing
// + and then * just replaces the operator.
void TcxCustomCalculator::ApplyOperation(TcxCalcButtonKind AButton) {
  if (state_ == ccsEntering) {
    // Set before the calculation, so that Error() below can still put the error state in its
    // place.
    state_ = ccsNewNumber;
    double x = Value();
    if (AButton == cbPercent) {
      if (pendingOperation_ == cbDiv || pendingOperation_ == cbMul) x = x / 100;
      // For + and - the percentage is taken of the left operand: 200 + 10 % makes x 20 and shows
      // 220. For * and / it is a plain fraction: 200 * 10 % uses 0.1 and shows 20.
      if (pendingOperation_ == cbSub || pendingOperation_ == cbAdd) x = operand_ * x / 100;
    }
    bool alive = true;
    switch (pendingOperation_) {
      case cbDiv:
        alive = x == 0 ? Error() : SetValue(operand_ / x);
        break;
      case cbMul:
        alive = SetValue(operand_ * x);
        break;
      case cbSub:
        alive = SetValue(operand_ - x);
        break;
      case cbAdd:
        alive = SetValue(operand_ + x);
        break;
      default:
        break;
    }
    if (!alive) return;
  }
  pendingOperation_ = AButton;
  // Read back from the display, so the next step continues with the number as shown, rounded to
  // the precision.
  operand_ = Value();
  if ((AButton == cbPercent || AButton == cbEqual) && OnResult) OnResult(this);
}

void TcxCustomCalculator::ButtonClick(TcxCalcButtonKind AButton) {
  // Every change of the display may free this (see SetDisplay): nothing is touched after one.
  const TWeakComponent<TcxCustomCalculator> self(this);
  // The handler gets the button by reference and may swap it. Setting cbNone cancels the click, as
  // its value 27 fails the range check below.
  if (OnButtonClick) OnButtonClick(this, AButton);
  if (!self || AButton < 0 || AButton >= kCalcButtonCount) return;
  if (state_ == ccsError && AButton != cbCancel && AButton != cbClear) {
    Error();
    return;
  }
  const Char separator = FormatSettings().DecimalSeparator;
  if (AButton == cbDecimal) {
    if (!CheckFirst()) return;
    const String text = GetDisplayText();
    if (text.find(separator) == String::npos) SetDisplay(text + separator);
  } else if (IsDigitButton(AButton)) {
    if (!CheckFirst()) return;
    String text = GetDisplayText();
    if (text == u"0") text.clear();
    const size_t minus = text.find(u'-');
    const size_t signWidth = minus == String::npos ? 0 : minus + 1;
    // The limit counts characters, separator included. At precision 13, twelve digits and a
    // separator are full, while a leading minus raises the limit to 14.
    if (text.size() < static_cast<size_t>(std::max(2, precision_)) + signWidth)
      text += static_cast<Char>(u'0' + (AButton - cbNum0));
    else
      Beep();
    SetDisplay(text);
  } else if (AButton == cbBack) {
    if (!CheckFirst()) return;
    const String text = GetDisplayText();
    // Back on "-5" gives "0" rather than a lone minus sign.
    if (text.size() <= 1 || (text.size() == 2 && text[0] == u'-'))
      SetDisplay(u"0");
    else
      SetDisplay(text.substr(0, text.size() - 1));
  } else if (AButton == cbSign) {
    SetValue(-Value());
  } else if (IsOperation(AButton)) {
    ApplyOperation(AButton);
  } else if (AButton == cbCancel || AButton == cbClear) {
    // With cbEqual pending the old operand is never used, so it needs no reset. The memory is
    // kept.
    state_ = ccsNewNumber;
    pendingOperation_ = cbEqual;
    SetValue(0);
  } else if (AButton == cbSqrt || AButton == cbRev) {
    // With an arithmetic operation pending, the result counts as an entered right side: 9 + 16,
    // square root, = gives 13.
    state_ = IsArithmetic(pendingOperation_) ? ccsEntering : ccsNewNumber;
    const double value = Value();
    if (AButton == cbSqrt ? value < 0 : value == 0)
      Error();
    else
      SetValue(AButton == cbSqrt ? std::sqrt(value) : 1 / value);
  } else if (AButton == cbMR) {
    // Forcing a new number makes CheckFirst switch to entering, so a recalled number can serve as
    // the right side: with 7 in memory, 5 + MR = gives 12.
    state_ = ccsNewNumber;
    if (CheckFirst()) SetValue(memory_);
  } else if (AButton == cbMC) {
    memory_ = 0;
    UpdateMemoryButtons();
  } else {
    // Only cbMS and cbMP reach this branch: the first replaces the memory, the second adds to it.
    state_ = ccsNewNumber;
    memory_ = AButton == cbMS ? Value() : memory_ + Value();
    UpdateMemoryButtons();
  }
}

void TcxCustomCalculator::PasteFromClipboard() {
  TClipboard* clipboard = Clipboard();
  if (!clipboard->HasFormat(CF_UNICODETEXT) && !clipboard->HasFormat(CF_TEXT)) return;
  String text = clipboard->AsText();
  const String& currency = FormatSettings().CurrencyString;
  if (!currency.empty())
    for (size_t at = text.find(currency); at != String::npos; at = text.find(currency, at))
      text.erase(at, currency.size());
  double value = 0;
  if (!TryStrToFloat(Trim(text), value) || !std::isfinite(value)) {
    SetValue(0);
    return;
  }
  // Entering lets a pending operation use the pasted number. It is set only if the calculator
  // survived the change.
  if (SetValue(value)) state_ = ccsEntering;
}

void TcxCustomCalculator::CopyToClipboard() { Clipboard()->SetAsText(GetDisplayText()); }

void TcxCustomCalculator::HidePopup() {
  if (OnHidePopup) OnHidePopup(this);
}
