// Tab and Shift+Tab pressed inside a cell's open editor, typed as the user types them: with
// FocusCellOnTab the grid moves the editor to the neighbouring column, otherwise the key leaves the
// grid for the next control; either way the typed value is kept.
#include "cx/grid/cxGridEditingController.h"
#include "cx/grid/cxGridTableController.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"
#include "platform/forms/Forms.h"
#include "platform/forms/StdCtrls.h"
#include "platform/win/Input.h"

class CxGridEditorTabTest : public CxGridDBTableViewTest {
 protected:
  void SetUp() override {
    CxGridDBTableViewTest::SetUp();
    // A control after the grid, where a Tab the grid lets through lands.
    other_ = Add<TEdit>(form_, 10, 220, 100, 22);
    ShowPlainRows(40, 100, 80, 360, 200);
  }
  TcxGridTableController* Controller() { return view_->Controller(); }
  TcxGridEditingController* Editing() { return Controller()->EditingController(); }
  // Types AText into the focused SURNAME cell of the first row, which opens its editor.
  void TypeIntoSurname(const char16_t* AText) {
    view_->Site()->SetFocus();
    Controller()->SetFocusedItem(Column(u"SURNAME"));
    Pump();
    SimulateText(AText);
    Pump();
    ASSERT_TRUE(Editing()->IsEditing());
    ASSERT_EQ(Editing()->EditingItem(), Column(u"SURNAME"));
    ASSERT_TRUE(Editing()->Edit()->Focused());
  }
  TEdit* other_ = nullptr;
};

TEST_F(CxGridEditorTabTest, WithFocusCellOnTabTheKeyMovesTheEditorToTheNeighbouringColumn) {
  view_->OptionsBehavior()->SetFocusCellOnTab(true);
  struct Case {
    UINT modifiers;  // 1: Shift
    const char16_t* next;
  };
  for (const Case& c : {Case{0, u"CITY"}, Case{1, u"ID"}}) {
    SCOPED_TRACE(c.modifiers);
    TypeIntoSurname(u"Zed");
    Key(VK_TAB, c.modifiers);
    EXPECT_EQ(Controller()->FocusedItem(), Column(c.next));
    EXPECT_EQ(view_->DataController()->GetFocusedRowIndex(), 0);
    EXPECT_EQ(RowTexts(u"SURNAME").at(0), "Zed");
    EXPECT_FALSE(other_->Focused());
    if (Editing()->IsEditing()) {
      EXPECT_EQ(Editing()->EditingItem(), Column(c.next));
    }
    Key(VK_ESCAPE);
  }
}

TEST_F(CxGridEditorTabTest, WithoutFocusCellOnTabTheKeyLeavesTheGridKeepingTheTypedValue) {
  view_->OptionsBehavior()->SetFocusCellOnTab(false);
  TypeIntoSurname(u"Zed");
  Key(VK_TAB);
  EXPECT_TRUE(other_->Focused());
  EXPECT_FALSE(Editing()->IsEditing());
  EXPECT_EQ(Controller()->FocusedItem(), Column(u"SURNAME"));
  EXPECT_EQ(RowTexts(u"SURNAME").at(0), "Zed");
  // Nothing was typed into the next control.
  EXPECT_EQ(other_->Text(), u"");
}
