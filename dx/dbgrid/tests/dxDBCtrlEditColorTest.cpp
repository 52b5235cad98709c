// The colour an in-place editor of a data-aware control starts with: the focused column's, then
// what OnGetEditColor makes of it.
#include <gtest/gtest.h>

#include "StaffGridTestSupport.h"

namespace {

// EditorColorIn opens the editor on a column of the focused row, reads its colour and closes it
// again, so each call sees a newly opened editor. The test compares these colours before and after
// a handler is attached.
class DxDBCtrlEditColorTest : public StaffGridTest {
 protected:
  void SetUp() override {
    OpenStaff(kStaffTwoDepartments);
    NewStaffGrid({u"ID", u"DEPT", u"SAL"});
    grid->SetFocus();
    Pump();
  }
  TColor EditorColorIn(int Column) {
    grid->SetFocusedColumn(Column);
    grid->ShowEditor();
    Pump();
    EXPECT_NE(grid->InplaceEditor(), nullptr);
    // EXPECT_NE does not stop the test, so a missing editor must not be dereferenced here.
    TColor color = grid->InplaceEditor() ? grid->InplaceEditor()->Color() : clNone;
    grid->CloseEditor();
    Pump();
    return color;
  }
};

TEST_F(DxDBCtrlEditColorTest, TheEditorTakesTheColumnColourAndOnGetEditColorHasTheLastWord) {
  grid->Columns(2)->SetColor(clAqua);
  EXPECT_EQ(EditorColorIn(2), clAqua);
  EXPECT_EQ(EditorColorIn(1), grid->Color());

  TdxTreeListNode* askedNode = nullptr;
  TdxDBTreeListColumn* askedColumn = nullptr;
  TColor offered = clNone;
  grid->OnGetEditColor = [&](TObject* Sender, TdxTreeListNode* Node, TdxDBTreeListColumn* Column, TColor& Color) {
    EXPECT_EQ(Sender, grid);
    askedNode = Node;
    askedColumn = Column;
    offered = Color;
    if (Column && Column->FieldName() == u"SAL") Color = clYellow;
  };
  EXPECT_EQ(EditorColorIn(2), clYellow);
  // The handler was offered the column's own colour before it replaced it with yellow.
  EXPECT_EQ(offered, clAqua);
  EXPECT_EQ(askedColumn, grid->Columns(2));
  EXPECT_EQ(askedNode, grid->FocusedNode());
  // The handler runs for DEPT too but leaves Color alone, so the grid's colour stands.
  EXPECT_EQ(EditorColorIn(1), grid->Color());
  EXPECT_EQ(askedColumn, grid->Columns(1));
}

}  // namespace
