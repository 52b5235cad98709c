// Two cards merged by dragging one row of the people list onto another with the mouse: the dialog
// shows both, OK moves the ticked values and the training records and deletes the source; a drag
// ended by Esc, or dropped on its own row, merges nothing.
#include <gtest/gtest.h>

#include "app/PeopleJoin.h"
#include "app/tests/AppTestSupport.h"
#include "platform/win/Input.h"

namespace {

class MergeByDrag : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    StartShowingList(12);
  }
  POINT RowCentre(int Row) {
    TdxDBGrid* grid = MainForm->dxDBGrid1;
    RECT r{};
    grid->GetNodeRect(grid->GetAbsoluteNode(Row), r);
    return grid->ClientToScreen(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  }
  std::string KeyOfRow(int Row) {
    TdxDBGrid* grid = MainForm->dxDBGrid1;
    return Text(grid->GetAbsoluteNode(Row)->GetString(MainForm->dxDBGrid1O_PEOPLEID->Index()));
  }
  // Presses on row From, moves past the drag threshold and on to row To; the button stays down.
  void DragFromTo(int From, int To) {
    clock->Advance(1000);
    const POINT a = RowCentre(From), b = RowCentre(To);
    SimulateMouseMove(a);
    SimulateMouseDown(TSimButton::Left, a);
    RunUntilIdle();
    for (POINT p : {POINT{a.x, a.y + 6}, POINT{a.x, a.y + 12}, POINT{b.x, b.y - 1}, b}) {
      SimulateMouseMove(p);
      clock->Advance(20);
      RunUntilIdle();
    }
  }
  void Release(int To) {
    SimulateMouseUp(TSimButton::Left, RowCentre(To));
    RunUntilIdle();
  }
};

TEST_F(MergeByDrag, DroppingARowOnAnotherMergesTheTickedValuesAndTheTrainingRecords) {
  const std::string source = KeyOfRow(1), target = KeyOfRow(4);
  Exec("insert into O_EDU (O_PEOPLEID, M_COLLAGEID, M_KATEDUID, PROGNAME) values (" + source +
       ", 1, 1, 'Курс 😀')");
  const std::string sourceName = Scalar(("select FSTNAME from O_PEOPLE where O_PEOPLEID = " + source).c_str());
  const std::string targetFirst = Scalar(("select SECNAME from O_PEOPLE where O_PEOPLEID = " + target).c_str());
  const std::string records = Scalar(("select count(*) from O_EDU where O_PEOPLEID in (" + source + "," + target + ")").c_str());
  bool shown = false;
  WhenModal<TPeopleJoinForm>([&](TPeopleJoinForm* D) {
    shown = true;
    EXPECT_EQ(Text(D->ListView1->Items()->Item(pjrSurname)->SubItems()->Strings(0)), sourceName);
    EXPECT_EQ(Text(D->ListView2->Items()->Item(pjrFirstName)->SubItems()->Strings(0)), targetFirst);
    EXPECT_TRUE(D->ListView1->Items()->Item(pjrTraining)->Checked());
    EXPECT_NE(Text(D->Memo1->Lines()->Text()).find("Курс 😀"), std::string::npos);
    D->ListView1->Items()->Item(pjrSurname)->SetChecked(true);
    ClickAt(D->ToolButton1, D->ToolButton1->Width() / 2, D->ToolButton1->Height() / 2);
  });
  DragFromTo(1, 4);
  Release(4);
  ASSERT_TRUE(shown) << "the merge dialog opens on the drop";
  EXPECT_TRUE(boxes.empty()) << boxes.front().Text;
  EXPECT_EQ(Scalar(("select count(*) from O_PEOPLE where O_PEOPLEID = " + source).c_str()), "0");
  EXPECT_EQ(Scalar(("select FSTNAME from O_PEOPLE where O_PEOPLEID = " + target).c_str()), sourceName);
  EXPECT_EQ(Scalar(("select SECNAME from O_PEOPLE where O_PEOPLEID = " + target).c_str()), targetFirst);
  EXPECT_EQ(Scalar(("select count(*) from O_EDU where O_PEOPLEID = " + target).c_str()), records);
  EXPECT_EQ(Text(DataModule2->OPEOPLE_LIST->FieldByName(u"O_PEOPLEID")->AsString()), target);
}

TEST_F(MergeByDrag, ADragEndedByEscOrOnItsOwnRowMergesNothing) {
  const std::string before = DatabaseDump();
  bool shown = false;
  WhenModal<TPeopleJoinForm>([&](TPeopleJoinForm* D) {
    shown = true;
    D->Close();
  });
  DragFromTo(2, 5);
  SimulateKeyPress(VK_ESCAPE);
  RunUntilIdle();
  Release(5);
  EXPECT_FALSE(shown) << "Esc ends the drag";
  EXPECT_EQ(GetCapture(), nullptr);

  DragFromTo(3, 3);
  Release(3);
  EXPECT_FALSE(shown) << "a row dropped on itself";
  SetMessagePumpHook(nullptr);
  EXPECT_EQ(DatabaseDump(), before);
  EXPECT_TRUE(boxes.empty());
}

}  // namespace
