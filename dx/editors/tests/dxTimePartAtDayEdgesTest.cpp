// The time of day of dates a hair from a whole day: rounded to the millisecond it stays within the
// day (a full day is midnight of the next) and nothing is raised.
#include <gtest/gtest.h>

#include "dx/editors/dxEditorRoutines.h"

TEST(TimePartAtDayEdges, StaysWithinTheDayRoundedToTheMillisecond) {
  constexpr double kMs = 1.0 / 86400000.0;
  struct Case {
    double date, time;
  };
  const Case cases[] = {
      {5.0 - 1e-12, 0.0},          {-1e-10, 0.0},
      {1.0 - 0.4 * kMs, 0.0},      {1.0 - 0.6 * kMs, 1.0 - kMs},
      {-3.0 + 1e-12, 0.0},         {45000.5 + 0.4 * kMs, 0.5},
      {-2.0 - 0.4 * kMs, 0.0},     {2958465.0 - 0.3 * kMs, 0.0},
  };
  for (const Case& c : cases) {
    double time = -1;
    EXPECT_NO_THROW(time = GetTimePart(c.date)) << c.date;
    EXPECT_GE(time, 0.0) << c.date;
    EXPECT_LT(time, 1.0) << c.date;
    EXPECT_NEAR(time, c.time, 1e-12) << c.date;
  }
}
