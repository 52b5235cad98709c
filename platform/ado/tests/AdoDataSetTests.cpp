/*
 * Runs the ADO-style components against real SQLite files: connecting and logging in, parameters,
 * field types, client sorting, writing edits back, transactions, master and detail, and loading
 * from a form resource. The AdoTest cases share a fixture that gives each test a new folder, a
 * filled database and an open connection. They change data through a dataset or command and mostly
 * check it with a separate statement, so that a dataset's own copy of a record cannot hide a wrong
 * write. The AdoConnect cases build their own folder and connection, because there the connect
 * itself is under test. The login handler is shared by all connections, so a test that sets it
 * clears it again.
 */
#include <gtest/gtest.h>

#include "platform/ado/ADODB.h"
#include "platform/ado/DataLinkFile.h"
#include "platform/ado/testing/TempFolder.h"
#include "platform/classes/Filer.h"
#include "platform/classes/FormResources.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/data/FieldTypes.h"
#include "platform/data/testing/DataTesting.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/String.h"

namespace {

// The expected values below rest on this data. The people get the IDs 1 to 5 in the order written;
// 3 has no birth date, and 3 and 4 share a surname that differs only in case. Person 1 has two EDU
// rows, person 2 one and the others none. In M_RAYON_DEP row 2 is the child of row 1.
const char* const kSchema = R"(
CREATE TABLE PERSON (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  FSTNAME NVARCHAR(50) COLLATE NOCASE_RU,
  SECNAME NVARCHAR(50) COLLATE NOCASE_RU,
  BIRTHDATE DATETIME,
  AGE INTEGER GENERATED ALWAYS AS (AGEYEARS(BIRTHDATE)) VIRTUAL,
  SEXID INTEGER);
CREATE TABLE SYN (SYNID GUID NOT NULL DEFAULT (NEWGUID()) PRIMARY KEY, PERSONID INTEGER, NAME NVARCHAR(50));
CREATE TABLE MARK ("USER" NVARCHAR(50) DEFAULT (LOGIN_NAME()), ID INTEGER);
CREATE TABLE EDU (EDUID INTEGER PRIMARY KEY AUTOINCREMENT, PERSONID INTEGER, PROGNAME NVARCHAR(254));
CREATE TABLE M_RAYON_DEP (M_RAYON_DEPID INTEGER PRIMARY KEY AUTOINCREMENT, PARENT_ID INTEGER,
  M_VIDDEPID INTEGER, SHORTNAME NVARCHAR(150), LONGNAME NVARCHAR(254));
INSERT INTO M_RAYON_DEP VALUES (1, 0, 3, 'Область', 'Область'), (2, 1, 3, 'Район', 'Район');
INSERT INTO PERSON (FSTNAME, SECNAME, BIRTHDATE, SEXID) VALUES
  ('Петров', 'Иван', '1979-05-25', 1), ('Ёлкин', 'Андрей', '1982-02-18', 1), ('иванова', 'Анна', NULL, 2),
  ('Иванова', 'Яна', '1984-11-14', 2), ('Абаев', 'Олег', '1987-08-11', 1);
INSERT INTO EDU (PERSONID, PROGNAME) VALUES (1, 'a'), (1, 'b'), (2, 'c');
)";

// Sets up the same small database for each test, so a test may change or delete rows freely
// without touching what the next one sees.
class AdoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder.NewDatabase("edu.db");
    WriteDataLinkFile(folder.File("Trenvik.udl"), u"Provider=SQLite;Data Source=edu.db;User ID=reader");
    connection = new TADOConnection(&owner);
    connection->SetConnectionString(u"FILE NAME=" + folder.File("Trenvik.udl"));
    connection->SetLoginPrompt(false);
    connection->Open();
    // The schema uses a collation and functions that SQLite does not have by itself (NOCASE_RU,
    // AGEYEARS, NEWGUID, LOGIN_NAME), so it is run through the open connection, which has to
    // supply them.
    connection->DbConnection().ExecuteScript(Utf8ToString(kSchema));
  }
  // The query comes back closed and belongs to the fixture's owner, so tests do not delete it.
  // Setting the text already fills Parameters, which lets a test give values before Open.
  TADOQuery* Query(const char* sql) {
    auto* q = new TADOQuery(&owner);
    q->SetConnection(connection);
    q->SQL()->SetText(Utf8ToString(sql));
    return q;
  }
  // One column of a dataset's records in cursor order, joined by ",".
  static std::string Column(TDataSet* ds, const char* field) {
    std::string out;
    // Starts from the first record wherever the cursor was, and leaves the dataset at its end; a
    // test that needs a current record afterwards has to move there again.
    ds->First();
    while (!ds->Eof()) {
      if (!out.empty()) out += ',';
      out += StringToUtf8(ds->FieldByName(Utf8ToString(field))->AsString());
      ds->Next();
    }
    return out;
  }
  // Reads the first cell of the first row with a statement of its own, past any dataset. A null
  // gives "NULL" and a result without rows gives "none", so the two can be told apart.
  std::string Scalar(const char* sql) {
    auto st = connection->DbConnection().Prepare(Utf8ToString(sql));
    st->Execute();
    return st->Next() ? (st->IsNull(0) ? "NULL" : StringToUtf8(VarToStr(st->Value(0)))) : "none";
  }

  // Today is fixed because AGE is computed from BIRTHDATE; with the real date the expected ages
  // would change from year to year.
  VirtualClockScope clock{EncodeDate(2026, 12, 10)};
  // Members are destroyed in reverse order: owner, declared later, frees the connection and the
  // queries before the folder with the database file is removed.
  TTempFolder folder;
  TComponent owner{nullptr};
  TADOConnection* connection = nullptr;
};

TEST_F(AdoTest, ConnectsThroughTheDataLinkFileAndReportsTheLogin) {
  EXPECT_TRUE(connection->Connected());
  std::string reported = StringToUtf8(connection->ConnectionString());
  EXPECT_NE(reported.find("User ID=reader;"), std::string::npos) << reported;
  EXPECT_NE(reported.find("edu.db"), std::string::npos) << reported;
  // While open, ConnectionString reports the details found through the link file; once closed it
  // gives back the string that was set.
  connection->Close();
  EXPECT_EQ(connection->ConnectionString(), u"FILE NAME=" + folder.File("Trenvik.udl"));
}

TEST_F(AdoTest, LoginPromptAsksTheHandler) {
  connection->Close();
  connection->SetLoginPrompt(true);
  String seenUser;
  // The handler starts from the user named in the link file and returns its own choice through the
  // references; returning true accepts the login.
  SetLoginDialogProc([&](const String&, String& user, String& password) {
    seenUser = user;
    user = u"ivanov";
    password = u"secret";
    return true;
  });
  connection->Open();
  EXPECT_EQ(seenUser, u"reader");
  EXPECT_NE(connection->ConnectionString().find(u"User ID=ivanov;"), String::npos);
  // The accepted user shows in the reported string, the password must not.
  EXPECT_EQ(connection->ConnectionString().find(u"secret"), String::npos);
  connection->Close();

  // Cancelled: no connection.
  SetLoginDialogProc([](const String&, String&, String&) { return false; });
  EXPECT_THROW(connection->Open(), EDatabaseError);
  EXPECT_FALSE(connection->Connected());
  // Without the prompt the handler is not asked.
  connection->SetLoginPrompt(false);
  connection->Open();
  EXPECT_TRUE(connection->Connected());
  // The handler is not tied to this connection: left in place, it would answer the prompts of
  // later tests too.
  SetLoginDialogProc(nullptr);
}

TEST_F(AdoTest, MissingDataLinkFileFailsTheConnect) {
  connection->Close();
  connection->SetConnectionString(u"FILE NAME=" + folder.File("none.udl"));
  EXPECT_THROW(connection->Open(), EADOError);
  EXPECT_FALSE(connection->Connected());
}

TEST_F(AdoTest, ParametersTypedAndByName) {
  TADOQuery* q = Query("select * from PERSON\r\nwhere SEXID = :SEXID and BIRTHDATE > :D order by ID");
  ASSERT_EQ(q->Parameters()->Count(), 2);
  // Names match without regard to case. For an unknown name FindParam returns null, while
  // ParamByName throws.
  EXPECT_EQ(q->Parameters()->FindParam(u"sexid"), q->Parameters()->Items(0));
  EXPECT_EQ(q->Parameters()->FindParam(u"nothing"), nullptr);
  EXPECT_THROW(q->Parameters()->ParamByName(u"nothing"), EADOError);
  q->Parameters()->ParamByName(u"SEXID")->SetDataType(ftInteger);
  q->Parameters()->ParamByName(u"SEXID")->SetValue(Variant(u"1"));  // converted to the type
  EXPECT_EQ(q->Parameters()->ParamByName(u"SEXID")->Value().Type(), varInteger);
  // Day 29500 counted from 1899-12-30 is 1980-10-06. Of the three people with SEXID 1, person 1
  // was born in 1979 and drops out, which leaves 2 and 5.
  q->Parameters()->ParamByName(u"D")->SetValue(VarFromDateTime(29500));
  q->Open();
  EXPECT_EQ(Column(q, "FSTNAME"), "Ёлкин,Абаев");
  // Changing the statement keeps the settings of parameters that stay.
  q->SQL()->SetText(u"select * from PERSON where SEXID = :SEXID");
  // A new text closes an open query at once, and D, which the statement no longer names, leaves
  // the list.
  EXPECT_FALSE(q->Active());
  EXPECT_EQ(q->Parameters()->Count(), 1);
  EXPECT_EQ(q->Parameters()->Items(0)->Value().AsInteger(), 1);
}

TEST_F(AdoTest, FieldsFollowTheColumns) {
  TADOQuery* q = Query("select ID, FSTNAME, BIRTHDATE, AGE, count(*) over () from PERSON");
  q->Open();
  // An INTEGER PRIMARY KEY is numbered by SQLite and AGE is a generated column, so neither may be
  // written and both fields are read-only.
  EXPECT_EQ(q->FieldByName(u"ID")->DataType(), ftAutoInc);
  EXPECT_TRUE(q->FieldByName(u"ID")->ReadOnly());
  EXPECT_EQ(q->FieldByName(u"FSTNAME")->DataType(), ftWideString);
  EXPECT_EQ(q->FieldByName(u"FSTNAME")->Size(), 50);
  EXPECT_EQ(q->FieldByName(u"BIRTHDATE")->DataType(), ftDateTime);
  EXPECT_TRUE(q->FieldByName(u"AGE")->ReadOnly());
  // An expression without an alias is named after its position counted from one: index 4 becomes
  // COLUMN5.
  EXPECT_EQ(q->Fields()->Fields(4)->FieldName(), u"COLUMN5");
  EXPECT_EQ(q->RecordCount(), 5);
}

// Expressions are typed from the statement, not from the first row: an empty result opens with the
// fields a full one has, so persistent fields bound to them open either way.
TEST_F(AdoTest, ExpressionColumnsAreTypedTheSameWithAndWithoutRows) {
  connection->DbConnection().ExecuteScript(
      u"CREATE VIEW DOUBLES AS SELECT FSTNAME, SECNAME, COUNT(*) AS kol, MAX(BIRTHDATE) AS LASTBORN "
      u"FROM PERSON GROUP BY FSTNAME, SECNAME HAVING COUNT(*) > 1;");
  // No two people share a name yet: the view is empty.
  TADOQuery* doubles = Query("SELECT * FROM DOUBLES ORDER BY kol DESC");
  // These fields exist before the query opens, so their classes must fit the column types found.
  // The first Open has no row to judge by, and a wrong guess for kol or LASTBORN would show there.
  auto* kol = new TIntegerField(&owner);
  kol->SetFieldName(u"kol");
  kol->SetDataSet(doubles);
  auto* born = new TDateTimeField(&owner);
  born->SetFieldName(u"LASTBORN");
  born->SetDataSet(doubles);
  ASSERT_NO_THROW(doubles->Open());
  EXPECT_TRUE(doubles->IsEmpty());
  doubles->Close();
  connection->DbConnection().ExecuteDirect(
      u"INSERT INTO PERSON (FSTNAME, SECNAME, BIRTHDATE) VALUES ('Абаев', 'Олег', '1990-05-07')");
  doubles->Open();
  EXPECT_EQ(kol->AsInteger(), 2);
  // The inserted row repeats the name of person 5, born in 1987. The group now counts two, and its
  // later birth date, 1990-05-07, is day 33000.
  EXPECT_EQ(born->AsDateTime(), 33000);

  // Each expression becomes one column of a single SELECT, named C0, C1 and so on by its place
  // here. Inserting a case in the middle shifts those names, and the check of C7 below depends on
  // them.
  struct {
    const char* expr;
    TFieldType type;
  } cases[] = {
      {"COUNT(*)", ftInteger},
      {"MAX(P.BIRTHDATE)", ftDateTime},
      {"SUM(P.SEXID)", ftInteger},
      {"AVG(P.SEXID)", ftFloat},
      {"P.ID * 1.5", ftFloat},
      {"-P.SEXID + 1", ftInteger},
      {"P.FSTNAME || ' ' || P.SECNAME", ftWideString},
      {"UPPER(P.FSTNAME)", ftWideString},
      {"CASE WHEN P.SEXID = 1 THEN 'м' ELSE 'ж' END", ftWideString},
      {"P.SEXID = 1", ftInteger},
      {"CAST(P.SEXID AS BIGINT)", ftLargeint},
      {"COALESCE(P.BIRTHDATE, 0)", ftDateTime},
      {"(SELECT COUNT(*) FROM EDU E WHERE E.PERSONID = P.ID)", ftInteger},
      {"ISDATE('31.12.2003')", ftInteger},
      {"T.N", ftInteger},
  };
  std::string select = "SELECT ";
  for (size_t i = 0; i < std::size(cases); ++i)
    select += std::string(i ? ", " : "") + cases[i].expr + " AS C" + std::to_string(i);
  // The join supplies T.N and keeps only people with EDU rows, 1 and 2. Grouping by P.ID lets
  // aggregates and plain columns stand side by side.
  select +=
      " FROM PERSON P JOIN (SELECT PERSONID, COUNT(*) AS N FROM EDU GROUP BY PERSONID) T ON T.PERSONID = P.ID"
      " WHERE P.ID > :FROMID GROUP BY P.ID";
  // The same statement runs twice: from 0 it returns rows, from 100 none, as no ID is that high.
  // The expected types are the same both times.
  for (int from : {0, 100}) {
    TADOQuery* q = Query(select.c_str());
    q->Parameters()->ParamByName(u"FROMID")->SetValue(Variant(from));
    q->Open();
    EXPECT_EQ(q->IsEmpty(), from == 100);
    for (size_t i = 0; i < std::size(cases); ++i)
      EXPECT_EQ(q->Fields()->Fields(static_cast<int>(i))->DataType(), cases[i].type)
          << cases[i].expr << (from ? " without rows" : " with rows");
    EXPECT_EQ(q->FieldByName(u"C7")->Size(), 50);  // the upper-cased column keeps its length
  }
}

TEST_F(AdoTest, ClientSortWithCyrillic) {
  TADOQuery* q = Query("select * from PERSON order by ID");
  q->Open();
  // The sort text may have blanks around the commas and at the end. Ёлкин after Абаев shows
  // alphabetical order: by character code Ё comes before А.
  q->SetSort(u"FSTNAME ASC , SECNAME DESC ");
  EXPECT_EQ(Column(q, "ID"), "5,2,4,3,1");  // Абаев, Ёлкин, Иванова Яна, иванова Анна, Петров
  // A name may stand in brackets, and without a direction it sorts ascending. So 3 and 4, equal by
  // surname, now come in the opposite order to the sort above.
  q->SetSort(u"FSTNAME DESC , [SECNAME]");
  EXPECT_EQ(Column(q, "ID"), "1,3,4,2,5");
  q->SetSort(u"");
  EXPECT_EQ(Column(q, "ID"), "1,2,3,4,5");
  EXPECT_THROW(q->SetSort(u"NOPE ASC"), EADOError);
  // Index fields are separated by semicolons and sort ascending: first the SEXID 1 rows by SECNAME
  // (2, 1, 5), then the SEXID 2 rows (3, 4).
  q->SetIndexFieldNames(u"SEXID;SECNAME");
  EXPECT_EQ(Column(q, "ID"), "2,1,5,3,4");
  // The sort resets when the query reopens; the index stays.
  q->SetSort(u"ID DESC");
  q->Close();
  q->Open();
  EXPECT_EQ(q->Sort(), u"");
  EXPECT_EQ(Column(q, "ID"), "2,1,5,3,4");
}

// Bound lists load once per open: the index order is in place when the links first see the rows.
TEST_F(AdoTest, OpeningInIndexOrderAnnouncesOnlyTheActivation) {
  TADOQuery* q = Query("select * from PERSON order by ID");
  // Set before Open, so the rows can be put in order before any link is told of them. Sorting
  // after the activation would add further events to the log.
  q->SetIndexFieldNames(u"SEXID;SECNAME");
  auto* source = new TDataSource(&owner);
  source->SetDataSet(q);
  TRecordingLink link;
  link.SetDataSource(source);
  q->Open();
  EXPECT_EQ(link.Take(), "Active");
  EXPECT_EQ(Column(q, "ID"), "2,1,5,3,4");
  q->Close();
  // Anything that closing logged is dropped, so the second open is judged alone.
  link.Log.clear();
  q->Open();
  EXPECT_EQ(link.Take(), "Active");
  // The link ends with this test but the source lives as long as the fixture, so they are parted
  // here.
  link.SetDataSource(nullptr);
}

TEST_F(AdoTest, ClientSortKeepsTheCurrentRecordAndBookmarks) {
  TADOQuery* q = Query("select * from PERSON order by ID");
  q->Open();
  ASSERT_TRUE(q->Locate(u"ID", Variant(4), {}));
  const TBookmark yana = q->GetBookmark();
  ASSERT_TRUE(q->Locate(u"ID", Variant(2), {}));
  // The last, empty sort goes back to the statement's order; the current record and the bookmark
  // have to survive that change as well.
  for (const char16_t* sort : {u"FSTNAME DESC , SECNAME ASC ", u"SECNAME", u""}) {
    q->SetSort(sort);
    EXPECT_EQ(q->FieldByName(u"ID")->AsInteger(), 2) << StringToUtf8(sort);
    ASSERT_TRUE(q->BookmarkValid(yana));
    q->GotoBookmark(yana);
    EXPECT_EQ(q->FieldByName(u"ID")->AsInteger(), 4) << StringToUtf8(sort);
    // Returns to record 2, the one the next round's sort must keep current.
    ASSERT_TRUE(q->Locate(u"ID", Variant(2), {}));
  }
  EXPECT_EQ(Column(q, "ID"), "1,2,3,4,5");
}

// Texts equal but for case tie and keep the statement's order in either direction; a null sorts
// before every text ascending and after them descending.
TEST_F(AdoTest, ClientSortTiesAndNulls) {
  // Row 6 has no surname, and row 7 repeats the surname of 3 and 4 in capitals, which makes a tie
  // of three.
  connection->DbConnection().ExecuteScript(
      Utf8ToString("INSERT INTO PERSON (ID, FSTNAME, SECNAME) VALUES (6, NULL, 'Ян'), (7, 'ИВАНОВА', 'Ян');"));
  TADOQuery* q = Query("select * from PERSON order by ID");
  q->Open();
  // In the second case the tied rows stay 3, 4, 7 although the direction is reversed, so a
  // descending sort is not an ascending one read backwards. In the third, 7 and 6 share a SECNAME,
  // and the descending surname puts the null of 6 last.
  const struct {
    const char16_t* sort;
    const char* ids;
  } cases[] = {
      {u"FSTNAME", "6,5,2,3,4,7,1"},
      {u"FSTNAME DESC", "1,3,4,7,2,5,6"},
      {u"SECNAME DESC , FSTNAME DESC", "4,7,6,5,1,3,2"},
      {u"SECNAME ASC , FSTNAME ASC", "2,3,1,5,6,7,4"},
  };
  for (const auto& c : cases) {
    q->SetSort(c.sort);
    EXPECT_EQ(Column(q, "ID"), c.ids) << StringToUtf8(c.sort);
  }
}

TEST_F(AdoTest, InsertReadsBackIdentityAndServerDefaults) {
  TADOQuery* people = Query("select * from PERSON where ID = :ID");
  // No person has ID 0: the query opens empty and serves only to append through its fields.
  people->Parameters()->ParamByName(u"ID")->SetValue(Variant(0));
  people->Open();
  people->Append();
  people->FieldByName(u"FSTNAME")->SetAsString(S("Новиков"));
  people->FieldByName(u"BIRTHDATE")->SetAsDateTime(EncodeDate(1980, 12, 11));
  people->Post();
  // Post reads the new record back. Five people exist, so the next number is 6, although the
  // query's own condition, ID = 0, would never return that row.
  EXPECT_EQ(people->FieldByName(u"ID")->AsInteger(), 6);
  // Born on 1980-12-11 and seen on 2026-12-10, one day before the birthday, the person is still
  // 45, not 46.
  EXPECT_EQ(people->FieldByName(u"AGE")->AsInteger(), 45);  // computed by the server
  EXPECT_EQ(Scalar("select FSTNAME from PERSON where ID = 6"), "Новиков");
  EXPECT_EQ(Scalar("select IDENT_CURRENT('PERSON')"), "6");

  TADOQuery* syn = Query("select * from SYN where PERSONID = :P");
  syn->Parameters()->ParamByName(u"P")->SetValue(Variant(6));
  syn->Open();
  syn->Append();
  syn->FieldByName(u"PERSONID")->SetAsInteger(6);
  syn->FieldByName(u"NAME")->SetAsString(u"N");
  syn->Post();
  // The test never sets SYNID. The value comes from the column's default, and the field must hold
  // the same text as the table, or later edits could not refer to the row.
  String guid = syn->FieldByName(u"SYNID")->AsString();
  EXPECT_EQ(guid.size(), 38u);
  EXPECT_EQ(Scalar("select SYNID from SYN"), StringToUtf8(guid));

  // The login fills a column no insert names.
  TADOQuery* mark = Query("select * from MARK");
  mark->Open();
  mark->Append();
  mark->FieldByName(u"ID")->SetAsInteger(6);
  mark->Post();
  EXPECT_EQ(StringToUtf8(mark->FieldByName(u"USER")->AsString()), "reader");
}

// A key SQLite does not number is the user's to give, and is written.
TEST_F(AdoTest, AnIntKeyIsWrittenAsGivenAndAnIntegerKeyIsNumbered) {
  // SQLite numbers a key only when its type is spelled exactly INTEGER; a key declared INT is an
  // ordinary column. The field types below must keep the two apart, since an ftAutoInc field is
  // not written.
  connection->DbConnection().ExecuteScript(
      u"CREATE TABLE GIVEN (K INT PRIMARY KEY, N INTEGER); CREATE TABLE NUMBERED (K INTEGER PRIMARY KEY, N INTEGER);");
  TADOQuery* given = Query("select * from GIVEN");
  given->Open();
  EXPECT_EQ(given->FieldByName(u"K")->DataType(), ftInteger);
  given->Append();
  given->FieldByName(u"K")->SetAsInteger(42);
  given->FieldByName(u"N")->SetAsInteger(1);
  given->Post();
  EXPECT_EQ(Scalar("select K from GIVEN"), "42");

  TADOQuery* numbered = Query("select * from NUMBERED");
  numbered->Open();
  EXPECT_EQ(numbered->FieldByName(u"K")->DataType(), ftAutoInc);
  numbered->Append();
  numbered->FieldByName(u"N")->SetAsInteger(1);
  numbered->Post();
  EXPECT_EQ(numbered->FieldByName(u"K")->AsInteger(), 1);
}

// The old client sort must not pick the row a reopened query starts on.
TEST_F(AdoTest, AReopenedQueryStartsOnItsFirstRowAfterASort) {
  // Run without and with an index, because the index survives a reopen and decides which row is
  // first: 1 in the statement's order, 2 by SECNAME.
  for (const char16_t* index : {u"", u"SECNAME"}) {
    SCOPED_TRACE(StringToUtf8(index));
    TADOQuery* q = Query("select * from PERSON order by ID");
    q->SetIndexFieldNames(index);
    q->Open();
    const std::string first = StringToUtf8(q->FieldByName(u"ID")->AsString());
    // In this sort the last row is 5, which is first in neither of the two orders, so a sort or
    // position carried over the reopen would be noticed.
    q->SetSort(u"FSTNAME DESC");
    q->Last();
    q->Close();
    q->Open();
    EXPECT_EQ(q->RecNo(), 1);
    EXPECT_EQ(StringToUtf8(q->FieldByName(u"ID")->AsString()), first);
  }
}

// A time of day edited in a cell is a fraction of day 0: stored as its text, read back as it was,
// and the row found again by it for the next edit.
TEST_F(AdoTest, ATimeEditedInAFieldRoundTripsAndFindsItsRowAgain) {
  TADOQuery* q = Query("select * from PERSON order by ID");
  q->Open();
  q->Edit();
  q->FieldByName(u"BIRTHDATE")->SetAsDateTime(EncodeTime(14, 45, 30, 0));
  q->Post();
  // time() gives the time of day back, so the stored text, with day 0 written out as 1899-12-30,
  // is one that SQLite's own date functions can read.
  EXPECT_EQ(Scalar("select BIRTHDATE || '|' || time(BIRTHDATE) from PERSON where ID = 1"),
            "1899-12-30 14:45:30|14:45:30");
  q->Edit();
  q->FieldByName(u"SECNAME")->SetAsString(u"Пётр");
  // If the birth date were sent in another form than the text stored, it would match no row and
  // this second Post would throw.
  ASSERT_NO_THROW(q->Post());
  q->Close();
  q->Open();
  EXPECT_EQ(q->FieldByName(u"SECNAME")->AsString(), u"Пётр");
  EXPECT_DOUBLE_EQ(q->FieldByName(u"BIRTHDATE")->AsDateTime(), EncodeTime(14, 45, 30, 0));
}

TEST_F(AdoTest, EditAndDeleteAreWrittenBackByKey) {
  TADOQuery* q = Query("select * from PERSON order by ID");
  q->Open();
  // The capitals match the stored mixed-case name only through loCaseInsensitive, with Cyrillic
  // letters folded too.
  ASSERT_TRUE(q->Locate(u"FSTNAME", Variant(u"ПЕТРОВ"), TLocateOptions{loCaseInsensitive}));
  q->Edit();
  q->FieldByName(u"BIRTHDATE")->SetAsDateTime(EncodeDate(2000, 1, 1));
  q->Post();
  // A date without a time of day is stored as text with the date part alone, not as a day number.
  EXPECT_EQ(Scalar("select typeof(BIRTHDATE) || ' ' || BIRTHDATE from PERSON where ID = 1"),
            "text 2000-01-01");
  EXPECT_EQ(q->FieldByName(u"AGE")->AsInteger(), 26);  // refreshed from the server
  q->Delete();
  EXPECT_EQ(Scalar("select count(*) from PERSON where ID = 1"), "0");

  // A row changed by someone else since it was read cannot be found: the edit fails, nothing changes.
  q->First();
  // With person 1 deleted the first record is person 2. It is removed here behind the dataset's
  // back, so the update finds no row and Post has to report that.
  connection->Execute(u"delete from PERSON where ID = 2");
  q->Edit();
  q->FieldByName(u"SECNAME")->SetAsString(u"X");
  EXPECT_THROW(q->Post(), EADOError);
  // The failed Post leaves the record in edit mode; Cancel drops the change.
  q->Cancel();
}

TEST_F(AdoTest, DistinctListDeletesFromItsTable) {
  TADOQuery* q = Query(
      "SELECT DISTINCT PERSON.ID, PERSON.FSTNAME, PERSON.SECNAME\r\nFROM PERSON   \r\n"
      "ORDER BY  PERSON.FSTNAME, PERSON.SECNAME");
  q->Open();
  // The table to write to is worked out from the statement, in spite of DISTINCT, line breaks and
  // extra blanks. The selected ID is what lets Delete hit one row.
  EXPECT_EQ(q->UpdateTable(), u"PERSON");
  EXPECT_TRUE(q->CanModify());
  q->First();
  EXPECT_EQ(q->FieldByName(u"ID")->AsInteger(), 5);
  q->Delete();
  EXPECT_EQ(Scalar("select count(*) from PERSON"), "4");
}

TEST_F(AdoTest, KeylessTableIsEditedByItsValues) {
  // MARK has no key and both rows hold ID 1, so only the whole set of values tells them apart. An
  // update that looked for the old ID alone would change both and give a2,b2.
  connection->Execute(u"insert into MARK values ('a', 1)");
  connection->Execute(u"insert into MARK values ('b', 1)");
  TADOQuery* q = Query("select * from MARK order by [USER]");
  q->Open();
  q->Last();
  q->Edit();
  q->FieldByName(u"ID")->SetAsInteger(2);
  q->Post();
  EXPECT_EQ(Scalar("select group_concat([USER] || ID, ',') from (select * from MARK order by [USER])"),
            "a1,b2");
}

TEST_F(AdoTest, ReadOnlyResultsRefuseEdits) {
  // A count belongs to no table row, so there is nothing to write back to. The second query could
  // be edited, but its lock type, set before Open, forbids it.
  TADOQuery* q = Query("select count(*) from PERSON");
  q->Open();
  EXPECT_FALSE(q->CanModify());
  TADOQuery* r = Query("select * from PERSON");
  r->SetLockType(ltReadOnly);
  r->Open();
  EXPECT_FALSE(r->CanModify());
}

TEST_F(AdoTest, FailedTransactionLeavesNothingBehind) {
  TADOCommand cmd(&owner);
  cmd.SetConnection(connection);
  cmd.SetCommandText(u"update PERSON set SECNAME = :S where ID = :ID");
  // Two changes succeed and the third statement fails, so the rollback has real work to undo: the
  // name and the EDU rows of person 1.
  connection->BeginTrans();
  EXPECT_TRUE(connection->InTransaction());
  try {
    cmd.Parameters()->ParamByName(u"S")->SetValue(Variant(u"X"));
    cmd.Parameters()->ParamByName(u"ID")->SetValue(Variant(1));
    EXPECT_EQ(cmd.Execute(), 1);
    connection->Execute(u"delete from EDU where PERSONID = 1");
    connection->Execute(u"insert into NO_SUCH_TABLE values (1)");
    connection->CommitTrans();
    // FAIL records the failure and returns from the test; it does not throw, so the handler below
    // cannot swallow it.
    FAIL() << "the failing statement succeeded";
  } catch (const EADOError&) {
    connection->RollbackTrans();
  }
  EXPECT_FALSE(connection->InTransaction());
  EXPECT_EQ(Scalar("select SECNAME from PERSON where ID = 1"), "Иван");
  EXPECT_EQ(Scalar("select count(*) from EDU"), "3");
  // The transaction is already over, and a rollback without one is an error, not a silent no-op.
  EXPECT_THROW(connection->RollbackTrans(), EADOError);
}

TEST_F(AdoTest, CommandIsReusableAndCountsRows) {
  TADOCommand cmd(&owner);
  cmd.SetConnection(connection);
  cmd.SetCommandText(u" insert into EDU (PERSONID, PROGNAME) values(:P, :N) ");
  // One command runs three times with new values, so each run must take the current parameters and
  // not those it was first prepared with.
  for (int i = 0; i < 3; ++i) {
    cmd.Parameters()->ParamByName(u"P")->SetValue(Variant(5));
    cmd.Parameters()->ParamByName(u"N")->SetValue(Variant(Utf8ToString(std::to_string(i))));
    EXPECT_EQ(cmd.Execute(), 1);
  }
  EXPECT_EQ(Scalar("select group_concat(PROGNAME, ',') from EDU where PERSONID = 5"), "0,1,2");
  // A reconnect makes it prepare again.
  connection->Close();
  // Executing opens the closed connection again, and the parameters still hold their last values,
  // 5 and "2". This adds a fourth row for person 5, which is why the delete below counts 4.
  EXPECT_EQ(cmd.Execute(), 1);

  TADOQuery* q = Query(" delete from EDU where PERSONID = :P");
  q->Parameters()->ParamByName(u"P")->SetValue(Variant(5));
  EXPECT_EQ(q->ExecSQL(), 4);
  EXPECT_EQ(q->RowsAffected(), 4);
}

TEST_F(AdoTest, StoredProcedureReturnValue) {
  TADOStoredProc proc(&owner);
  proc.SetConnection(connection);
  // The name may carry the ";1" suffix. The input is row 2, whose parent is row 1: with
  // @displayitself true the result lists both names, parent first, with false only the parent's.
  proc.SetProcedureName(u"GetfullParentNameDep;1");
  proc.Parameters()->CreateParameter(u"@RETURN_VALUE", ftWideString, pdReturnValue, 4000, Null());
  proc.Parameters()->CreateParameter(u"@_inputid", ftInteger, pdInput, 0, Variant(2));
  proc.Parameters()->CreateParameter(u"@displayitself", ftBoolean, pdInput, 0, Variant(true));
  proc.ExecProc();
  EXPECT_EQ(proc.Parameters()->ParamByName(u"@RETURN_VALUE")->Value().AsString(), S("Область;Район"));
  // Only the changed parameter is set again; the others keep their values, and the return value is
  // overwritten by the second run.
  proc.Parameters()->ParamByName(u"@displayitself")->SetValue(Variant(false));
  proc.ExecProc();
  EXPECT_EQ(proc.Parameters()->ParamByName(u"@RETURN_VALUE")->Value().AsString(), S("Область"));

  // The name is written into the statement, so anything but an identifier is refused.
  proc.SetProcedureName(u"GetfullParentNameDep(1,1); delete from PERSON; --");
  // The name is refused before anything runs: the check that follows finds PERSON still filled, so
  // the delete after the semicolon did not take effect.
  EXPECT_THROW(proc.ExecProc(), EADOError);
  EXPECT_NE(Scalar("select count(*) from PERSON"), "0");
}

TEST_F(AdoTest, DetailFollowsItsMasterThroughParameters) {
  TADOQuery* master = Query("select * from PERSON order by ID");
  TDataSource source(&owner);
  source.SetDataSet(master);
  TADOQuery* detail = Query("select * from EDU\r\nwhere PERSONID = :ID\r\norder by EDUID");
  // No value is given for :ID. It comes from the master's field of that name through the data
  // source, and each move of the master runs the detail again: person 1 has a and b, person 2 has
  // c, person 3 has nothing.
  detail->SetDataSource(&source);
  master->Open();
  detail->Open();
  EXPECT_EQ(Column(detail, "PROGNAME"), "a,b");
  master->Next();
  EXPECT_EQ(Column(detail, "PROGNAME"), "c");
  master->Next();
  EXPECT_TRUE(detail->IsEmpty());
}

TEST_F(AdoTest, RequerySeesOtherChangesAndClosingTheConnectionClosesDatasets) {
  TADOQuery* q = Query("select * from EDU");
  q->Open();
  EXPECT_EQ(q->RecordCount(), 3);
  connection->Execute(u"insert into EDU (PERSONID, PROGNAME) values (3, 'd')");
  // Moving to the last record first shows that Requery goes back to record 1, besides fetching the
  // row inserted past the dataset.
  q->Last();
  q->Requery();
  EXPECT_EQ(q->RecordCount(), 4);
  EXPECT_EQ(q->RecNo(), 1);
  connection->Close();
  EXPECT_FALSE(q->Active());
  // Opening reconnects.
  q->Open();
  EXPECT_TRUE(connection->Connected());
}

// A reopened dataset runs its statement again; a column added to the table in between shows.
TEST_F(AdoTest, AReopenedQueryShowsAColumnAddedMeanwhile) {
  TADOQuery* q = Query("select * from EDU order by EDUID");
  q->Open();
  q->Close();
  connection->Execute(u"alter table EDU add column NOTE NVARCHAR(20) default 'n'");
  q->Open();
  // Column would fail on a missing field, so its presence is asserted first. The default fills the
  // three existing rows.
  ASSERT_NE(q->FindField(u"NOTE"), nullptr);
  EXPECT_EQ(Column(q, "NOTE"), "n,n,n");
}

}  // namespace

namespace {

TEST_F(AdoTest, ComponentsLoadFromAFormResource) {
  // The form's Provider names SQLOLEDB.1 while the link file says SQLite, so the Open at the end
  // works only if the link file decides.
  const String text =
      u"object DM: TComponent\n"
      u"  object ADOConnection1: TADOConnection\n"
      u"    ConnectionString = 'FILE NAME=" +
      folder.File("Trenvik.udl") +
      u"'\n"
      u"    LoginPrompt = False\n"
      u"    Mode = cmShareDenyNone\n"
      u"    Provider = 'SQLOLEDB.1'\n"
      u"  end\n"
      u"  object O_PEOPLE: TADOQuery\n"
      u"    Connection = ADOConnection1\n"
      u"    CursorType = ctStatic\n"
      u"    CommandTimeout = 300\n"
      u"    Parameters = <\n"
      u"      item\n"
      u"        Name = 'ID'\n"
      u"        Attributes = [paSigned]\n"
      u"        DataType = ftInteger\n"
      u"        Precision = 10\n"
      u"        Size = 4\n"
      u"        Value = 2\n"
      u"      end>\n"
      u"    SQL.Strings = (\n"
      u"      'select * from PERSON '\n"
      u"      'where ID = :ID')\n"
      u"  end\n"
      u"end\n";
  TMemoryStream binary;
  ObjectTextToBinary(text, &binary);
  // Writing left the stream at its end; reading has to start from the beginning.
  binary.SetPosition(0);
  // The components read are owned by dm and freed with it. The query's Connection is only a name
  // in the text and must be resolved to the connection loaded beside it.
  TComponent dm(nullptr);
  ReadComponent(&binary, &dm);
  auto* conn = dynamic_cast<TADOConnection*>(dm.FindComponent(u"ADOConnection1"));
  auto* q = dynamic_cast<TADOQuery*>(dm.FindComponent(u"O_PEOPLE"));
  ASSERT_NE(conn, nullptr);
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(conn->Mode(), cmShareDenyNone);
  EXPECT_FALSE(conn->LoginPrompt());
  EXPECT_EQ(q->Connection(), conn);
  EXPECT_EQ(q->CommandTimeout(), 300);
  EXPECT_EQ(q->CursorType(), ctStatic);
  ASSERT_EQ(q->Parameters()->Count(), 1);
  EXPECT_EQ(q->Parameters()->Items(0)->DataType(), ftInteger);
  // Nothing has opened the connection yet; the query does so itself. The parameter's value 2 comes
  // from the resource and selects person 2.
  q->Open();
  EXPECT_EQ(StringToUtf8(q->FieldByName(u"FSTNAME")->AsString()), "Ёлкин");
}

}  // namespace

namespace {

TEST(AdoConnect, AServerThisBuildCannotReachFailsClearlyAndMakesNoFile) {
  TTempFolder folder;
  WriteDataLinkFile(folder.File("Trenvik.udl"),
                    u"Provider=SQLOLEDB.1;Integrated Security=SSPI;Initial Catalog=edu;Data Source=SRV01");
  TADOConnection connection(nullptr);
  connection.SetConnectionString(u"FILE NAME=" + folder.File("Trenvik.udl"));
  connection.SetLoginPrompt(false);
  try {
    connection.Open();
    FAIL() << "connected";
  } catch (const EADOError& e) {
    std::string message = StringToUtf8(e.Message());
    // The message has to name the provider asked for and the two kinds of database that can be
    // reached, so that the user can correct the link file.
    EXPECT_NE(message.find("\"SQLOLEDB.1\""), std::string::npos) << message;
    EXPECT_NE(message.find("SQLite database file"), std::string::npos) << message;
    EXPECT_NE(message.find("PostgreSQL server"), std::string::npos) << message;
  }
  EXPECT_FALSE(connection.Connected());
  // Had SRV01 been taken for an SQLite file name, a database of that name could appear in the link
  // file's folder or in the current one; both are checked.
  EXPECT_FALSE(FileExists(folder.File("SRV01")));
  EXPECT_FALSE(FileExists(u"SRV01"));
}

TEST(AdoConnect, AMissingDatabaseFileFailsTheConnect) {
  TTempFolder folder;
  // The folder is left without edu.db on purpose. SQLite can create a missing file on opening,
  // which would turn a mistyped path into an empty database instead of an error.
  WriteDataLinkFile(folder.File("Trenvik.udl"), u"Provider=SQLite;Data Source=edu.db");
  TADOConnection connection(nullptr);
  connection.SetConnectionString(u"FILE NAME=" + folder.File("Trenvik.udl"));
  connection.SetLoginPrompt(false);
  EXPECT_THROW(connection.Open(), EADOError);
  EXPECT_FALSE(FileExists(folder.File("edu.db")));
}

}  // namespace

namespace {

TEST(AdoConnect, ReconnectionsWithThePromptOffKeepTheAcceptedLogin) {
  TTempFolder folder;
  folder.NewDatabase("edu.db");
  WriteDataLinkFile(folder.File("Trenvik.udl"), u"Provider=SQLite;Data Source=edu.db");
  int prompts = 0;
  SetLoginDialogProc([&](const String&, String& user, String& password) {
    ++prompts;
    user = u"ivanov";
    password = u"secret";
    return true;
  });
  TADOConnection connection(nullptr);
  connection.SetConnectionString(u"FILE NAME=" + folder.File("Trenvik.udl"));
  // The prompt has not been switched off yet, so this first Open asks the handler; the count of
  // one at the end shows that the later opens did not.
  connection.Open();
  connection.SetLoginPrompt(false);
  EXPECT_EQ(StringToUtf8(connection.DbConnection().UserName()), "ivanov");
  connection.Close();
  connection.Open();
  // The link file names no user, so after the reconnect the name can only come from the login
  // accepted earlier.
  EXPECT_EQ(StringToUtf8(connection.DbConnection().UserName()), "ivanov");
  EXPECT_NE(StringToUtf8(connection.ConnectionString()).find("User ID=ivanov;"), std::string::npos);
  EXPECT_EQ(prompts, 1);
  // Another database forgets the login: it was accepted for the first one.
  connection.Close();
  // The file is the same edu.db, but it is reached by a different connection string, and the user
  // named there must win over the remembered one.
  connection.SetConnectionString(u"Provider=SQLite;Data Source=" + folder.File("edu.db") +
                                 u";User ID=petrov");
  connection.Open();
  EXPECT_EQ(StringToUtf8(connection.DbConnection().UserName()), "petrov");
  SetLoginDialogProc(nullptr);
}

// A blob field's bytes reach the table as they are, every byte value among them, and are found by
// them: as text they would be recoded.
TEST_F(AdoTest, BlobBytesAreStoredAsTheyAre) {
  connection->DbConnection().ExecuteScript(u"CREATE TABLE PICT (ID INTEGER PRIMARY KEY, DATA BLOB);");
  AnsiString bytes;
  // The counter is an int because a char could not reach 256. The zero byte is included, so code
  // that took the value for a C string would cut it short at once.
  for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  TADOQuery* q = Query("select * from PICT");
  q->Open();
  q->Append();
  dynamic_cast<TBlobField*>(q->FieldByName(u"DATA"))->SetAsBytes(bytes);
  q->Post();
  // substr counts from one, so position 128 holds byte 7F. The four bytes read cross from ASCII
  // into the values that a text conversion would alter.
  auto st = connection->DbConnection().Prepare(u"select length(DATA), hex(substr(DATA, 128, 4)) from PICT");
  st->Execute();
  ASSERT_TRUE(st->Next());
  EXPECT_EQ(st->Value(0).AsInteger(), 256);
  EXPECT_EQ(StringToUtf8(VarToStr(st->Value(1))), "7F808182");
  q->Close();
  q->Open();
  EXPECT_EQ(dynamic_cast<TBlobField*>(q->FieldByName(u"DATA"))->AsBytes(), bytes);
  // Changed and posted again: the row is found by its stored bytes and takes the new ones.
  q->Edit();
  // The new value is the last six bytes, FA to FF, so the length changes as well as the content.
  dynamic_cast<TBlobField*>(q->FieldByName(u"DATA"))->SetAsBytes(bytes.substr(250));
  q->Post();
  q->Close();
  q->Open();
  EXPECT_EQ(dynamic_cast<TBlobField*>(q->FieldByName(u"DATA"))->AsBytes(), bytes.substr(250));
}

}  // namespace
