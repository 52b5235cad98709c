// Every statement the program issues, run unchanged against a small database on each driver, with
// the answers the original server gives for the same rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>

#include "db/DemoData.h"
#include "db/Schema.h"
#include "db/ServerDatabase.h"
#include "platform/ado/DbDriver.h"
#include "platform/ado/testing/PgTestServer.h"
#include "platform/ado/testing/TempFolder.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/String.h"

namespace {

using Params = std::vector<std::pair<String, Variant>>;
using Rows = std::vector<std::string>;

// The program's statement texts, CR LF between their lines as the program joins them.
String Sql(std::string_view text) { return Utf8ToString(text); }

// Gives midnight of the day, with no time part, so it equals a stored birth date exactly. The
// arguments run year, month, day, the reverse of the day-first texts in the fixture: Date(1980, 5,
// 6) is the row written as '06.05.1980'.
Variant Date(int y, int m, int d) {
  return VarFromDateTime(EncodeDate(static_cast<Word>(y), static_cast<Word>(m), static_cast<Word>(d)));
}

// RunFixture cuts this text at each semicolon that ends a line, so a statement may span lines but
// must close with one. Keys follow the order of the rows, and the tests name them as numbers: the
// cards are 1 to 5, the training records 1 to 3. The places become 2 to 4, because a new database
// already holds the region 'Область' as 1. A row added in the middle shifts these keys and the
// expected answers with them.
const char* const kFixture = R"(
INSERT INTO M_KAT (NAME) VALUES ('руководители'), ('специалисты');
INSERT INTO M_COLLAGE (NAME) VALUES ('Академия госслужбы'), ('Университет');
INSERT INTO M_ASSESS (M_ASSESSNAME) VALUES ('отлично'), ('хорошо');
INSERT INTO M_KATEDU (M_KATEDUNAME) VALUES ('стажировка'), ('повышение квалификации');
INSERT INTO M_RAYON_DEP (PARENT_ID, M_VIDDEPID, SHORTNAME, LONGNAME) VALUES
  (1, 3, 'Заречный район', 'Заречный муниципальный район'),
  (2, 2, 'Администрация', 'Администрация Заречного района'),
  (1, 1, 'Минфин', 'Министерство финансов области');
INSERT INTO O_PEOPLE (FSTNAME, SECNAME, LASTNAME, BIRTHDATE, M_SEXID, M_KATID, M_RAYON_DEPID, DOLGNAME, M_RecordStatusID) VALUES
  ('Иванов', 'Иван', 'Иванович', CONVERT(datetime, '06.05.1980', 104), 1, 1, 3, 'глава', NULL),
  ('Петрова', 'Анна', 'Сергеевна', CONVERT(datetime, '01.01.1900', 104), 2, 2, 4, 'специалист', 1),
  ('иванов', 'Пётр', 'Иванович', NULL, 1, NULL, 3, NULL, NULL),
  ('Ёлкина', 'Ольга', 'Петровна', CONVERT(datetime, '13.03.1975', 104), 2, 2, 4, 'консультант', NULL),
  ('Иванов', 'Иван', 'Иванович', CONVERT(datetime, '30.12.1899', 104), 1, 2, 3, 'водитель', NULL);
INSERT INTO O_EDU (O_PEOPLEID, M_COLLAGEID, M_KATEDUID, M_ASSESSID, DATEFINISH, PROGNAME) VALUES
  (1, 1, 2, 1, CONVERT(datetime, '01.03.2010', 104), 'Управление'), (1, 2, 1, 2, CONVERT(datetime, '30.06.2015', 104), 'Право'), (2, 1, 2, NULL, CONVERT(datetime, '01.04.2012', 104), 'Закупки');
INSERT INTO O_PEOPLESYNONYM (O_PEOPLEID, FSTNAME, SECNAME, LASTNAME, BIRTHDATE) VALUES (1, 'Иваноф', 'Иван', 'Иваныч', CONVERT(datetime, '06.05.1980', 104));
INSERT INTO O_FILTER ("USER", O_PEOPLEID) VALUES ('tester', 1), ('tester', 2);
INSERT INTO BUFFER (N, "USER", COLLAGE_NAME, FSTNAME, SECNAME, LASTNAME, SEX, BIRTHDATE) VALUES
  (2, 'tester', ' Академия ', 'Б', 'Б', 'Б', 'ж', NULL), (1, 'tester', ' Академия ', 'А', 'А', 'А', 'м', CONVERT(datetime, '06.05.1980', 104));
INSERT INTO O_COLLAGE_DOGOVOR VALUES (1, '7/2019', CONVERT(datetime, '15.05.2019', 104), CONVERT(datetime, '19.05.2022', 104)), (1, '2/2015', CONVERT(datetime, '06.04.2015', 104), CONVERT(datetime, '22.09.2017', 104)), (2, '1', CONVERT(datetime, '06.07.2009', 104), CONVERT(datetime, '01.04.2012', 104));
INSERT INTO M_KATEDUSYNONYM (M_KATEDUID, NAME) VALUES (1, 'стажир.'), (1, 'Внутренняя стажировка');
INSERT INTO M_COLLAGESYNONYM (M_COLLAGEID, NAME) VALUES (1, 'АГС'), (1, 'акад. госслужбы');
INSERT INTO M_DEPSYNONYM (M_RAYON_DEPID, LONGNAME) VALUES (3, 'Адм. Заречного р-на');
INSERT INTO M_SEXSYNONYM (M_SEXID, NAME) VALUES (1, 'муж'), (1, 'м');
)";

// Another login's print-list and staging rows, which a clerk can neither write nor see.
const char* const kOtherLoginRows = R"(
INSERT INTO O_FILTER ("USER", O_PEOPLEID) VALUES ('other', 4);
INSERT INTO BUFFER (N, "USER", COLLAGE_NAME, FSTNAME, SECNAME, LASTNAME, SEX, BIRTHDATE) VALUES
  (1, 'other', 'Другое', 'В', 'В', 'В', 'м', NULL);
)";

// The parameter names a driver and a kind of login: "SQLite", "PostgreSQL" or "PostgreSQLClerk".
// GoogleTest makes a new fixture object for each test, and SetUp builds a new database, so a test
// may change or delete rows without regard for the others.
class StatementsTest : public ::testing::TestWithParam<const char*> {
 protected:
  // The order matters: the connection comes first, because the login it reports is put into the
  // fixture's rows, then the schema, then the rows. The clerk's run takes its schema from an
  // administrator before the clerk connects.
  void SetUp() override {
    // Expected cells are texts such as 13.03.1975 and 0:15:00, so the locale must be in force
    // before a value is turned into text. It outlives the fixture object, which is why TearDown
    // sets it back.
    SetLocale("ru-RU");
    TDbConnectParams p;
    // Stays null except in the clerk's run, where it is a second connection used for the rows the
    // clerk may not write. It closes when SetUp returns.
    std::unique_ptr<TDbConnection> administrator;
    if (Postgres()) {
      TPgTestServer* server = nullptr;
      TRENVIK_PG_SERVER_OR_SKIP(server);
      p = server->NewDatabase();
      if (Clerk()) {
        // Built as an administrator does; the statements then run as a clerk, who owns nothing.
        const TServerDatabaseRoles roles = CreateServerDatabase(p, TServerRoles(), nullptr);
        // Connects while p still holds the parameters the database was built with. The next line
        // overwrites p with the clerk's login, and the shared connect below then opens db as the
        // clerk.
        administrator = CreateDbDriver(Driver())->Connect(p);
        p = server->Login(p, "statements_clerk");
        // The role's name comes from what CreateServerDatabase returned, not from a constant, and
        // is put in double quotes so that PostgreSQL takes it letter for letter. The grant
        // precedes the clerk's connection, so db has the role's rights from its first statement.
        server->AsSuperuser(p, u"GRANT \"" + roles.Names.Clerk + u"\" TO statements_clerk");
      }
    } else {
      // The file does not exist yet in the new folder, so CreateIfMissing is needed. The user name
      // is given here because the tests compare the "USER" columns with the connection's login.
      p.DataSource = folder.File("edu.db");
      p.UserID = u"tester";
      p.CreateIfMissing = true;
    }
    db = CreateDbDriver(Driver())->Connect(p);
    // Read back from the connection, since on PostgreSQL the login is whatever the test server
    // gave. RunFixture and Login() both depend on it, so it must be set before the rows are
    // written.
    login = StringToUtf8(db->UserName());
    // The clerk's database already has its schema from CreateServerDatabase, and a clerk, owning
    // nothing, is not the one to build it.
    if (!Clerk()) CreateDatabase(*db);
    RunFixture(*db, kFixture);
    // The clerk's run needs the administrator for these rows; in the other runs the one connection
    // writes them as well. They let a test show that a statement limited to one login leaves
    // another's rows alone.
    RunFixture(administrator ? *administrator : *db, kOtherLoginRows);
  }
  // The fixture's statements go through the driver's translation, dates and all; its rows of
  // 'tester' are the connection's login's.
  void RunFixture(TDbConnection& c, const char* text) {
    // A copy, because the login's name is written into it and the constant serves every test.
    std::string fixture = text;
    const std::string quoted = "'" + login + "'";
    // The 8 is the length of 'tester' with its two quotes. The search resumes after the
    // replacement, not at it: where the login is itself "tester", the replaced text is the same as
    // the searched one, and without the step the loop would find it again for ever.
    for (size_t at = 0; (at = fixture.find("'tester'", at)) != std::string::npos; at += quoted.size())
      fixture.replace(at, 8, quoted);
    // Each piece runs from the end of the last separator up to the next, without its semicolon,
    // and the step of 2 passes the semicolon and the line feed. Text after the last separator is
    // not run, so a final statement that lacks one would be dropped without a word. A semicolon
    // inside a line does not split.
    size_t start = 0;
    for (size_t end; (end = fixture.find(";\n", start)) != std::string::npos; start = end + 2)
      c.ExecuteDirect(Utf8ToString(fixture.substr(start, end - start)));
  }
  // An exact comparison, whereas Postgres() tests only the beginning of the name. For
  // "PostgreSQLClerk" both are true, so a branch meant for the owner's run alone must ask Clerk()
  // too.
  bool Clerk() const { return std::string(GetParam()) == "PostgreSQLClerk"; }
  // The value for the :U and :USER_NAME parameters, the same name that RunFixture wrote in place
  // of 'tester'.
  Variant Login() const { return Variant(Utf8ToString(login)); }
  // Whole years from a birth date to today, as the text the tables show.
  std::string Age(int y, int m, int d) const {
    // Counted from the member today and not from the clock, so it does not follow a test that
    // advances the clock.
    Word ty, tm, td;
    DecodeDate(today, ty, tm, td);
    // One year is taken off while this year's birthday is still to come. On 10.12.2026 a birth on
    // 13.03.1975 gives 51, and one on 11.12.1985 gives 41 - 1 = 40.
    int years = ty - y - ((tm < m || (tm == m && td < d)) ? 1 : 0);
    return std::to_string(years);
  }
  // The locale is shared by the whole test program, so later tests would otherwise format their
  // dates and numbers the Russian way.
  void TearDown() override { SetLocale("en-US"); }
  // True for the clerk's run as well, whose name begins with the same word; both runs use the same
  // driver and the same SQL.
  bool Postgres() const { return std::string(GetParam()).starts_with("PostgreSQL"); }
  String Driver() const { return Postgres() ? u"PostgreSQL" : u"SQLite"; }

  // Runs a statement and gives each row as one text, its cells joined by "|", in the order the
  // database returned them. Tests can then state an answer as plain strings whatever the column
  // types. A statement that gives no rows yields an empty list.
  Rows Query(const String& sql, const Params& params = {}) {
    auto st = db->Prepare(sql);
    Bind(*st, params);
    st->Execute();
    Rows rows;
    while (st->Next()) {
      std::string row;
      for (int i = 0; i < st->ColumnCount(); ++i) {
        // The bar goes between cells only, so a row of n columns has n - 1 bars, which RowMatches
        // relies on to count the cells.
        if (i) row += '|';
        // NULL gets a word of its own, so it differs from an empty text, which leaves nothing
        // between the bars. A stored text "NULL" would look the same, so fixtures should not hold
        // one.
        row += st->IsNull(i) ? "NULL" : StringToUtf8(VarToStr(st->Value(i)));
      }
      rows.push_back(row);
    }
    return rows;
  }
  // For statements that change rows. The count it returns is what most callers check, since it
  // shows how many rows the condition really met; a refused statement leaves by an exception
  // instead.
  Int64 Exec(const String& sql, const Params& params = {}) {
    auto st = db->Prepare(sql);
    Bind(*st, params);
    st->Execute();
    return st->RowsAffected();
  }
  // Goes by the names the statement itself reports, so a value given but not used is ignored and
  // one needed but not given is found. Names are compared exactly and without the colon. It is
  // static because the captureless lambda in EmptyResultsKeepTheColumnTypes calls it.
  static void Bind(TDbStatement& st, const Params& params) {
    for (size_t i = 0; i < st.ParamNames().size(); ++i) {
      bool bound = false;
      for (auto& [name, value] : params)
        if (name == st.ParamNames()[i]) {
          st.SetParam(static_cast<int>(i), value);
          bound = true;
        }
      // A missing value marks the test as failed but does not stop it, so the message names the
      // parameter before any error that the unbound statement may then cause.
      if (!bound) ADD_FAILURE() << "no value for :" << StringToUtf8(st.ParamNames()[i]);
    }
  }

  // Noon of the fixture's day. The half day keeps the time well away from midnight, so advancing
  // by 24 hours lands on the next date and not on its edge. Ages read from the database are
  // reckoned from this clock.
  VirtualClockScope clock{EncodeDate(2026, 12, 10) + 0.5};
  // The same day as the clock's, without the time, for Age(). The two dates must be changed
  // together, and the expected ages written out as numbers with them.
  TDateTime today = EncodeDate(2026, 12, 10);
  TTempFolder folder;
  // Declared after the folder and the clock, so it is destroyed before them: the database file is
  // closed before its folder goes, and the connection does not outlive the clock it reads.
  std::unique_ptr<TDbConnection> db;
  std::string login;
};

// "*" in an expected row matches any one cell (server-made GUIDs).
bool RowMatches(const std::string& actual, const std::string& expected) {
  size_t a = 0, e = 0;
  // Walks both rows cell by cell. "{A}|1|АГС" matches "*|1|АГС": the first cell passes by the
  // star, the other two by being equal.
  for (;;) {
    size_t an = actual.find('|', a), en = expected.find('|', e);
    // Without a further bar the cell runs to the end of the row; otherwise its length is the
    // distance to the bar.
    std::string ac = actual.substr(a, an == std::string::npos ? std::string::npos : an - a);
    std::string ec = expected.substr(e, en == std::string::npos ? std::string::npos : en - e);
    if (ec != "*" && ac != ec) return false;
    // One row has ended while the other has more cells. "1|2" against "1" gets this far with equal
    // first cells and fails here, so a star stands for one cell and not for the rest of the row.
    if ((an == std::string::npos) != (en == std::string::npos)) return false;
    if (an == std::string::npos) return true;
    a = an + 1;
    e = en + 1;
  }
}

// Compares an answer with the expected rows and, where they differ, reports the statement with
// both lists. The failure is not a fatal one, so a loop over cases goes on and shows every case
// that differs in a single run.
void ExpectRows(const Rows& actual, const Rows& expected, const String& sql, bool anyOrder = false) {
  Rows a = actual, e = expected;
  // Sorting copies of both lists turns the comparison into one of sets that still counts repeated
  // rows. It should not be joined with "*" cells: the star sorts by its own character and not by
  // the value it stands for, so rows could be paired wrongly.
  if (anyOrder) {
    std::sort(a.begin(), a.end());
    std::sort(e.begin(), e.end());
  }
  // The sizes are compared first, which also keeps e[i] within range in the loop.
  bool same = a.size() == e.size();
  for (size_t i = 0; same && i < a.size(); ++i) same = RowMatches(a[i], e[i]);
  if (same) return;
  std::string got, want;
  for (auto& r : a) got += "  " + r + "\n";
  for (auto& r : e) want += "  " + r + "\n";
  ADD_FAILURE() << StringToUtf8(sql) << "\ngot:\n" << got << "expected:\n" << want;
}

// Cards 1 and 5 carry the same name, so the server may list them either way round: the rows are
// then compared as a set, their order being checked by the ordered cases.
constexpr bool kTies = true;

// One statement with its parameters and its answer, the rows written as Query() gives them. The
// order of the rows is part of the answer unless anyOrder is set. The cases are filled by
// position, so a new field belongs at the end.
struct SelectCase {
  std::string sql;
  Params params;
  Rows expected;
  bool anyOrder = false;
};

const char* const kPeopleList =
    "SELECT DISTINCT O_PEOPLE.O_PEOPLEID, O_PEOPLE.FSTNAME, O_PEOPLE.SECNAME, O_PEOPLE.LASTNAME, "
    "O_PEOPLE.M_RAYON_DEPID, O_PEOPLE.M_RECORDSTATUSID,\r\nO_PEOPLE.BIRTHDATE\r\nFROM O_PEOPLE   \r\n"
    "ORDER BY  O_PEOPLE.FSTNAME, O_PEOPLE.SECNAME";

// The filter's statements: the upper-cased select part, a join, its conditions and the order.
const char* const kFilterSelect =
    "SELECT DISTINCT O_PEOPLE.O_PEOPLEID, O_PEOPLE.FSTNAME, O_PEOPLE.SECNAME, O_PEOPLE.LASTNAME, "
    "O_PEOPLE.M_RAYON_DEPID, O_PEOPLE.M_RECORDSTATUSID,\r\nO_PEOPLE.BIRTHDATE\r\nFROM O_PEOPLE   \r\n";

// The join goes between FROM and WHERE and may be empty; the condition may not, as WHERE is
// written in any case. DISTINCT matters once O_EDU is joined: card 1 has two training records and
// so comes out of the join twice, yet must be listed once.
std::string Filter(const char* join, const char* where) {
  return std::string(kFilterSelect) + join + " WHERE " + where +
         " ORDER BY   O_PEOPLE.FSTNAME, O_PEOPLE.SECNAME";
}

// Read-only statements, so the cases share one database and do not affect each other.
TEST_P(StatementsTest, DataModuleDatasets) {
  // Some expected rows are not the fixture's: the sexes, the kinds of places and the region with
  // key 1 come with the schema. Card 2, born on 01.01.1900, has a NULL age, while card 1 has one.
  // The print-list and BUFFER cases hold only this login's rows, though another login has some
  // too. A full place name runs from the region down, its parts joined by semicolons.
  const SelectCase cases[] = {
      {kPeopleList,
       {},
       {"4|Ёлкина|Ольга|Петровна|4|NULL|13.03.1975", "1|Иванов|Иван|Иванович|3|NULL|06.05.1980",
        "5|Иванов|Иван|Иванович|3|NULL|30.12.1899", "3|иванов|Пётр|Иванович|3|NULL|NULL",
        "2|Петрова|Анна|Сергеевна|4|1|01.01.1900"},
       kTies},
      {"select * from O_PEOPLE \r\nwhere O_PEOPLEID = :O_PEOPLEID",
       {{u"O_PEOPLEID", Variant(1)}},
       {"1|Иванов|Иван|Иванович|06.05.1980|" + Age(1980, 5, 6) + "|1|1|3|глава|NULL"}},
      {"select * from O_EDU \r\nwhere O_PEOPLEID = :O_PEOPLEID\r\norder by DATEFINISH desc",
       {{u"O_PEOPLEID", Variant(1)}},
       {"2|1|2|1|2|NULL|30.06.2015|Право|NULL|NULL", "1|1|1|2|1|NULL|01.03.2010|Управление|NULL|NULL"}},
      {"select * from M_RAYON_DEP order by M_VIDDEPID desc ,SHORTNAME",
       {},
       {"2|1|3|Заречный район|Заречный муниципальный район", "1|0|3|Область|Область",
        "3|2|2|Администрация|Администрация Заречного района", "4|1|1|Минфин|Министерство финансов области"}},
      {"select M_RAYON_DEP.*, dbo.[GetfullParentNameDep](M_RAYON_DEPID,1) as FullDepName \r\nfrom "
       "M_RAYON_DEP \r\n"
       "order by M_VIDDEPID desc ,SHORTNAME",
       {},
       {"2|1|3|Заречный район|Заречный муниципальный район|Область;Заречный район",
        "1|0|3|Область|Область|Область",
        "3|2|2|Администрация|Администрация Заречного района|Область;Заречный район;Администрация",
        "4|1|1|Минфин|Министерство финансов области|Область;Минфин"}},
      {"select * from M_VIDDEP",
       {},
       {"1|государственный орган", "2|муниципальный орган", "3|территория", "4|прочее"}},
      {"select * from M_KAT order by NAME", {}, {"1|руководители", "2|специалисты"}},
      {"select * from M_SEX order by NAME", {}, {"2|женский", "1|мужской"}},
      {"select * from M_COLLAGE order by NAME", {}, {"1|Академия госслужбы", "2|Университет"}},
      {"select * from M_ASSESS order by M_ASSESSID", {}, {"1|отлично", "2|хорошо"}},
      {"select * from M_KATEDU order by M_KATEDUNAME", {}, {"2|повышение квалификации", "1|стажировка"}},
      {"select * from O_COLLAGE_DOGOVOR\r\nwhere M_COLLAGEID = :M_COLLAGEID\r\norder by DATEBEGIN",
       {{u"M_COLLAGEID", Variant(1)}},
       {"1|2/2015|06.04.2015|22.09.2017", "1|7/2019|15.05.2019|19.05.2022"}},
      {"select * from M_KATEDUSYNONYM \r\nwhere M_KATEDUID = :M_KATEDUID\r\norder by NAME",
       {{u"M_KATEDUID", Variant(1)}},
       {"*|1|Внутренняя стажировка", "*|1|стажир."}},
      {"select * from  M_COLLAGESYNONYM\r\nwhere M_COLLAGEID = :M_COLLAGEID\r\norder by NAME",
       {{u"M_COLLAGEID", Variant(1)}},
       {"*|1|АГС", "*|1|акад. госслужбы"}},
      {"select * from M_DEPSYNONYM \r\nwhere M_RAYON_DEPID = :M_RAYON_DEPID\r\norder by LONGNAME",
       {{u"M_RAYON_DEPID", Variant(3)}},
       {"*|3|Адм. Заречного р-на"}},
      {"select * from  M_SEXSYNONYM\r\nwhere M_SEXID = :M_SEXID\r\norder by NAME",
       {{u"M_SEXID", Variant(1)}},
       {"*|1|м", "*|1|муж"}},
      {"SELECT    distinct O_PEOPLE.O_PEOPLEID,O_PEOPLE.FSTNAME, O_PEOPLE.SECNAME, O_PEOPLE.LASTNAME, "
       "O_PEOPLE.BIRTHDATE, O_PEOPLE.AGE, O_PEOPLE.DOLGNAME, \r\n                      M_KAT.NAME AS "
       "KATNAME, "
       "M_SEX.NAME AS SEXNAME, M_RAYON_DEP.M_RAYON_DEPID\r\nFROM         O_PEOPLE RIGHT OUTER JOIN\r\n"
       "                      O_FILTER ON O_PEOPLE.O_PEOPLEID = O_FILTER.O_PEOPLEID LEFT OUTER JOIN\r\n"
       "                      M_KAT ON O_PEOPLE.M_KATID = M_KAT.M_KATID LEFT OUTER JOIN\r\n"
       "                      M_RAYON_DEP ON O_PEOPLE.M_RAYON_DEPID = M_RAYON_DEP.M_RAYON_DEPID LEFT OUTER "
       "JOIN\r\n"
       "                      M_SEX ON O_PEOPLE.M_SEXID = M_SEX.M_SEXID\r\n"
       "WHERE     (O_FILTER.[USER] = :USER_NAME)",
       {{u"USER_NAME", Login()}},
       {"1|Иванов|Иван|Иванович|06.05.1980|" + Age(1980, 5, 6) + "|глава|руководители|мужской|3",
        "2|Петрова|Анна|Сергеевна|01.01.1900|NULL|специалист|специалисты|женский|4"},
       true},
      {"select * from BUFFER\r\nwhere [USER] = :U \r\norder by N",
       {{u"U", Login()}},
       {"*|1|" + login + "| Академия |А|А|А|м|06.05.1980|NULL|NULL|NULL|NULL|NULL|NULL",
        "*|2|" + login + "| Академия |Б|Б|Б|ж|NULL|NULL|NULL|NULL|NULL|NULL|NULL"}},
      {"SELECT     *\r\nFROM         DoubleFioView\r\nORDER BY kol DESC", {}, {"Иванов|Иван|Иванович|2"}},
  };
  for (auto& c : cases) ExpectRows(Query(Sql(c.sql), c.params), c.expected, Sql(c.sql), c.anyOrder);
}

// Statements built as text in the program: counts and lookups, the merge's reading of cards, the
// filter's conditions and the import's matching.
TEST_P(StatementsTest, ScratchQueriesAndFilter) {
  // The second argument of GetfullParentNameDep tells whether the place itself ends the path: 0
  // leaves it out, 1 adds it. GETDESCENDANTDEP(2, 1) takes in place 3 below place 2, hence cards
  // 1, 3 and 5. The age filter from 40 to 60 keeps card 4, aged 51, and loses card 2, whose age is
  // NULL. In the match by name the birth date is what tells card 1 from card 5.
  const SelectCase cases[] = {
      {" select count(*) from O_PEOPLE ", {}, {"5"}},
      {" select M_VIDDEPID,SHORTNAME,[dbo].[GetfullParentNameDep] "
       "(M_RAYON_DEPID,0),[dbo].[GetfullParentNameDep] "
       "(M_RAYON_DEPID,1) from M_RAYON_DEP  where M_RAYON_DEPID = :M_RAYON_DEPID ",
       {{u"M_RAYON_DEPID", Variant(3)}},
       {"2|Администрация|Область;Заречный район|Область;Заречный район;Администрация"}},
      {" select M_VIDDEPID,LONGNAME,[dbo].[GetfullParentNameDep] "
       "(M_RAYON_DEPID,0),[dbo].[GetfullParentNameDep] "
       "(M_RAYON_DEPID,1) from M_RAYON_DEP  where M_RAYON_DEPID = :M_RAYON_DEPID ",
       {{u"M_RAYON_DEPID", Null()}},
       {}},
      {"select NAME from M_KAT where M_KATID = 2", {}, {"специалисты"}},
      {"select NAME from M_COLLAGE where M_COLLAGEID = 1", {}, {"Академия госслужбы"}},
      {"select M_ASSESSNAME from M_ASSESS where M_ASSESSID = 2", {}, {"хорошо"}},
      {"select M_KATEDUNAME from M_KATEDU where M_KATEDUID = 1", {}, {"стажировка"}},
      // Merge of two cards: the cards and their training.
      {" select p.FSTNAME,p.SECNAME,p.LASTNAME,p.BIRTHDATE,M_SEX.NAME as SEXNAME,p.DOLGNAME,  M_KAT.NAME as "
       "KATNAME,[dbo].GetfullParentNameDep(p.M_RAYON_DEPID,1)  from O_PEOPLE p  left outer join M_SEX on "
       "M_SEX.M_SEXID = p.M_SEXID  left outer join M_KAT on M_KAT.M_KATID = p.M_KATID  where p.O_PEOPLEID = "
       "3",
       {},
       {"иванов|Пётр|Иванович|NULL|мужской|NULL|NULL|Область;Заречный район;Администрация"}},
      {" select O_EDU.DATEFINISH,O_EDU.PROGNAME,M_KATEDU.M_KATEDUNAME,M_COLLAGE.NAME as COLLAGENAME  from "
       "O_EDU  "
       "left outer join M_KATEDU on M_KATEDU.M_KATEDUID = O_EDU.M_KATEDUID  left outer join M_COLLAGE on "
       "M_COLLAGE.M_COLLAGEID = O_EDU.M_COLLAGEID  where O_EDU.O_PEOPLEID = 1 order by O_EDU.DATEFINISH ",
       {},
       {"01.03.2010|Управление|повышение квалификации|Академия госслужбы",
        "30.06.2015|Право|стажировка|Университет"}},
      // The people list as the filter rewrites it.
      {Filter(" inner join O_EDU on O_EDU.O_PEOPLEID=O_PEOPLE.O_PEOPLEID ",
              "( UPPER(O_PEOPLE.FSTNAME) LIKE 'ИВ%') AND ( O_EDU.DATEFINISH >=  "
              "convert(datetime,'01.01.2011',104) )"),
       {},
       {"1|Иванов|Иван|Иванович|3|NULL|06.05.1980"}},
      {Filter(
           "",
           "(( EXISTS (SELECT * FROM [DBO].[GETDESCENDANTDEP](2, 1) AS G  WHERE G.ID = "
           "O_PEOPLE.M_RAYON_DEPID)) and ( NOT  EXISTS (SELECT * FROM [DBO].[GETDESCENDANTDEP](4, 1) AS G  "
           "WHERE G.ID = O_PEOPLE.M_RAYON_DEPID)))"),
       {},
       {"1|Иванов|Иван|Иванович|3|NULL|06.05.1980", "5|Иванов|Иван|Иванович|3|NULL|30.12.1899",
        "3|иванов|Пётр|Иванович|3|NULL|NULL"},
       kTies},
      {Filter(" inner join O_EDU on O_EDU.O_PEOPLEID=O_PEOPLE.O_PEOPLEID  INNER JOIN MaxDateFinishEdu ON "
              "O_PEOPLE.O_PEOPLEID = MaxDateFinishEdu.O_PEOPLEID ",
              "( MaxDateFinishEdu.MaxDateFinish= CONVERT(DATETIME,'30.06.2015',104) )"),
       {},
       {"1|Иванов|Иван|Иванович|3|NULL|06.05.1980"}},
      {Filter("", "( O_PEOPLE.AGE between 40 and 60) AND ( not( O_PEOPLE.M_SEXID = 1))"),
       {},
       {"4|Ёлкина|Ольга|Петровна|4|NULL|13.03.1975"}},
      {Filter("",
              "(NOT EXISTS (SELECT * FROM O_EDU WHERE O_EDU.O_PEOPLEID = O_PEOPLE.O_PEOPLEID)) AND ( "
              "UPPER(O_PEOPLE.DOLGNAME) LIKE '%НСУЛ%')"),
       {},
       {"4|Ёлкина|Ольга|Петровна|4|NULL|13.03.1975"}},
      // Import: dates in cells, the institution, reference matches (the collation ignores case).
      {" select ISDATE ('31.12.2003'),[dbo].[ConvToDate]('31.12.2003')", {}, {"1|31.12.2003"}},
      {" select ISDATE ('31.13.2003'),[dbo].[ConvToDate]('31.13.2003')", {}, {"0|NULL"}},
      {" select DISTINCT top 1 RTRIM(LTRIM(COLLAGE_NAME)) from BUFFER  where [USER] = :U ",
       {{u"U", Login()}},
       {"Академия"}},
      {" select M_COLLAGEID from M_COLLAGE  where NAME = :NAME ",
       {{u"NAME", Variant(S("АКАДЕМИЯ госслужбы"))}},
       {"1"}},
      {" select M_KATEDUID from M_KATEDU  where M_KATEDUNAME = :NAME ",
       {{u"NAME", Variant(S("Стажировка"))}},
       {"1"}},
      {" select M_RAYON_DEPID from M_RAYON_DEP where LONGNAME = :NAME ",
       {{u"NAME", Variant(S("министерство финансов области"))}},
       {"4"}},
      {" select M_SEXID from M_SEX  where NAME = :NAME ", {{u"NAME", Variant(S("Мужской"))}}, {"1"}},
      {" select M_COLLAGEID from M_COLLAGESYNONYM  where Upper(NAME) like '%ГОССЛУЖ%'", {}, {"1"}},
      {" select M_KATEDUID from M_KATEDUSYNONYM  where Upper(NAME) like '%СТАЖИР%'", {}, {"1", "1"}},
      {" select M_RAYON_DEPID from M_DEPSYNONYM  where Upper(LONGNAME) like '%ЗАРЕЧН%'", {}, {"3"}},
      {" select M_SEXID from M_SEXSYNONYM  where Upper(NAME) like '%МУЖ%'", {}, {"1"}},
      {" select TOP 1 M_KATEDUID from M_KATEDU  order by M_KATEDUID ", {}, {"1"}},
      {" select TOP 1 M_SEXID from M_SEX  order by M_SEXID ", {}, {"1"}},
      {" select O_PEOPLEID from O_PEOPLE  where FSTNAME = :FSTNAME and SECNAME = :SECNAME  and LASTNAME = "
       ":LASTNAME "
       "and BIRTHDATE = :BIRTHDATE ",
       {{u"FSTNAME", Variant(S("ИВАНОВ"))},
        {u"SECNAME", Variant(S("иван"))},
        {u"LASTNAME", Variant(S("Иванович"))},
        {u"BIRTHDATE", Date(1980, 5, 6)}},
       {"1"}},
      {" select O_PEOPLEID from O_PEOPLESYNONYM  where Upper(FSTNAME) like '%ИВАНОФ%' and Upper(SECNAME) "
       "like "
       "'%ИВАН%' and Upper(LASTNAME) like '%ИВАНЫЧ%' and BIRTHDATE = :BIRTHDATE ",
       {{u"BIRTHDATE", Date(1980, 5, 6)}},
       {"1"}},
      {" select M_SEX.NAME from M_SEX where M_SEX.M_SEXID = :M_SEXID ",
       {{u"M_SEXID", Variant(2)}},
       {"женский"}},
      {" select p.FSTNAME,p.SECNAME,p.LASTNAME,p.BIRTHDATE,M_SEX.NAME as SEXNAME,p.DOLGNAME  from O_PEOPLE p "
       " left "
       "outer join M_SEX on M_SEX.M_SEXID = p.M_SEXID  where p.O_PEOPLEID = 2",
       {},
       {"Петрова|Анна|Сергеевна|01.01.1900|женский|специалист"}},
      {" select count(*) from O_EDU where O_PEOPLEID = :O_PEOPLEID  and M_COLLAGEID = :M_COLLAGEID and "
       "M_KATEDUID = "
       ":M_KATEDUID  and DATEFINISH = :DATEFINISH ",
       {{u"O_PEOPLEID", Variant(1)},
        {u"M_COLLAGEID", Variant(2)},
        {u"M_KATEDUID", Variant(1)},
        {u"DATEFINISH", Date(2015, 6, 30)}},
       {"1"}},
  };
  for (auto& c : cases) ExpectRows(Query(Sql(c.sql), c.params), c.expected, Sql(c.sql), c.anyOrder);
}

// The program's statements with computed columns give the same column types on a database without
// rows as on one with them, so the fields bound to them open either way.
TEST_P(StatementsTest, EmptyResultsKeepTheColumnTypes) {
  // A second database beside the fixture's, with the schema but none of its rows. In the clerk's
  // run this one is opened with the parameters of NewDatabase and not as the clerk, so the types
  // are also compared across the two logins.
  TDbConnectParams p;
  if (Postgres()) {
    p = TPgTestServer::Get()->NewDatabase();
  } else {
    // Another file name in the same folder, since edu.db is open as db.
    p.DataSource = folder.File("empty.db");
    p.UserID = u"tester";
    p.CreateIfMissing = true;
  }
  auto empty = CreateDbDriver(Driver())->Connect(p);
  CreateDatabase(*empty);
  // The first statement must stay first, as the end of the test takes it by its index. The
  // condition on M_VIDDEPID keeps out the region that the schema itself brings, which would
  // otherwise give the empty database a row. The count and the ISDATE statement return a row on
  // both databases, so an empty answer is not demanded of each.
  const std::pair<const char*, Params> statements[] = {
      {"SELECT     *\r\nFROM         DoubleFioView\r\nORDER BY kol DESC", {}},
      {"SELECT * FROM MaxDateFinishEdu", {}},
      {"select M_RAYON_DEP.*, dbo.[GetfullParentNameDep](M_RAYON_DEPID,1) as FullDepName \r\nfrom "
       "M_RAYON_DEP \r\nwhere M_VIDDEPID <> 3",
       {}},
      {" select M_VIDDEPID,SHORTNAME,[dbo].[GetfullParentNameDep] "
       "(M_RAYON_DEPID,0),[dbo].[GetfullParentNameDep] "
       "(M_RAYON_DEPID,1) from M_RAYON_DEP  where M_RAYON_DEPID = :M_RAYON_DEPID ",
       {{u"M_RAYON_DEPID", Variant(3)}}},
      {" select DISTINCT top 1 RTRIM(LTRIM(COLLAGE_NAME)) from BUFFER  where [USER] = :U ", {{u"U", Login()}}},
      {" select count(*) from O_EDU where O_PEOPLEID = :O_PEOPLEID ", {{u"O_PEOPLEID", Variant(1)}}},
      {" select ISDATE ('31.12.2003'),[dbo].[ConvToDate]('31.12.2003')", {}},
  };
  // The types are read after the first step, whether or not it found a row, as a field bound to
  // the answer would see them. Whether there was a row goes back through the last argument.
  auto types = [](TDbConnection& c, const char* sql, const Params& params, bool& rows) {
    auto st = c.Prepare(Sql(sql));
    Bind(*st, params);
    st->Execute();
    rows = st->Next();
    std::vector<TDbType> out;
    for (int i = 0; i < st->ColumnCount(); ++i) out.push_back(st->Column(i).Type);
    return out;
  };
  for (auto& [sql, params] : statements) {
    bool full = false, none = false;
    std::vector<TDbType> withRows = types(*db, sql, params, full);
    std::vector<TDbType> withoutRows = types(*empty, sql, params, none);
    // Guards the comparison itself: if the fixture gave no row, two empty answers would be
    // compared and nothing learned.
    EXPECT_TRUE(full) << sql;
    EXPECT_EQ(withRows, withoutRows) << sql;
    // Equality alone would also hold if both sides were Unknown, and a field could not be bound to
    // that.
    for (TDbType t : withoutRows) EXPECT_NE(t, TDbType::Unknown) << sql;
  }
  // Starts as true so that the false expected below can only come from the call.
  bool rows = true;
  std::vector<TDbType> doubles = types(*empty, statements[0].first, {}, rows);
  EXPECT_FALSE(rows);
  // Stops the test here if the count differs, because the next line reads the fourth type.
  ASSERT_EQ(doubles.size(), 4u);
  // Either integer type will do, as drivers may differ in the width of a count.
  EXPECT_TRUE(doubles[3] == TDbType::Integer || doubles[3] == TDbType::Int64);  // kol
}

// Calls the function by its name, with no SELECT around it. Place 3 lies under 2, which lies under
// the region 1, so the path has three parts with the place itself and two without.
TEST_P(StatementsTest, PathFunctionCalledAsAStoredProcedure) {
  // "@displayitself" is a boolean parameter.
  EXPECT_EQ(StringToUtf8(db->CallFunction(u"GetfullParentNameDep", {Variant(3), Variant(true)}).AsString()),
            "Область;Заречный район;Администрация");
  EXPECT_EQ(StringToUtf8(db->CallFunction(u"GetfullParentNameDep", {Variant(3), Variant(false)}).AsString()),
            "Область;Заречный район");
  // A key that names no place gives NULL and not an empty path.
  EXPECT_TRUE(VarIsNull(db->CallFunction(u"GetfullParentNameDep", {Variant(99), Variant(true)})));
}

// The generator runs on top of the fixture's rows, so the total is the fixture's 5 cards and the
// 60 asked for. The second count would also catch a card with no place at all, since a NULL key
// matches nothing; it must be 0, and the fixture's own cards each have a place.
TEST_P(StatementsTest, DemoDataFillsTheDatabase) {
  TDemoDataOptions options;
  options.People = 60;
  GenerateDemoData(*db, options);
  ExpectRows(Query(u"select count(*) from O_PEOPLE"), {"65"}, u"people");
  ExpectRows(Query(u"select count(*) from O_PEOPLE p where not exists (select * from M_RAYON_DEP d where "
                   u"d.M_RAYON_DEPID = p.M_RAYON_DEPID)"),
             {"0"}, u"places of work");
}

// Card 3 takes over the data of card 4 and the records of card 1, and card 1 is then deleted. The
// steps run in one transaction, as half a merge would leave records split between cards.
TEST_P(StatementsTest, MergeOfTwoCardsInATransaction) {
  // AGE is not among the columns: it is computed from BIRTHDATE, so copying the date brings the
  // age with it.
  const char* copy[] = {"FSTNAME", "SECNAME",  "LASTNAME", "BIRTHDATE",
                        "M_SEXID", "DOLGNAME", "M_KATID",  "M_RAYON_DEPID"};
  db->BeginTransaction();
  // One statement for each column. The inner SELECT gives out only the copied column, so the
  // unqualified O_PEOPLEID in the outer condition can mean nothing but the updated table's. It
  // returns the single row of card 4, hence exactly one changed row.
  for (auto* column : copy) {
    std::string sql = std::string(" update O_PEOPLE set ") + column + " = pp." + column +
                      "  FROM (SELECT p." + column + " FROM O_PEOPLE p WHERE p.O_PEOPLEID = 4) pp " +
                      " WHERE (O_PEOPLEID = 3)";
    EXPECT_EQ(Exec(Sql(sql)), 1) << sql;
  }
  // Must come before the delete: the database refuses to delete a card that has training records,
  // and a synonym still on card 1 would be deleted along with it.
  EXPECT_EQ(Exec(u" update O_EDU set O_PEOPLEID = 3 where O_PEOPLEID = 1"), 2);
  EXPECT_EQ(Exec(u" update O_PEOPLESYNONYM set O_PEOPLEID = 3 where O_PEOPLEID = 1"), 1);
  EXPECT_EQ(Exec(u" delete from O_PEOPLE where O_PEOPLEID = 1"), 1);
  db->Commit();
  // The age expected is that of card 4's birth date, 51 on the fixture's day, which shows that it
  // was computed anew for card 3.
  ExpectRows(Query(u"select * from O_PEOPLE where O_PEOPLEID = 3"),
             {"3|Ёлкина|Ольга|Петровна|13.03.1975|" + Age(1975, 3, 13) + "|2|2|4|консультант|NULL"},
             u"merged card");
  ExpectRows(Query(u"select count(*) from O_EDU where O_PEOPLEID = 3"), {"2"}, u"training moved");
}

TEST_P(StatementsTest, AgeIsComputedWhenReadOnTheProgramsDate) {
  // Born on the morrow of the fixture's day: a year older tomorrow, though nothing is written.
  auto inserted = db->InsertRow(u"O_PEOPLE", {u"FSTNAME", u"BIRTHDATE"},
                                {Variant(S("Новиков")), Date(1985, 12, 11)}, {u"O_PEOPLEID", u"AGE"});
  // Stops here if the two returned columns are not both there, since they are read by index next.
  ASSERT_EQ(inserted.size(), 2u);
  Variant id = inserted[0];
  // 2026 - 1985 is 41, less one because the birthday is on the next day. The insert itself returns
  // the computed column, with no second query.
  EXPECT_EQ(inserted[1].AsInteger(), 40);
  const String ageOf = u"select AGE from O_PEOPLE where O_PEOPLEID = :ID";
  ExpectRows(Query(ageOf, {{u"ID", id}}), {"40"}, u"today");
  // A day in milliseconds, taking the clock from noon on 10.12.2026 to noon on 11.12.2026. The
  // cast holds because the fixture's clock member has put a VirtualClock in place of the real one.
  static_cast<VirtualClock&>(Clock()).Advance(24 * 3600 * 1000);
  ExpectRows(Query(ageOf, {{u"ID", id}}), {"41"}, u"tomorrow");
  // No card of the fixture is 41 on that day (1980 gives 46, 1975 gives 51), so the answer is the
  // new card alone.
  ExpectRows(Query(u"select FSTNAME from O_PEOPLE where O_PEOPLE.AGE = 41"), {"Новиков"}, u"filter by age");
  // The generated edits of the card write the stored columns and read the age back.
  EXPECT_EQ(db->UpdateRow(u"O_PEOPLE", {u"BIRTHDATE"}, {Date(1990, 1, 1)}, {u"O_PEOPLEID"}, {id}), 1);
  // Born 01.01.1990 and read on 11.12.2026, so 36 full years. The update named BIRTHDATE only.
  EXPECT_EQ(db->ReadRow(u"O_PEOPLE", {u"O_PEOPLEID"}, {id}, {u"AGE"})[0].AsInteger(), 36);
  // The generated edits depend on these two marks: a computed column must not be written, and the
  // key column finds the row.
  EXPECT_TRUE(db->TableInfo(u"O_PEOPLE").Find(u"AGE")->Computed);
  EXPECT_TRUE(db->TableInfo(u"O_PEOPLE").Find(u"O_PEOPLEID")->IsKey);
  EXPECT_EQ(db->DeleteRow(u"O_PEOPLE", {u"O_PEOPLEID"}, {id}), 1);
}

// No age for a birth date after today, the calendar's last day included, as for a missing one: an
// age filter never counts such a card.
TEST_P(StatementsTest, ABirthDateAfterTodayHasNoAge) {
  // The clock stands at noon on 10.12.2026. The second case is 21:36 of that same day, later than
  // the clock, yet gives 0: days are compared and not times. 10.12.2025 is a full year ago and
  // gives 1, 11.12.2025 falls a day short and gives 0, and from 11.12.2026 on there is no age.
  const struct {
    Variant Birth;
    const char* Age;
  } cases[] = {
      {Date(2026, 12, 10), "0"},        {VarFromDateTime(EncodeDate(2026, 12, 10) + 0.9), "0"},
      {Date(2025, 12, 10), "1"},        {Date(2025, 12, 11), "0"},
      {Date(2026, 12, 11), "NULL"},     {Date(2027, 1, 1), "NULL"},
      {Date(9999, 12, 31), "NULL"},
  };
  for (const auto& c : cases) {
    // All cases insert the same name, so the date is what tells which one failed.
    SCOPED_TRACE(StringToUtf8(VarToStr(c.Birth)));
    const auto row = db->InsertRow(u"O_PEOPLE", {u"FSTNAME", u"BIRTHDATE"}, {Variant(S("Будущев")), c.Birth},
                                   {u"O_PEOPLEID", u"AGE"});
    ASSERT_EQ(row.size(), 2u);
    EXPECT_EQ(VarIsNull(row[1]) ? "NULL" : StringToUtf8(VarToStr(row[1])), c.Age);
  }
  // Looks at all the inserted cards together. A NULL age makes both comparisons unknown, so such a
  // card passes neither; a negative or very large age would be counted.
  ExpectRows(Query(S("select count(*) from O_PEOPLE where FSTNAME = 'Будущев' and (O_PEOPLE.AGE < 0 or O_PEOPLE.AGE > 100)")),
             {"0"}, u"ages out of a life");
}

TEST_P(StatementsTest, TrailingBlanksOfStoredTextDoNotCount) {
  // The card gets key 6, after the fixture's five. Two of its texts are stored with trailing
  // blanks and SECNAME without, so the match below can be tried with the blanks on either side.
  Exec(
      S("INSERT INTO O_PEOPLE (FSTNAME, SECNAME, LASTNAME, BIRTHDATE) VALUES "
        "('Сидоров ', 'Олег', 'Олегович  ', CONVERT(datetime, '01.02.1970', 104))"));
  // The blanks come back in the answer: they are kept as stored and left out of account only in
  // comparisons.
  const std::string card = "6|Сидоров |Олег|Олегович  |NULL|NULL|01.02.1970";
  // The filter's "equals", "begins with" and "contains" on the surname, and their negations.
  for (const char* condition :
       {"( UPPER(O_PEOPLE.FSTNAME) LIKE 'СИДОРОВ')", "( UPPER(O_PEOPLE.FSTNAME) LIKE 'СИД%')",
        "( UPPER(O_PEOPLE.FSTNAME) LIKE '%ДОРОВ%')"}) {
    ExpectRows(Query(Sql(Filter("", condition))), {card}, Sql(condition));
    // The negation is limited to card 6, which would otherwise be hidden among the other cards.
    // The answer must be empty: a card that satisfies a condition may not satisfy its opposite
    // too.
    std::string negated = std::string(" not(") + condition + ") AND O_PEOPLE.O_PEOPLEID = 6";
    ExpectRows(Query(Sql(Filter("", negated.c_str()))), {}, Sql(negated));
  }
  // The import's match by name: trailing blanks on either side.
  const String match =
      S(" select O_PEOPLEID from O_PEOPLE  where FSTNAME = :FSTNAME and SECNAME = :SECNAME  and LASTNAME = "
        ":LASTNAME and BIRTHDATE = :BIRTHDATE ");
  // The parameter for SECNAME has a blank that the column lacks, while FSTNAME and LASTNAME have
  // blanks in the column that the parameters lack.
  ExpectRows(Query(match, {{u"FSTNAME", Variant(S("СИДОРОВ"))},
                           {u"SECNAME", Variant(S("Олег "))},
                           {u"LASTNAME", Variant(S("Олегович"))},
                           {u"BIRTHDATE", Date(1970, 2, 1)}}),
             {"6"}, match);
  // The five are the fixture's cards. The sixth holds 'Олегович  ' and would make it six if blanks
  // counted.
  ExpectRows(Query(S("select count(*) from O_PEOPLE where LASTNAME <> 'Олегович'")), {"5"}, u"<>");
}

// The duplicates hold one name what the database holds equal: case and trailing blanks do not
// count; "ё" is not "е", and a leading blank makes another name, as on the original server.
TEST_P(StatementsTest, TheDuplicatesAreTheNamesTheDatabaseHoldsEqual) {
  // Three pairs. The first differs in case and trailing blanks and is one name; the second differs
  // by "ё" and the third by a leading blank, and those are two names each.
  Exec(
      S("INSERT INTO O_PEOPLE (FSTNAME, SECNAME, LASTNAME) VALUES "
        "('Сидоров ', 'Олег', 'Олегович'), ('СИДОРОВ', 'олег  ', 'Олегович'), "
        "('Федоров', 'Петр', 'Ильич'), ('Фёдоров', 'Пётр', 'Ильич'), "
        "(' Кузнецов', 'Ян', 'Ли'), ('Кузнецов', 'Ян', 'Ли')"));
  // The spellings within a group differ, so the name is trimmed and upper-cased and the answer
  // does not depend on which of them the view shows. The fixture's own pair, cards 1 and 5, is
  // counted as well.
  ExpectRows(Query(S("select upper(rtrim(FSTNAME)), kol from DoubleFioView order by kol, FSTNAME")),
             {"ИВАНОВ|2", "СИДОРОВ|2"}, u"DoubleFioView");
}

TEST_P(StatementsTest, TheMatchByNameCanUseAnIndex) {
  bool postgres = Postgres();
  // PostgreSQL would scan so small a table whatever its indexes.
  if (postgres) db->ExecuteScript(u"SET enable_seqscan = off");
  // The plan comes back as ordinary rows, so Query() can read it. The values need not exist in the
  // table, as EXPLAIN does not run the statement.
  auto plan =
      Query(S(std::string(postgres ? "EXPLAIN" : "EXPLAIN QUERY PLAN") +
              " select O_PEOPLEID from O_PEOPLE  where FSTNAME = :FSTNAME and SECNAME = :SECNAME  and "
              "LASTNAME = :LASTNAME and BIRTHDATE = :BIRTHDATE "),
            {{u"FSTNAME", Variant(u"a")},
             {u"SECNAME", Variant(u"b")},
             {u"LASTNAME", Variant(u"c")},
             {u"BIRTHDATE", Date(1970, 2, 1)}});
  std::string text;
  for (auto& line : plan) text += line + "\n";
  // The index bears a different name on each driver and the search minds the case, so renaming it
  // in a schema means changing it here.
  EXPECT_NE(text.find(postgres ? "o_people_name_key" : "O_PEOPLE_NAME"), std::string::npos) << text;
}

// The import's statements find their rows by an index, none reads a whole table: a login's staging
// and print rows, run by a clerk, whose row policy adds its own condition, as by the owner,
// whatever other logins hold; a reference name as written or recorded, however many there are.
TEST_P(StatementsTest, TheImportsStatementsFindTheirRowsByAnIndex) {
  const bool postgres = Postgres();
  // PostgreSQL would scan so small a table whatever its indexes.
  if (postgres) db->ExecuteScript(u"SET enable_seqscan = off");
  // Shared by most cases. A value bound under :NAME serves the synonym statements too, which use
  // that name twice.
  const Params own = {{u"U", Login()}}, name = {{u"NAME", Variant(S("Курсы"))}};
  struct {
    const char16_t* Sql;
    Params Values;
  } const cases[] = {
      {u" delete from BUFFER where [USER] = :U", own},
      {u"select * from BUFFER\r\nwhere [USER] = :U \r\norder by N", own},
      {u" select DISTINCT top 1 RTRIM(LTRIM(COLLAGE_NAME)) from BUFFER  where [USER] = :U ", own},
      {u" select count(*) from BUFFER where [USER] = :U and (NOTE is null or NOTE <> 'OK') ", own},
      {u" select BUFFERID, N, VIDEDUNAME, DEPNAME, FSTNAME, SECNAME, LASTNAME, BIRTHDATE, PROGNAME, DATEFINISH  "
       u"from BUFFER where [USER] = :U and N between :FIRST and :LAST and NOTE is null order by N ",
       {{u"U", Login()}, {u"FIRST", Variant(1)}, {u"LAST", Variant(200)}}},
      {u" update BUFFER set NOTE = :NOTE where BUFFERID in (:ID0,:ID1) ",
       {{u"NOTE", Variant(u"OK")}, {u"ID0", Variant(u"{A}")}, {u"ID1", Variant(u"{B}")}}},
      {u" delete from O_FILTER where [USER] = :USER_NAME", {{u"USER_NAME", Login()}}},
      // The import's match of reference names, as written and as recorded.
      {u" select M_COLLAGEID from M_COLLAGE  where NAME = :NAME ", name},
      {u" select M_KATEDUID from M_KATEDU  where M_KATEDUNAME = :NAME ", name},
      {u" select M_RAYON_DEPID from M_RAYON_DEP where LONGNAME = :NAME ", name},
      {u" select M_SEXID from M_SEX  where NAME = :NAME ", name},
      {u" select M_COLLAGEID from M_COLLAGESYNONYM  where NAME = :NAME and Upper(NAME) = Upper(:NAME) ", name},
      {u" select M_KATEDUID from M_KATEDUSYNONYM  where NAME = :NAME and Upper(NAME) = Upper(:NAME) ", name},
      {u" select M_RAYON_DEPID from M_DEPSYNONYM  where LONGNAME = :NAME and Upper(LONGNAME) = Upper(:NAME) ",
       name},
      {u" select M_SEXID from M_SEXSYNONYM  where NAME = :NAME and Upper(NAME) = Upper(:NAME) ", name},
  };
  // EXPLAIN only plans, so the deletes and updates among the cases change nothing and the cases
  // may stand in any order.
  for (const auto& c : cases) {
    std::string plan;
    for (const std::string& line : Query(String(postgres ? u"EXPLAIN " : u"EXPLAIN QUERY PLAN ") + c.Sql, c.Values))
      plan += line + "\n";
    // Puts the statement and its whole plan into the message of any check that fails below.
    SCOPED_TRACE(StringToUtf8(c.Sql) + "\n" + plan);
    if (postgres) {
      // Turning sequential scans off only makes them costly. Where no index fits, the plan still
      // shows one, so this check can fail as it should.
      EXPECT_EQ(plan.find("Seq Scan"), std::string::npos);
      // An index can also be read from end to end merely for its order, with the condition applied
      // to each row afterwards. "Index Cond" shows that the condition itself picks the rows.
      EXPECT_NE(plan.find("Index Cond"), std::string::npos);
    } else {
      // SQLite writes SCAN for a pass over all rows, even one made through an index, and SEARCH
      // where only a part of them is visited. Both checks are therefore needed, as with
      // PostgreSQL.
      EXPECT_EQ(plan.find("SCAN "), std::string::npos);
      EXPECT_NE(plan.find("SEARCH "), std::string::npos);
    }
  }
}

TEST_P(StatementsTest, DateTextsWithTwelveHourTimes) {
  // 12 AM is the hour 0 and 12 PM is noon, so 12:15 AM reads as 0:15 and 12:00 pm stays 12:00. An
  // hour above 12 together with PM is no date text, hence the 0 for 13:30 PM.
  ExpectRows(Query(S("select ISDATE('31.12.2003 1:30 PM'), ISDATE('31.12.2003 13:30 PM'), "
                     "[dbo].[ConvToDate]('31.12.2003 12:15 AM'), [dbo].[ConvToDate]('01.02.2004 12:00 pm')")),
             {"1|0|31.12.2003 0:15:00|01.02.2004 12:00:00"}, u"12-hour times");
}

// The forms of a date text the import may meet, each read the same on every driver: day first or
// year first, with one separator throughout, a two-digit year, a time after blanks or "T", or a
// time alone.
TEST_P(StatementsTest, DateTextsInEachForm) {
  // Read holds the value as the Russian locale shows it, which leaves out a time of midnight:
  // "0:0" after a date and "12:00 AM" alone show a bare date. Fractions of a second do not show
  // either. Of the two-digit years, 90 is read as 1990 and 49 as 2049.
  const struct {
    const char* Text;
    const char* Read;  // "NULL": no date
  } cases[] = {
      {"01.02.1990", "01.02.1990"},
      {"1990-02-01", "01.02.1990"},
      {"01/02/90", "01.02.1990"},
      {"1.2.49", "01.02.2049"},
      {"19900201", "01.02.1990"},
      {" 01.02.1990 ", "01.02.1990"},
      {"01.02.1990 13:30", "01.02.1990 13:30:00"},
      {"01.02.1990T13:30:15", "01.02.1990 13:30:15"},
      {"01.02.1990  1:30 pm", "01.02.1990 13:30:00"},
      {"01.02.1990 T", "NULL"},
      {"01.02.1990 x", "NULL"},
      {"01.02-1990", "NULL"},
      {"31.02.1990", "NULL"},
      {"01.13.1990", "NULL"},
      {"0001.02.03", "NULL"},
      {"01.02.1700", "NULL"},
      // A time of day, alone (on 1900-01-01) or after a date.
      {"13:30", "01.01.1900 13:30:00"},
      {" 1:05:09 am", "01.01.1900 1:05:09"},
      {"12:00 AM", "01.01.1900"},
      {"01.02.1990 12:15:30.25 PM", "01.02.1990 12:15:30"},
      {"01.02.1990 23:59:59:9999", "01.02.1990 23:59:59"},
      {"01.02.1990 0:0", "01.02.1990"},
      {"24:00", "NULL"},
      {"12:60", "NULL"},
      {"1:30:60", "NULL"},
      {"13:30 PM", "NULL"},
      {"0:30 am", "NULL"},
      {"123:30", "NULL"},
      {"1:30 p", "NULL"},
      {"1:30.15", "NULL"},
      {"01.02.1990 1:30 PMx", "NULL"},
  };
  for (const auto& c : cases) {
    // The text goes into the statement as a quoted literal and not as a parameter, the way the
    // import's own statements above hold it.
    const String text = QuotedStr(S(c.Text));
    // Both functions are asked at once, as they must agree: a text ISDATE accepts has to convert,
    // and one it refuses has to give NULL. "24:00" expects "0|NULL", and "19900201" expects
    // "1|01.02.1990".
    ExpectRows(Query(u"select ISDATE(" + text + u"), [dbo].[ConvToDate](" + text + u")"),
               {std::string(std::string(c.Read) == "NULL" ? "0|" : "1|") + c.Read}, S(c.Text));
  }
}

TEST_P(StatementsTest, PrintListAndImportChanges) {
  // Print: this user's rows replaced; the login fills O_FILTER.[USER].
  EXPECT_EQ(Exec(u"delete from O_FILTER where [USER] = :USER_NAME", {{u"USER_NAME", Login()}}), 2);
  // The insert names no login, so the values in the "USER" column below come from the column's
  // default.
  for (int id : {3, 5})
    Exec(u" insert into O_FILTER (O_PEOPLEID) values(:O_PEOPLEID) ", {{u"O_PEOPLEID", Variant(id)}});
  // A clerk does not see another login's row.
  ExpectRows(Query(u"select [USER], O_PEOPLEID from O_FILTER order by O_PEOPLEID"),
             Clerk() ? Rows{login + "|3", login + "|5"} : Rows{login + "|3", "other|4", login + "|5"},
             u"O_FILTER");

  // Import: staging rows.
  EXPECT_EQ(Exec(u" delete from BUFFER where [USER] = :U", {{u"U", Login()}}), 2);
  // Some placeholders are not named after their columns (:BIRTHDAY, :U, :C), and the values are
  // bound by the placeholder's name.
  Exec(
      u" insert into BUFFER ([FSTNAME],[SECNAME],[LASTNAME],[SEX],[BIRTHDATE],[DOLGNAME],[PROGNAME], "
      u"[DEPNAME],[VIDEDUNAME],[DATEFINISH],[N],[USER],[COLLAGE_NAME])  "
      u"values(:FSTNAME,:SECNAME,:LASTNAME,:SEX,"
      u":BIRTHDAY,:DOLGNAME,:PROGNAME,  :DEPNAME,:VIDEDUNAME,:DATEFINISH,:N,:U,:C) ",
      {{u"FSTNAME", Variant(S("Сидоров"))},
       {u"SECNAME", Variant(S("Олег"))},
       {u"LASTNAME", Variant(S("Ильич"))},
       {u"SEX", Variant(S("м"))},
       {u"BIRTHDAY", Date(1990, 1, 2)},
       {u"DOLGNAME", Variant(S("инспектор"))},
       {u"PROGNAME", Variant(S("Право"))},
       {u"DEPNAME", Variant(S("Минфин"))},
       {u"VIDEDUNAME", Variant(S("стажировка"))},
       {u"DATEFINISH", Date(2020, 5, 1)},
       {u"N", Variant(1)},
       {u"U", Login()},
       {u"C", Variant(S("Академия"))}});
  // BUFFERID was not given, so the database made it: a GUID as text has 36 characters, and the
  // braces make 38.
  ExpectRows(
      Query(u"select N, FSTNAME, BIRTHDATE, DATEFINISH, length(BUFFERID) from BUFFER where [USER] = :U",
            {{u"U", Login()}}),
      {"1|Сидоров|02.01.1990|01.05.2020|38"}, u"BUFFER");
  // An over-long text fails as on the server, and is not stored.
  EXPECT_THROW(Exec(u" insert into M_SEX (NAME) values(:NAME) ", {{u"NAME", Variant(u"much too long")}}),
               EADOError);

  // New reference entries and their keys.
  Exec(u" insert into M_COLLAGE (NAME) values(:NAME) ", {{u"NAME", Variant(S("Колледж"))}});
  // The fixture has two institutions, so the new one is 3, the key that the synonym's insert then
  // uses.
  ExpectRows(Query(u" select IDENT_CURRENT('M_COLLAGE')"), {"3"}, u"IDENT_CURRENT");
  Exec(u" insert into M_COLLAGESYNONYM (M_COLLAGEID,NAME) values(:M_COLLAGEID,:NAME) ",
       {{u"M_COLLAGEID", Variant(3)}, {u"NAME", Variant(S("колледж"))}});
  Exec(
      u" insert into M_RAYON_DEP (PARENT_ID,M_VIDDEPID,SHORTNAME,LONGNAME)  "
      u"values(:PARENT_ID,:M_VIDDEPID,:SHORTNAME,"
      u":LONGNAME) ",
      {{u"PARENT_ID", Variant(2)},
       {u"M_VIDDEPID", Variant(4)},
       {u"SHORTNAME", Variant(u"X")},
       {u"LONGNAME", Variant(u"X")}});
  // The region, the fixture's three places and this one make 5, on which the next synonym and the
  // delete at the end rely.
  ExpectRows(Query(u" select IDENT_CURRENT('M_RAYON_DEP')"), {"5"}, u"IDENT_CURRENT");
  Exec(u" insert into M_DEPSYNONYM (M_RAYON_DEPID,LONGNAME)  values(:M_RAYON_DEPID,:NAME) ",
       {{u"M_RAYON_DEPID", Variant(5)}, {u"NAME", Variant(u"x")}});
  // One synonym is the fixture's and one is new. The smallest length being 38 shows that neither
  // row is left with an empty or shorter key.
  ExpectRows(Query(u"select count(*), min(length(M_DEPSYNONYMID)) from M_DEPSYNONYM"), {"2|38"},
             u"GUID keys");

  // People: a birth date is filled only where none was given ('00:00:00' or NULL).
  const char* fillBirth =
      " update O_PEOPLE set BIRTHDATE = :BIRTHDATE where O_PEOPLEID = :O_PEOPLEID  and "
      "((BIRTHDATE = '00:00:00')or(BIRTHDATE is null)) ";
  // Each pair is a card and the number of rows changed. '00:00:00' as a date is midnight of
  // 01.01.1900, which is card 2's birth date, so it counts as not given. Card 3 has NULL and is
  // filled too. Card 1 has a real date, and card 5 has 30.12.1899, a different day, so both stay
  // as they are.
  for (auto [id, changed] : {std::pair{1, 0}, {2, 1}, {3, 1}, {5, 0}})
    EXPECT_EQ(Exec(Sql(fillBirth), {{u"BIRTHDATE", Date(1970, 1, 1)}, {u"O_PEOPLEID", Variant(id)}}), changed)
        << id;
  EXPECT_EQ(
      Exec(u" update O_PEOPLE set M_SEXID = :M_SEXID,DOLGNAME = :DOLGNAME  where O_PEOPLEID = :O_PEOPLEID ",
           {{u"M_SEXID", Variant(2)}, {u"DOLGNAME", Variant(u"x")}, {u"O_PEOPLEID", Variant(3)}}),
      1);
  Exec(
      u" insert into O_PEOPLE (FSTNAME,SECNAME,LASTNAME,BIRTHDATE,M_SEXID,M_KATID,M_RAYON_DEPID,DOLGNAME)  "
      u"values(:FSTNAME,:SECNAME,:LASTNAME,:BIRTHDATE,:M_SEXID,:M_KATID,:M_RAYON_DEPID,:DOLGNAME) ",
      {{u"FSTNAME", Variant(S("Сидоров"))},
       {u"SECNAME", Variant(S("Олег"))},
       {u"LASTNAME", Variant(S("Ильич"))},
       {u"BIRTHDATE", Date(1990, 1, 2)},
       {u"M_SEXID", Variant(1)},
       {u"M_KATID", Null()},
       {u"M_RAYON_DEPID", Variant(4)},
       {u"DOLGNAME", Variant(S("инспектор"))}});
  // Follows the fixture's five cards; the synonym and training inserts below name this key.
  ExpectRows(Query(u" select IDENT_CURRENT('O_PEOPLE')"), {"6"}, u"IDENT_CURRENT");
  Exec(
      u" insert into O_PEOPLESYNONYM (O_PEOPLEID,FSTNAME,SECNAME,LASTNAME,BIRTHDATE)  "
      u"values(:O_PEOPLEID,:FSTNAME,"
      u":SECNAME,:LASTNAME,:BIRTHDATE) ",
      {{u"O_PEOPLEID", Variant(6)},
       {u"FSTNAME", Variant(u"S")},
       {u"SECNAME", Variant(u"O")},
       {u"LASTNAME", Variant(u"I")},
       {u"BIRTHDATE", Date(1990, 1, 2)}});
  EXPECT_EQ(Exec(u" update O_PEOPLE set DOLGNAME = :DOLGNAME where O_PEOPLEID = :O_PEOPLEID ",
                 {{u"DOLGNAME", Variant(u"y")}, {u"O_PEOPLEID", Variant(6)}}),
            1);
  // Training: the natural key decides between update and insert.
  Params key = {{u"O_PEOPLEID", Variant(6)},
                {u"M_COLLAGEID", Variant(1)},
                {u"M_KATEDUID", Variant(1)},
                {u"DATEFINISH", Date(2020, 5, 1)},
                {u"PROGNAME", Variant(u"p")}};
  // No row is met, since card 6 has no training yet, and that 0 is what sends the import on to the
  // insert. The same set of values serves both statements.
  EXPECT_EQ(Exec(u" update O_EDU set PROGNAME = :PROGNAME where O_PEOPLEID = :O_PEOPLEID  and M_COLLAGEID = "
                 u":M_COLLAGEID and M_KATEDUID = :M_KATEDUID  and DATEFINISH = :DATEFINISH ",
                 key),
            0);
  EXPECT_EQ(
      Exec(u" insert into O_EDU (O_PEOPLEID,M_COLLAGEID,M_KATEDUID,DATEFINISH,PROGNAME)  values (:O_PEOPLEID,"
           u":M_COLLAGEID,:M_KATEDUID,:DATEFINISH,:PROGNAME) ",
           key),
      1);
  // The fixture has three training records, so the new one is number 4.
  ExpectRows(Query(u"select O_PEOPLEID, DATEFINISH, PROGNAME from O_EDU where O_EDUID = 4"),
             {"6|01.05.2020|p"}, u"O_EDU");

  // Reference window: a node deleted by key.
  EXPECT_EQ(Exec(u" delete from M_RAYON_DEP where M_RAYON_DEPID  = 5"), 1);
}

// Every table's rows, to show that a refused statement changed nothing.
std::string Dump(TDbConnection& db) {
  // One text for the whole database as this connection sees it, so that two states can be compared
  // with a single equality.
  std::string dump;
  for (auto& table : SchemaTables()) {
    auto st = db.Prepare(Utf8ToString(std::string("select * from ") + table.Name));
    st->Execute();
    Rows rows;
    while (st->Next()) {
      std::string row;
      for (int i = 0; i < st->ColumnCount(); ++i)
        row += (st->IsNull(i) ? "NULL" : StringToUtf8(VarToStr(st->Value(i)))) + "|";
      rows.push_back(row);
    }
    // The queries name no order, and a database may return unchanged rows in another one; sorting
    // keeps that from looking like a change.
    std::sort(rows.begin(), rows.end());
    dump += std::string(table.Name) + ":\n";
    for (auto& r : rows) dump += "  " + r + "\n";
  }
  return dump;
}

TEST_P(StatementsTest, TheDatabaseRefusesWhatWouldLeaveARowNamingNothing) {
  EXPECT_TRUE(UnguardedReferences(*db).empty());
  // The deletes each aim at a row that others still name, and the inserts and the update name a
  // key that does not exist (99 or 9).
  const char* refused[] = {
      " delete from O_PEOPLE where O_PEOPLEID = 1",  // has training records
      " delete from M_COLLAGE where M_COLLAGEID = 1",
      " delete from M_KATEDU where M_KATEDUID = 2",
      " delete from M_ASSESS where M_ASSESSID = 1",
      " delete from M_SEX where M_SEXID = 2",
      " delete from M_KAT where M_KATID = 1",
      " delete from M_VIDDEP where M_VIDDEPID = 3",
      " delete from M_RAYON_DEP where M_RAYON_DEPID  = 2",  // a territory with a child
      " delete from M_RAYON_DEP where M_RAYON_DEPID  = 4",  // a body with a card
      " insert into O_EDU (O_PEOPLEID, M_COLLAGEID) values (99, 1)",
      " insert into O_PEOPLE (FSTNAME, M_RAYON_DEPID) values ('Новиков', 99)",
      " update O_PEOPLE set M_RAYON_DEPID = 99 where O_PEOPLEID = 2",
      " insert into M_RAYON_DEP (PARENT_ID, M_VIDDEPID, SHORTNAME) values (99, 1, 'нигде')",
      " insert into M_SEXSYNONYM (M_SEXID, NAME) values (9, 'x')",
  };
  // Taken once, before the first attempt. Each refusal must lead back to this same state, so a
  // statement that wrongly went through would also show in every later comparison.
  const std::string before = Dump(*db);
  for (const char* sql : refused) {
    EXPECT_THROW(Exec(Sql(sql)), EDatabaseError) << sql;
    // The exception alone does not show that nothing was changed. Deleting card 1, for one, would
    // take its synonym with it, and a refusal must leave that row in place too.
    EXPECT_EQ(Dump(*db), before) << sql;
  }
  // What refuses a delete, as the user reads it.
  EXPECT_EQ(StringToUtf8(RowsReferringTo(*db, u"M_COLLAGE", Variant(1))),
            "записи о пройденном обучении (2), договоры о сотрудничестве (2)");
  // Only what stands in the way of a delete is named and counted: here place 3 under place 2. The
  // synonyms of institution 1 do not appear in the text above either.
  EXPECT_EQ(StringToUtf8(RowsReferringTo(*db, u"M_RAYON_DEP", Variant(2))), "вложенные узлы дерева (1)");
  // An empty text means that nothing prevents the delete. Card 4 has no training records, and its
  // print-list row does not count, as the next test shows.
  EXPECT_EQ(StringToUtf8(RowsReferringTo(*db, u"O_PEOPLE", Variant(4))), "");
}

TEST_P(StatementsTest, ZeroNamesNoPlaceAndSynonymsGoWithTheirOwner) {
  // No place has the key 0, yet the insert succeeds where 99 is refused: 0 stands for "no parent",
  // as in the region's own row.
  EXPECT_EQ(Exec(u" insert into M_RAYON_DEP (PARENT_ID, M_VIDDEPID, SHORTNAME) values (0, 3, 'Другая область')"), 1);
  // The same rule holds for a card's place of work, where 0 means that none is given.
  EXPECT_EQ(Exec(u" update O_PEOPLE set M_RAYON_DEPID = 0 where O_PEOPLEID = 2"), 1);
  // Card 4 has no training records: its print-list row goes with it; card 1's synonym goes with it
  // once its records moved to another card.
  EXPECT_EQ(Exec(u" delete from O_PEOPLE where O_PEOPLEID = 4"), 1);
  ExpectRows(Query(u"select count(*) from O_FILTER where O_PEOPLEID = 4"), {"0"}, u"print list");
  // Without this step the delete of card 1 would be refused on account of its two training
  // records.
  EXPECT_EQ(Exec(u" update O_EDU set O_PEOPLEID = 3 where O_PEOPLEID = 1"), 2);
  EXPECT_EQ(Exec(u" delete from O_PEOPLE where O_PEOPLEID = 1"), 1);
  ExpectRows(Query(u"select count(*) from O_PEOPLESYNONYM"), {"0"}, u"card synonyms");
  // A node without cards or children goes with its synonyms.
  EXPECT_EQ(Exec(u" update O_PEOPLE set M_RAYON_DEPID = 4 where M_RAYON_DEPID = 3"), 2);
  // Accepted only now. Place 3 has no children, and its two remaining cards were moved to place 4
  // just above; card 1 is already gone.
  EXPECT_EQ(Exec(u" delete from M_RAYON_DEP where M_RAYON_DEPID  = 3"), 1);
  ExpectRows(Query(u"select count(*) from M_DEPSYNONYM"), {"0"}, u"place synonyms");
}

// Clerk() and Postgres() compare these very strings, so a renamed value must be changed there too.
// They also become part of the test names, which GoogleTest wants to be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Drivers, StatementsTest,
                         ::testing::Values("SQLite", "PostgreSQL", "PostgreSQLClerk"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
