// The dock control a form places: bound to a manager, aligned where the form wants it.
#include <vector>

#include "dx/bars/dxBarBars.h"
#include "dx/bars/dxBarDockControl.h"
#include "dx/bars/dxBarToolbarControl.h"
#include "platform/classes/Published.h"
#include "platform/forms/Forms.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/win/Windows.h"

TRENVIK_PUBLISHED(TdxBarDockControl) {
  P.Property("Align", &TdxBarDockControl::DockAlign, &TdxBarDockControl::SetDockAlign).Default(dalTop);
  P.Property("AllowDocking", &TdxBarDockControl::AllowDocking, &TdxBarDockControl::SetAllowDocking)
      .Default(true);
  P.Property("AllowZeroSizeInDesignTime", &TdxBarDockControl::AllowZeroSizeInDesignTime,
             &TdxBarDockControl::SetAllowZeroSizeInDesignTime)
      .Default(false);
  P.Property("BarManager", &TdxBarDockControl::BarManager, &TdxBarDockControl::SetBarManager);
  P.Property("Color", &TdxBarDockControl::Color, &TdxBarDockControl::SetColor)
      .Default(clWindow)
      .Idents(IdentToColor, ColorToIdent)
      .Stored(&TdxBarDockControl::IsColorStored);
  P.Property("ParentColor", &TdxBarDockControl::ParentColor, &TdxBarDockControl::SetParentColor)
      .Stored(&TdxBarDockControl::IsColorStored);
  // Written only for an own border: reading the value back runs SetSunkenBorder, which turns
  // UseOwnSunkenBorder on.
  P.Property("SunkenBorder", &TdxBarDockControl::SunkenBorder, &TdxBarDockControl::SetSunkenBorder)
      .Stored(&TdxBarDockControl::UseOwnSunkenBorder);
  P.Property("UseOwnColor", &TdxBarDockControl::UseOwnColor, &TdxBarDockControl::SetUseOwnColor)
      .Default(false);
  P.Property("UseOwnSunkenBorder", &TdxBarDockControl::UseOwnSunkenBorder,
             &TdxBarDockControl::SetUseOwnSunkenBorder)
      .Default(false);
}

namespace {

// An align that names no other side counts as top.
TdxBarDockingStyle DockingStyleOfAlign(TdxBarDockAlign Align) {
  switch (Align) {
    case dalBottom:
      return dsBottom;
    case dalLeft:
      return dsLeft;
    case dalRight:
      return dsRight;
    default:
      return dsTop;
  }
}

TAlign FrameworkAlign(TdxBarDockAlign Align) {
  // Indexed by the value of TdxBarDockAlign without a range check, so the entries must keep that
  // enum's order and a new value needs one here.
  static constexpr TAlign kAligns[] = {alNone, alTop, alBottom, alLeft, alRight};
  return kAligns[Align];
}

}  // namespace

TdxBarDockControl::TdxBarDockControl(TComponent* AOwner) : TdxDockControl(AOwner) {
  TdxDockControl::SetAlign(alTop);
}

TdxBarDockControl::~TdxBarDockControl() {
  // Sets csDestroying early, so that SetBarManager(nullptr) below signs off from the manager and
  // returns before it recolours or lays out a dying dock.
  Destroying();
  // A dock taken away on its own hides its bars first; one going with its form leaves them to it.
  TComponent* owner = Owner();
  if (manager_ && !manager_->IsDestroying() && !(owner && owner->ComponentState().Contains(csDestroying))) {
    // Hiding a bar can change the rows, so the bars are collected before the first one is hidden.
    std::vector<TdxBar*> docked;
    for (int r = 0; r < RowCount(); ++r)
      for (const TdxDockCol& col : Rows(r).Cols) docked.push_back(col.BarControl->Bar());
    for (TdxBar* bar : docked) bar->SetVisible(false);
  }
  ForgetRows();
  SetBarManager(nullptr);
}

// Also true while the manager's bars load, even if the dock itself is done. Until then the colour
// setters do not claim an own colour and GetRowsSize leaves the size alone.
bool TdxBarDockControl::Loading() const {
  return ComponentState().Contains(csLoading) ||
         (manager_ && manager_->Bars() && manager_->Bars()->Loading());
}

void TdxBarDockControl::SetBarManager(TdxBarManager* Value) {
  if (manager_ == Value) return;
  // The old manager drops the dock before manager_ changes, and the new one gets it afterwards, so
  // that two managers never hold it at once.
  if (manager_) manager_->RemoveDockControl(this);
  manager_ = Value;
  if (manager_) manager_->AddDockControl(this);
  if (ComponentState().Contains(csDestroying)) return;
  UpdateDockColor();
  RefreshBars();
}

void TdxBarDockControl::Loaded() {
  inherited::Loaded();
  UpdateDockColor();
}

void TdxBarDockControl::SetDockAlign(TdxBarDockAlign Value) {
  if (dockAlign_ == Value) return;
  dockAlign_ = Value;
  // The side is set before the bars are told, as their new windows are made for it.
  side_ = DockingStyleOfAlign(Value);
  // The bars in the dock turn with it: each window is made again for the new side.
  std::vector<TdxBar*> docked;
  // Taken as a list first, since remaking the windows can rearrange the rows being walked.
  for (int r = 0; r < RowCount(); ++r)
    for (const TdxDockCol& col : Rows(r).Cols) docked.push_back(col.BarControl->Bar());
  {
    // The earlier lock state is put back rather than simply cleared, so a caller that had locked
    // the manager finds it still locked.
    bool locked = manager_ && manager_->LockUpdate();
    if (manager_) manager_->SetLockUpdate(true);
    TScopeExit unlock([this, locked] {
      if (manager_) manager_->SetLockUpdate(locked);
    });
    TdxDockControl::SetAlign(FrameworkAlign(Value));
    for (TdxBar* bar : docked) bar->DockControlChanged();
  }
  UpdateDock();
  // With no bars to give the dock its extent, the size for the new direction is settled here.
  if (GetRowsSize() == 0) UpdateSize();
  if (Parent()) Parent()->Invalidate();
}

void TdxBarDockControl::SetAllowZeroSizeInDesignTime(bool Value) {
  if (allowZeroSizeInDesignTime_ == Value) return;
  allowZeroSizeInDesignTime_ = Value;
  UpdateSize();
}

void TdxBarDockControl::SetColor(TColor Value) {
  TdxDockControl::SetColor(Value);
  // A value set by the program makes the colour the dock's own. One that is being read does not,
  // as UseOwnColor is a stored property itself.
  if (!Loading()) useOwnColor_ = true;
}

void TdxBarDockControl::SetParentColor(bool Value) {
  TdxDockControl::SetParentColor(Value);
  if (!Loading()) useOwnColor_ = true;
}

void TdxBarDockControl::SetUseOwnColor(bool Value) {
  if (useOwnColor_ == Value) return;
  useOwnColor_ = Value;
  // Turning it on keeps the colour shown. Turning it off fetches the shared one, which works only
  // because useOwnColor_ is already false: UpdateDockColor returns at once otherwise.
  if (!Value) UpdateDockColor();
}

void TdxBarDockControl::UpdateDockColor() {
  if (useOwnColor_) return;
  inherited::UpdateDockColor();
  Invalidate();
}

bool TdxBarDockControl::SunkenBorder() const {
  if (useOwnSunkenBorder_) return sunkenBorder_;
  return manager_ && manager_->SunkenBorder();
}

void TdxBarDockControl::SetSunkenBorder(bool Value) {
  // The border in effect is compared, not the field. If the manager's border is sunken and Value
  // is true, the dock gets its own setting but nothing is redrawn.
  const bool old = SunkenBorder();
  sunkenBorder_ = Value;
  useOwnSunkenBorder_ = true;
  if (old != Value) RefreshBars();
}

void TdxBarDockControl::SetUseOwnSunkenBorder(bool Value) {
  if (useOwnSunkenBorder_ == Value) return;
  const bool old = SunkenBorder();
  // The own border starts as the one in effect, so turning it on changes nothing on screen. Only
  // turning it off can lead to a refresh, when the manager's border differs.
  if (Value) sunkenBorder_ = old;
  useOwnSunkenBorder_ = Value;
  if (SunkenBorder() != old) RefreshBars();
}

bool TdxBarDockControl::CanDockBar(TdxBar* Bar) const {
  if (!inherited::CanDockBar(Bar)) return false;
  // A dock placed inside the bar's own window would move with the bar.
  TdxBarControl* control = Bar->Control();
  // IsChild needs both windows; while either is missing, the bar cannot contain the dock.
  if (!control || !control->HandleAllocated() || !const_cast<TdxBarDockControl*>(this)->HandleAllocated())
    return true;
  return !IsChild(control->Handle(), const_cast<TdxBarDockControl*>(this)->Handle());
}

int TdxBarDockControl::GetRowsSize() const {
  // During loading the present client extent is the answer, so the size read from the form
  // survives until the bars are in place.
  if (Loading()) {
    RECT client = const_cast<TdxBarDockControl*>(this)->ClientRect();
    return IsVertical() ? client.right : client.bottom;
  }
  int size = inherited::GetRowsSize();
  if (size > 0) return size;
  const bool designing = ComponentState().Contains(csDesigning);
  // An empty dock keeps 3 pixels in the designer so that it can still be seen and clicked, unless
  // zero size is allowed; at run time it shrinks to nothing.
  return designing && !allowZeroSizeInDesignTime_ ? 3 : 0;
}

void TdxBarDockControl::RefreshBars() {
  if (!HandleAllocated()) {
    UpdateDock();
    return;
  }
  // Windows recalculates the non-client area on SWP_FRAMECHANGED. The other flags leave place,
  // size, order and activation as they are; without this call a changed border would not appear.
  constexpr UINT kFrameChanged = SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;
  SetWindowPos(Handle(), nullptr, 0, 0, 0, 0, kFrameChanged);
  for (int r = 0; r < RowCount(); ++r)
    for (const TdxDockCol& col : Rows(r).Cols) col.BarControl->FrameChanged();
  // The layout follows the frames, since a different border leaves a different client area.
  UpdateDock();
  UpdateSize();
}
