// A toolbar's cursor: the move cursor over its grip, and in customizing mode the edit-sizing cursor
// over an end of its selected edit item, whose width is then dragged.
#include <algorithm>

#include "dx/bars/dxBarEdit.h"
#include "dx/bars/dxBarEditControl.h"
#include "dx/bars/dxBarServices.h"
#include "dx/bars/dxBarToolbarControl.h"
#include "platform/forms/Forms.h"
#include "platform/gdi/Draw.h"
#include "platform/win/Windows.h"

namespace {

// How near an end of the edit item the cursor grabs it.
constexpr int kEditSizingGrip = 7;
constexpr TCursor kEditSizingCursor = 1044;
constexpr int kEditSizingFrame = 2;

// The editable part's width without the caption, chosen as GetWidth chooses it.
int LinkEditWidth(TdxBarEditControl* Control) {
  TdxBarItemLink* link = Control->ItemLink();
  return link->UserDefine().Contains(udWidth) ? link->UserWidth() : Control->Edit()->Width();
}

}  // namespace

// Looked up anew at each step of a drag instead of being stored, so an edit that is deselected or
// removed midway gives null, not a stale pointer. The control has to be the manager's selected
// item too, not just this bar's.
TdxBarEditControl* TdxBarControl::SizableEdit() const {
  if (!IsCustomizing() || !AllowsCustomizing()) return nullptr;
  auto* control = dynamic_cast<TdxBarEditControl*>(SelectedControl());
  if (!control || control != BarManager()->SelectedItem() || !ShowsControl(control)) return nullptr;
  return control;
}

void TdxBarControl::TrackEditSizingHover(POINT ClientPoint) {
  // While a drag is on, the chosen end and the cursor stay as they were at the press.
  if (editSizingHeld_) return;
  bool over = false;
  bool fromLeft = false;
  if (TdxBarEditControl* control = SizableEdit(); control && GetCapture() != Handle()) {
    const RECT& r = control->ItemLink()->ItemRect();
    if (ClientPoint.y >= r.top && ClientPoint.y < r.bottom && ClientPoint.x >= r.left && ClientPoint.x < r.right) {
      // With an item from 100 to 200, x = 106 grabs the left end and 107 does not; 193 grabs the
      // right end and 192 does not. In an item narrower than 14 pixels the two zones overlap and
      // the left one wins.
      fromLeft = ClientPoint.x < r.left + kEditSizingGrip;
      over = fromLeft || ClientPoint.x >= r.right - kEditSizingGrip;
    }
  }
  // Stored before the early return, since the mouse can jump from one end to the other while over
  // stays true.
  editSizingFromLeft_ = fromLeft;
  if (over == editSizing_) return;
  editSizing_ = over;
  SetCursor(over ? kEditSizingCursor : crDefault);
}

// Relies on the last hover for both the permission to start and the end being dragged. No frame is
// drawn yet: the empty rectangle makes the first mouse move draw one even at an unchanged width.
bool TdxBarControl::StartEditSizing() {
  TdxBarEditControl* control = editSizing_ ? SizableEdit() : nullptr;
  if (!control) return false;
  editSizingHeld_ = true;
  editSizingWidth_ = LinkEditWidth(control);
  editSizingShown_ = RECT{};
  SetCapture(Handle());
  return true;
}

int TdxBarControl::EditSizingWidthAt(POINT ClientPoint) const {
  TdxBarEditControl* control = SizableEdit();
  if (!control) return editSizingWidth_;
  const RECT& r = control->ItemLink()->ItemRect();
  // Measured from the end that stays put. An item starting at 100 with a caption of 46, its right
  // end dragged to 300, gives 200 - 46 = 154 before clamping.
  const int width = editSizingFromLeft_ ? r.right - ClientPoint.x : ClientPoint.x - r.left;
  return ClampWidth(width - control->CaptionWidth());
}

// The reverse of EditSizingWidthAt: 154 plus a caption of 46 puts the right edge back at 300. The
// result is in screen coordinates because the frame is drawn on the screen's DC.
RECT TdxBarControl::EditSizingFrame(int Width) {
  TdxBarEditControl* control = SizableEdit();
  if (!control) return RECT{};
  RECT r = control->ItemLink()->ItemRect();
  const int length = control->CaptionWidth() + Width;
  if (editSizingFromLeft_)
    r.left = r.right - length;
  else
    r.right = r.left + length;
  const POINT origin = ClientToScreen(POINT{0, 0});
  OffsetRect(&r, origin.x, origin.y);
  return r;
}

// Drawing the same frame twice erases it.
void TdxBarControl::InvertEditSizingFrame() {
  const RECT& r = editSizingShown_;
  if (IsRectEmpty(&r)) return;
  HDC dc = GetDC(nullptr);
  const int w = r.right - r.left;
  const int h = r.bottom - r.top;
  PatBlt(dc, r.left, r.top, w, kEditSizingFrame, DSTINVERT);
  PatBlt(dc, r.left, r.bottom - kEditSizingFrame, w, kEditSizingFrame, DSTINVERT);
  // The sides leave out the rows of the top and bottom strips. A corner inverted twice would
  // return to its old colour and leave a hole in the frame.
  PatBlt(dc, r.left, r.top + kEditSizingFrame, kEditSizingFrame, h - 2 * kEditSizingFrame, DSTINVERT);
  PatBlt(dc, r.right - kEditSizingFrame, r.top + kEditSizingFrame, kEditSizingFrame, h - 2 * kEditSizingFrame,
         DSTINVERT);
  ReleaseDC(nullptr, dc);
}

bool TdxBarControl::TrackEditSizing(const TMessage& Message) {
  if (!editSizingHeld_) return false;
  const int width = EditSizingWidthAt(POINT{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)});
  // An unchanged width keeps the frame as it is and avoids flicker, except when none has been
  // drawn yet.
  if (width == editSizingWidth_ && !IsRectEmpty(&editSizingShown_)) return true;
  // The old frame has to be erased while editSizingShown_ still holds it.
  InvertEditSizingFrame();
  editSizingWidth_ = width;
  editSizingShown_ = EditSizingFrame(width);
  InvertEditSizingFrame();
  return true;
}

void TdxBarControl::EndEditSizing(bool Apply) {
  if (!editSizingHeld_) return;
  // Cleared first because ReleaseCapture sends WM_CAPTURECHANGED at once, and WMCaptureChanged
  // calls back here; that inner call then returns immediately. The frame is erased before any
  // repaint, as inverting over changed pixels would leave traces.
  editSizingHeld_ = false;
  InvertEditSizingFrame();
  editSizingShown_ = RECT{};
  if (GetCapture() == Handle()) ReleaseCapture();
  TdxBarEditControl* control = Apply ? SizableEdit() : nullptr;
  if (!control) return;
  // A press without a real change of width stores nothing in the link.
  if (editSizingWidth_ == LinkEditWidth(control)) {
    control->Repaint();
    return;
  }
  // The link lays the bar out again: nothing of this window is used afterwards.
  control->ItemLink()->SetUserWidth(editSizingWidth_);
}

void TdxBarControl::WMCaptureChanged(TMessage& Message) {
  // Losing the capture cancels the drag without applying it. After a normal end this finds nothing
  // held and does nothing.
  EndEditSizing(false);
  // A release that no longer comes here does not close the bar.
  EndCloseButtonPress();
  inherited::Dispatch(Message);
}

// The band between the window's edge and its client area, in window coordinates: above the client
// area on a vertical bar, left of it otherwise. Empty when the bar has no grip to show.
RECT TdxBarControl::GetGripRect() {
  if (Floating() || bar_->BorderStyle() != bbsSingle || !HandleAllocated()) return RECT{};
  RECT window;
  GetWindowRect(Handle(), &window);
  const RECT client = ClientInWindow();
  if (IsVertical()) return RECT{0, 0, window.right - window.left, client.top};
  return RECT{0, 0, client.left, window.bottom - window.top};
}

void TdxBarControl::WMSetCursor(TMessage& Message) {
  // The edit-sizing cursor takes precedence over the grip, and a child window under the mouse is
  // left to the base class.
  if (!editSizing_ && reinterpret_cast<HWND>(Message.WParam) == Handle()) {
    POINT p;
    GetCursorPos(&p);
    RECT window;
    GetWindowRect(Handle(), &window);
    const RECT grip = GetGripRect();
    if (PtInRect(&grip, POINT{p.x - window.left, p.y - window.top})) {
      ::SetCursor(Screen->Cursors(crSizeAll));
      // A nonzero result ends the cursor handling, so the move cursor is not replaced by the
      // default one.
      Message.Result = 1;
      return;
    }
  }
  inherited::Dispatch(Message);
}
