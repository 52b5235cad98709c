// Bars hidden while their owner form's window, or one dock's, is made again, and shown again once
// it is back.
#include <algorithm>

#include "dx/bars/dxBarBars.h"
#include "dx/bars/dxBarDockControl.h"
#include "dx/bars/dxBarManager.h"
#include "dx/bars/dxBarToolbarControl.h"
#include "platform/forms/Forms.h"

void TdxBarManager::HideBarsForRecreation() {
  if (IsDestroying() || IsDesigning()) return;
  for (int i = 0; i < bars_->Count(); ++i) {
    TdxBar* bar = bars_->Items(i);
    if (bar->Visible() && std::find(recreatedBars_.begin(), recreatedBars_.end(), bar) == recreatedBars_.end())
      recreatedBars_.push_back(bar);
  }
  // From the last, so that each row keeps its order until its bars have left.
  for (auto bar = recreatedBars_.rbegin(); bar != recreatedBars_.rend(); ++bar) (*bar)->SetVisible(false);
}

void TdxBarManager::HideDockBarsForRecreation(TdxDockControl* Dock) {
  if (IsDestroying() || IsDesigning()) return;
  if (TCustomForm* form = ParentForm(); form && form->ComponentState().Contains(csDestroying)) return;
  std::vector<TdxBar*> docked;
  for (int row = 0; row < Dock->RowCount(); ++row)
    for (const TdxDockCol& col : Dock->Rows(row).Cols)
      if (col.BarControl->Bar()->Visible()) docked.push_back(col.BarControl->Bar());
  for (TdxBar* bar : docked)
    if (std::find(recreatedBars_.begin(), recreatedBars_.end(), bar) == recreatedBars_.end()) recreatedBars_.push_back(bar);
  // From the last, so that each row keeps its order until its bars have left.
  for (auto bar = docked.rbegin(); bar != docked.rend(); ++bar) (*bar)->SetVisible(false);
}

void TdxBarManager::ShowRecreatedBars(TdxDockControl* Dock) {
  std::vector<TdxBar*> waiting;
  for (TdxBar* bar : std::vector<TdxBar*>(recreatedBars_)) {
    // A bar freed meanwhile is no longer in the collection.
    bool exists = false;
    for (int i = 0; i < bars_->Count() && !exists; ++i) exists = bars_->Items(i) == bar;
    if (!exists) continue;
    const TdxBarDockingStyle style = bar->DockingStyle();
    if (style == dsNone || style == Dock->DockStyle())
      bar->SetVisible(true);
    else
      waiting.push_back(bar);
  }
  recreatedBars_ = std::move(waiting);
}

void TdxDockControl::CreateWnd() {
  inherited::CreateWnd();
  if (manager_) manager_->ShowRecreatedBars(this);
}

void TdxDockControl::DestroyWnd() {
  if (manager_ && !ComponentState().Contains(csDestroying)) manager_->HideDockBarsForRecreation(this);
  inherited::DestroyWnd();
}
