// Hostile shapes of valid-looking workbooks: records of the globals inside a sheet, a shared string
// named by many cells, sheets over each other's bytes. Each is read safely or refused at once; the
// largest workbooks the format allows are read whole.
#include <gtest/gtest.h>

#include "XlsFixture.h"
#include "platform/office/CellText.h"
#include "platform/office/Workbook.h"
#include "platform/office/WorkbookError.h"
#include "platform/rtl/NumberText.h"

namespace {

Bytes ByteBoundSheet(const std::string& name) {
  return Record(0x0085, ByteWriter().U32(0).U16(0).U8(static_cast<unsigned>(name.size())).Raw(Bytes(name.begin(), name.end())).bytes);
}

// Where the globals' sheet entries keep their sheets' offsets.
std::vector<std::size_t> SheetOffsetPlaces(const Bytes& stream) {
  std::vector<std::size_t> places;
  for (std::size_t at = 0; at + 4 <= stream.size();) {
    const unsigned type = stream[at] | stream[at + 1] << 8, length = stream[at + 2] | stream[at + 3] << 8;
    if (type == 0x000A) break;
    if (type == 0x0085) places.push_back(at + 4);
    at += 4 + length;
  }
  return places;
}

TEST(BoundedReadingTest, RecordsOfTheGlobalsInsideASheetChangeNothing) {
  // A worksheet stream of the older versions, with a sheet's entry between its cells.
  const Bytes older = ByteWriter()
                          .Raw(Record(0x0409, ByteWriter().U16(0).U16(0x10).U16(0).bytes))
                          .Raw(Record(0x0203, ByteWriter().U16(0).U16(0).U16(0).F64(1).bytes))
                          .Raw(ByteBoundSheet("X"))
                          .Raw(Record(0x0203, ByteWriter().U16(0).U16(1).U16(0).F64(2).bytes))
                          .Raw(Record(0x000A, {}))
                          .bytes;
  const Workbook read = ReadWorkbook(older);
  ASSERT_EQ(read.sheets.size(), 1u);
  ASSERT_NE(read.sheets[0].Cell(0, 1), nullptr);
  EXPECT_EQ(read.sheets[0].Cell(0, 1)->number, 2);

  // A workbook's sheet holding a sheet entry and a string table of its own.
  Biff8Book book;
  book.AddSheet(u"S");
  book.SheetRecord(Record(0x0085, ByteWriter().U32(0).U16(0).Unicode(u"X", true).bytes));
  book.SheetRecord(Record(0x00FC, ByteWriter().U32(1).U32(1).Unicode(u"чужая").bytes));
  book.Label(0, 0, u"своя");
  const Workbook workbook = ReadWorkbook(book.Stream());
  ASSERT_EQ(workbook.sheets.size(), 1u);
  EXPECT_EQ(CellDisplayText(workbook, *workbook.sheets[0].Cell(0, 0)), u"своя");
}

// One shared string of `length` x's named by the first cell of `rows` rows.
Bytes OneSharedStringInRows(unsigned length, unsigned rows) {
  Biff8Book book;
  ByteWriter sst;
  sst.U32(1).U32(1).U16(static_cast<std::uint16_t>(length)).U8(0).Raw(Bytes(length, 'x'));
  book.GlobalRecord(Record(0x00FC, sst.bytes));
  book.AddSheet(u"S");
  for (unsigned row = 0; row < rows; ++row)
    book.SheetRecord(Record(0x00FD, ByteWriter().U16(static_cast<std::uint16_t>(row)).U16(0).U16(15).U32(0).bytes));
  return book.Stream();
}

// The cells naming one shared string name its one copy: the text in memory stays what the file holds.
TEST(BoundedReadingTest, ASharedStringNamedByManyCellsIsKeptOnce) {
  const Workbook read = ReadWorkbook(OneSharedStringInRows(60000, 50));
  const WorkbookSheet& sheet = read.sheets.at(0);
  ASSERT_EQ(sheet.cells.size(), 50u);
  const WorkbookCell* first = sheet.Cell(0, 0);
  const WorkbookCell* last = sheet.Cell(49, 0);
  ASSERT_TRUE(first && last);
  EXPECT_EQ(CellDisplayText(read, *last), String(60000, u'x'));
  EXPECT_EQ(first->text, last->text);
  EXPECT_LT(read.texts.HeapBytes(), 200000u);
}

// Each cell shows the string whole: 20,000 cells naming one of 60,000 characters would show 1.2
// billion characters from a file of 350 KB. Refused as it is read, before any cell is shown.
TEST(BoundedReadingTest, CellsShowingFarMoreTextThanTheFileHoldsAreRefused) {
  const Bytes file = OneSharedStringInRows(60000, 20000);
  try {
    ReadWorkbook(file);
    FAIL() << "read";
  } catch (const EWorkbookError& e) {
    EXPECT_EQ(e.Fault(), TWorkbookFault::TooLarge);
    EXPECT_NE(StringToUtf8(e.Message()).find("show more than 64 characters of text for each byte"), std::string::npos)
        << StringToUtf8(e.Message());
  }
  // Short texts repeated down a whole sheet's rows, as real books have them, are read.
  const Workbook column = ReadWorkbook(OneSharedStringInRows(200, 65535));
  EXPECT_EQ(column.sheets.at(0).cells.size(), 65535u);
}

// A valid workbook is read whole however many rows and cells the format lets it hold: thirty
// thousand rows of ten different texts (more than four million characters), and 65,536 rows of 32
// numbers (more than two million cells) with the last row and column of the sheet.
TEST(BoundedReadingTest, LargeValidWorkbooksAreReadWhole) {
  {
    Biff8Book book;
    book.AddSheet(u"Лист1");
    constexpr unsigned kRows = 30000;
    for (unsigned row = 0; row < kRows; ++row)
      for (unsigned col = 0; col < 10; ++col)
        book.Label(row, col, u"текст ячейки " + IntToStr(static_cast<int>(row)) + u"/" + IntToStr(static_cast<int>(col)));
    const Workbook read = ReadWorkbook(book.Stream());
    const WorkbookSheet& sheet = read.sheets.at(0);
    EXPECT_EQ(sheet.cells.size(), kRows * 10);
    const WorkbookCell* last = sheet.Cell(kRows - 1, 9);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(CellDisplayText(read, *last), u"текст ячейки 29999/9");
  }
  {
    Biff8Book book;
    book.AddSheet(u"S");
    constexpr unsigned kRows = 65536, kColumns = 32;
    for (unsigned row = 0; row < kRows; ++row) {
      ByteWriter mulRk;
      mulRk.U16(row).U16(0);
      for (unsigned col = 0; col < kColumns; ++col) mulRk.U16(15).U32((row << 2) | 0x02);
      book.SheetRecord(Record(0x00BD, mulRk.U16(kColumns - 1).bytes));
    }
    book.Number(kRows - 1, 255, 7);
    const Workbook read = ReadWorkbook(book.Stream());
    const WorkbookSheet& sheet = read.sheets.at(0);
    EXPECT_EQ(sheet.cells.size(), std::size_t{kRows} * kColumns + 1);
    ASSERT_NE(sheet.Cell(kRows - 1, kColumns - 1), nullptr);
    EXPECT_EQ(sheet.Cell(kRows - 1, kColumns - 1)->number, kRows - 1);
    ASSERT_NE(sheet.Cell(kRows - 1, 255), nullptr);
    EXPECT_EQ(sheet.Cell(kRows - 1, 255)->number, 7);
  }
}

TEST(BoundedReadingTest, SheetsThatStartInsideOtherBytesAreRefused) {
  Biff8Book book;
  book.AddSheet(u"A");
  for (unsigned row = 0; row < 50; ++row) book.Number(row, 0, row);
  book.AddSheet(u"B");
  book.Number(0, 0, 1);
  const Bytes valid = book.Stream();
  ASSERT_EQ(WorkbookErrorOf(valid), "read without error");
  const std::vector<std::size_t> offsetAt = SheetOffsetPlaces(valid);
  ASSERT_EQ(offsetAt.size(), 2u);
  const std::uint32_t sheetA = valid[offsetAt[0]] | valid[offsetAt[0] + 1] << 8 | valid[offsetAt[0] + 2] << 16;
  auto withSecondAt = [&](std::uint32_t offset) {
    Bytes bytes = valid;
    for (int b = 0; b < 4; ++b) bytes[offsetAt[1] + static_cast<std::size_t>(b)] = static_cast<std::uint8_t>(offset >> (8 * b));
    return bytes;
  };
  const std::uint32_t bofSize = 4 + 16;
  EXPECT_NE(WorkbookErrorOf(withSecondAt(sheetA + bofSize + 18 * 10)).find("overlap"), std::string::npos);
  EXPECT_NE(WorkbookErrorOf(withSecondAt(0)).find("globals"), std::string::npos);
  // Sheets stored in another order than their entries read as they are.
  Bytes swapped = valid;
  for (int b = 0; b < 4; ++b) std::swap(swapped[offsetAt[0] + static_cast<std::size_t>(b)], swapped[offsetAt[1] + static_cast<std::size_t>(b)]);
  const Workbook read = ReadWorkbook(swapped);
  EXPECT_EQ(read.sheets[0].cells.size(), 1u);
  EXPECT_EQ(read.sheets[1].cells.size(), 50u);
}

}  // namespace
