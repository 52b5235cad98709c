// An empty text at the end of a record is a text of length 0 in every version: a LABEL cell with
// no characters and a formula whose STRING result is empty, as writers put a NULL value or an
// empty caption, and the cells after them still read.
#include <gtest/gtest.h>

#include <functional>

#include "XlsFixture.h"
#include "platform/office/CellText.h"
#include "platform/office/Workbook.h"

namespace {

// The records of one worksheet: the empty label, the formula with its empty STRING, then "ok".
struct Version {
  const char* name;
  std::function<Bytes(unsigned row, unsigned col)> place;
  unsigned label;
  std::function<Bytes()> emptyText;
  unsigned formula;
  std::function<Bytes()> formulaTail;  // what follows the cached result
  unsigned string;
  std::function<Bytes(const std::string&)> text;
  std::function<Bytes(const Bytes& sheet)> book;
};

Bytes Place2(unsigned row, unsigned col) { return ByteWriter().U16(row).U16(col).U8(0).U8(0).U8(0).bytes; }
Bytes Place(unsigned row, unsigned col) { return ByteWriter().U16(row).U16(col).U16(15).bytes; }
Bytes Bytes8(const std::string& s) { return ByteWriter().U8(static_cast<unsigned>(s.size())).Raw(Bytes(s.begin(), s.end())).bytes; }
Bytes Bytes16(const std::string& s) { return ByteWriter().U16(static_cast<unsigned>(s.size())).Raw(Bytes(s.begin(), s.end())).bytes; }

// A worksheet of BIFF2 to 4: the file is the worksheet.
std::function<Bytes(const Bytes&)> Worksheet(unsigned bof) {
  return [bof](const Bytes& sheet) {
    return ByteWriter().Raw(Record(bof, ByteWriter().U16(0).U16(0x10).U16(0).bytes)).Raw(sheet).Raw(Record(0x000A, {})).bytes;
  };
}

// A BIFF5 book in its "Book" stream, the sheet after the globals.
Bytes Biff5Book(const Bytes& sheetRecords) {
  ByteWriter globals;
  globals.Raw(Record(0x0809, ByteWriter().U16(0x0500).U16(5).U32(0).bytes));
  const std::size_t offsetAt = globals.bytes.size() + 4;
  globals.Raw(Record(0x0085, ByteWriter().U32(0).U16(0).U8(1).Raw({'S'}).bytes));
  globals.Raw(Record(0x000A, {}));
  Bytes stream = globals.bytes;
  stream[offsetAt] = static_cast<std::uint8_t>(stream.size());
  const Bytes sheet = ByteWriter()
                          .Raw(Record(0x0809, ByteWriter().U16(0x0500).U16(0x10).U32(0).bytes))
                          .Raw(sheetRecords)
                          .Raw(Record(0x000A, {}))
                          .bytes;
  stream.insert(stream.end(), sheet.begin(), sheet.end());
  return CompoundFileWith(u"Book", stream);
}

Bytes Biff8Workbook(const Bytes& sheetRecords) {
  Biff8Book book;
  book.AddSheet(u"S");
  book.SheetRecord(sheetRecords);
  return CompoundFileWith(u"Workbook", book.Stream());
}

Bytes Unicode(const std::string& s) {
  ByteWriter w;
  w.U16(static_cast<unsigned>(s.size())).U8(0);
  return w.Raw(Bytes(s.begin(), s.end())).bytes;
}

const Bytes kStringResult = {0, 0, 0, 0, 0, 0, 0xFF, 0xFF};

Bytes Join(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(EmptyTextsTest, EmptyLabelsAndStringResultsReadInEveryVersion) {
  const auto tail3 = [] { return ByteWriter().U16(0).U16(0).bytes; };
  const Version versions[] = {
      {"BIFF2", Place2, 0x0004, [] { return Bytes{0}; }, 0x0006, [] { return ByteWriter().U8(0).U8(0).bytes; }, 0x0007,
       Bytes8, Worksheet(0x0009)},
      {"BIFF3", Place, 0x0204, [] { return Bytes{0, 0}; }, 0x0206, tail3, 0x0207, Bytes16, Worksheet(0x0209)},
      {"BIFF4", Place, 0x0204, [] { return Bytes{0, 0}; }, 0x0406, tail3, 0x0207, Bytes16, Worksheet(0x0409)},
      {"BIFF5", Place, 0x0204, [] { return Bytes{0, 0}; }, 0x0006, [] { return ByteWriter().U16(0).U32(0).U16(0).bytes; },
       0x0207, Bytes16, Biff5Book},
      {"BIFF8 without the option byte", Place, 0x0204, [] { return Bytes{0, 0}; }, 0x0006,
       [] { return ByteWriter().U16(0).U32(0).U16(0).bytes; }, 0x0207, Unicode, Biff8Workbook},
      {"BIFF8", Place, 0x0204, [] { return Bytes{0, 0, 0}; }, 0x0006,
       [] { return ByteWriter().U16(0).U32(0).U16(0).bytes; }, 0x0207, Unicode, Biff8Workbook},
  };
  for (const Version& v : versions) {
    SCOPED_TRACE(v.name);
    const Bytes sheet = ByteWriter()
                            .Raw(Record(v.label, Join(v.place(0, 0), v.emptyText())))
                            .Raw(Record(v.formula, Join(Join(v.place(0, 1), kStringResult), v.formulaTail())))
                            .Raw(Record(v.string, v.text("")))
                            .Raw(Record(v.label, Join(v.place(1, 0), v.text("ok"))))
                            .bytes;
    Workbook read;
    ASSERT_NO_THROW(read = ReadWorkbook(v.book(sheet)));
    ASSERT_EQ(read.sheets.size(), 1u);
    for (auto [row, col, text] : {std::tuple{0u, 0u, u""}, std::tuple{0u, 1u, u""}, std::tuple{1u, 0u, u"ok"}}) {
      const WorkbookCell* cell = read.sheets[0].Cell(row, col);
      ASSERT_NE(cell, nullptr) << row << "," << col;
      EXPECT_EQ(CellDisplayText(read, *cell), String(text)) << row << "," << col;
    }
  }
}

}  // namespace
