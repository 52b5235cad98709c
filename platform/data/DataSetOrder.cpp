// TDataSet: the order of the records (sort keys) and the filtered view of them.
#include <algorithm>
#include <cmath>

#include "platform/data/DBConsts.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "platform/data/FilterExpr.h"
#include "platform/data/RowSortCodes.h"
#include "platform/rtl/Collation.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/StrUtils.h"

namespace {
// Three-way comparison built on < alone, so two values where neither is less, a NaN among them,
// come out as 0.
template <class T>
int Cmp(T a, T b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

// An integer cell with a key value as the sort orders integers: exactly. Past 2^53 neighbouring
// integers share one double, so a whole value is compared as an integer, and a fraction by the
// whole number below it.
int CompareIntegerCell(Int64 Cell, const Variant& Value) {
  Int64 whole = 0;
  if (VarIsOrdinal(Value)) return Cmp<Int64>(Cell, Value.AsInt64());
  if (VarIsStr(Value) && TryStrToInt64(Value.AsString(), whole)) return Cmp(Cell, whole);
  const double d = Value.AsDouble();
  // NaN has no place in the order, so each integer cell is put after it; this must come before the
  // cast below, which NaN would make undefined.
  if (std::isnan(d)) return 1;
  // 2^63 as a double: every Int64 lies below it, and from -2^63 up.
  constexpr double kPast = 9223372036854775808.0;
  // These two range checks keep the cast to Int64 defined: a double outside the Int64 range cannot
  // be converted.
  if (d >= kPast) return -1;
  if (d < -kPast) return 1;
  const double below = std::floor(d);
  whole = static_cast<Int64>(below);
  if (Cell != whole) return Cmp(Cell, whole);
  return below < d ? -1 : 0;
}
}  // namespace

// Nulls sort before any value and equal each other. The direction is applied last, so a descending
// key also moves the nulls to the end.
int TDataSet::CompareCells(TRecordId A, TRecordId B, const TSortKey& Key) const {
  bool na = store_.IsNull(A, Key.Column), nb = store_.IsNull(B, Key.Column);
  int r;
  if (na || nb) {
    r = na == nb ? 0 : (na ? -1 : 1);
  } else {
    switch (store_.ColumnKind(Key.Column)) {
      case TStoreKind::Integer:
      case TStoreKind::Currency:
        r = Cmp(store_.GetInt(A, Key.Column), store_.GetInt(B, Key.Column));
        break;
      case TStoreKind::Float:
      case TStoreKind::DateTime:
        r = Cmp(store_.GetFloat(A, Key.Column), store_.GetFloat(B, Key.Column));
        break;
      case TStoreKind::Text:
        r = CollateCompare(store_.GetText(A, Key.Column), store_.GetText(B, Key.Column), Key.CaseInsensitive);
        // Brought down to -1, 0 or 1 like the other branches, so the result does not depend on how
        // large a number the collation returns.
        r = r < 0 ? -1 : (r > 0 ? 1 : 0);
        break;
      default:
        r = Cmp(store_.GetBytes(A, Key.Column), store_.GetBytes(B, Key.Column));
        break;
    }
  }
  return Key.Descending ? -r : r;
}

// The first key that differs decides. A negative KeyCount compares by all keys, and one larger
// than the list is cut to its length; with no keys all rows are equal.
int TDataSet::CompareRows(TRecordId A, TRecordId B, const std::vector<TSortKey>& Keys, int KeyCount) const {
  int n =
      KeyCount < 0 ? static_cast<int>(Keys.size()) : std::min<int>(KeyCount, static_cast<int>(Keys.size()));
  for (int i = 0; i < n; ++i)
    if (int r = CompareCells(A, B, Keys[i])) return r;
  return 0;
}

// Must order a row against key values just as CompareCells orders two rows, nulls and direction
// included, or the binary search in LowerBound lands in the wrong place. Fewer values than keys
// compares by the leading keys only.
int TDataSet::CompareRowWithKey(TRecordId Row, const std::vector<Variant>& Values,
                                const std::vector<TSortKey>& Keys, bool PartialLast) const {
  std::size_t n = std::min(Values.size(), Keys.size());
  for (std::size_t i = 0; i < n; ++i) {
    const TSortKey& key = Keys[i];
    const Variant& value = Values[i];
    bool nullCell = store_.IsNull(Row, key.Column);
    bool nullKey = VarIsNull(value) || VarIsEmpty(value);
    int r = 0;
    if (nullCell || nullKey) {
      r = nullCell == nullKey ? 0 : (nullCell ? -1 : 1);
    } else {
      switch (store_.ColumnKind(key.Column)) {
        case TStoreKind::Integer:
          // A boolean key is turned into 1 or 0 first, so it is compared in the form of the stored
          // integer.
          if (store_.ColumnType(key.Column) == ftBoolean)
            r = Cmp<Int64>(store_.GetInt(Row, key.Column), value.AsBoolean() ? 1 : 0);
          else
            r = CompareIntegerCell(store_.GetInt(Row, key.Column), value);
          break;
        case TStoreKind::Currency:
          // The cell holds the scaled integer of the currency, so the key is scaled too and the
          // comparison stays exact.
          r = Cmp(store_.GetInt(Row, key.Column), value.AsCurrency().Scaled());
          break;
        case TStoreKind::Float:
          r = Cmp(store_.GetFloat(Row, key.Column), value.AsDouble());
          break;
        case TStoreKind::DateTime:
          r = Cmp(store_.GetFloat(Row, key.Column), value.AsDateTime());
          break;
        case TStoreKind::Text: {
          std::u16string_view cell = store_.GetText(Row, key.Column);
          String text = value.AsString();
          // Only the last value given may match as a prefix: for the key "Sm" the cell "Smith" is
          // cut to "Sm" and counts as equal. A cell shorter than the key is compared whole.
          if (PartialLast && i + 1 == n && cell.size() > text.size()) cell = cell.substr(0, text.size());
          r = CollateCompare(cell, text, key.CaseInsensitive);
          r = r < 0 ? -1 : (r > 0 ? 1 : 0);
          break;
        }
        default:
          r = Cmp(store_.GetBytes(Row, key.Column), std::string_view(value.AsAnsiString()));
          break;
      }
    }
    if (key.Descending) r = -r;
    if (r != 0) return r;
  }
  return 0;
}

// Position of the first row in the view that does not sort before the values, or the view's size
// when all do. It needs a view sorted by sortKeys_; the row found need not match, so the caller
// has to compare it.
Int64 TDataSet::LowerBound(const std::vector<Variant>& Values, bool PartialLast) const {
  const std::vector<TRecordId>& view = View();
  auto it = std::partition_point(view.begin(), view.end(), [&](TRecordId row) {
    return CompareRowWithKey(row, Values, sortKeys_, PartialLast) < 0;
  });
  return it - view.begin();
}

// Without sort keys the order is that of the record ids. With keys, SortRowsByCodes is tried
// first, and the comparing sort runs only when it returns false.
void TDataSet::SortOrder() {
  if (sortKeys_.empty()) {
    SortRowIds(order_, store_.IdCount());
    return;
  }
  if (SortRowsByCodes(store_, sortKeys_, order_)) return;
  std::sort(order_.begin(), order_.end(), [&](TRecordId a, TRecordId b) {
    if (int r = CompareRows(a, b, sortKeys_)) return r < 0;
    return a < b;  // equal keys keep the fetched order
  });
}

// Collects the ids of the records not deleted, then sorts, then filters: the view takes its
// sequence from order_, so the filter has to come last.
void TDataSet::RebuildOrder() {
  order_.clear();
  order_.reserve(store_.LiveCount());
  for (TRecordId row = 0; row < store_.IdCount(); ++row)
    if (!store_.IsDeleted(row)) order_.push_back(row);
  SortOrder();
  ApplyFilter();
}

// A closed dataset only stores the keys. An open one sorts again and stays on the same record,
// wherever that now stands.
void TDataSet::SetSortKeys(std::vector<TSortKey> Keys) {
  if (!Active()) {
    sortKeys_ = std::move(Keys);
    return;
  }
  CheckBrowseMode();
  // Taken before sorting, since the record id survives the new order and the position does not.
  TRecordId row = CurrentRow();
  sortKeys_ = std::move(Keys);
  SortOrder();
  ApplyFilter();
  Int64 pos = row != kNoRecord ? PositionOfRow(row) : 0;
  // Asks for the record in the middle of the window: with 9 buffered rows that is row 4, counted
  // from 0. A record no longer in view falls back to the first position.
  ResyncAt(pos < 0 ? 0 : pos, (bufferCount_ - 1) / 2);
}

// Position of a record in the current view, or -1. rowPositions_ caches positions by record id,
// and only those below positionsKnownBefore_ count as current; each answer is also checked against
// the view, so a leftover entry of a hidden record is not taken for a position.
Int64 TDataSet::PositionOfRow(TRecordId Row) const {
  const std::vector<TRecordId>& view = View();
  auto held = [&](Int64 Pos) { return Pos >= 0 && static_cast<std::size_t>(Pos) < view.size() && view[Pos] == Row; };
  if (Row >= store_.IdCount()) return -1;
  if (rowPositions_.size() < store_.IdCount()) rowPositions_.resize(store_.IdCount(), kNoRecord);
  const Int64 known = rowPositions_[Row];
  if (held(known) && static_cast<std::size_t>(known) < positionsKnownBefore_) return known;
  // Deleting records from the last selected one backwards asks for positions before each removal,
  // which stay known: only the positions after the first change are counted again.
  for (std::size_t i = std::min(positionsKnownBefore_, view.size()); i < view.size(); ++i)
    rowPositions_[view[i]] = static_cast<std::uint32_t>(i);
  positionsKnownBefore_ = view.size();
  // The position is unsigned: -1 must not take its type and turn into a position past the end.
  return held(rowPositions_[Row]) ? static_cast<Int64>(rowPositions_[Row]) : Int64{-1};
}

// Returns the position in the view where the row was put. With sort keys RequestedPos is ignored
// and the keys decide; the row must not be in the order yet.
Int64 TDataSet::InsertRowInOrder(TRecordId Row, Int64 RequestedPos) {
  OrderChanged();
  std::vector<TRecordId>& view = filtered_ ? view_ : order_;
  Int64 viewPos;
  if (!sortKeys_.empty()) {
    // True for the rows that belong before Row. Equal keys fall back to the record id as in
    // SortOrder, so an inserted row lands where a full sort would put it.
    auto after = [&](TRecordId other) {
      int r = CompareRows(other, Row, sortKeys_);
      return r < 0 || (r == 0 && other < Row);
    };
    // With a filter on, both lists take the row, each at its own position, as the view holds only
    // some of the records.
    if (filtered_) order_.insert(std::partition_point(order_.begin(), order_.end(), after), Row);
    auto it = std::partition_point(view.begin(), view.end(), after);
    viewPos = it - view.begin();
    view.insert(it, Row);
    return viewPos;
  }
  // In a view of 3 rows a request of 10 becomes 3, the end, and -1 becomes 0.
  viewPos = std::clamp<Int64>(RequestedPos, 0, static_cast<Int64>(view.size()));
  if (filtered_) {
    // Before the record that stood at that place, in the unfiltered order too.
    auto at = viewPos < static_cast<Int64>(view_.size())
                  ? std::find(order_.begin(), order_.end(), view_[viewPos])
                  : order_.end();
    order_.insert(at, Row);
  }
  // Comes after the insertion into order_, which still had to read the row standing at viewPos.
  view.insert(view.begin() + viewPos, Row);
  return viewPos;
}

// ViewPos is a hint: when the row stands there it is removed directly, and the cached positions
// before it stay valid. Otherwise the whole view is searched and all positions are given up.
void TDataSet::RemoveRowFromOrder(TRecordId Row, Int64 ViewPos) {
  std::vector<TRecordId>& view = filtered_ ? view_ : order_;
  if (ViewPos >= 0 && ViewPos < static_cast<Int64>(view.size()) && view[ViewPos] == Row) {
    OrderChangedFrom(ViewPos);
    view.erase(view.begin() + ViewPos);
  } else {
    OrderChanged();
    view.erase(std::remove(view.begin(), view.end(), Row), view.end());
  }
  if (filtered_) order_.erase(std::remove(order_.begin(), order_.end(), Row), order_.end());
}

// ---- Filter ----

void TDataSet::CompileFilter() {
  filterExpr_.reset();
  if (!Trim(filterText_).empty()) filterExpr_ = TFilterExpression::Compile(filterText_, this, filterOptions_);
}

// A row must pass both the expression and the OnFilterRecord handler, when present; the handler is
// not asked about a row the expression refused.
bool TDataSet::RowPassesFilter(TRecordId Row) {
  if (filterExpr_) {
    std::vector<Variant> calc;
    bool calcDone = false;
    // Calculated values are worked out at the first field that asks for them and reused for the
    // rest of this row, so an expression that asks for none does not pay for them.
    auto other = [&](const TField* field) -> Variant {
      if (!calcDone) {
        GetCalcFields(calc, Row, nullptr);
        calcDone = true;
      }
      std::size_t slot = static_cast<std::size_t>(field->slot_);
      return slot < calc.size() ? calc[slot] : Null();
    };
    if (!filterExpr_->Evaluate(store_, Row, other)) return false;
  }
  if (OnFilterRecord) {
    std::vector<Variant> calc;
    GetCalcFields(calc, Row, nullptr);
    // While the handler runs, temp_ makes this row the one being looked at and the state is
    // dsFilter. Both are put back on either way out, or the dataset would stay on the filtered row
    // after an exception.
    TRecordRef saved = temp_;
    TDataSetState old = SetTempState(dsFilter);
    temp_ = {Row, nullptr, &calc};
    bool accept = true;
    try {
      OnFilterRecord(this, accept);
    } catch (...) {
      temp_ = saved;
      RestoreState(old);
      throw;
    }
    temp_ = saved;
    RestoreState(old);
    return accept;
  }
  return true;
}

// Without filtering view_ stays empty, because order_ itself then serves as the view. Must run
// after each change to order_, the expression or filtered_.
void TDataSet::ApplyFilter() {
  OrderChanged();
  view_.clear();
  if (!filtered_) return;
  view_.reserve(order_.size());
  if (!filterExpr_ && !OnFilterRecord) {
    view_ = order_;
    return;
  }
  for (TRecordId row : order_)
    if (RowPassesFilter(row)) view_.push_back(row);
}

void TDataSet::SetFilter(const String& Value) {
  if (Active()) {
    CheckBrowseMode();
    // Compiled into a local first: an expression that does not compile raises here and leaves the
    // old text and filter in force.
    std::unique_ptr<TFilterExpression> expr;
    if (!Trim(Value).empty()) expr = TFilterExpression::Compile(Value, this, filterOptions_);
    filterText_ = Value;
    filterExpr_ = std::move(expr);
    if (filtered_) {
      ApplyFilter();
      First();
    }
  } else {
    filterText_ = Value;
  }
}

void TDataSet::SetFiltered(bool Value) {
  if (filtered_ == Value) return;
  if (Active()) {
    // Checked before the flag changes, so a refusal leaves flag and view in agreement.
    CheckBrowseMode();
    filtered_ = Value;
    ApplyFilter();
    First();
  } else {
    filtered_ = Value;
  }
}

void TDataSet::SetFilterOptions(TFilterOptions Value) {
  if (filterOptions_ == Value) return;
  filterOptions_ = Value;
  if (Active()) {
    CheckBrowseMode();
    CompileFilter();
    if (filtered_) {
      ApplyFilter();
      First();
    }
  }
}
