/*
 * Keeps a provider's records in a local store and adds sort orders and key searches to them. On
 * opening, InternalInitFieldDefs takes a snapshot that InternalOpen then moves into the store, so
 * they must run in that order; CreateDataSet opens without a provider by raising creating_ for the
 * length of the call. The index properties become sort keys through ApplyIndex, and the Find and
 * Goto methods search by those keys, the latter with values from the key buffer.
 */
#include "platform/data/ClientDataSet.h"

#include "platform/data/DBConsts.h"
#include "platform/data/FieldTypes.h"
#include "platform/rtl/StrUtils.h"

TRENVIK_PUBLISHED(TClientDataSet) {
  P.Property("IndexFieldNames", &TClientDataSet::IndexFieldNames, &TClientDataSet::SetIndexFieldNames);
  P.Property("IndexName", &TClientDataSet::IndexName, &TClientDataSet::SetIndexName);
  P.Property("ProviderName", &TClientDataSet::ProviderName, &TClientDataSet::SetProviderName);
  P.Property("ReadOnly", &TClientDataSet::ReadOnly, &TClientDataSet::SetReadOnly).Default(false);
}

TClientDataSet::TClientDataSet(TComponent* AOwner)
    : TDataSet(AOwner), indexDefs_(std::make_unique<TIndexDefs>(this)) {}

TClientDataSet::~TClientDataSet() {
  Destroying();
  // Closed here while this class's InternalClose and snapshot_ still exist; by the time the base
  // destructor runs they are gone.
  Close();
  SetProvider(nullptr);
}

void TClientDataSet::SetProviderName(const String& Value) {
  CheckInactive();
  providerName_ = Value;
}

// A provider set directly wins over the name. The name is looked up in the owner on each call, so
// a provider added later is found; no match, or a component of another class, gives null.
TDataSetProvider* TClientDataSet::Provider() const {
  if (provider_) return provider_;
  if (providerName_.empty() || !Owner()) return nullptr;
  return dynamic_cast<TDataSetProvider*>(Owner()->FindComponent(providerName_));
}

void TClientDataSet::SetProvider(TDataSetProvider* Value) {
  provider_ = Value;
}

void TClientDataSet::InternalInitFieldDefs() {
  if (creating_) return;
  TDataSetProvider* provider = Provider();
  if (!provider) {
    // Without a provider, a closed dataset keeps the field definitions it already has, unless it
    // is still loading; otherwise the lack of a provider is an error.
    if (!Active() && FieldDefs()->Count() > 0 && !ComponentState().Contains(csLoading)) return;
    DatabaseError(S(DBConsts::SNoProvider), this);
  }
  provider->GetSnapshot(FieldDefs(), snapshot_, &fieldProps_);
  providerReadOnly_ = provider->Options().Contains(poReadOnly);
}

void TClientDataSet::InternalOpen() {
  if (!creating_) {
    // Checked before the store is replaced: a snapshot of three columns under four definitions
    // raises and leaves the store alone.
    if (snapshot_.ColumnCount() != FieldDefs()->Count()) DatabaseError(S(DBConsts::SNoProvider), this);
    Store() = std::move(snapshot_);
    // A store that was moved from is not to be relied on, so an empty one takes its place.
    snapshot_ = TRecordStore();
  } else {
    providerReadOnly_ = false;
  }
  // The provider's display settings go only to fields the dataset made itself; fields set up in
  // advance keep their own. Names without a field are skipped.
  if (DefaultFields()) {
    for (const TFieldProps& p : fieldProps_) {
      TField* f = FindField(p.FieldName);
      if (!f) continue;
      f->SetDisplayLabel(p.DisplayLabel);
      f->SetDisplayWidth(p.DisplayWidth);
      f->SetVisible(p.Visible);
      f->SetReadOnly(p.ReadOnly);
      f->SetRequired(p.Required);
      f->SetAlignment(p.Alignment);
      f->SetEditMask(p.EditMask);
      if (auto* n = dynamic_cast<TNumericField*>(f)) {
        n->SetDisplayFormat(p.DisplayFormat);
        n->SetEditFormat(p.EditFormat);
      } else if (auto* d = dynamic_cast<TDateTimeField*>(f)) {
        d->SetDisplayFormat(p.DisplayFormat);
      }
    }
  }
  ApplyIndex();
}

void TClientDataSet::InternalClose() { snapshot_ = TRecordStore(); }

void TClientDataSet::InternalRefresh() {
  // Returning here leaves the store as it stands, which EmptyDataSet depends on.
  if (skipRefetch_ || creating_) return;
  TDataSetProvider* provider = Provider();
  if (!provider) return;
  TFieldDefs defs(nullptr);
  // Fetched into a local store first, so a failed fetch or a changed column count leaves the
  // present records in place.
  TRecordStore fresh;
  provider->GetSnapshot(&defs, fresh, nullptr);
  if (fresh.ColumnCount() != Store().ColumnCount()) DatabaseError(S(DBConsts::SNoProvider), this);
  Store() = std::move(fresh);
}

std::vector<int> TClientDataSet::RefreshKeyColumns() const {
  std::vector<int> columns;
  for (int c = 0; c < Store().ColumnCount(); ++c)
    if (Store().ColumnKind(c) != TStoreKind::Bytes) columns.push_back(c);
  return columns;
}

bool TClientDataSet::GetCanModify() const { return !providerReadOnly_; }

void TClientDataSet::CreateDataSet() {
  CheckInactive();
  // Must go down again on both paths: left up, it would make later openings and refreshes pass the
  // provider by.
  creating_ = true;
  try {
    Open();
  } catch (...) {
    creating_ = false;
    throw;
  }
  creating_ = false;
}

void TClientDataSet::EmptyDataSet() {
  CheckActive();
  CheckBrowseMode();
  Store().Clear();
  // Keeps Refresh from fetching again the records just cleared; it is lowered on failure too, so
  // that later refreshes do fetch.
  skipRefetch_ = true;
  try {
    Refresh();
  } catch (...) {
    skipRefetch_ = false;
    throw;
  }
  skipRefetch_ = false;
}

// ---- Indexes ----

std::vector<TSortKey> TClientDataSet::IndexKeys() const {
  // IndexFieldNames comes first and sorts ascending with case respected. Otherwise the named index
  // decides field by field: with fields A and B and only B in DescFields, A ascends and B
  // descends, while ixDescending turns both. With neither name set the list is empty.
  std::vector<TSortKey> keys;
  auto add = [&](const String& name, bool desc, bool ci) {
    TField* f = FieldByName(name);
    int col = FieldColumn(f);
    // A field without a column in the store has nothing to sort by.
    if (col < 0)
      DatabaseErrorFmt("Field '%s' cannot be used in an index", {f->DisplayName()},
                       const_cast<TClientDataSet*>(this));
    keys.push_back({col, desc, ci});
  };
  if (!indexFieldNames_.empty()) {
    for (const String& name : SplitFieldNames(indexFieldNames_)) add(name, false, false);
  } else if (!indexName_.empty()) {
    TIndexDef* def = indexDefs_->FindIndexDef(indexName_);
    if (!def) DatabaseErrorFmt(DBConsts::SIndexNotFound, {indexName_}, const_cast<TClientDataSet*>(this));
    std::vector<String> desc = SplitFieldNames(def->DescFields());
    std::vector<String> ci = SplitFieldNames(def->CaseInsFields());
    auto listed = [](const std::vector<String>& list, const String& name) {
      for (const String& n : list)
        if (AnsiSameText(n, name)) return true;
      return false;
    };
    for (const String& name : SplitFieldNames(def->Fields()))
      add(name, def->Options().Contains(ixDescending) || listed(desc, name),
          def->Options().Contains(ixCaseInsensitive) || listed(ci, name));
  }
  return keys;
}

void TClientDataSet::ApplyIndex() { SetSortKeys(IndexKeys()); }

void TClientDataSet::SetIndexFieldNames(const String& Value) {
  indexFieldNames_ = Value;
  // The two index properties exclude each other: setting either clears the other, even when the
  // new value is empty.
  indexName_.clear();
  if (Active()) ApplyIndex();
}

void TClientDataSet::SetIndexName(const String& Value) {
  // Called for the error an unknown name raises, before anything changes. On a closed dataset the
  // name is taken unchecked and looked up on opening.
  if (Active() && !Value.empty()) indexDefs_->Find(Value);
  indexName_ = Value;
  indexFieldNames_.clear();
  if (Active()) ApplyIndex();
}

TField* TClientDataSet::IndexFields(int Index) const {
  if (Index < 0 || Index >= IndexFieldCount())
    DatabaseError(S(DBConsts::SFieldIndexError), const_cast<TClientDataSet*>(this));
  // Sort keys count columns from 0 and field numbers start at 1.
  return FieldByNumber(SortKeys()[Index].Column + 1);
}

void TClientDataSet::CheckIndex() const {
  if (SortKeys().empty()) DatabaseError(S(DBConsts::SNoFieldIndexes), const_cast<TClientDataSet*>(this));
}

Int64 TClientDataSet::SearchKey(const std::vector<Variant>& Values, bool Nearest, bool& Found) {
  CheckIndex();
  // Values beyond the number of sort keys are dropped: three values against two keys become two.
  // Fewer values than keys search by the leading keys alone.
  std::vector<Variant> values(Values.begin(), Values.begin() + std::min(Values.size(), SortKeys().size()));
  Int64 pos = LowerBound(values, false);
  Int64 count = RecordCount();
  Found = pos < count && CompareRowWithKey(VisibleRow(pos), values, SortKeys(), false) == 0;
  // Past the end the nearest record is the last one: with 5 records, position 5 becomes 4. An
  // empty dataset gives -1, which FindNearest takes as nowhere to go.
  if (Nearest && pos >= count) pos = count - 1;
  return pos;
}

bool TClientDataSet::FindKey(const std::vector<Variant>& KeyValues) {
  CheckBrowseMode();
  bool found = false;
  Int64 pos = SearchKey(KeyValues, false, found);
  // A failed search leaves the cursor where it was.
  if (!found) return false;
  GotoPosition(pos);
  return true;
}

void TClientDataSet::FindNearest(const std::vector<Variant>& KeyValues) {
  CheckBrowseMode();
  bool found = false;
  Int64 pos = SearchKey(KeyValues, true, found);
  if (pos < 0) return;
  GotoPosition(pos);
}

void TClientDataSet::SetKey() {
  CheckBrowseMode();
  // Starts a new key from nulls with nothing assigned, where EditKey keeps the former one.
  KeyBuffer().Values.assign(Store().ColumnCount(), Null());
  KeyBuffer().Assigned.assign(Store().ColumnCount(), false);
  SetState(dsSetKey);
  DataEvent(deDataSetChange, 0);
}

void TClientDataSet::EditKey() {
  CheckBrowseMode();
  // Reset only when the buffer does not fit the store's columns; otherwise the values of the last
  // search stay for editing.
  if (KeyBuffer().Values.size() != static_cast<std::size_t>(Store().ColumnCount())) {
    KeyBuffer().Values.assign(Store().ColumnCount(), Null());
    KeyBuffer().Assigned.assign(Store().ColumnCount(), false);
  }
  SetState(dsSetKey);
  DataEvent(deDataSetChange, 0);
}

// With keyFieldCount_ above 0 that many leading keys are taken, assigned or not; otherwise the
// list stops at the first unassigned key. For keys A, B and C with A and C assigned, only A is
// used, while a count of 2 takes A and B.
std::vector<Variant> TClientDataSet::KeyValuesFromBuffer() const {
  std::vector<Variant> values;
  const std::vector<TSortKey>& keys = SortKeys();
  const TRecordValues& buffer = const_cast<TClientDataSet*>(this)->KeyBuffer();
  for (std::size_t i = 0; i < keys.size(); ++i) {
    std::size_t col = static_cast<std::size_t>(keys[i].Column);
    if (keyFieldCount_ > 0) {
      if (static_cast<int>(i) >= keyFieldCount_) break;
    } else if (col >= buffer.Assigned.size() || !buffer.Assigned[col]) {
      break;
    }
    values.push_back(col < buffer.Values.size() ? buffer.Values[col] : Null());
  }
  return values;
}

bool TClientDataSet::GotoKey() {
  // Read before CheckBrowseMode leaves the key-entry state, so the search does not depend on what
  // that does to the buffer.
  std::vector<Variant> values = KeyValuesFromBuffer();
  CheckBrowseMode();
  return FindKey(values);
}

void TClientDataSet::GotoNearest() {
  // Copied out first for the same reason as in GotoKey; here a key without an exact match still
  // moves the cursor, if there are records.
  std::vector<Variant> values = KeyValuesFromBuffer();
  CheckBrowseMode();
  FindNearest(values);
}
