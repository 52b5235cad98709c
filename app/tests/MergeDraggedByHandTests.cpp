// Two cards merged as the user does it: one row of the people list dragged with the mouse onto
// another, the merge dialog answered with its own controls.
#include "app/PeopleJoin.h"
#include "app/tests/AppTestSupport.h"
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
  POINT RowPoint(int Row) {
    RECT r{};
    grid->GetNodeRect(grid->GetAbsoluteNode(Row), r);
    return grid->ClientToScreen(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  }
  void AddCourse(int People, TDateTime Finish, const char* Programme) {
    DataModule2->ADOConnection1->DbConnection().InsertRow(
        u"O_EDU", {u"O_PEOPLEID", u"M_COLLAGEID", u"M_KATEDUID", u"DATEFINISH", u"PROGNAME"},
        {Variant(People), Variant(collage), Variant(kind), VarFromDateTime(Finish),
         Variant(Utf8ToString(Programme))},
        {u"O_EDUID"});
  }
  // The row From pressed and carried onto the row To.
  void Drag(int From, int To) {
    clock->Advance(1000);
    const POINT a = RowPoint(From), b = RowPoint(To);
    SimulateMouseMove(a);
    Pump();
    SimulateMouseDown(TSimButton::Left, a);
    Pump();
    for (int i = 1; i <= 4; ++i) {
      SimulateMouseMove(POINT{a.x + i, a.y + (b.y - a.y) * i / 4});
      Pump();
    }
    SimulateMouseUp(TSimButton::Left, b);
    Pump();
    Pump();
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
  Drag(0, 1);
  ASSERT_TRUE(cleared);
  EXPECT_EQ(Scalar("select count(*) from O_EDU where O_PEOPLEID not in (select O_PEOPLEID from O_PEOPLE)"),
            "0");
  EXPECT_EQ(Scalar("select count(*) from O_EDU"), courses);
}

}  // namespace
