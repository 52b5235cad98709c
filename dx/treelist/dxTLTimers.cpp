// The tree list's window timers (dxTLTimerIds.h); one scroll timer at a time, a later request
// replaces the earlier.
#include <algorithm>

#include "dx/treelist/dxTL.h"
#include "dx/treelist/dxTLTimerIds.h"
#include "platform/win/Timers.h"
#include "platform/win/Windows.h"

using namespace dxtl_timers;

namespace {

// Runs the control's window-timer work. WMTimer routes each timer id to its handler, and a single
// scroll timer serves both row selection and drag scrolling, with timerOne_ telling which kind is
// active. A scroll tick first checks that the interaction it belongs to still holds, then moves
// one step or stops the timer. The expand timer keeps its own flag and is stopped on every firing.
// Focus, scroll and expand events can free the control, so those paths test a weak reference
// before touching members again.
constexpr int kDragScrollStep = 32;

}  // namespace

void TCustomdxTreeList::StartTimerOne(TTimerOneKind Kind, UINT Interval) {
  if (!HandleAllocated()) return;
  // Asking again for the running kind leaves the timer alone; another SetTimer with this id would
  // restart the countdown and could keep postponing the tick.
  if (timerOne_ == Kind) return;
  timerOne_ = Kind;
  SetTimer(Handle(), kScrollTimer, Interval, nullptr);
}

void TCustomdxTreeList::StopTimerOne() {
  if (timerOne_ == TTimerOneKind::None) return;
  timerOne_ = TTimerOneKind::None;
  if (HandleAllocated()) KillTimer(Handle(), kScrollTimer);
}

bool TCustomdxTreeList::IsDragScrollTimer() const {
  return timerOne_ == TTimerOneKind::DragLeft || timerOne_ == TTimerOneKind::DragRight ||
         timerOne_ == TTimerOneKind::DragRowUp || timerOne_ == TTimerOneKind::DragRowDown;
}

bool TCustomdxTreeList::IsDragRunning() {
  return state_ == tsColumnDragging || state_ == tsNodeDragging || state_ == tsBandDragging ||
         engineDragObject_ != nullptr;
}

void TCustomdxTreeList::StepFocusedRow(int Delta) {
  int index = GetFocusedAbsoluteIndex() + Delta;
  // At the first or last row the step is dropped but the timer keeps running: with 5 rows, index 4
  // + 1 = 5 returns here.
  if (index < 0 || index >= GetAbsoluteCount()) return;
  const TWeakComponent<TCustomdxTreeList> self(this);
  SetFocusedAbsoluteIndex(index);
  if (self) UpdateNow();  // else freed by OnChangeNode or OnChangeTopVisibleNode
}

void TCustomdxTreeList::TimerOneTick() {
  switch (timerOne_) {
    case TTimerOneKind::SelectRowUp:
    case TTimerOneKind::SelectRowDown:
      if (state_ != tsNodeDown) return StopTimerOne();
      StepFocusedRow(timerOne_ == TTimerOneKind::SelectRowUp ? -1 : 1);
      return;
    case TTimerOneKind::DragLeft:
    case TTimerOneKind::DragRight: {
      bool left = timerOne_ == TTimerOneKind::DragLeft;
      // The furthest left coordinate for this direction. With bands 500 wide and an area of 420 it
      // is 80, so scrolling right from 64 gives min(96, 80) = 80 and the next tick stops. Bands
      // narrower than the area give 0.
      int end = left ? 0 : std::max(GetScrollableBandsWidth() - GetScrollableAreaWidth(), 0);
      if (!IsDragRunning() || leftCoord_ == end) return StopTimerOne();
      const TWeakComponent<TCustomdxTreeList> self(this);
      SetLeftCoord(left ? std::max(leftCoord_ - kDragScrollStep, end) : std::min(leftCoord_ + kDragScrollStep, end));
      if (self) UpdateNow();  // else freed by OnChangeLeftCoord
      return;
    }
    case TTimerOneKind::DragRowUp:
    case TTimerOneKind::DragRowDown: {
      POINT p{};
      GetCursorPos(&p);
      // Row scrolling also ends once the cursor is over another window, even while the drag goes
      // on.
      if (!IsDragRunning() || WindowFromPoint(p) != Handle()) return StopTimerOne();
      ScrollDraggedRows(timerOne_ == TTimerOneKind::DragRowUp ? -1 : 1, p);
      return;
    }
    case TTimerOneKind::None:
      // KillTimer does not remove a WM_TIMER already queued, so a tick can still arrive after
      // StopTimerOne.
      KillTimer(Handle(), kScrollTimer);
      return;
  }
}

void TCustomdxTreeList::UpdateNow() {
  if (HandleAllocated()) UpdateWindow(Handle());
}

void TCustomdxTreeList::WMTimer(TMessage& Message) {
  switch (Message.WParam) {
    case kScrollTimer: TimerOneTick(); break;
    case kClickTimer: ClickTimerFired(); break;
    case kExpandTimer: ExpandTimerFired(); break;
    case kHintShowTimer: ShowClearFilterHint(true); break;
    case kHintHideTimer: HideClearFilterHint(); break;
    default: break;
  }
}

// --- Expanding the node a drag rests over ---

void TCustomdxTreeList::StartExpandTimer(UINT Interval) {
  if (!HandleAllocated()) return;
  expandTimer_ = SetTimer(Handle(), kExpandTimer, Interval, nullptr) != 0;
}

void TCustomdxTreeList::StopExpandTimer() {
  if (!expandTimer_) return;
  expandTimer_ = false;
  if (HandleAllocated()) KillTimer(Handle(), kExpandTimer);
}

void TCustomdxTreeList::ExpandTimerFired() {
  // A window timer repeats until killed, so it is stopped first to make each firing count once.
  StopExpandTimer();
  POINT p{};
  GetCursorPos(&p);
  ::ScreenToClient(Handle(), &p);
  TdxTreeListHitInfo hit;
  GetHitInfo(p, hit);
  // The cursor must still be on the expand button of the node the drag is over.
  if (hit.HitKind != tlhButton || !hit.Node || hit.Node != dragOverNode_) return;
  TdxDragFeedbackHider hide(this);
  // OnExpanded or OnCollapsed may free the control.
  const TWeakComponent<TCustomdxTreeList> self(this);
  if (HasOptionEx(dxtlox::DragCollapse)) {
    hit.Node->SetExpanded(!hit.Node->Expanded());
    if (!self) return;
    // Restarting makes the node toggle for as long as the drag rests there, at twice the wait: 500
    // gives 1000. A negative wait counts as 0.
    StartExpandTimer(2 * std::max(waitForExpandNodeTime_, 0));
  } else {
    hit.Node->SetExpanded(true);
    if (!self) return;
  }
  UpdateNow();
}
