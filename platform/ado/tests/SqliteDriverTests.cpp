/*
 * Runs the SQLite driver against a real file and checks that it behaves like the server the
 * program's SQL was written for: identities, defaults, collation, dates, tree functions,
 * transactions and error messages. Each fixture test starts from the schema below, and further
 * connections to the same file show what has been committed or what belongs to one connection
 * only. Results are mostly compared as one string built by Rows. Later tests measure the work of
 * keyed edits, stop a slow statement on a virtual clock, write from two threads and hold several
 * text views of one row.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <thread>

#include "platform/ado/ServerText.h"
#include "platform/ado/SqliteDriver.h"
#include "platform/ado/testing/QueryRows.h"
#include "platform/ado/testing/SqliteWork.h"
#include "platform/ado/testing/TempFolder.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/String.h"

namespace {

// NOCASE_RU, NEWGUID and LOGIN_NAME are not part of SQLite, so the schema works only on a
// connection that supplies them. In M_RAYON_DEP, 1 is the root with children 2 and 4, and 3 lies
// under 2; rows 5 and 6 are each other's parent, which gives the tree test its cycle.
const char* const kSqliteSchema = R"(
CREATE TABLE PERSON (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  NAME NVARCHAR(10) COLLATE NOCASE_RU CONSTRAINT len_PERSON_NAME CHECK (length(NAME) <= 10),
  BORN DATETIME);
CREATE TABLE SYN (SYNID GUID NOT NULL DEFAULT (NEWGUID()) PRIMARY KEY, NAME NVARCHAR(50));
CREATE TABLE MARK ("USER" NVARCHAR(50) DEFAULT (LOGIN_NAME()), ID INTEGER);
CREATE TABLE M_RAYON_DEP (M_RAYON_DEPID INTEGER PRIMARY KEY AUTOINCREMENT, PARENT_ID INTEGER,
  M_VIDDEPID INTEGER, SHORTNAME NVARCHAR(150), LONGNAME NVARCHAR(254));
INSERT INTO M_RAYON_DEP VALUES (1, 0, 3, 'Область', 'Область'), (2, 1, 3, 'Район', 'Район'),
  (3, 2, 1, 'Отдел', 'Отдел района'), (4, 1, 3, 'Город', 'Город'), (5, 6, 4, 'Петля', ''), (6, 5, 4, 'Петля2', '');
)";

class SqliteDriverTest : public ::testing::Test {
 protected:
  // The user name is what LOGIN_NAME() answers on that connection, as the default of MARK shows.
  std::unique_ptr<TDbConnection> Connect(const char* user = "tester") {
    TDbConnectParams p;
    p.DataSource = folder.File("test.db");
    p.UserID = Utf8ToString(user);
    p.CreateIfMissing = true;
    return CreateDbDriver(u"SQLite")->Connect(p);
  }
  void SetUp() override {
    db = Connect();
    db->ExecuteScript(Utf8ToString(kSqliteSchema));
  }
  // The rows of a select as "a|b;c|d".
  std::string Rows(TDbConnection& c, const char* sql) {
    auto st = c.Prepare(Utf8ToString(sql));
    st->Execute();
    std::string out;
    while (st->Next()) {
      if (!out.empty()) out += ';';
      for (int i = 0; i < st->ColumnCount(); ++i) {
        if (i) out += '|';
        // NULL is written out as a word, so that it can be told from an empty text in the expected
        // strings.
        out += st->IsNull(i) ? "NULL" : StringToUtf8(VarToStr(st->Value(i)));
      }
    }
    return out;
  }
  std::string Rows(const char* sql) { return Rows(*db, sql); }

  // Outlives db, since members are destroyed in reverse order of declaration.
  TTempFolder folder;
  std::unique_ptr<TDbConnection> db;
};

TEST_F(SqliteDriverTest, IdentCurrentAnswersForThisConnection) {
  auto other = Connect("other");
  db->ExecuteDirect(u"insert into PERSON (NAME) values ('a')");
  other->ExecuteDirect(u"insert into PERSON (NAME) values ('b')");
  // The other connection has already inserted row 2, so an answer taken from the table's highest
  // ID would be 2 here.
  EXPECT_EQ(Rows("select IDENT_CURRENT('PERSON')"), "1");
  EXPECT_EQ(Rows(*other, "select IDENT_CURRENT('PERSON')"), "2");
  // A connection that inserted nothing sees the table's last identity.
  auto third = Connect();
  // The table name is given in lower case: it is matched without regard to case.
  EXPECT_EQ(Rows(*third, "select IDENT_CURRENT('person')"), "2");
}

TEST_F(SqliteDriverTest, ServerDefaultsAndLengths) {
  // The last argument lists the columns to return, which is how the caller learns a key that the
  // database made up by default.
  auto row = db->InsertRow(u"SYN", {u"NAME"}, {Variant(u"x")}, {u"SYNID", u"NAME"});
  ASSERT_EQ(row.size(), 2u);
  String guid = row[0].AsString();
  // 32 hex digits, 4 hyphens and 2 braces make 38; with the brace at 0 and eight digits after it,
  // the first hyphen is at 9.
  ASSERT_EQ(guid.size(), 38u);
  EXPECT_EQ(guid[0], u'{');
  EXPECT_EQ(guid[37], u'}');
  EXPECT_EQ(guid[9], u'-');
  EXPECT_NE(guid, db->InsertRow(u"SYN", {}, {}, {u"SYNID"})[0].AsString());

  db->ExecuteDirect(u"insert into MARK (ID) values (:ID)", {{u"ID", Variant(7)}});
  EXPECT_EQ(Rows("select [USER], ID from MARK"), "tester|7");

  try {
    db->ExecuteDirect(u"insert into PERSON (NAME) values ('12345678901')");
    FAIL() << "an over-long text was stored";
  } catch (const EADOError& e) {
    // The name comes from the constraint len_PERSON_NAME without its prefix. A CHECK constraint
    // named otherwise would not be shown by this test to give such a message.
    EXPECT_EQ(StringToUtf8(e.Message()), "Text is too long for the column PERSON_NAME");
  }
  EXPECT_EQ(Rows("select count(*) from PERSON"), "0");
}

// Only the column SQLite itself numbers (the rowid's alias) is auto-numbered; each case is also
// checked against what SQLite does with a row inserted without a key.
TEST_F(SqliteDriverTest, AutoNumberingIsDecidedAsSQLiteDecidesIt) {
  const struct {
    const char* columns;
    bool numbered;
  } cases[] = {
      {"K INTEGER PRIMARY KEY, N INTEGER", true},
      {"K integer primary key autoincrement, N INTEGER", true},
      {"K INTEGER, N INTEGER, PRIMARY KEY (K)", true},
      {"K INT PRIMARY KEY, N INTEGER", false},
      {"K BIGINT PRIMARY KEY, N INTEGER", false},
      {"K INTEGER PRIMARY KEY DESC, N INTEGER", false},
      {"K INTEGER, N INTEGER, PRIMARY KEY (K, N)", false},
      {"K INTEGER, N INTEGER", false},
  };
  int table = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.columns);
    const String name = u"T" + IntToStr(++table);
    db->ExecuteScript(u"CREATE TABLE " + name + u" (" + Utf8ToString(c.columns) + u")");
    // K is the first column in every case, so position 0 is the key under test.
    const TDbTableColumn& key = db->TableInfo(name).Columns.at(0);
    EXPECT_EQ(key.AutoIncrement, c.numbered);
    db->ExecuteDirect(u"insert into " + name + u" (N) values (1)");
    // A rowid alias left out of the insert is filled by SQLite. In the other cases K becomes NULL,
    // which SQLite allows even in a primary key unless it is INTEGER, NOT NULL or in a WITHOUT
    // ROWID table.
    EXPECT_EQ(Rows(*db, StringToUtf8(u"select K is not null from " + name).c_str()), c.numbered ? "1" : "0");
  }
  // No row is inserted here: without a rowid nothing numbers the key, and it may not be NULL, so
  // the insert used above would fail.
  db->ExecuteScript(u"CREATE TABLE TW (K INTEGER PRIMARY KEY, N INTEGER) WITHOUT ROWID");
  EXPECT_FALSE(db->TableInfo(u"TW").Columns.at(0).AutoIncrement);
}

TEST_F(SqliteDriverTest, TextComparesAsTheServerCollation) {
  db->ExecuteScript(
      S("insert into PERSON (NAME) values ('Ёлкин'), ('иванов'), ('Жуков'), ('Абаев'), ('ИВАНОВ  ')"));
  // Rows 2 and 5 match: case is ignored, and so are the trailing spaces of 'ИВАНОВ  '.
  EXPECT_EQ(Rows("select count(*) from PERSON where NAME = 'ИВАНОВ'"), "2");
  // Row 5 is left out because it equals row 2 and their order would be undefined. By code point Ё
  // comes before А, so 'Ёлкин' in second place shows that the collation is at work.
  EXPECT_EQ(Rows("select NAME from PERSON where ID <> 5 order by NAME"), "Абаев;Ёлкин;Жуков;иванов");
  // SQLite's built-in upper changes ASCII letters only; this result needs the driver's own.
  EXPECT_EQ(Rows("select UPPER(NAME) from PERSON where UPPER(NAME) like 'ЁЛ%'"), "ЁЛКИН");
}

// Bytes that are not valid UTF-8 (written by another tool) order and compare by the collation as
// the texts the program reads from them (a U+FFFD for each such byte) do in the program.
TEST_F(SqliteDriverTest, InvalidUtf8OrdersAsTheTextsTheProgramReadsFromIt) {
  db->ExecuteScript(
      u"insert into PERSON (NAME) select cast(column1 as text) from (values (x'61c362'), (x'61c3a0'), (x'61ff'), "
      u"(x'61efbfbd'), (x'61e0'), (x'61c0af'), (x'61f09f9880'), (x'61eda080'), (x'61f8888080'), (x'c3'), "
      u"(x'd0b0'), (x'd0'), (x'd020'), (x'61'), (x'6162'), (x'61c2'))");
  // ID settles the order of rows the collation holds equal.
  auto st = db->Prepare(u"select NAME from PERSON order by NAME, ID");
  st->Execute();
  std::vector<String> names;
  while (st->Next()) names.push_back(st->AsString(0));
  ASSERT_EQ(names.size(), 16u);
  for (size_t i = 1; i < names.size(); ++i)
    EXPECT_LE(CompareServerText(names[i - 1], names[i]), 0)
        << StringToUtf8(names[i - 1]) << " before " << StringToUtf8(names[i]);
  // Four rows read as "a" and one U+FFFD: x'61ff', x'61e0', x'61c2' and the genuine x'61efbfbd'.
  // x'61c0af' is not among them, as its two bad bytes give two such characters.
  EXPECT_EQ(Rows("select count(*) from PERSON where NAME = cast(x'61efbfbd' as text)"), "4");
}

TEST_F(SqliteDriverTest, DistinctHoldsOverANullableTextKey) {
  // SQLite lets a text primary key hold NULL more than once.
  db->ExecuteScript(
      u"create table CODE (CODE NVARCHAR(10) PRIMARY KEY, NAME NVARCHAR(10)); "
      u"insert into CODE values (NULL, 'a'), (NULL, 'a'), ('k', 'b');");
  // Leaving out DISTINCT on the grounds that a key is unique would return the NULL row twice.
  EXPECT_EQ(Rows("select distinct CODE.CODE, CODE.NAME from CODE order by CODE.NAME"), "NULL|a;k|b");
}

TEST_F(SqliteDriverTest, DayZeroRoundTripsAndDatesCompareAsTheServerComparesThem) {
  db->ExecuteDirect(u"insert into PERSON (NAME, BORN) values ('a', :B)", {{u"B", VarFromDateTime(0)}});
  db->ExecuteDirect(u"insert into PERSON (NAME, BORN) values ('b', :B)", {{u"B", Null()}});
  // Day 2.0 is 1900-01-01, the date the server takes '00:00:00' for, so this row is the one found
  // by that comparison below.
  db->ExecuteDirect(u"insert into PERSON (NAME, BORN) values ('c', :B)", {{u"B", VarFromDateTime(2.0)}});
  db->ExecuteDirect(u"insert into PERSON (NAME, BORN) values ('d', :B)",
                    {{u"B", VarFromDateTime(EncodeDate(1980, 5, 6))}});
  auto st = db->Prepare(u"select BORN from PERSON order by ID");
  st->Execute();
  ASSERT_TRUE(st->Next());
  EXPECT_EQ(st->Column(0).Type, TDbType::DateTime);
  EXPECT_EQ(st->Value(0).Type(), varDate);
  EXPECT_EQ(st->Value(0).AsDouble(), 0.0);
  ASSERT_TRUE(st->Next());
  EXPECT_TRUE(VarIsNull(st->Value(0)));
  // '00:00:00' is the server's 1900-01-01, not the program's day 0.
  EXPECT_EQ(Rows("select NAME from PERSON where ((BORN = '00:00:00')or(BORN is null)) order by NAME"), "b;c");
  EXPECT_EQ(Rows("select NAME from PERSON where BORN >= convert(datetime,'01.01.1980',104) order by BORN"),
            "d");
  // An impossible day is reported as 0 and ConvToDate gives NULL for text it cannot read, whereas
  // CONVERT below raises an error.
  EXPECT_EQ(Rows("select ISDATE('31.02.2003'), ISDATE('28.02.2003'), ConvToDate('x')"), "0|1|NULL");
  EXPECT_THROW(Rows("select CONVERT(datetime, 'nonsense', 104)"), EADOError);
}

TEST_F(SqliteDriverTest, TreeFunctions) {
  // The second argument says whether the node itself ends the path. The root without itself has an
  // empty path, while an unknown or NULL id gives NULL. The semicolons come from the function, as
  // the select returns a single row.
  EXPECT_EQ(Rows("select [dbo].[GetfullParentNameDep](3, 1), dbo.GetfullParentNameDep(3, 0), "
                 "GetfullParentNameDep(1, 0), GetfullParentNameDep(99, 1), GetfullParentNameDep(NULL, 1)"),
            "Область;Район;Отдел|Область;Район||NULL|NULL");
  // A cycle in the tree ends the walk instead of looping.
  EXPECT_EQ(Rows("select GetfullParentNameDep(5, 1)"), "Петля2;Петля");
  EXPECT_EQ(Rows("select ID from [DBO].[GETDESCENDANTDEP](2, 1) AS G order by ID"), "2;3");
  EXPECT_EQ(Rows("select ID from [DBO].[GETDESCENDANTDEP](1, 0) AS G order by ID"), "2;3;4");
  // Called from the program with a Boolean, the function has to treat true as the 1 used in SQL.
  EXPECT_EQ(db->CallFunction(u"GetfullParentNameDep", {Variant(4), Variant(true)}).AsString(),
            S("Область;Город"));
}

TEST_F(SqliteDriverTest, FailedTransactionLeavesNothing) {
  db->BeginTransaction();
  EXPECT_TRUE(db->InTransaction());
  db->ExecuteDirect(u"insert into PERSON (NAME) values ('a')");
  // The text has 13 characters against the 10 allowed. The failed statement leaves the transaction
  // open, so Rollback is still needed to undo row 'a'.
  EXPECT_THROW(db->ExecuteDirect(u"insert into PERSON (NAME) values ('much too long')"), EADOError);
  db->Rollback();
  EXPECT_FALSE(db->InTransaction());
  // A second connection sees committed rows only, so it shows what really reached the file.
  EXPECT_EQ(Rows(*Connect(), "select count(*) from PERSON"), "0");
}

// Many rows at once, as the server's copy stores them: a row the table refuses stores none of them;
// inside the caller's transaction they are the caller's to commit or roll back.
TEST_F(SqliteDriverTest, ManyRowsAtOnceAreStoredAllOrNone) {
  std::vector<Variant> values{Variant(u"a"), Variant(u"b"), Variant(u"much too long")};
  // The values form one flat list, cut into rows by the number of columns: one column and three
  // values make three rows. The bad one comes last, after two good ones that must be undone.
  EXPECT_THROW(db->InsertRows(u"PERSON", {u"NAME"}, values), EADOError);
  EXPECT_FALSE(db->InTransaction());
  EXPECT_EQ(Rows(*Connect(), "select count(*) from PERSON"), "0");
  values.pop_back();
  db->InsertRows(u"PERSON", {u"NAME"}, values);
  EXPECT_FALSE(db->InTransaction());
  EXPECT_EQ(Rows(*Connect(), "select NAME from PERSON order by ID"), "a;b");
  db->BeginTransaction();
  db->InsertRows(u"PERSON", {u"NAME"}, {Variant(u"c")});
  // InsertRows must not commit a transaction it did not begin, or the Rollback below would have
  // nothing to undo.
  EXPECT_TRUE(db->InTransaction());
  db->Rollback();
  EXPECT_EQ(Rows("select NAME from PERSON order by ID"), "a;b");
}

// A missing or misspelt column is an error on every connection, never the text of its name: a
// copy would otherwise fill a column with that name, and an index would index a constant.
// The bound is the database's own: one term more is refused.
TEST_F(SqliteDriverTest, ACompoundSelectAsLongAsTheBoundRunsAndOneMoreIsRefused) {
  // Asked of the connection and not written as a constant, so the test follows the limit in force.
  const size_t bound = db->CompoundSelectLimit();
  EXPECT_EQ(SumOfCompoundSelect(*db, bound), static_cast<Int64>(bound));
  EXPECT_THROW(SumOfCompoundSelect(*db, bound + 1), EADOError);
}

TEST_F(SqliteDriverTest, ADoubleQuotedNameIsNeverReadAsText) {
  // By default SQLite takes a double-quoted name it cannot resolve for a text literal. The reader
  // is tested as well, since a connection opened with Mode=Read must refuse such names too.
  TDbConnectParams p;
  p.DataSource = folder.File("test.db");
  p.Options.emplace_back(u"Mode", u"Read");
  auto reader = CreateDbDriver(u"SQLite")->Connect(p);
  db->ExecuteScript(u"insert into PERSON (NAME) values ('a')");
  for (TDbConnection* c : {db.get(), reader.get()}) {
    EXPECT_EQ(Rows(*c, "select \"NAME\" from PERSON"), "a");
    EXPECT_THROW(Rows(*c, "select \"SURNAME\" from PERSON"), EADOError);
  }
  // Data and schema statements are tried separately from the selects above.
  EXPECT_THROW(db->ExecuteScript(u"insert into MARK (ID) select \"SURNAME\" from PERSON"), EADOError);
  EXPECT_THROW(db->ExecuteScript(u"create index PERSON_SURNAME on PERSON (\"SURNAME\")"), EADOError);
}

TEST_F(SqliteDriverTest, GeneratedRowEditsFindTheirRow) {
  auto row = db->InsertRow(u"PERSON", {u"NAME"}, {Variant(u"a")}, {u"ID", u"NAME", u"BORN"});
  EXPECT_EQ(row[0].AsInteger(), 1);
  EXPECT_TRUE(VarIsNull(row[2]));
  EXPECT_EQ(db->UpdateRow(u"PERSON", {u"NAME"}, {Variant(u"b")}, {u"ID"}, {Variant(1)}), 1);
  // No row has ID 2; that is reported as a count of 0, not as an error.
  EXPECT_EQ(db->UpdateRow(u"PERSON", {u"NAME"}, {Variant(u"c")}, {u"ID"}, {Variant(2)}), 0);
  // Without a key: by every value, Null matching Null, one row of two equal ones.
  db->ExecuteScript(u"insert into MARK values ('u', NULL); insert into MARK values ('u', NULL)");
  // Comparing with = would never match the NULL in ID, and a plain DELETE by these values would
  // remove both rows.
  EXPECT_EQ(db->DeleteRow(u"MARK", {u"USER", u"ID"}, {Variant(u"u"), Null()}), 1);
  EXPECT_EQ(Rows("select count(*) from MARK"), "1");
}

// A row of a table keyed by a GUID is found through the key's index: a change of one staged row
// must not read every row of the table.
TEST_F(SqliteDriverTest, ARowKeyedByAGuidIsFoundWithoutReadingTheTable) {
  db->ExecuteScript(
      u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
      u"INSERT INTO SYN (NAME) SELECT 'name' || i FROM n");
  const String key = Utf8ToString(Rows("select SYNID from SYN where NAME = 'name1500'"));
  // Created after the table is filled and the key looked up by NAME, so that this work is not
  // counted with the edits.
  TSqliteWorkMeter meter(*db);
  // NAME is part of the condition but has no index; the row must still be found through SYNID.
  EXPECT_EQ(db->UpdateRow(u"SYN", {u"NAME"}, {Variant(u"changed")}, {u"SYNID", u"NAME"},
                          {Variant(key), Variant(u"name1500")}),
            1);
  EXPECT_EQ(db->ReadRow(u"SYN", {u"SYNID"}, {Variant(key)}, {u"NAME"}).at(0).AsString(), u"changed");
  EXPECT_EQ(db->UpdateRow(u"SYN", {u"NAME"}, {Variant(u"x")}, {u"SYNID"}, {Variant(u"{no such key}")}), 0);
  EXPECT_EQ(db->DeleteRow(u"SYN", {u"SYNID"}, {Variant(key)}), 1);
  EXPECT_TRUE(meter.FullScanSteps().empty()) << meter.FullScanSteps().begin()->first;
  // Far below the 2000 rows of the table: even one step for each row would break this bound.
  EXPECT_LT(meter.Steps(), 500);
  // Counted after the meter has been checked, because this select does read the whole table.
  EXPECT_EQ(Rows("select count(*), count(case when NAME = 'changed' then 1 end) from SYN"), "1999|0");
}

TEST_F(SqliteDriverTest, CommandTimeOutOnTheVirtualClock) {
  // Time moves only when the test advances it, so the time-out does not depend on the machine's
  // speed.
  VirtualClockScope clock;
  sqlite3_create_function_v2(
      SqliteHandle(*db), "ADVANCE", 1, SQLITE_UTF8, nullptr,
      [](sqlite3_context* ctx, int, sqlite3_value** argv) {
        // The cast is valid only while the scope above keeps a VirtualClock installed as Clock().
        static_cast<VirtualClock&>(Clock()).Advance(sqlite3_value_int(argv[0]));
        sqlite3_result_int(ctx, 1);
      },
      nullptr, nullptr, nullptr);
  db->SetCommandTimeout(1);
  // The clock moves by 10 for each row counted, and a million rows are on offer, so the limit is
  // passed long before the end.
  const char* slow =
      "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 1000000) SELECT "
      "count(ADVANCE(10)) FROM c";
  try {
    Rows(slow);
    FAIL() << "no time-out";
  } catch (const EADOError& e) {
    EXPECT_EQ(StringToUtf8(e.Message()), "The statement was stopped: its time-out expired");
  }
  // 0 switches the limit off: the clock moves on by 1000 times 10 and the statement still
  // finishes.
  db->SetCommandTimeout(0);
  EXPECT_EQ(Rows("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 1000) "
                 "SELECT count(ADVANCE(10)) FROM c"),
            "1000");
}

TEST_F(SqliteDriverTest, TwoCopiesWriteOneFileWithoutLosingRows) {
  auto a = Connect("a");
  auto b = Connect("b");
  constexpr int kRows = 150;
  std::atomic<int> failures{0};
  auto writer = [&](TDbConnection* c, const char* name) {
    try {
      auto insert = c->Prepare(u"insert into PERSON (NAME) values (:NAME)");
      // i runs from 0 to 149, so 15 rows of each writer are inserted inside a transaction and 135
      // outside one.
      for (int i = 0; i < kRows; ++i) {
        // Every tenth row inside a transaction, the rest committing by themselves.
        bool tx = i % 10 == 0;
        if (tx) c->BeginTransaction();
        insert->SetParam(0, Variant(Utf8ToString(name)));
        insert->Execute();
        // Reading right after writing mixes both kinds of lock on the file while the other thread
        // is writing.
        auto count = c->Prepare(u"select count(*) from PERSON");
        count->Execute();
        count->Next();
        if (tx) c->Commit();
      }
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what();
      ++failures;
    }
  };
  // Each thread has a connection of its own; db is used again only after both have been joined.
  std::thread ta(writer, a.get(), "a"), tb(writer, b.get(), "b");
  ta.join();
  tb.join();
  EXPECT_EQ(failures.load(), 0);
  EXPECT_EQ(Rows("select NAME, count(*) from PERSON group by NAME order by NAME"), "a|150;b|150");
}

// Text views of a row: several columns at once, read twice, numbers as their text, bytes that are no
// UTF-8 replaced, and a shorter text after a longer one in the same column's buffer.
TEST_F(SqliteDriverTest, TextViewsOfARowStayValidTogether) {
  // char(128512) is U+1F600, two units in UTF-16, and x'41ff42' has a byte that is not UTF-8
  // between A and B.
  auto st = db->Prepare(Utf8ToString(
      "select 'Иванов', 'Ivan' || char(128512), 42, cast(x'41ff42' as text), 'длинное имя' "
      "union all select 'Ли', '', 7, 'x', 'я'"));
  st->Execute();
  ASSERT_TRUE(st->Next());
  const std::u16string_view surname = st->TextView(0);
  const std::u16string_view name = st->TextView(1);
  // Column 0 is read again after column 1, and the first view is compared once more below: neither
  // read may disturb a view already given out.
  EXPECT_EQ(st->TextView(0), surname);
  EXPECT_EQ(String(surname), Utf8ToString("Иванов"));
  EXPECT_EQ(String(name), String(u"Ivan\U0001F600"));
  EXPECT_EQ(String(st->TextView(2)), String(u"42"));
  EXPECT_EQ(String(st->TextView(3)), String(u"A\uFFFDB"));
  EXPECT_EQ(String(st->TextView(4)), Utf8ToString("длинное имя"));
  ASSERT_TRUE(st->Next());
  // The text is shorter than 'Иванов' in the row before, so a length kept from that row would show
  // here. The first row's views are not used after Next.
  EXPECT_EQ(String(st->TextView(0)), Utf8ToString("Ли"));
  EXPECT_TRUE(st->TextView(1).empty());
  EXPECT_EQ(String(st->TextView(4)), Utf8ToString("я"));
  EXPECT_FALSE(st->Next());
}

}  // namespace
