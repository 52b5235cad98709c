// A branch collapsed while a cell editor is open: on a row inside the branch the typed text is
// saved as the focus moves to the branch's node; on a row below it the editor moves with its row,
// or closes saving its text when the row leaves the rows area.
#include "dx/treelist/tests/dxTreeListTestSupport.h"

namespace collapse_while_editing {

class CollapseWhileEditingTest : public DxTreeListTest {
 public:
  // Roots "a" (children "a1", "a2", expanded) and "b"; editing on, cell mode.
  TTestTreeList* MakeEditable() {
    auto* tl = MakeTreeList(240, 200);
    tl->SetShowIndicator(false);
    tl->SetOptionFlags((tl->OptionFlags() | dxtlo::Editing) & ~dxtlo::RowSelect);
    tl->CreateColumn(TdxTreeListColumn::StaticClass())->SetWidth(150);
    branch = AddText(tl, nullptr, "a");
    AddText(tl, branch, "a1");
    AddText(tl, branch, "a2");
    branch->Expand(false);
    AddText(tl, nullptr, "b");
    tl->SetFocus();
    Pump();
    return tl;
  }
  // Focuses the row by keys, opens the editor with F2 and types at its end.
  static void EditAndType(TTestTreeList* tl, int Row, const char16_t* Typed) {
    Key(VK_HOME, 2);
    for (int i = 0; i < Row; ++i) Key(VK_DOWN);
    Key(VK_F2);
    ASSERT_EQ(tl->State(), tsEditing);
    Key(VK_END);
    Type(Typed);
  }
  TdxTreeListNode* branch = nullptr;
};

TEST_F(CollapseWhileEditingTest, InsideTheBranchTheTypedTextIsSaved) {
  auto* tl = MakeEditable();
  EditAndType(tl, 2, u"x");  // "a2"
  branch->Collapse(false);
  Pump();
  EXPECT_EQ(Text(branch->GetItem(1)), "a2x");
  EXPECT_EQ(tl->FocusedNode(), branch);
  EXPECT_NE(tl->State(), tsEditing);
}

TEST_F(CollapseWhileEditingTest, BelowTheBranchTheEditorStaysOverItsRow) {
  auto* tl = MakeEditable();
  EditAndType(tl, 3, u"y");  // "b"
  TdxTreeListNode* b = tl->GetItem(1);
  RECT cell;
  tl->GetEditorRect(b, 0, cell);
  const int offset = tl->InplaceEditor()->Top() - cell.top;
  branch->Collapse(false);
  Pump();
  tl->GetEditorRect(b, 0, cell);
  ASSERT_EQ(tl->State(), tsEditing);
  EXPECT_EQ(tl->InplaceEditor()->Top() - cell.top, offset);
  EXPECT_TRUE(ScreenIsRepainted(tl));
  Key(VK_RETURN);  // the typed text survived the move
  EXPECT_EQ(Text(b), "by");
}

TEST_F(CollapseWhileEditingTest, ARowPushedOutOfViewClosesItsEditorWithTheTextSaved) {
  auto* tl = MakeEditable();
  for (int i = 0; i < 20; ++i) AddText(tl, branch, "more");
  branch->Collapse(false);
  Pump();
  EditAndType(tl, 1, u"z");  // "b"
  TdxTreeListNode* b = tl->GetItem(1);
  branch->SetExpanded(true);
  Pump();
  EXPECT_NE(tl->State(), tsEditing);
  EXPECT_EQ(Text(b), "bz");
}

}  // namespace collapse_while_editing
