// The hint of the filter status bar's clear-filter button: shown a second after the pointer arrives
// over the button, for five seconds, above the button's right side.
#include "dx/treelist/dxTL.h"
#include "dx/treelist/dxTLRoutines.h"
#include "dx/treelist/dxTLTimerIds.h"
#include "platform/win/Timers.h"
#include "platform/win/Windows.h"

namespace {

using dxtl_timers::kHintHideTimer;
using dxtl_timers::kHintShowTimer;
constexpr UINT kHintDelay = 1000;
constexpr UINT kHintDuration = 5000;
constexpr int kButtonWidth = 12, kButtonHeight = 11;

}  // namespace

void TCustomdxTreeList::GetClearFilterButtonRect(RECT& Rect) {
  // The zeroed rectangle is the result for a bar with no height, where there is no button to
  // place.
  Rect = RECT{};
  TdxTreeListRectInfo areas;
  CalcRectInfo(areas);
  const RECT& bar = areas.FilterStatus;
  if (bar.bottom <= bar.top) return;
  // Centres the button in the bar: with a bar 21 high, dy is (21 - 11) / 2 = 5, leaving 5 pixels
  // above and below.
  int dy = (bar.bottom - bar.top - kButtonHeight) / 2;
  Rect = RECT{bar.left + 3, bar.top + dy, bar.left + 3 + kButtonWidth, bar.top + dy + kButtonHeight};
}

void TCustomdxTreeList::ShowClearFilterHint(bool Show) {
  // False does not just hide: it drops the current hint and starts the delay afresh, and a later
  // call with true puts the hint up.
  if (!Show) {
    HideClearFilterHint();
    if (HandleAllocated()) hintShowTimer_ = SetTimer(Handle(), kHintShowTimer, kHintDelay, nullptr) != 0;
    return;
  }
  // A Windows timer keeps firing until it is killed, so the delay timer is stopped before the hint
  // is shown.
  if (hintShowTimer_) {
    hintShowTimer_ = false;
    KillTimer(Handle(), kHintShowTimer);
  }
  RECT button;
  GetClearFilterButtonRect(button);
  POINT at{button.right + 4, button.top - FontTextHeight(Font())};
  ::ClientToScreen(Handle(), &at);
  if (!clearFilterHint_) clearFilterHint_ = std::make_unique<TdxContainerHintWindow>(nullptr);
  clearFilterHint_->ShowHint(at, GetClearFilterCaption(), Font());
  hintHideTimer_ = SetTimer(Handle(), kHintHideTimer, kHintDuration, nullptr) != 0;
}

void TCustomdxTreeList::HideClearFilterHint() {
  if (HandleAllocated()) {
    if (hintShowTimer_) KillTimer(Handle(), kHintShowTimer);
    if (hintHideTimer_) KillTimer(Handle(), kHintHideTimer);
  }
  // The flags are cleared even without a window, whose timers ended with it.
  hintShowTimer_ = hintHideTimer_ = false;
  clearFilterHint_.reset();
}
