/*
 * Decides whether a control's inherited and on/off properties must be written to a stream. Each
 * Is...Stored method passes its current value, the declared default and a member pointer to
 * IsSwitchStored. That compares the value with the default, then with a record of what a fresh
 * control of the same class holds, which TakeControlValues fills.
 */
#include "platform/forms/ConstructedControl.h"

#include <optional>

#include "platform/classes/ConstructedValues.h"
#include "platform/forms/Forms.h"

namespace {

// A class that is not a control gives no record; a control without a window keeps the struct's
// initial values for the three windowed switches.
std::optional<TConstructedControlValues> TakeControlValues(TObject* made) {
  auto* control = dynamic_cast<TControl*>(made);
  if (!control) return std::nullopt;
  TConstructedControlValues values;
  values.ParentColor = control->ParentColor();
  values.ParentFont = control->ParentFont();
  values.Visible = control->Visible();
  if (auto* windowed = dynamic_cast<TWinControl*>(control)) {
    values.TabStop = windowed->TabStop();
    values.Ctl3D = windowed->Ctl3D();
    values.ParentCtl3D = windowed->ParentCtl3D();
  }
  return values;
}

}  // namespace

const TConstructedControlValues* ConstructedControlValues(TClass cls) {
  return ConstructedValues<TConstructedControlValues, &TakeControlValues>(cls);
}

// A combo box turns TabStop on when made, while the declared default is false: a value of false
// equals the default but differs from the made one, so it is written. Without a record, the
// default alone decides.
bool IsSwitchStored(const TControl* control, bool value, bool declared,
                    bool TConstructedControlValues::*made) {
  if (value != declared) return true;
  const TConstructedControlValues* values = ConstructedControlValues(control->ClassType());
  return values && values->*made != value;
}

bool TControl::IsParentColorStored() const {
  return IsSwitchStored(this, ParentColor(), true, &TConstructedControlValues::ParentColor);
}

bool TControl::IsParentFontStored() const {
  // The desktop font, read first, leaves the parent's off.
  if (DesktopFont() && ParentFont()) return true;
  return IsSwitchStored(this, ParentFont(), true, &TConstructedControlValues::ParentFont);
}

bool TControl::IsVisibleStored() const {
  return IsSwitchStored(this, Visible(), true, &TConstructedControlValues::Visible);
}

bool TWinControl::IsTabStopStored() const {
  return IsSwitchStored(this, TabStop(), false, &TConstructedControlValues::TabStop);
}

bool TWinControl::IsCtl3DStored() const {
  // The parent's look is taken once the control is read, wherever a form file gives it.
  if (ParentCtl3D()) return false;
  return IsSwitchStored(this, Ctl3D(), true, &TConstructedControlValues::Ctl3D);
}

bool TWinControl::IsParentCtl3DStored() const {
  return IsSwitchStored(this, ParentCtl3D(), true, &TConstructedControlValues::ParentCtl3D);
}
