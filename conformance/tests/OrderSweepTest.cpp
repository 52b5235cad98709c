// Order: a value set on a control of a shown form paints as the same value set on it before it was
// shown (on the form, before its window exists), for every published visual class and each of its
// simple published properties (one value each), the focus resting on the form's own edit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "conformance/ClassSweep.h"

namespace {

struct TOrderSweepCounts {
  int Classes = 0;
  int Properties = 0;
  int Cases = 0;
  int Allowed = 0;
};

// The pixels with the value set before the control is shown; false when the class refuses it.
bool OrderSweepPaintedBefore(TSweepForm& form, TClass cls, const TSweptProperty& property, TSweepValue& value,
                             TFormPixels& pixels) {
  bool taken = false;
  form.Make(cls, [&](TControl* control) {
    // A property read through the control's window has no value before the window exists.
    try {
      value = SampleValue(control, property);
    } catch (const Exception&) {
      return;
    }
    taken = property.Set(control, value);
  });
  form.Settle();
  if (taken) pixels = form.Capture();
  return taken;
}

// Faults this check found that are not mended yet: each still shows (the check fails when one no
// longer does, so that its entry goes), and none is an allowed difference.
struct TOpenOrderFault {
  const char* ClassName;
  const char* Property;
};
const TOpenOrderFault kOpenOrderFaults[] = {
    {"TComboBox", "Name"},       {"TComboBox", "Text"}, {"TComboBoxEx", "Name"}, {"TComboBoxEx", "Text"},
    {"TDBText", "DataField"},    {"TdxCheckEdit", "AutoSize"}, {"TdxDBGrid", "Left"},  {"TdxDBGrid", "Top"},
    {"TdxDBGrid", "Width"},      {"TdxDBGrid", "Align"},       {"TdxDBGrid", "Font.Size"},
};

bool IsOpenOrderFault(const std::string& className, const std::string& property) {
  return std::any_of(std::begin(kOpenOrderFaults), std::end(kOpenOrderFaults), [&](const TOpenOrderFault& f) {
    return className == f.ClassName && property == f.Property;
  });
}

}  // namespace

TEST(OrderSweep, AValueSetOnAShownControlPaintsAsSetBeforeTheFormWasShown) {
  TSweepForm form;
  TOrderSweepCounts counts;
  std::string faults;
  int openMet = 0;
  for (TClass cls : SweptClasses()) {
    ++counts.Classes;
    const String className = cls->ClassName();
    for (const TSweptProperty& property : SweptProperties(form.Make(cls))) {
      ++counts.Properties;
      TSweepValue value;
      TFormPixels before;
      if (!OrderSweepPaintedBefore(form, cls, property, value, before)) continue;
      TControl* control = form.Make(cls);
      form.Settle();
      ++counts.Cases;
      const bool taken = property.Set(control, value);
      form.Settle();
      const std::string where = StringToUtf8(className) + "." + StringToUtf8(property.Path) + " = " + property.Text(value);
      if (!taken) {
        faults += where + ": refused on a shown control, taken before Show\n";
        continue;
      }
      const int differing = CountDifferingPixels(before, form.Capture());
      if (!differing) continue;
      if (FindAllowedDifference(TSweepCheck::Order, cls, property.Path, kPixels)) {
        ++counts.Allowed;
        continue;
      }
      if (IsOpenOrderFault(StringToUtf8(className), StringToUtf8(property.Path))) {
        ++openMet;
        continue;
      }
      faults += where + ": " + std::to_string(differing) + " pixels differ\n";
      form.KeepScreen(StringToUtf8(className) + "-" + StringToUtf8(property.Path));
    }
  }
  std::printf("order sweep: %d classes, %d properties, %d cases, %d allowed differences met\n", counts.Classes,
              counts.Properties, counts.Cases, counts.Allowed);
  std::printf("order sweep: %d of %zu faults not mended yet still show\n", openMet, std::size(kOpenOrderFaults));
  EXPECT_GT(counts.Classes, 50);
  EXPECT_TRUE(faults.empty()) << faults;
  EXPECT_EQ(openMet, static_cast<int>(std::size(kOpenOrderFaults))) << "a fault listed as not mended no longer shows";
}
