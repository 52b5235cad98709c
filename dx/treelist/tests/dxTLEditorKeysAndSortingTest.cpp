// The keys of the tree list with the in-place editor open (with an edit field and without one) and
// with it closed, and a sort that starts while a cell is being edited.
#include "dx/editors/dxCheckEdit.h"
#include "dx/treelist/tests/dxTreeListTestSupport.h"

namespace {

class TNoFieldCheckColumn : public TdxTreeListColumn {
 public:
  using TdxTreeListColumn::TdxTreeListColumn;
  TdxInplaceEditClass GetEditorClass() override { return TdxInplaceCheckEdit::StaticEditClass(); }
};

// Check box cells hold 0 or 1 as numbers, as the data-aware controls give them.
class TCheckValuesTreeList : public TTestTreeList {
 public:
  using TTestTreeList::TTestTreeList;
  void InitEditValue(TdxTreeListNode* Node, TdxInplaceEdit* Editor, Variant& Value) override {
    TTestTreeList::InitEditValue(Node, Editor, Value);
    if (Editor->EditClass() == TdxInplaceCheckEdit::StaticEditClass()) Value = Variant(0);
  }
};

// Re-sorts the nodes when a column becomes sorted, as the data-aware controls do.
class TResortOnSortTreeList : public TTestTreeList {
 public:
  explicit TResortOnSortTreeList(TComponent* AOwner) : TTestTreeList(AOwner) {
    SortValue = [](TdxTreeListNode* n, int Column, Variant& v) { v = n->GetString(Column); };
  }
  void ColumnSorted(TdxTreeListColumn* Column) override {
    TTestTreeList::ColumnSorted(Column);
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
    tl->SetFocusedNode(tl->GetAbsoluteNode(1), 1, true);
    tl->SetFocus();
    Pump();
    return tl;
  }
  static bool EditorShown(TCustomdxTreeList* tl) {
    return tl->State() == tsEditing && tl->InplaceEditor() && tl->InplaceEditor()->IsVisible();
  }
  static std::string Cell(TCustomdxTreeList* tl, int Row, int Col) {
    return StringToUtf8(tl->GetAbsoluteNode(Row)->GetString(Col));
  }
};

struct EditFieldKeyCase {
  UINT Vk;
  UINT Mods;
  const char* Name;
  bool EditorOpenAfter;  // with the editor open before the key
  bool Saved;            // the typed text reached the cell
  int Row, Col;          // the focus after the key, with the editor open before it
  int RowClosed, ColClosed;  // the focus after the key, with no editor open
};

TEST_F(EditorKeysAndSorting, KeysWithTheEditFieldOpenAndClosed) {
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
        Type(u"Ж😀");
      }
      Key(k.Vk, k.Mods);
      if (open) {
        EXPECT_EQ(EditorShown(tl), k.EditorOpenAfter);
        const std::string cell = Cell(tl, 1, 1);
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
    for (int r = 0; r < 4; ++r) tl->GetAbsoluteNode(r)->SetString(3, u"0");
    auto* check = new TNoFieldCheckColumn(forms_.back());
    check->SetTreeList(tl);
    check->SetBandIndex(0);
    check->SetWidth(40);
    tl->CreateColumn(TdxTreeListColumn::StaticClass())->SetWidth(50);
    Pump();
    tl->SetFocusedNode(tl->GetAbsoluteNode(1), 3, true);
    ASSERT_EQ(tl->GetVisibleColumn(3), check);
    Key(VK_F2);
    ASSERT_TRUE(EditorShown(tl));
    Key(vk);
    EXPECT_FALSE(EditorShown(tl));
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
  EXPECT_EQ(StringToUtf8(edited->GetString(0)).substr(0, 2), "zz");
  EXPECT_EQ(tl->GetAbsoluteNode(3), edited) << Rows(tl);
  EXPECT_EQ(tl->FocusedNode(), edited);
  EXPECT_TRUE(ScreenIsRepainted(tl));
}

TEST_F(EditorKeysAndSorting, SortingSetWhileEditingSavesTheCellFirst) {
  auto* tl = MakeGrid<TResortOnSortTreeList>();
  tl->SetFocusedNode(tl->GetAbsoluteNode(3), 0, true);
  TdxTreeListNode* edited = tl->FocusedNode();
  Key(VK_F2);
  ASSERT_TRUE(EditorShown(tl));
  tl->InplaceEditor()->SetEditingText(u"a");
  Type(u"a");
  tl->GetColumn(0)->SetSorted(csUp);
  Pump();
  EXPECT_EQ(tl->GetAbsoluteNode(0), edited) << Rows(tl);
  EXPECT_EQ(tl->FocusedNode(), edited);
  // Wherever the editor stands now, it stands over the focused cell.
  if (EditorShown(tl)) {
    RECT cell;
    tl->GetEditorRect(edited, 0, cell);
    RECT r;
    GetWindowRect(tl->InplaceEditor()->Handle(), &r);
    POINT p = ToScreen(tl, cell.left, cell.top);
    EXPECT_EQ(r.left, p.x);
    EXPECT_EQ(r.top, p.y);
  }
  EXPECT_TRUE(ScreenIsRepainted(tl));
}

}  // namespace
