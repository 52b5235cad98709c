// What the grid's data controller asks of its view (items, texts, selectable rows, the editor) and
// how its focus and selection notifications reach the view's events.
#include "cx/grid/cxGridEditingController.h"
#include "cx/grid/cxGridRows.h"
#include "cx/grid/cxGridTableController.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"

namespace {

class CxGridDataControllerAnswersTest : public CxGridDBTableViewTest {
 protected:
  TcxGridDBDataController* DC() { return view_->DataController(); }
};

TEST_F(CxGridDataControllerAnswersTest, ItemsAreFoundByIndexNamedByCaptionAndNumberedByID) {
  TcxGridDBColumn* city = Column(u"CITY");
  city->SetCaption(u"Town");
  EXPECT_EQ(DC()->GetItem(city->Index()), city);
  EXPECT_EQ(DC()->GetItemID(city), city->ID());
  EXPECT_EQ(StringToUtf8(DC()->GetItemDisplayName(city)), "Town");

  // Only table items have an ID: anything else, or nothing, is -1.
  TObject other;
  EXPECT_EQ(DC()->GetItemID(&other), -1);
  EXPECT_EQ(DC()->GetItemID(view_), -1);
  EXPECT_EQ(DC()->GetItemID(nullptr), -1);
}

TEST_F(CxGridDataControllerAnswersTest, TheColumnsHandlerHasTheLastWordOnACellsText) {
  TcxGridDBColumn* city = Column(u"CITY");
  std::vector<int> asked;
  city->OnGetDisplayText = [&](TcxCustomGridTableItem* Sender, int ARecordIndex, String& AText) {
    EXPECT_EQ(Sender, city);
    asked.push_back(ARecordIndex);
    if (AText == u"Oslo") AText = u"Oslo (capital)";
  };
  const std::vector<std::string> expected{"Oslo (capital)", "Tver", "Oslo (capital)", "Omsk", "Oslo (capital)"};
  EXPECT_EQ(RowTexts(u"CITY"), expected);
  EXPECT_EQ(asked.size(), 5u);
  // The other columns are left alone.
  EXPECT_EQ(RowTexts(u"SURNAME").front(), "Orlova");
}

TEST_F(CxGridDataControllerAnswersTest, TheViewsHandlerDecidesWhichRowsMayBeSelected) {
  view_->OptionsSelection()->SetMultiSelect(true);
  std::vector<int> asked;
  view_->OnCanSelectRecord = [&](TcxCustomGridTableView* Sender, TcxCustomGridRecord* ARecord, bool& AAllow) {
    EXPECT_EQ(Sender, view_);
    ASSERT_NE(ARecord, nullptr);
    asked.push_back(ARecord->Index());
    EXPECT_TRUE(AAllow);  // preset
    AAllow = ARecord->Index() != 1;
  };
  int selectionEvents = 0;
  view_->OnSelectionChanged = [&](TcxCustomGridTableView* Sender) {
    EXPECT_EQ(Sender, view_);
    ++selectionEvents;
  };
  DC()->ChangeRowSelection(0, true);
  DC()->ChangeRowSelection(1, true);
  DC()->ChangeRowSelection(2, true);
  EXPECT_TRUE(DC()->IsRowSelected(0));
  EXPECT_FALSE(DC()->IsRowSelected(1));
  EXPECT_TRUE(DC()->IsRowSelected(2));
  EXPECT_EQ(asked, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(selectionEvents, 2);  // the refused row changed nothing

  view_->OnCanSelectRecord = nullptr;
  DC()->ChangeRowSelection(1, true);
  EXPECT_TRUE(DC()->IsRowSelected(1));
  EXPECT_EQ(selectionEvents, 3);
}

TEST_F(CxGridDataControllerAnswersTest, TheFocusedRecordEventNamesTheRecordsLeftAndReached) {
  std::vector<std::pair<int, int>> moves;
  people_->Close();
  view_->OnFocusedRecordChanged = [&](TcxCustomGridTableView* Sender, TcxCustomGridRecord* APrev,
                                      TcxCustomGridRecord* AFocused, bool) {
    EXPECT_EQ(Sender, view_);
    moves.emplace_back(APrev ? APrev->Index() : -1, AFocused ? AFocused->Index() : -1);
  };
  // Opening focuses the first record: nothing was focused before.
  people_->Open();
  DC()->ChangeFocusedRowIndex(3);
  DC()->ChangeFocusedRowIndex(1);
  EXPECT_EQ(moves, (std::vector<std::pair<int, int>>{{-1, 0}, {0, 3}, {3, 1}}));
  // The first focused row became the anchor of a later range selection.
  EXPECT_EQ(DC()->GetSelectionAnchorRowIndex(), 0);
}

TEST_F(CxGridDataControllerAnswersTest, AFieldAskingForItsControlOpensTheEditorOfItsColumn) {
  ShowPlainRows(40, 100, 100, 300, 200);
  view_->Site()->SetFocus();
  Pump();
  DC()->ChangeFocusedRowIndex(2);
  TcxGridDBColumn* surname = Column(u"SURNAME");
  TcxGridEditingController* editing = view_->Controller()->EditingController();
  bool done = false;
  DC()->FocusControl(surname->Index(), done);
  EXPECT_TRUE(done);
  EXPECT_TRUE(surname->Editing());
  EXPECT_TRUE(surname->Focused());
  ASSERT_NE(editing->Edit(), nullptr);
  EXPECT_EQ(StringToUtf8(VarToStr(editing->Edit()->EditValue())), "Abramov");

  // The dataset asks through the field, as a failed check of a posted value does.
  surname->SetEditing(false);
  people_->FieldByName(u"CITY")->FocusControl();
  EXPECT_TRUE(Column(u"CITY")->Editing());
  ASSERT_NE(editing->Edit(), nullptr);
  EXPECT_EQ(StringToUtf8(VarToStr(editing->Edit()->EditValue())), "Oslo");

  // A column that may not be edited is not: Done says so.
  Column(u"CITY")->SetEditing(false);
  Column(u"ID")->Options()->SetEditing(false);
  done = true;
  DC()->FocusControl(Column(u"ID")->Index(), done);
  EXPECT_FALSE(done);
  EXPECT_FALSE(Column(u"ID")->Editing());
}

TEST_F(CxGridDataControllerAnswersTest, AnOpenEditorShowsTheValueTheDatasetChangedUnderIt) {
  // An editor shown always stays open while the dataset posts the record.
  view_->OptionsBehavior()->SetAlwaysShowEditor(true);
  ShowPlainRows(40, 100, 100, 300, 200);
  view_->Site()->SetFocus();
  Pump();
  DC()->ChangeFocusedRowIndex(2);
  Column(u"SURNAME")->SetEditing(true);
  TcxGridEditingController* editing = view_->Controller()->EditingController();
  ASSERT_NE(editing->Edit(), nullptr);
  ASSERT_EQ(StringToUtf8(VarToStr(editing->Edit()->EditValue())), "Abramov");

  // The program writes the record through the dataset itself.
  ASSERT_EQ(StringToUtf8(people_->FieldByName(u"SURNAME")->AsString()), "Abramov");
  people_->Edit();
  people_->FieldByName(u"SURNAME")->SetAsString(u"Abramova");
  people_->Post();
  Pump();
  EXPECT_EQ(RowTexts(u"SURNAME")[2], "Abramova");
  ASSERT_NE(editing->Edit(), nullptr);
  EXPECT_EQ(StringToUtf8(VarToStr(editing->Edit()->EditValue())), "Abramova");
}

}  // namespace
