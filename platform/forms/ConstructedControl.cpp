#include "platform/forms/ConstructedControl.h"

#include <map>
#include <memory>
#include <optional>

#include "platform/forms/Forms.h"

const TConstructedControlValues* ConstructedControlValues(TClass cls) {
  static std::map<TClass, std::optional<TConstructedControlValues>> taken;
  auto [entry, isNew] = taken.try_emplace(cls);
  if (isNew && cls->CanCreate()) {
    std::unique_ptr<TObject> made;
    try {
      made.reset(cls->NewInstance(nullptr));
    } catch (const Exception&) {
      return nullptr;
    }
    if (auto* control = dynamic_cast<TControl*>(made.get())) {
      TConstructedControlValues values;
      values.ParentColor = control->ParentColor();
      values.ParentFont = control->ParentFont();
      values.Visible = control->Visible();
      if (auto* windowed = dynamic_cast<TWinControl*>(control)) {
        values.TabStop = windowed->TabStop();
        values.Ctl3D = windowed->Ctl3D();
        values.ParentCtl3D = windowed->ParentCtl3D();
      }
      entry->second = values;
    }
  }
  return entry->second ? &*entry->second : nullptr;
}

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
  return IsSwitchStored(this, ParentFont(), true, &TConstructedControlValues::ParentFont);
}

bool TControl::IsVisibleStored() const {
  return IsSwitchStored(this, Visible(), true, &TConstructedControlValues::Visible);
}

bool TWinControl::IsTabStopStored() const {
  return IsSwitchStored(this, TabStop(), false, &TConstructedControlValues::TabStop);
}

bool TWinControl::IsCtl3DStored() const {
  return IsSwitchStored(this, Ctl3D(), true, &TConstructedControlValues::Ctl3D);
}

bool TWinControl::IsParentCtl3DStored() const {
  return IsSwitchStored(this, ParentCtl3D(), true, &TConstructedControlValues::ParentCtl3D);
}
