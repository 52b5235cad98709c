// The focus leaving the grid while the new-item row is focused leaves that row too: what the user
// typed there becomes a record, and a visit without typing adds none.
#include <gtest/gtest.h>

#include "cx/grid/cxGridTableController.h"
#include "cx/grid/tests/cxGridGroupedRowsFixture.h"
#include "platform/forms/StdCtrls.h"

// Puts the focus on the name cell of the new-item row above two records, then moves it to a text
// edit below the grid and checks what became of the row's pending insert. SetUp does the entering,
// so each test begins with that row focused and differs only in what is typed and in how the focus
// goes.
class CxGridNewItemRowLeavingTheGridTest : public CxGridGroupedRowsTest {
 protected:
  void SetUp() override {
    CxGridGroupedRowsTest::SetUp();
    grid_->SetBounds(0, 0, 480, 340);
    // The grid ends at 340 and the edit starts at 350, so a click on the edit cannot land on the
    // grid.
    edit_ = Add<TEdit>(form_, 10, 350, 100, 20);
    view_->OptionsView()->SetNewItemRow(true);
    Fill({{u"A", u"Ann"}, {u"B", u"Bob"}});
    ShowAndFocus();
    // Row 0 must be focused first, because Up enters the new-item row from the topmost record.
    DC()->ChangeFocusedRowIndex(0);
    Pump();
    Key(VK_UP);
    ASSERT_TRUE(NewItemRowFocused());
    view_->Controller()->SetFocusedItem(name_);
    Pump();
  }

  bool NewItemRowFocused() {
    TcxCustomGridRecord* record = view_->Controller()->FocusedRecord();
    return record && record->IsNewItemRecord();
  }

  TEdit* edit_ = nullptr;
};

TEST_F(CxGridNewItemRowLeavingTheGridTest, TypedRecordIsPostedWhenAnotherControlIsClicked) {
  SimulateText(u"Zed");
  Pump();
  Click(edit_, 5, 5);
  ASSERT_TRUE(edit_->Focused());
  EXPECT_FALSE(NewItemRowFocused());
  EXPECT_EQ(DC()->GetRecordCount(), 3);
  EXPECT_GE(RecordNamed(u"Zed"), 0);
  EXPECT_EQ(DC()->GetEditState() & dceInsert, 0);
}

TEST_F(CxGridNewItemRowLeavingTheGridTest, VisitWithoutTypingAddsNoRecord) {
  edit_->SetFocus();
  Pump();
  ASSERT_TRUE(edit_->Focused());
  EXPECT_FALSE(NewItemRowFocused());
  EXPECT_EQ(DC()->GetRecordCount(), 2);
  EXPECT_EQ(DC()->GetEditState(), 0);
}

TEST_F(CxGridNewItemRowLeavingTheGridTest, TextUndoneWithEscAddsNoRecord) {
  SimulateText(u"Z");
  Key(VK_ESCAPE);
  ASSERT_NE(DC()->GetEditState() & dceInsert, 0) << "the row's insert outlives the undone text";
  Click(edit_, 5, 5);
  ASSERT_TRUE(edit_->Focused());
  EXPECT_FALSE(NewItemRowFocused());
  EXPECT_EQ(DC()->GetRecordCount(), 2);
  EXPECT_EQ(DC()->GetEditState(), 0);
}
