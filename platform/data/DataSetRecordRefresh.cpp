// TDataSet: one record read again from the source or dropped after the source deleted it, without
// reading the whole result again, and the record of those changes that lets a control that copied
// the records follow them instead of copying everything again.
#include "platform/data/DBConsts.h"
#include "platform/data/DataSet.h"

namespace {

// Changes further back than this are not worth following record by record.
constexpr std::size_t kRememberedRecordChanges = 64;

}  // namespace

bool TDataSet::InternalRefreshRecord(TRecordId, const std::vector<TField*>&, TRecordValues&) {
  DatabaseError(u"The dataset cannot read one record again from its source", this);
}

Int64 TDataSet::FindKeyedRecord(const String& KeyFields, const Variant& KeyValues, std::vector<TField*>& Keys) {
  CheckBrowseMode();
  GetFieldList(Keys, KeyFields);
  return FindRecord(Keys, KeyValues, {});
}

bool TDataSet::RefreshRecord(const String& KeyFields, const Variant& KeyValues) {
  std::vector<TField*> keys;
  const Int64 pos = FindKeyedRecord(KeyFields, KeyValues, keys);
  if (pos < 0) return false;
  const TRecordId row = View()[static_cast<std::size_t>(pos)];
  TRecordValues values;
  values.Row = row;
  values.Values.assign(static_cast<std::size_t>(store_.ColumnCount()), Null());
  if (!InternalRefreshRecord(row, keys, values)) {
    DropRow(row, pos);
    return false;
  }
  const UInt64 before = ContentGeneration();
  const TRecordId current = CurrentRow();
  const int window = activeRecord_;
  for (int c = 0; c < store_.ColumnCount(); ++c) store_.SetValue(row, c, values.Values[static_cast<std::size_t>(c)]);
  const Int64 placed = PlaceRefreshedRow(row, pos);
  RememberRecordChange(before, {BookmarkOfRow(row), pos, placed});
  if (current == row && placed < 0) {
    // The current record left the view: the one after it takes its place, as after a delete.
    DoBeforeScroll();
    ResyncAt(pos < ViewSize() ? pos : ViewSize() - 1, window);
    DoAfterScroll();
    return false;
  }
  const Int64 currentPos = current == kNoRecord ? 0 : PositionOfRow(current);
  ResyncAt(currentPos < 0 ? 0 : currentPos, window);
  return placed >= 0;
}

bool TDataSet::DropRecord(const String& KeyFields, const Variant& KeyValues) {
  std::vector<TField*> keys;
  const Int64 pos = FindKeyedRecord(KeyFields, KeyValues, keys);
  if (pos < 0) return false;
  DropRow(View()[static_cast<std::size_t>(pos)], pos);
  return true;
}

void TDataSet::DropRow(TRecordId Row, Int64 ViewPos) {
  const TRecordId current = CurrentRow();
  const int window = activeRecord_;
  const bool wasCurrent = current == Row;
  if (wasCurrent) DoBeforeScroll();
  const UInt64 before = ContentGeneration();
  RemoveRowFromOrder(Row, ViewPos);
  store_.DeleteRow(Row);
  RememberRecordChange(before, {BookmarkOfRow(Row), ViewPos, -1});
  if (wasCurrent) {
    ResyncAt(ViewPos < ViewSize() ? ViewPos : ViewSize() - 1, window);
    DoAfterScroll();
    return;
  }
  const Int64 currentPos = current == kNoRecord ? 0 : PositionOfRow(current);
  ResyncAt(currentPos < 0 ? 0 : currentPos, window);
}

Int64 TDataSet::PlaceRefreshedRow(TRecordId Row, Int64 ViewPos) {
  Int64 pos = ViewPos;
  if (!sortKeys_.empty()) {
    RemoveRowFromOrder(Row, ViewPos);
    pos = InsertRowInOrder(Row, ViewPos);
  }
  if (!filtered_ || RowPassesFilter(Row)) return pos;
  // Hidden, not gone: the record stays in the unfiltered order for when the filter goes.
  OrderChangedFrom(pos);
  view_.erase(view_.begin() + pos);
  return -1;
}

void TDataSet::RememberRecordChange(UInt64 Before, TRecordChange Change) {
  if (recordChanges_.size() == kRememberedRecordChanges) recordChanges_.pop_front();
  recordChanges_.push_back({Before, ContentGeneration(), std::move(Change)});
}

bool TDataSet::RecordChangesSince(UInt64 Generation, std::vector<TRecordChange>& Changes) const {
  Changes.clear();
  const UInt64 now = ContentGeneration();
  if (Generation == now) return true;
  // The changes must follow one another with nothing else between them, up to now.
  auto first = recordChanges_.begin();
  while (first != recordChanges_.end() && first->Before != Generation) ++first;
  UInt64 reached = Generation;
  for (auto it = first; it != recordChanges_.end(); ++it) {
    if (it->Before != reached) return false;
    Changes.push_back(it->Change);
    reached = it->After;
  }
  if (reached == now) return true;
  Changes.clear();
  return false;
}
