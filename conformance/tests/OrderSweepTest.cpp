// Order: a value set on a control of a shown form paints as the same value set on it before it was
// shown (on the form, before its window exists), for every published visual class and each of its
// simple published properties (one value each), the focus resting on the form's own edit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>

#include "conformance/ClassSweep.h"

namespace {

struct TOrderSweepCounts {
  int Classes = 0;
  int Properties = 0;
  int Cases = 0;
  int Allowed = 0;
};

// The pixels with the value set before the control is shown; false when the class refuses it.
// The shots are kept between cases: a form's pixels are a large block, and a new one for every
// case cost the sweep more than its painting under the sanitizers.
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
  if (taken) form.Capture(pixels);
  return taken;
}

}  // namespace

class OrderSweep : public ::testing::TestWithParam<int> {};

TEST_P(OrderSweep, AValueSetOnAShownControlPaintsAsSetBeforeTheFormWasShown) {
  TSweepForm form;
  TOrderSweepCounts counts;
  std::string faults;
  std::set<const TAllowedDifference*> faultsSeen;
  TFormPixels before;
  TFormPixels after;
  const std::vector<TClass> classes = SweptClassShare(SweptClasses(form), GetParam());
  for (TClass cls : classes) {
    ++counts.Classes;
    const String className = cls->ClassName();
    for (const TSweptProperty& property : SweptProperties(form.Make(cls))) {
      ++counts.Properties;
      TSweepValue value;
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
      form.Capture(after);
      const int differing = CountDifferingPixels(before, after);
      if (!differing) continue;
      if (FindAllowedDifference(TSweepCheck::Order, cls, property.Path, kPixels)) {
        ++counts.Allowed;
        continue;
      }
      if (const TAllowedDifference* fault = FindKnownFault(TSweepCheck::Order, cls, property.Path, kPixels)) {
        faultsSeen.insert(fault);
        continue;
      }
      faults += where + ": " + std::to_string(differing) + " pixels differ\n";
      form.KeepScreen(StringToUtf8(className) + "-" + StringToUtf8(property.Path));
    }
  }
  std::printf("order sweep, share %d of %d: %d classes, %d properties, %d cases, %d allowed differences met\n",
              GetParam() + 1, kSweepShares, counts.Classes, counts.Properties, counts.Cases, counts.Allowed);
  for (const TAllowedDifference& fault : KnownFaults()) {
    if (fault.Check != TSweepCheck::Order) continue;
    if (faultsSeen.count(&fault))
      std::printf("  known fault: %s %s: %s\n", fault.ClassName, fault.Property, fault.Reason);
    else if (std::any_of(classes.begin(), classes.end(), [&](TClass cls) { return AppliesToClass(fault, cls); }))
      ADD_FAILURE() << "known fault no longer seen, take it off the list: " << fault.ClassName << " " << fault.Property;
  }
  EXPECT_GT(counts.Classes, 10);
  EXPECT_TRUE(faults.empty()) << faults;
}

INSTANTIATE_TEST_SUITE_P(Shares, OrderSweep, ::testing::Range(0, kSweepShares));
