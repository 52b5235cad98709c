// Options of the view and of its items that take the focus or the editor away from a cell, or give
// the focus to the first cell that can take it.
#include "cx/grid/cxGridEditingController.h"
#include "cx/grid/cxGridTableController.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"

namespace {

// Switches options of the view and of its columns and checks which item keeps the focus and
// whether its editor stays open. The fixture leaves the same state for each test: plain rows
// shown, the view's site focused and the row at index 1 focused. The tests then read the results
// through the table controller and its editing controller. They do so right after each setter,
// with no Pump between, so an option must take effect before its setter returns.
class CxGridItemFocusOptionsTest : public CxGridDBTableViewTest {
 protected:
  void SetUp() override {
    CxGridDBTableViewTest::SetUp();
    ShowPlainRows(40, 100, 100, 300, 200);
    view_->Site()->SetFocus();
    Pump();
    view_->DataController()->ChangeFocusedRowIndex(1);
  }
  TcxGridTableController* FocusOptionsController() { return view_->Controller(); }
  TcxCustomEdit* FocusOptionsEditor() { return FocusOptionsController()->EditingController()->Edit(); }
  // Needs both an edit and an item being edited, so an edit object left without an editing item
  // counts as closed.
  bool FocusOptionsEditorOpen() {
    TcxCustomEdit* edit = FocusOptionsEditor();
    return edit && FocusOptionsController()->EditingController()->EditingItem() != nullptr;
  }
};

TEST_F(CxGridItemFocusOptionsTest, CellSelectionOffTakesTheFocusFromTheCellAndOnGivesItToTheFirstCell) {
  Column(u"CITY")->SetFocused(true);
  view_->OptionsSelection()->SetCellSelect(false);
  EXPECT_EQ(FocusOptionsController()->FocusedItem(), nullptr);
  EXPECT_FALSE(Column(u"CITY")->CanFocus());
  // Asking for the focus again must be refused while cell selection is off.
  Column(u"CITY")->SetFocused(true);
  EXPECT_EQ(FocusOptionsController()->FocusedItem(), nullptr);

  // ID can no longer take the focus, so switching cell selection on must pass over it and land on
  // SURNAME, not return to CITY.
  Column(u"ID")->Options()->SetFocusing(false);
  view_->OptionsSelection()->SetCellSelect(true);
  EXPECT_EQ(FocusOptionsController()->FocusedItem(), Column(u"SURNAME"));
}

TEST_F(CxGridItemFocusOptionsTest, AShownItemTakesTheFocusOnlyWhenNoItemHasIt) {
  for (const char16_t* field : {u"ID", u"SURNAME", u"CITY"}) Column(field)->SetVisible(false);
  EXPECT_EQ(FocusOptionsController()->FocusedItem(), nullptr);
  Column(u"CITY")->SetVisible(true);
  EXPECT_EQ(FocusOptionsController()->FocusedItem(), Column(u"CITY"));
  Column(u"ID")->SetVisible(true);
  EXPECT_EQ(FocusOptionsController()->FocusedItem(), Column(u"CITY"));
}

TEST_F(CxGridItemFocusOptionsTest, EditingSwitchedOffClosesTheOpenEditorAndKeepsItClosed) {
  struct TCase {
    const char* what;
    bool viewOption;  // else the column's
  };
  const TCase cases[] = {{"the column's option", false}, {"the view's option", true}};
  const auto setEditing = [this](const TCase& c, bool AOn) {
    if (c.viewOption)
      view_->OptionsData()->SetEditing(AOn);
    else
      Column(u"SURNAME")->Options()->SetEditing(AOn);
  };
  for (const TCase& c : cases) {
    Column(u"SURNAME")->SetEditing(true);
    ASSERT_TRUE(Column(u"SURNAME")->Editing()) << c.what;
    ASSERT_TRUE(FocusOptionsEditorOpen()) << c.what;
    setEditing(c, false);
    EXPECT_FALSE(Column(u"SURNAME")->Editing()) << c.what;
    EXPECT_FALSE(Column(u"SURNAME")->CanEdit()) << c.what;
    Column(u"SURNAME")->SetEditing(true);
    EXPECT_FALSE(Column(u"SURNAME")->Editing()) << c.what;
    // Restored for the next case, whose first SetEditing would otherwise be refused.
    setEditing(c, true);
    EXPECT_TRUE(Column(u"SURNAME")->CanEdit()) << c.what;
  }
  // Another column's option leaves the editor open.
  Column(u"SURNAME")->SetEditing(true);
  Column(u"CITY")->Options()->SetEditing(false);
  EXPECT_TRUE(Column(u"SURNAME")->Editing());
}

}  // namespace
