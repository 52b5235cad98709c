// The calculator's buttons: their captions and colours, the pad's measures for a size or a font,
// and where each button sits.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "cx/editors-ext/cxCalc.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/forms/Colors.h"
#include "platform/rtl/FormatSettings.h"

namespace {

int RoundedRatio(int AValue, int ANumerator, int ADenominator) {
  return static_cast<int>(std::lround(static_cast<double>(AValue) * ANumerator / ADenominator));
}

int PadHeightFor(int AButtonHeight) { return 5 * AButtonHeight + 6 * RoundedRatio(AButtonHeight, 3, 22); }

int PadWidthFor(int AButtonHeight) {
  return 6 * RoundedRatio(AButtonHeight, 28, 22) + 8 * RoundedRatio(AButtonHeight, 3, 22) + 4;
}

struct CalcButtonLook {
  const char16_t* Caption;
  TColor Color;
};

// In button order; the decimal button's caption is the locale's separator.
constexpr CalcButtonLook kCalcButtonLooks[kCalcButtonCount] = {
    {u"Back", clMaroon}, {u"CE", clMaroon}, {u"C", clMaroon},  {u"MC", clRed},   {u"MR", clRed},
    {u"MS", clRed},      {u"M+", clRed},    {u"0", clBlue},    {u"1", clBlue},   {u"2", clBlue},
    {u"3", clBlue},      {u"4", clBlue},    {u"5", clBlue},    {u"6", clBlue},   {u"7", clBlue},
    {u"8", clBlue},      {u"9", clBlue},    {u"+/-", clBlue},  {u"", clBlue},    {u"/", clRed},
    {u"*", clRed},       {u"-", clRed},     {u"+", clRed},     {u"sqrt", clNavy}, {u"%", clNavy},
    {u"1/x", clNavy},    {u"=", clRed},
};

// The main grid, rows 1..4 by columns 0..4.
constexpr TcxCalcButtonKind kCalcGrid[4][5] = {
    {cbNum7, cbNum8, cbNum9, cbDiv, cbSqrt},
    {cbNum4, cbNum5, cbNum6, cbMul, cbPercent},
    {cbNum1, cbNum2, cbNum3, cbSub, cbRev},
    {cbNum0, cbSign, cbDecimal, cbAdd, cbEqual},
};

}  // namespace

TcxCalculatorMetrics cxCalculatorMetricsForButtonHeight(int AButtonHeight) {
  TcxCalculatorMetrics m;
  m.ButtonHeight = AButtonHeight;
  m.ButtonWidth = RoundedRatio(AButtonHeight, 28, 22);
  m.HorzGap = m.VertGap = RoundedRatio(AButtonHeight, 3, 22);
  m.WideButtonWidth = RoundedRatio(m.ButtonWidth, 17, 10);
  m.FontSize = RoundedRatio(AButtonHeight, 8, 22);
  m.PadHeight = 5 * m.ButtonHeight + 6 * m.VertGap;
  m.PadWidth = PadWidthFor(AButtonHeight);
  return m;
}

namespace {

// The button height whose pad is exactly AWidth x AHeight, 0 when none is. A pad's width gives a
// little less than its own height by the width's rule, so a snapped size read again would shrink
// on every round: a size that already is a pad keeps the buttons it was made for.
int ButtonHeightOfPad(int AWidth, int AHeight) {
  if (AHeight <= 0) return 0;
  const long long estimate = static_cast<long long>(AHeight) * 22 / 128;  // H(h) is about 128 h / 22
  for (long long h = std::max(22LL, estimate - 2); h <= estimate + 2; ++h)
    if (PadHeightFor(static_cast<int>(h)) == AHeight && PadWidthFor(static_cast<int>(h)) == AWidth)
      return static_cast<int>(h);
  return 0;
}

}  // namespace

int cxCalculatorAutoButtonHeight(int AWidth, int AHeight) {
  // The search goes a pixel at a time: no pad is wanted taller than a screen could show.
  constexpr int kTallestPad = 32767;
  if (AHeight <= kTallestPad)
    if (const int padded = ButtonHeightOfPad(AWidth, AHeight)) return padded;
  const int wanted = std::clamp(std::min(RoundedRatio(AWidth, 131, 198), AHeight), 0, kTallestPad);
  int height = 22;
  while (std::abs(PadHeightFor(height + 1) - wanted) < std::abs(PadHeightFor(height) - wanted)) ++height;
  return height;
}

TcxCustomCalculator::TcxCustomCalculator(TComponent* AOwner) : TcxControl(AOwner) {
  for (int i = 0; i < kCalcButtonCount; ++i) {
    buttons_[i].Caption = kCalcButtonLooks[i].Caption;
    buttons_[i].FontColor = kCalcButtonLooks[i].Color;
  }
  SetControlStyle(TControlStyle{csCaptureMouse, csOpaque});
  SetParentColor(false);
  SetColor(clBtnFace);
  SetTabStop(true);
  SetKeys(TcxWantedKeys{wkAll, wkArrows, wkChars, wkTab});
  // The theme's state is known only once every window has heard of the change.
  themeNotificator_ = std::make_unique<TdxThemeChangedNotificator>();
  themeNotificator_->OnThemeChanged = [this] { DropHotButtonWhereTrackingEnded(); };
  SetBounds(Left(), Top(), metrics_.PadWidth, metrics_.PadHeight);
  LayoutButtons();
  ResetState();
}

// A tracking timer must not outlive the pad it tells of the pointer leaving.
TcxCustomCalculator::~TcxCustomCalculator() { cxStopMouseTracking(this); }

void TcxCustomCalculator::SetAutoFontSize(bool Value) {
  if (autoFontSize_ == Value) return;
  autoFontSize_ = Value;
  ComputeLayout(ClientWidth(), ClientHeight());
}

void TcxCustomCalculator::ComputeLayout(int AWidth, int AHeight) {
  const int buttonHeight =
      autoFontSize_ ? cxCalculatorAutoButtonHeight(AWidth, AHeight) : 2 * Canvas()->FontHeight(Font());
  metrics_ = cxCalculatorMetricsForButtonHeight(buttonHeight);
  LayoutButtons();
  ResetState();
  Invalidate();
  if (sizing_) return;
  // Snapping to the pad resizes the control again; that round must not lay it out anew.
  sizing_ = true;
  SetClientSize(metrics_.PadWidth, metrics_.PadHeight);
  sizing_ = false;
}

void TcxCustomCalculator::EnvironmentChanged() {
  LayoutButtons();
  inherited::EnvironmentChanged();
}

void TcxCustomCalculator::LayoutButtons() {
  const TcxCalculatorMetrics& m = metrics_;
  buttons_[cbDecimal].Caption = String(1, FormatSettings().DecimalSeparator);
  const int rowStep = m.ButtonHeight + m.VertGap;
  const int columnStep = m.ButtonWidth + m.HorzGap;
  const int gridLeft = m.ButtonWidth + 2 * m.HorzGap + 4;
  for (int row = 1; row <= 4; ++row) {
    const int top = row * rowStep + m.VertGap, bottom = (row + 1) * rowStep;
    buttons_[cbMC + row - 1].Bounds = {m.HorzGap, top, m.HorzGap + m.ButtonWidth, bottom};
    for (int column = 0; column < 5; ++column)
      buttons_[kCalcGrid[row - 1][column]].Bounds = {gridLeft + m.HorzGap + column * columnStep, top,
                                                    gridLeft + (column + 1) * columnStep, bottom};
  }
  int right = buttons_[cbEqual].Bounds.right;
  for (TcxCalcButtonKind button : {cbClear, cbCancel, cbBack}) {
    buttons_[button].Bounds = {right - m.WideButtonWidth, m.VertGap, right, m.VertGap + m.ButtonHeight};
    right -= m.WideButtonWidth + m.VertGap;
  }
}

void TcxCustomCalculator::Resize() {
  inherited::Resize();
  if (!sizing_) ComputeLayout(ClientWidth(), ClientHeight());
}

// A control being read is sized (stored bounds, then its alignment) with no resize told. Once read it
// snaps to its pad as a shown one does: inside its parent's alignment pass, so an aligned pad keeps
// its own size there as it does when aligned on a shown form.
void TcxCustomCalculator::Loaded() {
  inherited::Loaded();
  TWinControl* placer = Parent();
  if (placer) placer->DisableAlign();
  TScopeExit placed([placer] {
    if (placer) placer->EnableAlign();
  });
  ComputeLayout(ClientWidth(), ClientHeight());
}

void TcxCustomCalculator::FontChanged() {
  inherited::FontChanged();
  // A font set on the pad is its own from then on.
  if (!IsLoading() && ParentFont()) SetParentFont(false);
  if (!autoFontSize_) ComputeLayout(ClientWidth(), ClientHeight());
}

TcxCalcButtonKind TcxCustomCalculator::ButtonAt(POINT P) const {
  for (int i = 0; i < kCalcButtonCount; ++i)
    if (PtInRect(&buttons_[i].Bounds, P)) return static_cast<TcxCalcButtonKind>(i);
  return cbNone;
}
