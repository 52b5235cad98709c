// The print list, the duplicates window and the merge reached while the people list's column filter
// leaves only some rows on the screen: the print list holds the people shown, a jump to a card the
// filter hides leaves the list on a row the user sees, and a merge leaves it on the target.
#include "app/DoublesFIO.h"
#include "app/PeopleJoin.h"
#include "app/PrintForm.h"
#include "app/tests/AppTestSupport.h"
#include "app/tests/PeopleGridProbe.h"
#include "dx/dbgrid/dxDBGridFilterDropDown.h"
#include "platform/win/Input.h"

namespace {

class ColumnFilteredListReportsTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    StartShowingList(12);
    // Names repeated: the first surname of the filter's drop-down twice over, and one it leaves out.
    for (int i = 0; i < 2; ++i) {
      // Keys of many digits, as a large card index has them.
      Exec("insert into O_PEOPLE (O_PEOPLEID, FSTNAME, SECNAME, LASTNAME) values (" +
           std::to_string(1234567 + 10 * i) + ", 'Аброскин', 'Алексей', 'Ильич')");
      Exec("insert into O_PEOPLE (FSTNAME, SECNAME, LASTNAME) values ('Аброскин', 'Борис', 'Ильич')");
      Exec("insert into O_PEOPLE (FSTNAME, SECNAME, LASTNAME) values ('Яковлев', 'Юрий', 'Юрьевич')");
    }
    MainForm->ARefreshExecute(MainForm);
  }
  TdxDBGrid* Grid() const { return MainForm->dxDBGrid1; }
  static void Press(TControl* C) {
    SimulateClick(TSimButton::Left, C->ClientToScreen(POINT{C->Width() / 2, C->Height() / 2}));
    Pump();
  }
  // The surname header's filter drop-down, its first surname chosen with the mouse; the surname.
  std::string FilterOnFirstSurname() {
    clock->Advance(1000);
    const POINT button = FilterButtonPoint(MainForm->dxDBGrid1FSTNAME);
    EXPECT_GE(button.x, 0);
    SimulateClick(TSimButton::Left, Grid()->ClientToScreen(button));
    RunUntilIdle();
    TdxDBGridFilterPopupListBox* list = Grid()->FilterDropDown();
    if (!Grid()->FilterDropDownVisible() || !list || list->Items()->Count() < 3) {
      ADD_FAILURE() << "no drop-down";
      return "";
    }
    const std::string chosen = Text(list->Items()->Strings(2));
    RECT entry;
    SendMessage(list->Handle(), LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&entry));
    clock->Advance(1000);
    SimulateClick(TSimButton::Left,
                  list->ClientToScreen(POINT{entry.left + 5, (entry.top + entry.bottom) / 2}));
    RunUntilIdle();
    return chosen;
  }
  // Clicks the row of Grid that shows the surname and first name; false when no row on screen does.
  bool ClickRow(TdxDBGrid* Grid, const char16_t* Surname, const char16_t* FirstName) {
    const int surname = Grid->FindColumnByFieldName(u"FSTNAME")->Index();
    const int name = Grid->FindColumnByFieldName(u"SECNAME")->Index();
    for (int i = 0; i < Grid->GetAbsoluteCount(); ++i) {
      TdxTreeListNode* node = Grid->GetAbsoluteNode(i);
      if (Grid->GetCellText(node, surname) != Surname || Grid->GetCellText(node, name) != FirstName) continue;
      RECT r{};
      Grid->GetNodeRect(node, r);
      if (r.bottom <= r.top) return false;
      clock->Advance(1000);
      SimulateClick(TSimButton::Left,
                    Grid->ClientToScreen(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}));
      Pump();
      return true;
    }
    return false;
  }
  std::string ListCurrent(const char16_t* Field) {
    return Text(DataModule2->OPEOPLE_LIST->FieldByName(Field)->AsString());
  }
};

TEST_F(ColumnFilteredListReportsTest, PrintListHoldsThePeopleTheFilteredListShows) {
  const std::string surname = FilterOnFirstSurname();
  ASSERT_FALSE(surname.empty());
  ASSERT_NE(surname, "Яковлев");
  const int shown = Grid()->GetAbsoluteCount();
  ASSERT_GT(shown, 0);
  std::vector<std::string> printed;
  WhenModal<TPrintForm>([&](TPrintForm* f) {
    Press(f->ToolButton3);
    TdxDBGrid* grid = f->dxDBGridPrintList;
    TdxTreeListColumn* column = grid->FindColumnByFieldName(u"FSTNAME");
    for (int i = 0; i < grid->GetAbsoluteCount(); ++i)
      printed.push_back(Text(grid->GetCellText(grid->GetAbsoluteNode(i), column->Index())));
    Press(f->ToolButton1);
  });
  MainForm->APrintListExecute(MainForm);
  EXPECT_EQ(printed, std::vector<std::string>(shown, surname));
  EXPECT_EQ(Scalar("select count(*) from O_FILTER where [USER] = 'tester'"), std::to_string(shown));
  EXPECT_EQ(Scalar("select count(*) from O_FILTER where O_PEOPLEID > 1234566"), "4");
  EXPECT_TRUE(boxes.empty());
}

// A name the filter shows is followed among the rows shown; one it hides leaves the list where it
// was, its current card the one the grid shows focused, so that the list's actions do not reach a
// card the user cannot see.
TEST_F(ColumnFilteredListReportsTest, JumpFromDuplicatesGoesOnlyToCardsTheFilterShows) {
  ASSERT_EQ(FilterOnFirstSurname(), "Аброскин");
  ASSERT_EQ(Grid()->GetAbsoluteCount(), 4);
  const auto jump = [&](const char16_t* Surname, const char16_t* FirstName) {
    WhenModal<TDoublesFIOForm>([&](TDoublesFIOForm* d) {
      ASSERT_TRUE(ClickRow(d->dxDBGrid1, Surname, FirstName));
      Press(d->ToolButton2);
    });
    MainForm->AShowDoublesExecute(MainForm);
    RunUntilIdle();
  };
  jump(u"Аброскин", u"Борис");
  EXPECT_EQ(FocusedCell(MainForm->dxDBGrid1SECNAME), "Борис");
  const std::string boris = FocusedCell(MainForm->dxDBGrid1O_PEOPLEID);
  EXPECT_EQ(ListCurrent(u"O_PEOPLEID"), boris);

  jump(u"Яковлев", u"Юрий");
  EXPECT_EQ(FocusedCell(MainForm->dxDBGrid1O_PEOPLEID), boris);
  EXPECT_EQ(ListCurrent(u"O_PEOPLEID"), boris);
  EXPECT_TRUE(boxes.empty());
}

TEST_F(ColumnFilteredListReportsTest, MergeOfTwoShownRowsLeavesTheListOnTheTarget) {
  ASSERT_EQ(FilterOnFirstSurname(), "Аброскин");
  ASSERT_EQ(Grid()->GetAbsoluteCount(), 4);
  const std::string source = GridCell(0, MainForm->dxDBGrid1O_PEOPLEID);
  const std::string target = GridCell(2, MainForm->dxDBGrid1O_PEOPLEID);
  auto centre = [&](int Row) {
    RECT r{};
    Grid()->GetNodeRect(Grid()->GetAbsoluteNode(Row), r);
    return Grid()->ClientToScreen(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  };
  WhenModal<TPeopleJoinForm>([&](TPeopleJoinForm* d) { Press(d->ToolButton1); });
  clock->Advance(1000);
  const POINT a = centre(0), b = centre(2);
  SimulateMouseMove(a);
  SimulateMouseDown(TSimButton::Left, a);
  RunUntilIdle();
  for (POINT p : {POINT{a.x, a.y + 6}, POINT{a.x, a.y + 12}, POINT{b.x, b.y - 1}, b}) {
    SimulateMouseMove(p);
    clock->Advance(20);
    RunUntilIdle();
  }
  SimulateMouseUp(TSimButton::Left, b);
  RunUntilIdle();
  SetMessagePumpHook(nullptr);
  for (const TShownBox& box : boxes) ADD_FAILURE() << box.Caption << ": " << box.Text;
  EXPECT_EQ(Scalar(("select count(*) from O_PEOPLE where O_PEOPLEID = " + source).c_str()), "0");
  EXPECT_EQ(Grid()->GetAbsoluteCount(), 3);
  EXPECT_TRUE(Grid()->IsFiltered());
  EXPECT_EQ(FocusedCell(MainForm->dxDBGrid1O_PEOPLEID), target);
  EXPECT_EQ(ListCurrent(u"O_PEOPLEID"), target);
}

}  // namespace
