/*
 * Answers true at most once per interval, counted from the last true answer.
 */
#include "app/ProgressPace.h"

#include "platform/rtl/Clock.h"

bool TProgressPace::Due() {
  const Int64 now = Clock().TickCount();
  if (dueAt_ >= 0 && now < dueAt_) return false;
  dueAt_ = now + kInterval;
  return true;
}
