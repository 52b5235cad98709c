// TDataSet: stored columns read for every visible record at once, for a control that matches
// records it copied by key after the order changed, or copies them all, without walking the cursor
// over them.
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "platform/data/FieldTypes.h"

bool TDataSet::ReadIntegerColumn(const TField* Field, std::vector<Int64>& Values) const {
  if (!Active() || state_ != dsBrowse || !Field || Field->DataSet() != this) return false;
  const int column = FieldColumn(Field);
  if (column < 0 || column >= store_.ColumnCount() || store_.ColumnKind(column) != TStoreKind::Integer) return false;
  const std::vector<TRecordId>& rows = View();
  Values.resize(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (store_.IsNull(rows[i], column)) return false;
    Values[i] = store_.GetInt(rows[i], column);
  }
  return true;
}

const std::vector<TRecordId>* TDataSet::StoredRecordRows() const {
  if (!Active() || state_ != dsBrowse || calcSlots_ > 0 || BeforeScroll || AfterScroll) return nullptr;
  return &View();
}

namespace {

// Field classes whose AsVariant is the store's Variant of the cell as it is, for the field types
// the store gives that Variant kind.
bool AsVariantIsStoredValue(const TField* Field) {
  const TClass type = Field->ClassType();
  switch (Field->DataType()) {
    case ftInteger: return type == TIntegerField::StaticClass();
    case ftAutoInc: return type == TAutoIncField::StaticClass();
    case ftSmallint: return type == TSmallintField::StaticClass();
    case ftWord: return type == TWordField::StaticClass();
    case ftLargeint: return type == TLargeintField::StaticClass();
    case ftFloat: return type == TFloatField::StaticClass();
    case ftDate: return type == TDateField::StaticClass();
    case ftTime: return type == TTimeField::StaticClass();
    case ftDateTime: return type == TDateTimeField::StaticClass();
    default: return false;
  }
}

}  // namespace

int TDataSet::StoredValueColumn(const TField* Field) const {
  if (!Field || Field->DataSet() != this || !AsVariantIsStoredValue(Field)) return -1;
  const int column = FieldColumn(Field);
  if (column < 0 || column >= store_.ColumnCount() || store_.ColumnType(column) != Field->DataType()) return -1;
  return column;
}

int TDataSet::StoredTextColumn(const TField* Field) const {
  if (!Field || Field->DataSet() != this) return -1;
  const int column = FieldColumn(Field);
  if (column < 0 || column >= store_.ColumnCount() || store_.ColumnKind(column) != TStoreKind::Text) return -1;
  return column;
}
