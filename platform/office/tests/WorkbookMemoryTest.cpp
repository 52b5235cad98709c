// What a read workbook holds stays within a small multiple of its file: a cell is 16 bytes, a text
// is kept once, so a sheet of numbers or of texts costs about what its records do.
#include <gtest/gtest.h>
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "XlsFixture.h"
#include "platform/office/Workbook.h"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's allocator keeps its own count (its runtime's interface; gcc ships no header of it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

// What operator new has handed out and not had back, and the most it has at once: a peak that a
// sample after the read cannot see.
std::atomic<std::size_t> newInUse{0};
std::atomic<std::size_t> newPeak{0};
constexpr std::size_t kSizeHeader = alignof(std::max_align_t);

void* CountedNew(std::size_t size) noexcept {
  auto* block = static_cast<char*>(std::malloc(size + kSizeHeader));
  if (!block) return nullptr;
  *reinterpret_cast<std::size_t*>(block) = size;
  const std::size_t now = newInUse += size;
  for (std::size_t peak = newPeak.load(); now > peak && !newPeak.compare_exchange_weak(peak, now);) {
  }
  return block + kSizeHeader;
}

void CountedDelete(void* memory) noexcept {
  if (!memory) return;
  char* block = static_cast<char*>(memory) - kSizeHeader;
  newInUse -= *reinterpret_cast<std::size_t*>(block);
  std::free(block);
}

void* CountedNewOrThrow(std::size_t size) {
  if (void* memory = CountedNew(size)) return memory;
  throw std::bad_alloc();
}

}  // namespace

// Every form of new and delete but the aligned ones, which keep to their own pair.
void* operator new(std::size_t size) { return CountedNewOrThrow(size); }
void* operator new[](std::size_t size) { return CountedNewOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return CountedNew(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return CountedNew(size); }
void operator delete(void* memory) noexcept { CountedDelete(memory); }
void operator delete[](void* memory) noexcept { CountedDelete(memory); }
void operator delete(void* memory, std::size_t) noexcept { CountedDelete(memory); }
void operator delete[](void* memory, std::size_t) noexcept { CountedDelete(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { CountedDelete(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { CountedDelete(memory); }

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

// A file's bytes handed to the reader go once its workbook stream is out of them: the bytes, the
// stream and the cells are never held at once. Here the cells and their texts come to about 1.7
// times the file; holding the bytes through the read adds a whole file more.
TEST(WorkbookMemoryTest, AFileHandedOverIsLetGoBeforeItsCellsAreMade) {
  Biff8Book book;
  book.AddSheet(u"S");
  for (unsigned row = 0; row < 4000; ++row)
    for (unsigned col = 0; col < 64; ++col) book.Label(row, col, String(1, static_cast<char16_t>(u'A' + col % 26)));
  Bytes file = CompoundFileWith(u"Workbook", book.Stream());
  const std::size_t fileSize = file.size();
  newPeak = newInUse.load();
  const std::size_t before = newInUse;
  const Workbook read = ReadWorkbook(std::move(file));
  ASSERT_EQ(read.sheets.at(0).cells.size(), std::size_t{4000} * 64);
  const std::size_t peakAboveTheFile = newPeak - before;
  EXPECT_LE(peakAboveTheFile, 2 * fileSize) << "file " << fileSize << " bytes";
}

}  // namespace
