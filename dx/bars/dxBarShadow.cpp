/*
 * Works out the strips that make up a bar window's shadow and keeps one popup window for each.
 * SetRects passes the rectangles through CalcShadowPieces and replaces the whole set of parts, and
 * SetVisible shows or hides that set. A shown part gets its window on demand, is filled either by
 * PushImage, which takes each pixel from ShadowAlpha, or by Paint, and is then placed behind the
 * bar window. LayeredShadows picks between the two ways of drawing and also decides the shadow's
 * size.
 */
#include "dx/bars/dxBarShadow.h"

#include <cmath>
#include <utility>

#include "dx/bars/dxBarControl.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Draw.h"
#include "platform/gdi/Objects.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/win/Libraries.h"
#include "platform/win/Windows.h"

namespace {

// Looked up by name once: a system without it gets the solid shadows.
TUpdateLayeredWindowFunc& UpdateLayeredWindowFunc() {
  static TUpdateLayeredWindowFunc func = [] {
    HMODULE user32 = GetModuleHandle(u"USER32");
    return user32 ? reinterpret_cast<TUpdateLayeredWindowFunc>(GetProcAddress(user32, "UpdateLayeredWindow")) : nullptr;
  }();
  // Handed out by reference so that SwapUpdateLayeredWindowForTesting can replace the pointer that
  // later calls see.
  return func;
}

bool AtLeast(const RECT& R, int S) { return R.right - R.left >= S && R.bottom - R.top >= S; }

}  // namespace

namespace dxbars_internal {
TUpdateLayeredWindowFunc SwapUpdateLayeredWindowForTesting(TUpdateLayeredWindowFunc Func) {
  return std::exchange(UpdateLayeredWindowFunc(), Func);
}
}  // namespace dxbars_internal

// The pointer test comes first and also guards PushImage, which calls through the pointer without
// checking it again.
bool LayeredShadows() { return UpdateLayeredWindowFunc() && ScreenBitsPerPixel() > 8; }

int ShadowSize() { return LayeredShadows() ? 4 : 2; }

// Two layouts exist: opener and window stacked, sharing a horizontal edge, or side by side. With S
// = 4, an opener {0,0,50,20} over a menu {0,20,100,120} gives three strips: {50,4,54,20} right of
// the opener, {4,120,104,124} below the menu and {100,24,104,120} right of the menu. Strips start
// S further along than the edge they follow, which offsets the shadow to the lower right.
std::vector<TdxBarShadowPiece> CalcShadowPieces(RECT O, RECT C, int S) {
  bool ownerEmpty = IsRectEmpty(&O);
  // Without an opener the stacked branch serves a lone window; its tests of ownerEmpty then skip
  // the opener's strips. Rectangles that share no top or bottom edge count as side by side.
  bool horizontal = ownerEmpty || O.bottom == C.top || O.top == C.bottom;
  // An opener below (or to the right) is handled as one above (or to the left).
  if (!ownerEmpty && ((horizontal && O.top == C.bottom) || (!horizontal && O.left == C.right))) std::swap(O, C);
  std::vector<TdxBarShadowPiece> pieces;
  auto add = [&](RECT r, int kind, int corners) {
    // A fade takes S pixels, so a fading strip shorter than that is dropped. Strips without a fade
    // need only be non-empty.
    if (corners && !AtLeast(r, S)) return;
    if (IsRectEmpty(&r)) return;
    pieces.push_back({r, kind, corners});
  };
  if (horizontal) {
    if (!ownerEmpty) add({O.right, O.top + S, O.right + S, O.bottom}, 1, kShadowFadeTop);
    add({C.left + S, C.bottom, C.right + S, C.bottom + S}, 0, kShadowFadeLeft | kShadowFadeRight);
    if (!ownerEmpty) {
      // Where the opener reaches past the window on the left or right, the uncovered part of its
      // bottom edge casts its own strip.
      if (O.left + S < C.left) add({O.left + S, O.bottom, C.left, O.bottom + S}, 0, kShadowFadeLeft);
      if (C.right < O.right) add({C.right, O.bottom, O.right + S, O.bottom + S}, 0, kShadowFadeRight);
    }
    // The window's right strip fades in at the top when it stands clear of the opener. When the
    // opener reaches at least as far right, the strip starts at C.top at full strength, so the
    // shadow runs on without a gap.
    if (ownerEmpty || O.right < C.right)
      add({C.right, C.top + S, C.right + S, C.bottom}, 1, kShadowFadeTop);
    else
      add({C.right, C.top, C.right + S, C.bottom}, 1, 0);
    return pieces;
  }
  add({C.right, C.top + S, C.right + S, C.bottom}, 1, kShadowFadeTop);
  if (O.top + S < C.top) add({O.right, O.top + S, O.right + S, C.top}, 1, kShadowFadeTop);
  // An opener that reaches lower than the window shows its whole bottom edge and the rest of its
  // right edge. Otherwise its bottom strip stops at O.right, where the window begins.
  if (C.bottom < O.bottom) {
    add({O.left + S, O.bottom, O.right + S, O.bottom + S}, 0, kShadowFadeLeft | kShadowFadeRight);
    add({O.right, C.bottom, O.right + S, O.bottom}, 1, 0);
  } else {
    add({O.left + S, O.bottom, O.right, O.bottom + S}, 0, kShadowFadeLeft);
  }
  // The window's bottom strip is inset and fades on the left only if the window reaches lower than
  // the opener; otherwise it starts flush at C.left, against the opener's side.
  if (O.bottom < C.bottom)
    add({C.left + S, C.bottom, C.right + S, C.bottom + S}, 0, kShadowFadeLeft | kShadowFadeRight);
  else
    add({C.left, C.bottom, C.right + S, C.bottom + S}, 0, kShadowFadeRight);
  return pieces;
}

// Alpha drops by 15 per pixel away from the window. A horizontal strip 4 high runs 60, 45, 30, 15
// from top to bottom, and a fading end scales that by (d + 1) / (S + 1): with S = 4 the top row
// starts 12, 24, 36, 48 before reaching 60.
BYTE ShadowAlpha(const TdxBarShadowPiece& Piece, int S, int X, int Y) {
  int width = Piece.Rect.right - Piece.Rect.left, height = Piece.Rect.bottom - Piece.Rect.top;
  bool horizontal = Piece.Kind == 0;
  int alpha = horizontal ? 15 * (height - Y) : 15 * (width - X);
  // Distance from the strip's outer end where it fades.
  int d = -1;
  if (horizontal && (Piece.Corners & kShadowFadeLeft) && X < S) d = X;
  if (horizontal && (Piece.Corners & kShadowFadeRight) && X >= width - S) d = width - 1 - X;
  if (!horizontal && (Piece.Corners & kShadowFadeTop) && Y < S) d = Y;
  if (d >= 0) alpha = static_cast<int>(std::lround(static_cast<double>(alpha) * (d + 1) / (S + 1)));
  return static_cast<BYTE>(alpha);
}

// --- The shadow ---

TdxBarShadow::TdxBarShadow(TCustomdxBarControl* AOwner) : owner_(AOwner) {}

TdxBarShadow::~TdxBarShadow() = default;

// Old parts are destroyed along with their windows, so pointers taken from Parts() do not outlive
// this call. New parts start hidden and have to be shown here if the shadow is already visible.
void TdxBarShadow::SetRects(const RECT& OwnerRect, const RECT& ControlRect) {
  parts_.clear();
  for (const TdxBarShadowPiece& piece : CalcShadowPieces(OwnerRect, ControlRect, ShadowSize()))
    parts_.push_back(std::make_unique<TdxBarShadowPart>(owner_, piece));
  if (visible_)
    for (auto& part : parts_) part->ShowBehindOwner();
}

void TdxBarShadow::SetVisible(bool Value) {
  if (visible_ == Value) return;
  visible_ = Value;
  for (auto& part : parts_) {
    if (Value)
      part->ShowBehindOwner();
    else
      part->HidePart();
  }
}

// --- A strip ---

TRENVIK_IMPLEMENT_CLASS(TdxBarShadowPart)

TRENVIK_MESSAGE_MAP(TdxBarShadowPart) { M.On(WM_NCHITTEST, &TdxBarShadowPart::WMNCHitTest); }

// The part has no component owner, because the unique_ptr in TdxBarShadow deletes it. It starts
// invisible and appears through SWP_SHOWWINDOW in ShowBehindOwner.
TdxBarShadowPart::TdxBarShadowPart(TCustomdxBarControl* Owner, const TdxBarShadowPiece& Piece)
    : TCustomControl(nullptr), barControl_(Owner), piece_(Piece) {
  SetVisible(false);
  SetBounds(Piece.Rect.left, Piece.Rect.top, Piece.Rect.right - Piece.Rect.left, Piece.Rect.bottom - Piece.Rect.top);
}

void TdxBarShadowPart::CreateParams(TCreateParams& Params) {
  inherited::CreateParams(Params);
  Params.Style = WS_POPUP;
  Params.ExStyle = LayeredShadows() ? WS_EX_LAYERED : 0;
  // The strip takes over the bar window's topmost state, as an ordinary window would sink below
  // other topmost windows.
  if (barControl_->HandleAllocated() && (GetWindowLong(barControl_->Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST))
    Params.ExStyle |= WS_EX_TOPMOST;
  Params.WindowClass.style = 0;
  // For a popup this handle names the owner window, so the system destroys the strip's window
  // together with the bar's.
  Params.WndParent = barControl_->HandleAllocated() ? barControl_->Handle() : nullptr;
}

// Mouse input falls through to the window beneath, so the shadow never takes a click.
void TdxBarShadowPart::WMNCHitTest(TMessage& Message) { Message.Result = HTTRANSPARENT; }

void TdxBarShadowPart::Paint() {
  RECT r = ClientRect();
  FillRect(Canvas()->Handle(), &r, GetSysColorBrush(COLOR_BTNSHADOW));
}

void TdxBarShadowPart::PushImage() {
  int width = Width(), height = Height();
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  // Set up before the image is made, so the early return below releases both contexts too.
  TScopeExit release([&] {
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
  });
  void* bits = nullptr;
  HBITMAP image = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!image || !bits) return;
  TScopeExit freeImage([image] { DeleteObject(image); });
  // Rows of 32-bit pixels have no padding, so y * width + x addresses them directly. An alpha of
  // 60 is stored as 0x3C000000.
  auto* pixels = static_cast<DWORD*>(bits);
  // Black, so the premultiplied colour is all zero and only the alpha shows.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      pixels[y * width + x] = static_cast<DWORD>(ShadowAlpha(piece_, ShadowSize(), x, y)) << 24;
  HGDIOBJ old = SelectObject(dc, image);
  POINT position{Left(), Top()};
  SIZE size{width, height};
  POINT source{0, 0};
  BLENDFUNCTION blend;
  blend.AlphaFormat = AC_SRC_ALPHA;
  UpdateLayeredWindowFunc()(Handle(), screen, &position, &size, dc, &source, 0, &blend, ULW_ALPHA);
  // The bitmap must leave the context before freeImage runs, since a selected bitmap cannot be
  // deleted.
  SelectObject(dc, old);
}

// The window must exist before PushImage can fill it, and it is filled before it is shown so that
// it does not appear empty.
void TdxBarShadowPart::ShowBehindOwner() {
  HandleNeeded();
  if (LayeredShadows()) PushImage();
  HWND after = barControl_->HandleAllocated() ? barControl_->Handle() : HWND_TOP;
  SetWindowPos(Handle(), after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

// Destroys the window instead of hiding it; the next ShowBehindOwner creates it anew, so
// CreateParams reads the bar's handle and topmost state afresh.
void TdxBarShadowPart::HidePart() {
  if (HandleAllocated()) DestroyHandle();
}
