// Two cards merged as the user does it: one row of the people list dragged with the mouse onto
// another, the merge dialog answered with its own controls.
#include "app/PeopleJoin.h"
#include "app/tests/AppTestSupport.h"
#include "platform/forms/testing/IdleStep.h"
#include "platform/win/Input.h"

namespace {

class MergeDraggedByHandTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    StartShowingList(6);
    grid = MainForm->dxDBGrid1;
    source = Key(0);
    target = Key(1);
    collage = std::stoi(Scalar("select min(M_COLLAGEID) from M_COLLAGE"));
    kind = std::stoi(Scalar("select min(M_KATEDUID) from M_KATEDU"));
    Exec("delete from O_EDU where O_PEOPLEID in (" + std::to_string(source) + "," + std::to_string(target) +
         ")");
  }

  int Key(int Row) { return std::stoi(GridCell(Row, MainForm->dxDBGrid1O_PEOPLEID)); }
  void AddCourse(int People, TDateTime Finish, const char* Programme) {
    DataModule2->ADOConnection1->DbConnection().InsertRow(
        u"O_EDU", {u"O_PEOPLEID", u"M_COLLAGEID", u"M_KATEDUID", u"DATEFINISH", u"PROGNAME"},
        {Variant(People), Variant(collage), Variant(kind), VarFromDateTime(Finish),
         Variant(Utf8ToString(Programme))},
        {u"O_EDUID"});
  }
  // Clicks a button of the dialog's tool bar.
  void Press(TToolButton* Button) {
    SimulateClick(TSimButton::Left, Button->ClientToScreen(POINT{Button->Width() / 2, Button->Height() / 2}));
  }

  TdxDBGrid* grid = nullptr;
  int source = 0, target = 0, collage = 0, kind = 0;
};

// The user clears "пройденное обучение" with the keyboard and confirms: whatever the merge does
// then, no training record may be left pointing at a card that no longer exists.
TEST_F(MergeDraggedByHandTest, TrainingRowClearedLeavesNoRecordOfADeletedCard) {
  AddCourse(source, EncodeDate(2022, 6, 1), "Первая");
  AddCourse(target, EncodeDate(2021, 6, 1), "Вторая");
  const std::string courses = Scalar("select count(*) from O_EDU");
  bool cleared = false;
  WhenModal<TPeopleJoinForm>([&](TPeopleJoinForm* d) {
    TListView* list = d->ListView1;
    const RECT first = list->ItemRect(0);
    SimulateClick(TSimButton::Left,
                  list->ClientToScreen(POINT{first.left + 60, (first.top + first.bottom) / 2}));
    SimulateKeyPress(VK_END);
    SimulateKeyPress(VK_SPACE);
    Pump();
    cleared = !list->Items()->Item(pjrTraining)->Checked();
    Press(d->ToolButton1);
  });
  DragRow(0, 1);
  ASSERT_TRUE(cleared);
  EXPECT_EQ(Scalar("select count(*) from O_EDU where O_PEOPLEID not in (select O_PEOPLEID from O_PEOPLE)"),
            "0");
  EXPECT_EQ(Scalar("select count(*) from O_EDU"), courses);
}

// Another clerk deletes the source card while the dialog is open: the target, told to take the
// source's surname and position, keeps its own rather than taking nothing.
TEST_F(MergeDraggedByHandTest, SourceDeletedMeanwhileLeavesTheTargetsValues) {
  const std::string targetValues =
      Scalar(("select FSTNAME || '|' || DOLGNAME from O_PEOPLE where O_PEOPLEID = " + std::to_string(target))
                 .c_str());
  bool shown = false;
  WhenModal<TPeopleJoinForm>([&](TPeopleJoinForm* d) {
    shown = true;
    Exec("delete from O_PEOPLE where O_PEOPLEID = " + std::to_string(source));
    d->ListView1->Items()->Item(pjrSurname)->SetChecked(true);
    d->ListView1->Items()->Item(pjrPosition)->SetChecked(true);
    Press(d->ToolButton1);
  });
  DragRow(0, 1);
  ASSERT_TRUE(shown);
  EXPECT_EQ(
      Scalar(("select FSTNAME || '|' || DOLGNAME from O_PEOPLE where O_PEOPLEID = " + std::to_string(target))
                 .c_str()),
      targetValues);
}

// Another clerk deletes the target card while the dialog is open: the source, with nothing to move
// anywhere, is not deleted, and the user is told the merge failed.
TEST_F(MergeDraggedByHandTest, TargetDeletedMeanwhileKeepsTheSource) {
  Exec("delete from O_PEOPLESYNONYM where O_PEOPLEID = " + std::to_string(source));
  WhenModal<TPeopleJoinForm>([&](TPeopleJoinForm* d) {
    Exec("delete from O_PEOPLESYNONYM where O_PEOPLEID = " + std::to_string(target));
    Exec("delete from O_PEOPLE where O_PEOPLEID = " + std::to_string(target));
    d->ListView1->Items()->Item(pjrSurname)->SetChecked(true);
    Press(d->ToolButton1);
  });
  DragRow(0, 1);
  EXPECT_EQ(Scalar(("select count(*) from O_PEOPLE where O_PEOPLEID = " + std::to_string(source)).c_str()),
            "1");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].Text, "Ошибка обьединения");
  EXPECT_EQ(boxes[0].Caption, "Отмена операции");
}

// A row carried off the list and let go over the status bar, then over the header: nothing is
// merged, the mouse is free, and a drag onto a row still merges.
TEST_F(MergeDraggedByHandTest, RowLetGoOutsideTheRowsMergesNothing) {
  const std::string before = DatabaseDump();
  int shown = 0;
  WhenModal<TPeopleJoinForm>([&](TPeopleJoinForm* d) {
    ++shown;
    Press(d->ToolButton3);
  });
  const POINT start = GridRowCentre(0);
  TStatusBar* bar = MainForm->StatusBar1;
  const POINT header = grid->ClientToScreen(POINT{start.x - grid->ClientOrigin().x, 4});
  for (POINT end : {bar->ClientToScreen(POINT{bar->Width() / 2, bar->Height() / 2}), header}) {
    DragRow(0, end);
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(GetCapture(), nullptr);
  }
  DragRow(0, 1);
  EXPECT_EQ(shown, 1);
  SetMessagePumpHook(nullptr);
  EXPECT_EQ(DatabaseDump(), before);
  for (const TShownBox& b : boxes) ADD_FAILURE() << b.Caption << ": " << b.Text;
}

// The list grouped by first name (a layout stored in "edu.ini"): a group row is no card, so a card
// dropped on one, or a group row dragged onto a card, opens no merge and changes nothing.
class MergeOnGroupedListTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    WriteIni("[Application]\nMode=0\n[\\MainForm_dxDBGrid1\\Columns\\dxDBGrid1SECNAME]\nGroupIndex=0\n");
    StartShowingList(6);
    for (int i = 0; i < 2; ++i) Exec("insert into O_PEOPLE (FSTNAME, SECNAME) values ('Аасов', 'Аарон')");
    MainForm->ARefreshExecute(MainForm);
    grid = MainForm->dxDBGrid1;
  }
  TdxDBGrid* grid = nullptr;
};

TEST_F(MergeOnGroupedListTest, GroupRowsTakePartInNoMerge) {
  ASSERT_EQ(grid->GroupCount(), 1);
  TdxTreeListNode* first = grid->GetAbsoluteNode(0);
  ASSERT_TRUE(grid->IsGroupNode(first));
  first->SetExpanded(true);
  RunUntilIdle();
  ASSERT_EQ(first->GetCount(), 2);
  const int nextGroup = 3;
  ASSERT_TRUE(grid->IsGroupNode(grid->GetAbsoluteNode(nextGroup)));
  const std::string before = DatabaseDump();
  int shown = 0;
  WhenModal<TPeopleJoinForm>([&](TPeopleJoinForm* d) {
    ++shown;
    d->Close();
  });
  DragRow(1, nextGroup);
  EXPECT_EQ(shown, 0) << "a card dropped on a group row";
  DragRow(nextGroup, 2);
  EXPECT_EQ(shown, 0) << "a group row dropped on a card";
  DragRow(0, 4 < grid->GetAbsoluteCount() ? 4 : nextGroup);
  EXPECT_EQ(shown, 0) << "a group row dropped on another";
  SetMessagePumpHook(nullptr);
  // Between two cards the drag still merges: the refusals above were the group rows'.
  WhenModal<TPeopleJoinForm>([&](TPeopleJoinForm* d) {
    ++shown;
    d->Close();
  });
  DragRow(1, 2);
  EXPECT_EQ(shown, 1);
  SetMessagePumpHook(nullptr);
  for (const TShownBox& b : boxes) ADD_FAILURE() << b.Caption << ": " << b.Text;
  EXPECT_EQ(DatabaseDump(), before);
  EXPECT_EQ(GetCapture(), nullptr);
}

}  // namespace
