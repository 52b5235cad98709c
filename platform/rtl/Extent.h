// Sizes, positions and counts as a form file or a stored layout gives them: any int. They are held
// where they are read to what a screen can show (past the window system's 16-bit coordinates
// nothing more is seen), so that the sums and products a layout makes of them stay in the int range
// (two such values multiplied, or thousands of them added, still fit).
#pragma once

#include <algorithm>
#include <limits>

constexpr int kLargestExtent = 32767;

// A size or a position, its sign kept (a negative size often means "the default").
constexpr int RangedExtent(int Value) { return std::clamp(Value, -kLargestExtent, kLargestExtent); }

// A count that a size is multiplied by (rows of a drop-down, lines of a text): Least at the least.
constexpr int RangedCount(int Value, int Least = 0) { return std::clamp(Value, Least, kLargestExtent); }

// A sum of coordinates (an origin and an offset) held at the int range's ends instead of wrapping.
constexpr int SaturatedSum(long long A, long long B) {
  return static_cast<int>(
      std::clamp<long long>(A + B, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
