// The view's say over the in-place editor of the SQLite people: an editing handler that refuses a
// cell, and an editor always shown on the focused cell, kept from record to record or reopened.
#include "cx/grid/tests/cxGridControllerTestUtil.h"

class CxGridEditingOptionsTest : public CxGridControllerTest {
 protected:
  void SetUp() override {
    CxGridControllerTest::SetUp();
    Controller()->SetFocusedItem(Column(u"SURNAME"));
    Controller()->FocusRecord(1);
  }
  String EditText() { return Editing()->Edit() ? VarToStr(Editing()->Edit()->EditValue()) : String(u"<closed>"); }
};

TEST_F(CxGridEditingOptionsTest, AnEditingHandlerThatRefusesKeepsTheCellFromBeingEdited) {
  std::vector<TcxCustomGridTableItem*> asked;
  view_->OnEditing = [&](TcxCustomGridTableView*, TcxCustomGridTableItem* AItem, bool& AAllow) {
    asked.push_back(AItem);
    AAllow = AItem != Column(u"CITY");
  };
  Controller()->SetFocusedItem(Column(u"CITY"));
  Key('Q');
  EXPECT_FALSE(Editing()->IsEditing()) << "a typed key opens nothing in the refused cell";
  EXPECT_EQ(people_->FieldByName(u"CITY")->AsString(), u"Tver");
  Controller()->SetFocusedItem(Column(u"SURNAME"));
  Key('Q');
  EXPECT_TRUE(Editing()->IsEditing());
  EXPECT_EQ(Editing()->EditingItem(), Column(u"SURNAME"));
  EXPECT_NE(std::find(asked.begin(), asked.end(), Column(u"CITY")), asked.end());
  EXPECT_EQ(asked.back(), Column(u"SURNAME"));
}

// With the editor always shown, a move to the next record keeps the open editor and only reloads its
// value; a view with an editing handler closes it and asks again for the next record's cell.
TEST_F(CxGridEditingOptionsTest, AnAlwaysShownEditorFollowsTheFocusedRecord) {
  for (bool handler : {false, true}) {
    int asked = 0;
    view_->OnEditing = nullptr;
    if (handler) view_->OnEditing = [&](TcxCustomGridTableView*, TcxCustomGridTableItem*, bool&) { ++asked; };
    view_->OptionsBehavior()->SetAlwaysShowEditor(true);
    Controller()->FocusRecord(1);
    Key(VK_DOWN);
    ASSERT_TRUE(Editing()->IsEditing()) << "handler " << handler << ": the focused cell shows its editor";
    EXPECT_EQ(EditText(), u"Abramov");
    const int askedBefore = asked;
    const HWND window = Editing()->Edit()->Handle();
    Key(VK_DOWN);
    EXPECT_EQ(FocusedRow(), 3);
    ASSERT_TRUE(Editing()->IsEditing()) << "handler " << handler;
    EXPECT_EQ(EditText(), u"Zotov") << "handler " << handler << ": the next record's value";
    EXPECT_EQ(asked > askedBefore, handler) << "the handler is asked again only when the editor reopens";
    EXPECT_EQ(Editing()->Edit()->Handle() == window, !handler) << "a closed editor's window is made anew";
    view_->OptionsBehavior()->SetAlwaysShowEditor(false);
    Editing()->HideEditor(false);
    Pump();
  }
}
