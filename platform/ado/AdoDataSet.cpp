/*
 * Runs a statement for a dataset, reads its rows whole into a client-side record store and writes
 * edits back to one base table. RunStatement fills columns_, the field definitions are made from
 * them, and FetchRows then moves the rows over; statementFresh_ marks a run whose rows still wait
 * to be read, so that definitions and opening share one run. Saving uses the column origins in
 * columns_ to choose the table and to build the condition that finds the row again. A master link
 * feeds parameters from another dataset and reopens this one when they change.
 */
#include <algorithm>

#include "platform/ado/ADODB.h"
#include "platform/ado/AdoBinding.h"
#include "platform/ado/SqlTokens.h"
#include "platform/classes/Published.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/UserLanguage.h"

namespace {

// The auto-increment flag changes the type of Integer columns alone: an Int64 one stays ftLargeint
// and gets its protection from the read-only flag set in InternalInitFieldDefs. A type without a
// case of its own is shown as wide text.
TFieldType FieldTypeOf(const TDbColumn& c) {
  switch (c.Type) {
    case TDbType::Integer:
      return c.AutoIncrement ? ftAutoInc : ftInteger;
    case TDbType::Int64:
      return ftLargeint;
    case TDbType::Float:
      return ftFloat;
    case TDbType::DateTime:
      return ftDateTime;
    case TDbType::Guid:
      return ftGuid;
    case TDbType::Boolean:
      return ftBoolean;
    case TDbType::Blob:
      return ftBlob;
    case TDbType::Memo:
      return ftMemo;
    default:
      return ftWideString;
  }
}

// Whether a row's locator is its key: a row found by other values may hold a change and not be found.
bool KeysOnly(const TDbTableInfo& Info, const std::vector<String>& Columns) {
  for (const String& name : Columns) {
    const TDbTableColumn* column = Info.Find(name);
    if (!column || !column->IsKey) return false;
  }
  // An empty list would pass the loop, yet it points to no particular row, so it does not count as
  // a key.
  return !Columns.empty();
}

// Values as the row holds them: Null only as Null, others equal as values or else as texts (a
// number typed as text reads back as a number).
bool SameValues(const std::vector<Variant>& Held, const std::vector<Variant>& Expected) {
  // ReadRow's answer is compared with this too, so a length that differs means no match, and the
  // loop may index both lists by i.
  if (Held.size() != Expected.size()) return false;
  for (size_t i = 0; i < Held.size(); ++i) {
    if (VarIsNull(Held[i]) || VarIsNull(Expected[i])) {
      if (VarIsNull(Held[i]) != VarIsNull(Expected[i])) return false;
      continue;
    }
    bool same = false;
    try {
      // Comparing kinds that do not convert to each other may throw; the texts then decide, so
      // that one odd pair does not end the whole check with an error.
      same = Held[i] == Expected[i];
    } catch (const Exception&) {
      same = VarToStr(Held[i]) == VarToStr(Expected[i]);
    }
    if (!same) return false;
  }
  return true;
}

// Another user's save came first: said in the user's language, as the program's other messages.
String RowNotFoundText() {
  return InUserLanguage(u"The row is no longer as it was read: it was changed or deleted meanwhile",
                        u"Запись уже не та, что была прочитана: её тем временем изменили или удалили. "
                        u"Изменение не сохранено");
}

}  // namespace

// Follows the master data source: copies its field values into the parameters of the same names
// and reopens the detail when any of them changed.
class TADOMasterLink : public TDetailDataLink {
 public:
  // A plain pointer is enough: the dataset owns this link through masterLink_ and outlives it.
  explicit TADOMasterLink(TCustomADODataSet* Detail) : TDetailDataLink(Detail), detail_(Detail) {}

  // True when a parameter changed.
  bool CopyParams() {
    TDataSet* master = DataSet();
    // Without an open master the parameters keep their last values, and the caller is told that
    // nothing changed.
    if (!master || !master->Active()) return false;
    bool changed = false;
    TParameters* params = detail_->Parameters();
    for (int i = 0; i < params->Count(); ++i) {
      TParameter* p = params->Items(i);
      TField* f = master->FindField(p->Name());
      // A parameter with no master field of its name stays as the program set it.
      if (!f) continue;
      Variant v = f->IsNull() ? Null() : f->AsVariant();
      bool same = false;
      try {
        // The kinds are compared before the values, so an integer 5 and a text 5 count as
        // different. When the comparison throws, same stays false and the value is copied.
        same = p->Value().Type() == v.Type() && p->Value() == v;
      } catch (const Exception&) {
      }
      if (!same) {
        // SetValue converts to the parameter's type, so an undeclared type is taken from the field
        // first. An auto-increment field gives plain ftInteger, since the parameter merely carries
        // the number.
        if (p->DataType() == ftUnknown)
          p->SetDataType(f->DataType() == ftAutoInc ? ftInteger : f->DataType());
        p->SetValue(v);
        changed = true;
      }
    }
    return changed;
  }

 protected:
  void ActiveChanged() override {
    if (Active()) Follow();
  }
  void RecordChanged(TField* Field) override {
    // A change that names its field is passed over; the detail follows when no single field is
    // named.
    if (!Field) Follow();
  }
  void CheckBrowseMode() override {}

 private:
  void Follow() {
    // CopyParams comes first on purpose: the parameters are brought up to date even while the
    // detail is closed. An open detail is reopened just when a value really changed, which spares
    // a run of the statement otherwise.
    if (!CopyParams() || !detail_->Active()) return;
    detail_->MasterChanged();
  }
  TCustomADODataSet* detail_;
};

TRENVIK_IMPLEMENT_CLASS(TCustomADODataSet)

TCustomADODataSet::TCustomADODataSet(TComponent* AOwner)
    : TDataSet(AOwner),
      parameters_(std::make_unique<TParameters>(this)),
      masterLink_(std::make_unique<TADOMasterLink>(this)) {
  // The prepared statement belongs to the connection, so it is let go when the connection is
  // freed, even if the dataset lives on.
  connection_.SetOnFreed([this] { statement_.reset(); });
}

TCustomADODataSet::~TCustomADODataSet() {
  try {
    Close();
  } catch (...) {
    // Closing cannot fail in a way the owner could act on while it is being destroyed.
  }
  // The statement goes while the connection is still known to this dataset, and the link goes
  // before the base class, since it points back here.
  statement_.reset();
  masterLink_.reset();
  if (connection_) connection_->UnRegisterClient(this);
}

// A prepared statement cannot move to another connection, so the dataset must be closed and the
// statement dropped before the switch. Setting the connection it already has passes even while the
// dataset is open.
void TCustomADODataSet::SetConnection(TADOConnection* Value) {
  if (Value == connection_) return;
  CheckInactive();
  statement_.reset();
  AdoSwitchConnection(this, connection_, Value);
}

TDataSource* TCustomADODataSet::DataSource() const {
  // The destructor resets the link before the base class is torn down; a question asked after that
  // gets null.
  return masterLink_ ? masterLink_->DataSource() : nullptr;
}

void TCustomADODataSet::SetDataSource(TDataSource* Value) { masterLink_->SetDataSource(Value); }

void TCustomADODataSet::CopyMasterParams() { masterLink_->CopyParams(); }

// A new text ends the open result and the prepared statement; the same text again changes nothing.
// The parameters are rebuilt from the text except for a procedure name, with paramCheck_ off, or
// during loading, when the stored parameters come in as a property of their own.
void TCustomADODataSet::SetCommandTextValue(const String& Value) {
  if (Value == commandText_) return;
  if (Active()) Close();
  commandText_ = Value;
  statement_.reset();
  statementFresh_ = false;
  if (paramCheck_ && commandType_ != cmdStoredProc && !ComponentState().Contains(csLoading))
    parameters_->ParseSQL(Value, true);
}

String TCustomADODataSet::StatementText() const { return AdoStatementText(commandType_, commandText_); }

TADOConnection& TCustomADODataSet::CheckConnection() {
  return AdoOpenConnection(connection_, "The dataset has no connection");
}

// Executes the statement and leaves its rows waiting for FetchRows. The master's values must be
// copied before AdoExecute, which is handed the parameters. statementFresh_ is lowered first and
// raised last, so a failure in between makes the next opening run the statement again.
void TCustomADODataSet::RunStatement() {
  TADOConnection& conn = CheckConnection();
  TDbConnection& db = conn.DbConnection();
  CopyMasterParams();
  statementFresh_ = false;
  // Prepared once per connection: opening the same statement again (a refresh) runs it again,
  // without the server parsing it and the driver reading its columns' origins anew.
  const String text = StatementText();
  if (!statement_ || text != preparedText_) {
    // The old statement is released before the new one is prepared: should Prepare fail,
    // statement_ is null and the next run prepares again, whatever preparedText_ still says.
    statement_.reset();
    statement_ = db.Prepare(text);
    // Every run of it is read whole into the store (FetchRows), at once.
    statement_->ReadRowsAsTheyArrive();
    preparedText_ = text;
  }
  TDbStatement& st = *statement_;
  AdoExecute(conn, st, *parameters_, commandTimeout_, false);
  // The descriptions are copied out of the statement because saving needs the base tables and
  // columns long after the rows were read.
  columns_.clear();
  for (int i = 0; i < st.ColumnCount(); ++i) columns_.push_back(st.Column(i));
  rowsAffected_ = static_cast<int>(st.RowsAffected());
  statementFresh_ = true;
}

void TCustomADODataSet::InternalInitFieldDefs() {
  // The run made here stays fresh, so an InternalOpen that follows reads its rows instead of
  // sending the statement a second time.
  if (!statementFresh_) RunStatement();
  if (columns_.empty()) throw EADOError("The statement returns no rows");
  FieldDefs()->Clear();
  for (size_t i = 0; i < columns_.size(); ++i) {
    const TDbColumn& c = columns_[i];
    // The server's name is kept where it can be. An expression in third place that comes as
    // count(*) is no identifier and has no base table, so it becomes COLUMN3: i is 2 there, and
    // positions are counted from 1.
    String name = c.Name;
    // An unnamed expression gets a name of its position.
    if (c.BaseTable.empty() && !IsValidIdent(name)) name = u"COLUMN" + Utf8ToString(std::to_string(i + 1));
    // Field names must differ, while a join may well return the same name repeatedly. With three
    // columns ID the first stays ID, the second becomes ID_1, and the third finds ID and ID_1
    // taken and becomes ID_2.
    String unique = name;
    for (int n = 1; FieldDefs()->IndexOf(unique) >= 0; ++n)
      unique = name + u"_" + Utf8ToString(std::to_string(n));
    TFieldType type = FieldTypeOf(c);
    // A Guid is held as text with its braces: 32 digits, 4 hyphens and 2 braces make 38
    // characters. Types other than wide text and Guid pass 0.
    int size = type == ftWideString ? c.Size : type == ftGuid ? 38 : 0;
    TFieldDef* def = FieldDefs()->Add(unique, type, size, c.Required);
    // The server gives auto-increment values, so their fields refuse edits just as computed
    // columns do; ResolveInsert and ResolveUpdate leave both out as well.
    def->SetReadOnly(c.ReadOnly || c.AutoIncrement);
  }
}

void TCustomADODataSet::InternalOpen() {
  if (!statementFresh_) RunStatement();
  FetchRows();
  // The order is built right after this with the keys known, so the open announces no second
  // change of the whole dataset (every bound list would load twice).
  SetSortKeys(ParseSortKeys(indexFieldNames_, true));
}

// Reads the remaining rows of statement_ into the store. Which getter is used depends on the kind
// of the store's column, not on the type the server reported.
void TCustomADODataSet::FetchRows() {
  TRecordStore& store = Store();
  TDbStatement& st = *statement_;
  // The smaller count keeps the loop within both sides when the store and the statement differ in
  // their number of columns.
  int columns = std::min(store.ColumnCount(), st.ColumnCount());
  std::vector<TStoreKind> kinds;
  for (int c = 0; c < columns; ++c) kinds.push_back(store.ColumnKind(c));
  // Reserve takes a total, so the rows expected are added to the ids already there. A count of
  // zero or less gives no hint, and the store grows as the rows arrive.
  if (const int rows = st.ResultRowCount(); rows > 0) store.Reserve(store.IdCount() + static_cast<std::size_t>(rows));
  while (st.Next()) {
    TRecordId row = store.AppendRow();
    for (int c = 0; c < columns; ++c) {
      if (st.IsNull(c)) {
        // A value the driver could not convert is stored as null, and its text is kept by row and
        // column. UnreadableValues shows that text, and ResolveUpdate uses the entry to leave the
        // false null out of its condition.
        if (st.Unreadable(c)) unreadable_[{row, c}] = String(st.TextView(c));
        continue;
      }
      switch (kinds[static_cast<size_t>(c)]) {
        case TStoreKind::Integer:
          // Truth values are brought to one form: a server's -1 and 1 both become 1, so that they
          // compare as equal later.
          if (store.ColumnType(c) == ftBoolean)
            store.SetInt(row, c, st.AsInt64(c) != 0 ? 1 : 0);
          else
            store.SetInt(row, c, st.AsInt64(c));
          break;
        case TStoreKind::Float:
        case TStoreKind::DateTime:
          store.SetFloat(row, c, st.AsDouble(c));
          break;
        case TStoreKind::Currency:
          store.SetValue(row, c, Variant(st.AsDouble(c)));
          break;
        case TStoreKind::Text:
          store.SetText(row, c, st.TextView(c));
          break;
        case TStoreKind::Bytes:
          store.SetValue(row, c, st.Value(c));
          break;
      }
    }
  }
  // The whole result is on the client: the drivers let the rows (and a read transaction) go with
  // the last one, and the statement stays prepared for the next opening.
  statementFresh_ = false;
}

void TCustomADODataSet::InternalClose() {
  // A statement whose rows were not read holds them (and, on a database file, its read transaction).
  if (statementFresh_) statement_.reset();
  statementFresh_ = false;
  // The order given by SetSort ends with the closing; indexFieldNames_ stays and orders the next
  // opening.
  sort_.clear();
  // The entries are filed under record ids, which mean nothing once this result is gone.
  unreadable_.clear();
}

void TCustomADODataSet::InternalRefresh() {
  // The statement runs before the store is cleared, so when the server refuses it the rows already
  // shown stay in place.
  RunStatement();
  // About as many rows come back: room for them at once, instead of growing into it again.
  const std::size_t rows = Store().IdCount();
  Store().Clear();
  unreadable_.clear();
  Store().Reserve(rows);
  FetchRows();
}

// A pending edit has to be settled before the rows are read anew, because the refresh replaces the
// record it belongs to.
void TCustomADODataSet::Requery() {
  CheckActive();
  CheckBrowseMode();
  Refresh();
  First();
}

// Controls are held still so that they do not show the empty moment between closing and opening.
// DisableControls must be matched on both paths; on failure the error still goes on to the caller.
void TCustomADODataSet::MasterChanged() {
  DisableControls();
  try {
    Close();
    Open();
  } catch (...) {
    EnableControls();
    throw;
  }
  EnableControls();
}

// Runs the statement for its effect and returns the number of rows affected. It prepares a
// statement of its own, so statement_, columns_ and the rows of an open result are not disturbed.
int TCustomADODataSet::ExecuteStatement() {
  TADOConnection& conn = CheckConnection();
  TDbConnection& db = conn.DbConnection();
  CopyMasterParams();
  std::unique_ptr<TDbStatement> st = db.Prepare(StatementText());
  AdoExecute(conn, *st, *parameters_, commandTimeout_, true);
  rowsAffected_ = static_cast<int>(st->RowsAffected());
  return rowsAffected_;
}

// ---- Sorting ----

std::vector<TSortKey> TCustomADODataSet::ParseSortKeys(const String& text, bool indexSyntax) const {
  // Serves two syntaxes: index names are split at semicolons and have no direction, a sort text is
  // split at commas and may end each part with ASC or DESC. The sort text "Name DESC, City" gives
  // Name descending, then City ascending. Empty parts are skipped, so an empty text gives no keys.
  std::vector<TSortKey> keys;
  String rest = text;
  Char separator = indexSyntax ? u';' : u',';
  size_t start = 0;
  // After the last part start is set to size + 1, which ends the loop. For "A;B" with size 3,
  // start goes 0, 2, 4.
  while (start <= rest.size()) {
    size_t end = rest.find(separator, start);
    String part = Trim(rest.substr(start, end == String::npos ? String::npos : end - start));
    start = end == String::npos ? rest.size() + 1 : end + 1;
    if (part.empty()) continue;
    bool descending = false;
    if (!indexSyntax) {
      // Just a last word of ASC or DESC is cut off, so a name with a blank survives: "Order Date"
      // stays whole, and "Order Date DESC" becomes Order Date, descending.
      size_t blank = part.find_last_of(u" \t");
      if (blank != String::npos) {
        String word = part.substr(blank + 1);
        if (SameName(word, u"DESC") || SameName(word, u"ASC")) {
          descending = SameName(word, u"DESC");
          part = Trim(part.substr(0, blank));
        }
      }
    }
    // Brackets come off after the direction, so "[Order Date] DESC" ends as Order Date.
    if (part.size() >= 2 && part.front() == '[' && part.back() == ']') part = part.substr(1, part.size() - 2);
    TField* field = FindField(part);
    int column = field ? FieldColumn(field) : -1;
    // A field that has no column in the store is refused like an unknown name, since there is
    // nothing to sort by.
    if (column < 0) throw EADOError(u"Field '" + part + u"' not found");
    TSortKey key;
    key.Column = column;
    key.Descending = descending;
    key.CaseInsensitive = true;
    keys.push_back(key);
  }
  return keys;
}

void TCustomADODataSet::SetSort(const String& Value) {
  CheckActive();
  // Parsing comes first: a wrong name throws before a pending edit is settled and before sort_
  // changes.
  std::vector<TSortKey> keys = ParseSortKeys(Value, false);
  CheckBrowseMode();
  sort_ = Value;
  // An empty sort text brings back the order of indexFieldNames_, if there is one.
  SetSortKeys(keys.empty() && !indexFieldNames_.empty() ? ParseSortKeys(indexFieldNames_, true) : keys);
}

void TCustomADODataSet::SetIndexFieldNames(const String& Value) {
  // An open dataset checks the names and sorts at once, and the new order replaces one given by
  // SetSort. A closed one may have no fields yet to look names up in, so InternalOpen parses the
  // text later.
  if (Active()) {
    std::vector<TSortKey> keys = ParseSortKeys(Value, true);
    CheckBrowseMode();
    indexFieldNames_ = Value;
    sort_.clear();
    SetSortKeys(keys);
  } else {
    indexFieldNames_ = Value;
  }
}

// ---- Writing edits back ----

String TCustomADODataSet::UpdateTable() const {
  // Edits go to a single table: the first that has a key column in the result, or else the first
  // one named at all. If a join returns orders without their key, then customers with theirs,
  // customers is chosen. An empty answer, as for a result of sums alone, makes the dataset
  // read-only.
  for (auto& c : columns_)
    if (c.IsKey && !c.BaseTable.empty()) return c.BaseTable;
  for (auto& c : columns_)
    if (!c.BaseTable.empty()) return c.BaseTable;
  return String();
}

bool TCustomADODataSet::GetCanModify() const {
  return lockType_ != ltReadOnly && cursorType_ != ctOpenForwardOnly && !UpdateTable().empty();
}

// Gives the columns and values that find a row in its table, taken from the store and so as they
// were read. A full key is used alone; otherwise the table's other comparable columns stand in for
// it.
void TCustomADODataSet::RowLocator(TRecordId Row, std::vector<String>& Columns,
                                   std::vector<Variant>& Values) const {
  String table = UpdateTable();
  const TDbTableInfo& info = connection_->DbConnection().TableInfo(table);
  Columns.clear();
  Values.clear();
  // By the key when the result carries every key column.
  bool keyed = info.HasKey();
  for (auto& tc : info.Columns) {
    if (!tc.IsKey) continue;
    bool found = false;
    for (size_t i = 0; i < columns_.size(); ++i)
      if (SameName(columns_[i].BaseTable, table) && SameName(columns_[i].BaseColumn, tc.Name)) {
        Columns.push_back(tc.Name);
        Values.push_back(Store().GetValue(Row, static_cast<int>(i)));
        found = true;
        break;
      }
    // One key column missing from the result is enough: with a key of A and B and a result that
    // carries A alone, keyed ends false and the part found is thrown away below.
    keyed = keyed && found;
  }
  if (keyed) return;
  Columns.clear();
  Values.clear();
  for (size_t i = 0; i < columns_.size(); ++i) {
    const TDbColumn& c = columns_[i];
    // Blob and memo columns are kept out of the condition here, as they are in ResolveDelete.
    if (!SameName(c.BaseTable, table) || c.Type == TDbType::Blob || c.Type == TDbType::Memo) continue;
    // A column selected twice enters the condition once, with the value of its first place in the
    // result.
    if (std::any_of(Columns.begin(), Columns.end(),
                    [&](const String& n) { return SameName(n, c.BaseColumn); }))
      continue;
    Columns.push_back(c.BaseColumn);
    Values.push_back(Store().GetValue(Row, static_cast<int>(i)));
  }
}

// Adds a column to the condition unless it is named there already, so a key column put in by
// RowLocator keeps its value and is not repeated.
void TCustomADODataSet::AddRowMatch(std::vector<String>& Columns, std::vector<Variant>& Values,
                                    const String& Column, const Variant& Value) {
  if (std::any_of(Columns.begin(), Columns.end(), [&](const String& c) { return SameName(c, Column); })) return;
  Columns.push_back(Column);
  Values.push_back(Value);
}

// Columns[k] is the place in the record where Read[k] belongs: with Columns {0, 3} the first value
// read goes to place 0 and the second to place 3. An empty or shorter Read leaves the remaining
// values as they were.
void TCustomADODataSet::CopyServerValues(TRecordValues& Values, const std::vector<int>& Columns,
                                         const std::vector<Variant>& Read) {
  for (size_t k = 0; k < Columns.size() && k < Read.size(); ++k) {
    size_t i = static_cast<size_t>(Columns[k]);
    if (i < Values.Values.size()) Values.Values[i] = Read[k];
  }
}

void TCustomADODataSet::ResolveInsert(TRecordValues& Values) {
  String table = UpdateTable();
  if (table.empty()) throw EADOError("The result has no table its changes could be written to");
  TDbConnection& db = CheckConnection().DbConnection();
  std::vector<String> names, readNames;
  std::vector<Variant> values;
  std::vector<int> readColumns;
  for (size_t i = 0; i < columns_.size() && i < Values.Values.size(); ++i) {
    const TDbColumn& c = columns_[i];
    if (!SameName(c.BaseTable, table)) continue;
    // Read-only and auto-increment columns are asked back although they are not sent, which is how
    // a generated key gets into the record.
    readNames.push_back(c.BaseColumn);
    readColumns.push_back(static_cast<int>(i));
    if (c.ReadOnly || c.AutoIncrement) continue;
    // A column never given a value is left to the server's default.
    bool given = (i < Values.Assigned.size() && Values.Assigned[i]) || !VarIsNull(Values.Values[i]);
    // A null that was assigned is written as null, one that was not is left out, and an Empty
    // value is left out even if assigned.
    if (!given || VarIsEmpty(Values.Values[i])) continue;
    names.push_back(c.BaseColumn);
    values.push_back(Values.Values[i]);
  }
  std::vector<Variant> read = db.InsertRow(table, names, values, readNames);
  CopyServerValues(Values, readColumns, read);
}

// Writes the changed columns of one row, provided the row still holds what was read. It collects
// the changes, builds the condition, sends the update, settles a lost answer and at last reads
// computed columns back.
void TCustomADODataSet::ResolveUpdate(TRecordValues& Values) {
  String table = UpdateTable();
  if (table.empty()) throw EADOError("The result has no table its changes could be written to");
  TDbConnection& db = CheckConnection().DbConnection();
  std::vector<String> names;
  std::vector<Variant> values, originals;
  std::vector<int> unheld;  // the column of a changed value the program could not hold, else -1
  bool computed = false;
  for (size_t i = 0; i < columns_.size() && i < Values.Values.size(); ++i) {
    const TDbColumn& c = columns_[i];
    if (!SameName(c.BaseTable, table)) continue;
    // Noted before such columns are skipped: one read-only column is reason enough to read the row
    // back at the end.
    if (c.ReadOnly) computed = true;
    if (c.ReadOnly || c.AutoIncrement) continue;
    if (i >= Values.Assigned.size() || !Values.Assigned[i]) continue;
    // The store still holds the values as read at this point; the new ones are in Values.
    Variant old = Store().GetValue(Values.Row, static_cast<int>(i));
    bool same = false;
    try {
      same = old.Type() == Values.Values[i].Type() && old == Values.Values[i];
    } catch (const Exception&) {
    }
    // A column set to the value it had is not written. The kind counts too, so a text 5 over an
    // integer 5 is a change, and so is a pair whose comparison throws.
    if (same) continue;
    names.push_back(c.BaseColumn);
    values.push_back(Values.Values[i]);
    originals.push_back(old);
    unheld.push_back(unreadable_.count({Values.Row, static_cast<int>(i)}) != 0 ? static_cast<int>(i) : -1);
  }
  if (names.empty()) return;
  std::vector<String> whereColumns;
  std::vector<Variant> whereValues;
  RowLocator(Values.Row, whereColumns, whereValues);
  // Copied before the changed columns join the condition. After a lost answer those columns may
  // hold either the old or the new values, so the row has to be found by its locator alone.
  const std::vector<String> locatorColumns = whereColumns;
  const std::vector<Variant> locatorValues = whereValues;
  // The changed columns must still hold what was read: another user's change of the same columns
  // in the meantime is reported instead of overwritten. A value the program could not hold was
  // read as empty, which the database does not hold: the user's value replaces it.
  for (size_t n = 0; n < names.size(); ++n)
    if (unheld[n] < 0) AddRowMatch(whereColumns, whereValues, names[n], originals[n]);
  Int64 updated = 0;
  try {
    updated = db.UpdateRow(table, names, values, whereColumns, whereValues);
  } catch (const EADOOutcomeUnknown&) {
    // The answer was lost: the row, read again by its key, tells whether the change was stored.
    if (!KeysOnly(db.TableInfo(table), locatorColumns)) throw;
    // Three cases follow: the row holds the new values and counts as updated; it holds the old
    // ones and the update is sent once more; or it is gone or holds something else, updated stays
    // 0 and the error below is raised.
    const std::vector<Variant> now = db.ReadRow(table, locatorColumns, locatorValues, names);
    if (!now.empty() && SameValues(now, values))
      updated = 1;
    else if (!now.empty() && SameValues(now, originals))
      updated = db.UpdateRow(table, names, values, whereColumns, whereValues);  // it never arrived
  }
  if (updated == 0) throw EADOError(RowNotFoundText());
  // The user's values have replaced the unreadable ones, so their texts are forgotten. Entries of
  // -1 match nothing, as stored columns start at 0.
  for (int column : unheld) unreadable_.erase({Values.Row, column});
  if (!computed) return;
  // Columns the server computes (an age from a birth date) are read back by the new values.
  for (size_t k = 0; k < whereColumns.size(); ++k)
    for (size_t n = 0; n < names.size(); ++n)
      if (SameName(names[n], whereColumns[k])) whereValues[k] = values[n];
  // The condition carries the new values by now: if a name was changed from A to B, the row is
  // looked for with B.
  std::vector<String> readNames;
  std::vector<int> readColumns;
  for (size_t i = 0; i < columns_.size() && i < Values.Values.size(); ++i)
    if (SameName(columns_[i].BaseTable, table) && columns_[i].ReadOnly) {
      readNames.push_back(columns_[i].BaseColumn);
      readColumns.push_back(static_cast<int>(i));
    }
  CopyServerValues(Values, readColumns, db.ReadRow(table, whereColumns, whereValues, readNames));
}

// Pairs fields of the current row with the texts the driver could not turn into values; the list
// is empty when the row has none.
std::vector<std::pair<TField*, String>> TCustomADODataSet::UnreadableValues() {
  std::vector<std::pair<TField*, String>> found;
  const TRecordId row = CurrentRow();
  for (int i = 0; i < Fields()->Count(); ++i) {
    TField* field = Fields()->Fields(i);
    auto it = unreadable_.find({row, FieldColumn(field)});
    if (it != unreadable_.end()) found.emplace_back(field, it->second);
  }
  return found;
}

void TCustomADODataSet::ResolveDelete(TRecordId Row) {
  String table = UpdateTable();
  if (table.empty()) throw EADOError("The result has no table its changes could be written to");
  TDbConnection& db = CheckConnection().DbConnection();
  std::vector<String> whereColumns;
  std::vector<Variant> whereValues;
  // The locator goes in first, and AddRowMatch then adds those columns of the table that it does
  // not name yet.
  RowLocator(Row, whereColumns, whereValues);
  // The row goes only as it was read: one another user changed meanwhile is reported, not deleted
  // unseen. Computed columns change by themselves (an age with the date) and are left out.
  for (size_t i = 0; i < columns_.size(); ++i) {
    const TDbColumn& c = columns_[i];
    if (!SameName(c.BaseTable, table) || c.ReadOnly || c.Type == TDbType::Blob || c.Type == TDbType::Memo)
      continue;
    AddRowMatch(whereColumns, whereValues, c.BaseColumn, Store().GetValue(Row, static_cast<int>(i)));
  }
  if (db.DeleteRow(table, whereColumns, whereValues) == 0) throw EADOError(RowNotFoundText());
}

// ---- TADODataSet, TADOQuery, TADOStoredProc ----

TRENVIK_PUBLISHED(TADODataSet) {
  P.Property("CommandText", &TADODataSet::CommandText, &TADODataSet::SetCommandText);
  P.Property("CommandType", &TADODataSet::CommandType, &TADODataSet::SetCommandType).Default(cmdText);
  P.Property("CommandTimeout", &TADODataSet::CommandTimeout, &TADODataSet::SetCommandTimeout).Default(30);
  P.Property("Connection", &TADODataSet::Connection, &TADODataSet::SetConnection);
  P.Property("CursorLocation", &TADODataSet::CursorLocation, &TADODataSet::SetCursorLocation)
      .Default(clUseClient);
  P.Property("CursorType", &TADODataSet::CursorType, &TADODataSet::SetCursorType).Default(ctKeyset);
  P.Property("LockType", &TADODataSet::LockType, &TADODataSet::SetLockType).Default(ltOptimistic);
  P.Property("DataSource", &TADODataSet::DataSource, &TADODataSet::SetDataSource);
  P.Property("IndexFieldNames", &TADODataSet::IndexFieldNames, &TADODataSet::SetIndexFieldNames);
  P.Property("ParamCheck", &TADODataSet::ParamCheck, &TADODataSet::SetParamCheck).Default(true);
  P.Property("Parameters", &TADODataSet::Parameters, &TADODataSet::SetParameters);
}

// Publishes SQL in place of a command text and type; its lines reach the command text through
// SQLChanged.
TRENVIK_PUBLISHED(TADOQuery) {
  P.Property("CommandTimeout", &TADOQuery::CommandTimeout, &TADOQuery::SetCommandTimeout).Default(30);
  P.Property("Connection", &TADOQuery::Connection, &TADOQuery::SetConnection);
  P.Property("CursorLocation", &TADOQuery::CursorLocation, &TADOQuery::SetCursorLocation)
      .Default(clUseClient);
  P.Property("CursorType", &TADOQuery::CursorType, &TADOQuery::SetCursorType).Default(ctKeyset);
  P.Property("LockType", &TADOQuery::LockType, &TADOQuery::SetLockType).Default(ltOptimistic);
  P.Property("DataSource", &TADOQuery::DataSource, &TADOQuery::SetDataSource);
  P.Property("ParamCheck", &TADOQuery::ParamCheck, &TADOQuery::SetParamCheck).Default(true);
  P.Property("Parameters", &TADOQuery::Parameters, &TADOQuery::SetParameters);
  P.Property("SQL", &TADOQuery::SQL, &TADOQuery::SetSQL);
}

// The list reports its own changes, so adding a line to it directly also closes an open result and
// rebuilds the parameters, as a whole new text does.
TADOQuery::TADOQuery(TComponent* AOwner) : TCustomADODataSet(AOwner), sql_(std::make_unique<TStringList>()) {
  sql_->OnChange = [this](TObject*) { SQLChanged(); };
}

// The handler calls into this object, so it is taken off before the members and the base class are
// destroyed.
TADOQuery::~TADOQuery() { sql_->OnChange = nullptr; }

void TADOQuery::SQLChanged() { SetCommandTextValue(sql_->Text()); }

int TADOQuery::ExecSQL() { return ExecuteStatement(); }

TRENVIK_PUBLISHED(TADOStoredProc) {
  P.Property("Connection", &TADOStoredProc::Connection, &TADOStoredProc::SetConnection);
  P.Property("CommandTimeout", &TADOStoredProc::CommandTimeout, &TADOStoredProc::SetCommandTimeout)
      .Default(30);
  P.Property("ProcedureName", &TADOStoredProc::ProcedureName, &TADOStoredProc::SetProcedureName);
  P.Property("Parameters", &TADOStoredProc::Parameters, &TADOStoredProc::SetParameters);
}

// Set from the start, so that SetCommandTextValue does not search a procedure's name for
// parameters.
TADOStoredProc::TADOStoredProc(TComponent* AOwner) : TCustomADODataSet(AOwner) {
  SetCommandTypeValue(cmdStoredProc);
}

// RunStatement and ExecuteStatement both ask for this text, so opening the dataset ends with this
// message before anything is prepared.
String TADOStoredProc::StatementText() const {
  throw EADOError("A stored procedure returns its result through its parameters; use ExecProc");
}

// Calls the procedure as a function. Arguments go by position, so the order of the parameters
// matters and their names do not; the value returned goes to the parameter marked pdReturnValue,
// or is dropped if there is none.
void TADOStoredProc::ExecProc() {
  TDbConnection& db = CheckConnection().DbConnection();
  String name = CommandTextValue();
  // A group number after the name is cut off: "GetTotal;1" is called as GetTotal.
  size_t group = name.find(u';');
  if (group != String::npos) name = name.substr(0, group);
  std::vector<Variant> args;
  TParameter* result = nullptr;
  for (int i = 0; i < Parameters()->Count(); ++i) {
    TParameter* p = Parameters()->Items(i);
    // The return value is kept out of the arguments, and a parameter with no known direction
    // counts as input.
    if (p->Direction() == pdReturnValue)
      result = p;
    else if (p->Direction() == pdInput || p->Direction() == pdInputOutput || p->Direction() == pdUnknown)
      args.push_back(p->Value());
  }
  Variant value = db.CallFunction(name, args);
  if (result) result->SetValue(value);
}
