// The keys and typed characters of the tree list with the in-place editor open (with an edit field
// and without one) and with it closed; a sort that starts while a cell is edited or after its
// column was dragged elsewhere.
#include "dx/editors/dxCheckEdit.h"
#include "dx/treelist/tests/dxTreeListTestSupport.h"
#include "platform/forms/Clipboard.h"

namespace {

// A column edited by a check box, which has no text caret, so the Left and Right keys are of no
// use to its editor.
class TNoFieldCheckColumn : public TdxTreeListColumn {
 public:
  using TdxTreeListColumn::TdxTreeListColumn;
  TdxInplaceEditClass GetEditorClass() override { return TdxInplaceCheckEdit::StaticEditClass(); }
};

// Check box cells hold 0 or 1 as numbers, as the data-aware controls give them.
class TCheckValuesTreeList : public TTestTreeList {
 public:
  using TTestTreeList::TTestTreeList;
  // Runs the inherited code first and then replaces its value with the number 0 for check box
  // editors, whatever the cell holds. Other editors keep the inherited value.
  void InitEditValue(TdxTreeListNode* Node, TdxInplaceEdit* Editor, Variant& Value) override {
    TTestTreeList::InitEditValue(Node, Editor, Value);
    if (Editor->EditClass() == TdxInplaceCheckEdit::StaticEditClass()) Value = Variant(0);
  }
};

// Re-sorts the nodes when a column becomes sorted, as the data-aware controls do.
class TResortOnSortTreeList : public TTestTreeList {
 public:
  // Nodes are compared by the cell's text, so "a" comes before "r0c0" and "zz" after "r3c0".
  explicit TResortOnSortTreeList(TComponent* AOwner) : TTestTreeList(AOwner) {
    SortValue = [](TdxTreeListNode* n, int Column, Variant& v) { v = n->GetString(Column); };
  }
  void ColumnSorted(TdxTreeListColumn* Column) override {
    TTestTreeList::ColumnSorted(Column);
    // Sorts by the column's current data index, which stays right after the column has been
    // dragged. Clearing the sort mark, csNone, leaves the rows in their present order; csDown
    // passes true for descending.
    if (Column->Sorted() != csNone) SortNodes(-1, Column->GetDataIndex(), Column->Sorted() == csDown);
  }
};

class EditorKeysAndSorting : public DxTreeListTest {
 public:
  // Three text columns of 100 pixels; rows r0..r3 with cells "r<row>c<col>"; cell editing.
  template <class T = TTestTreeList>
  T* MakeGrid() {
    auto* tl = MakeTreeListOf<T>(400, 200);
    tl->SetDefaultLayout(false);
    tl->SetOptionFlags((tl->OptionFlags() | dxtlo::Editing | dxtlo::Tabs) & ~dxtlo::RowSelect);
    for (int c = 0; c < 3; ++c) tl->CreateColumn(TdxTreeListColumn::StaticClass())->SetWidth(100);
    for (int r = 0; r < 4; ++r) {
      TdxTreeListNode* n = tl->Add();
      for (int c = 0; c < 3; ++c) n->SetString(c, Utf8ToString("r" + std::to_string(r) + "c" + std::to_string(c)));
    }
    // Row 1, column 1 has a neighbour on every side, so a key in any direction has somewhere to
    // go.
    tl->SetFocusedNode(tl->GetAbsoluteNode(1), 1, true);
    tl->SetFocus();
    Pump();
    return tl;
  }
  // All three conditions are needed: the editor object may be absent, or may remain hidden after
  // editing has ended. The null test must stand before the visibility test.
  static bool EditorShown(TCustomdxTreeList* tl) {
    return tl->State() == tsEditing && tl->InplaceEditor() && tl->InplaceEditor()->IsVisible();
  }
  static std::string Cell(TCustomdxTreeList* tl, int Row, int Col) {
    return StringToUtf8(tl->GetAbsoluteNode(Row)->GetString(Col));
  }
};

struct EditFieldKeyCase {
  UINT Vk;
  // The modifier as Key takes it: 1 for Shift and 2 for Ctrl in the table below.
  UINT Mods;
  const char* Name;
  bool EditorOpenAfter;  // with the editor open before the key
  bool Saved;            // the typed text reached the cell
  int Row, Col;          // the focus after the key, with the editor open before it
  int RowClosed, ColClosed;  // the focus after the key, with no editor open
};

TEST_F(EditorKeysAndSorting, KeysWithTheEditFieldOpenAndClosed) {
  // With the field open, the keys that move a caret (Left, Right, Home, End, also with Ctrl) stay
  // in it and leave the focus at 1, 1. With it closed they move the focus: End goes to column 2,
  // Ctrl+End to row 3 in the same column. The remaining keys close the field, and of those only
  // Esc drops the typing.
  const EditFieldKeyCase cases[] = {
      {VK_TAB, 0, "Tab", false, true, 1, 2, 1, 2},
      {VK_TAB, 1, "Shift+Tab", false, true, 1, 0, 1, 0},
      {VK_RETURN, 0, "Enter", false, true, 1, 1, 1, 1},
      {VK_ESCAPE, 0, "Esc", false, false, 1, 1, 1, 1},
      {VK_UP, 0, "Up", false, true, 0, 1, 0, 1},
      {VK_DOWN, 0, "Down", false, true, 2, 1, 2, 1},
      {VK_PRIOR, 0, "Page Up", false, true, 0, 1, 0, 1},
      {VK_NEXT, 0, "Page Down", false, true, 3, 1, 3, 1},
      {VK_LEFT, 0, "Left", true, false, 1, 1, 1, 0},
      {VK_RIGHT, 0, "Right", true, false, 1, 1, 1, 2},
      {VK_HOME, 0, "Home", true, false, 1, 1, 1, 0},
      {VK_END, 0, "End", true, false, 1, 1, 1, 2},
      {VK_HOME, 2, "Ctrl+Home", true, false, 1, 1, 0, 1},
      {VK_END, 2, "Ctrl+End", true, false, 1, 1, 3, 1},
  };
  for (const EditFieldKeyCase& k : cases) {
    SCOPED_TRACE(k.Name);
    for (bool open : {true, false}) {
      SCOPED_TRACE(open ? "editor open" : "editor closed");
      auto* tl = MakeGrid();
      if (open) {
        Key(VK_F2);
        ASSERT_TRUE(EditorShown(tl));
        // A Cyrillic letter and a character that takes two UTF-16 units, so the path from typing
        // to the saved cell is tried beyond plain ASCII.
        Type(u"Ж😀");
      }
      Key(k.Vk, k.Mods);
      if (open) {
        EXPECT_EQ(EditorShown(tl), k.EditorOpenAfter);
        // Reads the cell that was edited, not the focused one, because the key may have moved the
        // focus, for instance to row 0 after Up.
        const std::string cell = Cell(tl, 1, 1);
        // Saved is false in two situations: Esc threw the text away, or the field is still open
        // and has not written it yet. The cell reads "r1c1" in both.
        if (k.Saved)
          EXPECT_NE(cell.find("Ж😀"), std::string::npos) << cell;
        else
          EXPECT_EQ(cell, "r1c1");
        EXPECT_EQ(tl->GetFocusedAbsoluteIndex(), k.Row);
        EXPECT_EQ(tl->GetFocusedColumn(), k.Col);
      } else {
        EXPECT_FALSE(EditorShown(tl));
        EXPECT_EQ(Cell(tl, 1, 1), "r1c1");
        EXPECT_EQ(tl->GetFocusedAbsoluteIndex(), k.RowClosed);
        EXPECT_EQ(tl->GetFocusedColumn(), k.ColClosed);
      }
      delete forms_.back();
      forms_.pop_back();
    }
  }
}

TEST_F(EditorKeysAndSorting, LeftAndRightLeaveAnEditorWithoutAnEditField) {
  for (UINT vk : {VK_LEFT, VK_RIGHT}) {
    SCOPED_TRACE(vk == VK_LEFT ? "Left" : "Right");
    auto* tl = MakeGrid<TCheckValuesTreeList>();
    // The values for column 3 are stored before that column exists; the check box column created
    // next takes that index.
    for (int r = 0; r < 4; ++r) tl->GetAbsoluteNode(r)->SetString(3, u"0");
    auto* check = new TNoFieldCheckColumn(forms_.back());
    check->SetTreeList(tl);
    check->SetBandIndex(0);
    check->SetWidth(40);
    // A fifth column, so that Right has a cell to move to from the check box in column 3.
    tl->CreateColumn(TdxTreeListColumn::StaticClass())->SetWidth(50);
    Pump();
    tl->SetFocusedNode(tl->GetAbsoluteNode(1), 3, true);
    // The focus was set by number, so this confirms that place 3 really is the check box column
    // before its keys are tried.
    ASSERT_EQ(tl->GetVisibleColumn(3), check);
    Key(VK_F2);
    ASSERT_TRUE(EditorShown(tl));
    Key(vk);
    EXPECT_FALSE(EditorShown(tl));
    // The key closes the editor and also moves the focus one column, from 3 to 2 or to 4, in a
    // single press.
    EXPECT_EQ(tl->GetFocusedColumn(), vk == VK_LEFT ? 2 : 4);
    EXPECT_EQ(tl->GetFocusedAbsoluteIndex(), 1);
    delete forms_.back();
    forms_.pop_back();
  }
}

TEST_F(EditorKeysAndSorting, AHeaderClickWhileEditingSortsByTheEditedValue) {
  auto* tl = MakeGrid<TResortOnSortTreeList>();
  tl->SetOptionFlags(tl->OptionFlags() | dxtlo::AutoSort);
  tl->SetFocusedNode(tl->GetAbsoluteNode(0), 0, true);
  // Keeps the node itself, since its row number changes with the sort.
  TdxTreeListNode* edited = tl->FocusedNode();
  Key(VK_F2);
  ASSERT_TRUE(EditorShown(tl));
  tl->InplaceEditor()->SetEditingText(u"zz");
  Type(u"z");
  const RECT header = DrawInfo(tl).FindHeader(0)->Rect;
  SimulateClick(TSimButton::Left, ToScreen(tl, header.left + 20, (header.top + header.bottom) / 2));
  Pump();
  EXPECT_FALSE(EditorShown(tl));
  EXPECT_EQ(tl->GetColumn(0)->Sorted(), csUp);
  // Looks only at the first two characters, so the result does not depend on where the extra typed
  // "z" went in.
  EXPECT_EQ(StringToUtf8(edited->GetString(0)).substr(0, 2), "zz");
  // Ascending, "zz" follows r1c0, r2c0 and r3c0, so the edited node goes from row 0 to row 3.
  // Sorting by the old value "r0c0" would have left it at row 0.
  EXPECT_EQ(tl->GetAbsoluteNode(3), edited) << Rows(tl);
  EXPECT_EQ(tl->FocusedNode(), edited);
  EXPECT_TRUE(ScreenIsRepainted(tl));
}

TEST_F(EditorKeysAndSorting, SortingSetWhileEditingSavesTheCellFirst) {
  auto* tl = MakeGrid<TResortOnSortTreeList>();
  // Starts on the last row, so that the move to the front is visible: a text beginning with "a"
  // sorts before "r0c0", while the old "r3c0" would stay last.
  tl->SetFocusedNode(tl->GetAbsoluteNode(3), 0, true);
  TdxTreeListNode* edited = tl->FocusedNode();
  Key(VK_F2);
  ASSERT_TRUE(EditorShown(tl));
  tl->InplaceEditor()->SetEditingText(u"a");
  Type(u"a");
  // Here the sort is started from code, with no click that could take the focus from the editor
  // first.
  tl->GetColumn(0)->SetSorted(csUp);
  Pump();
  EXPECT_EQ(tl->GetAbsoluteNode(0), edited) << Rows(tl);
  EXPECT_EQ(tl->FocusedNode(), edited);
  // Wherever the editor stands now, it stands over the focused cell.
  if (EditorShown(tl)) {
    RECT cell;
    // This rectangle is relative to the list, while GetWindowRect gives screen coordinates, so the
    // corner is converted before the two are compared.
    tl->GetEditorRect(edited, 0, cell);
    RECT r;
    GetWindowRect(tl->InplaceEditor()->Handle(), &r);
    POINT p = ToScreen(tl, cell.left, cell.top);
    EXPECT_EQ(r.left, p.x);
    EXPECT_EQ(r.top, p.y);
  }
  EXPECT_TRUE(ScreenIsRepainted(tl));
}

TEST_F(EditorKeysAndSorting, TheTreeListsCharactersBelongToAnOpenEditField) {
  struct Case {
    const char16_t* Typed;
    bool EnterShowEditor, EditorOpen;
    bool Expanded;  // the focused parent after the character
    const char* Cell;  // the editor's text after it, "" when no editor is open
  };
  // The first pair goes to the list, which expands the parent. In the second pair the character
  // opens the editor and becomes its text. In the last three the open field takes it; its old text
  // is selected on opening, so the typed character replaces it and the parent stays as it was.
  const Case cases[] = {
      {u"+", false, false, true, ""},   {u"*", false, false, true, ""},
      {u"+", true, false, false, "+"},  {u"*", true, false, false, "*"},
      {u"+", false, true, false, "+"},  {u"*", false, true, false, "*"},
      {u"-", false, true, true, "-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(StringToUtf8(String(c.Typed)) + (c.EnterShowEditor ? " EnterShowEditor" : "") +
                 (c.EditorOpen ? " editor open" : ""));
    auto* tl = MakeGrid();
    TdxTreeListNode* parent = tl->GetAbsoluteNode(1);
    AddText(tl, parent, "child");
    // For "-" the parent starts expanded, since a collapse by the list could not be seen on a
    // collapsed node.
    if (c.Typed[0] == u'-') parent->SetExpanded(true);
    if (c.EnterShowEditor) tl->SetOptionFlagsEx(tl->OptionFlagsEx() | dxtlox::EnterShowEditor);
    tl->SetFocusedNode(parent, 0, true);
    Pump();
    if (c.EditorOpen) {
      Key(VK_F2);
      ASSERT_TRUE(EditorShown(tl));
    }
    Type(c.Typed);
    EXPECT_EQ(parent->Expanded(), c.Expanded);
    // Stays empty when no editor is open, which matches the "" in the table.
    String text;
    if (EditorShown(tl)) tl->InplaceEditor()->GetEditingText(text);
    EXPECT_EQ(StringToUtf8(text), c.Cell);
    delete forms_.back();
    forms_.pop_back();
  }
}

TEST_F(EditorKeysAndSorting, CtrlCAndCtrlInsertInAnOpenEditFieldCopyItsText) {
  auto* tl = MakeGrid();
  // Gives the list a copying of its own, so the test can tell the field's text from the rows'
  // text.
  tl->SetOptionFlagsEx(tl->OptionFlagsEx() | dxtlox::AutoCopySelectedToClipboard);
  Key(VK_F2);
  ASSERT_TRUE(EditorShown(tl));
  Clipboard()->SetAsText(u"before");
  Key('C', 2);
  EXPECT_EQ(Clipboard()->AsText(), u"r1c1");  // the editor selects its text when it opens
  EXPECT_TRUE(EditorShown(tl));
  // Puts the marker back; otherwise the text left by Ctrl+C would let Ctrl+Insert pass without
  // copying anything.
  Clipboard()->SetAsText(u"before");
  Key(VK_INSERT, 2);
  EXPECT_EQ(Clipboard()->AsText(), u"r1c1");  // not the rows' text
  EXPECT_TRUE(EditorShown(tl));
}

TEST_F(EditorKeysAndSorting, ASortedColumnDraggedToAnotherPlaceKeepsSortingByItsValues) {
  auto* tl = MakeGrid<TResortOnSortTreeList>();
  tl->SetOptionFlags(tl->OptionFlags() | dxtlo::AutoSort | dxtlo::ColumnMoving);
  // The keys run against the row order, d in r0 down to a in r3, so an ascending sort has to
  // reverse all four rows.
  const char16_t* keys[] = {u"d", u"c", u"b", u"a"};
  for (int r = 0; r < 4; ++r) tl->GetAbsoluteNode(r)->SetString(2, keys[r]);
  TdxTreeListColumn* keyColumn = tl->GetColumn(2);
  keyColumn->SetSorted(csUp);
  Pump();
  // Reads the column that has the given index at the time of the call: after the drag, order(0)
  // shows what order(2) showed before.
  auto order = [&](int Column) {
    std::string s;
    for (int r = 0; r < tl->GetAbsoluteCount(); ++r) s += StringToUtf8(tl->GetAbsoluteNode(r)->GetString(Column)) + " ";
    return s;
  };
  ASSERT_EQ(order(2), "a b c d ");
  // Drag its header to the left half of the first header.
  TdxTreeListDrawInfo info = DrawInfo(tl);
  const RECT from = info.FindHeader(2)->Rect, to = info.FindHeader(0)->Rect;
  const int y = (from.top + from.bottom) / 2;
  SimulateMouseDown(TSimButton::Left, ToScreen(tl, (from.left + from.right) / 2, y));
  Pump();
  // A short first move of 20 pixels lets the drag begin before the pointer jumps to the target;
  // the state is checked before the button is released.
  SimulateMouseMove(ToScreen(tl, (from.left + from.right) / 2 - 20, y));
  Pump();
  SimulateMouseMove(ToScreen(tl, to.left + 5, y));
  Pump();
  ASSERT_EQ(tl->State(), tsColumnDragging);
  SimulateMouseUp(TSimButton::Left, ToScreen(tl, to.left + 5, y));
  Pump();
  ASSERT_EQ(tl->GetColumn(0), keyColumn);
  EXPECT_EQ(keyColumn->Sorted(), csUp);
  // The list's record of its sorted columns must follow the move as well, from index 2 to index 0.
  EXPECT_EQ(tl->GetSortedColumnIndex(0), 0);
  EXPECT_EQ(order(0), "a b c d ");  // the values moved with their column
  // The former column 0 now stands at index 1. Its rows come in reverse because "a" belongs to r3
  // and "d" to r0.
  EXPECT_EQ(order(1), "r3c0 r2c0 r1c0 r0c0 ");
  // A click on the moved header sorts by the same values, the other way.
  info = DrawInfo(tl);
  // Measured again after the drop, because the rectangles taken earlier describe the headers as
  // they stood before the move.
  const RECT moved = info.FindHeader(0)->Rect;
  SimulateClick(TSimButton::Left, ToScreen(tl, (moved.left + moved.right) / 2, y));
  Pump();
  EXPECT_EQ(keyColumn->Sorted(), csDown);
  EXPECT_EQ(order(0), "d c b a ");
  EXPECT_EQ(order(1), "r0c0 r1c0 r2c0 r3c0 ");
  EXPECT_TRUE(ScreenIsRepainted(tl));
}

}  // namespace
