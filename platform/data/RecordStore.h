// The in-memory record store behind every dataset: one column per field definition, rows numbered
// by a stable id. Scalars are kept inline (8 bytes a cell, an integer column's 4 while its values
// fit in 32 bits, plus a null flag of one bit). A text column keeps
// each distinct text once, as a Variant, while most of its texts repeat (names, places), a cell
// being the text's number; once its distinct texts are many and most of its cells, each cell holds
// its own: up to four characters in the cell, a longer text in the store's arena. A million rows cost a few
// hundred allocations, not millions.
//
// Row ids are never reused while the store lives: a deleted row keeps its id (and is skipped), so
// bookmarks (which are row ids) stay unambiguous.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/CellNumbers.h"
#include "platform/data/DBTypes.h"
#include "platform/data/RowFlags.h"
#include "platform/data/TextArena.h"
#include "platform/data/TextNumbers.h"
#include "platform/rtl/Variant.h"

using TRecordId = std::uint32_t;
inline constexpr TRecordId kNoRecord = 0xFFFFFFFFu;

// How a column keeps its cells.
enum class TStoreKind : std::uint8_t {
  Integer,   // Int64: the integer kinds, auto-increment, boolean (0/1)
  Float,     // double: float, FMT BCD, currency field (a float with currency display)
  Currency,  // Int64 scaled by 10000: BCD
  DateTime,  // double: date, time, date-time, time stamp
  Text,      // UTF-16 in the column's pool: strings, wide strings, GUIDs, memos, fixed chars
  Bytes,     // raw bytes: blobs, graphics, byte strings
};
TStoreKind StoreKindOf(TFieldType Type);

// Counts a store's writes. It never goes back, not even when one store is replaced by another, so
// a reader that remembers a count can tell that the rows it saw may have changed.
class TStoreGeneration {
 public:
  TStoreGeneration() = default;
  TStoreGeneration(TStoreGeneration&& Other) noexcept : value_(Other.value_) {}
  TStoreGeneration& operator=(TStoreGeneration&& Other) noexcept {
    value_ = std::max(value_, Other.value_) + 1;
    return *this;
  }
  void Bump() { ++value_; }
  std::uint64_t Value() const { return value_; }

 private:
  std::uint64_t value_ = 0;
};

class TRecordStore {
 public:
  TRecordStore() = default;
  TRecordStore(const TRecordStore&) = delete;
  TRecordStore& operator=(const TRecordStore&) = delete;
  TRecordStore(TRecordStore&&) = default;
  TRecordStore& operator=(TRecordStore&&) = default;

  // Drops every row and sets the columns.
  void Reset(const std::vector<TFieldType>& ColumnTypes);
  // Drops every row and gives their memory back, keeps the columns. Ids start again at 0.
  void Clear();
  void Reserve(std::size_t Rows);

  int ColumnCount() const { return static_cast<int>(columns_.size()); }
  TFieldType ColumnType(int Col) const { return columns_[Col].type; }
  TStoreKind ColumnKind(int Col) const { return columns_[Col].kind; }
  // Ids handed out so far (deleted rows included).
  TRecordId IdCount() const { return static_cast<TRecordId>(deleted_.size()); }
  // Rows not deleted.
  std::size_t LiveCount() const { return live_; }
  // Grows with every write: rows added, deleted or cleared, any cell set.
  std::uint64_t Generation() const { return generation_.Value(); }
  // The heap the rows hold (cells, texts, bytes), capacity included.
  std::size_t MemoryBytes() const;

  // A new row with every cell null.
  TRecordId AppendRow();
  void DeleteRow(TRecordId Row);
  bool IsDeleted(TRecordId Row) const { return deleted_[Row] != 0; }
  bool IsValid(TRecordId Row) const { return Row < IdCount() && !IsDeleted(Row); }

  // Typed cells. The getters of a null cell give 0 / "".
  bool IsNull(TRecordId Row, int Col) const { return columns_[Col].nulls.Get(Row); }
  void SetNull(TRecordId Row, int Col);
  // Integer, Currency (scaled) columns.
  Int64 GetInt(TRecordId Row, int Col) const {
    const Column& c = columns_[Col];
    if (!c.cellsHeld) return 0;
    return c.narrowInts ? c.narrow[Row] : static_cast<Int64>(c.slots[Row]);
  }
  void SetInt(TRecordId Row, int Col, Int64 Value);
  // Float, DateTime columns.
  double GetFloat(TRecordId Row, int Col) const;
  void SetFloat(TRecordId Row, int Col, double Value);
  // Text columns; the view is valid until the column is written again (rows appended included).
  std::u16string_view GetText(TRecordId Row, int Col) const {
    const Column& c = columns_[Col];
    if (c.nulls.Get(Row)) return {};
    if (c.numbered) return c.distinct.Texts()[c.numbers[Row]];
    const std::uint32_t length = c.lengths[Row];
    const TTextCell& cell = c.texts[Row];
    return {length <= kInlineChars ? cell.chars : cell.place, length};
  }
  void SetText(TRecordId Row, int Col, std::u16string_view Value);
  // A text column that numbers its distinct texts: they by number (some may no longer be in any
  // cell); nullptr for a column whose cells hold their own texts.
  const std::vector<std::u16string_view>* DistinctTexts(int Col) const {
    const Column& c = columns_[Col];
    return c.kind == TStoreKind::Text && c.numbered ? &c.distinct.Texts() : nullptr;
  }
  // A non-null cell's number in such a column.
  std::uint32_t TextNumber(TRecordId Row, int Col) const { return columns_[Col].numbers[Row]; }
  // Bytes columns.
  std::string_view GetBytes(TRecordId Row, int Col) const;
  void SetBytes(TRecordId Row, int Col, std::string_view Value);

  // The cell as the Variant kind of its field type (Smallint, Integer, Word, Int64, Boolean,
  // Double, Currency, Date, String or 8-bit bytes); Null for a null cell.
  Variant GetValue(TRecordId Row, int Col) const;
  // Converts to the column's kind; Null and Empty make the cell null. Conversion failures raise
  // the Variant's EVariantError.
  void SetValue(TRecordId Row, int Col, const Variant& Value);
  // Copies a cell of another store (of the same kind, else through a Variant).
  void CopyCell(const TRecordStore& Source, TRecordId SourceRow, int SourceCol, TRecordId Row, int Col);

 private:
  static constexpr std::uint32_t kInlineChars = 4;
  // Distinct texts a column numbers at least before it may give each cell its own text.
  static constexpr std::size_t kNumberedTexts = std::size_t{1} << 16;
  // Which member holds the text is told by its length.
  union TTextCell {
    char16_t chars[kInlineChars];
    char16_t* place;  // in arena_
  };
  static_assert(sizeof(TTextCell) == 8);
  struct Column {
    TFieldType type = ftUnknown;
    TStoreKind kind = TStoreKind::Integer;
    // A number's or date's column holds no cells while every cell is null (a column nobody fills);
    // its cells come with its first value. Text and bytes columns hold theirs from the start.
    bool cellsHeld = true;
    std::vector<std::uint64_t> slots;  // Int64 / double bits / bytes index; empty for texts
    // An integer column's cells while every value written fits in 32 bits (slots then empty).
    bool narrowInts = false;
    std::vector<std::int32_t> narrow;
    bool numbered = true;  // a text column's cells are numbers of distinct texts
    TCellNumbers numbers;
    // The distinct texts as the Variants GetValue hands out (copies share the text, no allocation
    // a read); distinct's views are of their characters.
    std::vector<Variant> words;
    TTextNumbers distinct;
    std::vector<TTextCell> texts;  // once not numbered
    std::vector<std::uint32_t> lengths;
    TRowFlags nulls;
    std::vector<std::string> bytes;
  };
  // The integer column's cells move to 64-bit slots, for a value 32 bits do not hold.
  static void WidenInts(Column& Ints);
  // A scalar column's cells, every one null, made for the column's first value.
  void HoldCells(Column& Scalars);
  // The column's cells get their own texts, the characters staying where they are in the arena.
  void StopNumbering(Column& Texts);

  std::vector<Column> columns_;
  TTextArena arena_;
  std::vector<std::uint8_t> deleted_;
  std::size_t live_ = 0;
  TStoreGeneration generation_;
};

// A record's values while it is inserted or edited: one per store column, converted to the
// column's kind, and which of them were assigned since the edit began.
struct TRecordValues {
  std::vector<Variant> Values;
  std::vector<bool> Assigned;
  // The row being edited; kNoRecord for an insert.
  TRecordId Row = kNoRecord;
};
