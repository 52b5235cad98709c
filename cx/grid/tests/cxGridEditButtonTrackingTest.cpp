// Editor buttons in the cells of a people view over SQLite: which records show them, the button
// under the cursor hot and back to normal (its pixels as before) when the cursor moves off it or
// leaves the cell, and a press on a button of an unfocused record opening its editor at once; driven
// by simulated input.
#include "cx/editors/cxComboBox.h"
#include "cx/grid/cxGridEditingController.h"
#include "cx/grid/cxGridTableController.h"
#include "cx/grid/cxGridTableRowViewInfo.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"
#include "platform/display/testing/CheckedScreens.h"

#include <vector>

// Follows the drop-down button of the CITY combo column through simulated mouse moves and presses,
// reading both the state held in the view infos and the pixels on screen. SetUp makes the view
// show buttons in every record, and the helpers go from a row and field to the cell, its edit and
// its first button. They look these up anew on each call, so a test sees the current layout after
// a move or an option change and holds on only to copied rectangles and pixels.
class CxGridEditButtonTrackingTest : public CxGridDBTableViewTest {
 protected:
  void SetUp() override {
    CxGridDBTableViewTest::SetUp();
    view_->OptionsView()->SetShowEditButtons(gsebAlways);
    ShowPlainRows(40, 100, 120, 400, 240);
    Column(u"CITY")->SetPropertiesClassName(u"TcxComboBoxProperties");
    Pump();
  }

  TcxGridDataCellViewInfo* Cell(int ARow, const char16_t* AField) {
    auto* rows = static_cast<TcxGridTableViewInfo*>(view_->ViewInfo())->RowsViewInfo();
    return static_cast<TcxGridDataCellViewInfo*>(rows->Items(ARow)->GetCellViewInfoByItem(Column(AField)));
  }
  // Null means that the cell shows no button, which is how the tests tell whether a record has
  // one.
  TcxEditButtonViewInfo* CityButton(int ARow) {
    TcxCustomEditViewInfo* edit = Cell(ARow, u"CITY")->EditViewInfo();
    return edit->ButtonCount() == 0 ? nullptr : edit->Button(0);
  }
  // The row must be showing its button, as there is no null check here. A button from 100 to 117
  // across gives 108.
  POINT ButtonCentre(int ARow) {
    const RECT r = CityButton(ARow)->Bounds;
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  std::vector<TColor> PixelsOf(const RECT& R) { return ScreenPixels(view_->Site(), R); }
};

TEST_F(CxGridEditButtonTrackingTest, TheButtonUnderTheCursorIsDrawnHotUntilTheCursorLeavesIt) {
  ASSERT_NE(CityButton(2), nullptr) << "every record shows the combo's button";
  const RECT button = CityButton(2)->Bounds;
  // Taken before the mouse comes near, as the reference for both ways of leaving the button.
  const std::vector<TColor> normal = PixelsOf(button);
  EXPECT_EQ(CityButton(2)->State, ebsNormal);

  const POINT centre = ButtonCentre(2);
  MoveTo(view_->Site(), centre.x, centre.y);
  ASSERT_NE(CityButton(2), nullptr);
  EXPECT_EQ(CityButton(2)->State, ebsSelected) << "hot under the cursor";
  EXPECT_EQ(CityButton(3)->State, ebsNormal) << "the next record's button is not";
  EXPECT_TRUE(KeepCheckedScreen("hot"));

  // Off the button but still in the cell, then out of the cell into the next record's surname.
  const RECT cell = Cell(2, u"CITY")->Bounds;
  MoveTo(view_->Site(), cell.left + 4, centre.y);
  EXPECT_EQ(CityButton(2)->State, ebsNormal);
  EXPECT_EQ(PixelsOf(button), normal);
  // Back onto the button, so that the second way of leaving also starts from the hot state.
  MoveTo(view_->Site(), centre.x, centre.y);
  ASSERT_EQ(CityButton(2)->State, ebsSelected);
  const RECT surname = Cell(3, u"SURNAME")->Bounds;
  MoveTo(view_->Site(), surname.left + 4, surname.top + 4);
  // Going to another cell needs time to pass before the hot state is dropped, whereas the move
  // within the cell above was checked with no wait.
  Advance(20);
  EXPECT_EQ(CityButton(2)->State, ebsNormal) << "leaving the cell takes the hot state away, on the tracking timer";
  EXPECT_EQ(PixelsOf(button), normal);
  EXPECT_TRUE(KeepCheckedScreen("left"));
}

TEST_F(CxGridEditButtonTrackingTest, WhichRecordsShowButtonsFollowsTheViewAndTheColumn) {
  // Row 0 stands for the focused record and row 2 for an unfocused one in the cases below, so the
  // focus must start here.
  ASSERT_EQ(view_->Controller()->FocusedRecordIndex(), 0);
  struct Case {
    TcxGridShowEditButtons view;
    TcxGridItemShowEditButtons column;
    bool focused, unfocused;
  };
  // A column left at isebDefault follows the view, and any other column setting here overrides it:
  // gsebNever with isebAlways still shows the button in both records.
  const Case cases[] = {
      {gsebAlways, isebDefault, true, true},     {gsebForFocusedRecord, isebDefault, true, false},
      {gsebNever, isebDefault, false, false},    {gsebNever, isebAlways, true, true},
      {gsebAlways, isebNever, false, false},
  };
  for (const Case& c : cases) {
    // Both options are set in each pass, so no case inherits a setting from the one before.
    view_->OptionsView()->SetShowEditButtons(c.view);
    Column(u"CITY")->Options()->SetShowEditButtons(c.column);
    Pump();
    SCOPED_TRACE(testing::Message() << "view " << c.view << ", column " << c.column);
    EXPECT_EQ(CityButton(0) != nullptr, c.focused);
    EXPECT_EQ(CityButton(2) != nullptr, c.unfocused);
    EXPECT_EQ(Cell(2, u"CITY")->HotTrack(), c.unfocused) << "a cell tracks the mouse when it shows buttons";
  }
}

TEST_F(CxGridEditButtonTrackingTest, APressOnAButtonOfAnotherRecordOpensItsEditorAtOnce) {
  // Kept for the release too, since the press opens an editor over the cell and the button need
  // not be found again.
  const POINT centre = ButtonCentre(2);
  MoveTo(view_->Site(), centre.x, centre.y);
  Down(view_->Site(), centre.x, centre.y);
  EXPECT_EQ(view_->Controller()->FocusedRecordIndex(), 2);
  EXPECT_EQ(view_->Controller()->FocusedItem(), Column(u"CITY"));
  TcxGridEditingController* editing = view_->Controller()->EditingController();
  // Checked before the mouse button is released, because an editor opening only on release would
  // otherwise pass as well. The one press has moved the focus to the record and opened the editor.
  ASSERT_TRUE(editing->IsEditing()) << "the editor of a cell showing buttons opens on the press";
  Up(view_->Site(), centre.x, centre.y);
  EXPECT_TRUE(KeepCheckedScreen());
}
