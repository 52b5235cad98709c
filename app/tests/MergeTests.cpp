// Merging two cards by dropping a row of the people list on another, on a real demo database: the
// dialog's two cards, the ticked values and the training records moving over, the source deleted,
// the list on the target; a course both cards hold kept once; a merge that would leave records
// behind refused whole; Cancel; a row dropped on itself.
#include "app/PeopleJoin.h"
#include "app/tests/AppTestSupport.h"
#include "app/tests/PeopleGridProbe.h"
#include "dx/treelist/dxTLConsts.h"
#include "platform/display/testing/CheckedScreens.h"
#include "platform/gdi/Surface.h"
#include "platform/win/Paint.h"

namespace {

// On both databases the program runs on: the merge's statements and transaction are the server's.
class MergeTest : public AppTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    if (std::string(GetParam()) == "PostgreSQL")
      StartOnPostgres(People());
    else
      StartShowingList(People());
    if (IsSkipped()) return;
    source = Id(1);
    target = Id(2);
  }
  virtual int People() const { return 8; }
  // The card of the grid's row Row.
  std::string Id(int Row) { return GridCell(Row, MainForm->dxDBGrid1O_PEOPLEID); }
  POINT RowPoint(int Row) {
    TdxDBGrid* grid = MainForm->dxDBGrid1;
    RECT cell{};
    grid->GetCellRect(grid->GetAbsoluteNode(Row), 0, cell);
    return grid->ClientToScreen(POINT{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2});
  }
  void Move(POINT p) {
    SimulateMouseMove(p);
    Pump();
  }
  // Presses on From and drags to To as the mouse does it, the button still down.
  void PressAndDragTo(POINT From, POINT To) {
    clock->Advance(1000);
    SimulateMouseDown(TSimButton::Left, From);
    Pump();
    Move(POINT{From.x + 10, From.y});
    Move(POINT{From.x + 20, From.y + 2});
    Move(To);
  }
  // Drags the grid's row From onto row To as the mouse does it.
  void DragRow(int From, int To) {
    const POINT to = RowPoint(To);
    PressAndDragTo(RowPoint(From), to);
    SimulateMouseUp(TSimButton::Left, to);
    Pump();
    RunUntilIdle();
  }
  std::string Card(const std::string& Id) {
    return Scalar(("select FSTNAME || '|' || coalesce(DOLGNAME, '') from O_PEOPLE where O_PEOPLEID = " + Id).c_str());
  }
  std::string Count(const std::string& Table, const std::string& Id) {
    return Scalar(("select count(*) from " + Table + " where O_PEOPLEID = " + Id).c_str());
  }

  // The list read again from the server, as "Обновить" reads it.
  void ARefreshList() {
    MainForm->ARefreshExecute(nullptr);
    RunUntilIdle();
  }

  std::string source, target;
};

INSTANTIATE_TEST_SUITE_P(Drivers, MergeTest, ::testing::Values("SQLite", "PostgreSQL"));

TEST_P(MergeTest, ADroppedRowMergesTheDraggedCardIntoTheCardDroppedOn) {
  if (IsSkipped()) return;
  Exec("insert into O_PEOPLESYNONYM (O_PEOPLEID, FSTNAME) values (" + source + ", 'Прежняя')");
  Exec("update O_PEOPLE set DOLGNAME = 'бухгалтер' where O_PEOPLEID = " + source);
  const std::string sourceName = Scalar(("select FSTNAME from O_PEOPLE where O_PEOPLEID = " + source).c_str());
  const int records = std::stoi(Count("O_EDU", source)) + std::stoi(Count("O_EDU", target));
  bool shown = false;
  WhenModal<TPeopleJoinForm>([&](TPeopleJoinForm* j) {
    shown = true;
    EXPECT_EQ(Text(j->Caption()), "Слияние учетных записей в картотеке");
    ASSERT_EQ(j->ListView1->Items()->Count(), 9);
    ASSERT_EQ(j->ListView2->Items()->Count(), 8);
    EXPECT_EQ(Text(j->ListView1->Items()->Item(pjrSurname)->SubItems()->Strings(0)), sourceName);
    EXPECT_EQ(Text(j->ListView1->Items()->Item(pjrPosition)->SubItems()->Strings(0)), "бухгалтер");
    EXPECT_TRUE(j->ListView1->Items()->Item(pjrTraining)->Checked());
    const std::string memo = Text(j->Memo1->Lines()->Text());
    for (const char* order : {"asc", "desc"}) {
      const std::string first = Scalar(
          ("select PROGNAME from O_EDU where O_PEOPLEID = " + source + " order by DATEFINISH " + order).c_str());
      EXPECT_NE(memo.find("  " + first + "  "), std::string::npos) << memo;
    }
    j->ListView1->Items()->Item(pjrPosition)->SetChecked(true);
    RunUntilIdle();
    TSurface screen(1, 1);
    ComposeScreen(screen);
    int dark = 0;
    for (int y = 0; y < j->Panel1->Height(); ++y)
      for (int x = 0; x < j->Panel1->Width(); ++x) {
        const POINT p = j->Panel1->ClientToScreen(POINT{x, y});
        dark += PixelToColor(screen.At(p.x, p.y)) == RGB(0, 0, 0);
      }
    EXPECT_GT(dark, 0) << "the banner's text";
    KeepCheckedScreen();
    j->ToolButton1->Click();
  });
  DragRow(1, 2);
  ASSERT_TRUE(shown);
  EXPECT_EQ(Card(target), Scalar(("select FSTNAME from O_PEOPLE where O_PEOPLEID = " + target).c_str()) + "|бухгалтер");
  EXPECT_EQ(Count("O_PEOPLE", source), "0");
  EXPECT_EQ(Count("O_EDU", target), std::to_string(records));
  EXPECT_EQ(Scalar(("select FSTNAME from O_PEOPLESYNONYM where O_PEOPLEID = " + target).c_str()), "Прежняя");
  EXPECT_EQ(Text(DataModule2->OPEOPLE_LIST->FieldByName(u"O_PEOPLEID")->AsString()), target) << "the list on the target";
  EXPECT_TRUE(boxes.empty());
}

// A list longer than the grid shows: the bottom row scrolls it while a drag rests there.
class MergeOnALongListTest : public MergeTest {
 protected:
  int People() const override { return 60; }
  struct TDropSeen {
    std::string Highlighted;   // the card highlighted just before letting go
    std::string UnderPointer;  // the card under the pointer then
  };
  // Drags the second row onto the grid's row Row at Dy pixels below its top, rests there for
  // RestTicks of the drag's scrolling, then lets the button go and, the merge window read for a
  // while, merges. Answers what the user saw just before letting go; the merge went into the card
  // the list is on afterwards. The list does not scroll on behind the window.
  TDropSeen DropOn(int Row, int Dy, int RestTicks) {
    TdxDBGrid* grid = MainForm->dxDBGrid1;
    RECT cell{};
    grid->GetCellRect(grid->GetAbsoluteNode(Row), 0, cell);
    const POINT to = grid->ClientToScreen(POINT{(cell.left + cell.right) / 2, cell.top + Dy});
    PressAndDragTo(RowPoint(1), to);
    for (int tick = 0; tick < RestTicks; ++tick) {
      clock->Advance(dxTLDragScrollInterval);
      Pump();
    }
    const std::string highlighted = GridCell(grid->GetFocusedAbsoluteIndex(), MainForm->dxDBGrid1O_PEOPLEID);
    const POINT at = grid->ScreenToClient(to);
    const std::string underPointer =
        GridCell(grid->GetAbsoluteIndex(grid->GetNodeAt(at.x, at.y)), MainForm->dxDBGrid1O_PEOPLEID);
    bool shown = false;
    WhenModal<TPeopleJoinForm>([&](TPeopleJoinForm* j) {
      shown = true;
      for (int tick = 0; tick < 3; ++tick) {
        clock->Advance(dxTLDragScrollInterval);
        Pump();
      }
      EXPECT_EQ(GridCell(grid->GetFocusedAbsoluteIndex(), MainForm->dxDBGrid1O_PEOPLEID), highlighted)
          << "the list scrolled on behind the merge window";
      j->ToolButton1->Click();
    });
    SimulateMouseUp(TSimButton::Left, to);
    Pump();
    RunUntilIdle();
    EXPECT_TRUE(shown);
    EXPECT_EQ(Count("O_PEOPLE", source), "0");
    return {highlighted, underPointer};
  }
  std::string MergedInto() { return Text(DataModule2->OPEOPLE_LIST->FieldByName(u"O_PEOPLEID")->AsString()); }
};

INSTANTIATE_TEST_SUITE_P(Drivers, MergeOnALongListTest, ::testing::Values("SQLite"));

// A drop on the bottom row shown only in part, after the drag's scrolling moved the list on, goes to
// the card under the pointer, which is the card highlighted: never a third one.
TEST_P(MergeOnALongListTest, ADropOnThePartlyShownBottomRowGoesToTheHighlightedRowUnderThePointer) {
  TdxDBGrid* grid = MainForm->dxDBGrid1;
  ASSERT_GT(grid->GetVisibleRowCount(), grid->FullVisibleRowCount()) << "a bottom row shown in part";
  const std::string firstUnderThePointer = Id(grid->GetTopIndex() + grid->GetVisibleRowCount() - 1);
  const TDropSeen seen = DropOn(grid->GetTopIndex() + grid->GetVisibleRowCount() - 1, 2, 2);
  EXPECT_NE(seen.UnderPointer, firstUnderThePointer) << "the list scrolled";
  EXPECT_EQ(seen.Highlighted, seen.UnderPointer);
  EXPECT_EQ(MergedInto(), seen.UnderPointer);
}

// Resting on the bottom row scrolls the list on while the pointer stays: the drop goes to the card
// the scrolling brought under the pointer.
TEST_P(MergeOnALongListTest, ADropAfterRestingOnTheBottomRowGoesToTheRowUnderThePointer) {
  TdxDBGrid* grid = MainForm->dxDBGrid1;
  const int bottom = grid->GetTopIndex() + grid->FullVisibleRowCount() - 1;
  const std::string firstUnderThePointer = Id(bottom);
  const TDropSeen seen = DropOn(bottom, 4, 2);
  EXPECT_NE(seen.UnderPointer, firstUnderThePointer) << "the list scrolled";
  EXPECT_EQ(MergedInto(), seen.UnderPointer);
}

// The list scrolled by resting on the bottom row, the pointer taken up into the list: the scrolling
// stops there, and the drop goes to the card the user points at, which stays under the pointer.
TEST_P(MergeOnALongListTest, ThePointerTakenOffTheBottomRowStopsTheScrollingAndTheDropGoesWhereItPoints) {
  TdxDBGrid* grid = MainForm->dxDBGrid1;
  const int bottom = grid->GetTopIndex() + grid->FullVisibleRowCount() - 1;
  RECT cell{};
  grid->GetCellRect(grid->GetAbsoluteNode(bottom), 0, cell);
  PressAndDragTo(RowPoint(1), grid->ClientToScreen(POINT{(cell.left + cell.right) / 2, cell.top + 4}));
  for (int tick = 0; tick < 2; ++tick) {
    clock->Advance(dxTLDragScrollInterval);
    Pump();
  }
  ASSERT_GT(grid->GetTopIndex(), 0) << "resting on the bottom row scrolled the list";
  const int middle = grid->GetTopIndex() + grid->FullVisibleRowCount() / 2;
  const POINT at = RowPoint(middle);
  const std::string pointedAt = Id(middle);
  Move(at);
  const int top = grid->GetTopIndex();
  for (int tick = 0; tick < 5; ++tick) {
    clock->Advance(dxTLDragScrollInterval);
    Pump();
  }
  EXPECT_EQ(grid->GetTopIndex(), top) << "the list scrolled on with the pointer off its edge";
  EXPECT_EQ(GridCell(grid->GetFocusedAbsoluteIndex(), MainForm->dxDBGrid1O_PEOPLEID), pointedAt);
  std::string shownTarget;
  WhenModal<TPeopleJoinForm>([&](TPeopleJoinForm* j) {
    shownTarget = Text(j->ListView2->Items()->Item(pjrSurname)->SubItems()->Strings(0));
    j->ToolButton1->Click();
  });
  SimulateMouseUp(TSimButton::Left, at);
  Pump();
  RunUntilIdle();
  EXPECT_EQ(Count("O_PEOPLE", source), "0");
  EXPECT_EQ(MergedInto(), pointedAt);
  EXPECT_EQ(shownTarget, Scalar(("select FSTNAME from O_PEOPLE where O_PEOPLEID = " + pointedAt).c_str()));
}

// Training records left on a deleted card would be lost: such a merge is refused whole.
TEST_P(MergeTest, AMergeLeavingTrainingRecordsBehindIsRefusedAndRolledBack) {
  if (IsSkipped()) return;
  Exec("insert into O_EDU (O_PEOPLEID, PROGNAME) values (" + source + ", 'Курс')");
  const std::string before = Card(target);
  WhenModal<TPeopleJoinForm>([](TPeopleJoinForm* j) {
    j->ListView1->Items()->Item(pjrTraining)->SetChecked(false);
    j->ListView1->Items()->Item(pjrSurname)->SetChecked(true);
    j->ToolButton1->Click();
  });
  DragRow(1, 2);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].Text, "Ошибка обьединения");
  EXPECT_EQ(boxes[0].Caption, "Отмена операции");
  EXPECT_EQ(Card(target), before) << "the ticked surname rolled back";
  EXPECT_EQ(Count("O_PEOPLE", source), "1");
  EXPECT_FALSE(DataModule2->ADOConnection1->InTransaction());
}

// A course is stored once: one both cards hold stays the target's, with its own programme, and the
// source's record of it goes; a missing end date and day 0 are one end date, while another date or
// another institution is another course, which moves over.
TEST_P(MergeTest, ACourseBothCardsHoldIsKeptOnceWithTheTargetsProgramme) {
  if (IsSkipped()) return;
  Exec("delete from O_EDU where O_PEOPLEID in (" + source + ", " + target + ")");
  const std::string collage = Scalar("select min(M_COLLAGEID) from M_COLLAGE");
  const std::string otherCollage = Scalar("select max(M_COLLAGEID) from M_COLLAGE");
  ASSERT_NE(collage, otherCollage);
  const std::string kind = Scalar("select min(M_KATEDUID) from M_KATEDU");
  const std::string june = "CONVERT(datetime, '30.06.2025', 104)";
  struct Course {
    const std::string& person;
    const std::string& collage;
    std::string finish;
    const char* programme;
    bool kept;
  };
  const Course courses[] = {
      {target, collage, june, "целевой, с датой", true},
      {source, collage, june, "источника, та же дата", false},
      {target, collage, "NULL", "целевой, без даты", true},
      {source, collage, "CONVERT(datetime, '30.12.1899', 104)", "источника, день 0", false},
      {source, collage, "CONVERT(datetime, '01.07.2025', 104)", "источника, другая дата", true},
      {source, otherCollage, june, "источника, другое заведение", true},
  };
  int kept = 0;
  for (const Course& c : courses) {
    Exec("insert into O_EDU (O_PEOPLEID, M_COLLAGEID, M_KATEDUID, DATEFINISH, PROGNAME) values (" + c.person + ", " +
         c.collage + ", " + kind + ", " + c.finish + ", '" + c.programme + "')");
    kept += c.kept;
  }
  WhenModal<TPeopleJoinForm>([](TPeopleJoinForm* j) { j->ToolButton1->Click(); });
  DragRow(1, 2);
  for (const TShownBox& b : boxes) ADD_FAILURE() << b.Text;
  EXPECT_EQ(Count("O_PEOPLE", source), "0");
  EXPECT_EQ(Count("O_EDU", target), std::to_string(kept));
  for (const Course& c : courses)
    EXPECT_EQ(Scalar(("select count(*) from O_EDU where O_PEOPLEID = " + target + " and PROGNAME = '" +
                      c.programme + "'")
                         .c_str()),
              c.kept ? "1" : "0")
        << c.programme;
}

TEST_P(MergeTest, CancelChangesNothingAndARowDroppedOnItselfOpensNoDialog) {
  if (IsSkipped()) return;
  const std::string before = Card(target);
  WhenModal<TPeopleJoinForm>([](TPeopleJoinForm* j) {
    j->ListView1->Items()->Item(pjrSurname)->SetChecked(true);
    j->ToolButton3->Click();
  });
  DragRow(1, 2);
  EXPECT_EQ(Card(target), before);
  EXPECT_EQ(Count("O_PEOPLE", source), "1");

  bool shown = false;
  WhenModal<TPeopleJoinForm>([&](TPeopleJoinForm* j) {
    shown = true;
    j->Close();
  });
  DragRow(1, 1);
  SetMessagePumpHook(nullptr);
  EXPECT_FALSE(shown);
}

// The list after a merge shows what reading it again shows: the source gone, the target with its
// new values, in its place in the statement's order, current, and the card count. When only the two
// cards' records needed reading, the grid kept its other rows as loaded.
TEST_P(MergeTest, TheListAfterAMergeIsTheListReadAgain) {
  if (IsSkipped()) return;
  struct Case {
    const char* name;
    int tick;  // a source row ticked besides the training records, or -1
    bool inPlace;
  };
  const Case cases[] = {
      {"training records only", -1, true},
      {"the position taken", pjrPosition, true},
      {"a surname the list is ordered by taken", pjrSurname, false},
  };
  TdxDBGrid* grid = MainForm->dxDBGrid1;
  const auto shown = [&] {
    return GridColumn(MainForm->dxDBGrid1O_PEOPLEID) + " / " + GridColumn(MainForm->dxDBGrid1FSTNAME) + " / " +
           GridColumn(MainForm->dxDBGrid1LASTNAME) + " / focused " +
           (grid->FocusedNode() ? Text(grid->GetCellText(grid->FocusedNode(), MainForm->dxDBGrid1O_PEOPLEID->Index()))
                                : std::string("none")) +
           " / " + Text(MainForm->StatusText(1));
  };
  int people = 8;
  for (const Case& c : cases) {
    source = Id(1);
    target = Id(2);
    // A reload makes every row anew, perhaps in the freed rows' memory: the count of rows made,
    // not their addresses, tells kept rows.
    const UInt64 rowsMadeBefore = grid->NodesMade();
    WhenModal<TPeopleJoinForm>([&](TPeopleJoinForm* j) {
      if (c.tick >= 0) j->ListView1->Items()->Item(c.tick)->SetChecked(true);
      j->ToolButton1->Click();
    });
    DragRow(1, 2);
    --people;
    const std::string merged = shown();
    EXPECT_NE(merged.find("focused " + target + " / Всего записей - " + std::to_string(people)), std::string::npos)
        << c.name << ": " << merged;
    EXPECT_EQ(grid->NodesMade() == rowsMadeBefore, c.inPlace) << c.name;
    ARefreshList();
    DataModule2->OPEOPLE_LIST->Locate(u"O_PEOPLEID", Variant(std::stoi(target)), {});
    RunUntilIdle();
    EXPECT_EQ(merged, shown()) << c.name;
    EXPECT_TRUE(boxes.empty()) << c.name;
  }
}

}  // namespace
