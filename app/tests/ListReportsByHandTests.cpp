// The print list, the duplicates window and the merge as the user reaches them from the people
// list: a row clicked in the duplicates and followed, keys typed into the print list, and the three
// used while the list's column filter leaves only some rows on the screen.
#include "app/DoublesFIO.h"
#include "app/PeopleJoin.h"
#include "app/PrintForm.h"
#include "app/tests/AppTestSupport.h"
#include "app/tests/PeopleGridProbe.h"
#include "dx/dbgrid/dxDBGridFilterDropDown.h"
#include "platform/forms/testing/IdleStep.h"
#include "platform/win/Input.h"

namespace {

class DuplicatesJumpByHandTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    StartShowingList(8);
    for (int i = 0; i < 2; ++i) {
      Exec("insert into O_PEOPLE (FSTNAME, SECNAME, LASTNAME) values ('Дублев', 'Иван', 'Иванович')");
      Exec("insert into O_PEOPLE (FSTNAME, SECNAME, LASTNAME) values ('Дублев', 'Пётр', 'Петрович')");
      Exec("insert into O_PEOPLE (FSTNAME, SECNAME, LASTNAME) values ('Дублев', 'Антон', NULL)");
    }
    MainForm->ARefreshExecute(MainForm);
  }
  static void Press(TControl* C) {
    SimulateClick(TSimButton::Left, C->ClientToScreen(POINT{C->Width() / 2, C->Height() / 2}));
  }
  // Clicks the row of Grid whose first name reads FirstName; false when no row on screen does.
  bool ClickRow(TdxDBGrid* Grid, const char* FirstName) {
    clock->Advance(1000);
    TdxDBTreeListColumn* column = Grid->FindColumnByFieldName(u"SECNAME");
    for (int i = 0; i < Grid->GetAbsoluteCount(); ++i) {
      TdxTreeListNode* node = Grid->GetAbsoluteNode(i);
      if (Text(Grid->GetCellText(node, column->Index())) != FirstName) continue;
      RECT r{};
      Grid->GetNodeRect(node, r);
      if (r.bottom <= r.top) return false;
      SimulateClick(TSimButton::Left,
                    Grid->ClientToScreen(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}));
      Pump();
      return true;
    }
    return false;
  }
};

// The names share their surname, the list's key: each row clicked is the one followed.
TEST_F(DuplicatesJumpByHandTest, TheClickedNameIsTheOneFollowedWhenSurnamesRepeat) {
  for (const char* firstName : {"Пётр", "Иван", "Антон", "Пётр"}) {
    SCOPED_TRACE(firstName);
    std::string focused;
    WhenModal<TDoublesFIOForm>([&](TDoublesFIOForm* d) {
      ASSERT_TRUE(ClickRow(d->dxDBGrid1, firstName));
      focused = Text(d->dxDBGrid1->GetCellText(d->dxDBGrid1->FocusedNode(),
                                               d->dxDBGrid1->FindColumnByFieldName(u"SECNAME")->Index()));
      Press(d->ToolButton2);
    });
    MainForm->AShowDoublesExecute(MainForm);
    RunUntilIdle();
    EXPECT_EQ(focused, firstName);
    EXPECT_EQ(FocusedCell(MainForm->dxDBGrid1SECNAME), firstName);
    EXPECT_EQ(FocusedCell(MainForm->dxDBGrid1FSTNAME), "Дублев");
    EXPECT_EQ(Text(DataModule2->OPEOPLE_LIST->FieldByName(u"SECNAME")->AsString()), firstName);
    EXPECT_EQ(DoublesFIOForm, nullptr);
  }
  EXPECT_TRUE(boxes.empty());
}

class PrintListTypedIntoTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    StartShowingList(6);
  }
  static void Press(TControl* C) {
    SimulateClick(TSimButton::Left, C->ClientToScreen(POINT{C->Width() / 2, C->Height() / 2}));
    RunUntilIdle();
  }
  // A dump with the user's print rows left out: preparing the print list writes them.
  static std::string WithoutPrintRows(const std::string& Dump) {
    const size_t from = Dump.find("O_FILTER:\n");
    if (from == std::string::npos) return Dump;
    // Rows end in "|", a table's name line in ":": the section ends at the next name line.
    size_t to = Dump.find('\n', from) + 1;
    for (size_t end; to < Dump.size() && Dump[(end = Dump.find('\n', to)) - 1] != ':'; to = end + 1) {
    }
    return Dump.substr(0, from) + Dump.substr(to);
  }
};

TEST_F(PrintListTypedIntoTest, CharactersEnterAndDeleteTypedIntoTheListChangeNoCard) {
  const std::string before = DatabaseDump();
  std::string firstSurname, afterTyping;
  WhenModal<TPrintForm>([&](TPrintForm* f) {
    Press(f->ToolButton3);
    TdxDBGrid* grid = f->dxDBGridPrintList;
    const int surname = grid->FindColumnByFieldName(u"FSTNAME")->Index();
    TdxTreeListNode* first = grid->GetAbsoluteNode(0);
    ASSERT_NE(first, nullptr);
    firstSurname = Text(grid->GetCellText(first, surname));
    RECT cell{};
    grid->GetCellRect(first, 0, cell);
    clock->Advance(1000);
    SimulateClick(TSimButton::Left,
                  grid->ClientToScreen(POINT{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2}));
    RunUntilIdle();
    for (UINT key : {UINT(VK_RETURN), UINT(VK_F2)}) {
      SimulateKeyPress(key);
      RunUntilIdle();
    }
    SimulateText(u"Ъ");
    SimulateKeyPress(VK_BACK);
    SimulateKeyPress(VK_DELETE);
    SimulateKeyPress(VK_RETURN);
    SimulateKeyPress(VK_DOWN);
    RunUntilIdle();
    // The keys reached the list: Down moved its focus.
    EXPECT_GE(grid->GetFocusedAbsoluteIndex(), 1);
    afterTyping = Text(grid->GetCellText(grid->GetAbsoluteNode(0), surname));
    SimulateKeyPress(VK_DELETE, 2);  // Ctrl+Delete
    RunUntilIdle();
    Press(f->ToolButton1);
  });
  MainForm->APrintListExecute(MainForm);
  EXPECT_EQ(afterTyping, firstSurname);
  EXPECT_EQ(WithoutPrintRows(DatabaseDump()), WithoutPrintRows(before));
  EXPECT_EQ(Scalar("select count(*) from O_PEOPLE"), "6");
}

// A card another clerk deleted after the list was read: the print list holds the others.
TEST_F(PrintListTypedIntoTest, CardDeletedMeanwhileIsLeftOutOfThePrintList) {
  const std::string gone = FocusedCell(MainForm->dxDBGrid1O_PEOPLEID);
  Exec("delete from O_EDU where O_PEOPLEID = " + gone);
  Exec("delete from O_PEOPLE where O_PEOPLEID = " + gone);
  int rows = -1;
  WhenModal<TPrintForm>([&](TPrintForm* f) {
    Press(f->ToolButton3);
    rows = f->dxDBGridPrintList->GetAbsoluteCount();
    Press(f->ToolButton1);
  });
  try {
    MainForm->APrintListExecute(MainForm);
  } catch (const std::exception& e) {
    ADD_FAILURE() << e.what();
  }
  for (const TShownBox& b : boxes) ADD_FAILURE() << b.Caption << ": " << b.Text;
  EXPECT_EQ(rows, 5);
  EXPECT_EQ(Scalar("select count(*) from O_FILTER where [USER] = 'tester'"), "5");
}

class ColumnFilteredListReportsTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    if (Grouped())
      WriteIni("[Application]\nMode=0\n[\\MainForm_dxDBGrid1\\Columns\\dxDBGrid1SECNAME]\nGroupIndex=0\n");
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
  // The list grouped by first name, from a layout stored in "edu.ini".
  virtual bool Grouped() const { return false; }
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
  WhenModal<TPeopleJoinForm>([&](TPeopleJoinForm* d) { Press(d->ToolButton1); });
  DragRow(0, 2);
  SetMessagePumpHook(nullptr);
  for (const TShownBox& box : boxes) ADD_FAILURE() << box.Caption << ": " << box.Text;
  EXPECT_EQ(Scalar(("select count(*) from O_PEOPLE where O_PEOPLEID = " + source).c_str()), "0");
  EXPECT_EQ(Grid()->GetAbsoluteCount(), 3);
  EXPECT_TRUE(Grid()->IsFiltered());
  EXPECT_EQ(FocusedCell(MainForm->dxDBGrid1O_PEOPLEID), target);
  EXPECT_EQ(ListCurrent(u"O_PEOPLEID"), target);
}

class GroupedColumnFilteredListReportsTest : public ColumnFilteredListReportsTest {
 protected:
  bool Grouped() const override { return true; }
};

// Grouped, its groups closed: the print list still holds every card the filter leaves.
TEST_F(GroupedColumnFilteredListReportsTest, PrintListHoldsTheCardsInClosedGroups) {
  ASSERT_EQ(Grid()->GroupCount(), 1);
  ASSERT_EQ(FilterOnFirstSurname(), "Аброскин");
  WhenModal<TPrintForm>([&](TPrintForm* f) { Press(f->ToolButton1); });
  MainForm->APrintListExecute(MainForm);
  EXPECT_EQ(Scalar("select count(*) from O_FILTER where [USER] = 'tester'"), "4");
  EXPECT_EQ(Scalar("select count(*) from O_FILTER f join O_PEOPLE p on p.O_PEOPLEID = f.O_PEOPLEID where "
                   "p.FSTNAME = 'Аброскин'"),
            "4");
}

}  // namespace
