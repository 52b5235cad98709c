// A row of COPY's text format as the server driver reads a long list: cells parted by tabs, the
// escapes undone in place, \N alone a NULL, each cell ended by a NUL.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ado/PgCopyRow.h"

namespace {

// The cells of line as "text|text|NULL" (the texts up to their NUL, which must end them).
std::string Cells(std::string line) {
  std::vector<TPgCopyCell> cells;
  if (!SplitPgCopyLine({line.data(), line.size()}, cells)) return "refused";
  std::string out;
  for (const TPgCopyCell& cell : cells) {
    if (&cell != &cells.front()) out += '|';
    if (cell.Null) {
      out += "NULL";
      continue;
    }
    const std::string text(line.data() + cell.At, cell.Length);
    out += text;
    if (line[cell.At + cell.Length] != '\0') out += "<no NUL>";
    if (text.size() != std::char_traits<char>::length(line.data() + cell.At)) out += "<NUL inside>";
  }
  return out;
}

TEST(ServerCopyLine, CellsNullsAndEscapes) {
  const struct {
    std::string line;
    std::string cells;
  } cases[] = {
      {"1\tАнна\t1980-05-06\n", "1|Анна|1980-05-06"},
      {"\\N\t\t\\N\n", "NULL||NULL"},
      {"\n", ""},
      {"x\t\n", "x|"},
      {"\ty\t\t\n", "|y||"},
      // A backslash and an N written by the user are text.
      {"\\\\N\t\\\\\tN\\\\\n", "\\N|\\|N\\"},
      {"a\\tb\tc\\nd\\re\n", "a\tb|c\nd\re"},
      {"\\b\\f\\v\n", "\b\f\v"},
      // Octal and hexadecimal bytes, and an escaped character that stands for itself.
      {"\\101\\x42\\x4a1\\7\\q\n", "ABJ1\a" "q"},
      {"\\xg\n", "xg"},
      // NULLs before a cell with an escape, and after it; \N that is not the whole cell is an N.
      {"\\N\tx\\ty\t\\N\n", "NULL|x\ty|NULL"},
      {"a\t\\N\tb\\\\c\n", "a|NULL|b\\c"},
      {"\\Nx\t\\N\n", "Nx|NULL"},
      {"no newline", "refused"},
      {"", "refused"},
  };
  for (const auto& c : cases) EXPECT_EQ(Cells(c.line), c.cells) << c.line;
}

}  // namespace
