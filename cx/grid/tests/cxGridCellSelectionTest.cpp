// Which cells of selected records show selected: the whole row but its focused cell, or only the
// focused cell, or every cell of each selected record with multi-selection; none while the grid has
// no focus and the selection is hidden then. A row index outside the rows gives no record.
#include "cx/grid/cxGridEditingController.h"
#include "cx/grid/cxGridTableController.h"
#include "cx/grid/cxGridRows.h"
#include "cx/grid/tests/cxGridControllerTestUtil.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"

TEST_F(CxGridDBTableViewTest, CellsShowSelectedAsInvertSelectMultiSelectAndHideSelectionSay) {
  TcxCustomGridTableViewData* data = view_->ViewData();
  view_->DataController()->ChangeFocusedRowIndex(1);
  view_->Controller()->SetFocusedItem(Column(u"SURNAME"));
  ASSERT_FALSE(view_->IsControlFocused()) << "the cases below expect a grid without the focus";
  struct Case {
    bool invert, multi, hide;
    int row;
    const char16_t* column;
    bool selected;
  };
  const Case cases[] = {
      {true, false, false, 1, u"SURNAME", false},  // the focused cell of the whole-row selection
      {true, false, false, 1, u"CITY", true},
      {true, false, false, 2, u"CITY", false},  // a record not selected
      {false, false, false, 1, u"SURNAME", true},  // only the focused cell
      {false, false, false, 1, u"CITY", false},
      {false, true, false, 1, u"CITY", true},  // every cell of a selected record
      {false, true, false, 2, u"CITY", true},
      {false, true, false, 3, u"CITY", false},
      {true, true, false, 2, u"SURNAME", true},  // not the focused record: its cell in the focused column too
      {true, false, true, 1, u"CITY", false},   // hidden without the grid's focus
      {false, true, true, 2, u"CITY", false},
  };
  for (const Case& c : cases) {
    view_->OptionsSelection()->SetInvertSelect(c.invert);
    view_->OptionsSelection()->SetMultiSelect(c.multi);
    view_->OptionsSelection()->SetHideSelection(c.hide);
    data->Records(1)->SetSelected(true);
    if (c.multi) data->Records(2)->SetSelected(true);
    ASSERT_TRUE(data->Records(1)->Selected());
    EXPECT_EQ(view_->IsCellDrawnSelected(data->Records(c.row), Column(c.column)), c.selected)
        << "invert " << c.invert << " multi " << c.multi << " hide " << c.hide << " row " << c.row << " "
        << StringToUtf8(c.column);
  }
  EXPECT_FALSE(view_->IsCellDrawnSelected(nullptr, Column(u"CITY")));
}

TEST_F(CxGridDBTableViewTest, AnIndexOutsideTheRowsGivesNoRecordAndMakesNone) {
  TcxCustomGridTableViewData* data = view_->ViewData();
  const int made = data->CreatedRecordCount();
  for (int index : {-1, data->RecordCount(), 1000}) EXPECT_EQ(data->GetRecordByIndex(index), nullptr) << index;
  EXPECT_EQ(data->CreatedRecordCount(), made);
  EXPECT_EQ(data->GetRecordByIndex(data->RecordCount() - 1), data->Records(data->RecordCount() - 1));
}

// With the grid focused the selection shows whatever HideSelection says; the edited cell never does.
TEST_F(CxGridControllerTest, AFocusedGridShowsTheSelectionAndNeverTheEditedCell) {
  Controller()->SetFocusedItem(Column(u"SURNAME"));
  Controller()->FocusRecord(1);
  view_->ViewData()->Records(1)->SetSelected(true);
  ASSERT_TRUE(view_->IsControlFocused());
  view_->OptionsSelection()->SetHideSelection(true);
  // Records are made again when the options change: asked for each time.
  auto cell = [this](const char16_t* AColumn) {
    TcxCustomGridRecord* focused = view_->ViewData()->Records(1);
    EXPECT_TRUE(focused->Selected() && focused->Focused());
    return view_->IsCellDrawnSelected(focused, Column(AColumn));
  };
  EXPECT_TRUE(cell(u"CITY"));
  view_->OptionsSelection()->SetInvertSelect(false);
  EXPECT_TRUE(cell(u"SURNAME"));
  ASSERT_TRUE(Editing()->ShowEditor(Column(u"SURNAME"), false));
  EXPECT_FALSE(cell(u"SURNAME")) << "the edited cell";
  view_->OptionsSelection()->SetMultiSelect(true);
  view_->ViewData()->Records(1)->SetSelected(true);
  EXPECT_FALSE(cell(u"SURNAME")) << "the edited cell, with multi-selection";
  EXPECT_TRUE(cell(u"CITY"));
  Editing()->HideEditor(false);
  EXPECT_TRUE(cell(u"SURNAME"));
}
