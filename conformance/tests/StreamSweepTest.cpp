// Every published visual class keeps, through the form writer and reader, every value it was given
// and the pixels it painted: each simple property (and each of its sub-objects') set in turn to a
// value other than its own, the control written and read into a fresh one of its class, which
// writes the same values again. The walk reaches the sub-objects' own sub-objects (a style's font),
// whose values their owner keeps by flags of its own (the style's assigned values).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>

#include "conformance/ClassSweep.h"
#include "conformance/tests/ShownReadBack.h"
#include "conformance/tests/SweepReport.h"
#include "platform/rtl/String.h"

namespace {

constexpr int kStreamedDepth = 2;

struct TStreamSweepTally {
  int Classes = 0;
  std::set<String> PropertyNames;
  int Cases = 0;
  int Refused = 0;
  std::set<const TAllowedDifference*> AllowedSeen;
  std::set<const TAllowedDifference*> FaultsSeen;
  TFormPixels Painted;
  TFormPixels Read;
  std::vector<std::string> Failures;
};

// One case: the property set (none for the class as created), written, read back and compared.
void SweepStreamCase(TSweepForm& form, TClass cls, const TSweptProperty* property, TStreamSweepTally& tally) {
  TControl* original = form.Make(cls);
  String setPath = property ? property->Path : String(u"(as created)");
  std::string where = StringToUtf8(cls->ClassName()) + " " + StringToUtf8(setPath);
  if (property && !property->Set(original, SampleValue(original, *property))) {
    ++tally.Refused;
    return;
  }
  ++tally.Cases;
  auto judge = [&](const String& differs, const std::string& text) {
    if (const TAllowedDifference* allowed = FindAllowedDifference(TSweepCheck::Stream, cls, setPath, differs))
      tally.AllowedSeen.insert(allowed);
    else if (const TAllowedDifference* fault = FindKnownFault(TSweepCheck::Stream, cls, setPath, differs))
      tally.FaultsSeen.insert(fault);
    else
      tally.Failures.push_back(where + ": " + text);
  };
  const TShownReadBack read = ReadBackShown(form, original, kStreamedDepth, tally.Painted, tally.Read);
  if (read.Copy && !property) form.KeepScreen(StringToUtf8(cls->ClassName()) + "-read-back");
  for (const TValueDifference& d : read.Differences) {
    judge(d.Path, d.Text);
    if (d.Path == kPixels) form.KeepScreen(StringToUtf8(cls->ClassName()) + "-" + StringToUtf8(setPath));
  }
}

}  // namespace

class StreamSweep : public ::testing::TestWithParam<int> {};

TEST_P(StreamSweep, EveryPublishedValueAndPixelOfEveryVisualClassSurvivesTheFormWriterAndReader) {
  TSweepForm form;
  TStreamSweepTally tally;
  const std::vector<TClass> classes = SweptClassShare(SweptClasses(form), GetParam());
  for (TClass cls : classes) {
    ++tally.Classes;
    std::vector<TSweptProperty> properties = SweptProperties(form.Make(cls), kStreamedDepth);
    SweepStreamCase(form, cls, nullptr, tally);
    for (const TSweptProperty& property : properties) {
      if (!property.Streamed()) continue;
      tally.PropertyNames.insert(property.Path);
      SweepStreamCase(form, cls, &property, tally);
    }
  }
  std::printf("Stream sweep, share %d of %d: %d classes, %zu property names, %d cases (%d values refused by "
              "their class)\n",
              GetParam() + 1, kSweepShares, tally.Classes, tally.PropertyNames.size(), tally.Cases, tally.Refused);
  for (const TAllowedDifference* allowed : tally.AllowedSeen)
    std::printf("  allowed: %s %s -> %s: %s\n", allowed->ClassName, allowed->Property, allowed->Differs,
                allowed->Reason);
  EXPECT_GT(tally.Classes, 0);
  ReportSweepShareEnd(TSweepCheck::Stream, classes, tally.FaultsSeen, tally.Failures);
}

INSTANTIATE_TEST_SUITE_P(Shares, StreamSweep, ::testing::Range(0, kSweepShares));
