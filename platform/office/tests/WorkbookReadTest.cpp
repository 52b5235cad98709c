// Reading workbooks from the compound file: sheets, the active tab, cells of each record kind,
// strings split by CONTINUE, and both placements of the workbook stream (mini stream and sectors).
#include <gtest/gtest.h>

#include "XlsFixture.h"
#include "platform/office/CellText.h"
#include "platform/office/Workbook.h"
#include "platform/office/WorkbookError.h"
#include "platform/rtl/FormatSettings.h"

namespace {

// The expected texts use a decimal comma and day.month.year dates, so each test runs under the
// Russian locale. The locale is shared state: TearDown sets en-US again so that later tests do not
// inherit it.
class WorkbookReadTest : public testing::Test {
 protected:
  void SetUp() override { SetLocale("ru-RU"); }
  void TearDown() override { SetLocale("en-US"); }

  // Shows a cell as the reader's users see it. A missing cell gives the marker text, which keeps
  // it apart from a cell that holds an empty string. A sheet number out of range throws.
  static String Text(const Workbook& book, std::size_t sheet, unsigned row, unsigned col) {
    const WorkbookCell* cell = book.sheets.at(sheet).Cell(row, col);
    return cell ? CellDisplayText(book, *cell) : String(u"<none>");
  }
};

// Two sheets, the second active: an institution in the first sheet's F1, data rows in the second.
Biff8Book TwoSheetBook(std::size_t padRows) {
  Biff8Book book;
  // The builder starts with 16 styles, so this one gets index 16. It refers to format 14, the
  // built-in short date, which makes the number 32874 below display as a date.
  const std::uint16_t dateStyle = book.AddXf(14);
  book.AddSheet(u"Титул");
  book.Label(0, 5, u"Университет им. Петрова");
  book.AddSheet(u"Данные");
  book.SetActive(1);
  book.Label(3, 0, u"Иванов");
  book.Label(3, 1, u"");
  book.Number(3, 4, 32874, dateStyle);  // 1990-01-01
  // The two lowest bits of an RK value say how to read the rest: 2 marks an integer, 1 a division
  // by 100. Here 42 is stored as 42 * 4 + 2 = 170.
  book.Rk(3, 6, (42u << 2) | 2);
  book.Rk(3, 7, (1234u << 2) | 3);  // 12.34 as an integer hundredth
  // Row 5 left empty; a row after it.
  book.Label(5, 0, u"Сидоров");
  // Padding rows start at 10 and hold their own count in column 2, clear of the cells that the
  // test checks. At 18 bytes each, 600 of them take 10800 bytes, enough to push the stream out of
  // the mini stream.
  for (std::size_t r = 0; r < padRows; ++r) book.Number(static_cast<unsigned>(10 + r), 2, static_cast<double>(r));
  return book;
}

TEST_F(WorkbookReadTest, ReadsSheetsCellsAndActiveTabFromMiniStreamAndFromSectors) {
  for (std::size_t padRows : {0u, 600u}) {
    SCOPED_TRACE(padRows);
    const Bytes stream = TwoSheetBook(padRows).Stream();
    // Guards the premise of the test: a stream under 4096 bytes goes to the mini stream, a longer
    // one to ordinary sectors. If the fixture grew past the limit, both rounds would silently test
    // the same placement.
    ASSERT_EQ(padRows == 0, stream.size() < 4096);
    const Workbook book = ReadWorkbook(CompoundFileWith(u"Workbook", stream));
    ASSERT_EQ(book.sheets.size(), 2u);
    EXPECT_EQ(book.sheets[0].name, u"Титул");
    EXPECT_EQ(book.sheets[1].name, u"Данные");
    EXPECT_EQ(book.activeSheet, 1u);
    EXPECT_EQ(Text(book, 0, 0, 5), u"Университет им. Петрова");
    EXPECT_EQ(Text(book, 1, 3, 0), u"Иванов");
    EXPECT_EQ(Text(book, 1, 3, 1), u"");  // an empty string is a cell, and the sheet still reads
    EXPECT_EQ(Text(book, 1, 3, 4), u"01.01.1990");
    EXPECT_EQ(Text(book, 1, 3, 6), u"42");
    EXPECT_EQ(Text(book, 1, 3, 7), u"12,34");
    EXPECT_EQ(Text(book, 1, 4, 0), u"<none>");
    EXPECT_EQ(Text(book, 1, 5, 0), u"Сидоров");
    if (padRows) {
      // The last padding row is 10 + 599 = 609 and holds 599, so the sector chain was followed to
      // the end of the data.
      EXPECT_EQ(Text(book, 1, 609, 2), u"599");
    }
  }
}

TEST_F(WorkbookReadTest, SharedStringsContinueAcrossRecordsWithFreshOptionByte) {
  Biff8Book book;
  book.AddSheet(u"S");
  // The cells are written as raw records because Label would put its strings into the builder's
  // own table, and this test supplies a table of its own.
  book.SheetRecord(Record(0x00FD, ByteWriter().U16(0).U16(0).U16(15).U32(0).bytes));
  book.SheetRecord(Record(0x00FD, ByteWriter().U16(1).U16(0).U16(15).U32(1).bytes));
  // "abcdef" compressed, split after "abc"; the rest goes on as 16-bit characters. Then "Ёж" whole
  // in the CONTINUE.
  ByteWriter sst;
  // The length 6 counts the characters of the whole string across both records, although only
  // three follow here. Option byte 0 means one byte a character.
  sst.U32(2).U32(2).U16(6).U8(0).Raw({'a', 'b', 'c'});
  ByteWriter cont;
  // The rest of a split string opens with a new option byte, here 1 for two bytes a character. A
  // reader that took that byte for text, or kept the old width, would get the remaining letters
  // wrong and lose the start of the next string.
  cont.U8(1).U16('d').U16('e').U16('f').Unicode(u"Ёж");
  // The CONTINUE record has to come straight after the table it extends, so these two calls keep
  // this order.
  book.GlobalRecord(Record(0x00FC, sst.bytes));
  book.GlobalRecord(Record(0x003C, cont.bytes));
  // The builder's own (empty) SST comes first; the later one holds the strings the cells name.
  const Workbook read = ReadWorkbook(CompoundFileWith(u"Workbook", book.Stream()));
  EXPECT_EQ(Text(read, 0, 0, 0), u"abcdef");
  EXPECT_EQ(Text(read, 0, 1, 0), u"Ёж");
}

TEST_F(WorkbookReadTest, LongSharedStringTableSplitBetweenStrings) {
  Biff8Book book;
  book.AddSheet(u"S");
  // Names run from 11 to 18 characters, so their records take 25 to 39 bytes and the splits do not
  // fall at a regular step.
  auto name = [](unsigned i) { return u"Фамилия " + String(1, static_cast<Char>(u'А' + i % 32)) + u"-" + String(i / 32 % 8 + 1, u'я'); };
  for (unsigned i = 0; i < 800; ++i) book.Label(i, 0, name(i));
  const Workbook read = ReadWorkbook(CompoundFileWith(u"Workbook", book.Stream()));
  // The table spreads over four records. The first ends after string 255 and the second after 512,
  // so 300 and 301 lie in the first CONTINUE and 799 in the last one.
  for (unsigned i : {0u, 300u, 301u, 799u}) EXPECT_EQ(Text(read, 0, i, 0), name(i)) << i;
}

TEST_F(WorkbookReadTest, FormulaResultsAndMultipleRkCells) {
  Biff8Book book;
  book.AddSheet(u"S");
  // Writes a formula cell of row 0 with its stored 8-byte result and an empty formula body: the
  // reader has to use the result, as there is nothing to calculate.
  auto formula = [](unsigned col, const Bytes& result) {
    return Record(0x0006, ByteWriter().U16(0).U16(col).U16(15).Raw(result).U16(0).U32(0).U16(0).bytes);
  };
  book.SheetRecord(formula(0, ByteWriter().F64(2.5).bytes));
  // With 0xFFFF in the last two bytes the result is no number, and the first byte gives its kind:
  // 0 for a text, 1 for a boolean, 2 for an error, 3 for an empty result. Booleans and error codes
  // sit in the third byte.
  book.SheetRecord(formula(1, {0, 0, 0, 0, 0, 0, 0xFF, 0xFF}));
  // The text of a formula comes in a record of its own that names no cell, so it must directly
  // follow the formula it belongs to.
  book.SheetRecord(Record(0x0207, ByteWriter().Unicode(u"итог").bytes));
  book.SheetRecord(formula(2, {1, 0, 1, 0, 0, 0, 0xFF, 0xFF}));
  book.SheetRecord(formula(3, {2, 0, 0x07, 0, 0, 0, 0xFF, 0xFF}));
  book.SheetRecord(formula(4, {3, 0, 0, 0, 0, 0, 0xFF, 0xFF}));
  // One record for several cells of row 1: the first column 2, then a style and an RK value for
  // each cell, then the last column 3.
  book.SheetRecord(Record(0x00BD, ByteWriter().U16(1).U16(2).U16(15).U32((7u << 2) | 2).U16(15).U32((8u << 2) | 2).U16(3).bytes));
  const Workbook read = ReadWorkbook(CompoundFileWith(u"Workbook", book.Stream()));
  EXPECT_EQ(Text(read, 0, 0, 0), u"2,5");
  EXPECT_EQ(Text(read, 0, 0, 1), u"итог");
  EXPECT_EQ(Text(read, 0, 0, 2), u"TRUE");
  EXPECT_EQ(Text(read, 0, 0, 3), u"#DIV/0!");
  EXPECT_EQ(Text(read, 0, 0, 4), u"");
  EXPECT_EQ(Text(read, 0, 1, 2), u"7");
  EXPECT_EQ(Text(read, 0, 1, 3), u"8");
}

TEST_F(WorkbookReadTest, CustomFormatsAndThe1904DateSystem) {
  Biff8Book book;
  book.AddFormat(164, u"[$-419]dd mmm yyyy\"г.\"");
  book.AddFormat(14, u"m/d/yy");  // the writer's code for the short date: the locale's one wins
  const std::uint16_t custom = book.AddXf(164), shortDate = book.AddXf(14);
  book.Set1904();
  book.AddSheet(u"S");
  book.Number(0, 0, 0, custom);
  book.Number(0, 1, 1, shortDate);
  const Workbook read = ReadWorkbook(CompoundFileWith(u"Workbook", book.Stream()));
  // The same cell is read two ways. FormatCellNumber follows the cell's own format code, while the
  // display text below gives the date in the locale's short form. Day 0 of this date system is 1
  // January 1904, so day 1 is the second.
  EXPECT_EQ(FormatCellNumber(0, read.FormatCode(*read.sheets[0].Cell(0, 0)), read.dates1904), u"01 янв 1904г.");
  EXPECT_EQ(Text(read, 0, 0, 0), u"01.01.1904");
  EXPECT_EQ(Text(read, 0, 0, 1), u"02.01.1904");
}

// Builds the stream by hand, as Biff8Book writes only the later version. Here texts are bytes in
// the code page that the globals declare, without option bytes, and the style record is 16 bytes
// long.
TEST_F(WorkbookReadTest, Biff5WorkbookInBookStreamWithCodePage) {
  ByteWriter globals;
  globals.Raw(Record(0x0809, ByteWriter().U16(0x0500).U16(5).U32(0).bytes));
  globals.Raw(Record(0x0042, ByteWriter().U16(1251).bytes));
  // The format's code counts its characters in 8 bits in this version.
  globals.Raw(Record(0x041E, ByteWriter().U16(164).U8(5).Raw({'0', '.', '0', '0', '0'}).bytes));
  globals.Raw(Record(0x00E0, ByteWriter().U16(0).U16(164).Raw(Bytes(12, 0)).bytes));
  // The sheet's offset is the first field after the 4-byte record header. It is written as zero
  // now and filled in once the length of the globals is known.
  const std::size_t offsetAt = globals.bytes.size() + 4;
  globals.Raw(Record(0x0085, ByteWriter().U32(0).U16(0).U8(4).Raw({0xCB, 0xE8, 0xF1, 0xF2}).bytes));  // "Лист"
  globals.Raw(Record(0x000A, {}));
  Bytes stream = globals.bytes;
  // One byte is enough because the globals take 69 bytes; from 256 on, the higher bytes of the
  // offset would have to be set too.
  stream[offsetAt] = static_cast<std::uint8_t>(stream.size());
  const Bytes sheet = ByteWriter()
                          .Raw(Record(0x0809, ByteWriter().U16(0x0500).U16(0x10).U32(0).bytes))
                          .Raw(Record(0x0204, ByteWriter().U16(0).U16(5).U16(15).U16(3).Raw({0xC2, 0xD3, 0xC7}).bytes))  // "ВУЗ"
                          .Raw(Record(0x0203, ByteWriter().U16(3).U16(0).U16(0).F64(1.5).bytes))
                          .Raw(Record(0x000A, {}))
                          .bytes;
  stream.insert(stream.end(), sheet.begin(), sheet.end());
  const Workbook read = ReadWorkbook(CompoundFileWith(u"Book", stream));
  ASSERT_EQ(read.sheets.size(), 1u);
  EXPECT_EQ(read.sheets[0].name, u"Лист");
  EXPECT_EQ(Text(read, 0, 0, 5), u"ВУЗ");
  // The number uses style 0, whose format 164 is 0.000, hence three decimals with the locale's
  // comma.
  EXPECT_EQ(Text(read, 0, 3, 0), u"1,500");
}

TEST_F(WorkbookReadTest, Biff2WorksheetWithItsOwnFormats) {
  // Cells of this version start with row, column and three attribute bytes, the first of which
  // carries the style index.
  auto place = [](unsigned row, unsigned col, unsigned xf) { return ByteWriter().U16(row).U16(col).U8(xf).U8(0).U8(0); };
  // A bare record stream without a compound file around it. Its formats carry no index and are
  // numbered by their order: 0 is General, 1 the date. The third byte of a style names its format,
  // so the number 36526 goes from style 1 to format 1 and shows as a date.
  const Bytes file = ByteWriter()
                         .Raw(Record(0x0009, ByteWriter().U16(2).U16(0x10).bytes))
                         .Raw(Record(0x001E, ByteWriter().U8(7).Raw({'G', 'e', 'n', 'e', 'r', 'a', 'l'}).bytes))
                         .Raw(Record(0x001E, ByteWriter().U8(10).Raw({'d', 'd', '.', 'm', 'm', '.', 'y', 'y', 'y', 'y'}).bytes))
                         .Raw(Record(0x0043, ByteWriter().U8(0).U8(0).U8(0).U8(0).bytes))
                         .Raw(Record(0x0043, ByteWriter().U8(0).U8(0).U8(1).U8(0).bytes))
                         .Raw(Record(0x0002, place(0, 0, 0).U16(17).bytes))
                         .Raw(Record(0x0003, place(0, 1, 1).F64(36526).bytes))
                         .Raw(Record(0x0004, place(0, 2, 0).U8(2).Raw({'o', 'k'}).bytes))
                         .Raw(Record(0x000A, {}))
                         .bytes;
  const Workbook read = ReadWorkbook(file);
  EXPECT_EQ(Text(read, 0, 0, 0), u"17");
  EXPECT_EQ(Text(read, 0, 0, 1), u"01.01.2000");
  EXPECT_EQ(Text(read, 0, 0, 2), u"ok");
}

}  // namespace
