// TDataSet: Locate, Lookup and FieldValues.
#include <algorithm>
#include <cmath>

#include "platform/data/DBConsts.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "platform/data/TextFold.h"
#include "platform/rtl/ScopeExit.h"

namespace {
// One key field's test, prepared once for the whole scan.
struct KeyMatcher {
  // Fields of Fields and keys pair up by index; column is the store column, or negative for a
  // field the store doesn't hold, which is then matched through matchOther.
  const TField* field = nullptr;
  int column = -1;
  TStoreKind kind = TStoreKind::Text;
  // A Null or Empty key matches null cells and nothing else, so a null never equals a value.
  bool nullKey = false;
  bool caseInsensitive = false;
  bool partial = false;
  String text;  // folded when case-insensitive
  // Holds whole numbers, booleans as 0 or 1, and currency in its scaled integer form, so these
  // kinds compare exactly.
  Int64 integer = 0;
  double number = 0;
  // Cleared when the key can't equal an integer cell, such as 2.5; the cell test then fails
  // without looking at integer.
  bool integral = true;
  Variant value;
};

// Gives the key at index its value. A single value for several fields goes to the first and leaves
// the rest Null: 5 for "A;B" looks for A = 5 with B null. An array shorter than the field list
// also yields Null for the fields it doesn't reach.
Variant KeyValue(const Variant& values, std::size_t index, std::size_t count) {
  if (count == 1 && !VarIsArray(values)) return values;
  if (!VarIsArray(values)) {
    if (index == 0) return values;
    return Null();
  }
  int low = VarArrayLowBound(values, 1);
  int high = VarArrayHighBound(values, 1);
  // Arrays may start at any bound: for bounds 1..2, index 0 reads element 1.
  int i = low + static_cast<int>(index);
  if (i > high) return Null();
  return values.Element(i);
}
}  // namespace

// Returns the position in View(), not a record id, or -1 when nothing matches. Key values are
// converted to the column's kind once, before the scan, so a value that won't convert can raise
// before a row is examined. The first match in view order wins, and an empty field list matches
// the first row.
Int64 TDataSet::FindRecord(const std::vector<TField*>& Fields, const Variant& Values,
                           TLocateOptions Options) {
  std::vector<KeyMatcher> keys(Fields.size());
  for (std::size_t i = 0; i < Fields.size(); ++i) {
    KeyMatcher& k = keys[i];
    k.field = Fields[i];
    k.column = FieldColumn(Fields[i]);
    k.value = KeyValue(Values, i, Fields.size());
    k.nullKey = VarIsNull(k.value) || VarIsEmpty(k.value);
    k.caseInsensitive = Options.Contains(loCaseInsensitive);
    k.partial = Options.Contains(loPartialKey);
    if (k.column < 0) {
      if (!k.nullKey && VarIsStr(k.value)) {
        k.text = k.caseInsensitive ? FoldText(k.value.AsString()) : k.value.AsString();
      }
      continue;
    }
    k.kind = store_.ColumnKind(k.column);
    if (k.nullKey) continue;
    switch (k.kind) {
      case TStoreKind::Text:
        k.text = k.caseInsensitive ? FoldText(k.value.AsString()) : k.value.AsString();
        break;
      case TStoreKind::Integer:
        if (store_.ColumnType(k.column) == ftBoolean) {
          k.integer = k.value.AsBoolean() ? 1 : 0;
        } else {
          k.number = k.value.AsDouble();
          // The bound stays just below the Int64 maximum of about 9.22e18, because casting a
          // larger double would be undefined. A key of 7.0 becomes 7; 7.5 or 1e19 clears integral.
          k.integral = std::trunc(k.number) == k.number && std::fabs(k.number) < 9.2e18;
          k.integer = k.integral ? static_cast<Int64>(k.number) : 0;
        }
        break;
      case TStoreKind::Currency:
        k.integer = k.value.AsCurrency().Scaled();
        break;
      case TStoreKind::Float:
        k.number = k.value.AsDouble();
        break;
      case TStoreKind::DateTime:
        k.number = k.value.AsDateTime();
        break;
      case TStoreKind::Bytes:
        // Byte columns compare against the original value in matchCell, so no text form is
        // prepared.
        k.text = String();
        break;
    }
  }

  // Tests a stored cell. Nulls are settled first, so the typed reads below see non-null cells;
  // case and partial options affect text columns only.
  auto matchCell = [&](const KeyMatcher& k, TRecordId row) -> bool {
    if (store_.IsNull(row, k.column)) return k.nullKey;
    if (k.nullKey) return false;
    switch (k.kind) {
      case TStoreKind::Text: {
        std::u16string_view cell = store_.GetText(row, k.column);
        return k.caseInsensitive ? FoldedMatch(cell, k.text, k.partial) : ExactMatch(cell, k.text, k.partial);
      }
      case TStoreKind::Integer:
        if (store_.ColumnType(k.column) == ftBoolean) return store_.GetInt(row, k.column) == k.integer;
        return k.integral && store_.GetInt(row, k.column) == k.integer;
      case TStoreKind::Currency:
        return store_.GetInt(row, k.column) == k.integer;
      case TStoreKind::Float:
      case TStoreKind::DateTime:
        return store_.GetFloat(row, k.column) == k.number;
      case TStoreKind::Bytes:
        return store_.GetBytes(row, k.column) == k.value.AsAnsiString();
    }
    return false;
  };

  // Tests a value computed for a field outside the store. If either side is a string, both are
  // compared as text under the same case and partial rules; otherwise the Variants are compared
  // directly, and kinds that can't be compared count as no match.
  auto matchOther = [&](const KeyMatcher& k, const Variant& v) -> bool {
    bool nullValue = VarIsNull(v) || VarIsEmpty(v);
    if (nullValue || k.nullKey) return nullValue && k.nullKey;
    if (VarIsStr(v) || VarIsStr(k.value)) {
      String cell = v.AsString();
      if (k.caseInsensitive) return FoldedMatch(cell, FoldText(k.value.AsString()), k.partial);
      return ExactMatch(cell, k.value.AsString(), k.partial);
    }
    try {
      return v == k.value;
    } catch (const EVariantError&) {
      return false;
    }
  };

  const std::vector<TRecordId>& view = View();
  for (std::size_t pos = 0; pos < view.size(); ++pos) {
    TRecordId row = view[pos];
    bool ok = true;
    std::vector<Variant> calc;
    // Calculated values are fetched at most once per row, and only when a key needs them. Since
    // the key loop stops at the first mismatch, listing stored fields first spares that work for
    // rows they already rule out.
    bool calcDone = false;
    for (const KeyMatcher& k : keys) {
      if (k.column >= 0) {
        ok = matchCell(k, row);
      } else {
        if (!calcDone) {
          GetCalcFields(calc, row, nullptr);
          calcDone = true;
        }
        std::size_t slot = static_cast<std::size_t>(k.field->slot_);
        // A slot beyond the computed values reads as Null, so only a null key matches it.
        ok = matchOther(k, slot < calc.size() ? calc[slot] : Null());
      }
      if (!ok) break;
    }
    if (ok) return static_cast<Int64>(pos);
  }
  return -1;
}

// DoBeforeScroll runs before the search, so it is called even when no record is found;
// DoAfterScroll follows only a successful move. On failure the method returns without resyncing.
bool TDataSet::Locate(const String& KeyFields, const Variant& KeyValues, TLocateOptions Options) {
  CheckBrowseMode();
  std::vector<TField*> fields;
  GetFieldList(fields, KeyFields);
  DoBeforeScroll();
  Int64 pos = FindRecord(fields, KeyValues, Options);
  if (pos < 0) return false;
  // The second argument is the middle buffer index, rounded down: 5 for 11 buffers, 4 for 10.
  ResyncAt(pos, (bufferCount_ - 1) / 2);
  DoAfterScroll();
  return true;
}

// Reads the result fields inside the PeekRecord callback, because they refer to the found record
// only while it runs. Without a match the callback is skipped and the result stays Null.
Variant TDataSet::Lookup(const String& KeyFields, const Variant& KeyValues, const String& ResultFields) {
  CheckBrowseMode();
  Variant result = Null();
  PeekRecord(KeyFields, KeyValues, [&] { result = FieldValues(ResultFields); });
  return result;
}

// Runs Read with the fields pointed at the first matching record, without a resync or scroll
// calls. Matching is exact, as no locate options are passed. Returns false without calling Read
// when there is no match.
bool TDataSet::PeekRecord(const String& KeyFields, const Variant& KeyValues, const std::function<void()>& Read) {
  CheckActive();
  std::vector<TField*> fields;
  GetFieldList(fields, KeyFields);
  Int64 pos = FindRecord(fields, KeyValues, {});
  if (pos < 0) return false;
  TRecordId row = View()[pos];
  std::vector<Variant> calc;
  // A lookup field into its own dataset reads the found record's lookup fields in turn, and those
  // their parents' without end over a loop in the data (a record its own parent): a record read
  // from within such a read shows its data fields only.
  if (peeking_) {
    calc.assign(static_cast<std::size_t>(calcSlots_), Null());
  } else {
    // This scope ends before Read is called, so the flag covers only the calculation of the
    // fields.
    TValueScope<bool> peeking(peeking_, true);
    GetCalcFields(calc, row, nullptr);
  }
  // The fields read the found record through the calculation state, which sends the links nothing.
  TRecordRef saved = temp_;
  TDataSetState old = SetTempState(dsCalcFields);
  temp_ = {row, nullptr, &calc};
  // temp_ points to the local calc vector, so it must be put back before this method ends. The
  // guard does so even when Read raises, and as it is declared after calc it runs while the vector
  // still exists.
  TScopeExit restore([&] {
    temp_ = saved;
    RestoreState(old);
  });
  Read();
  return true;
}

// One name gives the plain value; any other count gives an array in the order of the names.
Variant TDataSet::FieldValues(const String& FieldNames) const {
  std::vector<TField*> fields;
  GetFieldList(fields, FieldNames);
  if (fields.size() == 1) return fields[0]->Value();
  std::vector<Variant> values;
  values.reserve(fields.size());
  for (TField* f : fields) values.push_back(f->Value());
  return VarArrayOf(values);
}

void TDataSet::SetFieldValues(const String& FieldNames, const Variant& Value) {
  std::vector<TField*> fields;
  GetFieldList(fields, FieldNames);
  if (fields.size() == 1) {
    fields[0]->SetValue(Value);
    return;
  }
  // Any value that isn't an array is assigned to each of the fields, not just Null.
  if (!VarIsArray(Value)) {
    // Null for several fields clears them all.
    for (TField* f : fields) f->SetValue(Value);
    return;
  }
  int low = VarArrayLowBound(Value, 1);
  for (std::size_t i = 0; i < fields.size(); ++i)
    fields[i]->SetValue(Value.Element(low + static_cast<int>(i)));
}
