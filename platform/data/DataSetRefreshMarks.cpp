// TDataSet: the records Refresh keeps in view found again after the rows were read anew.
#include <algorithm>

#include "platform/data/DataSet.h"
#include "platform/rtl/Exceptions.h"

namespace {

// Null equals only Null; values of one store column are of one kind.
bool SameCell(const Variant& A, const Variant& B) {
  if (VarIsNull(A) || VarIsNull(B)) return VarIsNull(A) == VarIsNull(B);
  try {
    return A == B;
  } catch (const Exception&) {
    return false;
  }
}

}  // namespace

TDataSet::TRefreshMark TDataSet::MarkForRefresh(TRecordId Row, const std::vector<int>& KeyColumns) const {
  TRefreshMark mark;
  mark.Row = Row;
  for (int column : KeyColumns) mark.Key.push_back(store_.GetValue(Row, column));
  return mark;
}

Int64 TDataSet::FindMarkedRecord(const TRefreshMark& Mark, const std::vector<int>& KeyColumns, Int64 Near) const {
  if (KeyColumns.empty()) return store_.IsValid(Mark.Row) ? PositionOfRow(Mark.Row) : -1;
  const Int64 size = ViewSize();
  const auto holdsKey = [&](Int64 Pos) {
    const TRecordId row = View()[static_cast<std::size_t>(Pos)];
    for (std::size_t k = 0; k < KeyColumns.size(); ++k)
      if (KeyColumns[k] >= store_.ColumnCount() || !SameCell(store_.GetValue(row, KeyColumns[k]), Mark.Key[k]))
        return false;
    return true;
  };
  // Outwards from where it stood: it seldom moved far, and of equal records the nearest is taken.
  const Int64 start = std::clamp<Int64>(Near, 0, size);
  for (Int64 d = 0; start + d < size || start - d >= 0; ++d) {
    if (start + d < size && holdsKey(start + d)) return start + d;
    if (d > 0 && start - d >= 0 && holdsKey(start - d)) return start - d;
  }
  return -1;
}
