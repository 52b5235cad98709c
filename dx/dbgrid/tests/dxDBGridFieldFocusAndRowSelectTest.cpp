// The dataset asking the grid to focus a field, and the arrow keys of a grid that selects whole rows.
#include <gtest/gtest.h>

#include "StaffGridTestSupport.h"
#include "platform/data/Field.h"

namespace {

const char* const kFieldFocusStaff = R"(
CREATE TABLE STAFF (ID INTEGER PRIMARY KEY, DEPT NVARCHAR(10), SAL INTEGER, A INTEGER, B INTEGER, C INTEGER);
INSERT INTO STAFF VALUES (1, 'A', 10, 1, 1, 1), (2, 'B', 30, 2, 2, 2), (3, 'A', 5, 3, 3, 3);
)";

class DxDBGridFieldFocusAndRowSelectTest : public StaffGridTest {
 protected:
  void SetUp() override { OpenStaff(kFieldFocusStaff); }
  void MakeGrid(TdxDBGridOptionsView View) {
    NewStaffGrid({u"ID", u"DEPT", u"SAL", u"A", u"B", u"C"}, [&](TdxDBGrid* g) {
      g->SetOptionsView(View);
      for (int i = 0; i < 6; ++i) g->Columns(i)->SetWidth(150);
    });
    grid->SetFocus();
    Pump();
  }
};

TEST_F(DxDBGridFieldFocusAndRowSelectTest, AFieldFocusRequestFocusesItsColumnAndOpensTheEditor) {
  MakeGrid(kDefaultOptionsView);
  staff->FieldByName(u"SAL")->FocusControl();
  Pump();
  EXPECT_EQ(grid->GetFocusedColumnAbsoluteIndex(), 2);
  EXPECT_NE(grid->InplaceEditor(), nullptr);
  EXPECT_EQ(grid->GetFocusedField(), staff->FieldByName(u"SAL"));
}

TEST_F(DxDBGridFieldFocusAndRowSelectTest, AFieldShownInAHiddenColumnMovesNoFocus) {
  MakeGrid(kDefaultOptionsView);
  grid->SetFocusedColumn(1);
  grid->Columns(2)->SetVisible(false);
  Pump();
  const int before = grid->GetFocusedColumnAbsoluteIndex();
  staff->FieldByName(u"SAL")->FocusControl();
  Pump();
  EXPECT_EQ(grid->GetFocusedColumnAbsoluteIndex(), before);
}

// On a group row the request goes to the group's first record, which is shown; with whole rows
// selected no column takes the focus and no editor opens.
TEST_F(DxDBGridFieldFocusAndRowSelectTest, AFieldFocusRequestOnAGroupRowGoesToItsFirstRecord) {
  for (const bool rowSelect : {false, true}) {
    SCOPED_TRACE(rowSelect ? "row select" : "cells");
    TdxDBGridOptionsView view = kDefaultOptionsView;
    if (rowSelect) view.Include(edgoRowSelect);
    MakeGrid(view);
    grid->Columns(1)->SetGroupIndex(0);
    Pump();
    grid->SetFocusedNode(grid->GetAbsoluteNode(1), 0, true);
    Pump();
    ASSERT_TRUE(grid->IsGroupNode(grid->FocusedNode()));
    ASSERT_FALSE(grid->FocusedNode()->Expanded());
    TdxTreeListNode* group = grid->FocusedNode();
    staff->FieldByName(u"SAL")->FocusControl();
    Pump();
    ASSERT_NE(grid->FocusedNode(), nullptr);
    EXPECT_EQ(grid->FocusedNode()->Parent(), group);
    EXPECT_EQ(grid->FocusedNode(), group->GetFirstChild());
    EXPECT_TRUE(group->Expanded());
    EXPECT_EQ(grid->InplaceEditor() != nullptr && grid->State() == tsEditing, !rowSelect);
    if (!rowSelect) {
      EXPECT_EQ(grid->GetFocusedField(), staff->FieldByName(u"SAL"));
    }
    // The next grid is to be the only control the dataset asks.
    grid->SetDataSource(nullptr);
  }
}

TEST_F(DxDBGridFieldFocusAndRowSelectTest, WithRowSelectRightAndLeftScrollInsteadOfMovingTheColumn) {
  MakeGrid(kDefaultOptionsView + TdxDBGridOptionsView{edgoRowSelect});
  const int column = grid->GetFocusedColumnAbsoluteIndex();
  ASSERT_EQ(grid->LeftCoord(), 0);
  SimulateKeyPress(VK_RIGHT);
  Pump();
  EXPECT_GT(grid->LeftCoord(), 0);
  EXPECT_EQ(grid->GetFocusedColumnAbsoluteIndex(), column);
  EXPECT_EQ(FocusedNodeKey(grid), 1);
  SimulateKeyPress(VK_LEFT);
  Pump();
  EXPECT_EQ(grid->LeftCoord(), 0);
}

}  // namespace
