// A text editor in a grid cell: the keys that move between rows, with the editor showing an edit field
// and without one, and the keys that stay inside the edit field.
#include <gtest/gtest.h>

#include "cx/editors/cxTextEdit.h"
#include "cx/grid/cxGridEditingController.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"
#include "platform/win/Input.h"

namespace {

// Puts the focus on a surname cell, with or without an open editor, sends one key at a time and
// checks where it went: the focused row is read from the data controller, the caret from the edit
// itself. StartAt comes first in each test, as the keys act on the focused cell.
class GridTextEditInplace : public CxGridDBTableViewTest {
 protected:
  void SetUp() override {
    CxGridDBTableViewTest::SetUp();
    AddNumberedPeople();
    ShowPlainRows(40, 100, 80, 360, 240);
  }
  TcxGridEditingController* Editing() { return view_->Controller()->EditingController(); }
  int FocusedRow() { return view_->DataController()->GetFocusedRowIndex(); }
  // The surname cell of ARow focused, its editor open when AEditing.
  void StartAt(int ARow, bool AEditing) {
    FocusCell(ARow, u"SURNAME");
    if (!AEditing) return;
    OpenEditor();
  }
  void OpenEditor() {
    Column(u"SURNAME")->SetEditing(true);
    Pump();
    ASSERT_TRUE(Editing()->IsEditing());
    // Tests cast Edit() to TcxCustomTextEdit unchecked, relying on this. A failed ASSERT leaves
    // only this helper, so callers wrap StartAt in ASSERT_NO_FATAL_FAILURE to stop as well.
    ASSERT_NE(dynamic_cast<TcxCustomTextEdit*>(Editing()->Edit()), nullptr);
  }
};

struct RowKey {
  const char* name;
  UINT key;
  // Row indexes count from 0; at the first and last rows, 0 and 29, endRow equals startRow.
  int startRow;
  int endRow;
};

class GridTextEditRowKey : public GridTextEditInplace,
                           public testing::WithParamInterface<std::tuple<RowKey, bool>> {};

TEST_P(GridTextEditRowKey, MovesTheFocusedRowWithOrWithoutTheEditor) {
  const auto& [c, editing] = GetParam();
  ASSERT_NO_FATAL_FAILURE(StartAt(c.startRow, editing));
  Key(c.key);
  EXPECT_EQ(FocusedRow(), c.endRow);
  EXPECT_EQ(Column(u"SURNAME")->Focused(), true);
}

// Four keys times two editor states give eight tests.
INSTANTIATE_TEST_SUITE_P(Keys, GridTextEditRowKey,
                         testing::Combine(testing::Values(RowKey{"Down", VK_DOWN, 2, 3}, RowKey{"Up", VK_UP, 2, 1},
                                                          RowKey{"UpAtTheTop", VK_UP, 0, 0},
                                                          RowKey{"DownAtTheEnd", VK_DOWN, 29, 29}),
                                          testing::Bool()),
                         [](const auto& info) {
                           // Both parameters go into the name to keep it unique, as in
                           // UpAtTheTopNotEditing.
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) ? "Editing" : "NotEditing");
                         });

TEST_F(GridTextEditInplace, LeftAndRightMoveTheCaretInsideTheEditField) {
  ASSERT_NO_FATAL_FAILURE(StartAt(2, true));
  auto* edit = static_cast<TcxCustomTextEdit*>(Editing()->Edit());
  // Home puts the caret at 0 wherever opening the editor left it, so Right must give exactly 1 and
  // Left 0 again.
  Key(VK_HOME);
  Key(VK_RIGHT);
  EXPECT_EQ(edit->SelStart(), 1);
  EXPECT_TRUE(Column(u"SURNAME")->Focused()) << "Right inside the text stays in the cell";
  Key(VK_LEFT);
  EXPECT_EQ(edit->SelStart(), 0);
  EXPECT_TRUE(Column(u"SURNAME")->Focused());
}

}  // namespace
