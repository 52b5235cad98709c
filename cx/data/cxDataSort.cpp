/*
 * Sorts a list of record indexes by one or more sort fields. Prepare reads the field values ahead
 * into keys addressed by record index, turning texts into ranks, so that sorting compares plain
 * numbers. When each entry has such keys, SortList orders the list by counting, by rows carrying
 * their keys or by merging; otherwise cxSortRecordList merges with the caller's comparison.
 * Prepare must come before Compare and SortList, and it fills keys only for the records of the
 * list it is given.
 */
#include "cx/data/cxDataSort.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "cx/data/cxCustomData.h"

namespace {

// Stable sort with a strict less. It stays within bounds even when less contradicts itself, as a
// callback may, where std::sort would have undefined behaviour.
template <class Less>
void MergeSort(std::vector<int>& items, Less&& less) {
  size_t n = items.size();
  std::vector<int> buffer(n);
  // Short runs by insertion sort, then bottom-up merging; every index stays within the list.
  const size_t run = 16;
  for (size_t start = 0; start < n; start += run) {
    size_t end = std::min(start + run, n);
    for (size_t i = start + 1; i < end; ++i) {
      int value = items[i];
      size_t j = i;
      // Stops at an equal item, so equal items keep their order.
      while (j > start && less(value, items[j - 1])) {
        items[j] = items[j - 1];
        --j;
      }
      items[j] = value;
    }
  }
  std::vector<int>* from = &items;
  std::vector<int>* to = &buffer;
  // With 40 items the runs are 0-16, 16-32 and 32-40; width 16 merges the first two and copies the
  // third, and width 32 merges the rest.
  for (size_t width = run; width < n; width *= 2) {
    for (size_t left = 0; left < n; left += 2 * width) {
      size_t mid = std::min(left + width, n), right = std::min(left + 2 * width, n);
      // The right item goes first only when it is strictly less; a tie takes the left one, which
      // keeps the sort stable.
      size_t i = left, j = mid, k = left;
      while (i < mid && j < right) (*to)[k++] = less((*from)[j], (*from)[i]) ? (*from)[j++] : (*from)[i++];
      while (i < mid) (*to)[k++] = (*from)[i++];
      while (j < right) (*to)[k++] = (*from)[j++];
    }
    std::swap(from, to);
  }
  // After an odd number of passes the result lies in the buffer: 20 items take one pass, 40 take
  // two.
  if (from != &items) items.swap(buffer);
}

// Tells how values are read ahead: Int and Float as numbers, Ansi and Wide as text ranks. Generic
// values are not read ahead and need the controller's comparison.
enum class KeyKind { Generic, Int, Float, Ansi, Wide };

// Matches the exact class, so a descendant of these types is Generic.
KeyKind KindOf(TcxValueTypeClass type) {
  if (type == TcxIntegerValueType::Class() || type == TcxSmallintValueType::Class() ||
      type == TcxWordValueType::Class() || type == TcxBooleanValueType::Class() ||
      type == TcxLargeIntValueType::Class() || type == TcxCurrencyValueType::Class())
    return KeyKind::Int;
  if (type == TcxFloatValueType::Class() || type == TcxDateTimeValueType::Class()) return KeyKind::Float;
  if (type == TcxWideStringValueType::Class()) return KeyKind::Wide;
  if (type == TcxStringValueType::Class()) return KeyKind::Ansi;
  return KeyKind::Generic;
}

// memcpy puts no demand on the alignment of data within the record buffer.
Int64 LoadInt(TcxValueTypeClass type, const Byte* data) {
  if (type == TcxIntegerValueType::Class()) {
    int32_t v;
    std::memcpy(&v, data, 4);
    return v;
  }
  if (type == TcxSmallintValueType::Class()) {
    int16_t v;
    std::memcpy(&v, data, 2);
    return v;
  }
  if (type == TcxWordValueType::Class()) {
    uint16_t v;
    std::memcpy(&v, data, 2);
    return v;
  }
  if (type == TcxBooleanValueType::Class()) return data[0];
  // KindOf lets only the large integer and currency types come this far; both are read as 64-bit
  // integers.
  Int64 v;
  std::memcpy(&v, data, 8);
  return v;
}

// Numbers texts as they come (equal texts alike) in an open-addressed table of hashes, then ranks the
// numbers among the distinct texts (ordinal order), so that sorting and grouping compare integers only.
template <class View>
class TTextRanks {
 public:
  Int64 Add(View text) {
    // The table stays at most half full, so the probing below always meets a free slot. The first
    // call makes 1024 slots, and the 513th distinct text doubles them.
    if (2 * (distinct_.size() + 1) > slots_.size()) Grow();
    const size_t hash = std::hash<View>{}(text);
    // A mask can stand for the remainder because the size starts at 1024 and only doubles.
    const size_t mask = slots_.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
      Slot& slot = slots_[i];
      if (slot.id < 0) {
        slot = {hash, static_cast<Int64>(distinct_.size())};
        distinct_.push_back(text);
        return slot.id;
      }
      // The stored hash is compared first, so the bytes are read only for a likely match.
      if (slot.hash == hash && Same(distinct_[static_cast<size_t>(slot.id)], text)) return slot.id;
    }
  }
  // The rank of each number given.
  std::vector<Int64> Ranks() const {
    // Adding pear, apple, fig gives the numbers 0, 1, 2; sorted, the order is {1, 2, 0}, and
    // turned round the ranks are {2, 0, 1}.
    std::vector<int> order(distinct_.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    std::sort(order.begin(), order.end(), [&](int a, int b) {
      return distinct_[static_cast<size_t>(a)] < distinct_[static_cast<size_t>(b)];
    });
    std::vector<Int64> rankOfId(distinct_.size());
    for (size_t i = 0; i < order.size(); ++i) rankOfId[static_cast<size_t>(order[i])] = static_cast<Int64>(i);
    return rankOfId;
  }

 private:
  // Equal texts are equal bytes: compared at once instead of character by character.
  static bool Same(View a, View b) {
    // The data pointer of an empty view may be null, so memcmp is not asked then.
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(a[0])) == 0);
  }
  struct Slot {
    size_t hash = 0;
    // -1 marks a free slot.
    Int64 id = -1;
  };
  void Grow() {
    std::vector<Slot> old(std::max<size_t>(1024, 2 * slots_.size()));
    // After the swap slots_ is the larger, free table and old holds the former slots. They go in
    // by their stored hash, with no comparing, as their texts are known to differ.
    old.swap(slots_);
    const size_t mask = slots_.size() - 1;
    for (const Slot& slot : old) {
      if (slot.id < 0) continue;
      size_t i = slot.hash & mask;
      while (slots_[i].id >= 0) i = (i + 1) & mask;
      slots_[i] = slot;
    }
  }
  std::vector<Slot> slots_;
  // Views, not copies: the texts must stay in place until Ranks has run.
  std::vector<View> distinct_;
};

}  // namespace

void TcxRecordSortKeys::Prepare(TcxCustomDataController* ADataController, TcxSortingFieldList* AEntries,
                                const std::vector<int>& ARecordList) {
  entries_.clear();
  entries_.resize(static_cast<size_t>(AEntries->Count()));
  TcxDataStorage* storage = ADataController->DataStorage();
  int recordCount = storage->RecordCount();
  // A compare handler or a record source rules out reading ahead for the whole list. So does a
  // record index outside the storage, as it would also fall outside the key arrays.
  bool usable = !ADataController->OnCompare && !ADataController->HasRecordSource();
  for (int record : ARecordList) usable = usable && record >= 0 && record < recordCount;
  allFast_ = usable;
  for (int e = 0; e < AEntries->Count(); ++e) {
    Entry& k = entries_[static_cast<size_t>(e)];
    const TcxDataSortingEntry& entry = AEntries->GetEntry(e);
    k.sign = entry.SortOrder == soDescending ? -1 : 1;
    TcxCustomDataField* field = entry.Field;
    TcxValueDef* def = field->GetValueDef();
    // Only the storage's own comparison can be read ahead (no value comparison, no handler).
    bool native = usable && def && def->SlotSize() > 0 && !ADataController->IsValueCompareNeeded(field);
    KeyKind kind = native ? KindOf(def->TypeClass()) : KeyKind::Generic;
    if (kind == KeyKind::Generic) {
      // The loop goes on, so later entries still get their keys; fast tells which ones have them.
      allFast_ = false;
      continue;
    }
    k.fast = true;
    k.isFloat = kind == KeyKind::Float;
    // 0 is a record without a buffer, 1 a Null and 2 a value, so in ascending order they come in
    // that sequence.
    k.state.assign(static_cast<size_t>(recordCount), 0);
    if (k.isFloat)
      k.floats.assign(static_cast<size_t>(recordCount), 0);
    else
      k.ints.assign(static_cast<size_t>(recordCount), 0);
    TcxValueTypeClass type = def->TypeClass();
    TTextRanks<std::string_view> ansi;
    TTextRanks<std::u16string_view> wide;
    bool any = false;
    for (int record : ARecordList) {
      auto r = static_cast<size_t>(record);
      const Byte* buffer = storage->Buffer(record);
      if (!buffer) continue;
      if (def->IsNull(buffer)) {
        k.state[r] = 1;
        continue;
      }
      k.state[r] = 2;
      const Byte* data = def->Data(buffer);
      Int64 value = 0;
      switch (kind) {
        case KeyKind::Int:
          value = k.ints[r] = LoadInt(type, data);
          break;
        case KeyKind::Float:
          std::memcpy(&k.floats[r], data, 8);
          break;
        case KeyKind::Ansi:
          k.ints[r] = ansi.Add(*static_cast<const AnsiString*>(type->ResolveDataPointer(data)));
          // For now this is the number by first appearance; the rank replaces it once the texts
          // are all known.
          break;
        case KeyKind::Wide:
          k.ints[r] = wide.Add(VarOleStrView(*static_cast<const Variant*>(type->ResolveDataPointer(data))));
          break;
        default:
          break;
      }
      if (kind == KeyKind::Int) {
        // The first value sets both bounds, whatever they held before.
        k.low = any ? std::min(k.low, value) : value;
        k.high = any ? std::max(k.high, value) : value;
      }
      any = true;
    }
    if (kind == KeyKind::Ansi || kind == KeyKind::Wide) {
      const std::vector<Int64> ranks = kind == KeyKind::Ansi ? ansi.Ranks() : wide.Ranks();
      for (int record : ARecordList) {
        auto r = static_cast<size_t>(record);
        // Only records with a value carry a number from Add. A record must stand in the list once,
        // as a second turn would map its rank again.
        if (k.state[r] == 2) k.ints[r] = ranks[static_cast<size_t>(k.ints[r])];
      }
      k.low = 0;
      k.high = static_cast<Int64>(ranks.size()) - 1;
    }
    // Keys of few values sort by counting: none, Null, then each value from the lowest.
    k.span = 2;
    if (!k.isFloat && any) {
      // Unsigned subtraction gives the distance even where the signed one would overflow. Values
      // from 5 to 9 give 4 + 3 = 7 keys: none, Null and five values. Span 0 marks a range too wide
      // for counting.
      const UInt64 values = static_cast<UInt64>(k.high) - static_cast<UInt64>(k.low);
      k.span = values < UInt64(1) << 40 ? static_cast<size_t>(values) + 3 : 0;
    }
  }
}

// Valid only for an entry that Prepare marked fast, since the others have no key arrays.
int TcxRecordSortKeys::Compare(int AEntry, int ARecord1, int ARecord2) const {
  const Entry& k = entries_[static_cast<size_t>(AEntry)];
  auto a = static_cast<size_t>(ARecord1), b = static_cast<size_t>(ARecord2);
  int result;
  Byte sa = k.state[a], sb = k.state[b];
  if (sa != 2 || sb != 2) {
    result = sa == sb ? 0 : (sa < sb ? -1 : 1);
  } else if (k.isFloat) {
    double x = k.floats[a], y = k.floats[b];
    bool nx = std::isnan(x), ny = std::isnan(y);
    // NaN comes after the numbers and equals another NaN, so the order stays consistent;
    // EncodedKey follows the same rule.
    result = (nx || ny) ? (nx == ny ? 0 : (nx ? 1 : -1)) : (x < y ? -1 : (x > y ? 1 : 0));
  } else {
    Int64 x = k.ints[a], y = k.ints[b];
    result = x < y ? -1 : (x > y ? 1 : 0);
  }
  // The sign turns the states as well, so a descending order puts Nulls after the values.
  return k.sign * result;
}

// Packs the state and the value into one unsigned key whose plain order is that of Compare, with
// the state above the 64 value bits.
TcxRecordSortKeys::Key TcxRecordSortKeys::EncodedKey(size_t AEntry, int ARecord) const {
  const Entry& k = entries_[AEntry];
  auto r = static_cast<size_t>(ARecord);
  UInt64 value = 0;
  if (k.state[r] == 2) {
    if (k.isFloat) {
      double d = k.floats[r];
      if (std::isnan(d)) {
        // Higher than the code of any number, infinity included.
        value = ~UInt64(0);
      } else {
        if (d == 0) d = 0;  // -0 equals 0
        std::memcpy(&value, &d, 8);
        // Raw bits rise with positive numbers but fall with negative ones, so negatives are
        // inverted and positives get the top bit: 1.0 goes from 0x3FF0... to 0xBFF0..., and -1.0
        // from 0xBFF0... to 0x400F..., below it.
        value = (value & (UInt64(1) << 63)) ? ~value : value | (UInt64(1) << 63);
      }
    } else {
      // Flipping the sign bit gives signed numbers an unsigned order: -1 becomes 0x7FFF...FFFF and
      // 0 becomes 0x8000...0000.
      value = static_cast<UInt64>(k.ints[r]) ^ (UInt64(1) << 63);
    }
  }
  Key key = (static_cast<Key>(k.state[r]) << 64) | value;
  // Inverting each bit reverses the order, which makes the entry descending.
  return k.sign < 0 ? ~key : key;
}

namespace {

// Rows carrying their keys, sorted in place: the sort reads memory in order.
template <size_t E, class Key, class KeyOf>
void SortRows(std::vector<int>& list, std::vector<Key>& positionKeys, KeyOf&& keyOf) {
  // E is fixed at compile time, so the keys lie inside the row itself.
  struct Row {
    Key keys[E];
    int record;
  };
  size_t n = list.size();
  std::vector<Row> rows(n);
  for (size_t p = 0; p < n; ++p) {
    rows[p].record = list[p];
    for (size_t e = 0; e < E; ++e) rows[p].keys[e] = keyOf(e, list[p]);
  }
  // A total order (keys, then record index): std::sort is safe with it.
  std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
    for (size_t e = 0; e < E; ++e)
      if (a.keys[e] != b.keys[e]) return a.keys[e] < b.keys[e];
    return a.record < b.record;
  });
  // The key of entry e at list position p is kept at p * E + e.
  positionKeys.resize(n * E);
  for (size_t p = 0; p < n; ++p) {
    list[p] = rows[p].record;
    for (size_t e = 0; e < E; ++e) positionKeys[p * E + e] = rows[p].keys[e];
  }
}

}  // namespace

bool TcxRecordSortKeys::SortByCounting(std::vector<int>& ARecordList) {
  const size_t n = ARecordList.size();
  // A counting pass costs its span besides the records: past the list's size a comparison sort pays.
  const size_t most = n + 65536;
  // With 1000 records the widest span accepted is 66536. The check comes before any change, so on
  // false the caller can still sort the list as it was.
  for (const Entry& k : entries_)
    if (k.isFloat || k.span == 0 || k.span > most) return false;
  // Equal keys keep record order: the passes are stable, from the list in record order.
  if (!std::is_sorted(ARecordList.begin(), ARecordList.end())) std::sort(ARecordList.begin(), ARecordList.end());
  std::vector<int> sorted(n);
  std::vector<std::uint32_t> starts;
  // The last entry goes first: the final pass, by the first entry, decides, and the stable passes
  // before it settle its ties.
  for (size_t e = entryCount_; e-- > 0;) {
    const Entry& k = entries_[e];
    starts.assign(k.span + 1, 0);
    // Counted one place up, so that after summing starts[key] is the first position of that key.
    // Keys 0, 2, 2 with span 3 count as {0, 1, 0, 2} and sum to {0, 1, 1, 3}: key 0 starts at 0
    // and key 2 at 1.
    for (int record : ARecordList) ++starts[DenseKey(k, static_cast<size_t>(record)) + 1];
    for (size_t key = 1; key <= k.span; ++key) starts[key] += starts[key - 1];
    for (int record : ARecordList) sorted[starts[DenseKey(k, static_cast<size_t>(record))]++] = record;
    ARecordList.swap(sorted);
  }
  // Laid out as in SortRows but holding dense keys, so they compare only with keys of this same
  // sort.
  positionKeys_.resize(n * entryCount_);
  for (size_t p = 0; p < n; ++p)
    for (size_t e = 0; e < entryCount_; ++e)
      positionKeys_[p * entryCount_ + e] = DenseKey(entries_[e], static_cast<size_t>(ARecordList[p]));
  return true;
}

// Each entry must have its keys, which AllFast tells. If counting is refused, up to three entries
// sort as rows with their keys, and more go through a merge.
void TcxRecordSortKeys::SortList(std::vector<int>& ARecordList) {
  entryCount_ = entries_.size();
  if (entryCount_ > 0 && SortByCounting(ARecordList)) return;
  auto keyOf = [this](size_t e, int record) { return EncodedKey(e, record); };
  switch (entryCount_) {
    case 0:
      // Without sort fields the records simply go into record order.
      std::sort(ARecordList.begin(), ARecordList.end());
      positionKeys_.clear();
      return;
    case 1:
      SortRows<1>(ARecordList, positionKeys_, keyOf);
      return;
    case 2:
      SortRows<2>(ARecordList, positionKeys_, keyOf);
      return;
    case 3:
      SortRows<3>(ARecordList, positionKeys_, keyOf);
      return;
    default: {
      size_t entries = entryCount_;
      MergeSort(ARecordList, [&](int a, int b) {
        for (size_t e = 0; e < entries; ++e) {
          // Keys are worked out at each comparison here, not stored with the rows.
          Key ka = EncodedKey(e, a), kb = EncodedKey(e, b);
          if (ka != kb) return ka < kb;
        }
        return a < b;
      });
      // This path stores no keys by position, so those of an earlier sort must not remain.
      positionKeys_.clear();
    }
  }
}

void cxMergeSort(std::vector<int>& AItems, const std::function<int(int, int)>& ACompare) {
  // A result of 0 is not less, so items that compare equal keep their order.
  MergeSort(AItems, [&](int a, int b) { return ACompare(a, b) < 0; });
}

void cxSortRecordList(TcxCustomDataController* ADataController, const TcxRecordSortKeys& AKeys,
                      std::vector<int>& ARecordList, const std::function<int(int, int)>& ACompareRecords) {
  if (!AKeys.AllFast()) {
    // Some entry needs the controller's own comparison: the whole chain goes through it.
    MergeSort(ARecordList, [&](int a, int b) { return ACompareRecords(a, b) < 0; });
    return;
  }
  // SortList writes the entry count and the position keys into the object, so AKeys must refer to
  // one not itself declared const.
  const_cast<TcxRecordSortKeys&>(AKeys).SortList(ARecordList);
  (void)ADataController;
}
