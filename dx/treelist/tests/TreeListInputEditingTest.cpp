// The in-place editor of a shown tree list as a user meets it: Enter-through past a column without a
// tab stop, a column scrolled half away, the border following ShowGrid while open, leaving for
// another control, caret keys kept by the editor, typing during a search, the immediate editor.
#include "dx/treelist/tests/TreeListOnScreen.h"
#include "platform/forms/Colors.h"
#include "platform/forms/StdCtrls.h"

namespace {

// Drives the in-place editor with simulated keys, clicks and focus changes, then checks the stored
// text, the focused cell and painted pixels. Options are set in the callback of MakeList, before
// the test opens the editor. CountEdited must be called before the edit it is to count, as it only
// attaches the handler. The second fixture reuses the first for caret keys, searching and the
// immediate editor.
class TreeListInputEditing : public TreeListOnScreen {
 protected:
  int edited_ = 0;
  void CountEdited() {
    list_->OnEdited = [this](TObject*, TdxTreeListNode*) { ++edited_; };
  }
};

TEST_F(TreeListInputEditing, EnterThroughSavesAndOpensTheNextTabStopThenTheNextRow) {
  MakeList(3, 3, 100, [](TOnScreenTreeList* tl) {
    tl->SetOptionFlagsEx(tl->OptionFlagsEx() | dxtlox::EnterThrough | dxtlox::EnterShowEditor);
    tl->GetColumn(1)->SetTabStop(false);
  });
  OpenEditor();
  Key(VK_END);
  Type(u"1");
  Key(VK_RETURN);
  // End puts the caret behind "r0c0", so the typed 1 gives "r0c01". Focus then skips column 1,
  // which has no tab stop, and lands on column 2.
  EXPECT_EQ(u"r0c01", list_->GetItem(0)->GetString(0));
  EXPECT_TRUE(EditorShown());
  EXPECT_EQ(2, list_->GetFocusedColumn());
  Key(VK_END);
  Type(u"2");
  Key(VK_RETURN);
  EXPECT_EQ(u"r0c22", list_->GetItem(0)->GetString(2));
  EXPECT_TRUE(EditorShown());
  // Column 2 is the last one, so Enter carries on at the first column of row 1.
  EXPECT_EQ(1, list_->GetFocusedAbsoluteIndex());
  EXPECT_EQ(0, list_->GetFocusedColumn());
}

TEST_F(TreeListInputEditing, OpeningOnAPartlyHiddenColumnScrollsItFullyIntoView) {
  MakeList(3, 3, 250);
  Key(VK_RIGHT);
  // Scrolls back to the left edge after the move to column 1, so that opening the editor has a
  // partly hidden column to bring into view.
  list_->SetLeftCoord(0);
  Pump();
  ASSERT_EQ(1, list_->GetFocusedColumn());
  OpenEditor();
  ASSERT_TRUE(EditorShown());
  EXPECT_GT(list_->LeftCoord(), 0);
  RECT cell{};
  list_->GetCellRect(list_->FocusedNode(), 1, cell);
  EXPECT_GE(cell.left, 0);
  EXPECT_LE(cell.right, list_->ClientWidth());
}

TEST_F(TreeListInputEditing, TheOpenEditorsBorderFollowsShowGrid) {
  MakeList(2, 3, 100);
  // Pixels hold plain RGB values, so the system colours are resolved before they are compared.
  const COLORREF frame = ColorToRGB(clWindowFrame), window = ColorToRGB(clWindow);
  ASSERT_NE(frame, window);
  // Whether the editor's left edge (its two outer pixel columns, before any text) shows the frame.
  auto framed = [&] {
    const RECT b = list_->InplaceEditor()->BoundsRect();
    const int y = (b.top + b.bottom) / 2;
    return ClientPixel(b.left, y) == frame || ClientPixel(b.left + 1, y) == frame;
  };
  OpenEditor();
  ASSERT_TRUE(EditorShown());
  EXPECT_TRUE(framed());
  for (bool grid : {true, false}) {
    list_->SetShowGrid(grid);
    Pump();
    // If the switch closed the editor, it is opened again, because framed() needs an editor to
    // measure.
    if (!EditorShown()) OpenEditor();
    ASSERT_TRUE(EditorShown());
    // The frame is expected exactly when the grid is off.
    EXPECT_EQ(!grid, framed()) << grid;
  }
}

TEST_F(TreeListInputEditing, LeavingTheListForAnotherControlSavesTheTypedText) {
  MakeList(2, 3, 100);
  auto* edit = new TEdit(Form());
  edit->SetParent(Form());
  edit->SetBounds(10, 224, 100, 20);
  Pump();
  CountEdited();
  OpenEditor();
  Key(VK_END);
  Type(u"k");
  edit->SetFocus();
  Pump();
  EXPECT_FALSE(EditorShown());
  EXPECT_EQ(u"r0c0k", list_->GetItem(0)->GetString(0));
  EXPECT_EQ(1, edited_);
}

}  // namespace

namespace {

class TreeListInputEditingMore : public TreeListInputEditing {};

TEST_F(TreeListInputEditingMore, CaretKeysStayInsideTheOpenEditor) {
  for (UINT key : {UINT(VK_LEFT), UINT(VK_RIGHT), UINT(VK_HOME), UINT(VK_END), UINT(VK_DELETE), UINT(VK_BACK)}) {
    MakeList(3, 3, 100);
    // Column 1 has a neighbour on both sides, so a Left or Right that escaped to the list would
    // move the focus and be noticed.
    Key(VK_RIGHT);
    OpenEditor();
    ASSERT_TRUE(EditorShown());
    // The key is tried at both ends of the text, where Left or Right has no room to move the
    // caret.
    Key(VK_HOME);
    Key(key);
    Key(VK_END);
    Key(key);
    EXPECT_TRUE(EditorShown()) << key;
    EXPECT_EQ(1, list_->GetFocusedColumn()) << key;
    EXPECT_EQ(0, list_->GetFocusedAbsoluteIndex()) << key;
    FreeForm();
  }
}

TEST_F(TreeListInputEditingMore, WhileASearchRunsTypedCharactersSearchInsteadOfOpeningTheEditor) {
  MakeList(2, 3, 100, [](TOnScreenTreeList* tl) {
    tl->SetOptionFlagsEx(tl->OptionFlagsEx() | dxtlox::EnterShowEditor | dxtlox::AutoSearch);
  });
  Type(u"r2");
  EXPECT_FALSE(EditorShown());
  EXPECT_TRUE(list_->IsSearching());
  EXPECT_EQ(2, list_->GetFocusedAbsoluteIndex());
  Key(VK_ESCAPE);
  EXPECT_FALSE(list_->IsSearching());
  Key(VK_RETURN);
  EXPECT_TRUE(EditorShown());
  // The text is unchanged, so the "r2" typed earlier went to the search and not into the cell.
  EXPECT_EQ(u"r2c0", list_->GetItem(2)->GetString(0));
}

TEST_F(TreeListInputEditingMore, ImmediateEditorOpensAtTheReleaseUnlessShiftOrCtrlIsHeld) {
  MakeList(3, 4, 100, [](TOnScreenTreeList* tl) { tl->SetOptionFlags(tl->OptionFlags() | dxtlo::ImmediateEditor); });
  for (UINT modifier : {UINT(VK_SHIFT), UINT(VK_CONTROL)}) {
    // The modifier stays down over both press and release, since the release is what opens the
    // editor.
    SimulateKeyDown(modifier);
    Click(CellCentre(list_->GetItem(1), 1));
    SimulateKeyUp(modifier);
    Pump();
    EXPECT_FALSE(EditorShown()) << modifier;
  }
  Click(CellCentre(list_->GetItem(2), 2));
  EXPECT_TRUE(EditorShown());
  EXPECT_EQ(2, list_->GetFocusedAbsoluteIndex());
  EXPECT_EQ(2, list_->GetFocusedColumn());
}

}  // namespace
