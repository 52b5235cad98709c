// What a stream sweep's share ends with, shared by the sweeps of controls and of other components.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "conformance/ClassSweep.h"
#include "platform/classes/Filer.h"
#include "platform/rtl/Streams.h"

// A written stream as its form-file text shows it.
inline std::string WrittenText(const std::string& Written) {
  TMemoryStream binary;
  binary.WriteBuffer(Written.data(), static_cast<Int64>(Written.size()));
  binary.SetPosition(0);
  return StringToUtf8(ObjectBinaryToText(&binary));
}

// The stream a form-file text gives.
inline std::string WrittenFromText(const std::string& Text) {
  TMemoryStream binary;
  ObjectTextToBinary(Utf8ToString(Text), &binary);
  return std::string(static_cast<const char*>(binary.Memory()), static_cast<size_t>(binary.Size()));
}

// The text of a control written alone as a form holds it: its own values, without its TabOrder
// and the components under it. Read alone, a control is its own root: the components it makes as
// it loads (scroll bars, buttons) become its own, written as its children, and the tab order it
// reads waits for a parent that reads it; neither happens inside a form.
inline std::string WrittenAsInAForm(const std::string& Written) {
  const std::string text = WrittenText(Written);
  std::string own;
  size_t at = text.find('\n') + 1;  // past the control's own "object" line
  own += text.substr(0, at);
  for (size_t end; at < text.size(); at = end + 1) {
    end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(at, end - at);
    if (line.find_first_not_of(' ') == 2 && line.compare(2, 7, "object ") == 0) break;
    if (line.compare(0, 13, "  TabOrder = ") != 0) own += line + "\n";
  }
  return own;
}

// The line of `text` that holds the character at `at`.
inline std::string LineAround(const std::string& text, size_t at) {
  const size_t start = text.rfind('\n', at == 0 ? 0 : at - 1);
  const size_t begin = start == std::string::npos ? 0 : start + 1;
  return text.substr(begin, text.find('\n', begin) - begin);
}

inline size_t FirstDifference(const std::string& a, const std::string& b) {
  size_t at = 0;
  while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
  return at;
}

// The first line where two texts differ.
inline std::string FirstDifferingLine(const std::string& a, const std::string& b) {
  const size_t at = FirstDifference(a, b);
  return "first \"" + LineAround(a, at) + "\", then \"" + LineAround(b, at) + "\"";
}

// The property the first differing line of a form-file text names ("Font.Height"), or nothing.
inline String FirstDifferingPropertyName(const std::string& a, const std::string& b) {
  const std::string line = LineAround(a, FirstDifference(a, b));
  const size_t begin = line.find_first_not_of(' '), equals = line.find(" = ");
  return begin == std::string::npos || equals == std::string::npos || equals < begin
             ? String()
             : Utf8ToString(line.substr(begin, equals - begin));
}

// The first line where two written streams differ, as their form-file texts show it.
inline std::string FirstDifferingWrittenLine(const std::string& First, const std::string& Second) {
  return FirstDifferingLine(WrittenText(First), WrittenText(Second));
}

// Prints the known faults of `Check` the share met, fails on each it no longer meets on its classes
// (to be taken off the list), and fails with the differences it found.
inline void ReportSweepShareEnd(TSweepCheck Check, const std::vector<TClass>& Classes,
                                const std::set<const TAllowedDifference*>& FaultsSeen,
                                const std::vector<std::string>& Failures) {
  for (const TAllowedDifference& fault : KnownFaults()) {
    if (fault.Check != Check) continue;
    if (FaultsSeen.count(&fault))
      std::printf("  known fault: %s %s -> %s: %s\n", fault.ClassName, fault.Property, fault.Differs, fault.Reason);
    else if (std::any_of(Classes.begin(), Classes.end(), [&](TClass cls) { return AppliesToClass(fault, cls); }))
      ADD_FAILURE() << "known fault no longer seen, take it off the list: " << fault.ClassName << " "
                    << fault.Property << " -> " << fault.Differs;
  }
  std::string report;
  for (const std::string& failure : Failures) report += "\n  " + failure;
  EXPECT_TRUE(Failures.empty()) << Failures.size() << " differences:" << report;
}
