// The mouse over a toolbar beyond what its base window does: the moves it leaves alone, the click
// that raises a floating bar, and the press that brings the bar's form forward.
#include "dx/bars/dxBarToolbarControl.h"
#include "platform/forms/Forms.h"
#include "platform/win/Windows.h"

bool TdxBarControl::IgnoresMouseMove(POINT ScreenPoint) const {
  if (inherited::IgnoresMouseMove(ScreenPoint)) return true;
  TCustomForm* owner = BarManager() ? BarManager()->ParentForm() : nullptr;
  if (Floating() || !owner || !owner->HandleAllocated()) return false;
  // An MDI child's bars light up only while the application is in front.
  if (owner->FormStyle() == fsMDIChild && !Application->Active()) return true;
  if (owner->Active()) return false;
  const HWND ownerWindow = owner->Handle();
  const HWND active = GetActiveWindow();
  return active != ownerWindow && (!active || GetWindow(active, GW_OWNER) != ownerWindow);
}

void TdxBarControl::WMMouseActivate(TMessage& Message) {
  inherited::Dispatch(Message);
  if (Floating() && !Active() && HandleAllocated())
    SetWindowPos(Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TdxBarControl::ActivateOwnerFormForPress() {
  TCustomForm* owner = BarManager()->ParentForm();
  if (BarManager()->HideFloatingBarsWhenInactive() || !owner || !owner->HandleAllocated() || !owner->Visible()) return;
  if (GetActiveWindow() != owner->Handle()) SetActiveWindow(owner->Handle());
}
