#include "platform/win/WindowReach.h"

#include <algorithm>
#include <vector>

#include "platform/win/WinInternal.h"

namespace {

// Never freed: a watch held by another static may end after this file's statics.
std::vector<TWindowCutOffWatch*>& CutOffWatches() {
  static auto* watches = new std::vector<TWindowCutOffWatch*>;
  return *watches;
}

}  // namespace

bool WindowTakesInput(HWND Window) {
  if (!IsWindowVisible(Window)) return false;
  const HWND root = GetAncestor(Window, GA_ROOT);
  for (HWND w = Window; w; w = w == root ? nullptr : GetParent(w))
    if (!IsWindowEnabled(w)) return false;
  return true;
}

bool WindowCutOffBy(HWND Changed, HWND Window) {
  return Window && (Changed == Window || IsChild(Changed, Window)) && !WindowTakesInput(Window);
}

TWindowCutOffWatch::TWindowCutOffWatch(std::function<void(HWND Changed)> OnCutOff) : onCutOff_(std::move(OnCutOff)) {
  CutOffWatches().push_back(this);
}

TWindowCutOffWatch::~TWindowCutOffWatch() { std::erase(CutOffWatches(), this); }

void NotifyWindowCutOff(HWND Changed) {
  // A watcher may close windows that end other watches or start new ones: each of the watches
  // there at the start is told once, unless it has ended meanwhile.
  const std::vector<TWindowCutOffWatch*> watches = CutOffWatches();
  for (TWindowCutOffWatch* watch : watches)
    if (std::find(CutOffWatches().begin(), CutOffWatches().end(), watch) != CutOffWatches().end())
      watch->onCutOff_(Changed);
}
