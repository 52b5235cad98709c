/*
 * Runs one-off SQL on the data module's shared query Q and command ADOCommand1, and brackets such
 * statements in a transaction. The two query functions differ only in what they take from the
 * first row; WithScratchQuery does the opening and closing. InsertWithOwnKey and
 * TScratchTransaction work on ADOConnection1 directly.
 */
#include "app/ScratchStatements.h"

#include "app/DataModule.h"
#include "platform/data/Field.h"
#include "platform/rtl/ScopeExit.h"

namespace {
void SetScratchParams(TParameters* Parameters, TScratchParams Params) {
  for (const auto& [name, value] : Params) Parameters->ParamByName(name)->SetValue(value);
}

// Q is a single object, so read must not run another scratch query: that would close the rows it
// is reading. What it returns must not depend on q staying open, as q is closed on the way out.
template <class Read>
auto WithScratchQuery(const String& Sql, TScratchParams Params, Read read) {
  TADOQuery* q = DataModule2->Q;
  q->Close();
  q->SQL()->SetText(Sql);
  SetScratchParams(q->Parameters(), Params);
  q->Open();
  TScopeExit close([q] { q->Close(); });
  return read(q);
}
}  // namespace

Variant ScratchQueryValue(const String& Sql, TScratchParams Params) {
  return WithScratchQuery(Sql, Params, [](TADOQuery* q) { return q->Eof() ? Null() : q->Fields()->Fields(0)->Value(); });
}

std::vector<String> ScratchQueryRow(const String& Sql, TScratchParams Params) {
  return WithScratchQuery(Sql, Params, [](TADOQuery* q) {
    std::vector<String> row;
    if (q->Eof()) return row;
    for (int i = 0; i < q->Fields()->Count(); ++i) row.push_back(q->Fields()->Fields(i)->AsString());
    return row;
  });
}

void ScratchExecute(const String& Sql, TScratchParams Params) {
  TADOCommand* command = DataModule2->ADOCommand1;
  command->SetCommandText(Sql);
  SetScratchParams(command->Parameters(), Params);
  command->Execute();
}

int InsertWithOwnKey(const String& Table, const std::vector<std::pair<String, Variant>>& Columns,
                    const String& KeyColumn) {
  std::vector<String> names;
  std::vector<Variant> values;
  // The pairs are split into parallel lists, so a value belongs to the column name at the same
  // index.
  for (const auto& [name, value] : Columns) {
    names.push_back(name);
    values.push_back(value);
  }
  return DataModule2->ADOConnection1->DbConnection().InsertRow(Table, names, values, {KeyColumn}).at(0).AsInteger();
}

TScratchTransaction::TScratchTransaction() {
  DataModule2->ADOConnection1->BeginTrans();
  open_ = true;
}

TScratchTransaction::~TScratchTransaction() {
  // Commit and Rollback both clear open_, so this rolls back only a transaction that neither has
  // ended, such as one abandoned by an exception.
  if (!open_) return;
  try {
    Rollback();
  } catch (const std::exception&) {
    // The failure that ends the transaction is the one to report.
  }
}

void TScratchTransaction::Commit() {
  // Cleared before the call, so a CommitTrans that throws is not followed by a rollback in the
  // destructor.
  open_ = false;
  DataModule2->ADOConnection1->CommitTrans();
}

void TScratchTransaction::Rollback() {
  open_ = false;
  DataModule2->ADOConnection1->RollbackTrans();
}
