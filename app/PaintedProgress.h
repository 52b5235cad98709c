// A long run's progress on screen while the run goes on: what waits to be painted is painted and
// shown at most a few times a second, and the user's input waits for the run's end instead of
// reaching its windows halfway.
#pragma once

#include "platform/rtl/Types.h"

class TPaintedProgress {
 public:
  // The first call shows at once; later ones when kInterval milliseconds have passed.
  void Show();

  static constexpr Int64 kInterval = 100;

 private:
  Int64 shownAt_ = -1;
};
