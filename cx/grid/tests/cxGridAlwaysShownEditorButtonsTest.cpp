// An editor always shown on the focused cell, in a column whose cells show their edit buttons in
// every record: each record gets its editor anew instead of the open one moving along.
#include "cx/grid/tests/cxGridControllerTestUtil.h"

class CxGridAlwaysShownEditorButtonsTest : public CxGridControllerTest {};

TEST_F(CxGridAlwaysShownEditorButtonsTest, AColumnShowingButtonsInEveryRecordReopensTheEditorOnTheNextRecord) {
  struct Case {
    TcxGridItemShowEditButtons buttons;
    bool reopened;
  };
  for (const Case& c : {Case{isebDefault, false}, Case{isebNever, false}, Case{isebAlways, true}}) {
    SCOPED_TRACE(static_cast<int>(c.buttons));
    Column(u"SURNAME")->Options()->SetShowEditButtons(c.buttons);
    Controller()->SetFocusedItem(Column(u"SURNAME"));
    view_->OptionsBehavior()->SetAlwaysShowEditor(true);
    Controller()->FocusRecord(1);
    Key(VK_DOWN);
    ASSERT_TRUE(Editing()->IsEditing());
    const HWND window = Editing()->Edit()->Handle();
    Key(VK_DOWN);
    EXPECT_EQ(FocusedRow(), 3);
    ASSERT_TRUE(Editing()->IsEditing());
    EXPECT_EQ(VarToStr(Editing()->Edit()->EditValue()), u"Zotov");
    // A closed editor loses its window; one that moved along keeps it.
    EXPECT_EQ(Editing()->Edit()->Handle() != window, c.reopened);
    view_->OptionsBehavior()->SetAlwaysShowEditor(false);
    Editing()->HideEditor(false);
    Pump();
  }
}
