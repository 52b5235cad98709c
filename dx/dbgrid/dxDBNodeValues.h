// The values a data-aware node keeps beside its texts, one entry per column value. A million nodes
// each kept a vector (24 bytes in the node) and its heap block; the entries now live in one room
// from the tree list's node pools, sized by the entries the control's nodes have been seen to need.
// An entry keeps its value in 8 bytes with the value's kind beside it (a number, date, integer,
// boolean, currency or object as it is) instead of a 24-byte Variant entry; kinds held by reference
// (strings, arrays, BCD and time stamps, rare in node values) keep a Variant of their own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "platform/rtl/Variant.h"

// Made only by TdxNodeValueList, which owns what a boxed value holds. 12 bytes: two entries take a
// 24-byte room, not 32.
class TdxNodeColumnValue {
 public:
  uint16_t Column;
  // A lookup column's key value, an entry of its own: lookup keys are rare.
  bool LookupKey : 1;
  // The cell's text is the field's text of Value, made when asked for.
  bool TextFromValue : 1;
  // The stored value as it was given: the same kind, the same Null.
  Variant Value() const;

 private:
  friend class TdxNodeValueList;
  TdxNodeColumnValue(uint16_t Column, bool LookupKey, bool TextFromValue, const Variant& Value);
  bool Boxed() const { return kind_ == kBoxed; }
  Variant* BoxedValue() const { return Load<Variant*>(); }
  // The kind in a byte: a Variant's kind below 0x100 as it is, and two codes no such kind has.
  static constexpr uint8_t kObject = 0xFE;
  // The value is a Variant of its own, pointed to by the payload.
  static constexpr uint8_t kBoxed = 0xFF;

  // The payload is 4-byte aligned in the entry: read and written as bytes.
  template <class T>
  T Load() const {
    T value;
    static_assert(sizeof(T) <= sizeof payload_);
    std::memcpy(&value, payload_, sizeof value);
    return value;
  }
  template <class T>
  void Store(T Value) {
    static_assert(sizeof(T) <= sizeof payload_);
    std::memcpy(payload_, &Value, sizeof Value);
  }

  uint8_t kind_;
  // Int64 for every integer kind, boolean 0/1 and currency scaled; double for single, double and
  // date; TObject* or Variant*.
  uint32_t payload_[2];
};

class TdxNodeValueList {
 public:
  TdxNodeValueList() = default;
  ~TdxNodeValueList();
  TdxNodeValueList(const TdxNodeValueList&) = delete;
  TdxNodeValueList& operator=(const TdxNodeValueList&) = delete;

  std::span<TdxNodeColumnValue> Entries() { return {entries_, count_}; }
  std::span<const TdxNodeColumnValue> Entries() const { return {entries_, count_}; }
  // The entries of one column, found by halving: a row of hundreds of columns is read cell by cell.
  std::span<TdxNodeColumnValue> ColumnEntries(int Column);
  std::span<const TdxNodeColumnValue> ColumnEntries(int Column) const;
  size_t Size() const { return count_; }
  size_t Capacity() const { return capacity_; }
  // Where the entries lie, for a walk that asks the caches ahead.
  const void* Room() const { return entries_; }
  // Room for Count entries at least: the first entry of a node makes room for all it will get.
  void Reserve(size_t Count);
  // Entries stay in column order (a column's entries in the order they came). Columns up to 65535.
  void Add(int32_t Column, bool LookupKey, bool TextFromValue, const Variant& Value);
  // Removes the entries of Column, keeping the others in their order.
  void RemoveColumn(int Column);
  // Puts the entries in column order again after their columns were renumbered.
  void SortByColumn();

 private:
  static size_t RoomSize(size_t Capacity) { return Capacity * sizeof(TdxNodeColumnValue); }
  static void Release(TdxNodeColumnValue& Entry);

  TdxNodeColumnValue* entries_ = nullptr;
  // The counts in the list, not in its room: a node holding the list without a unique address
  // lays its next members over the list's padding.
  uint16_t count_ = 0;
  uint16_t capacity_ = 0;
};
