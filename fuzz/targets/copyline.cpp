// A row of the server's COPY stream: split in place, each cell must lie inside the line and end in a
// NUL, and the cells written back in COPY's text format must split to the same cells again. A cell
// that reads as an ISO date must read as the same day number from the text written for it.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/ado/IsoDateText.h"
#include "platform/ado/PgCopyRow.h"

namespace {

struct TCell {
  bool Null;
  std::string Text;
  bool operator==(const TCell&) const = default;
};

std::vector<TCell> Split(std::vector<char>& Line) {
  std::vector<TPgCopyCell> cells;
  if (!SplitPgCopyLine(Line, cells)) std::abort();
  std::vector<TCell> split;
  std::uint64_t after = 0;
  for (const TPgCopyCell& cell : cells) {
    if (cell.At < after || std::uint64_t{cell.At} + cell.Length >= Line.size()) std::abort();
    if (Line[cell.At + cell.Length] != '\0' || (cell.Null && cell.Length != 0)) std::abort();
    after = std::uint64_t{cell.At} + cell.Length + 1;
    split.push_back({cell.Null, std::string(Line.data() + cell.At, cell.Length)});
  }
  return split;
}

// The cells as the server would send them.
std::vector<char> Written(const std::vector<TCell>& Cells) {
  std::vector<char> line;
  for (std::size_t i = 0; i < Cells.size(); ++i) {
    if (i) line.push_back('\t');
    if (Cells[i].Null) {
      line.insert(line.end(), {'\\', 'N'});
      continue;
    }
    for (const char c : Cells[i].Text) {
      switch (c) {
        case '\\':
          line.insert(line.end(), {'\\', '\\'});
          break;
        case '\t':
          line.insert(line.end(), {'\\', 't'});
          break;
        case '\n':
          line.insert(line.end(), {'\\', 'n'});
          break;
        case '\r':
          line.insert(line.end(), {'\\', 'r'});
          break;
        default:
          line.push_back(c);
      }
    }
  }
  line.push_back('\n');
  return line;
}

void CheckDate(const TCell& Cell) {
  TDateTime value = 0;
  if (Cell.Null || !IsoDateFromText(Cell.Text.c_str(), value)) return;
  const std::string text = IsoDateText(value);
  TDateTime again = 0;
  if (!IsoDateFromText(text.c_str(), again) || again != value) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, size_t Size) {
  std::vector<char> line(Data, Data + Size);
  std::vector<TPgCopyCell> cells;
  const bool ended = !line.empty() && line.back() == '\n';
  if (!ended) {
    if (SplitPgCopyLine(line, cells)) std::abort();
    return 0;
  }
  const std::vector<TCell> first = Split(line);
  std::vector<char> again = Written(first);
  if (Split(again) != first) std::abort();
  for (const TCell& cell : first) CheckDate(cell);
  return 0;
}
