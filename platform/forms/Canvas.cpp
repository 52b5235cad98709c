/*
 * Draws through GDI while state_ remembers which of the font, pen and brush are selected into the
 * device context. A drawing method runs Changing, then RequiredState for what it needs, then the
 * GDI call, then Changed. RequiredState gets a device context if there is none and selects just
 * what is missing. A change to the font, pen or brush clears its flag and puts a stock object in
 * its place, so the next call that needs it selects it anew; SetHandle, Refresh and a
 * system-colour change do this for all three.
 */
#include "platform/forms/Canvas.h"

#include "platform/forms/Graphic.h"
#include "platform/gdi/Objects.h"
#include "platform/rtl/Exceptions.h"
#include "platform/win/SysColors.h"

UINT TextFormatToDrawTextFlags(TTextFormat Format) {
  // Indexed by the enum value, so the entries must stay in the order of TTextFormats. {tfCenter,
  // tfSingleLine} gives 0x1 | 0x20 = 0x21; DT_LEFT and DT_TOP are 0 and add nothing.
  static constexpr UINT kFlags[] = {
      DT_BOTTOM,     DT_CALCRECT,        DT_CENTER,     DT_EDITCONTROL,  DT_END_ELLIPSIS, DT_PATH_ELLIPSIS,
      DT_EXPANDTABS, DT_EXTERNALLEADING, DT_LEFT,       DT_MODIFYSTRING, DT_NOCLIP,       DT_NOPREFIX,
      DT_RIGHT,      DT_RTLREADING,      DT_SINGLELINE, DT_TOP,          DT_VCENTER,      DT_WORDBREAK};
  UINT flags = 0;
  for (int i = tfBottom; i <= tfWordBreak; ++i)
    if (Format.Contains(static_cast<TTextFormats>(i))) flags |= kFlags[i];
  return flags;
}

TRENVIK_IMPLEMENT_CLASS(TCanvas)

TCanvas::TCanvas()
    : font_(std::make_unique<TFont>()), pen_(std::make_unique<TPen>()), brush_(std::make_unique<TBrush>()) {
  font_->OnChange = [this](TObject* s) { FontChanged(s); };
  pen_->OnChange = [this](TObject* s) { PenChanged(s); };
  brush_->OnChange = [this](TObject* s) { BrushChanged(s); };
}

// Deselects the font, pen and brush before the members that own them are destroyed. The device
// context itself is not deleted.
TCanvas::~TCanvas() { SetHandle(nullptr); }

// Code that draws straight on the handle expects the canvas's font, pen and brush selected in it.
HDC TCanvas::Handle() {
  RequiredState({csHandleValid, csFontValid, csPenValid, csBrushValid});
  return handle_;
}

void TCanvas::SetHandle(HDC Value) {
  if (handle_ == Value) return;
  if (handle_) {
    // Must come while handle_ is still set, since DeselectHandles works on it.
    DeselectHandles();
    POINT p;
    // The pen position outlives the device context: detached at (10, 20), the canvas starts at
    // (10, 20) on the next one.
    if (GetCurrentPositionEx(handle_, &p)) penPos_ = p;
    handle_ = nullptr;
    state_.Exclude(csHandleValid);
  }
  if (Value) {
    state_.Include(csHandleValid);
    handle_ = Value;
    MoveToEx(handle_, penPos_.x, penPos_.y, nullptr);
  }
}

void TCanvas::DeselectHandles() {
  if (!handle_ || (state_ - TCanvasState{csHandleValid}).Empty()) return;
  // GDI objects must not be deleted while selected, so stock ones take their place and the owners
  // are free to release theirs.
  SelectObject(handle_, GetStockObject(BLACK_PEN));
  SelectObject(handle_, GetStockObject(HOLLOW_BRUSH));
  SelectObject(handle_, GetStockObject(SYSTEM_FONT));
  state_ -= TCanvasState{csPenValid, csBrushValid, csFontValid};
}

void TCanvas::RequiredState(TCanvasState ReqState) {
  // Comes before `needed` is worked out, so that the flags cleared here count as missing and the
  // colours are resolved again.
  if (coloursGeneration_ != SysColorsGeneration()) {
    DeselectHandles();
    coloursGeneration_ = SysColorsGeneration();
  }
  // With the handle and font valid, a request for handle, font and brush leaves only the brush to
  // select.
  const TCanvasState needed = ReqState - state_;
  if (needed.Empty()) return;
  // The handle comes first because the three selections below go into it. handle_ is private, so
  // an override of CreateHandle supplies its device context through SetHandle.
  if (needed.Contains(csHandleValid)) {
    CreateHandle();
    if (!handle_) throw EInvalidOperation("Canvas does not allow drawing");
    state_.Include(csHandleValid);
  }
  if (needed.Contains(csFontValid)) CreateFont();
  if (needed.Contains(csPenValid)) CreatePen();
  if (needed.Contains(csBrushValid)) CreateBrush();
  state_ += needed;
}

void TCanvas::CreateFont() {
  SelectObject(handle_, font_->Handle());
  // The text colour belongs to the device context, not to the font handle, so it is set along with
  // the selection.
  SetTextColor(handle_, ColorToColorRef(font_->Color()));
}

void TCanvas::CreatePen() {
  SelectObject(handle_, pen_->Handle());
  // The pen's mode is also a setting of the device context and would be missed by selecting the
  // pen alone.
  SetROP2(handle_, PenModeToRop2(pen_->Mode()));
}

void TCanvas::CreateBrush() {
  SelectObject(handle_, brush_->Handle());
  // A solid brush also gives text its background colour. Otherwise the background colour is the
  // inverse, cut to 24 bits: 0x0000FF becomes 0xFFFF00.
  const COLORREF color = ColorToColorRef(brush_->Color());
  if (brush_->Style() == bsSolid) {
    SetBkColor(handle_, color);
    SetBkMode(handle_, OPAQUE);
  } else {
    // Hatches and clear brushes leave the background as it is.
    SetBkColor(handle_, ~color & 0xFFFFFF);
    SetBkMode(handle_, TRANSPARENT);
  }
}

void TCanvas::FontChanged(TObject*) {
  // A set flag implies a valid handle_, because SetHandle clears the flags before it drops the
  // handle. With the flag clear there is nothing to deselect.
  if (state_.Contains(csFontValid)) {
    state_.Exclude(csFontValid);
    SelectObject(handle_, GetStockObject(SYSTEM_FONT));
  }
}

void TCanvas::PenChanged(TObject*) {
  if (state_.Contains(csPenValid)) {
    state_.Exclude(csPenValid);
    SelectObject(handle_, GetStockObject(BLACK_PEN));
  }
}

void TCanvas::BrushChanged(TObject*) {
  if (state_.Contains(csBrushValid)) {
    state_.Exclude(csBrushValid);
    SelectObject(handle_, GetStockObject(HOLLOW_BRUSH));
  }
}

void TCanvas::Changing() {
  if (OnChanging) OnChanging(this);
}

void TCanvas::Changed() {
  if (OnChange) OnChange(this);
}

POINT TCanvas::PenPos() {
  RequiredState({csHandleValid});
  POINT p;
  GetCurrentPositionEx(handle_, &p);
  return p;
}

RECT TCanvas::ClipRect() {
  RequiredState({csHandleValid});
  RECT r;
  GetClipBox(handle_, &r);
  return r;
}

void TCanvas::MoveTo(int X, int Y) {
  RequiredState({csHandleValid});
  MoveToEx(handle_, X, Y, nullptr);
}

void TCanvas::LineTo(int X, int Y) {
  // Changing runs before RequiredState, so a font, pen or brush altered by an OnChanging handler
  // is still selected for this drawing.
  Changing();
  // The brush is needed for a line too: CreateBrush sets the background colour and mode that fill
  // the gaps of a dashed pen.
  RequiredState({csHandleValid, csPenValid, csBrushValid});
  ::LineTo(handle_, X, Y);
  Changed();
}

void TCanvas::Polyline(const POINT* Points, int Count) {
  Changing();
  RequiredState({csHandleValid, csPenValid, csBrushValid});
  ::Polyline(handle_, Points, Count);
  Changed();
}

void TCanvas::Polygon(const POINT* Points, int Count) {
  Changing();
  RequiredState({csHandleValid, csPenValid, csBrushValid});
  ::Polygon(handle_, Points, Count);
  Changed();
}

void TCanvas::Rectangle(int X1, int Y1, int X2, int Y2) {
  Changing();
  RequiredState({csHandleValid, csPenValid, csBrushValid});
  ::Rectangle(handle_, X1, Y1, X2, Y2);
  Changed();
}

void TCanvas::RoundRect(int X1, int Y1, int X2, int Y2, int X3, int Y3) {
  Changing();
  RequiredState({csHandleValid, csPenValid, csBrushValid});
  ::RoundRect(handle_, X1, Y1, X2, Y2, X3, Y3);
  Changed();
}

void TCanvas::Ellipse(int X1, int Y1, int X2, int Y2) {
  Changing();
  RequiredState({csHandleValid, csPenValid, csBrushValid});
  ::Ellipse(handle_, X1, Y1, X2, Y2);
  Changed();
}

void TCanvas::FillRect(const RECT& Rect) {
  Changing();
  RequiredState({csHandleValid, csBrushValid});
  ::FillRect(handle_, &Rect, brush_->Handle());
  Changed();
}

void TCanvas::FrameRect(const RECT& Rect) {
  Changing();
  RequiredState({csHandleValid, csBrushValid});
  ::FrameRect(handle_, &Rect, brush_->Handle());
  Changed();
}

void TCanvas::DrawFocusRect(const RECT& Rect) {
  Changing();
  RequiredState({csHandleValid, csBrushValid});
  ::DrawFocusRect(handle_, &Rect);
  Changed();
}

void TCanvas::TextOut(int X, int Y, const String& Text) {
  Changing();
  RequiredState({csHandleValid, csFontValid, csBrushValid});
  ExtTextOut(handle_, X, Y, 0, nullptr, Text.c_str(), static_cast<UINT>(Text.size()), nullptr);
  // ExtTextOut by default leaves the current position alone, so it is moved here: text 35 wide
  // drawn at X = 10 leaves it at 45.
  MoveToEx(handle_, X + TextExtent(Text).cx, Y, nullptr);
  Changed();
}

void TCanvas::TextRect(const RECT& Rect, int X, int Y, const String& Text) {
  Changing();
  RequiredState({csHandleValid, csFontValid, csBrushValid});
  UINT options = ETO_CLIPPED;
  // Only bsClear goes without the fill, which lets what is already in Rect show around the text.
  if (brush_->Style() != bsClear) options |= ETO_OPAQUE;
  ExtTextOut(handle_, X, Y, options, &Rect, Text.c_str(), static_cast<UINT>(Text.size()), nullptr);
  Changed();
}

void TCanvas::TextRect(RECT& Rect, String& Text, TTextFormat TextFormat) {
  Changing();
  RequiredState({csHandleValid, csFontValid, csBrushValid});
  const UINT flags = TextFormatToDrawTextFlags(TextFormat);
  // DT_MODIFYSTRING may write up to four units more than the text (the ellipsis).
  std::u16string buffer = Text;
  // The fifth unit keeps a terminating zero after the longest result. DrawTextEx is given the
  // original length, so the padding is not drawn.
  buffer.append(5, u'\0');
  DrawTextEx(handle_, buffer.data(), static_cast<int>(Text.size()), &Rect, flags, nullptr);
  // The new length is not reported, so the text is read back up to its first zero.
  if (flags & DT_MODIFYSTRING) Text = String(buffer.c_str());
  Changed();
}

SIZE TCanvas::TextExtent(const String& Text) {
  RequiredState({csHandleValid, csFontValid});
  SIZE s;
  GetTextExtentPoint32(handle_, Text.c_str(), static_cast<int>(Text.size()), &s);
  return s;
}

void TCanvas::Draw(int X, int Y, TGraphic* Graphic) {
  // Leaves before Changing, so a null or empty graphic raises no events.
  if (!Graphic || Graphic->Empty()) return;
  Changing();
  RequiredState({csHandleValid});
  // The brush is not required here, so its colour is set directly as the background colour.
  SetBkColor(handle_, ColorToColorRef(brush_->Color()));
  Graphic->Draw(this, RECT{X, Y, X + Graphic->Width(), Y + Graphic->Height()});
  Changed();
}

void TCanvas::StretchDraw(const RECT& Rect, TGraphic* Graphic) {
  if (!Graphic) return;
  Changing();
  RequiredState({csHandleValid});
  Graphic->Draw(this, Rect);
  Changed();
}

void TCanvas::CopyRect(const RECT& Dest, TCanvas* Canvas, const RECT& Source) {
  Changing();
  RequiredState({csHandleValid, csFontValid, csBrushValid});
  // The source's handle_ is read directly below, so its device context must exist by then. Its
  // background colour matters when StretchBlt copies colour to monochrome.
  Canvas->RequiredState({csHandleValid, csBrushValid});
  StretchBlt(handle_, Dest.left, Dest.top, Dest.right - Dest.left, Dest.bottom - Dest.top, Canvas->handle_,
             Source.left, Source.top, Source.right - Source.left, Source.bottom - Source.top,
             static_cast<DWORD>(copyMode_));
  Changed();
}

TColor TCanvas::Pixels(int X, int Y) {
  RequiredState({csHandleValid});
  return static_cast<TColor>(GetPixel(handle_, X, Y));
}

void TCanvas::SetPixels(int X, int Y, TColor Value) {
  Changing();
  RequiredState({csHandleValid, csPenValid});
  SetPixel(handle_, X, Y, ColorToColorRef(Value));
  Changed();
}

void TCanvas::Lock() {
  lock_.lock();
  // Counted only while the mutex is held; the atomic lets LockCount read it without the lock. The
  // mutex is recursive, so a thread may lock again but owes one Unlock for each Lock.
  ++lockCount_;
}

void TCanvas::Unlock() {
  --lockCount_;
  lock_.unlock();
}

bool TCanvas::TryLock() {
  if (!lock_.try_lock()) return false;
  ++lockCount_;
  return true;
}

void TCanvas::Refresh() { DeselectHandles(); }
