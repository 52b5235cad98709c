/*
 * Keeps fonts, pens and brushes as plain descriptions and makes the system handle when Handle is
 * first called. A setter stores the new value, drops a handle that no longer fits and then calls
 * Changed, which runs OnChange; values outside the handle, such as a font's colour or a pen's
 * mode, only notify. Handles are counted in one table for all three classes: making, copying or
 * taking one over adds a user, and the last user to let go deletes the object. SetHandle works the
 * other way round, reading the description back from a handle.
 */
#include "platform/forms/GraphicsObjects.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <unordered_map>

#include "platform/classes/Published.h"
#include "platform/forms/Graphic.h"
#include "platform/gdi/Objects.h"
#include "platform/gdi/Region.h"
#include "platform/rtl/StrUtils.h"

namespace {

std::unordered_map<HGDIOBJ, int>& HandleUsers() {
  // Never destroyed: bitmaps, fonts and brushes held by other files' statics release their handles
  // at exit, after this file's statics would have gone.
  static auto& users = *new std::unordered_map<HGDIOBJ, int>;
  return users;
}

// Only a system colour can go stale; asking the handle what it was made with is the costly part
// of a call every paint makes, so a fixed colour skips it.
bool IsSystemColour(TColor color) { return color < 0; }

// A system colour is resolved to its value when a pen's or brush's handle is made: once the system
// colours change, the handle would paint with the old one.
bool ResolvedBeforeColoursChanged(COLORREF resolved, TColor color) {
  return resolved != ColorToColorRef(color);
}

}  // namespace

// A handle not yet in the table starts from zero, so its first user makes the count 1. Null is
// ignored, so a failed creation leaves no entry and the next call of Handle tries again.
void AcquireGraphicsHandle(HGDIOBJ Handle) {
  if (Handle) ++HandleUsers()[Handle];
}

// Example: a font makes a handle (count 1) and a second font is assigned from it (2). When either
// changes its name the count falls to 1 and the other keeps drawing with the handle; when that one
// lets go too, the object is deleted.
void ReleaseGraphicsHandle(HGDIOBJ Handle) {
  if (!Handle) return;
  auto& users = HandleUsers();
  auto it = users.find(Handle);
  // A handle that was never acquired is not this table's to delete.
  if (it == users.end()) return;
  if (--it->second == 0) {
    users.erase(it);
    DeleteObject(Handle);
  }
}

namespace {

// One table serves both directions, so a pair added here is known to reading and writing alike.
const TIdentMapEntry kCharsets[] = {
    {ANSI_CHARSET, "ANSI_CHARSET"},
    {DEFAULT_CHARSET, "DEFAULT_CHARSET"},
    {SYMBOL_CHARSET, "SYMBOL_CHARSET"},
    {MAC_CHARSET, "MAC_CHARSET"},
    {SHIFTJIS_CHARSET, "SHIFTJIS_CHARSET"},
    {HANGUL_CHARSET, "HANGUL_CHARSET"},
    {JOHAB_CHARSET, "JOHAB_CHARSET"},
    {GB2312_CHARSET, "GB2312_CHARSET"},
    {CHINESEBIG5_CHARSET, "CHINESEBIG5_CHARSET"},
    {GREEK_CHARSET, "GREEK_CHARSET"},
    {TURKISH_CHARSET, "TURKISH_CHARSET"},
    {VIETNAMESE_CHARSET, "VIETNAMESE_CHARSET"},
    {HEBREW_CHARSET, "HEBREW_CHARSET"},
    {ARABIC_CHARSET, "ARABIC_CHARSET"},
    {BALTIC_CHARSET, "BALTIC_CHARSET"},
    {RUSSIAN_CHARSET, "RUSSIAN_CHARSET"},
    {THAI_CHARSET, "THAI_CHARSET"},
    {EASTEUROPE_CHARSET, "EASTEUROPE_CHARSET"},
    {OEM_CHARSET, "OEM_CHARSET"},
};

}  // namespace

bool CharsetToIdent(Integer Charset, String& Ident) {
  return IntToIdent(Charset, Ident, kCharsets, static_cast<int>(std::size(kCharsets)));
}

bool IdentToCharset(const String& Ident, Integer& Charset) {
  return IdentToInt(Ident, Charset, kCharsets, static_cast<int>(std::size(kCharsets)));
}

TRENVIK_IMPLEMENT_CLASS(TGraphicsObject)

void TGraphicsObject::Changed() {
  if (OnChange) OnChange(this);
}

// --- TFont ---

TRENVIK_PUBLISHED(TFont) {
  P.Property("Charset", &TFont::Charset, &TFont::SetCharset)
      .Default(DEFAULT_CHARSET)
      .Idents(IdentToCharset, CharsetToIdent);
  P.Property("Color", &TFont::Color, &TFont::SetColor).NoDefault().Idents(IdentToColor, ColorToIdent);
  P.Property("Height", &TFont::Height, &TFont::SetHeight).NoDefault();
  P.Property("Name", &TFont::Name, &TFont::SetName);
  P.Property("Pitch", &TFont::Pitch, &TFont::SetPitch).Default(fpDefault);
  // Size is worked out from Height, so only Height goes into the stream.
  P.Property("Size", &TFont::Size, &TFont::SetSize).Stored(false);
  P.Property("Style", &TFont::Style, &TFont::SetStyle).Default(TFontStyles{});
}

TFont::TFont() : name_(u"MS Sans Serif") {}

TFont::~TFont() { ReleaseHandle(); }

void TFont::ReleaseHandle() {
  ReleaseGraphicsHandle(handle_);
  handle_ = nullptr;
}

// The handle goes before the notification, so an OnChange handler that asks for Handle gets one
// made from the new description.
void TFont::DescriptionChanged() {
  ReleaseHandle();
  Changed();
}

void TFont::Assign(TPersistent* Source) {
  if (auto* f = dynamic_cast<TFont*>(Source)) {
    if (f == this) return;
    // Even if both fonts already share one handle this cannot delete it, because the source still
    // counts as a user.
    ReleaseHandle();
    name_ = f->name_;
    height_ = f->height_;
    style_ = f->style_;
    color_ = f->color_;
    charset_ = f->charset_;
    pitch_ = f->pitch_;
    // Sharing saves making a second identical font. If the source has no handle yet, both stay
    // without one and each makes its own later.
    handle_ = f->handle_;
    AcquireGraphicsHandle(handle_);
    Changed();
    return;
  }
  inherited::Assign(Source);
}

LOGFONT TFont::LogFont() const {
  LOGFONT lf;
  lf.lfHeight = height_;
  lf.lfWeight = style_.Contains(fsBold) ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = style_.Contains(fsItalic);
  lf.lfUnderline = style_.Contains(fsUnderline);
  lf.lfStrikeOut = style_.Contains(fsStrikeOut);
  lf.lfCharSet = charset_;
  lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
  lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  lf.lfQuality = DEFAULT_QUALITY;
  lf.lfPitchAndFamily = pitch_ == fpFixed      ? FIXED_PITCH
                        : pitch_ == fpVariable ? VARIABLE_PITCH
                                               : DEFAULT_PITCH;
  SetLogFontFaceName(lf, name_);
  return lf;
}

HFONT TFont::Handle() {
  if (!handle_) {
    const LOGFONT lf = LogFont();
    handle_ = CreateFontIndirect(&lf);
    AcquireGraphicsHandle(handle_);
  }
  return handle_;
}

void TFont::SetHandle(HFONT Value) {
  // Without this test, passing the current handle back could delete it in ReleaseHandle just
  // before it is stored again.
  if (Value == handle_) return;
  LOGFONT lf;
  // A handle that cannot be read as a LOGFONT is still taken over, but the old description stays.
  if (Value && GetObject(Value, sizeof(lf), &lf) == sizeof(lf)) {
    name_ = LogFontFaceName(lf);
    height_ = lf.lfHeight;
    style_ = {};
    // Weights are reduced to bold or not: 700 and above read as bold, 600 as normal, and a handle
    // remade later has that reduced weight.
    if (lf.lfWeight >= FW_BOLD) style_.Include(fsBold);
    if (lf.lfItalic) style_.Include(fsItalic);
    if (lf.lfUnderline) style_.Include(fsUnderline);
    if (lf.lfStrikeOut) style_.Include(fsStrikeOut);
    charset_ = lf.lfCharSet;
    // The low four bits hold the pitch; the font family above them is not kept.
    const int pitch = lf.lfPitchAndFamily & 0x0F;
    pitch_ = pitch == FIXED_PITCH ? fpFixed : pitch == VARIABLE_PITCH ? fpVariable : fpDefault;
  }
  ReleaseHandle();
  handle_ = Value;
  AcquireGraphicsHandle(handle_);
  Changed();
}

void TFont::SetName(const TFontName& Value) {
  if (Value.empty() || Value == name_) return;
  name_ = Value;
  DescriptionChanged();
}

namespace {

// Glyphs are drawn at most 1,024 pixels high; a form file's height beyond this bound is held at
// it, so that the layouts that multiply a font's height (calendars, grids) stay in the int range.
constexpr Integer kLargestFontHeightValue = 32767;

}  // namespace

void TFont::SetHeight(Integer Value) {
  // Clamping comes before the comparison, so setting 40000 twice stores 32767 once and notifies
  // once.
  Value = std::clamp(Value, -kLargestFontHeightValue, kLargestFontHeightValue);
  if (Value == height_) return;
  height_ = Value;
  DescriptionChanged();
}

// Height -11 gives -MulDiv(-11, 72, 96) = 8 points. A positive height, which measures the cell,
// gives a negative size.
Integer TFont::Size() const { return -MulDiv(height_, 72, ScreenPixelsPerInch); }

void TFont::SetSize(Integer Value) {
  // Computed in 64 bits so that a large size cannot overflow, and used only to test the range.
  // Size 8 gives -768 / 72 = -10, in range, and MulDiv then rounds 10.67 to 11 for Height -11;
  // size 30000 gives -40000 and takes the bound -32767.
  const Int64 height = -(Int64(Value) * ScreenPixelsPerInch) / 72;
  // MulDiv's rounding for the sizes a font takes; beyond them, the bound SetHeight holds.
  const Integer largest = height < 0 ? -kLargestFontHeightValue : kLargestFontHeightValue;
  SetHeight(std::abs(height) <= kLargestFontHeightValue ? -MulDiv(Value, ScreenPixelsPerInch, 72) : largest);
}

void TFont::SetStyle(TFontStyles Value) {
  if (Value == style_) return;
  style_ = Value;
  DescriptionChanged();
}

void TFont::SetColor(TColor Value) {
  if (Value == color_) return;
  // A LOGFONT has no colour, so the handle stays valid and only the notification is due.
  color_ = Value;
  Changed();
}

void TFont::SetCharset(TFontCharset Value) {
  if (Value == charset_) return;
  charset_ = Value;
  DescriptionChanged();
}

void TFont::SetPitch(TFontPitch Value) {
  if (Value == pitch_) return;
  pitch_ = Value;
  DescriptionChanged();
}

// --- TPen ---

int PenModeToRop2(TPenMode Mode) {
  // Indexed by TPenMode, so the entries must keep the order of that enum: pmCopy is 4 and finds
  // R2_COPYPEN, pmXor is 14 and finds R2_XORPEN.
  static constexpr int kRop2[] = {R2_BLACK,       R2_WHITE,      R2_NOP,         R2_NOT,
                                  R2_COPYPEN,     R2_NOTCOPYPEN, R2_MERGEPENNOT, R2_MASKPENNOT,
                                  R2_MERGENOTPEN, R2_MASKNOTPEN, R2_MERGEPEN,    R2_NOTMERGEPEN,
                                  R2_MASKPEN,     R2_NOTMASKPEN, R2_XORPEN,      R2_NOTXORPEN};
  return Mode >= pmBlack && Mode <= pmNotXor ? kRop2[Mode] : R2_COPYPEN;
}

TRENVIK_PUBLISHED(TPen) {
  // These defaults must agree with the initial values of the members: a value equal to its default
  // is left out of the stream, and a pen read back then keeps what it was constructed with.
  P.Property("Color", &TPen::Color, &TPen::SetColor).Default(clBlack).Idents(IdentToColor, ColorToIdent);
  P.Property("Mode", &TPen::Mode, &TPen::SetMode).Default(pmCopy);
  P.Property("Style", &TPen::Style, &TPen::SetStyle).Default(psSolid);
  P.Property("Width", &TPen::Width, &TPen::SetWidth).Default(1);
}

TPen::~TPen() { ReleaseHandle(); }

void TPen::ReleaseHandle() {
  ReleaseGraphicsHandle(handle_);
  handle_ = nullptr;
}

void TPen::DescriptionChanged() {
  ReleaseHandle();
  Changed();
}

void TPen::Assign(TPersistent* Source) {
  if (auto* p = dynamic_cast<TPen*>(Source)) {
    if (p == this) return;
    ReleaseHandle();
    color_ = p->color_;
    style_ = p->style_;
    width_ = p->width_;
    mode_ = p->mode_;
    handle_ = p->handle_;
    AcquireGraphicsHandle(handle_);
    Changed();
    return;
  }
  inherited::Assign(Source);
}

HPEN TPen::Handle() {
  LOGPEN made;
  // A clWindowText pen made while that colour was black still reports black after the system
  // colour turns white, so it is dropped and remade below. The description itself has not changed,
  // so OnChange does not run.
  if (handle_ && IsSystemColour(color_) && GetObject(handle_, sizeof(made), &made) == sizeof(made) &&
      ResolvedBeforeColoursChanged(made.lopnColor, color_))
    ReleaseHandle();
  if (!handle_) {
    handle_ = CreatePen(style_, width_, ColorToColorRef(color_));
    AcquireGraphicsHandle(handle_);
  }
  return handle_;
}

void TPen::SetHandle(HPEN Value) {
  if (Value == handle_) return;
  LOGPEN lp;
  if (Value && GetObject(Value, sizeof(lp), &lp) == sizeof(lp)) {
    // This is a resolved colour and no longer a system colour constant, so the pen stops following
    // the system colours.
    color_ = static_cast<TColor>(lp.lopnColor);
    const int s = static_cast<int>(lp.lopnStyle & PS_STYLE_MASK);
    // TPenStyle follows the numbering of the PS_ styles from PS_SOLID to PS_INSIDEFRAME; styles
    // beyond those are described as solid, though the handle keeps its own look until it is
    // remade.
    style_ = s <= PS_INSIDEFRAME ? static_cast<TPenStyle>(s) : psSolid;
    width_ = lp.lopnWidth.x;
  }
  ReleaseHandle();
  handle_ = Value;
  AcquireGraphicsHandle(handle_);
  Changed();
}

void TPen::SetColor(TColor Value) {
  if (Value == color_) return;
  color_ = Value;
  DescriptionChanged();
}

void TPen::SetStyle(TPenStyle Value) {
  if (Value == style_) return;
  style_ = Value;
  DescriptionChanged();
}

void TPen::SetWidth(Integer Value) {
  // Negative widths are ignored; zero is accepted.
  if (Value < 0 || Value == width_) return;
  width_ = Value;
  DescriptionChanged();
}

void TPen::SetMode(TPenMode Value) {
  if (Value == mode_) return;
  mode_ = Value;
  Changed();
}

// --- TBrush ---

TRENVIK_PUBLISHED(TBrush) {
  P.Property("Color", &TBrush::Color, &TBrush::SetColor).Default(clWhite).Idents(IdentToColor, ColorToIdent);
  P.Property("Style", &TBrush::Style, &TBrush::SetStyle).Default(bsSolid);
}

TBrush::~TBrush() { ReleaseHandle(); }

void TBrush::ReleaseHandle() {
  ReleaseGraphicsHandle(handle_);
  handle_ = nullptr;
}

void TBrush::DescriptionChanged() {
  ReleaseHandle();
  Changed();
}

void TBrush::Assign(TPersistent* Source) {
  if (auto* b = dynamic_cast<TBrush*>(Source)) {
    if (b == this) return;
    ReleaseHandle();
    color_ = b->color_;
    style_ = b->style_;
    // Only the pointer is copied, so the bitmap must now outlive both brushes.
    bitmap_ = b->bitmap_;
    handle_ = b->handle_;
    AcquireGraphicsHandle(handle_);
    Changed();
    return;
  }
  inherited::Assign(Source);
}

HBRUSH TBrush::Handle() {
  LOGBRUSH made;
  // A pattern brush takes its look from the bitmap and not from color_, so the colour test does
  // not apply to it.
  if (handle_ && !bitmap_ && IsSystemColour(color_) &&
      GetObject(handle_, sizeof(made), &made) == sizeof(made) &&
      ResolvedBeforeColoursChanged(made.lbColor, color_))
    ReleaseHandle();
  if (!handle_) {
    // A bitmap with pixels takes precedence over colour and style; an empty one falls back to
    // them.
    if (bitmap_ && !bitmap_->Empty()) {
      handle_ = CreatePatternBrush(bitmap_->Handle());
    } else {
      LOGBRUSH lb;
      lb.lbColor = ColorToColorRef(color_);
      switch (style_) {
        case bsSolid:
          lb.lbStyle = BS_SOLID;
          break;
        case bsClear:
          lb.lbStyle = BS_NULL;
          break;
        default:
          lb.lbStyle = BS_HATCHED;
          // The hatched styles follow the order of the HS_ codes, so subtracting the first gives
          // the code: bsCross is 6, less bsHorizontal at 2, giving 4, HS_CROSS.
          lb.lbHatch = static_cast<ULONG_PTR>(style_ - bsHorizontal);
      }
      handle_ = CreateBrushIndirect(&lb);
    }
    AcquireGraphicsHandle(handle_);
  }
  return handle_;
}

void TBrush::SetHandle(HBRUSH Value) {
  if (Value == handle_) return;
  LOGBRUSH lb;
  if (Value && GetObject(Value, sizeof(lb), &lb) == sizeof(lb)) {
    color_ = static_cast<TColor>(lb.lbColor);
    if (lb.lbStyle == BS_NULL)
      style_ = bsClear;
    else if (lb.lbStyle == BS_HATCHED && lb.lbHatch <= HS_DIAGCROSS)
      style_ = static_cast<TBrushStyle>(bsHorizontal + static_cast<int>(lb.lbHatch));
    else
      style_ = bsSolid;
  }
  // A bitmap left here would replace the look of the given handle as soon as the brush had to be
  // remade.
  bitmap_ = nullptr;
  ReleaseHandle();
  handle_ = Value;
  AcquireGraphicsHandle(handle_);
  Changed();
}

void TBrush::SetColor(TColor Value) {
  // A clear brush goes on even when the colour is the same, so setting any colour makes it solid.
  if (Value == color_ && style_ != bsClear) return;
  color_ = Value;
  if (style_ == bsClear) style_ = bsSolid;
  DescriptionChanged();
}

void TBrush::SetStyle(TBrushStyle Value) {
  // With a bitmap set, the same style still goes on, so that bsClear can remove the bitmap below.
  // Other styles leave it in place, and it keeps precedence in Handle.
  if (Value == style_ && !bitmap_) return;
  style_ = Value;
  if (style_ == bsClear) bitmap_ = nullptr;
  DescriptionChanged();
}

void TBrush::SetBitmap(TBitmap* Value) {
  // There is no test for an unchanged pointer: setting the same bitmap again drops the handle, so
  // the next one is made from the bitmap's present pixels.
  bitmap_ = Value;
  DescriptionChanged();
}
