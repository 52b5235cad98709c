// Detail levels changed while a person's row on a shown grid is expanded and its courses show: the
// active detail hidden, the detail level freed, and a detail level whose event gives no view.
#include <gtest/gtest.h>

#include "cx/grid/cxGridLevel.h"
#include "cx/grid/cxGridTableRows.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"

namespace {

class CxGridDetailLevelChangedWhileExpandedTest : public CxGridDBTableViewTest {
 protected:
  TcxGridLevel* MasterLevel() { return grid_->RootLevel()->Items(0); }
  TcxGridMasterDataRow* Row(int AIndex) { return dynamic_cast<TcxGridMasterDataRow*>(view_->ViewData()->Records(AIndex)); }
  // Orlova's row (two courses) expanded on the shown grid.
  void ShowOrlovaExpanded() {
    ShowPlainRows(40, 100, 80, 400, 280);
    ASSERT_NE(Row(0), nullptr);
    Row(0)->SetExpanded(true);
    Pump();
    ASSERT_TRUE(Row(0)->Expanded());
  }
};

TEST_F(CxGridDetailLevelChangedWhileExpandedTest, HidingTheActiveDetailShowsTheNextVisibleOne) {
  TcxGridDBTableView* courses = AddEducationDetail();
  AddSecondDetail(courses);
  ShowOrlovaExpanded();
  ASSERT_EQ(Row(0)->ActiveDetailIndex(), 0);

  MasterLevel()->Items(0)->SetVisible(false);
  Pump();
  ASSERT_NE(Row(0), nullptr);
  EXPECT_EQ(Row(0)->ActiveDetailIndex(), 1);
  EXPECT_EQ(Row(0)->ActiveDetailLevel(), MasterLevel()->Items(1));
  ASSERT_NE(Row(0)->ActiveDetailGridView(), nullptr);
  EXPECT_EQ(Row(0)->ActiveDetailGridView()->Level(), MasterLevel()->Items(1));

  // Shown again it stays behind the visible one the row moved to, and the grid still draws.
  MasterLevel()->Items(0)->SetVisible(true);
  Pump();
  EXPECT_EQ(Row(0)->ActiveDetailIndex(), 1);
  grid_->Repaint();
  Pump();
}

TEST_F(CxGridDetailLevelChangedWhileExpandedTest, FreeingTheShownDetailLevelLeavesAPlainRow) {
  AddEducationDetail();
  ShowOrlovaExpanded();
  ASSERT_NE(Row(0)->ActiveDetailGridView(), nullptr);
  delete MasterLevel()->Items(0);
  Pump();
  // Without detail levels the people are plain data rows again.
  EXPECT_EQ(Row(0), nullptr);
  EXPECT_TRUE(view_->ViewData()->Records(0)->IsData());
  EXPECT_FALSE(view_->ViewData()->Records(0)->Expandable());
  grid_->Repaint();
  Pump();
}

}  // namespace
