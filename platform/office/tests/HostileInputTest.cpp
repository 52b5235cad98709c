// Files that are no readable workbook raise EWorkbookError saying what they are; damaged files never
// read out of range (the sanitizers watch every case here).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "XlsFixture.h"
#include "platform/office/Spreadsheet.h"
#include "platform/office/Workbook.h"
#include "platform/rtl/String.h"

namespace {

// Builds the valid file that the damage tests start from: one sheet with a text in F1 and a number
// in A4. Its stream is 533 bytes, below the 4096 limit, so CompoundFileWith puts it in the mini
// stream. The sectors are then 0 for the allocation table, 1 for the directory, 2 for the mini
// allocation table and 3 onward for data; the offsets patched in the tests rely on that order.
Bytes SmallWorkbookFile() {
  Biff8Book book;
  book.AddSheet(u"S");
  book.Label(0, 5, u"ВУЗ");
  book.Number(3, 0, 1.5);
  return CompoundFileWith(u"Workbook", book.Stream());
}

// Overwrites four bytes in place, lowest byte first, as the format stores its numbers. The caller
// must leave at least four bytes after the position, since nothing here checks the size.
void SetU32(Bytes& bytes, std::size_t at, std::uint32_t v) {
  for (int b = 0; b < 4; ++b) bytes[at + static_cast<std::size_t>(b)] = static_cast<std::uint8_t>(v >> (8 * b));
}

TEST(HostileInputTest, RefusedFilesSayWhatTheyAre) {
  Bytes encrypted = [] {
    Biff8Book book;
    book.GlobalRecord(Record(0x002F, ByteWriter().U16(1).Raw(Bytes(52, 0)).bytes));
    book.AddSheet(u"S");
    return CompoundFileWith(u"Workbook", book.Stream());
  }();
  Bytes cyclic = SmallWorkbookFile();
  // Sector 0 holds the allocation table and follows the 512-byte header, so the entry of sector 3
  // lies at 512 + 4 * 3 = 524. A reader that follows the chain without counting its steps would
  // never end.
  SetU32(cyclic, 512 + 4 * 3, 3);  // the mini stream's first sector points to itself
  Bytes strayDirectory = SmallWorkbookFile();
  // Header offset 0x30 holds the number of the first directory sector. The file has only a handful
  // of sectors, so 5000 lies far past its end.
  SetU32(strayDirectory, 0x30, 5000);
  Bytes missingString = [] {
    Biff8Book book;
    book.AddSheet(u"S");
    // A cell that names string 9 while the book's string table is empty, written as a raw record
    // because Label would add the string it refers to.
    book.SheetRecord(Record(0x00FD, ByteWriter().U16(0).U16(0).U16(15).U32(9).bytes));
    return CompoundFileWith(u"Workbook", book.Stream());
  }();
  Bytes overlapping = [] {
    // Thousands of sheets all pointing at the start of one long sheet.
    Biff8Book book;
    for (int i = 0; i < 1000; ++i) book.AddSheet(u"S");
    for (unsigned r = 0; r < 600; ++r) book.Number(r, 0, r);
    Bytes stream = book.Stream();
    // Counts back from the end of the stream to the one filled sheet, the last: 600 number records
    // of 18 bytes (4 of header, 14 of data), the 4-byte end record and the 20-byte opening record.
    const std::size_t firstSheet = stream.size() - 600 * 18 - 4 - 20;
    // Finds the sheet records of the globals by their type 0x0085 and redirects the stream offset,
    // which starts right after the 4-byte record header. Each of the 1000 entries then names the
    // same long sheet, so a reader that accepted them would read 600 rows a thousand times.
    for (std::size_t at = 0; at + 4 <= firstSheet; ++at)
      if (stream[at] == 0x85 && stream[at + 1] == 0x00) SetU32(stream, at + 4, static_cast<std::uint32_t>(firstSheet));
    return CompoundFileWith(u"Workbook", stream);
  }();
  // The expected text is only a part of the message, so the wording around it may change; the
  // fault code is compared exactly.
  const struct {
    const char* name;
    Bytes bytes;
    const char* says;
    TWorkbookFault fault;
  } cases[] = {
      {"zip package", {'P', 'K', 3, 4, 20, 0, 0, 0}, "zip package", TWorkbookFault::Unreadable},
      {"plain text", {'N', 'a', 'm', 'e', ';', 'A', 'g', 'e', '\n'}, "not an .xls workbook", TWorkbookFault::Unreadable},
      {"empty file", {}, "not an .xls workbook", TWorkbookFault::Unreadable},
      {"encrypted workbook", encrypted, "encrypted", TWorkbookFault::Encrypted},
      {"encrypted document", CompoundFileWith(u"EncryptedPackage", Bytes(100, 0)), "encrypted",
       TWorkbookFault::Encrypted},
      {"other compound document", CompoundFileWith(u"WordDocument", Bytes(100, 0)), "without a workbook stream",
       TWorkbookFault::Unreadable},
      {"cyclic sector chain", cyclic, "loops", TWorkbookFault::Unreadable},
      {"directory outside the file", strayDirectory, "damaged", TWorkbookFault::Unreadable},
      {"missing shared string", missingString, "missing shared string", TWorkbookFault::Unreadable},
      {"sheets over the same bytes", overlapping, "overlap", TWorkbookFault::Unreadable},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      // Only the reader's own error is caught. Another exception type leaves the loop and fails
      // the test, while ADD_FAILURE lets the remaining cases run.
      ReadWorkbook(c.bytes);
      ADD_FAILURE() << "read without error";
    } catch (const EWorkbookError& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
      EXPECT_EQ(e.Fault(), c.fault) << e.what();
    }
  }
}

// Every cut and many single-byte changes of a valid file either read or raise the reader's error.
TEST(HostileInputTest, TruncatedAndCorruptedFilesNeverReadOutOfRange) {
  const Bytes file = SmallWorkbookFile();
  // Steps of 7 share no factor with the 512-byte sectors or 64-byte mini sectors, so the cuts fall
  // at varying places inside them. Size 0, the empty file, is the first cut.
  for (std::size_t size = 0; size < file.size(); size += 7) {
    const Bytes cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(size));
    EXPECT_NO_THROW({ try { ReadWorkbook(cut); } catch (const EWorkbookError&) {} }) << size;
  }
  // A fixed seed makes each round repeatable, so the round number printed on failure is enough to
  // find the same damage again. The unsigned product wraps by definition.
  std::uint32_t seed = 12345;
  for (int round = 0; round < 3000; ++round) {
    // Each round starts from the valid file, so damage does not pile up and most of the structure
    // stays intact enough for the reader to get past its first checks.
    Bytes damaged = file;
    for (int flips = 0; flips < 3; ++flips) {
      seed = seed * 1103515245 + 12345;
      // The place comes from the bits above the lowest eight, which repeat after short periods in
      // this kind of generator, and the new value from the top eight.
      damaged[(seed >> 8) % damaged.size()] = static_cast<std::uint8_t>(seed >> 24);
    }
    EXPECT_NO_THROW({ try { ReadWorkbook(damaged); } catch (const EWorkbookError&) {} }) << round;
  }
}

// Gives each test a directory for real files, because Open takes a path. The directory exists only
// between SetUp and TearDown, which removes it with everything in it.
class SpreadsheetTest : public testing::Test {
 protected:
  std::filesystem::path dir_ = std::filesystem::temp_directory_path() /
                               ("office_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
  void SetUp() override { std::filesystem::create_directories(dir_); }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  String Write(const std::string& name, const Bytes& bytes) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file is complete before its path is returned.
    std::ofstream(dir_ / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return Utf8ToString((dir_ / name).string());
  }
};

TEST_F(SpreadsheetTest, OpensAWorkbookAndReadsCellsByAddress) {
  Biff8Book book;
  book.AddSheet(u"Первый");
  book.Label(0, 5, u"  ВУЗ  ");
  book.AddSheet(u"Второй");
  book.SetActive(1);
  book.Label(3, 0, u"Иванов");
  book.Label(3, 9, u"31.12.2020");
  // Row 26 and column 27 count from zero. In the address AB27 the letters give 1 * 26 + 2 = 28,
  // the 28th column, and the row number counts from one.
  book.Label(26, 27, u"AB27");
  XlsSpreadsheet excel;
  excel.Connect();
  const auto opened = excel.Open(Write("book.xls", CompoundFileWith(u"Workbook", book.Stream())));
  // The spaces around the text must survive: the reader returns it untrimmed.
  EXPECT_EQ(opened->FirstSheetText(u"F1"), u"  ВУЗ  ");
  EXPECT_EQ(opened->ActiveSheetText(u"A4"), u"Иванов");
  EXPECT_EQ(opened->ActiveSheetText(u"j4"), u"31.12.2020");
  EXPECT_EQ(opened->ActiveSheetText(u"AB27"), u"AB27");
  // A well-formed address without a cell gives an empty text, whereas the malformed 4A below
  // raises an error. F1 is empty here because that text is on the first sheet and the second is
  // active.
  EXPECT_EQ(opened->ActiveSheetText(u"A5"), u"");
  EXPECT_EQ(opened->ActiveSheetText(u"F1"), u"");
  EXPECT_THROW(opened->ActiveSheetText(u"4A"), EWorkbookError);
}

TEST_F(SpreadsheetTest, ErrorsNameTheFile) {
  XlsSpreadsheet excel;
  const String renamed = Write("renamed.xls", {'P', 'K', 3, 4, 0, 0});
  // Larger than any workbook, without taking the disk space: the size alone refuses it.
  const String huge = Write("huge.xls", {});
  std::filesystem::resize_file(StringToUtf8(huge), std::uintmax_t{300} * 1024 * 1024);
  const struct {
    String path;
    std::string says;
    TWorkbookFault fault;
  } cases[] = {{renamed, "zip package", TWorkbookFault::Unreadable},
               {huge, "too large", TWorkbookFault::TooLarge},
               {Utf8ToString((dir_ / "absent.xls").string()), "cannot be opened", TWorkbookFault::NotOpened}};
  for (const auto& c : cases) {
    try {
      excel.Open(c.path);
      ADD_FAILURE() << "opened " << StringToUtf8(c.path);
    } catch (const EWorkbookError& e) {
      // The path is looked for in the whole message, so a user who opens several files can tell
      // which one was refused.
      EXPECT_NE(e.Message().find(c.path), String::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
      EXPECT_EQ(e.Fault(), c.fault) << e.what();
    }
  }
}

// Row and column count from zero, and they are compared only when the address is valid.
struct AddressCase {
  const char16_t* text;
  bool valid;
  std::uint32_t row, column;
};

TEST(CellAddressTest, ParsesColumnLettersAndRowNumbers) {
  const AddressCase cases[] = {{u"A1", true, 0, 0},   {u"F1", true, 0, 5},    {u"Z10", true, 9, 25},
                               {u"AA3", true, 2, 26}, {u"IV65536", true, 65535, 255},
                               {u"A0", false, 0, 0},  {u"1A", false, 0, 0},   {u"A", false, 0, 0},
                               {u"", false, 0, 0},    {u"A1B", false, 0, 0},  {u"A99999999", false, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(StringToUtf8(c.text));
    // No case expects 99, so a result left unwritten by a successful parse shows up as a mismatch.
    std::uint32_t row = 99, column = 99;
    ASSERT_EQ(ParseCellAddress(c.text, row, column), c.valid);
    if (c.valid) {
      EXPECT_EQ(row, c.row);
      EXPECT_EQ(column, c.column);
    }
  }
}

}  // namespace
