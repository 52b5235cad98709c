// A row of COPY's text format as the server streams it: cells parted by tabs, ending in a newline,
// a backslash escaping the characters that would end them, \N for NULL. Read in place: each cell's
// text is unescaped where it lies and ended by a NUL, as a result's values are.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

struct TPgCopyCell {
  std::uint32_t At = 0;
  std::uint32_t Length = 0;
  bool Null = false;
};

// Splits Line into Cells, unescaping each cell's text in place; false for a line that does not end
// in a newline.
bool SplitPgCopyLine(std::span<char> Line, std::vector<TPgCopyCell>& Cells);
