// What a control of a class has when it is made, before a stream or a caller sets anything. A
// reader leaves a value the stream does not hold as the class made it, and the writer leaves out a
// value equal to its declared default: where the two differ, a value equal to the declared default
// must still be written.
#pragma once

#include "platform/forms/Controls.h"

struct TConstructedControlValues {
  bool ParentColor = true;
  bool ParentFont = true;
  bool Visible = true;
  bool TabStop = false;
  bool Ctl3D = true;
  bool ParentCtl3D = true;
};

// Taken once a class from a control made alone (no owner, no parent) and freed at once (a form made
// so reads no resource); nullptr for classes that cannot be made so.
const TConstructedControlValues* ConstructedControlValues(TClass cls);

// Whether the writer must write a switch of `control`: unless it equals both its declared default
// and what a new control of the class has.
bool IsSwitchStored(const TControl* control, bool value, bool declared, bool TConstructedControlValues::*made);
