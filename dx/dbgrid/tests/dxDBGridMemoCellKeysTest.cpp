// A memo cell's keys inside the grid: Enter and the caret keys stay in the text, Down leaves the cell
// only with the whole text selected, and the record gets the lines the user typed.
#include "DbColumnKindsTestSupport.h"
#include "dx/editors/dxMemoEdit.h"
#include "platform/win/Input.h"

namespace memo_cell_keys {

using MemoCellKeysTest = DxDBColumnKindsKeysTest;

TEST_F(MemoCellKeysTest, EnterBreaksTheLineAndDownLeavesOnlyWithAllSelected) {
  MakeGrid<TdxDBGridMemoColumn>(u"NOTE");
  grid->SetFocusedNode(grid->GetAbsoluteNode(0), 1, true);
  grid->SetFocusedColumn(1);
  grid->SetFocus();
  Pump();
  Press(VK_RETURN);
  auto* memo = dynamic_cast<TdxInplaceMemoEdit*>(grid->InplaceEditor());
  ASSERT_NE(memo, nullptr);
  Press(VK_END, 2);
  Press(VK_RETURN);
  SimulateText(u"next");
  Pump();
  ASSERT_EQ(grid->State(), tsEditing);
  ASSERT_EQ(memo->Text(), u"a long remark\r\nnext");
  for (UINT vk : {VK_UP, VK_DOWN, VK_PRIOR, VK_NEXT}) {
    Press(vk);
    EXPECT_EQ(grid->State(), tsEditing) << vk;
    EXPECT_EQ(grid->FocusedNode(), grid->GetAbsoluteNode(0)) << vk;
  }
  Press('A', 2);
  Press(VK_DOWN);
  EXPECT_EQ(grid->FocusedNode(), grid->GetAbsoluteNode(1));
  EXPECT_NE(kinds->State(), dsEdit);
  EXPECT_EQ(FieldOf(u"NOTE", 1)->AsString(), u"a long remark\r\nnext");
}

// Read-only from the column or from the dataset (switched while the cell is open): Enter and the
// typed keys change neither the shown text nor the record.
TEST_F(MemoCellKeysTest, AReadOnlyMemoCellTakesNoLineBreak) {
  for (bool fromDataSet : {false, true}) {
    SCOPED_TRACE(fromDataSet ? "dataset" : "column");
    MakeGrid<TdxDBGridMemoColumn>(u"NOTE", [&](TdxDBGridMemoColumn* c) { c->SetReadOnly(!fromDataSet); });
    grid->SetFocusedNode(grid->GetAbsoluteNode(0), 1, true);
    grid->SetFocusedColumn(1);
    grid->SetFocus();
    grid->ShowEditor();
    Pump();
    auto* memo = dynamic_cast<TdxInplaceMemoEdit*>(grid->InplaceEditor());
    ASSERT_NE(memo, nullptr);
    if (fromDataSet) {
      kinds->SetReadOnly(true);
      Pump();
    }
    Press(VK_END, 2);
    Press(VK_RETURN);
    SimulateText(u"x");
    Pump();
    Press(VK_RETURN, 2);
    EXPECT_EQ(memo->Text(), u"a long remark");
    EXPECT_NE(kinds->State(), dsEdit);
    EXPECT_EQ(kinds->FieldByName(u"NOTE")->AsString(), u"a long remark");
  }
}

}  // namespace memo_cell_keys
