// A control shown on the sweep form, written by the form writer and read into a fresh one at the
// same place: what the fresh one holds and shows otherwise. The stream sweep and the published-
// names walk judge the same differences.
#pragma once

#include <string>
#include <vector>

#include "conformance/ClassSweep.h"
#include "conformance/tests/SweepReport.h"
#include "platform/rtl/Exceptions.h"

struct TShownReadBack {
  TControl* Copy = nullptr;  // nullptr when the reader raised (the one difference is then kNotReadBack)
  // Each named by what differs: a property path (values walked `depth` levels into sub-objects), the
  // property the second write writes otherwise first (kSecondWrite when no property is named there),
  // kPixels, or kNotReadBack.
  std::vector<TValueDifference> Differences;
  std::string Written;  // the stream the original was written into
};

// `painted` and `read` are the shots kept between cases: the form before the write and after the read.
inline TShownReadBack ReadBackShown(TSweepForm& form, TControl* original, int depth, TFormPixels& painted,
                                    TFormPixels& read) {
  TShownReadBack result;
  form.Settle();
  form.Capture(painted);
  const TPropertyValues values = PublishedValues(original, depth);
  try {
    result.Copy = form.ReadBack(result.Written);
  } catch (const Exception& e) {
    result.Differences.push_back({kNotReadBack, "not read back: " + StringToUtf8(e.Message())});
    return result;
  }
  form.Settle();
  result.Differences = DifferingValues(values, PublishedValues(result.Copy, depth));
  const std::string firstText = WrittenAsInAForm(result.Written), secondText = WrittenAsInAForm(form.Write());
  if (secondText != firstText) {
    const String name = FirstDifferingPropertyName(firstText, secondText);
    result.Differences.push_back({name.empty() ? String(kSecondWrite) : name,
                                  "the second write differs from the first: " +
                                      FirstDifferingLine(firstText, secondText)});
  }
  form.Capture(read);
  if (int n = CountDifferingPixels(painted, read))
    result.Differences.push_back({kPixels, std::to_string(n) + " pixels differ"});
  return result;
}
