// Test support: a BIFF4 worksheet file read back as its records, and its cells by place.
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

struct TWorksheetRecord {
  int Id;
  std::vector<std::uint8_t> Body;
  // Low byte first: the bytes 04 02 give 0x0204. The caller must keep At + 1 inside Body.
  int Word(size_t At) const { return Body[At] | (Body[At + 1] << 8); }
};

struct TWorksheetCell {
  int Id;   // the record: LABEL, BLANK, NUMBER, RK or FORMULA
  int Xf;
  // Points into the Records vector of the TWorksheetRecords that made the cell, so it is good only
  // while that vector is neither changed nor destroyed.
  const TWorksheetRecord* Record;
  std::string Text() const {
    // The text starts at byte 8, after the row, column and Xf words and one more that is skipped
    // here.
    return Id == 0x0204 ? std::string(Record->Body.begin() + 8, Record->Body.end()) : std::string();
  }
};

class TWorksheetRecords {
 public:
  explicit TWorksheetRecords(const std::string& FileName) {
    std::ifstream in(FileName, std::ios::binary);
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    for (size_t at = 0; at + 4 <= bytes.size();) {
      const int id = bytes[at] | (bytes[at + 1] << 8);
      const size_t length = bytes[at + 2] | (bytes[at + 3] << 8);
      Records.push_back({id, {bytes.begin() + at + 4, bytes.begin() + at + 4 + length}});
      at += 4 + length;
    }
    // Needs its own pass: growing Records can move its elements, which would leave earlier &r
    // pointers dangling. A later record for the same cell replaces the earlier one.
    for (const auto& r : Records)
      if (r.Id == 0x0204 || r.Id == 0x0201 || r.Id == 0x0203 || r.Id == 0x027E || r.Id == 0x0406)
        Cells[{r.Word(0), r.Word(2)}] = {r.Id, r.Word(4), &r};
  }

  // Every record of one id, in file order.
  std::vector<const TWorksheetRecord*> Of(int Id) const {
    std::vector<const TWorksheetRecord*> found;
    for (const auto& r : Records)
      if (r.Id == Id) found.push_back(&r);
    return found;
  }
  const TWorksheetCell* Cell(int Row, int Column) const {
    auto it = Cells.find({Row, Column});
    return it == Cells.end() ? nullptr : &it->second;
  }
  // Keys sort by row first, so the last one holds the highest row.
  int LastRow() const { return Cells.empty() ? -1 : Cells.rbegin()->first.first; }

  std::vector<TWorksheetRecord> Records;
  std::map<std::pair<int, int>, TWorksheetCell> Cells;
};
