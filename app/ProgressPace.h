// A long run's progress on the screen and the user's input let through a few times a second, not
// after each of its steps: a repaint of the window costs far more than a step of the run.
#pragma once

#include "platform/rtl/Types.h"

class TProgressPace {
 public:
  // True on the first call, then once kInterval milliseconds have passed on the clock since the
  // last true.
  bool Due();

  static constexpr Int64 kInterval = 100;

 private:
  Int64 dueAt_ = -1;
};
