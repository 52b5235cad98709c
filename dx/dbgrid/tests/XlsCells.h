// The cells of a BIFF4 worksheet file, read record by record: the tests' own reader, which also
// checks that the records follow each other to the EOF record with nothing left over.
#pragma once

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace xls_cells {

struct Cell {
  std::string Kind;  // "label", "blank", "number", "rk", "formula"
  std::string Text;  // label bytes
  double Number = 0;
  int Xf = 0;
};

struct Sheet {
  std::map<std::pair<int, int>, Cell> Cells;
  bool WellFormed = false;  // every record whole and EOF last
  std::size_t Size = 0;

  // Row Row's cells from column First on, "label text" / number / "_" for blanks, joined by "|".
  std::string Row(int RowIndex, int First = 0) const {
    std::string s;
    for (const auto& [at, cell] : Cells) {
      if (at.first != RowIndex || at.second < First) continue;
      if (!s.empty()) s += "|";
      if (cell.Kind == "label")
        s += cell.Text;
      else if (cell.Kind == "blank")
        s += "_";
      else if (cell.Kind == "formula")
        s += cell.Text;
      else {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%g", cell.Number);
        s += buffer;
      }
    }
    return s;
  }
  int RowCount() const { return Cells.empty() ? 0 : Cells.rbegin()->first.first + 1; }
};

inline int U16(const std::vector<unsigned char>& d, std::size_t at) { return d[at] | (d[at + 1] << 8); }

inline Sheet ReadSheet(const std::string& Path) {
  std::ifstream in(Path, std::ios::binary);
  const std::vector<unsigned char> d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Sheet sheet;
  sheet.Size = d.size();
  std::size_t at = 0;
  while (at + 4 <= d.size()) {
    const int id = U16(d, at);
    const std::size_t length = static_cast<std::size_t>(U16(d, at + 2));
    const std::size_t body = at + 4;
    if (body + length > d.size()) return sheet;
    at = body + length;
    if (id == 0x000A) {
      sheet.WellFormed = at == d.size();
      return sheet;
    }
    if (length < 6) continue;
    const int row = U16(d, body), column = U16(d, body + 2);
    Cell cell;
    cell.Xf = U16(d, body + 4);
    switch (id) {
      case 0x0204: {
        const std::size_t n = static_cast<std::size_t>(U16(d, body + 6));
        if (8 + n != length) return sheet;  // the text must fill the record exactly
        cell.Kind = "label";
        cell.Text.assign(reinterpret_cast<const char*>(&d[body + 8]), n);
        break;
      }
      case 0x0201:
        cell.Kind = "blank";
        break;
      case 0x0203:
        cell.Kind = "number";
        std::memcpy(&cell.Number, &d[body + 6], 8);
        break;
      case 0x027E: {
        std::int32_t rk;
        std::memcpy(&rk, &d[body + 6], 4);
        cell.Kind = "rk";
        cell.Number = (rk & 2) ? static_cast<double>(rk >> 2) : 0;
        break;
      }
      case 0x0406: {
        // "=first:last@column" of the area the function takes
        cell.Kind = "formula";
        if (length < 25) return sheet;
        const std::size_t t = body + 18;
        cell.Text = "=" + std::to_string(U16(d, t + 1) & 0x3FFF) + ":" + std::to_string(U16(d, t + 3) & 0x3FFF) +
                    "@" + std::to_string(d[t + 5]);
        break;
      }
      default:
        continue;
    }
    sheet.Cells[std::make_pair(row, column)] = cell;  // a later record of a cell is what a reader keeps
  }
  return sheet;
}

}  // namespace xls_cells
