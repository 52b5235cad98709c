// The new-item row switched off while the user is in it, with its editor open or not: the row goes
// with what was typed into it, no editor is left on it and the keys that follow work on the records.
#include "cx/grid/tests/cxGridShownTable.h"

class CxGridNewItemRowSwitchedOffWhileInUseTest : public CxShownTableTest {
 protected:
  std::vector<std::string> Texts() {
    std::vector<std::string> texts;
    for (int r = 0; r < view_->DataController()->GetRecordCount(); ++r) {
      String text;
      view_->DataController()->GetDisplayText(r, 0, text);
      texts.push_back(StringToUtf8(text));
    }
    return texts;
  }
};

TEST_F(CxGridNewItemRowSwitchedOffWhileInUseTest, TheRowGoesWithItsTypedTextAndTheKeysGoOnWorking) {
  for (const bool typed : {true, false}) {
    SCOPED_TRACE(typed ? "editor open with typed text" : "row focused, no editor");
    ShowTable(1, {{u"a0"}, {u"a1"}}, 400, 300, [&] { view_->OptionsView()->SetNewItemRow(true); });
    view_->DataController()->ChangeFocusedRowIndex(0);
    view_->Columns(0)->SetFocused(true);
    Pump();
    Key(VK_UP);
    ASSERT_TRUE(view_->DataController()->NewItemRowFocused());
    if (typed) {
      Key('Q');
      ASSERT_TRUE(Controller()->IsEditing());
    }

    view_->OptionsView()->SetNewItemRow(false);
    Pump();
    EXPECT_FALSE(Controller()->IsEditing());
    EXPECT_FALSE(view_->DataController()->NewItemRowFocused());
    EXPECT_EQ(view_->ViewData()->NewItemRecord(), nullptr);

    // Before the mend the editor stayed on the freed row and Enter posted into it ("RecordIndex out
    // of range" from the key's handler).
    Key('W');
    Key(VK_RETURN);
    Key(VK_ESCAPE);
    Key(VK_ESCAPE);
    EXPECT_EQ(view_->DataController()->GetRecordCount(), 2);
    Key(VK_DOWN);
    EXPECT_GE(FocusedRecord(), 0);
    EXPECT_EQ(Texts().size(), 2u);
    EXPECT_EQ(Texts()[1], "a1");
    delete form_;
    Forget(form_);
  }
}
