// What a stream sweep's share ends with, shared by the sweeps of controls and of other components.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "conformance/ClassSweep.h"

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
