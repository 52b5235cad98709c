// Dates of a workbook read into the staging rows on SQLite and on the server: every row with dates of
// its own, asked in compound statements no longer than the database allows (at that bound and past
// it), and date cells read by their value whatever the reader's locale.
#include "app/DataModule.h"
#include "app/StagingBatch.h"
#include "app/tests/TransferTestSupport.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/ScopeExit.h"

namespace {

class StagingDatesTest : public TransferTest, public ::testing::WithParamInterface<bool> {
 protected:
  void Start() override {
    if (GetParam())
      StartOnPostgres(5);
    else
      StartShowingList(5);
  }
  static std::string Day(TDateTime Date) { return Text(FormatDateTime(u"dd.mm.yyyy", Date)); }
  static TDateTime Birth(int Row) { return EncodeDate(1950, 1, 1) + Row; }
  static TDateTime Finish(int Row) { return EncodeDate(2020, 1, 1) + Row; }
  // Reads a book of Rows people, each with a birth and an end date no other row has.
  void ReadRowsWithOwnDates(int Rows) {
    TransferBook book;
    book.Sheet("Лист1", true).Text(0, 5, "Академия госслужбы");
    for (int i = 0; i < Rows; ++i)
      book.Row(4 + i, {"Фамилия" + std::to_string(i), "Имя", "", "м", Day(Birth(i)), "", "", "", "",
                       Day(Finish(i))});
    Read(Save(book, ("dates" + std::to_string(Rows) + ".xls").c_str()));
  }
};

TEST_P(StagingDatesTest, EveryRowsDatesAreStagedAtTheDatabasesBoundAndPastIt) {
  const size_t bound = DataModule2->ADOConnection1->DbConnection().CompoundSelectLimit();
  // A batch asks two texts a row; the bound is met by a batch where it can be.
  const int atBound = static_cast<int>(std::min(bound, 2 * TStagingBatch::kRows) / 2);
  for (int rows : {atBound, atBound + 1, 300}) {
    SCOPED_TRACE(rows);
    boxes.clear();
    ReadRowsWithOwnDates(rows);
    EXPECT_TRUE(boxes.empty()) << boxes[0].Text;
    std::vector<std::string> expected;
    for (int i = 0; i < rows; ++i)
      expected.push_back(std::to_string(i + 1) + "|" + Text(DateTimeToStr(Birth(i))) + "|" +
                         Text(DateTimeToStr(Finish(i))));
    EXPECT_EQ(Staged("N, BIRTHDATE, DATEFINISH"), expected);
  }
}

// A date cell is a number: its day does not depend on the locale; a date written as text is read
// day first, as the program writes dates, also under a locale that writes the month first.
TEST_P(StagingDatesTest, DateCellsKeepTheirDayUnderAMonthFirstLocale) {
  const TFormatSettings saved = FormatSettings();
  TScopeExit restore([&saved] { SetFormatSettings(saved); });
  SetLocale("en-US");
  TransferBook book;
  book.Sheet("Лист1", true)
      .Text(0, 5, "Академия госслужбы")
      .Row(4, {"Иванов"})
      .Date(3, 4, "1980-06-05", "DD.MM.YYYY")
      .Date(3, 9, "2025-02-01", "DD.MM.YYYY")
      .Row(5, {"Петров"})
      .Date(4, 4, "1980-06-25", "DD.MM.YYYY")
      .Text(4, 9, "03.04.2025")
      .Row(6, {"Сидоров"})
      .Date(5, 4, "1980-06-25", "M/D/YYYY");
  Read(Save(book));
  EXPECT_TRUE(boxes.empty()) << boxes[0].Text;
  const auto day = [](Word y, Word m, Word d) { return Text(DateTimeToStr(EncodeDate(y, m, d))); };
  EXPECT_EQ(Staged("FSTNAME, BIRTHDATE, DATEFINISH"),
            (std::vector<std::string>{"Иванов|" + day(1980, 6, 5) + "|" + day(2025, 2, 1),
                                      "Петров|" + day(1980, 6, 25) + "|" + day(2025, 4, 3),
                                      "Сидоров|" + day(1980, 6, 25) + "|~"}));
}

// A NUL in a date cell makes it no date, costing at most its row: the other rows' dates are still
// asked and staged, and the texts are bound, never cut at the NUL.
TEST_P(StagingDatesTest, ANulInADateCellCostsOnlyItsRow) {
  const std::string withNul("05.06.2031\0x", 12), birthWithNul("01.02.1990\0x", 12);
  TransferBook book;
  book.Sheet("Лист1", true)
      .Text(0, 5, "Академия госслужбы")
      .Row(4, {"Иванов", "Иван", "", "м", "03.04.1981", "", "", "", "", withNul})
      .Row(5, {"Петров", "Пётр", "", "м", birthWithNul, "", "", "", "", "05.06.2031"})
      .Row(6, {"Сидоров", "Олег", "", "м", "03.04.1981", "", "", "", "", "06.06.2031'"})
      .Row(7, {"Орлов", "Иван", "", "м", "03.04.1982", "", "", "", "", "07.06.2031"});
  Read(Save(book));
  const auto day = [](Word y, Word m, Word d) { return Text(DateTimeToStr(EncodeDate(y, m, d))); };
  EXPECT_EQ(Staged("FSTNAME, BIRTHDATE, DATEFINISH"),
            (std::vector<std::string>{"Петров|~|" + day(2031, 6, 5),
                                      "Орлов|" + day(1982, 4, 3) + "|" + day(2031, 6, 7)}));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].Text,
            "Не приняты в буфер:\n\rстрока 4: дата окончания «" + withNul +
                "» не читается как дата\n\rстрока 6: дата окончания «06.06.2031'» не читается как дата");
}

INSTANTIATE_TEST_SUITE_P(Databases, StagingDatesTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "PostgreSQL" : "SQLite"; });

}  // namespace
