/*
 * Draws the calculator's keys and turns mouse and keyboard input into ProcessKey calls, which go
 * on to the arithmetic object. The key records tie the parts together: layout fills in their
 * rectangles, hit testing and painting read them, and the input handlers flip their pressed flags
 * and invalidate only the key concerned. On a resize ScaleToClient picks a key height, derives the
 * other sizes from it and then has LayoutKeys place the keys. Laying out also resets the
 * arithmetic, so a resize ends a calculation in progress. A mouse press acts on release, a typed
 * key at once.
 */
#include "dx/editors/dxCalculator.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/forms/Clipboard.h"
#include "platform/forms/Forms.h"
#include "platform/gdi/Gdi.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/win/Windows.h"

namespace {

// Rounded to the nearest integer, halves away from zero; the multiplication is done first.
int MulDivRound(int A, int B, int C) { return static_cast<int>(std::lround(static_cast<double>(A) * B / C)); }

struct TKeyLook {
  const char16_t* caption;
  TColor color;
};

// The high byte is blue and the low byte red, so 0x000080 is a dark red and 0xFF0000 a pure blue.
constexpr TColor kMaroon = static_cast<TColor>(0x000080);
constexpr TColor kRed = static_cast<TColor>(0x0000FF);
constexpr TColor kBlue = static_cast<TColor>(0xFF0000);
constexpr TColor kNavy = static_cast<TColor>(0x800000);

// Indexed by TdxCalcButtonKind, so the entries must stay in the order of that enum. The "," of the
// decimal key is only a placeholder: FollowDecimalSeparator replaces it on each layout.
const TKeyLook kLooks[dxCalcButtonCount] = {
    {u"Back", kMaroon}, {u"CE", kMaroon}, {u"C", kMaroon},  {u"MC", kRed},   {u"MR", kRed},   {u"MS", kRed},
    {u"M+", kRed},      {u"0", kBlue},    {u"1", kBlue},    {u"2", kBlue},   {u"3", kBlue},   {u"4", kBlue},
    {u"5", kBlue},      {u"6", kBlue},    {u"7", kBlue},    {u"8", kBlue},   {u"9", kBlue},   {u"+/-", kBlue},
    {u",", kBlue},      {u"/", kRed},     {u"*", kRed},     {u"-", kRed},    {u"+", kRed},    {u"sqrt", kNavy},
    {u"%", kNavy},      {u"1/x", kNavy},  {u"=", kRed},
};

// The main block, rows 1 to 4, columns 0 to 4.
const TdxCalcButtonKind kMainBlock[4][5] = {
    {cbNum7, cbNum8, cbNum9, cbDiv, cbSqrt},
    {cbNum4, cbNum5, cbNum6, cbMul, cbPercent},
    {cbNum1, cbNum2, cbNum3, cbSub, cbRev},
    {cbNum0, cbSign, cbDecimal, cbAdd, cbEqual},
};

}  // namespace

TRENVIK_IMPLEMENT_CLASS(TCustomdxCalculator)

TRENVIK_MESSAGE_MAP(TCustomdxCalculator) {
  M.On(WM_SIZE, &TCustomdxCalculator::WMSize);
  M.On(WM_GETDLGCODE, &TCustomdxCalculator::WMGetDlgCode);
  M.On(CM_MOUSELEAVE, &TCustomdxCalculator::CMMouseLeave);
  M.On(WM_SETFOCUS, &TCustomdxCalculator::WMFocusChanged);
  M.On(WM_KILLFOCUS, &TCustomdxCalculator::WMFocusChanged);
  M.On(WM_CANCELMODE, &TCustomdxCalculator::WMPressCutShort);
  M.On(WM_CAPTURECHANGED, &TCustomdxCalculator::WMPressCutShort);
  M.On(CM_WININICHANGE, &TCustomdxCalculator::CMWinIniChange);
}

TCustomdxCalculator::TCustomdxCalculator(TComponent* AOwner) : TdxInplacePopupControl(AOwner) {
  for (int i = 0; i < dxCalcButtonCount; ++i) {
    keys_[i].Kind = static_cast<TdxCalcButtonKind>(i);
    keys_[i].Caption = kLooks[i].caption;
    keys_[i].Color = kLooks[i].color;
  }
  SetColor(clBtnFace);
  SetTabStop(true);
  // The same digit typed twice by mouse makes two quick clicks; without the double-click style
  // they count as two plain presses.
  SetControlStyle(ControlStyle() - TControlStyle{csDoubleClicks});
  arithmetic_.OnMemoryChanged = [this] { UpdateMemoryKeys(); };
  SetBounds(Left(), Top(), padWidth_, padHeight_);
  LayoutKeys();
}

TCustomdxCalculator::~TCustomdxCalculator() = default;

// Finds the key height whose pad comes nearest to the client area, then resizes the client area to
// that pad, which may be a few pixels larger or smaller. For 300 by 200 the target is min(199,
// 200) = 199; the search starts at 30 and stops at 33, whose pad is 201 high, because 34 would
// give 206. The keys are then 42 wide, the gaps 6 and the pad 304 wide. Key heights below 22 are
// not used, however small the window.
void TCustomdxCalculator::ScaleToClient(int Width, int Height) {
  const int target = std::min(MulDivRound(Width, 137, 207), Height);
  auto padHeightFor = [](int k) { return 5 * k + 6 * MulDivRound(4, k, 22); };
  // The pad grows by 134/22 pixels a key pixel: start just below the target rather than walking
  // up to it a pixel at a time (a form file may give a height of 2^30).
  int k = std::max(22, static_cast<int>(Int64(target) * 22 / 134) - 2);
  while (k > 22 && padHeightFor(k) > target) --k;
  while (std::abs(padHeightFor(k + 1) - target) < std::abs(padHeightFor(k) - target)) ++k;
  keyHeight_ = k;
  keyWidth_ = MulDivRound(28, k, 22);
  gap_ = MulDivRound(4, k, 22);
  wideKeyWidth_ = MulDivRound(17, keyWidth_, 10);
  faceFontSize_ = MulDivRound(8, k, 22);
  padHeight_ = 5 * k + 6 * gap_;
  // Must agree with LayoutKeys: six key columns, a gap at each side, four gaps within the main
  // block, and 2 * gap_ + 4 between the memory column and that block.
  padWidth_ = 6 * keyWidth_ + 8 * gap_ + 4;
  LayoutKeys();
  SetClientWidth(padWidth_);
  SetClientHeight(padHeight_);
}

void TCustomdxCalculator::WMSize(TWMSize& Message) {
  inherited::Dispatch(Message);
  // ScaleToClient sets the client size, which brings WM_SIZE again; the flag keeps that inner
  // message from starting another scaling.
  if (scaling_) return;
  scaling_ = true;
  ScaleToClient(ClientWidth(), ClientHeight());
  scaling_ = false;
}

// Places the memory column and the main block from the left, then the three wide keys of the top
// row from the right. With the initial sizes the memory keys start at x = 4 and the main block at
// 44, and "=" ends at 200. Clear then spans 153 to 200, cancel 102 to 149 and back 51 to 98.
void TCustomdxCalculator::LayoutKeys() {
  const int g = gap_;
  const int p = keyHeight_ + g;
  const int q = keyWidth_ + g;
  auto place = [&](TdxCalcButtonKind Kind, int X, int Y, int W) { keys_[Kind].Bounds = RECT{X, Y, X + W, Y + keyHeight_}; };
  const TdxCalcButtonKind memory[4] = {cbMC, cbMR, cbMS, cbMP};
  for (int r = 1; r <= 4; ++r) place(memory[r - 1], g, g + r * p, keyWidth_);
  const int x0 = keyWidth_ + 3 * g + 4;
  for (int r = 1; r <= 4; ++r)
    for (int c = 0; c < 5; ++c) place(kMainBlock[r - 1][c], x0 + c * q, g + r * p, keyWidth_);
  // The top row hangs on the right edge of "=", so the main block has to be placed first.
  const int clearRight = keys_[cbEqual].Bounds.right;
  place(cbClear, clearRight - wideKeyWidth_, g, wideKeyWidth_);
  place(cbCancel, keys_[cbClear].Bounds.left - g - wideKeyWidth_, g, wideKeyWidth_);
  place(cbBack, keys_[cbCancel].Bounds.left - g - wideKeyWidth_, g, wideKeyWidth_);
  FollowDecimalSeparator();
  arithmetic_.Reset();
  // The greyed flags are derived from the memory value, so they are brought up to date after the
  // reset.
  UpdateMemoryKeys();
  if (HandleAllocated()) Invalidate();
}

// A calculator placed on a form hears the settings change through the form's broadcast; the
// pop-up one hears it from its editor.
void TCustomdxCalculator::CMWinIniChange(TMessage& Message) {
  inherited::Dispatch(Message);
  FollowDecimalSeparator();
}

void TCustomdxCalculator::FollowDecimalSeparator() {
  keys_[cbDecimal].Caption = String(1, FormatSettings().DecimalSeparator);
  InvalidateKey(cbDecimal);
}

// PtInRect leaves out the right and bottom edges, and a point in a gap between keys belongs to
// none.
TdxCalcButtonKind TCustomdxCalculator::KeyAt(POINT Point) const {
  for (int i = 0; i < dxCalcButtonCount; ++i)
    if (PtInRect(&keys_[i].Bounds, Point)) return static_cast<TdxCalcButtonKind>(i);
  return cbNone;
}

void TCustomdxCalculator::UpdateMemoryKeys() {
  const bool greyed = arithmetic_.MemoryKeysGreyed();
  keys_[cbMC].Greyed = keys_[cbMR].Greyed = greyed;
  InvalidateKey(cbMC);
  InvalidateKey(cbMR);
}

void TCustomdxCalculator::InvalidateKey(TdxCalcButtonKind Key) {
  // Before the window exists there is nothing to repaint; the first Paint draws every key from its
  // record anyway. No erase is asked for, as PaintKey fills the key's background itself.
  if (Key != cbNone && HandleAllocated()) InvalidateRect(Handle(), &keys_[Key].Bounds, FALSE);
}

void TCustomdxCalculator::SetKeyPressed(TdxCalcButtonKind Key, bool Pressed) {
  // An unchanged state returns early, so mouse moves within one key cause no repainting. cbNone is
  // accepted, which lets callers release a key without checking that there is one.
  if (Key == cbNone || keys_[Key].Pressed == Pressed) return;
  keys_[Key].Pressed = Pressed;
  InvalidateKey(Key);
}

// --- Painting ---

void TCustomdxCalculator::PaintKey(HDC DC, const TdxCalcKey& Key) {
  RECT r = Key.Bounds;
  const bool pressed = Key.Pressed && !Key.Greyed;
  HBRUSH background = CreateSolidBrush(ColorToColorRef(Color()));
  FillRect(DC, &r, background);
  DeleteObject(background);
  switch (ButtonStyle) {
    case bsStandard: DrawFrameControl(DC, &r, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0)); break;
    case bsFlat: DrawEdge(DC, &r, pressed ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT); break;
    case bsExtraFlat:
      // In this style a key has an edge only while it is pressed or under the mouse, which is why
      // MouseMove and CMMouseLeave repaint the keys the mouse enters and leaves.
      if (pressed || hoverKey_ == Key.Kind) DrawEdge(DC, &r, pressed ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
      break;
  }
  if (ShowButtonFrame) {
    HGDIOBJ oldBrush = SelectObject(DC, GetStockObject(NULL_BRUSH));
    HPEN pen = CreatePen(PS_SOLID, 1, ColorToColorRef(clBtnShadow));
    HGDIOBJ oldPen = SelectObject(DC, pen);
    RoundRect(DC, r.left + 3, r.top + 3, r.right - 3, r.bottom - 3, 4, 4);
    // The old pen goes back into the device context first, because a pen must not be deleted while
    // it is selected there.
    SelectObject(DC, oldPen);
    SelectObject(DC, oldBrush);
    DeleteObject(pen);
  }
  RECT text = r;
  if (pressed) OffsetRect(&text, 2, 2);
  SetBkMode(DC, TRANSPARENT);
  const UINT flags = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
  // A disabled caption looks engraved: a light copy one pixel down and to the right, with the
  // shadow-coloured text drawn over it.
  if (!Enabled()) {
    RECT shifted = text;
    OffsetRect(&shifted, 1, 1);
    SetTextColor(DC, ColorToColorRef(clBtnHighlight));
    DrawText(DC, Key.Caption.c_str(), static_cast<int>(Key.Caption.size()), &shifted, flags);
    SetTextColor(DC, ColorToColorRef(clBtnShadow));
  } else {
    SetTextColor(DC, ColorToColorRef(Key.Greyed ? clBtnShadow : Key.Color));
  }
  DrawText(DC, Key.Caption.c_str(), static_cast<int>(Key.Caption.size()), &text, flags);
  // The "=" key alone carries the focus mark, so WMFocusChanged needs to repaint no other key.
  if (Key.Kind == cbEqual && ShowFocusFrame && HandleAllocated() && GetFocus() == Handle()) {
    RECT focus = r;
    InflateRect(&focus, -3, -3);
    DrawFocusRect(DC, &focus);
  }
}

void TCustomdxCalculator::Paint() {
  TCanvas* canvas = Canvas();
  if (FontFollowsKeys) {
    canvas->Font()->SetSize(faceFontSize_);
    // Bold starts at a key height of 27, where 8 * 27 / 22 rounds to 10; at 26 it still rounds to
    // 9.
    canvas->Font()->SetStyle(faceFontSize_ >= 10 ? TFontStyles{fsBold} : TFontStyles{});
  }
  canvas->Brush()->SetColor(Color());
  canvas->FillRect(ClientRect());
  HDC dc = canvas->Handle();
  for (int i = 0; i < dxCalcButtonCount; ++i) PaintKey(dc, keys_[i]);
}

void TCustomdxCalculator::WMFocusChanged(TMessage& Message) {
  inherited::Dispatch(Message);
  InvalidateKey(cbEqual);
}

void TCustomdxCalculator::WMGetDlgCode(TMessage& Message) {
  inherited::Dispatch(Message);
  Message.Result |= DLGC_WANTARROWS;
}

// --- Keyboard ---

void TCustomdxCalculator::PressTypedKey(TdxCalcButtonKind Key) {
  // With auto-repeat, or a second key struck before the first is let go, another press arrives
  // without a KeyUp between. Releasing the old key first keeps at most one typed key shown as
  // pressed.
  ReleaseTypedKey();
  typedKey_ = Key;
  SetKeyPressed(Key, true);
  // Processing comes last: if writing the display throws, typedKey_ is already recorded and the
  // next KeyUp still releases the key.
  ProcessKey(Key);
}

void TCustomdxCalculator::ReleaseTypedKey() {
  SetKeyPressed(typedKey_, false);
  typedKey_ = cbNone;
}

void TCustomdxCalculator::KeyDown(WORD& Key, TShiftState Shift) {
  const bool ctrl = Shift.Contains(ssCtrl);
  // The clipboard combinations are tried before the calculator's own keys. Ctrl+Shift+Insert
  // matches both insert tests and copies, since the copy test comes first.
  if ((ctrl && Key == 'C') || (ctrl && Key == VK_INSERT)) {
    CopyToClipboard();
  } else if ((ctrl && Key == 'V') || (Shift.Contains(ssShift) && Key == VK_INSERT)) {
    PasteFromClipboard();
  } else if (const TdxCalcButtonKind k = CalcKeyOfVirtualKey(Key, ctrl); k != cbNone) {
    PressTypedKey(k);
  }
  inherited::KeyDown(Key, Shift);
}

void TCustomdxCalculator::KeyUp(WORD& Key, TShiftState Shift) {
  ReleaseTypedKey();
  inherited::KeyUp(Key, Shift);
}

void TCustomdxCalculator::KeyPress(Char& Key) {
  const TdxCalcButtonKind k = CalcKeyOfChar(Key);
  if (k != cbNone) PressTypedKey(k);
  inherited::KeyPress(Key);
}

void TCustomdxCalculator::CopyToClipboard() { Clipboard()->SetAsText(ReadDisplay()); }

void TCustomdxCalculator::PasteFromClipboard() {
  // Windows offers CF_TEXT for Unicode text as well, so this one test covers both.
  if (Clipboard()->HasFormat(CF_TEXT)) arithmetic_.PasteText(Clipboard()->AsText());
}

// --- Mouse ---

void TCustomdxCalculator::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (!popupMode_ && !ComponentState().Contains(csDesigning) && CanFocus() && GetFocus() != Handle()) SetFocus();
  if (Button == mbLeft) {
    mouseKey_ = KeyAt(POINT{X, Y});
    // A greyed key starts no tracking, so neither the moves nor the release that follow do
    // anything with it.
    if (mouseKey_ != cbNone && !keys_[mouseKey_].Greyed) {
      mouseTracking_ = true;
      SetCapture(Handle());
      SetKeyPressed(mouseKey_, true);
    }
  }
  inherited::MouseDown(Button, Shift, X, Y);
}

void TCustomdxCalculator::MouseMove(TShiftState Shift, int X, int Y) {
  const TdxCalcButtonKind under = KeyAt(POINT{X, Y});
  // Sliding off the key lets it up and sliding back presses it again; MouseUp runs the key only if
  // it is down at that moment.
  if (mouseTracking_) SetKeyPressed(mouseKey_, under == mouseKey_);
  if (ButtonStyle == bsExtraFlat && under != hoverKey_) {
    const TdxCalcButtonKind old = hoverKey_;
    hoverKey_ = under;
    InvalidateKey(old);
    InvalidateKey(under);
  }
  inherited::MouseMove(Shift, X, Y);
}

void TCustomdxCalculator::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (mouseTracking_ && Button == mbLeft) {
    // Tracking ends before the capture is released, because the release sends WM_CAPTURECHANGED to
    // WMPressCutShort, which must not take it for an interrupted press.
    mouseTracking_ = false;
    if (GetCapture() == Handle()) ReleaseCapture();
    const TdxCalcButtonKind key = mouseKey_;
    const bool pressed = key != cbNone && keys_[key].Pressed;
    SetKeyPressed(key, false);
    mouseKey_ = cbNone;
    // The press has been fully cleared by now, so whatever the key sets off, even the closing of
    // the pad, finds no press in progress.
    if (pressed) ProcessKey(key);
  }
  inherited::MouseUp(Button, Shift, X, Y);
}

// The mouse taken away mid-press (the cancel-mode message, another window's capture, the pad
// hidden or disabled): the key comes up unpressed. The capture the button's coming up lets go
// ends the press as usual, in MouseUp.
void TCustomdxCalculator::WMPressCutShort(TMessage& Message) {
  // GetKeyState is negative while the button is down, which tells a capture lost in mid-press from
  // one released as the button comes up.
  if (mouseTracking_ && (Message.Msg == WM_CANCELMODE || GetKeyState(VK_LBUTTON) < 0)) {
    mouseTracking_ = false;
    SetKeyPressed(mouseKey_, false);
    mouseKey_ = cbNone;
  }
  inherited::Dispatch(Message);
}

void TCustomdxCalculator::CMMouseLeave(TMessage& Message) {
  if (hoverKey_ != cbNone) {
    const TdxCalcButtonKind old = hoverKey_;
    hoverKey_ = cbNone;
    InvalidateKey(old);
  }
  inherited::Dispatch(Message);
}
