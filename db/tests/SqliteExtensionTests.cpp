// The loadable extension, driven as another SQLite tool uses it: a plain SQLite connection (no code
// of the program's) loads it into a database file the program made.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "db/InstallDatabase.h"
#include "platform/ado/DbDriver.h"
#include "platform/ado/testing/QueryRows.h"
#include "platform/ado/testing/TempFolder.h"
#include "platform/rtl/String.h"

namespace {

// A plain connection's result as QueryRows gives the program's: cells by "|", rows by ";", NULL
// as "NULL"; an error as "error: <SQLite's message>".
std::string PlainRows(sqlite3* db, const char* sql) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) return std::string("error: ") + sqlite3_errmsg(db);
  std::string out;
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    if (!out.empty()) out += ';';
    for (int c = 0; c < sqlite3_column_count(st); ++c) {
      if (c) out += '|';
      const unsigned char* text = sqlite3_column_text(st, c);
      out += text ? reinterpret_cast<const char*>(text) : "NULL";
    }
  }
  if (rc != SQLITE_DONE) out = std::string("error: ") + sqlite3_errmsg(db);
  sqlite3_finalize(st);
  return out;
}

struct PlainConnection {
  sqlite3* db = nullptr;
  explicit PlainConnection(const String& file) {
    EXPECT_EQ(sqlite3_open_v2(StringToUtf8(file).c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
  }
  ~PlainConnection() { sqlite3_close(db); }
  PlainConnection(const PlainConnection&) = delete;
  PlainConnection& operator=(const PlainConnection&) = delete;
  // "" when loaded, else SQLite's reason.
  std::string Load() {
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 1, nullptr);
    char* error = nullptr;
    const int rc = sqlite3_load_extension(db, TRENVIK_SQLITE_EXTENSION_FILE, nullptr, &error);
    std::string reason = rc == SQLITE_OK ? "" : error ? error : sqlite3_errstr(rc);
    sqlite3_free(error);
    return reason;
  }
};

// Names whose order the collation decides: case apart, Cyrillic in alphabet order (not by code),
// "ё" after "е" only where all else is equal.
constexpr const char* kNames =
    "INSERT INTO O_PEOPLE (FSTNAME, SECNAME, LASTNAME, BIRTHDATE) VALUES "
    "('Яковлев', 'Ян', 'Проверкович', '1980-05-06'), ('Ёлкин', 'Ян', 'Проверкович', '1971-12-31'), "
    "('абрамов', 'Ян', 'Проверкович', NULL), ('елкин', 'Ян', 'Проверкович', '2001-02-28'), "
    "('ЕЖОВ', 'Ян', 'Проверкович', '1990-01-01'), ('Борисов', 'Ян', 'Проверкович', '1965-07-15')";
constexpr const char* kOrdered = "абрамов;Борисов;ЕЖОВ;елкин;Ёлкин;Яковлев";
constexpr const char* kByName =
    "select FSTNAME from O_PEOPLE where LASTNAME = 'ПРОВЕРКОВИЧ ' order by FSTNAME";

class SqliteExtension : public ::testing::Test {
 protected:
  void SetUp() override {
    TDemoDataOptions options;
    options.People = 40;
    ASSERT_EQ(PrepareInstallDatabase(folder_.Path(), options).Problem, u"");
    Program()->ExecuteScript(Utf8ToString(kNames));
  }
  String File() const { return folder_.File("edu.db"); }
  std::unique_ptr<TDbConnection> Program() const {
    TDbConnectParams p;
    p.DataSource = File();
    return CreateDbDriver(u"SQLite")->Connect(p);
  }

 private:
  TTempFolder folder_;
};

TEST_F(SqliteExtension, WithoutItAPlainConnectionCanNeitherOrderByNameNorCheckTheFile) {
  PlainConnection plain(File());
  EXPECT_EQ(PlainRows(plain.db, kByName), "error: no such collation sequence: NOCASE_RU");
  EXPECT_EQ(PlainRows(plain.db, "pragma integrity_check"), "error: unknown function: AGEYEARS()");
}

// Sorted and compared as the program does, the whole file checked, the computed age read: the
// program's names in its index and the collation the tool loads agree.
TEST_F(SqliteExtension, APlainConnectionOrdersComparesAndChecksAsTheProgramDoes) {
  PlainConnection plain(File());
  ASSERT_EQ(plain.Load(), "");
  EXPECT_EQ(PlainRows(plain.db, kByName), kOrdered);
  EXPECT_EQ(QueryRows(*Program(), Utf8ToString(kByName)), kOrdered);
  EXPECT_EQ(PlainRows(plain.db, "select FSTNAME from O_PEOPLE order by FSTNAME, O_PEOPLEID"),
            QueryRows(*Program(), u"select FSTNAME from O_PEOPLE order by FSTNAME, O_PEOPLEID"));
  EXPECT_EQ(PlainRows(plain.db, "select count(*) from O_PEOPLE where FSTNAME = 'ЕЛКИН'"), "1");
  EXPECT_EQ(PlainRows(plain.db, "pragma integrity_check"), "ok");
  EXPECT_EQ(PlainRows(plain.db, "pragma quick_check"), "ok");
  const char* ages = "select FSTNAME, AGE from O_PEOPLE where LASTNAME = 'Проверкович' order by O_PEOPLEID";
  const std::string programAges = QueryRows(*Program(), Utf8ToString(ages));
  EXPECT_EQ(PlainRows(plain.db, ages), programAges);
  EXPECT_NE(programAges.find("абрамов|NULL"), std::string::npos) << programAges;
  EXPECT_EQ(PlainRows(plain.db, "select count(*) from DoubleFioView"),
            QueryRows(*Program(), u"select count(*) from DoubleFioView"));
}

// A value that is no day of the calendar, or a day after today, has no age in the program nor in a
// tool: a generated age never counts such a card as a hundred years old or as not yet born.
TEST_F(SqliteExtension, NoAgeForAValueBeyondTheCalendarOrAfterToday) {
  PlainConnection plain(File());
  ASSERT_EQ(plain.Load(), "");
  const char* ages =
      "select AGEYEARS(1e300), AGEYEARS(9e999), AGEYEARS(-9e999), AGEYEARS(3000000), AGEYEARS(2958466), "
      "AGEYEARS(2958465), AGEYEARS('9999-12-31'), AGEYEARS('10000-01-01'), AGEYEARS(2.0)";
  const std::string none = "NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL";
  EXPECT_EQ(QueryRows(*Program(), Utf8ToString(ages)), none);
  EXPECT_EQ(PlainRows(plain.db, ages), none);
  EXPECT_EQ(PlainRows(plain.db, "select AGEYEARS(3) > 100"), "1");
}

// What a tool writes with it (names into the name indexes, rows taking the schema's defaults) is
// what the program reads and checks as its own.
TEST_F(SqliteExtension, RowsAPlainConnectionWritesKeepTheFileTheProgramsOwn) {
  {
    PlainConnection plain(File());
    ASSERT_EQ(plain.Load(), "");
    EXPECT_EQ(PlainRows(plain.db, "insert into O_PEOPLE (FSTNAME, SECNAME, LASTNAME) values "
                                  "('ёжиков', 'Ян', 'Проверкович'), ('Ежиков', 'Ян', 'Проверкович')"),
              "");
    EXPECT_EQ(PlainRows(plain.db, "insert into BUFFER (N) values (7)"), "");
    EXPECT_EQ(PlainRows(plain.db, "insert into O_FILTER (O_PEOPLEID) values (1)"), "");
  }
  auto program = Program();
  EXPECT_EQ(QueryRows(*program, u"pragma integrity_check"), "ok");
  EXPECT_EQ(QueryRows(*program, Utf8ToString(kByName)), "абрамов;Борисов;Ежиков;ёжиков;ЕЖОВ;елкин;Ёлкин;Яковлев");
  const std::string buffer = QueryRows(*program, u"select length(BUFFERID), substr(BUFFERID, 1, 1), N from BUFFER");
  EXPECT_EQ(buffer, "38|{|7");
  const std::string login = QueryRows(*program, u"select LOGIN_NAME()");
  EXPECT_NE(login, "");
  EXPECT_EQ(QueryRows(*program, u"select USER from O_FILTER"), login);
}

// The sqlite3 shell, given the one step the README names.
TEST_F(SqliteExtension, TheSqliteShellLoadsItAndChecksTheFile) {
  if (std::system("command -v sqlite3 >/dev/null 2>&1") != 0) GTEST_SKIP() << "no sqlite3 shell";
  const std::string command = "sqlite3 -cmd '.load " + std::string(TRENVIK_SQLITE_EXTENSION_FILE) + "' '" +
                              StringToUtf8(File()) + "' \"pragma integrity_check; " + kByName + "\" 2>&1";
  std::unique_ptr<FILE, int (*)(FILE*)> shell(popen(command.c_str(), "r"), pclose);
  ASSERT_TRUE(shell);
  std::string out;
  char buffer[256];
  while (size_t n = fread(buffer, 1, sizeof buffer, shell.get())) out.append(buffer, n);
  EXPECT_EQ(out, "ok\nабрамов\nБорисов\nЕЖОВ\nелкин\nЁлкин\nЯковлев\n");
}

}  // namespace
