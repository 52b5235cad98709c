// The print list worked by hand: it holds what the main list showed, for this user only; a click on
// an attribute's box in the check list's second column ticks that box and shows its column; a
// click on a calculated column's header sorts nothing; the export gets every row.
#include <gtest/gtest.h>

#include "app/PrintForm.h"
#include "app/SheetExport.h"
#include "app/tests/AppTestSupport.h"
#include "platform/win/Input.h"

namespace {

class PrintListByHand : public AppTest {
 protected:
  void TearDown() override {
    SetGridWorkbookExport(nullptr);
    AppTest::TearDown();
  }
  static void Settle() {
    for (int i = 0; i < 4; ++i) Application->ProcessMessages();
  }
  // The middle of Column's header on Grid, found by hit testing.
  static POINT HeaderOf(TdxDBGrid* Grid, TdxTreeListColumn* Column) {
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

TEST_F(PrintListByHand, PrintListHoldsTheUsersRowsShowsTickedColumnsAndExportsThemAll) {
  StartShowingList(25);
  Exec("insert into O_FILTER ([USER], O_PEOPLEID) values ('other', 1)");
  const int listed = DataModule2->OPEOPLE_LIST->RecordCount();
  int exported = -1;
  ForceDirectories(folder.File("Text"));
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
    ClickAt(F->CheckListBox1, item.left + 7, (item.top + item.bottom) / 2);
    Settle();
    EXPECT_TRUE(F->CheckListBox1->Checked(8));
    EXPECT_FALSE(F->CheckListBox1->Checked(9)) << "the box clicked is the one ticked";
    TdxDBTreeListColumn* place = grid->FindColumnByFieldName(u"D_NAME");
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
  ASSERT_TRUE(shown);
  EXPECT_EQ(exported, listed);
  EXPECT_EQ(Scalar("select count(*) from O_FILTER where [USER] = 'tester'"), std::to_string(listed));
  EXPECT_EQ(Scalar("select count(*) from O_FILTER where [USER] = 'other'"), "1") << "another user's rows stay";
  // Only the notice of where the list went (no desktop here opens spreadsheets).
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].Text.rfind("Список записан в файл", 0), 0u) << boxes[0].Text;
}

}  // namespace
