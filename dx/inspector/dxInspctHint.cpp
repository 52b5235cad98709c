// Row hints: a caption or value cell whose text does not fit shows it whole in a hint window; a
// caption with the row's own hint shows that one after a delay.
#include "dx/inspector/dxInspct.h"
#include "dx/inspector/dxInspctTimerIds.h"
#include "platform/win/Windows.h"

namespace {

using dxinsp_timers::kHintHideTimer;
using dxinsp_timers::kHintShowTimer;
// Milliseconds, as SetTimer takes them: a row's own hint waits one second, and a shown hint goes
// away after five.
constexpr UINT kHintShowDelay = 1000;
constexpr UINT kHintHidePause = 5000;

}  // namespace

void TCustomdxInspector::ResetRowHint() {
  hintNode_ = nullptr;
  hintKind_ = ihkOutside;
  hintComplexItem_ = -1;
}

// Stops both timers as well as hiding the window, so a delayed hint that is still waiting cannot
// appear after the mouse has moved on.
void TCustomdxInspector::HideRowHint() {
  if (HandleAllocated()) {
    KillTimer(Handle(), kHintShowTimer);
    KillTimer(Handle(), kHintHideTimer);
  }
  if (hintWindow_) hintWindow_->HideHint();
}

void TCustomdxInspector::TrackRowHint(const TdxInspectorHitInfo& Hit) {
  if (!showRowHint_) return;
  const bool cell = (Hit.Kind == ihkCaption || Hit.Kind == ihkValue) && Hit.Node;
  if (!cell) {
    HideRowHint();
    ResetRowHint();
    return;
  }
  // Mouse moves inside the remembered cell end here; otherwise the hint would be hidden and its
  // delay restarted on every move.
  if (Hit.Node == hintNode_ && Hit.Kind == hintKind_ && Hit.ComplexItem == hintComplexItem_) return;
  hintNode_ = Hit.Node;
  hintKind_ = Hit.Kind;
  hintComplexItem_ = Hit.ComplexItem;
  EvaluateRowHint(true);
}

// Reads the cursor position afresh because the timer call brings no point. TrackRowHint passes
// true, so a caption with its own hint only starts the show timer; WMTimer passes false and the
// same path then runs on to ShowHint.
void TCustomdxInspector::EvaluateRowHint(bool DelayAllowed) {
  HideRowHint();
  POINT cursor;
  GetCursorPos(&cursor);
  const TdxInspectorHitInfo hit = HitTest(ScreenToClient(cursor));
  if ((hit.Kind != ihkCaption && hit.Kind != ihkValue) || !hit.Node) return;
  const bool isValue = hit.Kind == ihkValue;
  RECT row = GetNodeRect(hit.Node);
  row.bottom -= rowLineWidth_;
  const TdxInspectorRowLayout layout = CalcRowLayout(hit.Node, row);
  // A place inside a complex row is measured by its own rectangle, a plain row by its whole
  // caption or value cell.
  const RECT cellRect = IsRectEmpty(&hit.ItemRect) ? (isValue ? layout.Value : layout.Caption) : hit.ItemRect;
  POINT point{cellRect.left - (isValue ? 1 : 2), row.top + rowMargin_ - 2};
  String text;
  bool isRowHint = false;
  if (!GetCellHint(hit.Node, hit.ComplexItem, hit.ItemRect, isValue, cellRect, text, point, isRowHint))
    return;
  if (!isValue && isRowHint && DelayAllowed) {
    SetTimer(Handle(), kHintShowTimer, kHintShowDelay, nullptr);
    return;
  }
  if (text.empty()) return;
  if (!hintWindow_) hintWindow_ = new TdxContainerHintWindow(this);
  hintWindow_->ShowHint(ClientToScreen(point), text, Font());
  SetTimer(Handle(), kHintHideTimer, kHintHidePause, nullptr);
}

void TCustomdxInspector::CMMouseLeave(TMessage& Message) {
  inherited::Dispatch(Message);
  HideRowHint();
  // Forgetting the cell lets the hint come up again when the mouse returns to the same one.
  ResetRowHint();
  SetHotNode(nullptr);
}
