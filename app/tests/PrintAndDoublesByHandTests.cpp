// The print list and the duplicate list worked by hand: the print list holds what the main list
// showed, for this user only; ticking an attribute shows its column; a click on a calculated
// column's header sorts nothing; the export gets every row; a duplicate name followed back to the
// main list, in another letter case.
#include <gtest/gtest.h>

#include "app/DoublesFIO.h"
#include "app/PrintForm.h"
#include "app/SheetExport.h"
#include "app/tests/AppTestSupport.h"
#include "platform/win/Input.h"

namespace {

// Drives the print window and the duplicates window with mouse clicks and checks what they leave
// in the grids, the database and the message boxes. Each test registers a WhenModal handler before
// it runs the main form's action, because the handler works inside the window that the action
// opens. The handler writes to locals captured by reference, and the body reads them after
// RunUntilIdle. Settle follows each click so that its effects are in place before they are
// checked.
class PrintAndDoublesByHand : public AppTest {
 protected:
  void TearDown() override {
    // The hook outlives the test body while its lambda refers to locals of that body, so it is
    // cleared here; a later export would otherwise call into a dead stack frame.
    SetGridWorkbookExport(nullptr);
    AppTest::TearDown();
  }
  static void Settle() {
    for (int i = 0; i < 4; ++i) Application->ProcessMessages();
  }
  // The middle of Column's header on Grid, found by hit testing.
  static POINT HeaderOf(TdxDBGrid* Grid, TdxTreeListColumn* Column) {
    // The scan meets the header near its upper left corner, and the offset moves the point off the
    // edge: a first hit at (100, 1) gives (106, 3).
    for (int y = 1; y < 120; y += 2)
      for (int x = 1; x < Grid->ClientWidth(); x += 3) {
        TdxTreeListHitInfo hit;
        Grid->GetHitInfo(POINT{x, y}, hit);
        if (hit.HitKind == tlhHeader && hit.Column == Column->Index()) return POINT{x + 6, y + 2};
      }
    ADD_FAILURE() << "no header for the column";
    return POINT{0, 0};
  }
};

TEST_F(PrintAndDoublesByHand, PrintListHoldsTheUsersRowsShowsTickedColumnsAndExportsThemAll) {
  StartShowingList(25);
  // Put in before the list is formed, so the count of 1 at the end shows that forming it replaces
  // only the current user's rows.
  Exec("insert into O_FILTER ([USER], O_PEOPLEID) values ('other', 1)");
  const int listed = DataModule2->OPEOPLE_LIST->RecordCount();
  // No record count is -1, so an export that never runs fails the comparison with listed.
  int exported = -1;
  ForceDirectories(folder.File("Text"));
  // Stands in for the workbook writer: it counts the rows of the grid's data set and ignores the
  // file name.
  SetGridWorkbookExport([&](TCustomdxDBGrid* Grid, const String&) {
    exported = Grid->DataSource()->DataSet()->RecordCount();
  });
  bool shown = false;
  WhenModal<TPrintForm>([&](TPrintForm* F) {
    shown = true;
    ClickAt(F->ToolButton3, F->ToolButton3->Width() / 2, F->ToolButton3->Height() / 2);
    Settle();
    TdxDBGrid* grid = F->dxDBGridPrintList;
    EXPECT_EQ(DataModule2->PrintList->RecordCount(), listed);
    // Item 8 "место работы" shows the D_NAME column.
    const RECT item = F->CheckListBox1->ItemRect(8);
    // Seven pixels from the left edge falls on the box, not the caption; the height is the middle
    // of the row.
    ClickAt(F->CheckListBox1, item.left + 7, (item.top + item.bottom) / 2);
    Settle();
    EXPECT_TRUE(F->CheckListBox1->Checked(8));
    EXPECT_FALSE(F->CheckListBox1->Checked(9)) << "the box clicked is the one ticked";
    TdxDBTreeListColumn* place = grid->FindColumnByFieldName(u"D_NAME");
    // A fatal assertion returns from this lambda only; the test body still carries on.
    ASSERT_NE(place, nullptr);
    EXPECT_TRUE(place->Visible());
    const POINT p = HeaderOf(grid, place);
    ClickAt(grid, p.x, p.y);
    Settle();
    EXPECT_EQ(place->Sorted(), csNone) << "a calculated column is not sorted";
    TdxDBTreeListColumn* surname = grid->FindColumnByFieldName(u"FSTNAME");
    const POINT s = HeaderOf(grid, surname);
    ClickAt(grid, s.x, s.y);
    Settle();
    // The same kind of click does sort a stored column, so csNone above is not merely a click that
    // missed.
    EXPECT_NE(surname->Sorted(), csNone);
    EXPECT_EQ(DataModule2->PrintList->RecordCount(), listed);
    ClickAt(F->CheckBox1, 4, F->CheckBox1->Height() / 2);
    Settle();
    EXPECT_TRUE(grid->ShowBands());
    EXPECT_EQ(Text(grid->Bands()->Items(0)->Caption()), "") << "no filter is set";
    ClickAt(F->ToolButton4, F->ToolButton4->Width() / 2, F->ToolButton4->Height() / 2);
    Settle();
    F->Close();
  });
  MainForm->APrintListExecute(MainForm);
  RunUntilIdle();
  // Without this, a window that never opened would skip the handler's checks silently.
  ASSERT_TRUE(shown);
  EXPECT_EQ(exported, listed);
  EXPECT_EQ(Scalar("select count(*) from O_FILTER where [USER] = 'tester'"), std::to_string(listed));
  EXPECT_EQ(Scalar("select count(*) from O_FILTER where [USER] = 'other'"), "1") << "another user's rows stay";
  // Only the notice of where the list went (no desktop here opens spreadsheets).
  ASSERT_EQ(boxes.size(), 1u);
  // rfind from position 0 is a prefix test, so whatever follows the prefix may vary.
  EXPECT_EQ(boxes[0].Text.rfind("Список записан в файл", 0), 0u) << boxes[0].Text;
}

TEST_F(PrintAndDoublesByHand, ADuplicateNameLeadsBackToItsCardInTheMainList) {
  StartShowingList(25);
  Exec("insert into O_PEOPLE (FSTNAME, SECNAME, LASTNAME, M_RAYON_DEPID) values ('Яшин', 'Лев', 'Иванович', 0)");
  Exec("insert into O_PEOPLE (FSTNAME, SECNAME, LASTNAME, M_RAYON_DEPID) values ('Яшин', 'Лев', 'Иванович', 0)");
  MainForm->ARefreshExecute(MainForm);
  RunUntilIdle();
  // The cursor starts at the top, so the name checks at the end depend on the move made from the
  // duplicates window.
  DataModule2->OPEOPLE_LIST->First();
  bool found = false;
  WhenModal<TDoublesFIOForm>([&](TDoublesFIOForm* F) {
    TdxDBGrid* grid = F->dxDBGrid1;
    for (int i = 0; i < grid->GetAbsoluteCount() && !found; ++i) {
      if (Text(grid->GetAbsoluteNode(i)->GetString(grid->FindColumnByFieldName(u"FSTNAME")->Index())) != "Яшин")
        continue;
      found = true;
      RECT r{};
      grid->GetNodeRect(grid->GetAbsoluteNode(i), r);
      // Clicking the row makes it the one that the button below acts on.
      ClickAt(grid, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
      Settle();
      EXPECT_EQ(Text(grid->GetAbsoluteNode(i)->GetString(grid->FindColumnByFieldName(u"kol")->Index())), "2");
    }
    ClickAt(F->ToolButton2, F->ToolButton2->Width() / 2, F->ToolButton2->Height() / 2);
    Settle();
    // The button may already have closed the window.
    if (F->Visible()) F->Close();
  });
  MainForm->AShowDoublesExecute(MainForm);
  RunUntilIdle();
  ASSERT_TRUE(found) << "the duplicate name is listed";
  EXPECT_EQ(Text(DataModule2->OPEOPLE_LIST->FieldByName(u"FSTNAME")->AsString()), "Яшин");
  EXPECT_EQ(Text(DataModule2->OPEOPLE_LIST->FieldByName(u"SECNAME")->AsString()), "Лев");
}

}  // namespace
