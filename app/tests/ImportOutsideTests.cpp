// The import seen from outside: a workbook's cells staged as the sender wrote them (an empty first
// name as text, an empty patronymic as NULL, a date the server rejects as NULL, a blank row ending
// the data, an emoji kept whole); a second import of the same course only rewrites its programme;
// an empty staged kind asks instead of taking some synonym's key; Cancel stops with the row left
// for a resumed import.
#include <gtest/gtest.h>

#include "app/ReferenceDlg.h"
#include "app/RayonDepDlg.h"
#include "app/tests/TransferTestSupport.h"

namespace {

class ReadingOutside : public TransferTest {};

TEST_F(ReadingOutside, CellsAreStagedAsTheSenderWroteThemUpToTheFirstBlankRow) {
  TransferBook book;
  book.Sheet("Лист1", true).Text(0, 5, "  Академия 😀 госслужбы \t");
  book.Row(4, {" Ёжиков😀 ", "", "", "м", "31.02.2000", "", "", "Курсы", "", "01.02.2024"});
  book.Row(5, {"Петров", "Пётр", "Петрович", "", "05.06.1970"});
  book.Row(7, {"Сидоров", "Сидор"});
  Read(Save(book));
  EXPECT_EQ(Text(Window()->Label1->Caption()), "Академия 😀 госслужбы");
  EXPECT_EQ(Staged("N, FSTNAME, SECNAME, LASTNAME, SEX, BIRTHDATE is null, VIDEDUNAME, DATEFINISH is null, COLLAGE_NAME"),
            (std::vector<std::string>{"1|Ёжиков😀||~|м|1|Курсы|0|Академия 😀 госслужбы",
                                      "2|Петров|Пётр|Петрович|~|0|~|1|Академия 😀 госслужбы"}));
  EXPECT_EQ(Text(Window()->LabeledEdit1->Text()), "2");
  EXPECT_TRUE(Window()->AAddData->Enabled());
  EXPECT_TRUE(boxes.empty()) << boxes.front().Text;

  // A workbook without data rows drops the staged ones and leaves nothing to import.
  TransferBook empty;
  empty.Sheet("Лист1", true).Text(0, 5, "Академия");
  Read(Save(empty, "empty.xls"));
  EXPECT_TRUE(Staged("N").empty());
  EXPECT_EQ(Text(Window()->LabeledEdit1->Text()), "0");
  EXPECT_FALSE(Window()->AAddData->Enabled());
}

class MatchingOutside : public ImportTest {};

// The same workbook imported twice stores one training record; the second run only replaces its
// programme.
TEST_F(MatchingOutside, ASecondImportOfTheSameCourseOnlyRewritesItsProgramme) {
  std::vector<std::string> row = KnownPersonRow("Курсы");
  StageRows({row});
  Import();
  row[8] = "Программа 😀 вторая";
  StageRows({row});
  Import();
  EXPECT_EQ(Rows("select PROGNAME from O_EDU where O_PEOPLEID = " + std::to_string(personKey)),
            (std::vector<std::string>{"Программа 😀 вторая"}));
  EXPECT_EQ(Staged("NOTE"), (std::vector<std::string>{"OK"}));
}

// A row with no kind of training does not quietly take the key of whatever synonym the table holds
// first: the user is asked; Cancel stops the import with the row unmarked, and a resumed import
// asks again and stores it.
TEST_F(MatchingOutside, AnEmptyKindIsAskedForAndCancelLeavesTheRowForAResumedImport) {
  Exec("insert into M_KATEDU (M_KATEDUNAME) values ('Стажировка')");
  const std::string kind = Scalar("select max(M_KATEDUID) from M_KATEDU");
  Exec("insert into M_KATEDUSYNONYM (M_KATEDUID, NAME) values (" + kind + ", 'стаж')");
  StageRows({KnownPersonRow("")});
  ThenClose<TKatEduDlg>(mrCancel);
  Import();
  ASSERT_EQ(shown, (std::vector<std::string>{"TKatEduDlg"}));
  EXPECT_EQ(Staged("NOTE"), (std::vector<std::string>{"~"}));
  ASSERT_FALSE(boxes.empty());
  EXPECT_NE(boxes.back().Text.find("Операция по закачке данных прервана."), std::string::npos) << boxes.back().Text;

  Window()->AContinueExecute(Window());
  ThenClose<TKatEduDlg>(mrIgnore);
  Import();
  EXPECT_EQ(Staged("NOTE"), (std::vector<std::string>{"OK"}));
  EXPECT_EQ(Rows("select M_KATEDUID from O_EDU where O_PEOPLEID = " + std::to_string(personKey)),
            (std::vector<std::string>{Scalar("select min(M_KATEDUID) from M_KATEDU")}))
      << "Skip gives the kind with the smallest key";
}

// The place-of-work dialog opened a second time in one import window comes back on the page it
// was left on; its new-entry page offers only territories and other nodes as parents.
TEST_F(MatchingOutside, PlaceDialogComesBackOnItsLastPageWithItsParentsFilter) {
  StageRows({KnownPersonRow("Курсы", "Неизвестный орган"), KnownPersonRow("Курсы", "Другой орган", "02.02.2025")});
  int secondPage = -1;
  bool onlyTerritories = true;
  Then<TRayonDepDlg>([&](TRayonDepDlg* d) {
    d->PageControl1->SetActivePageIndex(0);
    d->PageControl1Change(d->PageControl1);
    d->SetModalResult(mrIgnore);
  });
  Then<TRayonDepDlg>([&](TRayonDepDlg* d) {
    secondPage = d->PageControl1->ActivePageIndex();
    d->PageControl1->SetActivePageIndex(1);
    d->PageControl1Change(d->PageControl1);
    TDataSet* tree = DataModule2->M_RAYON_DEP;
    for (tree->First(); !tree->Eof(); tree->Next()) {
      const int k = tree->FieldByName(u"M_VIDDEPID")->AsInteger();
      onlyTerritories = onlyTerritories && (k == 3 || k == 4);
    }
    d->SetModalResult(mrIgnore);
  });
  Import();
  EXPECT_EQ(secondPage, 0);
  EXPECT_TRUE(onlyTerritories);
  EXPECT_EQ(Staged("NOTE"), (std::vector<std::string>{"OK", "OK"}));
}

}  // namespace
