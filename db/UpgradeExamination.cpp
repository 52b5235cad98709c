#include "db/UpgradeExamination.h"

#include <algorithm>
#include <iterator>

#include "db/MaintenanceConnection.h"
#include "db/Schema.h"
#include "platform/ado/DbDriver.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/String.h"

namespace {

struct TSchemaObject {
  std::string Type;  // as sqlite_master has it: "table", "index", "trigger", "view"
  std::string Name;
  bool Virtual = false;   // a table of a module, whose code the file chooses
  bool Declared = false;  // made by a statement of its own; SQLite's automatic indexes have none
};

std::vector<TSchemaObject> SchemaObjects(TDbConnection& c) {
  auto st = c.Prepare(u"select type, name, coalesce(sql, '') from sqlite_master");
  st->Execute();
  std::vector<TSchemaObject> objects;
  while (st->Next()) {
    const std::string sql = StringToUtf8(UpperCase(st->AsString(2)));
    objects.push_back({StringToUtf8(st->AsString(0)), StringToUtf8(st->AsString(1)),
                       sql.starts_with("CREATE VIRTUAL"), !sql.empty()});
  }
  return objects;
}

// The program's own objects as SQLite records them, from the schema itself made in memory.
const std::vector<TSchemaObject>& ProgramObjects() {
  static const std::vector<TSchemaObject> objects = [] {
    TDbConnectParams params;
    params.DataSource = u":memory:";
    params.CreateIfMissing = true;
    auto c = ConnectForMaintenance(u"SQLite", params);
    c->ExecuteScript(SqliteSchemaScript());
    return SchemaObjects(*c);
  }();
  return objects;
}

bool Same(const std::string& a, const std::string& b) { return SameText(Utf8ToString(a), Utf8ToString(b)); }

// SQLite's own bookkeeping: the key sequences, statistics, the indexes of unique columns. A file may
// give its own objects such names: an index of its own has a statement, and a table is SQLite's only
// under one of SQLite's own names.
bool Internal(const TSchemaObject& o) {
  if (o.Type == "index") return !o.Declared && o.Name.starts_with("sqlite_autoindex_");
  static const char* const tables[] = {"sqlite_sequence", "sqlite_stat1", "sqlite_stat2", "sqlite_stat3",
                                       "sqlite_stat4"};
  return o.Type == "table" && std::find(std::begin(tables), std::end(tables), o.Name) != std::end(tables);
}

bool ProgramsOwn(const TSchemaObject& o) {
  if (o.Virtual) return false;
  for (auto& own : ProgramObjects())
    if (own.Type == o.Type && Same(own.Name, o.Name)) return true;
  return false;
}

std::string Joined(const std::vector<std::string>& items) {
  std::string text;
  for (auto& item : items) text += (text.empty() ? "" : ", ") + item;
  return text;
}

Int64 Count(TDbConnection& c, const std::string& sql) {
  auto st = c.Prepare(Utf8ToString(sql));
  st->Execute();
  return st->Next() && !st->IsNull(0) ? st->AsInt64(0) : 0;
}

const TSchemaColumn* SchemaColumn(const TSchemaTable& t, const String& name) {
  for (auto& column : t.Columns)
    if (SameText(Utf8ToString(column.Name), name)) return &column;
  return nullptr;
}

// Columns the program does not have: those holding values are refused, empty ones noted.
void ExamineForeignColumns(TDbConnection& c, TUpgradeExamination& result) {
  std::vector<std::string> filled;
  for (auto& t : SchemaTables()) {
    for (auto& column : c.TableInfo(Utf8ToString(t.Name)).Columns) {
      if (SchemaColumn(t, column.Name)) continue;
      const std::string name = StringToUtf8(column.Name);
      const Int64 values = Count(c, std::string("select count(*) from \"") + t.Name + "\" where " +
                                        QuotedName(name) + " is not null");
      if (values == 0)
        result.EmptyForeignColumns.push_back({t.Name, name});
      else
        filled.push_back(t.Name + std::string(".") + ShownName(name) + " (" + std::to_string(values) +
                         " rows)");
    }
  }
  if (!filled.empty())
    result.Refusals.push_back(u"columns the program does not have hold values: " +
                              Utf8ToString(Joined(filled)));
}

// Columns the file computes, other than the age the program computes itself, which nothing reads
// here: reading one would run the file's expression for every row.
std::vector<std::string> ComputedColumns(TDbConnection& c) {
  std::vector<std::string> computed;
  for (auto& t : SchemaTables())
    for (auto& column : c.TableInfo(Utf8ToString(t.Name)).Columns) {
      if (!column.Computed) continue;
      const TSchemaColumn* own = SchemaColumn(t, column.Name);
      if (!own || own->Type != TSchemaType::Age)
        computed.push_back(t.Name + std::string(".") + ShownName(StringToUtf8(column.Name)));
    }
  return computed;
}

void ExamineReferences(TDbConnection& c, TUpgradeExamination& result) {
  for (auto& r : SchemaReferences()) {
    const Int64 count = Count(c, "select count(*)" + DanglingRowsClause(r));
    if (count == 0) continue;
    if (r.OnDelete == TOnDelete::Cascade)
      result.Orphans.push_back({&r, count});
    else
      result.Refusals.push_back(Described({&r, count}));
  }
}

}  // namespace

std::string QuotedName(const std::string& name) {
  std::string quoted = "\"";
  for (char ch : name) quoted += ch == '"' ? std::string("\"\"") : std::string(1, ch);
  return quoted + "\"";
}

std::string ShownName(const std::string& name) {
  static const char hex[] = "0123456789ABCDEF";
  std::string shown;
  for (unsigned char ch : QuotedName(name)) {
    if (ch >= 0x20 && ch != 0x7F) {
      shown += static_cast<char>(ch);
    } else {
      shown += "\\x";
      shown += hex[ch >> 4];
      shown += hex[ch & 15];
    }
  }
  return shown;
}

std::string DanglingRowsClause(const TSchemaReference& r) {
  const std::string table = std::string("\"") + r.Table + "\"", column = std::string("\"") + r.Column + "\"";
  return " from " + table + " where " + column + " is not null" +
         (r.ZeroIsNone ? " and " + column + " <> 0" : "") + " and not exists (select 1 from \"" + r.Parent +
         "\" p where p.\"" + r.ParentKey + "\" = " + table + "." + column + ")";
}

String Described(const TDanglingRows& rows) {
  const TSchemaReference& r = *rows.Reference;
  return Utf8ToString(std::to_string(rows.Count) + " rows of " + r.Table + " name a missing " + r.Parent +
                      " (" + r.Column + ")");
}

std::string DropProgramObjectsScript() {
  std::string script;
  for (auto& o : ProgramObjects())
    if (o.Type != "table" && !Internal(o))
      script += "DROP " + StringToUtf8(UpperCase(Utf8ToString(o.Type))) + " IF EXISTS " + QuotedName(o.Name) +
                ";\n";
  return script;
}

String UpgradeRefused(const String& database, const String& reason) {
  return database + u": " + reason + u". The database was not changed: mend this, then upgrade it again";
}

String CourseDoublesRefusal(TDbConnection& c) {
  const std::vector<String> doubles = CourseDoubles(c);
  if (doubles.empty()) return String();
  // The first ones tell the user what to look for; a long list would bury the message.
  constexpr size_t kShown = 20;
  String list;
  for (size_t i = 0; i < doubles.size() && i < kShown; ++i) list += (i ? u"; " : u"") + doubles[i];
  if (doubles.size() > kShown)
    list += u"; and " + Utf8ToString(std::to_string(doubles.size() - kShown)) + u" more";
  return Utf8ToString(std::to_string(doubles.size())) +
         u" courses are stored more than once (the same person, institution, kind of training and end "
         u"date), and none was merged: keep one row of each and delete or change the others (" +
         list + u")";
}

TUpgradeExamination ExamineForUpgrade(TDbConnection& c) {
  TUpgradeExamination result = ExamineWhatIsNotTheProgramsOwn(c);
  if (!result.Refusals.empty()) return result;
  ExamineForeignColumns(c, result);
  ExamineReferences(c, result);
  if (String doubles = CourseDoublesRefusal(c); !doubles.empty()) result.Refusals.push_back(doubles);
  return result;
}

TUpgradeExamination ExamineWhatIsNotTheProgramsOwn(TDbConnection& c) {
  TUpgradeExamination result;
  // Anything else would be run, or left naming tables that are replaced: the user decides about it.
  std::vector<std::string> unknown;
  for (auto& o : SchemaObjects(c))
    if (!Internal(o) && !ProgramsOwn(o)) unknown.push_back(o.Type + " " + ShownName(o.Name));
  if (!unknown.empty()) {
    result.Refusals.push_back(u"what the program does not know (nothing of it was run): " +
                              Utf8ToString(Joined(unknown)));
    return result;
  }
  // A column that is missing or renamed would be copied from nothing.
  const std::vector<String> missing = MissingColumns(c);
  if (!missing.empty()) {
    String list;
    for (auto& column : missing) list += (list.empty() ? u"" : u", ") + column;
    result.Refusals.push_back(u"no column " + list);
    return result;
  }
  const std::vector<std::string> computed = ComputedColumns(c);
  if (!computed.empty()) {
    result.Refusals.push_back(u"columns computed by the file (nothing of them was run): " +
                              Utf8ToString(Joined(computed)));
  }
  return result;
}
