// A merge done on a list the user has filtered and sorted: afterwards the list still holds only the
// filtered people, in the order the headers show, and stands on the card dropped on. And the run
// mode read from numbers at their edges.
#include <string>

#include "app/FilterForm.h"
#include "app/PeopleJoin.h"
#include "app/tests/FilterWindowFixture.h"
#include "platform/rtl/StrUtils.h"
#include "platform/win/Input.h"

namespace {

class MergeFilteredTest : public FilterWindowTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    StartWithFilterWindow(40);
    // Four cards of one surname start, none with training records, so any may be merged away.
    for (const char* n : {"Щукин", "Щеглов", "Щедрин", "Щапов"})
      Exec(std::string("insert into O_PEOPLE (FSTNAME, SECNAME, LASTNAME, M_RAYON_DEPID) values ('") + n +
           "', '" + n + "а', 'Ивановна', 0)");
    MainForm->ARefreshExecute(MainForm);
    RunUntilIdle();
    ResetInputState();
    FlushSimulatedInput();
  }
  POINT RowCentre(int Row) {
    TdxDBGrid* grid = MainForm->dxDBGrid1;
    RECT r{};
    grid->GetNodeRect(grid->GetAbsoluteNode(Row), r);
    return grid->ClientToScreen(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  }
  int IdOfRow(int Row) {
    TdxDBGrid* grid = MainForm->dxDBGrid1;
    return StrToInt(grid->GetCellText(grid->GetAbsoluteNode(Row), MainForm->dxDBGrid1O_PEOPLEID->Index()));
  }
  // The list filtered to surnames beginning with "Щ" through the filter window.
  void FilterSurnamesStartingWithShcha() {
    WhenModal<TFilterForm>([this](TFilterForm* F) {
      SurnameCondition(F, u"щ", 1);
      F->AApplyFilter->Execute();
    });
    MainForm->ASetFilterExecute(MainForm);
    RunUntilIdle();
  }
};

TEST_F(MergeFilteredTest, AfterAMergeTheFilteredSortedListStandsOnTheTarget) {
  const std::string allCount = Text(MainForm->StatusText(1));
  FilterSurnamesStartingWithShcha();
  ASSERT_TRUE(boxes.empty()) << boxes.front().Text;
  ASSERT_TRUE(MainForm->Panel1->Visible());
  ASSERT_EQ(MainForm->dxDBGrid1->GetAbsoluteCount(), 4) << GridColumn(MainForm->dxDBGrid1FSTNAME);

  // Sorted by first name, descending.
  TdxTreeListColumn* name = MainForm->dxDBGrid1SECNAME;
  for (int i = 0; i < 2; ++i) {
    const POINT h = HeaderPoint(name);
    ASSERT_GE(h.x, 0);
    ClickAt(MainForm->dxDBGrid1, h.x, h.y);
    RunUntilIdle();
  }
  ASSERT_TRUE(Ordered(name, -1)) << GridColumn(name);

  const int source = IdOfRow(3);
  const int target = IdOfRow(1);
  bool dialogShown = false;
  WhenModal<TPeopleJoinForm>([&](TPeopleJoinForm* D) {
    dialogShown = true;
    TToolButton* ok = D->ToolButton1;
    SimulateClick(TSimButton::Left, ok->ClientToScreen(POINT{ok->Width() / 2, ok->Height() / 2}));
  });
  // The drag, by the mouse, from the bottom row to the second.
  clock->Advance(1000);
  const POINT from = RowCentre(3);
  const POINT to = RowCentre(1);
  SimulateMouseMove(from);
  RunUntilIdle();
  SimulateMouseDown(TSimButton::Left, from);
  RunUntilIdle();
  for (int step = 1; step <= 6; ++step) {
    SimulateMouseMove(POINT{from.x, from.y + (to.y - from.y) * step / 6});
    RunUntilIdle();
  }
  SimulateMouseUp(TSimButton::Left, to);
  RunUntilIdle();
  SetMessagePumpHook(nullptr);

  ASSERT_TRUE(dialogShown);
  EXPECT_TRUE(boxes.empty()) << boxes.front().Text;
  EXPECT_EQ(Scalar(("select count(*) from O_PEOPLE where O_PEOPLEID = " + std::to_string(source)).c_str()),
            "0");
  // Still filtered, still sorted, on the target card.
  EXPECT_TRUE(MainForm->Panel1->Visible());
  EXPECT_EQ(MainForm->dxDBGrid1->GetAbsoluteCount(), 3) << GridColumn(MainForm->dxDBGrid1FSTNAME);
  EXPECT_TRUE(Ordered(name, -1)) << GridColumn(name);
  EXPECT_EQ(name->Sorted(), csDown);
  EXPECT_EQ(DataModule2->OPEOPLE_LIST->FieldByName(u"O_PEOPLEID")->AsInteger(), target);
  EXPECT_EQ(IdOfRow(MainForm->dxDBGrid1->GetFocusedAbsoluteIndex()), target);
  // The count is that of all people, one fewer now.
  EXPECT_NE(Text(MainForm->StatusText(1)), allCount);
}

// Stored run modes at the edges of a number: the low byte of what reads as a 32-bit number, 0 for a
// number too large or followed by other characters, and for an empty value.
TEST_F(AppTest, RunModeEdgeValuesFromTheSettingsFile) {
  struct Case {
    const char* Value;
    int Mode;
  };
  const Case cases[] = {
      {"2147483647", 255}, {"-2147483648", 0}, {"4294967297", 0}, {"", 0}, {"1abc", 0}, {"-255", 1},
  };
  for (const Case& c : cases) {
    WriteIni((std::string("[Application]\r\nMode=") + c.Value + "\r\n").c_str());
    MainForm = NewForm<TMainForm>(nullptr);
    EXPECT_EQ(MainForm->RunMode, c.Mode) << "Mode=" << c.Value;
    EXPECT_EQ(Text(MainForm->StatusText(0)), c.Mode == 0 ? "центр" : "периферия") << "Mode=" << c.Value;
    delete MainForm;
    MainForm = nullptr;
  }
}

// Section and key names are found whatever their case, as the profile functions find them: the
// mode is read and no second section is written.
TEST_F(AppTest, RunModeSectionAndKeyInAnotherCase) {
  WriteIni("[APPLICATION]\r\nmode=1\r\n");
  MainForm = NewForm<TMainForm>(nullptr);
  EXPECT_EQ(MainForm->RunMode, 1);
  delete MainForm;
  MainForm = nullptr;
  const std::string ini = ReadIni();
  EXPECT_EQ(ini.find("[Application]"), std::string::npos) << ini;
  EXPECT_EQ(ini.find("Mode=0"), std::string::npos) << ini;
}

}  // namespace
