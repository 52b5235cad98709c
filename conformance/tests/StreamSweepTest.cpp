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
#include "platform/classes/Collection.h"
#include "platform/classes/StringList.h"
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

// A list a control publishes (a collection or a string list), as a path from the control.
struct TPublishedList {
  String Path;
  const TPropInfo* Object = nullptr;  // the control's sub-object holding the list; nullptr on the control
  const TPropInfo* Info = nullptr;

  TPersistent* Find(TObject* control) const {
    TObject* holder = Object ? Object->GetObject(control) : control;
    return holder ? dynamic_cast<TPersistent*>(Info->GetObject(holder)) : nullptr;
  }
};

int ListCount(TPersistent* list) {
  if (auto* items = dynamic_cast<TCollection*>(list)) return items->Count();
  if (auto* lines = dynamic_cast<TStrings*>(list)) return lines->Count();
  return -1;
}

bool IsList(TObject* object) {
  return dynamic_cast<TCollection*>(object) || dynamic_cast<TStrings*>(object);
}

// The written lists of the control and of its sub-objects (not components, which are written apart).
std::vector<TPublishedList> PublishedLists(TObject* control) {
  std::vector<TPublishedList> lists;
  for (const auto& prop : GetPropList(control->ClassType()).Properties()) {
    if (prop->Kind != tkClass || !prop->StoredFlag) continue;
    TObject* value = prop->GetObject(control);
    if (!value || dynamic_cast<TComponent*>(value)) continue;
    if (IsList(value)) {
      lists.push_back({prop->Name, nullptr, prop.get()});
      continue;
    }
    for (const auto& inner : GetPropList(value->ClassType()).Properties())
      if (inner->Kind == tkClass && inner->StoredFlag && IsList(inner->GetObject(value)))
        lists.push_back({prop->Name + u"." + inner->Name, prop.get(), inner.get()});
  }
  return lists;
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

// A list a designer empties on purpose (a collection or lines the class makes its controls with)
// stays empty through the form writer and reader, rather than taking the items the class gives a
// new control again.
TEST_P(StreamSweep, EveryListStoredEmptyComesBackEmpty) {
  TSweepForm form;
  int classes = 0, cases = 0;
  std::vector<std::string> failures;
  const std::vector<TClass> share = SweptClassShare(SweptClasses(form), GetParam());
  for (TClass cls : share) {
    ++classes;
    for (const TPublishedList& list : PublishedLists(form.Make(cls))) {
      TPersistent* items = list.Find(form.Make(cls));
      if (ListCount(items) <= 0) continue;
      ++cases;
      const std::string where = StringToUtf8(cls->ClassName()) + " " + StringToUtf8(list.Path);
      if (auto* collection = dynamic_cast<TCollection*>(items)) collection->Clear();
      if (auto* lines = dynamic_cast<TStrings*>(items)) lines->Clear();
      TControl* read = nullptr;
      try {
        read = form.ReadBack();
      } catch (const Exception& e) {
        failures.push_back(where + ": emptied, not read back: " + StringToUtf8(e.Message()));
        continue;
      }
      if (const int count = ListCount(list.Find(read)); count != 0) {
        if (!FindAllowedDifference(TSweepCheck::Stream, cls, list.Path, list.Path))
          failures.push_back(where + ": emptied, came back with " + std::to_string(count) + " items");
      }
    }
  }
  std::printf("Lists stored empty, share %d of %d: %d classes, %d lists emptied\n", GetParam() + 1, kSweepShares,
              classes, cases);
  EXPECT_GT(classes, 0);
  std::string report;
  for (const std::string& failure : failures) report += "\n  " + failure;
  EXPECT_TRUE(failures.empty()) << failures.size() << " lists came back other than stored:" << report;
}

INSTANTIATE_TEST_SUITE_P(Shares, StreamSweep, ::testing::Range(0, kSweepShares));
