/*
 * Flattens query results into values a test can compare: rows (1, NULL) and (2, a) become
 * "1|NULL;2|a", and no rows give an empty string.
 */
#include "platform/ado/testing/QueryRows.h"

#include "platform/ado/DbDriver.h"
#include "platform/rtl/String.h"

std::string QueryRows(TDbConnection& Connection, const String& Sql) {
  auto st = Connection.Prepare(Sql);
  st->Execute();
  std::string out;
  while (st->Next()) {
    if (!out.empty()) out += ';';
    for (int i = 0; i < st->ColumnCount(); ++i)
      out += (i ? "|" : "") + (st->IsNull(i) ? std::string("NULL") : StringToUtf8(VarToStr(st->Value(i))));
  }
  return out;
}

Int64 SumOfCompoundSelect(TDbConnection& Connection, size_t Terms) {
  String sql = u"select sum(D) from (select 1 as D";
  // The first term is already in the text, so Terms 3 adds two and the sum is 3.
  for (size_t i = 1; i < Terms; ++i) sql += u" union all select 1";
  auto st = Connection.Prepare(sql + u") T");
  st->Execute();
  return st->Next() ? st->AsInt64(0) : -1;
}
