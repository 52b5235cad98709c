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
