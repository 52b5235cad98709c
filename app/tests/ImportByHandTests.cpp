// The import as offices' workbooks and users meet it: rows lacking a patronymic, dates or the kind
// of training, names in capitals, texts a search pattern would read as wildcards, the copy window
// reduced to six rows, and the tool bar's hints in the main window's status bar.
#include "app/ImportMatch.h"
#include "app/PeopleDlg.h"
#include "app/PeopleJoin.h"
#include "app/ReferenceDlg.h"
#include "app/tests/TransferTestSupport.h"
#include "platform/forms/testing/IdleStep.h"
#include "platform/win/Input.h"

namespace {

using ImportByHandTest = ImportTest;

// A person without patronymic and birth date is asked for once; the card made then is the one the
// next row and the next reading of the same workbook find, with no second card and no second course.
TEST_F(ImportByHandTest, PersonWithoutPatronymicOrBirthDateIsAskedForOnce) {
  const std::vector<std::string> undated = {
      "Новикова", "Мария", "", "женский", "", "инженер", "Администрация района", "Курсы", "Первая", ""};
  const std::vector<std::string> dated = {
      "Новикова", "Мария",  "",          "женский", "", "инженер", "Администрация района",
      "Курсы",    "Вторая", "01.02.2025"};
  StageRows({undated, dated});
  ThenClose<TPeopleDlg>(mrOk, 1);
  Import();
  EXPECT_EQ(shown, std::vector<std::string>{"TPeopleDlg"});
  EXPECT_EQ(Staged("NOTE"), (std::vector<std::string>{"OK", "OK"}));
  ASSERT_EQ(Rows("select O_PEOPLEID from O_PEOPLE where FSTNAME = 'Новикова'").size(), 1u);
  const std::string card = Rows("select O_PEOPLEID from O_PEOPLE where FSTNAME = 'Новикова'")[0];

  StageRows({undated, dated});
  Import();
  EXPECT_TRUE(shown.empty()) << shown.size() << " dialogs, the first " << (shown.empty() ? "" : shown[0]);
  EXPECT_EQ(Staged("NOTE"), (std::vector<std::string>{"OK", "OK"}));
  EXPECT_EQ(Rows("select O_PEOPLEID from O_PEOPLE where FSTNAME = 'Новикова'").size(), 1u);
  EXPECT_EQ(Rows("select PROGNAME from O_EDU where O_PEOPLEID = " + card + " order by PROGNAME"),
            (std::vector<std::string>{"Вторая", "Первая"}));
}

// A kind of training written with a pattern character is not found among the recorded synonyms by
// accident: the user is asked, and Cancel stops the import with the row unmarked.
TEST_F(ImportByHandTest, KindOfTrainingWithPatternCharactersIsAskedFor) {
  Exec(
      "insert into M_KATEDUSYNONYM (M_KATEDUID, NAME) select min(M_KATEDUID), 'Курсы 100% дистанционные' "
      "from "
      "M_KATEDU");
  for (const char* kindText : {"%", "_", "[К]урсы"}) {
    SCOPED_TRACE(kindText);
    StageRows({KnownPersonRow(kindText)});
    ThenClose<TKatEduDlg>(mrCancel);
    Import();
    EXPECT_EQ(shown, std::vector<std::string>{"TKatEduDlg"});
    EXPECT_EQ(Staged("NOTE"), std::vector<std::string>{"~"});
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().Text, Text(kImportStoppedText));
  }
}

// Offices often write names in capitals: the person, the kind of training, the place of work and
// the sex are the ones the index holds under their usual case, with nothing asked and the card as it was.
TEST_F(ImportByHandTest, NamesWrittenInCapitalsAreFoundAsTheyAreStored) {
  const std::string card =
      Rows("select FSTNAME, SECNAME, LASTNAME, M_SEXID, DOLGNAME from O_PEOPLE where O_PEOPLEID = " +
           std::to_string(personKey))[0];
  const std::string cards = Scalar("select count(*) from O_PEOPLE");
  StageRows({{"ТЕСТОВ", "ТЕСТ", "ТЕСТОВИЧ", "МУЖСКОЙ", "17.05.1980", "инженер", "АДМИНИСТРАЦИЯ РАЙОНА",
              "КУРСЫ", "Программа", "01.02.2025"}});
  Import();
  EXPECT_TRUE(shown.empty()) << shown.size() << " dialogs, the first " << (shown.empty() ? "" : shown[0]);
  EXPECT_EQ(Staged("NOTE"), std::vector<std::string>{"OK"});
  EXPECT_EQ(Rows("select count(*) from O_EDU where O_PEOPLEID = " + std::to_string(personKey)),
            std::vector<std::string>{"1"});
  EXPECT_EQ(Rows("select FSTNAME, SECNAME, LASTNAME, M_SEXID, DOLGNAME from O_PEOPLE where O_PEOPLEID = " +
                 std::to_string(personKey)),
            std::vector<std::string>{card});
  EXPECT_EQ(Scalar("select count(*) from O_PEOPLE"), cards);
}

// The merge window reduced for copying a staged row: its six rows a side all on screen, nothing of
// the removed training part left behind, the window still holding its lists.
TEST_F(ImportByHandTest, CopyWindowShowsItsSixRowsWhole) {
  std::vector<std::string> row = KnownPersonRow("Курсы");
  row[0] = "Тестовъ";
  StageRows({row});
  Then<TPeopleDlg>([this](TPeopleDlg* d) {
    ASSERT_TRUE(DataModule2->PeopleSeek->Locate(u"O_PEOPLEID", Variant(personKey), {}));
    d->SetModalResult(mrOk);
  });
  Then<TPeopleJoinForm>([](TPeopleJoinForm* j) {
    const RECT client = j->ClientRect();
    for (TListView* list : {j->ListView1, j->ListView2}) {
      ASSERT_EQ(list->Items()->Count(), 6);
      const POINT topLeft = j->ScreenToClient(list->ClientToScreen(POINT{0, 0}));
      EXPECT_LE(topLeft.y + list->Height(), client.bottom) << "the list runs past the window";
      EXPECT_GE(list->VisibleRowCount(), 6);
      for (int i = 0; i < 6; ++i) EXPECT_LE(list->ItemRect(i).bottom, list->ClientHeight()) << i;
    }
    EXPECT_EQ(j->Label1, nullptr);
    EXPECT_EQ(j->Label2, nullptr);
    // No room left empty where the training part stood: the lists reach the bottom of their boxes.
    const POINT listBottom =
        j->GroupBox2->ScreenToClient(j->ListView1->ClientToScreen(POINT{0, j->ListView1->Height()}));
    EXPECT_GE(listBottom.y, j->GroupBox2->ClientHeight() - 40);
    j->SetModalResult(mrCancel);
  });
  Import();
  EXPECT_EQ(shown, (std::vector<std::string>{"TPeopleDlg", "TPeopleJoinForm"}));
}

using ImportWindowHintsTest = TransferTest;

TEST_F(ImportWindowHintsTest, StatusBarShowsTheLongPartOfTheButtonsHint) {
  TTransferForm* w = Window();
  w->Show();
  RunUntilIdle();
  struct {
    TBasicAction* Action;
    const char* Long;
  } cases[] = {
      {w->FileOpen1, "Открыть файл-источник данных"},
      {w->AAddData, "Импортировать данные из буфера в базу данных"},
      {w->AContinue, "Продолжить закачку данных"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Long);
    TToolButton* button = nullptr;
    for (int i = 0; i < w->ActionToolBar1->ControlCount(); ++i)
      if (auto* b = dynamic_cast<TToolButton*>(w->ActionToolBar1->Controls(i)); b && b->Action() == c.Action)
        button = b;
    ASSERT_NE(button, nullptr);
    clock->Advance(1000);
    SimulateMouseMove(button->ClientToScreen(POINT{button->Width() / 2, button->Height() / 2}));
    RunUntilIdle();
    EXPECT_EQ(Text(MainForm->StatusText(2)), c.Long);
  }
  // Off the buttons the hint is gone.
  SimulateMouseMove(w->Label1->ClientToScreen(POINT{2, 2}));
  RunUntilIdle();
  EXPECT_EQ(Text(MainForm->StatusText(2)), "");
}

}  // namespace
