// The SQLite people's table view laid out on a shown form and driven by simulated keys and clicks:
// Enter opens the focused cell's editor, AlwaysShowEditor shows it as soon as the grid has the
// focus, a column that may no longer be focused gives the focus up, and the focused cell stands out
// of its selected row.
#include "cx/grid/cxGridEditingController.h"
#include "cx/grid/cxGridTableController.h"
#include "cx/grid/cxGridTableRowViewInfo.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"
#include "platform/display/testing/CheckedScreens.h"
#include "platform/forms/Colors.h"
#include "platform/win/Input.h"

class CxGridShownKeysTest : public CxGridDBTableViewTest {
 protected:
  void ShowFocused(int AWidth = 300) {
    ShowPlainRows(40, 100, 80, AWidth, 200);
    view_->Site()->SetFocus();
    Pump();
  }
  TcxGridTableController* Controller() { return view_->Controller(); }
  TcxGridEditingController* Editing() { return Controller()->EditingController(); }
  TcxGridTableViewInfo* ViewInfo() { return static_cast<TcxGridTableViewInfo*>(view_->ViewInfo()); }
  TcxGridDataRowViewInfo* Row(int AIndex) {
    return static_cast<TcxGridDataRowViewInfo*>(ViewInfo()->RowsViewInfo()->Items(AIndex));
  }
  RECT CellBounds(int ARow, const char16_t* AFieldName) {
    TcxGridDataRowViewInfo* row = Row(ARow);
    return row->Cells(Column(AFieldName)->VisibleIndex())->Bounds;
  }
  String EditText() { return Editing()->Edit() ? VarToStr(Editing()->Edit()->EditValue()) : String(u"<closed>"); }
};

TEST_F(CxGridShownKeysTest, EnterOnADataRowOpensTheFocusedCellsEditor) {
  ShowFocused();
  Controller()->FocusRecord(1);
  Controller()->SetFocusedItem(Column(u"SURNAME"));
  Key(VK_RETURN);
  ASSERT_EQ(Editing()->EditingItem(), Column(u"SURNAME")) << "the key opens the editor";
  EXPECT_EQ(EditText(), u"Belov");
  Key(VK_ESCAPE);
  ASSERT_FALSE(Editing()->IsEditing());

  // The record's own key handling, as the controller forwards it; Shift+Enter leaves the key alone.
  TcxCustomGridRecord* record = Controller()->FocusedRecord();
  WORD key = VK_RETURN;
  record->KeyDown(key, {ssShift});
  EXPECT_EQ(key, VK_RETURN);
  EXPECT_FALSE(Editing()->IsEditing());
  record->KeyDown(key, {});
  EXPECT_EQ(key, 0) << "an editor that opened takes the key";
  EXPECT_EQ(Editing()->EditingItem(), Column(u"SURNAME"));
}

TEST_F(CxGridShownKeysTest, AlwaysShowEditorShowsTheEditorOnceTheGridHasTheFocus) {
  view_->OptionsBehavior()->SetAlwaysShowEditor(true);
  auto* other = Add<TEdit>(form_, 10, 250, 100, 21);
  ShowPlainRows(40, 100, 80, 300, 200);
  other->SetFocus();
  Controller()->SetFocusedItem(Column(u"CITY"));
  Pump();
  EXPECT_FALSE(Editing()->IsEditing()) << "not while another control has the focus";
  view_->Site()->SetFocus();
  Pump();
  ASSERT_EQ(Editing()->EditingItem(), Column(u"CITY")) << "without moving to another record";
  EXPECT_EQ(EditText(), u"Oslo");
  EXPECT_TRUE(Editing()->Edit()->Focused());
}

// With the editor always shown, a click on another control leaves the editor open with the typed
// text; back in the grid it is still there and leaving the record keeps it. Without the option the
// same click closes the editor and the text stays in the record.
TEST_F(CxGridShownKeysTest, AClickOutsideTheGridKeepsAnAlwaysShownEditorsTypedText) {
  auto* other = Add<TEdit>(form_, 10, 250, 100, 21);
  for (bool always : {true, false}) {
    SCOPED_TRACE(always ? "always shown" : "shown on demand");
    view_->OptionsBehavior()->SetAlwaysShowEditor(always);
    ShowFocused();
    Controller()->FocusRecord(0);
    Controller()->SetFocusedItem(Column(u"SURNAME"));
    Pump();
    if (!always) Key(VK_RETURN);
    ASSERT_EQ(Editing()->EditingItem(), Column(u"SURNAME"));
    SimulateText(String(u"Zed") + kTypedEmoji);
    Pump();
    Click(other, 5, 5);
    Pump();
    EXPECT_TRUE(other->Focused());
    EXPECT_EQ(Editing()->IsEditing(), always);
    if (always) {
      const RECT cell = CellBounds(0, u"SURNAME");
      Click(view_->Site(), cell.right - 3, (cell.top + cell.bottom) / 2);
      ASSERT_TRUE(Editing()->IsEditing());
      EXPECT_EQ(EditText(), String(u"Zed") + kTypedEmoji);
    } else {
      view_->Site()->SetFocus();
      Pump();
    }
    Key(VK_DOWN);
    EXPECT_EQ(RowTexts(u"SURNAME").at(0), "Zed\xF0\x9F\x98\x80");
    people_->First();
    people_->Edit();
    people_->FieldByName(u"SURNAME")->SetAsString(u"Orlova");
    people_->Post();
    Editing()->HideEditor(false);
    view_->OptionsBehavior()->SetAlwaysShowEditor(false);
    Pump();
  }
}

// With the editor always shown, Enter writes the typed text into the record and shows the editor
// again untouched; Esc in it then reaches the view, which cancels the record's change, and the
// editor still shown shows the stored value, as does the cell once the editor goes.
TEST_F(CxGridShownKeysTest, EscInAnUntouchedAlwaysShownEditorCancelsTheRecordItShows) {
  view_->OptionsBehavior()->SetAlwaysShowEditor(true);
  ShowFocused();
  Controller()->FocusRecord(0);
  Controller()->SetFocusedItem(Column(u"SURNAME"));
  Pump();
  ASSERT_EQ(Editing()->EditingItem(), Column(u"SURNAME"));
  SimulateText(String(u"Zed") + kTypedEmoji);
  Pump();
  Key(VK_RETURN);
  ASSERT_EQ(Editing()->EditingItem(), Column(u"SURNAME")) << "shown again";
  EXPECT_EQ(RowTexts(u"SURNAME").at(0), "Zed\xF0\x9F\x98\x80");
  Key(VK_ESCAPE);
  EXPECT_EQ(RowTexts(u"SURNAME").at(0), "Orlova") << "the record's change is cancelled";
  ASSERT_TRUE(Editing()->IsEditing());
  EXPECT_EQ(EditText(), u"Orlova");
  view_->OptionsBehavior()->SetAlwaysShowEditor(false);
  Editing()->HideEditor(false);
  Key(VK_DOWN);
  EXPECT_EQ(RowTexts(u"SURNAME").at(0), "Orlova");
}

TEST_F(CxGridShownKeysTest, AColumnThatMayNoLongerBeFocusedGivesItsFocusToTheNextCell) {
  ShowFocused();
  Controller()->SetFocusedItem(Column(u"SURNAME"));
  Column(u"SURNAME")->Options()->SetFocusing(false);
  EXPECT_EQ(Controller()->FocusedItem(), Column(u"CITY"));
  Key(VK_LEFT);
  EXPECT_EQ(Controller()->FocusedItem(), Column(u"ID")) << "the column is stepped over";

  // Editing switched off closes the column's open editor.
  Key(VK_RETURN);
  ASSERT_EQ(Editing()->EditingItem(), Column(u"ID"));
  Column(u"ID")->Options()->SetEditing(false);
  EXPECT_FALSE(Editing()->IsEditing());
}

// InvertSelect (the default) paints the focused record in the selection colour but for its focused
// cell, which keeps the content colour: with no focus rectangle that is what shows the cell.
TEST_F(CxGridShownKeysTest, TheFocusedCellOfTheSelectedRowKeepsTheContentColour) {
  ShowFocused();
  Controller()->SetFocusedItem(Column(u"ID"));
  for (WORD key : {VK_DOWN, VK_DOWN, VK_RIGHT, VK_RIGHT}) Key(key);
  ASSERT_EQ(Controller()->FocusedRecordIndex(), 2);
  ASSERT_EQ(Controller()->FocusedItem(), Column(u"CITY"));
  ASSERT_FALSE(Editing()->IsEditing());
  auto corner = [&](const char16_t* AFieldName) {
    const RECT r = CellBounds(2, AFieldName);
    return ScreenPixel(view_->Site(), r.right - 3, r.bottom - 3);
  };
  EXPECT_EQ(corner(u"SURNAME"), ColorToRGB(clHighlight));
  EXPECT_EQ(corner(u"ID"), ColorToRGB(clHighlight));
  EXPECT_EQ(corner(u"CITY"), ColorToRGB(clWindow)) << "the focused cell";
  Key(VK_LEFT);
  Pump();
  ASSERT_EQ(Controller()->FocusedItem(), Column(u"SURNAME"));
  EXPECT_EQ(corner(u"CITY"), ColorToRGB(clHighlight));
  EXPECT_EQ(corner(u"SURNAME"), ColorToRGB(clWindow)) << "the focus moved on";

  view_->OptionsSelection()->SetInvertSelect(false);
  Pump();
  EXPECT_EQ(corner(u"SURNAME"), ColorToRGB(clHighlight)) << "without InvertSelect only the focused cell";
  EXPECT_EQ(corner(u"ID"), ColorToRGB(clWindow));
  EXPECT_TRUE(KeepCheckedScreen());
}
