// Dates other tools stored on the server that the program has no day for read as NULL, told apart,
// and are refused as numbers with the column and the value, never read as another date; fractions
// of a second are cut, not rounded.
#include <gtest/gtest.h>

#include "platform/ado/DbDriver.h"
#include "platform/ado/testing/PgTestServer.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/String.h"

namespace {

class PgDateRangeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TRENVIK_PG_SERVER_OR_SKIP(server);
    db = CreateDbDriver(u"PostgreSQL")->Connect(server->NewDatabase());
    db->ExecuteScript(u"CREATE TABLE stamp (id integer PRIMARY KEY, taken timestamp, day date, zoned timestamptz)");
  }
  // The value of a column of row 1 after storing text in it, through the statement's typed value.
  Variant Read(const char* column, const char* text) {
    db->ExecuteScript(u"DELETE FROM stamp; INSERT INTO stamp (id, " + Utf8ToString(column) + u") VALUES (1, '" +
                      Utf8ToString(text) + u"')");
    auto st = db->Prepare(u"select " + Utf8ToString(column) + u" from STAMP");
    st->Execute();
    EXPECT_TRUE(st->Next());
    return st->Value(0);
  }

  TPgTestServer* server = nullptr;
  std::unique_ptr<TDbConnection> db;
};

// Such a date reads as NULL, told apart as unreadable with the text the server gives, so a list
// holding one still opens; asked as a number it is refused, naming the column and the value.
TEST_F(PgDateRangeTest, ADateTheProgramCannotHoldReadsAsNullAndIsRefusedAsANumber) {
  struct Case {
    const char* Column;
    const char* Stored;
    const char* Shown;  // as the server gives it back
  };
  const Case cases[] = {
      {"taken", "10000-01-01", "10000-01-01 00:00:00"},
      {"taken", "infinity", "infinity"},
      {"taken", "-infinity", "-infinity"},
      {"taken", "0044-03-15 BC", "0044-03-15 00:00:00 BC"},
      {"day", "10000-01-01", "10000-01-01"},
      {"day", "0001-01-01 BC", "0001-01-01 BC"},
      {"day", "infinity", "infinity"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Column) + " " + c.Stored);
    const Variant value = Read(c.Column, c.Stored);
    EXPECT_TRUE(VarIsNull(value));
    auto st = db->Prepare(u"select " + Utf8ToString(c.Column) + u", id from STAMP");
    st->Execute();
    ASSERT_TRUE(st->Next());
    EXPECT_TRUE(st->IsNull(0));
    EXPECT_TRUE(st->Unreadable(0));
    EXPECT_FALSE(st->Unreadable(1));
    EXPECT_EQ(StringToUtf8(st->AsString(0)), c.Shown);
    try {
      ADD_FAILURE() << "read as " << st->AsDouble(0);
    } catch (const EADOError& e) {
      const std::string message = StringToUtf8(e.Message());
      EXPECT_NE(message.find(StringToUtf8(UpperCase(Utf8ToString(c.Column)))), std::string::npos) << message;
      EXPECT_NE(message.find(std::string("\"") + c.Shown + "\""), std::string::npos) << message;
    }
  }
}

TEST_F(PgDateRangeTest, TheFirstAndLastDaysAndFractionsAreReadAsStoredCutToTheMillisecond) {
  struct Case {
    const char* Column;
    const char* Stored;
    TDateTime Expected;
  };
  const Case cases[] = {
      {"taken", "2024-03-01 23:59:59.999999", EncodeDateTime(2024, 3, 1, 23, 59, 59, 999)},
      {"taken", "2024-03-01 10:00:00.1239", EncodeDateTime(2024, 3, 1, 10, 0, 0, 123)},
      {"taken", "1850-06-01 23:59:59.9996", EncodeDateTime(1850, 6, 1, 23, 59, 59, 999)},
      {"taken", "9999-12-31 23:59:59.999999", EncodeDateTime(9999, 12, 31, 23, 59, 59, 999)},
      {"taken", "0001-01-01", EncodeDate(1, 1, 1)},
      {"day", "9999-12-31", EncodeDate(9999, 12, 31)},
      {"zoned", "2024-03-01 23:59:59.999999+00", EncodeDateTime(2024, 3, 1, 23, 59, 59, 999)},
  };
  db->ExecuteScript(u"SET TIME ZONE 'UTC'");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Column) + " " + c.Stored);
    const Variant value = Read(c.Column, c.Stored);
    EXPECT_EQ(value.AsDouble(), c.Expected);
    Word y, m, d;
    DecodeDate(value.AsDouble(), y, m, d);
    Word ey, em, ed;
    DecodeDate(c.Expected, ey, em, ed);
    EXPECT_EQ(d, ed) << "the same day";
  }
}

}  // namespace
