// The ids of the inspector's window timers, one list so that no two uses share an id: 1 scrolls
// while a drag or a pressed row's mouse is outside, 2 and 3 show and hide a row's hint.
#pragma once

#include "platform/win/Windows.h"

namespace dxinsp_timers {

constexpr UINT_PTR kAutoScrollTimer = 1;
constexpr UINT kAutoScrollInterval = 60;
constexpr UINT_PTR kHintShowTimer = 2;
constexpr UINT_PTR kHintHideTimer = 3;

}  // namespace dxinsp_timers
