// The nodes cleared while the tree list is busy with them (a cell edited, a range being selected
// from an anchor, a search typed), and the copy keys on a tree list that has no rows.
#include <string>

#include "dx/treelist/tests/dxTLCellOwnersSupport.h"
#include "platform/forms/Clipboard.h"

using namespace dxtl_cell_owners;

TEST_F(DxTreeListTest, NodesClearedWhileEditingSelectingOrSearching) {
  TTestTreeList* tl = MakeThreeBands();
  tl->SetOptionFlags((tl->OptionFlags() & ~dxtlo::RowSelect) | dxtlo::MultiSelect);
  tl->StoresSelection = true;
  FillCells(tl);
  SetFocus(tl->Handle());
  tl->SetFocusedNode(tl->GetItem(0), 0, true);
  Pump();
  Key(VK_DOWN, 1);  // a Shift range from an anchor
  ASSERT_NE(tl->SelectionAnchor(), nullptr);
  tl->ShowEditor();
  Pump();
  ASSERT_EQ(tl->State(), tsEditing);
  Type(u"zz");
  int edited = 0;
  tl->OnEdited = [&](TObject*, TdxTreeListNode*) { ++edited; };
  tl->ClearNodes();
  Pump();
  EXPECT_EQ(tl->GetCount(), 0);
  EXPECT_EQ(tl->FocusedNode(), nullptr);
  EXPECT_EQ(tl->TopVisibleNode(), nullptr);
  EXPECT_EQ(tl->SelectionAnchor(), nullptr);
  EXPECT_EQ(tl->GetSelectedCount(), 0);
  EXPECT_NE(tl->State(), tsEditing);
  EXPECT_TRUE(ScreenIsRepainted(tl));

  // Keys on the empty tree list do nothing, the copy keys included; copying gives the header line
  // alone.
  Key(VK_DOWN, 1);
  Key(VK_F2);
  Key(VK_SPACE, 2);
  Clipboard()->SetAsText(u"untouched");
  Key(VK_INSERT, 2);
  EXPECT_EQ(StringToUtf8(Clipboard()->AsText()), "untouched");
  EXPECT_NE(tl->State(), tsEditing);
  tl->CopySelectedToClipboard();
  EXPECT_EQ(StringToUtf8(Clipboard()->AsText()), "c0\tc1\tc2\tc3\tc4\r\n\r\n");

  // New rows start afresh: the first becomes the focused and top row.
  TdxTreeListNode* n = AddText(tl, nullptr, "new");
  EXPECT_EQ(tl->FocusedNode(), n);
  EXPECT_EQ(tl->TopVisibleNode(), n);
  Pump();
  EXPECT_TRUE(ScreenIsRepainted(tl));
}

// Opening the editor ends a running incremental search, and the focused row no longer shows the
// matched part.
TEST_F(DxTreeListTest, EditorOpenedDuringASearchEndsIt) {
  TTestTreeList* tl = MakeThreeBands();
  tl->SetOptionFlags(tl->OptionFlags() & ~dxtlo::RowSelect);
  tl->SetOptionFlagsEx(tl->OptionFlagsEx() | dxtlox::AutoSearch);
  tl->SetAutoSearchColor(clRed);
  FillCells(tl);
  SetFocus(tl->Handle());
  tl->SetFocusedNode(tl->GetItem(0), 1, true);
  Pump();
  Type(u"Grid1Column2/1");
  ASSERT_TRUE(tl->IsSearching());
  ASSERT_EQ(tl->FocusedNode(), tl->GetItem(1));
  Key(VK_F2);
  EXPECT_EQ(tl->State(), tsEditing);
  EXPECT_FALSE(tl->IsSearching());
  Key(VK_ESCAPE);
  EXPECT_FALSE(tl->IsSearching());
  RECT row;
  tl->GetNodeRect(tl->GetItem(1), row);
  EXPECT_EQ(CountColour(tl, row, ColorToRGB(clRed)), 0);
  EXPECT_TRUE(ScreenIsRepainted(tl));
}
