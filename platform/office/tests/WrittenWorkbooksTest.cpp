// Workbooks other programs wrote (tests/data, made by the scripts beside them), read through the
// interface the import uses: formula results, dates in several display formats, texts that look
// like dates.
#include <gtest/gtest.h>

#include "platform/office/Spreadsheet.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/String.h"

namespace {

// One expectation: an address in the active sheet and the text that the cell there must show.
struct AddressText {
  const char16_t* address;
  const char16_t* text;
};

// Runs under the Russian locale, on which the decimal comma and the order of the date parts in the
// expected texts depend, and sets en-US again afterwards.
class WrittenWorkbooksTest : public testing::Test {
 protected:
  void SetUp() override { SetLocale("ru-RU"); }
  void TearDown() override { SetLocale("en-US"); }

  // Opens a file from the test data directory and compares only the listed cells of its active
  // sheet. Cells left out of the list are not checked.
  static void ExpectCells(const char* file, std::initializer_list<AddressText> cells) {
    XlsSpreadsheet excel;
    const auto book = excel.Open(Utf8ToString(std::string(TRENVIK_TEST_DATA_DIR) + "/" + file));
    // A mismatch does not stop the loop, and the printed address tells which cell it was.
    for (const auto& c : cells) EXPECT_EQ(book->ActiveSheetText(c.address), c.text) << StringToUtf8(c.address);
  }
};

TEST_F(WrittenWorkbooksTest, SpreadsheetProgramsFormulaResultsAndDates) {
  // Date cells come out as day.month.year whatever their own format, and G5 also drops its time of
  // day. A time alone, a text and a plain number keep the form they have in the sheet.
  ExpectCells("formulas_and_dates.xls", {
                                            {u"F1", u"Кадры"},  // ="Кад"&"ры"
                                            {u"A4", u"Иванов"},
                                            {u"E4", u"29.02.1988"},  // M/D/YY
                                            {u"F4", u"5,00"},        // =2+3 shown as 0.00
                                            {u"G4", u"TRUE"},        // =1=1
                                            {u"H4", u"#DIV/0!"},     // =1/0
                                            {u"I4", u"01.12.2023"},  // text
                                            {u"J4", u"01.12.2023"},  // M/D/YY
                                            {u"E5", u"08.03.1990"},  // D MMMM YYYY
                                            {u"F5", u"13:45"},       // a time alone stays a time
                                            {u"G5", u"15.01.2024"},  // MM/DD/YYYY HH:MM
                                            {u"H5", u"02.12.2023"},  // =DATE(2023;12;1)+1 as M/D/YY
                                            {u"I5", u"8 марта 1990"},
                                            {u"J5", u"30.06.2023"},  // YYYY-MM-DD
                                        });
}

TEST_F(WrittenWorkbooksTest, XlwtDatesInSeveralFormatsAndTextDates) {
  // I6 stays 7/4/2000, so a text that looks like a date is not parsed; the date in E6 is rewritten
  // as 04.07.2000. G4 expects a no-break space between the thousands, not an ordinary one.
  ExpectCells("dates_xlwt.xls", {
                                    {u"F1", u"Центр подготовки"},
                                    {u"E4", u"29.02.1988"},
                                    {u"F4", u"18:00"},
                                    {u"G4", u"1\u00A0234,50"},
                                    {u"I4", u"01.12.2023"},
                                    {u"J4", u"01.12.2023"},
                                    {u"E5", u"03.11.1975"},
                                    {u"I5", u"3 ноября 1975"},
                                    {u"J5", u"31.01.2024"},
                                    {u"E6", u"04.07.2000"},
                                    {u"I6", u"7/4/2000"},
                                    {u"J6", u"02.09.2019"},
                                });
}

}  // namespace
