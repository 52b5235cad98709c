// Geometry and painting of an editor pop-up's frame, shadow, client edge and system panel.
#include <algorithm>

#include "cx/editors/cxEditPopupWindow.h"
#include "cx/editors/cxEditUtils.h"
#include "cx/foundation/cxLookAndFeelPainters.h"
#include "cx/foundation/dxThemeManager.h"
#include "cx/foundation/dxUxTheme.h"
#include "platform/gdi/VsStyle.h"
#include "platform/gdi/Controls.h"
#include "platform/win/Metrics.h"

// Lays out and paints an editor pop-up's frame, shadow, client edge and system panel, and tells
// which sides a press would move. Calculate stores the rectangles that GetSizingDirection and
// Paint read, so it must run again after a change of bounds, style or grip corner. SizeGripCorner
// steers the layout: its bottom bit puts the panel at the bottom or top, its right bit puts the
// grip at one end and the close button at the other. Rectangles are relative to the window's own
// top-left corner.
TRENVIK_IMPLEMENT_CLASS(TcxCustomEditPopupWindowViewInfo)

namespace {

// Indexed by border style. The widths match the lines DrawBorder paints, for example four nested
// ones for the 3-D frame, so the two must change together.
constexpr int kFrameWidth[] = {0, 1, 4, 2};
// Added for a sizeable pop-up and left as plain face colour inside the lines: the 3-D frame grows
// from 4 to 6 pixels.
constexpr int kSizeableFrameExtra[] = {0, 2, 2, 1};
constexpr int kClientEdgeWidth = 2;
// A sizing edge stays easy to grab even where the frame is thin.
constexpr int kMinSizingBorder = 4;

void Fill(TcxCanvas* ACanvas, const RECT& R, TColor AColor) {
  ACanvas->SetBrushColor(AColor);
  ACanvas->FillRect(R);
}

bool IsRightCorner(int ACorner) { return (ACorner & 1) != 0; }
bool IsBottomCorner(int ACorner) { return (ACorner & 2) != 0; }

// The size box's states of the ScrollBar theme: the grip drawn for the right or the left corner.
constexpr int kSizeBoxRightAlign = 1;
constexpr int kSizeBoxLeftAlign = 2;

// The theme's true size of a part, or nothing without the theme (or without the style's wish for it).
SIZE ThemedPartSize(bool ANativeStyle, TdxThemeClass AClass, int APart, int AState) {
  SIZE size{0, 0};
  // An empty size stands for no themed part. It has no effect in the maximum of GetSysPanelHeight
  // and makes CalculateSysPanel use the plain button.
  if (!IsNativeStyleAvailable(ANativeStyle, AClass)) return size;
  if (FAILED(dxGetThemePartSize(dxOpenThemeByType(AClass), nullptr, APart, AState, nullptr, TS_TRUE, &size)))
    return SIZE{0, 0};
  return size;
}

SIZE ThemedCloseButtonSize(bool ANativeStyle) {
  return ThemedPartSize(ANativeStyle, tcWindow, WP_SMALLCLOSEBUTTON, CBS_NORMAL);
}

SIZE ThemedSizeBoxSize(bool ANativeStyle) {
  return ThemedPartSize(ANativeStyle, tcScrollBar, SBP_SIZEBOX, kSizeBoxRightAlign);
}

}  // namespace

int TcxCustomEditPopupWindowViewInfo::FrameWidth() const {
  const int style = static_cast<int>(PopupBorderStyle);
  // The native style ignores the border style: one line, plus 2 pixels when sizeable, gives 3.
  if (NativeStyle) return 1 + (Sizeable ? 2 : 0);
  return kFrameWidth[style] + (Sizeable ? kSizeableFrameExtra[style] : 0);
}

int TcxCustomEditPopupWindowViewInfo::GetSysPanelHeight() {
  const SIZE close = ThemedCloseButtonSize(NativeStyle);
  const SIZE sizeBox = ThemedSizeBoxSize(NativeStyle);
  // The panel must hold the tallest of its possible parts. With heights of 17, 22, 13 and 17 it is
  // 22; a MinSysPanelHeight of 30 raises it to 30, while one of 10 changes nothing.
  const int height = std::max({GetSystemMetrics(SM_CYHSCROLL), GetSystemMetrics(SM_CYSIZE), close.cy, sizeBox.cy});
  return MinSysPanelHeight > 0 ? std::max(height, MinSysPanelHeight) : height;
}

void TcxCustomEditPopupWindowViewInfo::CalculateBorders() {
  const int frame = FrameWidth();
  const int edge = ClientEdge ? kClientEdgeWidth : 0;
  const int shadow = Shadow ? kShadowSize : 0;
  // A sizeable single frame with a client edge takes 1 + 2 + 2 = 5 pixels at the left and top. The
  // shadow falls to the right and bottom and widens just those sides.
  borders_ = {frame + edge, frame + edge, frame + edge + shadow, frame + edge + shadow};
  if (!HasSysPanel()) return;
  // The extra pixel is the separating line DrawSysPanel paints between the panel and the content.
  // The panel counts towards one side, so the total height is the same for a top and a bottom
  // grip.
  const int panel = GetSysPanelHeight() + (NativeStyle || PopupBorderStyle == epbsSingle ? 1 : 0);
  (IsBottomCorner(SizeGripCorner) ? borders_.Bottom : borders_.Top) += panel;
}

void TcxCustomEditPopupWindowViewInfo::Calculate() {
  CalculateBorders();
  const RECT b{0, 0, Bounds.right - Bounds.left, Bounds.bottom - Bounds.top};
  ClientRect = {b.left + borders_.Left, b.top + borders_.Top, b.right - borders_.Right, b.bottom - borders_.Bottom};
  SizingBorderThickness = std::max(FrameWidth(), kMinSizingBorder);
  // Cleared before the layout, because an empty rectangle is how painting and hit testing know
  // that a part is absent.
  SysPanelRect = SizeGripRect = CloseButtonRect = RECT{};
  if (HasSysPanel()) CalculateSysPanel(GetSysPanelHeight());
}

void TcxCustomEditPopupWindowViewInfo::CalculateSysPanel(int APanelHeight) {
  const int frame = FrameWidth();
  const int shadow = Shadow ? kShadowSize : 0;
  const RECT b{0, 0, Bounds.right - Bounds.left, Bounds.bottom - Bounds.top};
  const bool bottom = IsBottomCorner(SizeGripCorner);
  const bool right = IsRightCorner(SizeGripCorner);
  SysPanelRect.left = b.left + frame;
  // The panel lies directly inside the frame. The client edge surrounds the content alone and is
  // not subtracted here.
  SysPanelRect.right = b.right - frame - shadow;
  if (bottom) {
    SysPanelRect.bottom = b.bottom - frame - shadow;
    SysPanelRect.top = SysPanelRect.bottom - APanelHeight;
  } else {
    SysPanelRect.top = b.top + frame;
    SysPanelRect.bottom = SysPanelRect.top + APanelHeight;
  }
  if (Sizeable) {
    // The grip is a square in the panel's outer corner, with room for the theme's size box. A
    // panel of 22 and a box 17 wide give max(20, 19) = 20.
    const int grip = std::max(APanelHeight - 2, ThemedSizeBoxSize(NativeStyle).cx + 2);
    SizeGripRect.left = right ? SysPanelRect.right - grip : SysPanelRect.left;
    SizeGripRect.top = bottom ? SysPanelRect.bottom - grip : SysPanelRect.top;
    SizeGripRect.right = SizeGripRect.left + grip;
    SizeGripRect.bottom = SizeGripRect.top + grip;
  }
  if (CloseButton) {
    const SIZE themed = ThemedCloseButtonSize(NativeStyle);
    if (themed.cx > 0 && themed.cy > 0) {
      // The theme's own button, at the free end and centred in the panel.
      CloseButtonRect.left = right ? SysPanelRect.left + 2 : SysPanelRect.right - 2 - themed.cx;
      CloseButtonRect.top = SysPanelRect.top + (APanelHeight - themed.cy) / 2;
      CloseButtonRect.right = CloseButtonRect.left + themed.cx;
      CloseButtonRect.bottom = CloseButtonRect.top + themed.cy;
    } else {
      // A panel of 22 gives a square button of 18, with 2 pixels free above and below.
      const int side = APanelHeight - 4;
      // At the end the grip leaves free, 1 + 2 pixels in; 2 pixels in from the panel's outer edge.
      CloseButtonRect.left = right ? SysPanelRect.left + 3 : SysPanelRect.right - 3 - side;
      CloseButtonRect.top = bottom ? SysPanelRect.bottom - 2 - side : SysPanelRect.top + 2;
      CloseButtonRect.right = CloseButtonRect.left + side;
      CloseButtonRect.bottom = CloseButtonRect.top + side;
    }
  }
}

bool TcxCustomEditPopupWindowViewInfo::GetSizingDirection(POINT P, POINT& ADirection) {
  ADirection = {0, 0};
  if (!Sizeable) return false;
  const RECT b{0, 0, Bounds.right - Bounds.left, Bounds.bottom - Bounds.top};
  if (!PtInRect(&b, P)) return false;
  const bool right = IsRightCorner(SizeGripCorner);
  const bool bottom = IsBottomCorner(SizeGripCorner);
  // The grip lies within the panel, so it is tested before the panel is ruled out below.
  if (!IsRectEmpty(&SizeGripRect) && PtInRect(&SizeGripRect, P)) {
    ADirection = {right ? 1 : -1, bottom ? 1 : -1};
    return true;
  }
  // The rest of the panel does not size, even where it comes within the sizing border.
  if (HasSysPanel() && PtInRect(&SysPanelRect, P)) return false;
  const int t = SizingBorderThickness;
  const int shadow = Shadow ? kShadowSize : 0;
  // Just the two edges meeting at the grip corner can move. Without a shadow, a window 200 wide
  // with a border of 4 reacts from x = 196; with one, the zone starts further in and runs through
  // the shadow strip. A point in both zones moves both sides.
  if (right ? P.x >= b.right - shadow - t : P.x < b.left + t) ADirection.x = right ? 1 : -1;
  if (bottom ? P.y >= b.bottom - shadow - t : P.y < b.top + t) ADirection.y = bottom ? 1 : -1;
  return ADirection.x != 0 || ADirection.y != 0;
}

void TcxCustomEditPopupWindowViewInfo::DrawBorder(TcxCanvas* ACanvas, const RECT& R) {
  RECT r = R;
  // The native style is drawn as a single line, which agrees with the 1 pixel FrameWidth starts
  // from.
  switch (NativeStyle ? epbsSingle : PopupBorderStyle) {
    case epbsSingle: ACanvas->FrameRect(r, clBtnText, 1); break;
    case epbsFrame3D:
      ACanvas->DrawBevelFrame(r, false, true);
      InflateRect(&r, -1, -1);
      ACanvas->DrawBevelFrame(r, false, false);
      InflateRect(&r, -1, -1);
      ACanvas->FrameRect(r, clBtnFace, 1);
      InflateRect(&r, -1, -1);
      ACanvas->DrawBevelFrame(r, true, false);
      break;
    case epbsFlat:
      ACanvas->DrawBevelFrame(r, false, false);
      InflateRect(&r, -1, -1);
      ACanvas->DrawBevelFrame(r, true, false);
      break;
    // The default style has no lines of its own, in keeping with its width of 0.
    default: break;
  }
}

void TcxCustomEditPopupWindowViewInfo::DrawSysPanel(TcxCanvas* ACanvas) {
  Fill(ACanvas, SysPanelRect, clBtnFace);
  if (NativeStyle || PopupBorderStyle == epbsSingle) {
    const bool bottom = IsBottomCorner(SizeGripCorner);
    // The line lies on the content side, in the pixel CalculateBorders reserved: row 177 for a
    // bottom panel starting at 178. A rectangle's bottom is exclusive, so for a top panel it is
    // already the first row below.
    const int y = bottom ? SysPanelRect.top - 1 : SysPanelRect.bottom;
    Fill(ACanvas, RECT{SysPanelRect.left, y, SysPanelRect.right, y + 1}, clBtnText);
  }
  if (!IsRectEmpty(&SizeGripRect)) DrawSizeGrip(ACanvas);
  if (!IsRectEmpty(&CloseButtonRect)) DrawCloseButton(ACanvas);
}

void TcxCustomEditPopupWindowViewInfo::DrawSizeGrip(TcxCanvas* ACanvas) {
  RECT grip = SizeGripRect;
  const bool right = IsRightCorner(SizeGripCorner);
  if (IsNativeStyleAvailable(NativeStyle, tcScrollBar)) {
    dxDrawThemeBackground(dxOpenThemeByType(tcScrollBar), ACanvas->Handle(), SBP_SIZEBOX,
                          right ? kSizeBoxRightAlign : kSizeBoxLeftAlign, &grip);
    return;
  }
  // The platform's grip points to the bottom-right; the other corners show it mirrored.
  DrawFrameControl(ACanvas->Handle(), &grip, DFC_SCROLL, right ? DFCS_SCROLLSIZEGRIP : DFCS_SCROLLSIZEGRIPRIGHT);
}

void TcxCustomEditPopupWindowViewInfo::DrawCloseButton(TcxCanvas* ACanvas) {
  // The pop-up's own button states are translated to the theme's here and to the painter's further
  // down; a state that is neither pressed nor hot is drawn as normal.
  if (IsNativeStyleAvailable(NativeStyle, tcWindow)) {
    const int state = CloseButtonState == cxPopupCloseButtonPressed ? CBS_PUSHED
                      : CloseButtonState == cxPopupCloseButtonHot   ? CBS_HOT
                                                                    : CBS_NORMAL;
    dxDrawThemeBackground(dxOpenThemeByType(tcWindow), ACanvas->Handle(), WP_SMALLCLOSEBUTTON, state,
                          &CloseButtonRect);
    return;
  }
  const TcxButtonState state = CloseButtonState == cxPopupCloseButtonPressed ? cxbsPressed
                               : CloseButtonState == cxPopupCloseButtonHot   ? cxbsHot
                                                                             : cxbsNormal;
  TcxLookAndFeelPainterClass painter = TcxStandardLookAndFeelPainter::Class();
  painter->PaintButton(ACanvas, CloseButtonRect, String(), state);
  // The cross goes on after the button face, which would otherwise cover it.
  painter->DrawCloseCross(ACanvas, CloseButtonRect, state, clBtnText);
}

void TcxCustomEditPopupWindowViewInfo::Paint(TcxCanvas* ACanvas) {
  const RECT b{0, 0, Bounds.right - Bounds.left, Bounds.bottom - Bounds.top};
  RECT frame = b;
  if (Shadow) {
    frame.right -= kShadowSize;
    frame.bottom -= kShadowSize;
    // Both strips start kShadowSize in from the frame's corner, which makes the shadow look
    // offset. The bottom strip also covers the corner where they meet, so the right one stops at
    // the frame's bottom.
    Fill(ACanvas, RECT{frame.left + kShadowSize, frame.bottom, frame.right + kShadowSize, b.bottom},
                      clBtnShadow);
    Fill(ACanvas, RECT{frame.right, frame.top + kShadowSize, b.right, frame.bottom}, clBtnShadow);
  }
  // The border's lines may be thinner than the frame (a sizeable pop-up's wider frame): the face
  // under them fills the rest, so no pixel keeps what an earlier painting left there.
  Fill(ACanvas, frame, clBtnFace);
  DrawBorder(ACanvas, frame);
  if (ClientEdge) {
    // The edge is painted around ClientRect, in the two pixels per side that CalculateBorders set
    // aside for it.
    RECT edge = ClientRect;
    InflateRect(&edge, kClientEdgeWidth, kClientEdgeWidth);
    ACanvas->DrawBevelFrame(edge, true, true);
    InflateRect(&edge, -1, -1);
    ACanvas->DrawBevelFrame(edge, true, false);
  }
  if (HasSysPanel()) DrawSysPanel(ACanvas);
}

int cxPopupSizingFrameWidth(TcxCustomEditPopupWindowViewInfo* AViewInfo) {
  // A sizeable pop-up in the default style has a frame width of 0 and would show no drag frame
  // without this minimum; a sizeable flat one gives 2 + 1 = 3.
  return std::max(AViewInfo->FrameWidth(), 2);
}
