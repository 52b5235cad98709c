// The keys an open editor keeps for itself inside a grid cell: Ctrl+Enter clicks the button editor's
// default button and the MRU editor's ellipsis button, whether the cell shows an edit field or not,
// and Delete in a BLOB cell clears nothing; the grid neither moves, closes the editor nor changes
// the record.
#include <gtest/gtest.h>

#include <string>

#include "DbColumnKindsTestSupport.h"
#include "dx/editors/dxBlobEdit.h"

namespace {

constexpr int kRow = 2;  // ID 3: CODE "zz", NOTE "short"
constexpr int kColumn = 1;

class DxDBGridEditorShortcutKeysTest : public DxDBColumnKindsTest {
 protected:
  // Opens the editor of the column-1 cell of kRow with F2, as a user does.
  void OpenWithF2() {
    grid->SetFocusedNode(grid->GetAbsoluteNode(kRow), kColumn, true);
    grid->SetFocus();
    Pump();
    Press(VK_F2);
    ASSERT_TRUE(StillEditing()) << "F2 opens no editor";
  }
  bool StillEditing() {
    return grid->State() == tsEditing && grid->InplaceEditor() && grid->InplaceEditor()->IsVisible() &&
           grid->GetFocusedAbsoluteIndex() == kRow && grid->GetFocusedColumn() == kColumn;
  }
  static void Press(UINT Vk, UINT Modifiers = 0) {
    SimulateKeyPress(Vk, Modifiers);
    Pump();
  }
  static constexpr UINT kCtrl = 2;
};

TEST_F(DxDBGridEditorShortcutKeysTest,
       CtrlEnterClicksTheButtonEditorsDefaultButtonWithAndWithoutAnEditField) {
  struct Case {
    const char* what;
    bool hideEditCursor, buttonOnly;
  };
  for (const Case& c : {Case{"edit field", false, false}, Case{"no edit cursor", true, false},
                        Case{"buttons only", false, true}}) {
    SCOPED_TRACE(c.what);
    std::vector<int> clicked;
    auto* column = MakeGrid<TdxDBGridButtonColumn>(u"CODE", [&](TdxDBGridButtonColumn* b) {
      b->SetHideEditCursor(c.hideEditCursor);
      b->SetButtonOnly(c.buttonOnly);
      b->OnButtonClick = [&](TObject*, int Index) { clicked.push_back(Index); };
    });
    ASSERT_NE(column, nullptr);
    OpenWithF2();
    if (HasFatalFailure()) return;
    Press(VK_RETURN, kCtrl);
    EXPECT_EQ(clicked, std::vector<int>{0});
    EXPECT_TRUE(StillEditing());
    EXPECT_EQ(StringToUtf8(FieldOf(u"CODE", 3)->AsString()), "zz");
    if (kinds->State() != dsBrowse) kinds->Cancel();
    static_cast<TForm*>(grid->Owner())->Hide();  // the next case shows a grid of its own
  }
}

TEST_F(DxDBGridEditorShortcutKeysTest, CtrlEnterClicksTheMRUEditorsEllipsisButtonOnly) {
  int clicks = 0;
  MakeGrid<TdxDBGridMRUColumn>(
      u"CODE", [&](TdxDBGridMRUColumn* m) { m->OnButtonClick = [&](TObject*) { ++clicks; }; });
  OpenWithF2();
  if (HasFatalFailure()) return;
  const String text = grid->InplaceEditor()->Text();
  Press(VK_RETURN, kCtrl);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(StillEditing());
  EXPECT_EQ(StringToUtf8(grid->InplaceEditor()->Text()), StringToUtf8(text))
      << "no line break, no other text";
  if (kinds->State() != dsBrowse) kinds->Cancel();
}

TEST_F(DxDBGridEditorShortcutKeysTest, DeleteInABlobCellClearsNeitherTheValueNorTheRecord) {
  MakeGrid<TdxDBGridBlobColumn>(u"NOTE");
  OpenWithF2();
  if (HasFatalFailure()) return;
  const int records = kinds->RecordCount();
  Press(VK_DELETE);
  EXPECT_TRUE(StillEditing());
  Press(VK_RETURN);  // leaves the cell, posting whatever the editor holds
  EXPECT_EQ(kinds->RecordCount(), records);
  if (kinds->State() != dsBrowse) kinds->Post();
  EXPECT_EQ(StringToUtf8(FieldOf(u"NOTE", 3)->AsString()), "short");
}

}  // namespace
