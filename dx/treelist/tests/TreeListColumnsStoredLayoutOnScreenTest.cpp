// A stored layout read into a shown list: what the screen shows afterwards, where the cells' texts
// go when the columns change places, and an open editor's typed text across the load.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "dx/treelist/tests/TreeListOnScreen.h"

namespace {

class TreeListColumnsStoredLayoutOnScreen : public TreeListOnScreen {
 protected:
  void SetUp() override {
    TreeListOnScreen::SetUp();
    char pattern[] = "/tmp/tl-columns-layout-XXXXXX";
    dir_ = ::mkdtemp(pattern);
  }
  void TearDown() override {
    TreeListOnScreen::TearDown();
    std::filesystem::remove_all(dir_);
  }
  String Ini() const { return Utf8ToString(dir_ + "/layout.ini"); }
  void WriteIni(const std::string& Text) const { std::ofstream(dir_ + "/layout.ini") << Text; }
  std::string SortOrder() const {
    std::string s;
    for (int i = 0; i < list_->GetSortedColumnCount(); ++i)
      s += (i ? " " : "") + StringToUtf8(list_->GetSortedColumn(i)->Name()) +
           (list_->IsSortedColumnDescending(i) ? "-" : "+");
    return s;
  }
  // The text the shown row Row has under the column named Name.
  std::string CellUnder(int Row, const char* Name) const {
    return StringToUtf8(list_->GetAbsoluteNode(Row)->GetString(Col(Name)->GetDataIndex()));
  }

  std::string dir_;
};

// Placement, widths, visibility, header rows and a two-column sort saved from one list and read
// into a fresh list of the same columns give the same screen.
TEST_F(TreeListColumnsStoredLayoutOnScreen, ALayoutReadIntoAFreshListShowsTheSameScreen) {
  MakeList(4, 5, 80,
           [](TOnScreenTreeList* tl) { tl->SetOptionFlagsEx(tl->OptionFlagsEx() | dxtlox::MultiSort); });
  list_->SetHeaderPanelRowCount(2);
  Col("Col3")->SetRowIndex(1);
  Col("Col1")->SetVisible(false);
  Col("Col0")->SetWidth(60);
  Col("Col2")->SetIndex(0);
  Col("Col2")->SetSorted(csUp);
  Col("Col0")->SetSorted(csDown);
  Pump();
  const std::vector<COLORREF> saved = ClientPixels();
  const std::string order = Order(), sorted = SortOrder();
  ASSERT_EQ("Col2+ Col0-", sorted);
  list_->SaveToIniFile(Ini());

  FreeForm();
  MakeList(4, 5, 80,
           [](TOnScreenTreeList* tl) { tl->SetOptionFlagsEx(tl->OptionFlagsEx() | dxtlox::MultiSort); });
  list_->LoadFromIniFile(Ini());
  Pump();

  EXPECT_EQ(order, Order());
  EXPECT_EQ(sorted, SortOrder());
  EXPECT_EQ(2, list_->HeaderPanelRowCount());
  EXPECT_EQ(1, Col("Col3")->RowIndex());
  EXPECT_FALSE(Col("Col1")->Visible());
  EXPECT_EQ(60, Col("Col0")->Width());
  EXPECT_EQ("r0c2", CellUnder(0, "Col2"));
  EXPECT_TRUE(saved == ClientPixels()) << "the reloaded list draws differently";
}

// Stored Index values order the columns; a column without a section keeps its place as its key.
// Each column's cells go with it, and the stored ColIndex plays no part.
TEST_F(TreeListColumnsStoredLayoutOnScreen, ColumnsTakeTheirStoredOrderWithTheirCells) {
  MakeList(4, 3);
  Col("Col0")->SetWidth(40);  // the test font draws every text of one length alike: widths tell columns apart
  WriteIni(
      "[\\ListForm_List\\Columns\\Col0]\nIndex=5\nColIndex=0\n"
      "[\\ListForm_List\\Columns\\Col1]\nIndex=0\nColIndex=3\n"
      "[\\ListForm_List\\Columns\\Col2]\nIndex=1\nColIndex=2\n");
  const std::vector<COLORREF> before = ClientPixels();
  list_->LoadFromIniFile(Ini());
  Pump();

  EXPECT_EQ("Col1 Col2 Col3 Col0", Order());
  for (int row = 0; row < 3; ++row)
    for (const char* name : {"Col0", "Col1", "Col2", "Col3"})
      EXPECT_EQ("r" + std::to_string(row) + "c" + std::string(1, name[3]), CellUnder(row, name))
          << "row " << row << " column " << name;
  EXPECT_EQ(0, Col("Col1")->ColIndex());
  EXPECT_EQ(3, Col("Col0")->ColIndex());
  EXPECT_EQ("r1c1", StringToUtf8(list_->GetCellText(list_->GetAbsoluteNode(1), 0)));
  const std::vector<COLORREF> after = ClientPixels();
  EXPECT_FALSE(before == after) << "the screen still shows the old column order";
  list_->Invalidate();
  Pump();
  EXPECT_TRUE(after == ClientPixels()) << "a part of the screen was left from before the load";
}

// A layout that moves the column of an open editor must not drop what was typed into it nor put it
// into the cell of the column that arrives in its place.
TEST_F(TreeListColumnsStoredLayoutOnScreen, TextTypedIntoAnOpenEditorSurvivesALoadThatMovesItsColumn) {
  MakeList(3, 3);
  OpenEditor();
  ASSERT_TRUE(EditorShown());
  Key(VK_END);
  Type(u"X");
  ASSERT_EQ("r0c0X", StringToUtf8(EditingText()));
  WriteIni(
      "[\\ListForm_List\\Columns\\Col0]\nIndex=2\n"
      "[\\ListForm_List\\Columns\\Col1]\nIndex=0\n"
      "[\\ListForm_List\\Columns\\Col2]\nIndex=1\n");
  list_->LoadFromIniFile(Ini());
  Pump();
  if (EditorShown()) Key(VK_RETURN);
  Pump();

  EXPECT_EQ("Col1 Col2 Col0", Order());
  EXPECT_EQ("r0c0X", CellUnder(0, "Col0"));
  EXPECT_EQ("r0c1", CellUnder(0, "Col1"));
  EXPECT_EQ("r0c2", CellUnder(0, "Col2"));
}

}  // namespace
