// Opening, saving and closing the in-place editor of a shown tree list as a user does it: keys,
// typed characters (emoji and combining marks among them), clicks, refusals, and the editor's
// border following the grid lines while it is open.
#include "dx/treelist/tests/TreeListOnScreen.h"
#include "platform/forms/Colors.h"
#include "platform/forms/StdCtrls.h"

namespace {

class TreeListInputEditing : public TreeListOnScreen {
 protected:
  int edited_ = 0;
  void CountEdited() {
    list_->OnEdited = [this](TObject*, TdxTreeListNode*) { ++edited_; };
  }
};

TEST_F(TreeListInputEditing, NoEditorOpensWithoutEditingOrInRowMode) {
  for (DWORD options : {DWORD(dxtlo::ColumnSizing), DWORD(dxtlo::Editing | dxtlo::RowSelect)}) {
    MakeList(2, 3, 100, [&](TOnScreenTreeList* tl) {
      tl->SetOptionFlags(options);
      tl->SetOptionFlagsEx(tl->OptionFlagsEx() | dxtlox::EnterShowEditor);
    });
    OpenEditor();
    EXPECT_FALSE(EditorShown()) << options;
    Type(u"q");
    EXPECT_FALSE(EditorShown()) << options;
    Key(VK_RETURN);
    EXPECT_FALSE(EditorShown()) << options;
    Click(CellCentre(list_->FocusedNode(), 0));
    Wait(GetDoubleClickTime() + 50);
    EXPECT_FALSE(EditorShown()) << options;
    EXPECT_EQ(u"r0c0", list_->GetItem(0)->GetString(0));
    FreeForm();
  }
}

TEST_F(TreeListInputEditing, EscRestoresTheCellAndAnUnchangedCloseStillReportsEdited) {
  MakeList(2, 3, 100);
  CountEdited();
  OpenEditor();
  Key(VK_END);
  Type(u"xyz");
  EXPECT_EQ(u"r0c0xyz", EditingText());
  Key(VK_ESCAPE);
  EXPECT_FALSE(EditorShown());
  EXPECT_EQ(u"r0c0", list_->GetItem(0)->GetString(0));
  EXPECT_EQ(1, edited_);
  OpenEditor();
  Key(VK_RETURN);
  EXPECT_FALSE(EditorShown());
  EXPECT_EQ(2, edited_);
  EXPECT_EQ(u"r0c0", list_->GetItem(0)->GetString(0));
}

TEST_F(TreeListInputEditing, EnterThroughSavesAndOpensTheNextTabStopThenTheNextRow) {
  MakeList(3, 3, 100, [](TOnScreenTreeList* tl) {
    tl->SetOptionFlagsEx(tl->OptionFlagsEx() | dxtlox::EnterThrough | dxtlox::EnterShowEditor);
    tl->GetColumn(1)->SetTabStop(false);
  });
  OpenEditor();
  Key(VK_END);
  Type(u"1");
  Key(VK_RETURN);
  EXPECT_EQ(u"r0c01", list_->GetItem(0)->GetString(0));
  EXPECT_TRUE(EditorShown());
  EXPECT_EQ(2, list_->GetFocusedColumn());
  Key(VK_END);
  Type(u"2");
  Key(VK_RETURN);
  EXPECT_EQ(u"r0c22", list_->GetItem(0)->GetString(2));
  EXPECT_TRUE(EditorShown());
  EXPECT_EQ(1, list_->GetFocusedAbsoluteIndex());
  EXPECT_EQ(0, list_->GetFocusedColumn());
}

TEST_F(TreeListInputEditing, ARefusedOpeningLeavesTheListNormalAndKeepsNoEditor) {
  MakeList(2, 3, 100, [](TOnScreenTreeList* tl) {
    tl->SetOptionFlagsEx(tl->OptionFlagsEx() | dxtlox::EnterShowEditor);
  });
  int asked = 0;
  list_->OnEditing = [&](TObject*, TdxTreeListNode* Node, bool& Allow) {
    ++asked;
    Allow = Node != list_->GetItem(1);
  };
  OpenEditor();
  ASSERT_TRUE(EditorShown());
  Key(VK_DOWN);
  OpenEditor();
  EXPECT_FALSE(EditorShown());
  EXPECT_EQ(tsNormal, list_->State());
  EXPECT_EQ(nullptr, list_->InplaceEditor());
  Type(u"w");
  EXPECT_FALSE(EditorShown());
  EXPECT_EQ(u"r1c0", list_->GetItem(1)->GetString(0));
  EXPECT_EQ(3, asked);
}

TEST_F(TreeListInputEditing, OpeningOnAPartlyHiddenColumnScrollsItFullyIntoView) {
  MakeList(3, 3, 250);
  Key(VK_RIGHT);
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

TEST_F(TreeListInputEditing, ATypedCharacterOpensTheEditorAndArrivesWhole) {
  for (const char16_t* typed : {u"z", u"\U0001F600", u"e\u0301", u"\U0001F44D\U0001F3FD", u"\u0416"}) {
    SCOPED_TRACE(StringToUtf8(typed));
    MakeList(2, 3, 100, [](TOnScreenTreeList* tl) {
      tl->SetOptionFlagsEx(tl->OptionFlagsEx() | dxtlox::EnterShowEditor);
    });
    Type(typed);
    ASSERT_TRUE(EditorShown());
    const String text = EditingText();
    const String expected(typed);
    ASSERT_GE(text.size(), expected.size());
    EXPECT_EQ(expected, text.substr(text.size() - expected.size()));
    EXPECT_TRUE(text == expected || text == u"r0c0" + expected) << StringToUtf8(text);
    Key(VK_RETURN);
    EXPECT_EQ(text, list_->GetItem(0)->GetString(0));
    FreeForm();
  }
}

TEST_F(TreeListInputEditing, TheOpenEditorsBorderFollowsShowGrid) {
  MakeList(2, 3, 100);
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
    if (!EditorShown()) OpenEditor();
    ASSERT_TRUE(EditorShown());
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
    Key(VK_RIGHT);
    OpenEditor();
    ASSERT_TRUE(EditorShown());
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
  EXPECT_EQ(u"r2c0", list_->GetItem(2)->GetString(0));
}

TEST_F(TreeListInputEditingMore, ImmediateEditorOpensAtTheReleaseUnlessShiftOrCtrlIsHeld) {
  MakeList(3, 4, 100, [](TOnScreenTreeList* tl) { tl->SetOptionFlags(tl->OptionFlags() | dxtlo::ImmediateEditor); });
  SimulateKeyDown(VK_SHIFT);
  Click(CellCentre(list_->GetItem(1), 1));
  SimulateKeyUp(VK_SHIFT);
  Pump();
  EXPECT_FALSE(EditorShown());
  Click(CellCentre(list_->GetItem(2), 2));
  EXPECT_TRUE(EditorShown());
  EXPECT_EQ(2, list_->GetFocusedAbsoluteIndex());
  EXPECT_EQ(2, list_->GetFocusedColumn());
}

TEST_F(TreeListInputEditingMore, ARightPressCancelsColumnSizingAndKeepsTheWidth) {
  MakeList(3, 3, 100);
  int y = -1;
  for (int t = 0; t < list_->ClientHeight() && y < 0; ++t)
    if (list_->GetHitKindAt(97, t) == tlhHeaderEdge) y = t + 2;
  ASSERT_GE(y, 0);
  SimulateMouseDown(TSimButton::Left, At(97, y));
  Pump();
  ASSERT_EQ(tsColumnSizing, list_->State());
  SimulateMouseMove(At(150, y));
  Pump();
  SimulateMouseDown(TSimButton::Right, At(150, y));
  Pump();
  EXPECT_EQ(tsNormal, list_->State());
  SimulateMouseUp(TSimButton::Right, At(150, y));
  SimulateMouseUp(TSimButton::Left, At(150, y));
  Pump();
  EXPECT_EQ(100, list_->GetColumn(0)->Width());
  EXPECT_TRUE(ScreenIsRepainted(list_));
}

}  // namespace
