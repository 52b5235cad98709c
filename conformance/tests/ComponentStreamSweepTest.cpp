// Every registered component that is not a control keeps, through the form writer and reader, every
// simple value of it, of its owned sub-objects and of its collection items: each turned in turn from
// its constructor's value, written, read into a fresh one made the same way and compared; the
// component as made comes back unchanged, and writing what was read writes the same stream again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>

#include "conformance/ComponentSweep.h"
#include "conformance/tests/SweepReport.h"
#include "platform/rtl/String.h"

namespace {

struct TComponentSweepTally {
  int Classes = 0;
  std::vector<std::string> Unmade;
  std::set<String> PropertyNames;
  int Cases = 0;
  int Refused = 0;
  int NotStored = 0;
  std::set<const TAllowedDifference*> FaultsSeen;
  std::vector<std::string> Failures;
};

bool PathStreamed(const TPathProperty& property) {
  auto mayStore = [](const TPropInfo* prop) { return prop->StoredProc || prop->StoredFlag; };
  return mayStore(property.Info) &&
         std::all_of(property.Steps.begin(), property.Steps.end(), [&](const TPathStep& s) { return mayStore(s.Property); });
}

// One case: the property turned (none for the component as made), written, read back and compared.
void SweepComponentCase(TComponentSweepForm& form, TClass cls, const TPathProperty* property,
                        TComponentSweepTally& tally) {
  TComponent* original = form.Make(cls);
  const String setPath = property ? property->Path : String(u"(as made)");
  const std::string where = StringToUtf8(cls->ClassName()) + " " + StringToUtf8(setPath);
  if (property) {
    TObject* holder = property->Holder(original);
    const TSweptProperty swept = property->OnHolder();
    bool taken = false;
    try {
      taken = holder && swept.Set(holder, SampleValue(holder, swept));
    } catch (const Exception&) {
    }
    if (!taken) {
      ++tally.Refused;
      return;
    }
    // The class leaves the value out of the stream where it means nothing (a footer summary item's
    // position): nothing to read back.
    if (!property->Info->IsStored(holder)) {
      ++tally.NotStored;
      return;
    }
  }
  ++tally.Cases;
  const TPropertyValues values = PathValues(original);
  auto judge = [&](const String& differs, const std::string& text) {
    if (FindAllowedDifference(TSweepCheck::Stream, cls, setPath, differs)) return;
    if (const TAllowedDifference* fault = FindKnownFault(TSweepCheck::Stream, cls, setPath, differs))
      tally.FaultsSeen.insert(fault);
    else
      tally.Failures.push_back(where + ": " + text);
  };
  std::string first;
  TComponent* copy = nullptr;
  try {
    copy = form.ReadBack(first);
  } catch (const Exception& e) {
    judge(kNotReadBack, "not read back: " + StringToUtf8(e.Message()));
    return;
  }
  for (const TValueDifference& d : DifferingValues(values, PathValues(copy))) judge(d.Path, d.Text);
  const std::string second = form.Write();
  if (second != first)
    judge(kSecondWrite, "the second write differs from the first: " + FirstDifferingWrittenLine(first, second));
}

}  // namespace

class ComponentStreamSweep : public ::testing::TestWithParam<int> {};

TEST_P(ComponentStreamSweep, EveryValueOfEveryComponentSurvivesTheFormWriterAndReader) {
  TComponentSweepForm form;
  TComponentSweepTally tally;
  const std::vector<TClass> classes = SweptClassShare(ComponentSweepClasses(), GetParam());
  for (TClass cls : classes) {
    std::vector<TPathProperty> properties;
    try {
      properties = PathProperties(form.Make(cls));
    } catch (const Exception& e) {
      tally.Unmade.push_back(StringToUtf8(cls->ClassName()) + ": " + StringToUtf8(e.Message()));
      continue;
    }
    ++tally.Classes;
    SweepComponentCase(form, cls, nullptr, tally);
    for (const TPathProperty& property : properties) {
      if (!PathStreamed(property)) continue;
      tally.PropertyNames.insert(property.Path);
      SweepComponentCase(form, cls, &property, tally);
    }
  }
  std::printf("Component stream sweep, share %d of %d: %d classes, %zu property paths, %d cases (%d values refused "
              "by their class, %d turned values the class does not store), %zu classes not made\n",
              GetParam() + 1, kSweepShares, tally.Classes, tally.PropertyNames.size(), tally.Cases, tally.Refused,
              tally.NotStored, tally.Unmade.size());
  for (const std::string& unmade : tally.Unmade) std::printf("  not made: %s\n", unmade.c_str());
  if (GetParam() == 0)
    for (const TExcludedSweepClass& excluded : ExcludedComponentSweepClasses())
      std::printf("  not swept: %s: %s\n", excluded.ClassName, excluded.Reason);
  EXPECT_GT(tally.Classes, 0);
  ReportSweepShareEnd(TSweepCheck::Stream, classes, tally.FaultsSeen, tally.Failures);
}

INSTANTIATE_TEST_SUITE_P(Shares, ComponentStreamSweep, ::testing::Range(0, kSweepShares));
