// The keys a master row takes for its expansion (numpad plus, minus and multiply, Left and Right)
// belong to the cell's editor while it is open: they type and move the caret there and leave the
// row as it was. Shift+Enter on a cell does not open its editor.
#include <gtest/gtest.h>

#include "cx/editors/cxTextEdit.h"
#include "cx/grid/cxGridEditingController.h"
#include "cx/grid/cxGridRows.h"
#include "cx/grid/cxGridTableController.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"

namespace cx_grid_master_row_keys_while_editing_test {

class GridMasterRowKeysWhileEditing : public CxGridDBTableViewTest {
 protected:
  void SetUp() override {
    CxGridDBTableViewTest::SetUp();
    AddEducationDetail();
    ShowLaidOut(400, 300);
    FocusCell(0, u"SURNAME");
  }
  TcxCustomGridRecord* Master() {
    return static_cast<TcxCustomGridTableViewData*>(view_->ViewData())->Records(0);
  }
  TcxGridEditingController* Editing() { return view_->Controller()->EditingController(); }
  TcxCustomTextEdit* Editor() { return dynamic_cast<TcxCustomTextEdit*>(Editing()->Edit()); }
};

TEST_F(GridMasterRowKeysWhileEditing, ExpansionKeysTypeAndMoveTheCaretInTheOpenEditor) {
  for (bool expanded : {false, true}) {
    SCOPED_TRACE(expanded ? "expanded" : "collapsed");
    Master()->SetExpanded(expanded);
    Pump();
    ASSERT_TRUE(Master()->Expandable());
    Key('A');
    ASSERT_TRUE(Editing()->IsEditing());
    ASSERT_NE(Editor(), nullptr);
    Key(VK_ADD);
    Key(VK_SUBTRACT);
    Key(VK_MULTIPLY);
    EXPECT_EQ(StringToUtf8(Editor()->Text()), "a+-*");
    EXPECT_EQ(Master()->Expanded(), expanded);
    Key(VK_LEFT);
    Key(VK_LEFT);
    EXPECT_EQ(Editor()->SelStart(), 2) << "Left moves the caret";
    Key(VK_RIGHT);
    EXPECT_EQ(Editor()->SelStart(), 3);
    EXPECT_TRUE(Editing()->IsEditing());
    EXPECT_EQ(Master()->Expanded(), expanded) << "the row stays as it was";
    Key(VK_ESCAPE);
    ASSERT_FALSE(Editing()->IsEditing());
  }
}

TEST_F(GridMasterRowKeysWhileEditing, ShiftEnterOnACellLeavesItsEditorClosed) {
  Key(VK_RETURN, 1);  // Shift
  EXPECT_FALSE(Editing()->IsEditing());
  Key(VK_RETURN);
  EXPECT_TRUE(Editing()->IsEditing());
}

}  // namespace cx_grid_master_row_keys_while_editing_test
