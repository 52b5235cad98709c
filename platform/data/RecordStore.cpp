/*
 * Keeps cells column by column, indexed by row id, and changes a column's form as values arrive.
 * Scalar columns get cells at their first value, and integer ones widen from 32 to 64 bits when a
 * value needs it; text columns start as numbers of distinct texts and may change to a text per
 * cell. These changes go one way until Reset or Clear. The null flag tells whether a cell has a
 * value, as what lies under a null text or bytes cell may be stale.
 */
#include "platform/data/RecordStore.h"

#include <bit>
#include <limits>
#include <string>

#include "platform/rtl/VarText.h"

TStoreKind StoreKindOf(TFieldType Type) {
  switch (Type) {
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftBoolean:
    case ftAutoInc:
    case ftLargeint:
      return TStoreKind::Integer;
    case ftFloat:
    case ftCurrency:
    case ftFMTBcd:
      return TStoreKind::Float;
    case ftBCD:
      return TStoreKind::Currency;
    case ftDate:
    case ftTime:
    case ftDateTime:
    case ftTimeStamp:
      return TStoreKind::DateTime;
    case ftBytes:
    case ftVarBytes:
    case ftBlob:
    case ftGraphic:
    case ftParadoxOle:
    case ftDBaseOle:
    case ftTypedBinary:
    case ftOraBlob:
      return TStoreKind::Bytes;
    // Any type without a case above is kept as text, so a new numeric or binary type needs its own
    // case.
    default:
      return TStoreKind::Text;
  }
}

namespace {

// Numbers and dates: a cell of 4 or 8 bytes, nothing beside it.
bool StoreKindIsScalar(TStoreKind Kind) { return Kind != TStoreKind::Text && Kind != TStoreKind::Bytes; }

// Assigning {} would keep the capacity.
template <class T>
void FreeVector(std::vector<T>& Cells) {
  std::vector<T>().swap(Cells);
}

// A full store grows its columns four-fold at once: each step copies every cell written so far,
// which doubling did for as many cells as the columns end up holding and a four-fold step for a
// third of them; room reserved and not yet written costs no memory.
constexpr std::size_t kStoreGrowthFactor = 4;
constexpr std::size_t kStoreFirstRows = 64;

}  // namespace

void TRecordStore::Reset(const std::vector<TFieldType>& ColumnTypes) {
  generation_.Bump();
  columns_.clear();
  columns_.resize(ColumnTypes.size());
  for (std::size_t i = 0; i < ColumnTypes.size(); ++i) {
    columns_[i].type = ColumnTypes[i];
    columns_[i].kind = StoreKindOf(ColumnTypes[i]);
    columns_[i].narrowInts = columns_[i].kind == TStoreKind::Integer;
    columns_[i].cellsHeld = !StoreKindIsScalar(columns_[i].kind);
  }
  arena_.Clear();
  FreeVector(deleted_);
  live_ = 0;
}

void TRecordStore::Clear() {
  generation_.Bump();
  // Each column returns to the state Reset gives it, keeping type and kind; a member added to
  // Column must be put back here too.
  for (Column& c : columns_) {
    FreeVector(c.slots);
    c.narrowInts = c.kind == TStoreKind::Integer;
    FreeVector(c.narrow);
    c.cellsHeld = !StoreKindIsScalar(c.kind);
    c.numbered = true;
    c.numbers.Free();
    FreeVector(c.words);
    c.distinct = TTextNumbers();
    FreeVector(c.texts);
    FreeVector(c.lengths);
    c.nulls.Free();
    FreeVector(c.bytes);
  }
  arena_.Clear();
  FreeVector(deleted_);
  live_ = 0;
}

// Makes room only in the form each column uses now, and leaves the generation alone because no row
// changes. Scalar columns without cells are skipped; HoldCells later reserves up to deleted_'s
// capacity for them.
void TRecordStore::Reserve(std::size_t Rows) {
  for (Column& c : columns_) {
    if (c.kind == TStoreKind::Text && c.numbered) {
      c.numbers.Reserve(Rows);
    } else if (c.kind == TStoreKind::Text) {
      c.texts.reserve(Rows);
      c.lengths.reserve(Rows);
    } else if (!c.cellsHeld) {
    } else if (c.narrowInts) {
      c.narrow.reserve(Rows);
    } else {
      c.slots.reserve(Rows);
    }
    c.nulls.Reserve(Rows);
  }
  deleted_.reserve(Rows);
}

std::size_t TRecordStore::MemoryBytes() const {
  std::size_t bytes = arena_.BytesReserved() + deleted_.capacity() + columns_.capacity() * sizeof(Column);
  for (const Column& c : columns_) {
    bytes += c.slots.capacity() * sizeof(std::uint64_t) + c.texts.capacity() * sizeof(TTextCell) +
             c.lengths.capacity() * sizeof(std::uint32_t) + c.narrow.capacity() * sizeof(std::int32_t) +
             c.nulls.MemoryBytes() + c.numbers.MemoryBytes() + c.distinct.MemoryBytes() +
             c.words.capacity() * sizeof(Variant) + c.bytes.capacity() * sizeof(std::string);
    for (const Variant& word : c.words) bytes += 32 + (VarOleStrView(word).size() + 1) * sizeof(char16_t);
    // A short string lies inside the std::string object, already counted by sizeof; only a larger
    // capacity means a heap block, with one more byte for the terminator.
    for (const std::string& b : c.bytes)
      if (b.capacity() > std::string().capacity()) bytes += b.capacity() + 1;
  }
  return bytes;
}

TRecordId TRecordStore::AppendRow() {
  generation_.Bump();
  // deleted_ has one entry a row, so its capacity stands for all columns: from 0 it grows to 64
  // rows, then 256, then 1024.
  if (deleted_.size() == deleted_.capacity())
    Reserve(std::max(deleted_.size() * kStoreGrowthFactor, kStoreFirstRows));
  // Each column that holds cells must grow by one here, or ids would no longer index its vectors.
  // The 0 in a text or bytes column means nothing yet: number 0 or slot 0 may belong to another
  // row.
  for (Column& c : columns_) {
    if (c.kind == TStoreKind::Text && c.numbered) {
      c.numbers.PushBack(0);
    } else if (c.kind == TStoreKind::Text) {
      c.texts.emplace_back();
      c.lengths.push_back(0);
    } else if (!c.cellsHeld) {
    } else if (c.narrowInts) {
      c.narrow.push_back(0);
    } else {
      c.slots.push_back(0);
    }
    c.nulls.AppendSet();
  }
  deleted_.push_back(0);
  ++live_;
  return static_cast<TRecordId>(deleted_.size() - 1);
}

void TRecordStore::DeleteRow(TRecordId Row) {
  // The range test comes first because it guards the index; a second delete of a row must not
  // lower live_ again.
  if (Row >= IdCount() || deleted_[Row]) return;
  generation_.Bump();
  deleted_[Row] = 1;
  --live_;
  // Only bytes are released. The emptied string keeps its place in the vector, so the indexes in
  // other rows' slots stay right.
  for (Column& c : columns_)
    if (c.kind == TStoreKind::Bytes && !c.nulls.Get(Row)) c.bytes[c.slots[Row]] = std::string();
}

void TRecordStore::SetNull(TRecordId Row, int Col) {
  generation_.Bump();
  Column& c = columns_[Col];
  c.nulls.Set(Row);
  if (c.kind == TStoreKind::Text && !c.numbered) c.lengths[Row] = 0;
  // A null number reads 0, not the value it held (a bytes cell's slot stays its index).
  if (!c.cellsHeld) return;
  if (c.narrowInts)
    c.narrow[Row] = 0;
  else if (c.kind != TStoreKind::Text && c.kind != TStoreKind::Bytes)
    c.slots[Row] = 0;
}

void TRecordStore::SetInt(TRecordId Row, int Col, Int64 Value) {
  generation_.Bump();
  Column& c = columns_[Col];
  using TNarrow = std::numeric_limits<std::int32_t>;
  // With 3000000000 as a column's first value, HoldCells makes 32-bit zeros, then WidenInts moves
  // them to slots before the value is written.
  if (!c.cellsHeld) HoldCells(c);
  if (c.narrowInts && (Value < TNarrow::min() || Value > TNarrow::max())) WidenInts(c);
  if (c.narrowInts)
    c.narrow[Row] = static_cast<std::int32_t>(Value);
  else
    c.slots[Row] = static_cast<std::uint64_t>(Value);
  c.nulls.Reset(Row);
}

void TRecordStore::WidenInts(Column& Ints) {
  Ints.slots.reserve(Ints.narrow.capacity());
  // The sign is extended, so -1 fills all 64 bits and GetInt's cast back gives -1.
  for (const std::int32_t value : Ints.narrow) Ints.slots.push_back(static_cast<std::uint64_t>(Int64{value}));
  Ints.narrowInts = false;
  FreeVector(Ints.narrow);
}

// Every row so far gets a zero, the one about to be written included, which is what the getters
// gave while there were no cells. Reserving to deleted_'s capacity lets AppendRow add cells
// without reallocating until the store itself grows.
void TRecordStore::HoldCells(Column& Scalars) {
  if (Scalars.narrowInts) {
    Scalars.narrow.reserve(deleted_.capacity());
    Scalars.narrow.resize(deleted_.size());
  } else {
    Scalars.slots.reserve(deleted_.capacity());
    Scalars.slots.resize(deleted_.size());
  }
  Scalars.cellsHeld = true;
}

double TRecordStore::GetFloat(TRecordId Row, int Col) const {
  const Column& c = columns_[Col];
  return c.cellsHeld ? std::bit_cast<double>(c.slots[Row]) : 0.0;
}

void TRecordStore::SetFloat(TRecordId Row, int Col, double Value) {
  generation_.Bump();
  Column& c = columns_[Col];
  if (!c.cellsHeld) HoldCells(c);
  c.slots[Row] = std::bit_cast<std::uint64_t>(Value);
  c.nulls.Reset(Row);
}

void TRecordStore::SetText(TRecordId Row, int Col, std::u16string_view Value) {
  generation_.Bump();
  Column& c = columns_[Col];
  c.nulls.Reset(Row);
  if (c.numbered) {
    // The callback hands back a view of the new Variant's characters, not of Value, which may not
    // outlive the call. The same number must index both words and distinct, as GetValue reads one
    // and GetText the other.
    c.numbers.Set(Row, c.distinct.Number(Value, [&c](std::u16string_view Text) {
      c.words.push_back(VarFromText(Text));
      return VarOleStrView(c.words.back());
    }));
    const std::size_t count = c.distinct.Texts().size();
    // Both limits must be passed: 70000 distinct texts stop the numbering in 130000 rows (140000
    // is more) but not in 200000. IdCount includes deleted rows.
    if (count > kNumberedTexts && count * 2 > IdCount()) StopNumbering(c);
    return;
  }
  TTextCell& cell = c.texts[Row];
  const auto length = static_cast<std::uint32_t>(Value.size());
  if (length <= kInlineChars) {
    // Through a copy: Value may be this very cell's characters.
    TTextCell fresh{};
    std::copy(Value.begin(), Value.end(), fresh.chars);
    cell = fresh;
  } else {
    // Never over the old characters: cells that were numbered share them.
    cell.place = arena_.Add(Value);
  }
  c.lengths[Row] = length;
}

void TRecordStore::StopNumbering(Column& Texts) {
  // Each distinct text moves to the arena once; cells of the same text share its characters.
  const std::vector<std::u16string_view>& distinct = Texts.distinct.Texts();
  // Indexed by text number. A text of up to four characters keeps a null place, as it goes into
  // the cells: Rome is copied into each cell, Paris once into the arena.
  std::vector<char16_t*> places(distinct.size(), nullptr);
  for (std::size_t i = 0; i < distinct.size(); ++i)
    if (distinct[i].size() > kInlineChars) places[i] = arena_.Add(distinct[i]);
  const std::size_t rows = Texts.numbers.Size();
  Texts.texts.resize(rows);
  Texts.lengths.resize(rows);
  for (std::size_t row = 0; row < rows; ++row) {
    // A null cell's number may be the initial 0 or left from an old text, so it is not followed;
    // its length stays 0.
    if (Texts.nulls.Get(row)) continue;
    const std::uint32_t number = Texts.numbers[row];
    const std::u16string_view text = distinct[number];
    TTextCell& cell = Texts.texts[row];
    if (text.size() <= kInlineChars)
      std::copy(text.begin(), text.end(), cell.chars);
    else
      cell.place = places[number];
    Texts.lengths[row] = static_cast<std::uint32_t>(text.size());
  }
  Texts.numbered = false;
  Texts.numbers.Free();
  Texts.distinct = TTextNumbers();
  FreeVector(Texts.words);
}

std::string_view TRecordStore::GetBytes(TRecordId Row, int Col) const {
  const Column& c = columns_[Col];
  if (c.nulls.Get(Row)) return {};
  return c.bytes[c.slots[Row]];
}

void TRecordStore::SetBytes(TRecordId Row, int Col, std::string_view Value) {
  generation_.Bump();
  Column& c = columns_[Col];
  // The flag is read before it is cleared below, since it tells whether the slot is a real index.
  // A fresh row's slot is 0, and writing through it could change another row's bytes.
  if (c.nulls.Get(Row)) {
    c.slots[Row] = c.bytes.size();
    c.bytes.emplace_back(Value);
  } else {
    c.bytes[c.slots[Row]].assign(Value);
  }
  c.nulls.Reset(Row);
}

Variant TRecordStore::GetValue(TRecordId Row, int Col) const {
  const Column& c = columns_[Col];
  if (c.nulls.Get(Row)) return Null();
  switch (c.kind) {
    case TStoreKind::Integer: {
      Int64 v = GetInt(Row, Col);
      switch (c.type) {
        case ftSmallint:
          return Variant(static_cast<SmallInt>(v));
        case ftWord:
          return Variant(static_cast<Word>(v));
        case ftBoolean:
          return Variant(v != 0);
        case ftLargeint:
          return Variant(v);
        default:
          return Variant(static_cast<Integer>(v));
      }
    }
    case TStoreKind::Float:
      return Variant(GetFloat(Row, Col));
    case TStoreKind::Currency:
      return Variant(Currency::FromScaled(GetInt(Row, Col)));
    case TStoreKind::DateTime:
      return VarFromDateTime(GetFloat(Row, Col));
    case TStoreKind::Text:
      if (c.numbered) return c.words[c.numbers[Row]];
      return VarFromText(GetText(Row, Col));
    case TStoreKind::Bytes:
      return VarFromAnsiString(AnsiString(GetBytes(Row, Col)));
  }
  return Null();
}

void TRecordStore::SetValue(TRecordId Row, int Col, const Variant& Value) {
  if (VarIsNull(Value) || VarIsEmpty(Value)) {
    SetNull(Row, Col);
    return;
  }
  const Column& c = columns_[Col];
  // Each conversion runs before its setter, so if it raises, the cell, its null flag and the
  // generation are unchanged.
  switch (c.kind) {
    case TStoreKind::Integer:
      SetInt(Row, Col, c.type == ftBoolean ? (Value.AsBoolean() ? 1 : 0) : Value.AsInt64());
      break;
    case TStoreKind::Float:
      SetFloat(Row, Col, Value.AsDouble());
      break;
    case TStoreKind::Currency:
      SetInt(Row, Col, Value.AsCurrency().Scaled());
      break;
    case TStoreKind::DateTime:
      SetFloat(Row, Col, Value.AsDateTime());
      break;
    case TStoreKind::Text:
      SetText(Row, Col, Value.AsString());
      break;
    case TStoreKind::Bytes:
      SetBytes(Row, Col, Value.AsAnsiString());
      break;
  }
}

void TRecordStore::CopyCell(const TRecordStore& Source, TRecordId SourceRow, int SourceCol, TRecordId Row,
                            int Col) {
  if (Source.IsNull(SourceRow, SourceCol)) {
    SetNull(Row, Col);
    return;
  }
  TStoreKind kind = ColumnKind(Col);
  // Equal kinds copy the raw cell without a Variant. Boolean shares its kind with the other
  // integer types, but a raw copy could put 5 in a boolean column, where SetValue writes 0 or 1.
  if (kind != Source.ColumnKind(SourceCol) ||
      (ColumnType(Col) == ftBoolean) != (Source.ColumnType(SourceCol) == ftBoolean)) {
    SetValue(Row, Col, Source.GetValue(SourceRow, SourceCol));
    return;
  }
  switch (kind) {
    case TStoreKind::Integer:
    case TStoreKind::Currency:
      SetInt(Row, Col, Source.GetInt(SourceRow, SourceCol));
      break;
    case TStoreKind::Float:
    case TStoreKind::DateTime:
      SetFloat(Row, Col, Source.GetFloat(SourceRow, SourceCol));
      break;
    case TStoreKind::Text:
      // The view is of Source's characters; SetText copies them, so the two stores share no text.
      SetText(Row, Col, Source.GetText(SourceRow, SourceCol));
      break;
    case TStoreKind::Bytes:
      SetBytes(Row, Col, Source.GetBytes(SourceRow, SourceCol));
      break;
  }
}
