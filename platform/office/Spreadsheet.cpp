/*
 * Opens a workbook file and answers questions about its cells by address. Opening loads the whole
 * file into memory and has ReadWorkbook parse it, so later lookups never touch the file. A lookup
 * turns the address into a row and column, finds the cell and leaves the formatting to CellText.
 */
#include "platform/office/Spreadsheet.h"

#include <fstream>
#include <iterator>

#include "platform/office/CellText.h"
#include "platform/rtl/String.h"

namespace {

constexpr std::uintmax_t kMaxFileSize = 256u * 1024 * 1024;

}  // namespace

// Reads up to three letters as base 26 with A as 1, then the row digits: "AA10" gives 27 and 10,
// stored as column 26 and row 9. The outputs are written only on success.
bool ParseCellAddress(const String& address, std::uint32_t& row, std::uint32_t& column) {
  std::size_t i = 0;
  std::uint32_t col = 0, r = 0;
  for (; i < address.size() && i < 3; ++i) {
    Char c = address[i];
    if (c >= u'a' && c <= u'z') c = static_cast<Char>(c - 32);
    if (c < u'A' || c > u'Z') break;
    col = col * 26 + static_cast<std::uint32_t>(c - u'A' + 1);
  }
  // At most seven digits keep r within 32 bits. A fourth letter is left to the digit loop, which
  // refuses it.
  if (i == 0 || i == address.size() || address.size() - i > 7) return false;
  for (std::size_t j = i; j < address.size(); ++j) {
    if (address[j] < u'0' || address[j] > u'9') return false;
    r = r * 10 + static_cast<std::uint32_t>(address[j] - u'0');
  }
  if (r == 0) return false;
  row = r - 1;
  column = col - 1;
  return true;
}

// Text that is no address raises, while an empty cell or a sheet index past the end gives null.
// The pointer leads into book_ and must not outlive it.
const WorkbookCell* SpreadsheetWorkbook::SheetCell(std::size_t sheet, const String& address) const {
  std::uint32_t row = 0, column = 0;
  if (!ParseCellAddress(address, row, column)) throw EWorkbookError(u"no cell address: " + address);
  return sheet < book_.sheets.size() ? book_.sheets[sheet].Cell(row, column) : nullptr;
}

String SpreadsheetWorkbook::SheetText(std::size_t sheet, const String& address) const {
  const WorkbookCell* cell = SheetCell(sheet, address);
  return cell ? CellDisplayText(book_, *cell) : String();
}

std::optional<double> SpreadsheetWorkbook::ActiveSheetDate(const String& address) const {
  const WorkbookCell* cell = SheetCell(book_.activeSheet, address);
  return cell ? CellCalendarDate(book_, *cell) : std::nullopt;
}

String SpreadsheetWorkbook::FirstSheetText(const String& address) const { return SheetText(0, address); }
String SpreadsheetWorkbook::ActiveSheetText(const String& address) const { return SheetText(book_.activeSheet, address); }

std::unique_ptr<SpreadsheetWorkbook> XlsSpreadsheet::Open(const String& path) {
  const std::string file = StringToUtf8(path);
  auto fail = [&](TWorkbookFault fault, const String& what) {
    return EWorkbookError(fault, u"Cannot read workbook \"" + path + u"\": " + what);
  };
  std::ifstream in(file, std::ios::binary);
  if (!in) throw fail(TWorkbookFault::NotOpened, u"the file cannot be opened");
  in.seekg(0, std::ios::end);
  const auto size = static_cast<std::uintmax_t>(in.tellg());
  if (size > kMaxFileSize) throw fail(TWorkbookFault::TooLarge, u"the file is too large for a workbook");
  in.seekg(0);
  std::vector<std::uint8_t> bytes(size);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
  if (!in) throw fail(TWorkbookFault::NotOpened, u"the file cannot be read");
  try {
    // Moving the bytes picks the overload that frees a compound file's bytes before parsing its
    // stream, so the two are not both held meanwhile.
    return std::make_unique<SpreadsheetWorkbook>(ReadWorkbook(std::move(bytes)));
  } catch (const EWorkbookError& e) {
    // The fault kind is kept, so callers can still tell an encrypted file from a damaged one.
    throw fail(e.Fault(), e.Message());
  }
}
