// The editor pop-up window: its size and place before each opening, and the user's sizing of it
// with the mouse from the grip corner (one pop-up at a time).
#include "cx/editors/cxEditPopupWindow.h"

#include <algorithm>

#include "cx/editors/cxDropDownEdit.h"
#include "cx/foundation/cxControls.h"
#include "platform/win/Cursors.h"
#include "platform/win/Input.h"
#include "platform/win/MessageIds.h"
#include "platform/win/Messages.h"
#include "platform/win/Windows.h"

// Sizes and places an editor's drop-down window and lets the user resize it with the mouse.
// CalculateSize works from borders, content and minimums; CalculatePosition then picks the grip
// corner from where the window landed, and the view info lays out the parts from that corner.
// During a drag the window itself stays put: MouseDown fills one shared sizing record, MouseMove
// moves a frame drawn on the screen, and MouseUp applies that frame as the new bounds. Drawing the
// frame a second time erases it, so every way out of a drag must redraw the last frame exactly
// once.
TRENVIK_IMPLEMENT_CLASS(TcxCustomEditPopupWindow)

namespace {

// The sizing in progress; only one editor pop-up is sized at a time.
struct TSizingState {
  // Null while no sizing is in progress; IsSizing compares it with the window asking.
  TcxCustomEditPopupWindow* Window = nullptr;
  // The side that moves on each axis: -1 for left or top, 1 for right or bottom, 0 for none.
  POINT Direction{};
  // The distance from the mouse to the moving edge at the press, kept so that the edge does not
  // jump to the pointer.
  POINT GrabOffset{};
  // The frame now on the screen, in screen coordinates. It has to match what was last drawn, or
  // the erasing draw leaves marks behind.
  RECT FrameRect{};
  bool WasResized = false;  // the edit's resized mark as the sizing started
};

TSizingState& Sizing() {
  static TSizingState state;
  return state;
}

TCursor SizingCursor(POINT ADirection) {
  // Equal signs mean the top-left or bottom-right corner. A top-right grip gives (1, -1) and so
  // the other diagonal.
  if (ADirection.x != 0 && ADirection.y != 0) return ADirection.x == ADirection.y ? crSizeNWSE : crSizeNESW;
  if (ADirection.x != 0) return crSizeWE;
  if (ADirection.y != 0) return crSizeNS;
  return crDefault;
}

RECT ScreenBounds(TControl* AControl) {
  const POINT tl = AControl->ClientToScreen({0, 0});
  return {tl.x, tl.y, tl.x + AControl->Width(), tl.y + AControl->Height()};
}

}  // namespace

TRENVIK_MESSAGE_MAP(TcxCustomEditPopupWindow) {
  M.On(CM_EDITPOPUPDEFERREDRELEASE, &TcxCustomEditPopupWindow::CMDeferredRelease);
  M.On(WM_CANCELMODE, &TcxCustomEditPopupWindow::WMPressCut);
  M.On(WM_CAPTURECHANGED, &TcxCustomEditPopupWindow::WMPressCut);
}

void TcxCustomEditPopupWindow::ReleaseAfterOwnLoop() {
  PostMessage(Handle(), CM_EDITPOPUPDEFERREDRELEASE, 0, 0);
}

// The loop handles one message and then looks at the window again: the release comes after that.
void TcxCustomEditPopupWindow::CMDeferredRelease(TMessage&) { Release(); }

TcxCustomEditPopupWindow::TcxCustomEditPopupWindow(TcxCustomDropDownEdit* AEdit) : TcxCustomPopupWindow(AEdit) {
  EditViewInfo()->CloseButtonState = cxPopupCloseButtonNormal;
}

TcxCustomEditPopupWindow::~TcxCustomEditPopupWindow() {
  // The record outlives the window, so a pointer left in it would dangle and could match a later
  // window created at the same address.
  if (Sizing().Window == this) Sizing() = TSizingState{};
}

TcxCustomDropDownEdit* TcxCustomEditPopupWindow::Edit() const {
  return static_cast<TcxCustomDropDownEdit*>(OwnerControl());
}

TcxCustomEditPopupWindowViewInfo* TcxCustomEditPopupWindow::EditViewInfo() {
  // The cast relies on GetViewInfoClass: a descendant that overrides it must still create a class
  // derived from this view info.
  return static_cast<TcxCustomEditPopupWindowViewInfo*>(ViewInfo());
}

TcxContainerViewInfoClass TcxCustomEditPopupWindow::GetViewInfoClass() {
  return [] { return new TcxCustomEditPopupWindowViewInfo(); };
}

bool TcxCustomEditPopupWindow::IsSizing() const { return Sizing().Window == this; }

void TcxCustomEditPopupWindow::RefreshOwnerBounds() { SetOwnerBounds(Edit()->GetPopupOwnerBounds()); }

RECT TcxCustomEditPopupWindow::OwnerScreenBounds() const {
  const RECT o = OwnerBounds();
  if (!OwnerParent()) return o;
  // With an owner parent the owner bounds are in that parent's client coordinates; without one
  // they are used as screen coordinates unchanged.
  const POINT tl = OwnerParent()->ClientToScreen({o.left, o.top});
  return {tl.x, tl.y, tl.x + (o.right - o.left), tl.y + (o.bottom - o.top)};
}

void TcxCustomEditPopupWindow::CalculateViewInfo() {
  TcxCustomEditPopupWindowViewInfo* info = EditViewInfo();
  info->Bounds = {0, 0, Width(), Height()};
  info->Calculate();
  // Indexed by the numeric value of the border style, so the entries must keep the order of that
  // enumeration.
  static constexpr int kFrameKind[] = {1, 2, 1, 0};
  info->FrameKind = kFrameKind[static_cast<int>(info->PopupBorderStyle)];
}

SIZE TcxCustomEditPopupWindow::GetMinSize() {
  TcxCustomEditPopupWindowViewInfo* info = EditViewInfo();
  // GetBorders returns stored values, so they are recalculated first to reflect the current style,
  // shadow and panel settings.
  info->CalculateBorders();
  const TcxPopupBorders b = info->GetBorders();
  SIZE size{b.Width(), b.Height()};
  if (info->Sizeable && info->HasSysPanel()) {
    // For a panel 22 pixels high the added width is 18 + 20 + 10 = 48. The height needs no such
    // addition, because the borders already contain the panel.
    const int panel = info->GetSysPanelHeight();
    // The close button, the grip and a little room between them.
    size.cx += (panel - 4) + (panel - 2) + 10;
  }
  return size;
}

TcxCustomEditPopupWindow::TSizeInputs TcxCustomEditPopupWindow::BeginSizeCalculation() {
  TcxCustomEditPopupWindowViewInfo* info = EditViewInfo();
  // The last opening may have left the grip in a top corner. CalculatePosition chooses the corner
  // again once the window has its place.
  info->SizeGripCorner = cxGripBottomRight;
  RefreshOwnerBounds();
  info->CalculateBorders();
  TSizeInputs inputs;
  inputs.Borders = info->GetBorders();
  inputs.MinSize = GetMinSize();
  Edit()->CalculatePopupSize(inputs.Content);
  inputs.OwnerWidth = OwnerBounds().right - OwnerBounds().left;
  return inputs;
}

void TcxCustomEditPopupWindow::ApplyCalculatedSize(int AWidth, int AHeight, SIZE AMinSize) {
  // The minimums set on the window count just for a sizeable pop-up, while AMinSize, the room its
  // own parts need, holds for both kinds. A calculated width of 80 with minWidth_ 100 becomes 100
  // if sizeable and stays 80 otherwise, provided AMinSize is smaller.
  if (Sizeable() && minWidth_ > 0) AWidth = std::max(AWidth, minWidth_);
  if (Sizeable() && minHeight_ > 0) AHeight = std::max(AHeight, minHeight_);
  SetBounds(Left(), Top(), std::max<int>(AWidth, AMinSize.cx), std::max<int>(AHeight, AMinSize.cy));
}

void TcxCustomEditPopupWindow::CalculateSize() {
  const TSizeInputs in = BeginSizeCalculation();
  int w;
  // Automatic sizing wraps the borders around the content. Otherwise a popupWidth_ of 0 means as
  // wide as the edit.
  if (autoSize_)
    w = in.Borders.Width() + in.Content.cx;
  else
    w = popupWidth_ != 0 ? popupWidth_ : in.OwnerWidth;
  int h;
  // An unset height has no counterpart on the edit to follow, so it falls back to the larger of
  // the two minimums, here even for a pop-up that is not sizeable.
  if (autoSize_)
    h = in.Borders.Height() + in.Content.cy;
  else
    h = popupHeight_ > 0 ? popupHeight_ : std::max<int>(in.MinSize.cy, minHeight_);
  ApplyCalculatedSize(w, h, in.MinSize);
}

void TcxCustomEditPopupWindow::CalculatePosition() {
  RefreshOwnerBounds();
  // This step settles Left and Top, which the choice of the grip corner below depends on.
  TcxPopupWindow::CalculatePosition();
  TcxCustomEditPopupWindowViewInfo* info = EditViewInfo();
  const RECT o = OwnerScreenBounds();
  const RECT work = cxGetMonitorWorkArea({Left(), Top()});
  const bool below = Top() >= o.bottom;
  bool right;
  switch (AlignHorz()) {
    // A window standing at the edit's left edge grows to the right. If it was shifted away from
    // there the grip goes left, unless the edit itself starts at or beyond the work area's left
    // edge.
    case phaLeft: right = Left() == o.left || work.left >= o.left; break;
    // The mirrored case: a window ending exactly at the edit's right edge gets its grip on the
    // left, with the same exception at the work area's edge.
    case phaRight: right = Left() + Width() != o.right || work.left >= o.left; break;
    // A centred window grows towards the side of the edit with at least as much free room, and a
    // tie goes to the right.
    default: right = work.left >= o.left || work.right - o.right >= o.left - work.left; break;
  }
  // The grip lies on the side away from the edit. A window above it that grows to the right gets 0
  // | 1 = 1, cxGripTopRight.
  info->SizeGripCorner = (below ? 2 : 0) | (right ? 1 : 0);
  // The shadow of a popup above the edit would cover its top; the window sits lower instead.
  if (Shadow() && !below) SetBounds(Left(), Top() + 3, Width(), Height());
}

void TcxCustomEditPopupWindow::RealignContent() {
  RefreshOwnerBounds();
  // The content is placed into ClientRect, so the layout has to be recalculated for the current
  // size first.
  CalculateViewInfo();
  Edit()->PositionPopupContent(EditViewInfo()->ClientRect);
  if (HandleAllocated()) {
    InvalidateRect(Handle(), nullptr, TRUE);
    Update();
  }
}

void TcxCustomEditPopupWindow::AdjustClientRect(RECT& Rect) {
  CalculateViewInfo();
  Rect = EditViewInfo()->ClientRect;
}

void TcxCustomEditPopupWindow::Resize() {
  inherited::Resize();
  CalculateViewInfo();
  if (HandleAllocated()) cxUpdateShadowWindowRegion(Handle(), {0, 0, Width(), Height()}, Shadow(), NativeStyle());
}

// Adjusts the proposed size in place and returns true on every path; a refusal by the lookup list
// is expressed by putting the current size back. SizedBounds calls it directly to limit a drag.
bool TcxCustomEditPopupWindow::CanResize(int& NewWidth, int& NewHeight) {
  if (!Sizeable() || (NewWidth == Width() && NewHeight == Height())) return true;
  SIZE minSize = GetMinSize();
  if (minWidth_ > 0) minSize.cx = std::max<int>(minSize.cx, minWidth_);
  if (minHeight_ > 0) minSize.cy = std::max<int>(minSize.cy, minHeight_);
  NewWidth = std::max<int>(NewWidth, minSize.cx);
  NewHeight = std::max<int>(NewHeight, minSize.cy);
  if (NewWidth == Width() && NewHeight == Height()) return true;
  IcxTextEditLookupData* lookup = Edit()->ILookupData();
  if (!lookup || !Edit()->ActiveProperties()->IsLookupListInPopup()) return true;
  // These borders are current because GetMinSize has just recalculated them.
  const TcxPopupBorders b = EditViewInfo()->GetBorders();
  SIZE inner{NewWidth - b.Width(), NewHeight - b.Height()};
  if (lookup->CanResizeList(inner)) {
    // The list is asked about the inner size, so the borders are added again afterwards and the
    // result is held to the room the window's own parts need.
    const SIZE least = GetMinSize();
    NewWidth = std::max<int>(b.Width() + inner.cx, least.cx);
    NewHeight = std::max<int>(b.Height() + inner.cy, least.cy);
  } else {
    NewWidth = Width();
    NewHeight = Height();
  }
  return true;
}

// --- Sizing with the mouse ---

void TcxCustomEditPopupWindow::SetCloseButtonState(int AState) {
  TcxCustomEditPopupWindowViewInfo* info = EditViewInfo();
  // MouseMove calls this on each move outside a sizing, so an unchanged state must not cause a
  // repaint.
  if (info->CloseButtonState == AState) return;
  info->CloseButtonState = AState;
  if (HandleAllocated()) InvalidateRect(Handle(), &info->CloseButtonRect, FALSE);
}

void TcxCustomEditPopupWindow::UpdateSizingCursor(POINT P) {
  POINT direction;
  const bool sizing = EditViewInfo()->GetSizingDirection(P, direction);
  if (sizing) {
    SetCursor(SizingCursor(direction));
    // Remembers that the cursor was set here, so that the default is restored once and a cursor
    // set by others is left alone.
    sizingCursorShown_ = true;
  } else if (sizingCursorShown_) {
    SetCursor(crDefault);
    sizingCursorShown_ = false;
  }
}

void TcxCustomEditPopupWindow::DrawSizingFrame(const RECT& R) {
  TcxCanvas* canvas = cxGetScreenCanvas();
  if (!canvas) return;
  RECT r = R;
  // The shadow strip is kept out of the frame: a right edge at 200 is drawn at 197. Shadow and
  // frame width must stay the same between the drawing and the erasing call.
  if (Shadow()) {
    r.right -= 3;
    r.bottom -= 3;
  }
  const int width = cxPopupSizingFrameWidth(EditViewInfo());
  for (int i = 0; i < width; ++i) {
    canvas->DrawFocusRect(r);
    InflateRect(&r, -1, -1);
  }
}

void TcxCustomEditPopupWindow::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  inherited::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  TcxCustomEditPopupWindowViewInfo* info = EditViewInfo();
  const POINT p{X, Y};
  // The close button is tested before sizing, so a press on it does not start a drag.
  if (!IsRectEmpty(&info->CloseButtonRect) && PtInRect(&info->CloseButtonRect, p)) {
    SetCloseButtonState(cxPopupCloseButtonPressed);
    return;
  }
  POINT direction;
  if (!info->GetSizingDirection(p, direction)) return;
  // With the mouse captured, moves and the release still arrive here when the pointer is outside
  // the window.
  if (!HasCapture()) SetCapture(Handle());
  TSizingState& s = Sizing();
  s.Window = this;
  s.Direction = direction;
  // In a window 200 wide, a press at X = 195 on the right edge stores 5; with the mouse later at
  // screen x 400 that edge is put at 405.
  s.GrabOffset = {direction.x < 0 ? X : (direction.x > 0 ? Width() - X : 0),
                  direction.y < 0 ? Y : (direction.y > 0 ? Height() - Y : 0)};
  s.FrameRect = ScreenBounds(this);
  // Saved before MouseMove can set the mark, so that CancelSizing can restore it.
  s.WasResized = Edit()->IsPopupResized();
  SetCursor(SizingCursor(direction));
  sizingCursorShown_ = true;
  DrawSizingFrame(s.FrameRect);
}

RECT TcxCustomEditPopupWindow::SizedBounds(POINT AScreenPoint) {
  TSizingState& s = Sizing();
  TcxCustomEditPopupWindowViewInfo* info = EditViewInfo();
  const RECT current = ScreenBounds(this);
  // Starting from the last frame leaves a side that does not move, or whose growth is waiting,
  // where it was.
  RECT r = s.FrameRect;
  const RECT grip = info->SizeGripRect;
  const bool gripKnown = !IsRectEmpty(&grip);
  const POINT local{AScreenPoint.x - current.left, AScreenPoint.y - current.top};
  const bool inside = PtInRect(&current, AScreenPoint) != 0;
  if (s.Direction.x > 0) {
    // Growth while the mouse is still inside waits until it is within the grip's span.
    if (!(gripKnown && inside && AScreenPoint.x + s.GrabOffset.x > r.right && (local.x < grip.left || local.x >= grip.right)))
      r.right = AScreenPoint.x + s.GrabOffset.x;
  } else if (s.Direction.x < 0) {
    r.left = AScreenPoint.x - s.GrabOffset.x;
  }
  if (s.Direction.y > 0) {
    if (!(gripKnown && inside && AScreenPoint.y + s.GrabOffset.y > r.bottom && (local.y < grip.top || local.y >= grip.bottom)))
      r.bottom = AScreenPoint.y + s.GrabOffset.y;
  } else if (s.Direction.y < 0) {
    r.top = AScreenPoint.y - s.GrabOffset.y;
  }
  int w = r.right - r.left, h = r.bottom - r.top;
  // The size is limited before the anchoring below. Limiting it afterwards would shift the side
  // opposite the grip.
  CanResize(w, h);
  // Anchored on the side opposite the grip.
  if (s.Direction.x < 0)
    r.left = r.right - w;
  else
    r.right = r.left + w;
  if (s.Direction.y < 0)
    r.top = r.bottom - h;
  else
    r.bottom = r.top + h;
  // The popup keeps overlapping the edit horizontally.
  const RECT owner = OwnerScreenBounds();
  // With the edit spanning 100 to 300, a left edge dragged to 320 is put back to 300.
  if (r.left > owner.right) r.left = owner.right;
  if (r.right < owner.left) r.right = owner.left;
  const RECT work = cxGetMonitorWorkArea({owner.left, owner.top});
  // The work area of the edit's monitor is applied last and therefore wins over the minimum sizes.
  r.left = std::max(r.left, work.left);
  r.top = std::max(r.top, work.top);
  r.right = std::min(r.right, work.right);
  r.bottom = std::min(r.bottom, work.bottom);
  return r;
}

void TcxCustomEditPopupWindow::MouseMove(TShiftState Shift, int X, int Y) {
  inherited::MouseMove(Shift, X, Y);
  TcxCustomEditPopupWindowViewInfo* info = EditViewInfo();
  if (!IsSizing()) {
    const POINT p{X, Y};
    const bool overClose = !IsRectEmpty(&info->CloseButtonRect) && PtInRect(&info->CloseButtonRect, p);
    // Leaving the button with the left button held ends the press. Coming back still held changes
    // nothing, so a release there does not close the pop-up.
    if (!overClose)
      SetCloseButtonState(cxPopupCloseButtonNormal);
    else if (!Shift.Contains(ssLeft))
      SetCloseButtonState(cxPopupCloseButtonHot);
    UpdateSizingCursor(p);
    return;
  }
  const RECT r = SizedBounds(ClientToScreen({X, Y}));
  TSizingState& s = Sizing();
  if (EqualRect(&r, &s.FrameRect)) return;
  Edit()->SetPopupResized(true);
  // The old frame is erased before the new one is stored and drawn; storing first would lose the
  // rectangle needed for erasing.
  DrawSizingFrame(s.FrameRect);
  s.FrameRect = r;
  DrawSizingFrame(s.FrameRect);
}

void TcxCustomEditPopupWindow::EndSizing() {
  const RECT r = Sizing().FrameRect;
  // The record is cleared before the capture is released, because releasing it sends
  // WM_CAPTURECHANGED back to this window, which must not find a sizing to cancel.
  Sizing() = TSizingState{};
  if (HasCapture()) ReleaseCapture();
  // The frame is erased before the window takes its new bounds and repaints.
  DrawSizingFrame(r);
  SetBounds(r.left, r.top, r.right - r.left, r.bottom - r.top);
  RealignContent();
}

void TcxCustomEditPopupWindow::CancelSizing() {
  if (!IsSizing()) return;
  const TSizingState s = Sizing();
  Sizing() = TSizingState{};
  DrawSizingFrame(s.FrameRect);
  // The window's bounds did not change during the drag, so the mark is the remaining thing to
  // undo.
  Edit()->SetPopupResized(s.WasResized);
  if (HasCapture()) ReleaseCapture();
}

// The cancel-mode message, or the mouse taken by another window; our own release of the mouse (no
// taker) is the press ending as it should.
void TcxCustomEditPopupWindow::WMPressCut(TMessage& Message) {
  const HWND taker = reinterpret_cast<HWND>(Message.LParam);
  // For WM_CAPTURECHANGED, LParam is the window gaining the mouse. Null or this window's own
  // handle leaves the sizing alone.
  if (Message.Msg == WM_CANCELMODE || (taker && (!HandleAllocated() || taker != Handle()))) {
    CancelSizing();
    CancelClosePress();
  }
  inherited::Dispatch(Message);
}

// Closing ends a sizing: its frame goes while the pop-up is still there to draw it over.
void TcxCustomEditPopupWindow::ClosePopup(bool AAskCloseQuery) {
  if (IsPopupShown()) CancelSizing();
  inherited::ClosePopup(AAskCloseQuery);
  // A press on the close button closed with the pop-up is no press of its next opening.
  if (!IsPopupShown()) CancelClosePress();
}

void TcxCustomEditPopupWindow::CancelClosePress() {
  if (EditViewInfo()->CloseButtonState == cxPopupCloseButtonPressed) SetCloseButtonState(cxPopupCloseButtonNormal);
}

void TcxCustomEditPopupWindow::KeyDown(WORD& Key, TShiftState Shift) {
  if (Key == VK_ESCAPE && IsSizing()) {
    CancelSizing();
    // The key is used up and the inherited step skipped, so this Esc ends the sizing and does
    // nothing more.
    Key = 0;
    return;
  }
  // Esc lets go of the mouse (the inherited step): a held close button comes up with it.
  if (Key == VK_ESCAPE && HasCapture()) CancelClosePress();
  inherited::KeyDown(Key, Shift);
}

void TcxCustomEditPopupWindow::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  inherited::MouseUp(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  if (IsSizing()) {
    EndSizing();
    UpdateSizingCursor({X, Y});
    return;
  }
  TcxCustomEditPopupWindowViewInfo* info = EditViewInfo();
  if (info->CloseButtonState != cxPopupCloseButtonPressed) return;
  if (!PtInRect(&info->CloseButtonRect, POINT{X, Y})) {
    SetCloseButtonState(cxPopupCloseButtonNormal);
    return;
  }
  // The close query can refuse. If the window is still visible afterwards, the mouse is over the
  // button and it is drawn hot.
  if (CloseQuery()) Edit()->CloseUp(false);
  if (Visible()) SetCloseButtonState(cxPopupCloseButtonHot);
}

void TcxCustomEditPopupWindow::MouseLeave(TControl* AControl) {
  inherited::MouseLeave(AControl);
  // A child's leave is no leave of the window: the mouse may have gone from it onto the button.
  if (AControl != this) return;
  SetCloseButtonState(cxPopupCloseButtonNormal);
  // During a drag the pointer may well be outside the window, so the sizing cursor stays until the
  // drag ends.
  if (sizingCursorShown_ && !IsSizing()) {
    SetCursor(crDefault);
    sizingCursorShown_ = false;
  }
}
