// Reading a workbook into the staging rows on the database server: every row and value as on
// SQLite, a row whose date cannot be read left out alone, and the rows sent in bulk: the server
// opens a subtransaction for each batch, not for each row (a round trip of its own each).
#include "app/StagingBatch.h"
#include "app/tests/TransferTestSupport.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/NumberText.h"

namespace {

class TransferReadOnServerTest : public TransferTest {
 protected:
  void Start() override { StartOnPostgres(5); }
  Int64 TransactionNumber() { return StrToInt64(Utf8ToString(Scalar("select txid_current()"))); }
};

TEST_F(TransferReadOnServerTest, ManyRowsAreStagedInBulkEachAsRead) {
  const int rows = 1201, refusedRow = 600;
  TransferBook book;
  book.Sheet("Лист1", true).Text(0, 5, "Академия госслужбы");
  for (int i = 0; i < rows; ++i) {
    const int sheetRow = 4 + i;
    // An end date that is no date leaves its row out; a birth date that is none stages as none.
    book.Row(sheetRow, {"Фамилия" + std::to_string(i), "Имя", i % 3 ? "Отчество" : "", i % 2 ? "ж" : "м", "",
                        "инженер", "Администрация", "курсы", "Право", sheetRow == refusedRow ? "31.02.2025" : "01.02.2025"});
    if (sheetRow == refusedRow + 1)
      book.Text(sheetRow - 1, 4, "неизвестно");
    else
      book.Date(sheetRow - 1, 4, "19" + std::to_string(50 + i % 40) + "-0" + std::to_string(1 + i % 9) + "-1" +
                                       std::to_string(i % 10),
                "DD.MM.YYYY");
  }
  const std::string path = Save(book);
  const Int64 before = TransactionNumber();
  Read(path);
  const Int64 used = TransactionNumber() - before - 1;
  EXPECT_LT(used, 20) << "a subtransaction for each row";

  const std::vector<std::string> staged = Staged("N, FSTNAME, LASTNAME, SEX, BIRTHDATE, DATEFINISH, COLLAGE_NAME");
  ASSERT_EQ(staged.size(), static_cast<size_t>(rows - 1));
  const auto day = [](Word y, Word m, Word d) { return Text(DateTimeToStr(EncodeDate(y, m, d))); };
  const std::string finish = day(2025, 2, 1) + "|Академия госслужбы";
  EXPECT_EQ(staged[0], "1|Фамилия0|~|м|" + day(1950, 1, 10) + "|" + finish);
  EXPECT_EQ(staged[1], "2|Фамилия1|Отчество|ж|" + day(1951, 2, 11) + "|" + finish);
  EXPECT_EQ(staged[refusedRow - 4], "598|Фамилия597|~|ж|~|" + finish);
  EXPECT_EQ(staged.back(), "1201|Фамилия1200|~|м|" + day(1950, 4, 10) + "|" + finish);
  EXPECT_EQ(Text(Window()->LabeledEdit1->Text()), std::to_string(rows - 1));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].Text, "Не приняты в буфер:\n\rстрока 600: дата окончания «31.02.2025» не читается как дата");
}

// The date texts go to the server as they are, whatever characters they hold: each is read or
// refused on its own.
TEST_F(TransferReadOnServerTest, DateTextsAreAskedAsTheyAreWhateverTheirCharacters) {
  TransferBook book;
  book.Sheet("Лист1", true).Text(0, 5, "Академия госслужбы");
  const std::vector<std::string> births = {"\"01.02.1990\"", "01.02.1990\\", "01.02.1990'", "не\tизвестно",
                                           "03.04.1991"};
  for (size_t i = 0; i < births.size(); ++i)
    book.Row(static_cast<int>(i) + 4, {"Фамилия" + std::to_string(i), "Имя", "", "м", births[i], "", "", "",
                                       "", i == 2 ? "\"01.02.2025\"" : "01.02.2025"});
  Read(Save(book));
  EXPECT_EQ(Staged("N, BIRTHDATE"),
            (std::vector<std::string>{"1|~", "2|~", "4|~", "5|" + Text(DateTimeToStr(EncodeDate(1991, 4, 3)))}));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].Text, "Не приняты в буфер:\n\rстрока 6: дата окончания «\"01.02.2025\"» не читается как дата");
}

// A batch's rows are answered once the next batch is read: a row the server refuses is then left
// out alone, with the server's reason, among the rows left out in the sheet's order.
TEST_F(TransferReadOnServerTest, ARowTheServerRefusesIsLeftOutAloneInTheSheetsOrder) {
  DataModule2->ADOConnection1->DbConnection().ExecuteScript(
      u"CREATE FUNCTION refuse_row() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN IF NEW.fstname = 'Сбой' "
      u"THEN RAISE EXCEPTION 'refused'; END IF; RETURN NEW; END $$;"
      u"CREATE TRIGGER refuse_row BEFORE INSERT ON buffer FOR EACH ROW EXECUTE FUNCTION refuse_row();");
  const int rows = static_cast<int>(TStagingBatch::kRows) + 3, last = 3 + rows;
  TransferBook book;
  book.Sheet("Лист1", true).Text(0, 5, "Академия госслужбы");
  for (int row = 4; row <= last; ++row) {
    const bool refused = row == 5 || row == last;
    book.Row(row, {refused ? "Сбой" : "Фамилия" + std::to_string(row), "Имя", "", "м", "", "", "", "", "",
                   row == 7 ? "31.02.2025" : "01.02.2025"});
  }
  Read(Save(book));
  const std::vector<std::string> staged = Staged("N, FSTNAME");
  ASSERT_EQ(staged.size(), static_cast<size_t>(rows - 3));
  EXPECT_EQ(staged[0], "1|Фамилия4");
  EXPECT_EQ(staged[1], "3|Фамилия6");
  EXPECT_EQ(staged.back(), std::to_string(rows - 1) + "|Фамилия" + std::to_string(last - 1));
  ASSERT_EQ(boxes.size(), 1u);
  const std::string shown = boxes[0].Text;
  const size_t first = shown.find("строка 5: "), date = shown.find("строка 7: дата окончания «31.02.2025»"),
               lastRefused = shown.find("строка " + std::to_string(last) + ": ");
  EXPECT_LT(first, date) << shown;
  EXPECT_LT(date, lastRefused) << shown;
  EXPECT_NE(lastRefused, std::string::npos) << shown;
  EXPECT_NE(shown.find("refused"), std::string::npos) << shown;
}

}  // namespace
