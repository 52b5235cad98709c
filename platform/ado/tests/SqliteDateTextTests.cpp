/*
 * Checks that the SQLite driver keeps dates as ISO text, which SQLite's own date functions can
 * read and which sorts in date order. The fixture makes a table T in dates.db; values written
 * through the driver are looked at with Raw, and values written with Raw are read through the
 * driver, so the two sides check each other. Day numbers in the date column are the other subject:
 * a plain connection refuses a database holding them, while one opened with the earlier-dates
 * option reads them as dates. The last test calls the text conversion directly, without a
 * database.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "platform/ado/IsoDateText.h"
#include "platform/ado/SqliteDriver.h"
#include "platform/ado/testing/TempFolder.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/String.h"

namespace {

class SqliteDateTextTest : public ::testing::Test {
 protected:
  // The path is the same at each call, so a test can close db and connect again to see how the
  // driver treats what the file already holds.
  std::unique_ptr<TDbConnection> Connect(bool earlierDates = false) {
    TDbConnectParams p;
    p.DataSource = folder.File("dates.db");
    p.CreateIfMissing = true;
    if (earlierDates) p.Options.emplace_back(kEarlierDatesOption, kEarlierDatesRead);
    return CreateDbDriver(u"SQLite")->Connect(p);
  }
  void SetUp() override {
    db = Connect();
    // DATETIME gives D numeric affinity in SQLite: 29347 is kept as a number, while '1980-05-06'
    // is no well-formed number and stays text. One column can therefore hold both forms.
    db->ExecuteScript(u"CREATE TABLE T (ID INTEGER PRIMARY KEY, NAME NVARCHAR(20), D DATETIME)");
  }
  // Runs SQL on the file as any SQLite tool does, past the driver: its functions, its text.
  std::string Raw(const std::string& sql) {
    std::string out;
    char* error = nullptr;
    // The callback runs once for each row and gets the values as text, with a null pointer for
    // NULL. Returning 0 lets sqlite3_exec go on to the next row.
    sqlite3_exec(
        SqliteHandle(*db), sql.c_str(),
        [](void* o, int n, char** values, char**) {
          auto& text = *static_cast<std::string*>(o);
          if (!text.empty()) text += ';';
          for (int i = 0; i < n; ++i) text += (i ? "|" : "") + std::string(values[i] ? values[i] : "NULL");
          return 0;
        },
        &out, &error);
    // sqlite3_exec allocates the message, so it has to be released with sqlite3_free.
    if (error) {
      ADD_FAILURE() << error;
      sqlite3_free(error);
    }
    return out;
  }
  void Insert(int id, TDateTime d) {
    db->ExecuteDirect(u"insert into T (ID, D) values (:I, :D)",
                      {{u"I", Variant(id)}, {u"D", VarFromDateTime(d)}});
  }
  // The type is checked before the double is taken: a bare number of the right size would
  // otherwise pass for a date.
  TDateTime Read(TDbConnection& c, int id) {
    auto st = c.Prepare(u"select D from T where ID = :I");
    st->SetParam(0, Variant(id));
    st->Execute();
    EXPECT_TRUE(st->Next());
    EXPECT_EQ(st->Value(0).Type(), varDate);
    return st->Value(0).AsDouble();
  }

  // Declared before db, so it is destroyed after it: the connection closes while the folder object
  // still exists.
  TTempFolder folder;
  std::unique_ptr<TDbConnection> db;
};

struct TStoredDate {
  TDateTime Value;
  const char* Text;  // as stored
  const char* Year;  // strftime('%Y')
};

// Whole days, a time of day alone (a time edited in a grid cell is a fraction of day 0), a date
// with a time to the second and to the millisecond, day 0 itself and a day before it.
const TStoredDate kStoredDates[] = {
    {EncodeDate(1980, 5, 6), "1980-05-06", "1980"},
    {EncodeTime(12, 30, 0, 0), "1899-12-30 12:30:00", "1899"},
    {EncodeDateTime(2024, 2, 29, 23, 59, 58, 0), "2024-02-29 23:59:58", "2024"},
    {EncodeDateTime(2024, 3, 1, 8, 5, 3, 250), "2024-03-01 08:05:03.250", "2024"},
    {0.0, "1899-12-30", "1899"},
    {EncodeDateTime(1850, 3, 1, 6, 0, 0, 0), "1850-03-01 06:00:00", "1850"},
};

TEST_F(SqliteDateTextTest, DatesAreStoredAsTextThatSQLitesOwnFunctionsReadAndRoundTrip) {
  // The position in the array becomes the ID, which the expected orders below rely on.
  for (size_t i = 0; i < std::size(kStoredDates); ++i) Insert(static_cast<int>(i), kStoredDates[i].Value);
  for (size_t i = 0; i < std::size(kStoredDates); ++i) {
    const TStoredDate& d = kStoredDates[i];
    const std::string id = std::to_string(i);
    EXPECT_EQ(Raw("select typeof(D), D, strftime('%Y', D) from T where ID = " + id),
              std::string("text|") + d.Text + "|" + d.Year);
    EXPECT_DOUBLE_EQ(Read(*db, static_cast<int>(i)), d.Value) << d.Text;
  }
  // The text sorts in date order, as SQLite's own day count does.
  EXPECT_EQ(Raw("select group_concat(ID) from (select ID from T order by D)"), "5,4,1,0,2,3");
  // The IDs stand for 1850 (5), day 0 (4), day 0 at 12:30 (1), 1980 (0) and the two dates of 2024
  // (2, 3). "1899-12-30" sorts before "1899-12-30 12:30:00" because it is a prefix of it.
  EXPECT_EQ(Raw("select group_concat(ID) from (select ID from T order by julianday(D))"), "5,4,1,0,2,3");
}

TEST_F(SqliteDateTextTest, TheServersDateFunctionsGiveTheStoredText) {
  Insert(1, EncodeDate(2003, 2, 1));
  // Day 37653 counted from 1899-12-30 is 2003-02-01, and 0.5 is noon of day 0. The count finds the
  // inserted row only if convert gives exactly the text the driver stored.
  auto st = db->Prepare(
      u"select ConvToDate('01.02.2003'), convert(datetime, '01.02.2003', 104), ConvToDate(37653), "
      u"ConvToDate(0.5), (select count(*) from T where D = convert(datetime, '01.02.2003', 104))");
  st->Execute();
  ASSERT_TRUE(st->Next());
  EXPECT_EQ(StringToUtf8(st->AsString(0)), "2003-02-01");
  EXPECT_EQ(StringToUtf8(st->AsString(1)), "2003-02-01");
  EXPECT_EQ(StringToUtf8(st->AsString(2)), "2003-02-01");
  EXPECT_EQ(StringToUtf8(st->AsString(3)), "1899-12-30 12:00:00");
  EXPECT_EQ(st->AsInt64(4), 1);
}

// An earlier version's whole days, and a time edited in a grid cell as a fraction of a day.
TEST_F(SqliteDateTextTest, TheEarlierDayNumbersAreReadAsTheDatesTheyAre) {
  // 29347 is 1980-05-06 and 0.75 is 18:00 of day 0. Raw is used because the driver would store
  // both as text.
  Raw("insert into T (ID, D) values (1, 29347), (2, 0.75), (3, NULL)");
  db.reset();
  auto tool = Connect(true);
  EXPECT_DOUBLE_EQ(Read(*tool, 1), EncodeDate(1980, 5, 6));
  EXPECT_DOUBLE_EQ(Read(*tool, 2), EncodeTime(18, 0, 0, 0));
  // Two rows of D hold numbers, yet the column is listed once.
  EXPECT_EQ(SqliteDayNumberColumns(*tool), std::vector<String>{u"T.D"});
  // A row edit finds the row by the date it read, whichever form the column holds.
  EXPECT_EQ(tool->UpdateRow(u"T", {u"NAME"}, {Variant(u"a")}, {u"ID", u"D"},
                            {Variant(1), VarFromDateTime(EncodeDate(1980, 5, 6))}),
            1);
  EXPECT_EQ(tool->UpdateRow(u"T", {u"NAME"}, {Variant(u"b")}, {u"ID", u"D"},
                            {Variant(2), VarFromDateTime(EncodeTime(18, 0, 0, 0))}),
            1);
}

TEST_F(SqliteDateTextTest, AProgramsConnectionRefusesADatabaseStillHoldingDayNumbers) {
  Insert(1, EncodeDate(1980, 5, 6));
  db.reset();
  // With only a text date stored, a plain connection opens. The refusal below is thus due to the
  // number added afterwards.
  EXPECT_NO_THROW(Connect());
  db = Connect();
  Raw("insert into T (ID, D) values (2, 29347)");
  db.reset();
  // Caught by hand instead of with EXPECT_THROW, because the message is checked too: it has to
  // name the column and the upgrade command.
  try {
    Connect();
    ADD_FAILURE() << "a database holding day numbers was opened";
  } catch (const EADOError& e) {
    const std::string message = StringToUtf8(e.Message());
    EXPECT_NE(message.find("day numbers (T.D)"), std::string::npos) << message;
    EXPECT_NE(message.find("trenvik-demo-db --upgrade "), std::string::npos) << message;
  }
  EXPECT_NO_THROW(Connect(true));
  // A database marked as storing text (made new, or upgraded) is not searched for day numbers.
  db = Connect(true);
  // The row with 29347 is still in the table, so the plain connection that follows succeeds
  // because of the version mark and not because the data changed.
  Raw("PRAGMA user_version = " + std::to_string(kSqliteIsoDatesVersion));
  db.reset();
  EXPECT_NO_THROW(Connect());
}

TEST_F(SqliteDateTextTest, ARowEditGivenADayNumberForADateColumnStoresTheDate) {
  // The value is a plain double, not a date variant, so the driver has to go by the column's type.
  // 29347.5 is noon of 1980-05-06.
  db->InsertRow(u"T", {u"ID", u"D"}, {Variant(1), Variant(29347.5)}, {});
  EXPECT_EQ(Raw("select D from T"), "1980-05-06 12:00:00");
  // The day number in the key must be converted as well, or it would not match the text now stored
  // and the count would be 0.
  EXPECT_EQ(db->UpdateRow(u"T", {u"D"}, {Variant(0.0)}, {u"ID", u"D"}, {Variant(1), Variant(29347.5)}), 1);
  EXPECT_EQ(Raw("select D from T"), "1899-12-30");
}

TEST(IsoDateText, TheFormsSQLiteAndOtherToolsWriteAreRead) {
  // Digits past the millisecond are cut, not rounded (.1239 gives 123), and a zone offset is
  // accepted but not applied: 10:00:00 +0300 stays 10:00.
  const std::pair<const char*, TDateTime> read[] = {
      {"2003-02-01", EncodeDate(2003, 2, 1)},
      {"2003-02-01 10:20", EncodeDateTime(2003, 2, 1, 10, 20, 0, 0)},
      {"2003-02-01T10:20:30", EncodeDateTime(2003, 2, 1, 10, 20, 30, 0)},
      {"2003-02-01 10:20:30.1239", EncodeDateTime(2003, 2, 1, 10, 20, 30, 123)},
      {"2003-02-01 10:20:30Z", EncodeDateTime(2003, 2, 1, 10, 20, 30, 0)},
      {"1980-05-06 10:00:00 +0300", EncodeDateTime(1980, 5, 6, 10, 0, 0, 0)},
      {"1980-05-06 10:00:00-03:30", EncodeDateTime(1980, 5, 6, 10, 0, 0, 0)},
      {"0001-01-01", EncodeDate(1, 1, 1)},
  };
  for (auto& [text, value] : read) {
    // Starts at a value that no row of the table expects, so a parser that returned true without
    // setting it would be noticed.
    TDateTime d = -1;
    EXPECT_TRUE(IsoDateFromText(text, d)) << text;
    EXPECT_DOUBLE_EQ(d, value) << text;
  }
  // Refused here are, among others, a day the month does not have, parts without their leading
  // zero, hour 25, a trailing space, an offset of three digits and two spaces before the offset.
  for (const char* text : {"2003-02-30", "2003-2-1", "01.02.2003", "2003-02-01 25:00", "2003-02-01 ", "",
                           "37653", "1980-05-06 10:00:00 +030", "1980-05-06 10:00:00  +0300"}) {
    TDateTime d;
    EXPECT_FALSE(IsoDateFromText(text, d)) << text;
  }
  EXPECT_EQ(IsoDateText(EncodeDate(9999, 12, 31) + 1), "");
}

}  // namespace
