// An .xls workbook read into memory: its sheets with their cells, the active tab, and what is needed
// to show a cell's value as text (cell styles, number formats, date system). Reads BIFF8 and BIFF5
// workbooks from a compound file and BIFF2-4 worksheets stored as plain record streams.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <span>
#include <string_view>
#include <vector>

#include "platform/rtl/Types.h"

// The texts of a workbook's cells, each kept once in one run of characters: the shared strings in
// their order, then the texts cells hold themselves. Memory follows what the file holds.
class WorkbookTexts {
 public:
  // Keeps a text; gives the number cells name it by.
  std::uint32_t Add(std::u16string_view text);
  // The text of that number; empty for WorkbookCell::kNoText.
  std::u16string_view Get(std::uint32_t index) const;
  std::size_t Count() const { return ends_.size(); }
  // The heap the texts hold, capacity included.
  std::size_t HeapBytes() const { return chars_.capacity() * sizeof(char16_t) + ends_.capacity() * sizeof(std::size_t); }

 private:
  std::u16string chars_;
  std::vector<std::size_t> ends_;  // where each text ends in chars_; it starts where the one before ends
};

// One cell in 16 bytes: a number, a truth or an error code inline, a text by its number in the
// workbook's texts.
struct WorkbookCell {
  enum class Kind : std::uint8_t { Text, Number, Boolean, Error };
  static constexpr std::uint32_t kNoText = 0xFFFFFFFF;
  union {
    double number = 0;   // a number's value, a boolean's truth, an error's code
    std::uint32_t text;  // a text's number in Workbook::texts, or kNoText
  };
  std::uint32_t key = 0;  // WorkbookSheet::CellKey of its place
  std::uint16_t xf = 0;
  Kind kind = Kind::Text;

  // A number, a boolean or an error cell of that value.
  static WorkbookCell Valued(Kind kind, double value) {
    WorkbookCell cell;
    cell.kind = kind;
    cell.number = value;
    return cell;
  }
  static WorkbookCell Texted(std::uint32_t text) {
    WorkbookCell cell;
    cell.text = text;
    return cell;
  }
};
static_assert(sizeof(WorkbookCell) == 16);

struct WorkbookSheet {
  String name;
  // In the order of their keys, one cell a place (a deque: no copy of them all as they grow).
  std::deque<WorkbookCell> cells;

  static std::uint32_t CellKey(std::uint32_t row, std::uint32_t column) { return row << 8 | (column & 0xFF); }
  const WorkbookCell* Cell(std::uint32_t row, std::uint32_t column) const;
};

struct Workbook {
  std::vector<WorkbookSheet> sheets;
  WorkbookTexts texts;
  std::size_t activeSheet = 0;
  std::vector<std::uint16_t> xfFormats;          // the number format of each cell style
  std::map<std::uint16_t, String> formats;       // number formats stored in the file
  bool dates1904 = false;
  bool builtInFormatIndexes = true;  // BIFF5 on; older versions number their formats in order

  // The format code a cell is shown with; empty for General.
  String FormatCode(const WorkbookCell& cell) const;
  // A text cell's characters; empty for other cells.
  std::u16string_view Text(const WorkbookCell& cell) const;
};

// Raises EWorkbookError saying what the bytes are when they hold no readable .xls workbook
// (a zip package, an encrypted or damaged workbook, other data).
Workbook ReadWorkbook(std::span<const std::uint8_t> fileBytes);
// The same for a file's bytes the reader may give back: they go once the workbook stream is taken out
// of them, so that the file, its stream and the cells made of it are never held at once.
Workbook ReadWorkbook(std::vector<std::uint8_t>&& fileBytes);
