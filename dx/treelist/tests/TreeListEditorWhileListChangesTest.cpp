// An open in-place editor while the list under it scrolls, loses or moves its band, is resized or
// freed: the typed text lands in the cell it was typed into, and the editor never stays over a
// cell it does not belong to.
#include "dx/treelist/tests/TreeListOnScreen.h"
#include "platform/forms/StdCtrls.h"

namespace {

// Tests call TypeIntoFocusedCell first: it opens the editor and records in inset_ how the editor
// sits on its cell. ExpectEditorOverFocusedCellOrClosed later applies that inset to the cell's new
// rectangle, so it holds for whatever border the editor has.
class TreeListEditorWhileListChanges : public TreeListOnScreen {
 protected:
  // Opens the editor on the focused cell and types Text at its end.
  void TypeIntoFocusedCell(const String& Text) {
    OpenEditor();
    ASSERT_TRUE(EditorShown());
    const RECT cell = EditorRect(), bounds = list_->InplaceEditor()->BoundsRect();
    // Signed differences for each side: a cell from 80 to 160 with an editor from 79 to 161 gives
    // -1 on the left and 1 on the right.
    inset_ = RECT{bounds.left - cell.left, bounds.top - cell.top, bounds.right - cell.right,
                  bounds.bottom - cell.bottom};
    // The caret goes to the end first, so the typing is appended: "r0c0" and "xy" make "r0c0xy".
    Key(VK_END);
    Type(Text.c_str());
  }
  // The editor is hidden, or sits over the focused cell as it sat over the cell it was opened on.
  void ExpectEditorOverFocusedCellOrClosed() {
    if (!EditorShown()) return;
    const RECT cell = EditorRect(), actual = list_->InplaceEditor()->BoundsRect();
    EXPECT_EQ(cell.left + inset_.left, actual.left);
    EXPECT_EQ(cell.top + inset_.top, actual.top);
    EXPECT_EQ(cell.right + inset_.right, actual.right);
    EXPECT_EQ(cell.bottom + inset_.bottom, actual.bottom);
  }
  // Asks for the cell that has the focus now, so after a change it tells where the editor ought to
  // be, not where it was opened.
  RECT EditorRect() {
    RECT r{};
    list_->GetEditorRect(list_->FocusedNode(), list_->GetFocusedColumn(), r);
    return r;
  }
  // How the editor's bounds stand out of the editor rectangle of its cell.
  RECT inset_{};
};

TEST_F(TreeListEditorWhileListChanges, ScrollMessagesCloseTheEditorSavingTheTypedText) {
  struct TScroll {
    UINT Message;
    WPARAM Code;
  };
  for (TScroll scroll : {TScroll{WM_HSCROLL, SB_LINERIGHT}, TScroll{WM_VSCROLL, SB_LINEDOWN},
                         TScroll{WM_HSCROLL, SB_PAGERIGHT}, TScroll{WM_VSCROLL, SB_BOTTOM}}) {
    MakeList(6, 40, 120);
    // Taken before the scroll, so the text is checked in the node that was edited wherever the
    // focus is afterwards.
    TdxTreeListNode* edited = list_->FocusedNode();
    TypeIntoFocusedCell(u"xy");
    PostMessage(list_->Handle(), scroll.Message, scroll.Code, 0);
    Pump();
    EXPECT_FALSE(EditorShown()) << scroll.Message << " " << scroll.Code;
    EXPECT_EQ(u"r0c0xy", edited->GetString(0)) << scroll.Message << " " << scroll.Code;
    // Proves the message really scrolled the list. Either direction will do, since the cases mix
    // horizontal and vertical scrolling.
    EXPECT_TRUE(list_->LeftCoord() > 0 || list_->GetTopIndex() > 0);
    FreeForm();
  }
}

TEST_F(TreeListEditorWhileListChanges, HidingOrMovingTheEditedBandNeverLeavesTheEditorElsewhere) {
  enum class TChange { Hide, MoveFirst, FixRight, WidenOther };
  for (TChange change : {TChange::Hide, TChange::MoveFirst, TChange::FixRight, TChange::WidenOther}) {
    MakeList(3, 4, 90, [](TOnScreenTreeList* L) {
      L->Bands()->Add();
      L->GetColumn(2)->SetBandIndex(1);
    });
    TdxTreeListNode* edited = list_->FocusedNode();
    // The focused column is given as a visible index, so column 2 has to be converted first.
    list_->SetFocusedColumn(list_->GetVisibleColumnIndex(2));
    TypeIntoFocusedCell(u"q");
    // The pointer is kept because MoveFirst changes the band's index.
    TdxTreeListBand* band = list_->Bands()->Items(1);
    switch (change) {
      case TChange::Hide: band->SetVisible(false); break;
      case TChange::MoveFirst: band->SetIndex(0); break;
      case TChange::FixRight: list_->Bands()->Items(0)->SetFixed(bfRight); break;
      case TChange::WidenOther: list_->Bands()->Items(0)->SetWidth(400); break;
    }
    Pump();
    SCOPED_TRACE(static_cast<int>(change));
    // Has to come before Return, which closes the editor and would leave no position to check.
    // Whether the change or Return closes it, "q" must end in column 2 and nowhere else.
    ExpectEditorOverFocusedCellOrClosed();
    if (EditorShown()) Key(VK_RETURN);
    EXPECT_EQ(u"r0c2q", edited->GetString(2)) << static_cast<int>(change);
    EXPECT_EQ(u"r0c0", edited->GetString(0)) << static_cast<int>(change);
    EXPECT_EQ(u"r0c1", edited->GetString(1)) << static_cast<int>(change);
    FreeForm();
  }
}

TEST_F(TreeListEditorWhileListChanges, EscThrowsTheTypingAwayAndClosingUnchangedStillReportsEdited) {
  MakeList();
  int edited = 0;
  list_->OnEdited = [&](TObject*, TdxTreeListNode*) { ++edited; };
  TypeIntoFocusedCell(u"zzz");
  Key(VK_ESCAPE);
  // The first Escape may leave the editor open, so a second one is sent if needed.
  if (EditorShown()) Key(VK_ESCAPE);
  EXPECT_FALSE(EditorShown());
  EXPECT_EQ(u"r0c0", list_->FocusedNode()->GetString(0));
  // Drops any report from the cancelled edit, so the 1 expected below belongs to the unchanged
  // edit alone.
  edited = 0;
  OpenEditor();
  Key(VK_RETURN);
  EXPECT_FALSE(EditorShown());
  EXPECT_EQ(1, edited);
}

TEST_F(TreeListEditorWhileListChanges, EditingAndClipboardKeysInsideTheEditor) {
  MakeList();
  TdxTreeListNode* node = list_->FocusedNode();
  // This character takes two UTF-16 units, and the single Backspace must remove both; otherwise
  // half of the pair would stay in front of the letters typed next.
  TypeIntoFocusedCell(u"😀");
  Key(VK_BACK);
  Type(u"жё");
  EXPECT_EQ(u"r0c0жё", EditingText());
  Key(VK_HOME, 1);  // Shift+Home: the whole text selected
  Key('X', 2);
  EXPECT_EQ(u"", EditingText());
  Key('V', 2);
  Key(VK_INSERT, 1);  // Shift+Ins pastes too
  // The cut text pasted twice, once by each key combination.
  EXPECT_EQ(u"r0c0жёr0c0жё", EditingText());
  Key(VK_HOME, 0);
  Key(VK_END, 1);
  Key(VK_DELETE, 1);  // Shift+Del cuts
  EXPECT_EQ(u"", EditingText());
  Key(VK_INSERT, 1);  // the cut text back
  Key(VK_BACK);
  Key(VK_HOME);
  Key(VK_DELETE);
  // Backspace took the last letter of the restored text, and Delete after Home took the leading
  // "r".
  EXPECT_EQ(u"0c0жёr0c0ж", EditingText());
  Key('Z', 2);
  Key(VK_RETURN);
  EXPECT_FALSE(EditorShown());
  EXPECT_NE(u"r0c0", node->GetString(0));
}

TEST_F(TreeListEditorWhileListChanges, FocusToAnotherControlClosesTheEditorAndTheEditorsOwnFocusDoesNot) {
  MakeList();
  auto* other = new TEdit(Form());
  other->SetParent(Form());
  other->SetBounds(8, 240, 100, 20);
  TdxTreeListNode* edited = list_->FocusedNode();
  TypeIntoFocusedCell(u"5");
  // The editor took the focus from the list when it opened, and that alone must not close it.
  EXPECT_TRUE(EditorShown());
  other->SetFocus();
  Pump();
  EXPECT_FALSE(EditorShown());
  EXPECT_EQ(u"r0c05", edited->GetString(0));
}

TEST_F(TreeListEditorWhileListChanges, ResizingTheWindowClosesTheEditor) {
  MakeList();
  TdxTreeListNode* edited = list_->FocusedNode();
  TypeIntoFocusedCell(u"w");
  Form()->SetBounds(50, 50, 600, 400);
  list_->SetBounds(8, 8, 500, 300);
  Pump();
  EXPECT_FALSE(EditorShown());
  EXPECT_EQ(u"r0c0w", edited->GetString(0));
}

TEST_F(TreeListEditorWhileListChanges, TheListFreedWithItsEditorOpenAndModified) {
  MakeList();
  TypeIntoFocusedCell(u"gone");
  // Both handles are copied now, because the list and its editor no longer exist after FreeForm.
  const HWND list = list_->Handle(), editor = list_->InplaceEditor()->Handle();
  FreeForm();
  Pump();
  EXPECT_FALSE(IsWindow(list));
  EXPECT_FALSE(IsWindow(editor));
}

TEST_F(TreeListEditorWhileListChanges, ShowGridSetWhileEditingTakesTheEditorsBorderAway) {
  MakeList();
  OpenEditor();
  ASSERT_TRUE(EditorShown());
  EXPECT_EQ(xbsSingle, list_->InplaceEditor()->Style()->BorderStyle());
  RECT r = list_->InplaceEditor()->BoundsRect();
  POINT topLeft = At(r.left, r.top);
  // Moves the rectangle to screen coordinates with its size unchanged, as ReadScreenPixels reads
  // from the screen.
  OffsetRect(&r, topLeft.x - r.left, topLeft.y - r.top);
  const auto framed = ReadScreenPixels(r);
  list_->SetShowGrid(true);
  Pump();
  // Changing the grid may close the editor; it is reopened so that its new style can be read.
  if (!EditorShown()) OpenEditor();
  ASSERT_TRUE(EditorShown());
  EXPECT_EQ(xbsNone, list_->InplaceEditor()->Style()->BorderStyle());
  r = list_->InplaceEditor()->BoundsRect();
  topLeft = At(r.left, r.top);
  OffsetRect(&r, topLeft.x - r.left, topLeft.y - r.top);
  EXPECT_NE(framed, ReadScreenPixels(r));
}

}  // namespace
