// The ids of the tree list's window timers, one list so that no two uses share an id: 1 scrolls
// (mouse selection past the rows, drag auto-scrolling), 2 opens the editor after a click, 101
// expands the node a drag rests over, 110 and 111 show and hide the clear-filter hint.
#pragma once

#include "platform/win/Windows.h"

namespace dxtl_timers {

constexpr UINT_PTR kScrollTimer = 1;
constexpr UINT_PTR kClickTimer = 2;
constexpr UINT_PTR kExpandTimer = 101;
constexpr UINT_PTR kHintShowTimer = 110;
constexpr UINT_PTR kHintHideTimer = 111;

}  // namespace dxtl_timers
