// The server driver's reading of cell texts: integers as strtoll reads them, and a column's text
// converted again whenever its bytes differ from the row before, wherever they lie.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <memory>
#include <string>

#include "platform/ado/PgCellText.h"

TEST(ServerCellText, IntegersReadAsTheCLibraryReadsThem) {
  const struct {
    const char* text;
    Int64 value;
  } cases[] = {
      {"0", 0},
      {"42", 42},
      {"-7", -7},
      {"9223372036854775807", LLONG_MAX},
      {"-9223372036854775808", LLONG_MIN},
      // Not the server's own writing: as before, the C library's reading.
      {"+5", 5},
      {" 12", 12},
      {"12abc", 12},
      {"", 0},
      {"99999999999999999999", LLONG_MAX},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PgIntegerFromText(c.text, std::strlen(c.text)), c.value) << '"' << c.text << '"';
}

TEST(ServerCellText, ATextIsConvertedAgainWhenItsBytesChangeInPlace) {
  TPgCellText cell;
  std::string row = "Анна";
  EXPECT_EQ(cell.Read(row), u"Анна");
  const std::string same = "Анна";
  EXPECT_EQ(cell.Read(same), u"Анна");
  // The same place, other bytes of the same length: a result's memory used again.
  row = "Анны";
  EXPECT_EQ(cell.Read(row), u"Анны");
  EXPECT_EQ(cell.Read(std::string_view()), u"");
  cell.Forget();
  EXPECT_EQ(cell.Read(row), u"Анны");
}

// A stream's rows are freed one row after the next has come: a column not read in the row before
// (a NULL there) must not be compared with the freed bytes of an older row.
TEST(ServerCellText, AStreamedTextIsComparedOnlyWithTheRowBefore) {
  auto rowOf = [](const char* text) {
    auto bytes = std::make_unique<char[]>(std::strlen(text) + 1);
    std::strcpy(bytes.get(), text);
    return bytes;
  };
  TPgCellText cell;
  auto first = rowOf("Анна");
  EXPECT_EQ(cell.ReadStreamed(first.get(), 1), u"Анна");
  auto second = rowOf("Анна");
  EXPECT_EQ(cell.ReadStreamed(second.get(), 2), u"Анна");
  first.reset();
  // Row 3 held a NULL in the column: row 2's bytes go before row 4 is read.
  second.reset();
  auto fourth = rowOf("Анны");
  EXPECT_EQ(cell.ReadStreamed(fourth.get(), 4), u"Анны");
  auto fifth = rowOf("Анны");
  EXPECT_EQ(cell.ReadStreamed(fifth.get(), 5), u"Анны");
  fourth.reset();
  auto seventh = rowOf("Анна");
  EXPECT_EQ(cell.ReadStreamed(seventh.get(), 7), u"Анна");
}
