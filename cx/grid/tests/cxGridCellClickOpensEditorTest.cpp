// Which clicks on a data cell open its editor: the button, Shift and Ctrl, the view's click handler,
// the immediate-editor option, a second click on the focused cell and a double click, as the
// screen's input gives them.
#include "cx/grid/tests/cxGridRecordGesturesTestUtil.h"
#include "platform/win/Timers.h"

namespace grid_cell_click_opens_editor {

class CxGridCellClickOpensEditorTest : public CxGridRecordGesturesTest {
 protected:
  bool Editing() { return Controller()->EditingController()->IsEditing(); }
  void ClickCell(int ARow, const char16_t* AField, TSimButton AButton = TSimButton::Left, UINT AModifier = 0) {
    clock_->Advance(1000);
    const POINT p = At(view_->Site(), CellCentre(ARow, AField).x, CellCentre(ARow, AField).y);
    if (AModifier) SimulateKeyDown(AModifier);
    SimulateClick(AButton, p);
    if (AModifier) SimulateKeyUp(AModifier);
    Pump();
  }
};

// An unfocused cell clicked: the record and item take the focus; only a plain left click opens the
// editor (the immediate editor is on by default), and not when the view's handler took the click.
TEST_F(CxGridCellClickOpensEditorTest, ClickOnAnUnfocusedCell) {
  bool handle = false;
  int clicks = 0;
  TMouseButton button = mbMiddle;
  view_->OnCellClick = [&](TcxCustomGridTableView*, TcxGridTableDataCellViewInfo* ACell, TMouseButton AButton,
                           TShiftState, bool& AHandled) {
    ++clicks;
    EXPECT_EQ(ACell->Item(), Column(u"CITY"));
    button = AButton;
    AHandled = handle;
  };
  const struct {
    const char* name;
    TSimButton button;
    UINT modifier;
    bool handled;
    bool opens;
  } cases[] = {
      {"plain", TSimButton::Left, 0, false, true},        {"shift", TSimButton::Left, VK_SHIFT, false, false},
      {"ctrl", TSimButton::Left, VK_CONTROL, false, false}, {"right", TSimButton::Right, 0, false, false},
      {"handled", TSimButton::Left, 0, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Controller()->EditingController()->HideEditor(false);
    Controller()->SetFocusedItem(Column(u"SURNAME"));
    view_->DataController()->ChangeFocusedRowIndex(1);
    Pump();
    ASSERT_FALSE(Editing());
    handle = c.handled;
    clicks = 0;
    ClickCell(3, u"CITY", c.button, c.modifier);
    EXPECT_EQ(Editing(), c.opens);
    EXPECT_EQ(Controller()->FocusedItem(), Column(u"CITY"));
    // The handler hears every click, with its button.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button, c.button == TSimButton::Left ? mbLeft : mbRight);
    Advance(GetDoubleClickTime() + 50);
    EXPECT_EQ(Editing(), c.opens);
  }
}

// Without the immediate editor: a click on the focused cell opens the editor after the double-click
// time; a click on another cell opens nothing.
TEST_F(CxGridCellClickOpensEditorTest, DelayedEditorWithoutImmediateEditor) {
  view_->OptionsBehavior()->SetImmediateEditor(false);
  ClickCell(3, u"CITY");
  EXPECT_EQ(FocusedRow(), 3);
  Advance(GetDoubleClickTime() + 50);
  EXPECT_FALSE(Editing());
  ClickCell(3, u"CITY");
  EXPECT_FALSE(Editing());
  Advance(GetDoubleClickTime() + 50);
  EXPECT_TRUE(Editing());
}

}  // namespace grid_cell_click_opens_editor
