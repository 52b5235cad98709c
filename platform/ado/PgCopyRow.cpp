#include "platform/ado/PgCopyRow.h"

#include <cstring>

namespace {

bool IsOctal(char c) { return c >= '0' && c <= '7'; }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A line without a backslash holds no NULL and nothing escaped: its cells are only cut at the tabs,
// in one pass over its bytes (a search per cell costs more than the short cells it scans).
void SplitPlainLine(char* line, std::size_t end, std::vector<TPgCopyCell>& Cells) {
  std::size_t start = 0;
  for (std::size_t at = 0; at < end; ++at) {
    if (line[at] != '\t') continue;
    Cells.push_back({static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(at - start), false});
    line[at] = '\0';
    start = at + 1;
  }
  Cells.push_back({static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(end - start), false});
  line[end] = '\0';
}

}  // namespace

bool SplitPgCopyLine(std::span<char> Line, std::vector<TPgCopyCell>& Cells) {
  Cells.clear();
  if (Line.empty() || Line.back() != '\n') return false;
  char* const line = Line.data();
  const std::size_t end = Line.size() - 1;
  if (!std::memchr(line, '\\', end)) {
    SplitPlainLine(line, end, Cells);
    return true;
  }
  std::size_t read = 0;
  for (;;) {
    const std::size_t start = read;
    // The cell's raw text is exactly \N: a NULL (an escaped backslash before N is "\\N").
    const bool null = start + 2 <= end && line[start] == '\\' && line[start + 1] == 'N' &&
                      (start + 2 == end || line[start + 2] == '\t');
    const char* const tab = static_cast<const char*>(std::memchr(line + start, '\t', end - start));
    const std::size_t stop = tab ? static_cast<std::size_t>(tab - line) : end;
    // Nearly every cell holds no backslash: its text stays where it is.
    if (!null && !std::memchr(line + start, '\\', stop - start)) {
      Cells.push_back({static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(stop - start), false});
      line[stop] = '\0';
      if (stop == end) return true;
      read = stop + 1;
      continue;
    }
    std::size_t write = read;
    while (read < end && line[read] != '\t') {
      char c = line[read++];
      if (c == '\\' && read < end) {
        c = line[read++];
        switch (c) {
          case 'b':
            c = '\b';
            break;
          case 'f':
            c = '\f';
            break;
          case 'n':
            c = '\n';
            break;
          case 'r':
            c = '\r';
            break;
          case 't':
            c = '\t';
            break;
          case 'v':
            c = '\v';
            break;
          case 'x':
            if (read < end && HexValue(line[read]) >= 0) {
              int value = HexValue(line[read++]);
              if (read < end && HexValue(line[read]) >= 0) value = value * 16 + HexValue(line[read++]);
              c = static_cast<char>(value);
            }
            break;
          default:
            if (IsOctal(c)) {
              int value = c - '0';
              for (int more = 0; more < 2 && read < end && IsOctal(line[read]); ++more)
                value = value * 8 + (line[read++] - '0');
              c = static_cast<char>(value);
            }
        }
      }
      line[write++] = c;
    }
    Cells.push_back(
        {static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(null ? 0 : write - start), null});
    // The tab or the newline that ended the cell lies at or after the unescaped text's end.
    line[null ? start : write] = '\0';
    if (read == end) return true;
    ++read;
  }
}
