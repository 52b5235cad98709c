// Shows: every published visual class, showing a value where it shows one, and each published
// property of a kind it shows (ShowsOnControl: colours, fonts, alignments, borders, word wrap, Show
// switches, glyphs, margins, scroll bars; a style's font and an alignment object's values as well)
// given a value other than its own: set before the control is shown it paints otherwise than the
// control as made, and set while it is shown it paints as set before. A class that paints nothing as
// made (an in-place editor stays hidden until its host places it; the open-editor checks take those)
// is only held to the second.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "conformance/ClassSweep.h"
#include "conformance/EnvironmentSweep.h"

namespace {

// What a known fault names when a value set while shown paints otherwise than set before Show.
constexpr const char16_t* kSetWhileShown = u"(pixels set while shown)";

struct TShowsSweepTally {
  int Classes = 0;
  std::vector<std::string> PaintingNothing;
  int Cases = 0;
  int Allowed = 0;
  std::set<const TAllowedDifference*> FaultsSeen;
  std::vector<std::string> Failures;
  TFormPixels Empty, Made, Before, After;
};

class TShowsSweepClass {
 public:
  TShowsSweepClass(TSweepForm& form, TClass cls, TShownValues& values, TShowsSweepTally& tally)
      : form_(form), cls_(cls), values_(values), tally_(tally) {}

  void Run() {
    std::vector<TSweptProperty> shown;
    for (const TSweptProperty& property : SweptProperties(form_.Make(cls_, Show()), 2))
      if (ShowsOnControl(property)) shown.push_back(property);
    form_.Settle();
    form_.Capture(tally_.Made);
    paintsNothing_ = !CountDifferingPixels(tally_.Empty, tally_.Made);
    if (paintsNothing_) tally_.PaintingNothing.push_back(StringToUtf8(cls_->ClassName()));
    for (const TSweptProperty& property : shown) Check(property);
  }

 private:
  std::function<void(TControl*)> Show() {
    return [this](TControl* control) { ShowAnyValue(control, values_); };
  }

  void Check(const TSweptProperty& property) {
    TSweepValue value;
    bool taken = false;
    form_.Make(cls_, [&](TControl* control) {
      ShowAnyValue(control, values_);
      // A property read through the control's window has no value before the window exists.
      try {
        value = SampleValue(control, property);
      } catch (const Exception&) {
        return;
      }
      taken = property.Set(control, value);
    });
    if (!taken) return;
    ++tally_.Cases;
    form_.Settle();
    form_.Capture(tally_.Before);
    const std::string where = StringToUtf8(cls_->ClassName()) + "." + StringToUtf8(property.Path) + " = " +
                              property.Text(value);
    if (!paintsNothing_ && !CountDifferingPixels(tally_.Made, tally_.Before))
      Judge(TSweepCheck::Shows, kPixels, property, where + ": set before Show, paints as the control as made");
    TControl* control = form_.Make(cls_, Show());
    form_.Settle();
    if (!property.Set(control, value)) {
      tally_.Failures.push_back(where + ": refused on a shown control, taken before Show");
      return;
    }
    form_.Settle();
    form_.Capture(tally_.After);
    if (int n = CountDifferingPixels(tally_.Before, tally_.After))
      Judge(TSweepCheck::Order, kSetWhileShown, property,
            where + ": set while shown, " + std::to_string(n) + " pixels differ");
  }

  // `check` the list of allowed differences consulted (the order sweep's for a value set while shown);
  // the known faults are this sweep's, named by `differs`.
  void Judge(TSweepCheck check, const char16_t* differs, const TSweptProperty& property, const std::string& failure) {
    if (FindAllowedDifference(check, cls_, property.Path, kPixels)) {
      ++tally_.Allowed;
      return;
    }
    if (const TAllowedDifference* fault = FindKnownFault(TSweepCheck::Shows, cls_, property.Path, differs)) {
      tally_.FaultsSeen.insert(fault);
      return;
    }
    tally_.Failures.push_back(failure);
    form_.KeepScreen(StringToUtf8(cls_->ClassName()) + "-" + StringToUtf8(property.Path));
  }

  TSweepForm& form_;
  TClass cls_;
  TShownValues& values_;
  TShowsSweepTally& tally_;
  bool paintsNothing_ = false;
};

}  // namespace

class ShowsSweep : public ::testing::TestWithParam<int> {};

TEST_P(ShowsSweep, AValueOfAKindShownChangesThePixelsAndPaintsAsSetBeforeShow) {
  TSweepForm form;
  TShownValues values(form.Form());
  RegisterValueShowers();
  TShowsSweepTally tally;
  form.Settle();
  form.Capture(tally.Empty);
  const std::vector<TClass> classes = SweptClassShare(SweptClasses(form), GetParam());
  for (TClass cls : classes) {
    ++tally.Classes;
    TShowsSweepClass(form, cls, values, tally).Run();
  }
  std::printf("Shows sweep, share %d of %d: %d classes, %d cases, %d allowed differences met\n", GetParam() + 1,
              kSweepShares, tally.Classes, tally.Cases, tally.Allowed);
  std::string nothing;
  for (const std::string& name : tally.PaintingNothing) nothing += " " + name;
  std::printf("  painting nothing as made:%s\n", nothing.c_str());
  EXPECT_GT(tally.Classes, 10);
  // Each known fault names the class it is met on; a descendant in another share may draw the value.
  for (const TAllowedDifference& fault : KnownFaults()) {
    const String differs = Utf8ToString(fault.Differs);
    if (fault.Check != TSweepCheck::Shows || (differs != kPixels && differs != kSetWhileShown)) continue;
    if (tally.FaultsSeen.count(&fault))
      std::printf("  known fault: %s %s -> %s: %s\n", fault.ClassName, fault.Property, fault.Differs, fault.Reason);
    else if (std::any_of(classes.begin(), classes.end(), [&](TClass cls) { return StringToUtf8(cls->ClassName()) == fault.ClassName; }))
      ADD_FAILURE() << "known fault no longer seen, take it off the list: " << fault.ClassName << " "
                    << fault.Property << " -> " << fault.Differs;
  }
  std::string report;
  for (const std::string& failure : tally.Failures) report += "\n  " + failure;
  EXPECT_TRUE(tally.Failures.empty()) << tally.Failures.size() << " differences:" << report;
}

INSTANTIATE_TEST_SUITE_P(Shares, ShowsSweep, ::testing::Range(0, kSweepShares));
