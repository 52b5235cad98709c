// A setting given to one control before its form is shown and to a twin of it after: the twin, once
// given it, must draw as the first, and the setting must draw something (the two differ before).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/display/testing/ScreenPixels.h"
#include "platform/forms/Forms.h"

namespace setting_after_show {

inline std::vector<COLORREF> ShownPixels(TControl* AControl) {
  RECT r{0, 0, AControl->Width(), AControl->Height()};
  const POINT origin = AControl->ClientToScreen(POINT{0, 0});
  OffsetRect(&r, origin.x, origin.y);
  return ReadScreenPixels(r);
}

// AShow shows the form (and places the focus away from both controls).
template <class T>
void ExpectDrawnAsWhenGivenBefore(T* ABefore, T* AAfter, const std::function<void(T*)>& ASetting,
                                  const std::function<void()>& AShow) {
  ASetting(ABefore);
  AShow();
  ASSERT_NE(ShownPixels(ABefore), ShownPixels(AAfter)) << "the setting draws nothing";
  ASetting(AAfter);
  Application->ProcessMessages();
  EXPECT_EQ(ShownPixels(ABefore), ShownPixels(AAfter));
}

}  // namespace setting_after_show
