// One record of a dataset's result read again: the dataset's own statement, with its parameters,
// restricted to the record's key values, so that a record the statement no longer selects (deleted,
// or changed so that its conditions leave it out) is known to be gone. And what tells a record
// again when the whole result is read anew.
#include <algorithm>

#include "platform/ado/ADODB.h"
#include "platform/ado/AdoBinding.h"
#include "platform/ado/SqlTokens.h"
#include "platform/data/Field.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/StrUtils.h"

namespace {

const char16_t* const kRefreshedRowAlias = u"TRENVIK_REFRESHED_ROW";
const char16_t* const kRefreshKeyParameter = u"TRENVIK_REFRESH_KEY";

// The statement without the blanks and the semicolon that may end it, to be read as a subquery.
String SubqueryText(const String& Statement) {
  String text = TrimRight(Statement);
  while (!text.empty() && text.back() == u';') text = TrimRight(text.substr(0, text.size() - 1));
  return text;
}

}  // namespace

bool TCustomADODataSet::InternalRefreshRecord(TRecordId Row, const std::vector<TField*>& KeyFields,
                                              TRecordValues& Values) {
  TADOConnection& conn = CheckConnection();
  TParameters params(nullptr);
  params.Assign(parameters_.get());
  String where;
  for (size_t k = 0; k < KeyFields.size(); ++k) {
    const int column = FieldColumn(KeyFields[k]);
    if (column < 0 || static_cast<size_t>(column) >= columns_.size())
      throw EADOError(u"The record cannot be read again by '" + KeyFields[k]->FieldName() +
                      u"': it is no column of the result");
    const String& name = columns_[static_cast<size_t>(column)].Name;
    const auto sameName = [&](const TDbColumn& c) { return SameName(c.Name, name); };
    if (!IsValidIdent(name) || std::count_if(columns_.begin(), columns_.end(), sameName) != 1)
      throw EADOError(u"The record cannot be read again by '" + KeyFields[k]->FieldName() +
                      u"': the result has no single column of that name");
    const Variant key = Store().GetValue(Row, column);
    where += String(k ? u" and " : u" where ") + kRefreshedRowAlias + u"." + name;
    if (VarIsNull(key)) {
      where += u" is null";
      continue;
    }
    const String parameter = kRefreshKeyParameter + IntToStr(static_cast<Int64>(k));
    where += u" = :" + parameter;
    params.CreateParameter(parameter, ftUnknown, pdInput, 0, key);
  }
  CopyMasterParams();
  std::unique_ptr<TDbStatement> st = conn.DbConnection().Prepare(
      u"select * from (" + SubqueryText(StatementText()) + u"\n) " + kRefreshedRowAlias + where);
  AdoExecute(conn, *st, params, commandTimeout_, false);
  if (!st->Next()) return false;
  const int count = std::min(st->ColumnCount(), static_cast<int>(Values.Values.size()));
  for (int c = 0; c < count; ++c) Values.Values[static_cast<size_t>(c)] = st->IsNull(c) ? Null() : st->Value(c);
  return true;
}

std::vector<int> TCustomADODataSet::RefreshKeyColumns() const {
  std::vector<int> key;
  const String table = UpdateTable();
  if (!table.empty() && connection_) {
    const TDbTableInfo& info = connection_->DbConnection().TableInfo(table);
    for (const TDbTableColumn& keyColumn : info.Columns) {
      if (!keyColumn.IsKey) continue;
      const auto held = std::find_if(columns_.begin(), columns_.end(), [&](const TDbColumn& c) {
        return SameName(c.BaseTable, table) && SameName(c.BaseColumn, keyColumn.Name);
      });
      if (held == columns_.end()) {
        key.clear();
        break;
      }
      key.push_back(static_cast<int>(held - columns_.begin()));
    }
  }
  if (!key.empty()) return key;
  // Without its key a record is told by its values: of equal ones, the nearest is as good.
  for (std::size_t i = 0; i < columns_.size(); ++i)
    if (columns_[i].Type != TDbType::Blob && columns_[i].Type != TDbType::Memo) key.push_back(static_cast<int>(i));
  return key;
}
