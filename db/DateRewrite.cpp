#include "db/DateRewrite.h"

#include <string>

#include "db/Schema.h"
#include "platform/ado/DbDriver.h"
#include "platform/ado/SqliteDriver.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/String.h"

namespace {

std::string RewriteQuoted(const char* name) { return std::string("\"") + name + "\""; }

// Day numbers are what SQLite keeps as numbers in a date column.
std::string DayNumbers(const TSchemaTable& table, const TSchemaColumn& column) {
  const std::string name = RewriteQuoted(column.Name);
  return std::string(" from \"") + table.Name + "\" where typeof(" + name + ") in ('integer', 'real')";
}

// A text the program reads as a date, written in another form than the one the driver stores.
std::string OtherFormCondition(const std::string& name) {
  return "typeof(" + name + ") = 'text' and ConvToDate(" + name + ") is not null and ConvToDate(" + name +
         ") is not " + name;
}

// A text or bytes the program reads as no date.
std::string NoDateCondition(const std::string& name) {
  return "typeof(" + name + ") in ('text', 'blob') and ConvToDate(" + name + ") is null";
}

template <class Each>
void ForDateColumns(Each each) {
  for (auto& table : SchemaTables())
    for (auto& column : table.Columns)
      if (column.Type == TSchemaType::DateTime) each(table, column);
}

bool RewriteFinds(TDbConnection& c, const std::string& sql) {
  auto st = c.Prepare(Utf8ToString(sql));
  st->Execute();
  const bool found = st->Next();
  while (st->Next()) {
  }
  return found;
}

// The row of a table for the user: its key, or SQLite's own number for a table without one.
std::string RowName(const TSchemaTable& table) {
  for (auto& column : table.Columns)
    if (column.Key) return column.Name;
  return "rowid";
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
  // Marked, yet a copy of an earlier version may have stored a day number since, or another tool a
  // date in its own form.
  if (!ProgramDayNumberColumns(c).empty()) return true;
  bool other = false;
  ForDateColumns([&](const TSchemaTable& table, const TSchemaColumn& column) {
    other = other || RewriteFinds(c, "select 1 from " + RewriteQuoted(table.Name) + " where " +
                                         OtherFormCondition(RewriteQuoted(column.Name)) + " limit 1");
  });
  return other;
}

Int64 RewriteDayNumbers(TDbConnection& c) {
  Int64 rewritten = 0;
  ForDateColumns([&](const TSchemaTable& table, const TSchemaColumn& column) {
    const std::string name = RewriteQuoted(column.Name);
    // ConvToDate gives a day number's text; none for a number past the calendar, left for below.
    rewritten += c.ExecuteDirect(Utf8ToString(
        "update " + RewriteQuoted(table.Name) + " set " + name + " = ConvToDate(" + name + ") where typeof(" +
        name + ") in ('integer', 'real') and ConvToDate(" + name + ") is not null"));
    rewritten +=
        c.ExecuteDirect(Utf8ToString("update " + RewriteQuoted(table.Name) + " set " + name +
                                     " = ConvToDate(" + name + ") where " + OtherFormCondition(name)));
    auto left = c.Prepare(
        Utf8ToString("select count(*), min(" + name + "), max(" + name + ")" + DayNumbers(table, column)));
    left->Execute();
    if (left->Next() && left->AsInt64(0) != 0)
      throw EDatabaseError(Utf8ToString(std::to_string(left->AsInt64(0)) + " values of " + table.Name + "." +
                                        column.Name +
                                        " are day numbers outside the calendar (years 1 to 9999, "
                                        "from ") +
                           left->AsString(1) + u" to " + left->AsString(2) + u"), which no date stands for");
  });
  c.ExecuteScript(SqliteIsoDatesMark());
  return rewritten;
}

std::vector<String> ValuesThatAreNoDates(TDbConnection& c) {
  // The first ones tell the user where to look; a long list would bury the report.
  constexpr int kShown = 5;
  std::vector<String> found;
  ForDateColumns([&](const TSchemaTable& table, const TSchemaColumn& column) {
    const std::string name = RewriteQuoted(column.Name), row = RowName(table);
    auto st =
        c.Prepare(Utf8ToString("select " + RewriteQuoted(row.c_str()) + ", typeof(" + name + "), cast(" +
                               name + " as text), length(" + name + ") from " + RewriteQuoted(table.Name) +
                               " where " + NoDateCondition(name) + " order by 1"));
    st->Execute();
    Int64 count = 0;
    String shown;
    while (st->Next()) {
      if (++count > kShown) continue;
      const String value = st->AsString(1) == u"blob"
                               ? u"bytes (" + st->AsString(3) + u")"
                               : u"\"" + (st->IsNull(2) ? String() : st->AsString(2)) + u"\"";
      shown += (count > 1 ? u", " : u"") + Utf8ToString(row) + u" " + st->AsString(0) + u": " + value;
    }
    if (count == 0) return;
    if (count > kShown) shown += u", and " + Utf8ToString(std::to_string(count - kShown)) + u" more";
    found.push_back(Utf8ToString(std::to_string(count) + " values of " + table.Name + "." + column.Name) +
                    u" are no dates and were left as they are (" + shown + u")");
  });
  return found;
}
