/*
 * Moves the focus between the views of a grid and works out whether the grid counts as focused. A
 * change of active level passes that level's view to SetFocusedView, which tells the old view
 * first, then the new one, then the listeners.
 */
#include "cx/grid/cxGrid.h"
#include "cx/grid/cxGridCustomView.h"
#include "platform/forms/Forms.h"
#include "platform/rtl/ScopeExit.h"

// Takes the nearest master not being destroyed, else the first such view among the root's levels;
// CanFocus is not asked.
TcxCustomGridView* TcxCustomGrid::FindFocusableView() {
  for (TcxCustomGridView* view = focusedView_ ? focusedView_->MasterGridView() : nullptr; view;
       view = view->MasterGridView())
    if (!view->IsDestroying()) return view;
  TcxGridLevel* root = RootLevel();
  for (int i = 0; i < root->Count(); ++i) {
    TcxCustomGridView* view = root->Items(i)->GridView();
    if (view && !view->IsDestroying()) return view;
  }
  return nullptr;
}

void TcxCustomGrid::SetFocusedView(TcxCustomGridView* Value) {
  if (Value && !Value->CanFocus()) return;
  if (Value == focusedView_) return;
  if (!IsDestroying() && ((!Value && ActiveView()) || (Value && Value->IsDestroying()))) Value = FindFocusableView();
  // Tested again because the replacement may be the view already focused.
  if (Value == focusedView_) return;
  TcxCustomGridView* previous = focusedView_;
  focusedView_ = Value;
  if (previous) {
    // Read before the old view is told, since losing the focus may take the keyboard from the
    // grid.
    const bool wasFocused = IsFocused();
    try {
      TValueScope handing(handingFocusFrom_, static_cast<const TcxCustomGridView*>(previous));
      previous->FocusChanged(false);
    } catch (...) {
      // focusedView_ already names the new view, so this call is no early return: it undoes the
      // switch by the same steps.
      SetFocusedView(previous);
      throw;
    }
    if (wasFocused && !IsFocused() && CanFocus()) SetFocus();
  }
  if (focusedView_) {
    // Its tab comes up first: a view told it has the focus while its tab is down has no place on
    // the grid for its site, and the keyboard would stay with the view whose tab it replaces.
    if (focusedView_->Level()) focusedView_->Level()->SetActive(true);
    if (focusedView_) focusedView_->FocusChanged(true);
  } else if (HoldsKeyboardFocus() && HandleAllocated() && CanFocusWithParentForm()) {
    SetFocus();
  }
  if (!IsDestroying()) SendNotifications(gnkFocusedViewChanged);
  DoFocusedViewChanged(previous, focusedView_);
}

// Null stands for the first visible root level, so null over null still goes on to pick one.
void TcxCustomGrid::SetActiveLevel(TcxGridLevel* Value) {
  if (Value == activeLevel_ && Value) return;
  if (!Value) Value = IsDestroying() ? nullptr : RootLevel()->FirstVisibleChild();
  if (Value == activeLevel_) return;
  activeLevel_ = Value;
  RequestResize();
  SetFocusedView(activeLevel_ ? activeLevel_->GridView() : nullptr);
}

void TcxCustomGrid::CheckFocusedView() {
  if (!focusedView_ || focusedView_->CanFocus()) return;
  if (TcxCustomGridView* active = ActiveView(); active && active->CanFocus())
    active->SetFocused(true);
  else
    SetFocusedView(nullptr);
}

bool TcxCustomGrid::IsFocused() { return isPopupControl_ || HoldsKeyboardFocus(); }

bool TcxCustomGrid::HoldsKeyboardFocus() {
  if (inherited::IsFocused()) return true;
  TCustomForm* form = GetParentForm(this);
  TWinControl* active = form ? form->ActiveControl() : nullptr;
  // The focus may sit in a child, such as an editor; a TcxControl must confirm it itself.
  if (!active || !ContainsControl(active) || !active->Focused()) return false;
  auto* cxActive = dynamic_cast<TcxControl*>(active);
  return !cxActive || cxActive == this || cxActive->IsFocused();
}

void TcxCustomGrid::FocusChanged() {
  inherited::FocusChanged();
  if (!IsDestroying() && Focused() && focusedView_) focusedView_->FocusChanged(true);
}

void TcxCustomGrid::SetFocusState(bool AFocused) {
  const bool wasFocused = focused_;
  focused_ = AFocused;
  // A gain is reported once, a loss only when no child or pop-up role keeps the grid focused.
  if ((AFocused && !wasFocused) || (!AFocused && !IsFocused())) Controller()->ControlFocusChanged();
}
