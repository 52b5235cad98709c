#include "db/DateRewrite.h"

#include <string>

#include "db/Schema.h"
#include "platform/ado/DbDriver.h"
#include "platform/ado/SqliteDriver.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/String.h"

namespace {

// Day numbers are what SQLite keeps as numbers in a date column; a text is already a date's text.
std::string DayNumbers(const TSchemaTable& table, const TSchemaColumn& column) {
  const std::string name = std::string("\"") + column.Name + "\"";
  return std::string(" from \"") + table.Name + "\" where typeof(" + name + ") in ('integer', 'real')";
}

}  // namespace

std::vector<String> ProgramDayNumberColumns(TDbConnection& c) {
  std::vector<String> found;
  for (const String& held : SqliteDayNumberColumns(c))
    for (auto& table : SchemaTables())
      for (auto& column : table.Columns)
        if (column.Type == TSchemaType::DateTime &&
            SameText(held, Utf8ToString(std::string(table.Name) + "." + column.Name)))
          found.push_back(held);
  return found;
}

bool DatesNeedRewrite(TDbConnection& c) {
  auto st = c.Prepare(u"PRAGMA user_version");
  st->Execute();
  if (!st->Next() || st->AsInt64(0) < kSqliteIsoDatesVersion) return true;
  // Marked, yet a copy of an earlier version may have stored a day number since.
  return !ProgramDayNumberColumns(c).empty();
}

Int64 RewriteDayNumbers(TDbConnection& c) {
  Int64 rewritten = 0;
  for (auto& table : SchemaTables())
    for (auto& column : table.Columns) {
      if (column.Type != TSchemaType::DateTime) continue;
      const std::string name = std::string("\"") + column.Name + "\"";
      // ConvToDate gives a day number's text; none for a number past the calendar, left for below.
      rewritten += c.ExecuteDirect(Utf8ToString(
          "update \"" + std::string(table.Name) + "\" set " + name + " = ConvToDate(" + name +
          ") where typeof(" + name + ") in ('integer', 'real') and ConvToDate(" + name + ") is not null"));
      auto left = c.Prepare(
          Utf8ToString("select count(*), min(" + name + "), max(" + name + ")" + DayNumbers(table, column)));
      left->Execute();
      if (left->Next() && left->AsInt64(0) != 0)
        throw EDatabaseError(
            Utf8ToString(std::to_string(left->AsInt64(0)) + " values of " + table.Name + "." + column.Name +
                         " are day numbers outside the calendar (years 1 to 9999, "
                         "from ") +
            left->AsString(1) + u" to " + left->AsString(2) + u"), which no date stands for");
    }
  c.ExecuteScript(SqliteIsoDatesMark());
  return rewritten;
}
