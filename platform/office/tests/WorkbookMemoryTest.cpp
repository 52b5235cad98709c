// What a read workbook holds stays within a small multiple of its file: a cell is 16 bytes, a text
// is kept once, so a sheet of numbers or of texts costs about what its records do.
#include <gtest/gtest.h>
#include <malloc.h>

#include "XlsFixture.h"
#include "platform/office/Workbook.h"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's allocator keeps its own count (its runtime's interface; gcc ships no header of it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

std::size_t HeapInUse() {
#if defined(__SANITIZE_ADDRESS__)
  return __sanitizer_get_current_allocated_bytes();
#else
  const struct mallinfo2 heap = mallinfo2();
  return heap.uordblks + heap.hblkhd;
#endif
}

// Rows of 64 RK numbers a record (6 bytes a cell), of 64 one-letter texts in the cells' own
// records (14 bytes a cell), and of cells naming one-letter strings of the string table (18).
TEST(WorkbookMemoryTest, AReadSheetHoldsAtMostThreeTimesItsFile) {
  constexpr unsigned kRows = 20000, kColumns = 64;
  enum class Shape { Numbers, OwnTexts, TableTexts };
  for (Shape shape : {Shape::Numbers, Shape::OwnTexts, Shape::TableTexts}) {
    SCOPED_TRACE(static_cast<int>(shape));
    Biff8Book book;
    book.AddSheet(u"S");
    for (unsigned row = 0; row < kRows; ++row) {
      if (shape == Shape::Numbers) {
        ByteWriter mulRk;
        mulRk.U16(row).U16(0);
        for (unsigned col = 0; col < kColumns; ++col) mulRk.U16(15).U32((row << 2) | 0x02);
        book.SheetRecord(Record(0x00BD, mulRk.U16(kColumns - 1).bytes));
      } else {
        for (unsigned col = 0; col < kColumns; ++col)
          if (shape == Shape::OwnTexts)
            book.SheetRecord(Record(0x0204, ByteWriter().U16(row).U16(col).U16(15).U16(1).U8(0).U8('a' + col % 26).bytes));
          else
            book.Label(row, col, String(1, static_cast<char16_t>(u'A' + col)));
      }
    }
    const Bytes file = book.Stream();
    const std::size_t before = HeapInUse();
    const Workbook read = ReadWorkbook(file);
    const std::size_t held = HeapInUse() - before;
    ASSERT_EQ(read.sheets.at(0).cells.size(), std::size_t{kRows} * kColumns);
    EXPECT_LE(held, 3 * file.size()) << "file " << file.size() << " bytes";
  }
}

}  // namespace
