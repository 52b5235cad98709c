// Every published visual class keeps, through the form writer and reader, every value it was given
// and the pixels it painted: each simple property (and each of its sub-objects') set in turn to a
// value other than its own, the control written and read into a fresh one of its class, which
// writes the same values again. The walk reaches the sub-objects' own sub-objects (a style's font),
// whose values their owner keeps by flags of its own (the style's assigned values).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <set>

#include "conformance/ClassSweep.h"
#include "conformance/tests/DesignedControl.h"
#include "conformance/tests/FormTextOrders.h"
#include "conformance/tests/PublishedLists.h"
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

namespace {

// What a control holds as designed or as read from one order of its form text: its values (when
// taken) and what it writes.
struct TOrderRead {
  TPropertyValues Values;
  std::string Written;
};

TOrderRead ReadOrder(TSweepForm& form, const std::string& stream, bool withValues) {
  TControl* read = form.Read(stream);
  return {withValues ? PublishedValues(read, kStreamedDepth) : TPropertyValues(), form.Write()};
}

// The same stream, or one that differs only in what a control read alone writes besides its own
// values (WrittenAsInAForm).
bool WritesAlike(const std::string& a, const std::string& b) {
  return a == b || WrittenAsInAForm(a) == WrittenAsInAForm(b);
}

std::vector<TValueDifference> OrderDifferences(const TOrderRead& expected, const TOrderRead& read) {
  std::vector<TValueDifference> differences = DifferingValues(expected.Values, read.Values);
  if (WritesAlike(read.Written, expected.Written)) return differences;
  const std::string first = WrittenAsInAForm(expected.Written), second = WrittenAsInAForm(read.Written);
  const String name = FirstDifferingPropertyName(first, second);
  differences.push_back(
      {name.empty() ? String(kSecondWrite) : name, "writes otherwise: " + FirstDifferingLine(first, second)});
  return differences;
}

struct TStreamOrderTally {
  std::string Current;  // the class being swept
  int Classes = 0;
  int Orders = 0;
  int Looked = 0;
  std::set<const TAllowedDifference*> FaultsSeen;
  std::vector<std::string> Failures;
  TFormPixels Written;
  TFormPixels Other;
};

// Reads the text in the order given and holds what the control writes again against the control
// read as written; its values and pixels too when `look` or when it writes otherwise. False when it
// differs from the one read as written.
bool ReadOrderAlike(TSweepForm& form, const TFormTextProperties& text, const TFormTextOrder& order, bool look,
                    const TOrderRead& written, TStreamOrderTally& tally,
                    const std::function<void(const String&, const TValueDifference&)>& judge) {
  ++tally.Orders;
  const String orderName = Utf8ToString(order.Name);
  const std::string stream = WrittenFromText(JoinFormText(text, order.Order));
  std::vector<TValueDifference> differences;
  try {
    TOrderRead read = ReadOrder(form, stream, look);
    if (!look && WritesAlike(read.Written, written.Written)) return true;
    if (!look) read = ReadOrder(form, stream, true);
    differences = OrderDifferences(written, read);
  } catch (const Exception& e) {
    judge(orderName, {kNotReadBack, "not read back: " + StringToUtf8(e.Message())});
    return false;
  }
  ++tally.Looked;
  form.Settle();
  form.Capture(tally.Other);
  if (const int n = CountDifferingPixels(tally.Written, tally.Other)) {
    differences.push_back({kPixels, std::to_string(n) + " pixels differ"});
    form.KeepScreen(tally.Current + "-" + order.Name);
  }
  for (const TValueDifference& d : differences) judge(orderName, d);
  return differences.empty();
}

// A designed control read from its form text as written, then reversed (values, what it writes
// again and pixels), then with each list moved after the other values (what it writes again).
// When the reversed order reads otherwise, every value is moved last in turn, to name the ones at
// fault.
void SweepStreamOrders(TSweepForm& form, TClass cls, TStreamOrderTally& tally) {
  const std::string className = tally.Current = StringToUtf8(cls->ClassName());
  auto judge = [&](const String& order, const TValueDifference& d) {
    if (const TAllowedDifference* fault = FindKnownFault(TSweepCheck::StreamOrder, cls, order, d.Path))
      tally.FaultsSeen.insert(fault);
    else if (!FindAllowedDifference(TSweepCheck::StreamOrder, cls, order, d.Path))
      tally.Failures.push_back(className + ", " + StringToUtf8(order) + ": " + d.Text);
  };
  TControl* designed = form.Make(cls);
  DesignControl(designed);
  const TOrderRead asDesigned{PublishedValues(designed, kStreamedDepth), form.Write()};
  TOrderRead written;
  try {
    written = ReadOrder(form, asDesigned.Written, true);
  } catch (const Exception& e) {
    judge(u"(written)", {kNotReadBack, "not read back: " + StringToUtf8(e.Message())});
    return;
  }
  for (const TValueDifference& d : OrderDifferences(asDesigned, written)) judge(u"(written)", d);
  form.Settle();
  form.Capture(tally.Written);
  const TFormTextProperties text = SplitFormText(WrittenText(asDesigned.Written));
  if (text.Properties.size() < 2) return;
  const bool reversedAlike = ReadOrderAlike(form, text, ReversedFormText(text), true, written, tally, judge);
  for (const TFormTextOrder& order : EachMovedLast(text, !reversedAlike))
    ReadOrderAlike(form, text, order, false, written, tally, judge);
}

}  // namespace

// A designer's form file may hold a control's values in any order: each value before and after
// those it depends on (a list and the index into it, a range and the value inside it, a font and
// the fonts that follow it). Read in another order, the control holds, writes and shows what it
// does read in the order written.
TEST_P(StreamSweep, EveryOrderOfADesignedControlsValuesComesBackAsWritten) {
  TSweepForm form;
  TStreamOrderTally tally;
  const std::vector<TClass> classes = SweptClassShare(SweptClasses(form), GetParam());
  for (TClass cls : classes) {
    ++tally.Classes;
    SweepStreamOrders(form, cls, tally);
  }
  std::printf("Stream orders, share %d of %d: %d classes, %d orders read, %d of them looked at\n", GetParam() + 1,
              kSweepShares, tally.Classes, tally.Orders, tally.Looked);
  EXPECT_GT(tally.Classes, 0);
  ReportSweepShareEnd(TSweepCheck::StreamOrder, classes, tally.FaultsSeen, tally.Failures);
}

INSTANTIATE_TEST_SUITE_P(Shares, StreamSweep, ::testing::Range(0, kSweepShares));
