// Keys typed on a focused cell whose editor is closed: the characters that open the editor and
// reach it (letters, Backspace, Ctrl+V, Ctrl+X) and the control characters that do not.
#include "cx/editors/cxTextEdit.h"
#include "cx/grid/tests/cxGridRecordGesturesTestUtil.h"
#include "platform/forms/Clipboard.h"

namespace grid_focused_cell_typing_keys {

class CxGridFocusedCellTypingKeysTest : public CxGridRecordGesturesTest {
 protected:
  TcxGridEditingController* Editing() { return Controller()->EditingController(); }
  String EditorText() {
    auto* edit = dynamic_cast<TcxCustomTextEdit*>(Editing()->Edit());
    return edit ? edit->Text() : String(u"<no text editor>");
  }
};

TEST_F(CxGridFocusedCellTypingKeysTest, CharactersOpenTheEditorControlKeysDoNot) {
  const struct {
    const char* name;
    UINT key;
    UINT modifiers;  // 1 Shift, 2 Ctrl
    bool opens;
    const char16_t* holds;  // what the editor's text then contains
  } cases[] = {
      {"letter", 'K', 0, true, u"k"},
      {"backspace", VK_BACK, 0, true, u""},
      {"paste", 'V', 2, true, u"Pasted"},
      {"cut", 'X', 2, true, u""},
      {"copy", 'C', 2, false, u""},
      {"undo", 'Z', 2, false, u""},
      {"escape", VK_ESCAPE, 0, false, u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Clipboard()->SetAsText(u"Pasted");
    view_->DataController()->ChangeFocusedRowIndex(0);
    Controller()->SetFocusedItem(Column(u"SURNAME"));
    Pump();
    ASSERT_FALSE(Editing()->IsEditing());
    Key(c.key, c.modifiers);
    EXPECT_EQ(Editing()->IsEditing(), c.opens);
    if (c.opens) {
      EXPECT_EQ(Editing()->EditingItem(), Column(u"SURNAME"));
      // The key acted in the editor: the text is no longer the cell's.
      EXPECT_NE(StringToUtf8(EditorText()), "Orlova");
      EXPECT_NE(EditorText().find(c.holds), String::npos) << StringToUtf8(EditorText());
      Key(VK_ESCAPE);
      Key(VK_ESCAPE);
    }
    ASSERT_FALSE(Editing()->IsEditing());
    EXPECT_EQ(RowTexts(u"SURNAME").at(0), "Orlova");
  }
}

// A cell wider than the rows area: its editor ends at the area's edge, not under the scroll bar or
// beyond the grid.
TEST_F(CxGridFocusedCellTypingKeysTest, EditorOfAWideCellStaysInsideTheRowsArea) {
  view_->OptionsView()->SetScrollBars(ssBoth);
  Column(u"CITY")->SetWidth(700);
  view_->DataController()->ChangeFocusedRowIndex(0);
  Controller()->SetFocusedItem(Column(u"CITY"));
  Pump();
  Key(VK_RETURN);
  ASSERT_TRUE(Editing()->IsEditing());
  ASSERT_TRUE(view_->Site()->VScrollBarVisible());
  const RECT area = static_cast<TcxGridTableViewInfo*>(view_->ViewInfo())->GetScrollableAreaBounds();
  const RECT edit = Editing()->Edit()->BoundsRect();
  EXPECT_GT(edit.right - edit.left, 100);
  EXPECT_LE(edit.right, area.right);
  EXPECT_LE(edit.right, view_->Site()->ClientWidth());
}

}  // namespace grid_focused_cell_typing_keys
