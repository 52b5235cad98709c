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
