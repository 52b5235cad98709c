// The new-item row shows selected while it is the active row, like a focused data row, and stops
// when the focus leaves it; on the screen, without a new layout in between.
#include "cx/grid/cxGridRows.h"
#include "cx/grid/cxGridTableRowViewInfo.h"
#include "cx/grid/tests/cxGridShownTable.h"

class CxGridNewItemRowShownSelectedTest : public CxShownTableTest {
 protected:
  void SetUp() override {
    CxShownTableTest::SetUp();
    ShowTable(2, {{u"a1", u"b1"}, {u"a2", u"b2"}}, 400, 300, [this] {
      view_->OptionsView()->SetNewItemRow(true);
      view_->OptionsBehavior()->SetImmediateEditor(false);
    });
  }
  TcxGridRowsViewInfo* Rows() { return ViewInfo()->RowsViewInfo(); }
  TcxGridDataRowViewInfo* DataRow(int AIndex) { return dynamic_cast<TcxGridDataRowViewInfo*>(Rows()->Items(AIndex)); }
  // With InvertSelect a selected row shows its cells but the focused one in the selection colour:
  // the second cell's colour tells whether the row shows selected.
  TColor SecondCellColour(TcxGridDataRowViewInfo* ARow) {
    const RECT cell = ARow->Cells(1)->Bounds;
    return ColorToRGB(ScreenPixel(view_->Site(), cell.right - 4, cell.top + 3));
  }
  void ClickFirstCell(TcxGridDataRowViewInfo* ARow) {
    Advance(1000);
    SimulateClick(TSimButton::Left, CentreOnScreen(ARow->Cells(0)->Bounds));
    Pump();
  }
};

TEST_F(CxGridNewItemRowShownSelectedTest, AClickedNewItemRowShowsSelectedAndClickingAwayClearsIt) {
  ClickFirstCell(DataRow(0));
  const TColor selected = SecondCellColour(DataRow(0));
  const TColor plain = SecondCellColour(Rows()->NewItemRow());
  ASSERT_NE(selected, plain);

  ClickFirstCell(Rows()->NewItemRow());
  ASSERT_TRUE(view_->DataController()->NewItemRowFocused());
  EXPECT_EQ(SecondCellColour(Rows()->NewItemRow()), selected) << "the active new-item row";
  EXPECT_EQ(SecondCellColour(DataRow(0)), plain) << "the row left";

  ClickFirstCell(DataRow(1));
  ASSERT_FALSE(view_->DataController()->NewItemRowFocused());
  EXPECT_EQ(SecondCellColour(Rows()->NewItemRow()), plain) << "the new-item row left";
  EXPECT_EQ(SecondCellColour(DataRow(1)), selected);
}

TEST_F(CxGridNewItemRowShownSelectedTest, TheNewItemRecordFocusedByTheProgramShowsSelected) {
  ClickFirstCell(DataRow(0));
  const TColor selected = SecondCellColour(DataRow(0));
  view_->ViewData()->NewItemRecord()->SetFocused(true);
  Pump();
  EXPECT_EQ(SecondCellColour(Rows()->NewItemRow()), selected);
  EXPECT_TRUE(Rows()->NewItemRow()->Selected());
}

TEST_F(CxGridNewItemRowShownSelectedTest, UpFromTheFirstRowReachesTheNewItemRowShownSelected) {
  ClickFirstCell(DataRow(0));
  const TColor selected = SecondCellColour(DataRow(0));
  SimulateKeyPress(VK_UP);
  Pump();
  ASSERT_TRUE(view_->DataController()->NewItemRowFocused());
  EXPECT_EQ(SecondCellColour(Rows()->NewItemRow()), selected);
  SimulateKeyPress(VK_DOWN);
  Pump();
  ASSERT_FALSE(view_->DataController()->NewItemRowFocused());
  EXPECT_NE(SecondCellColour(Rows()->NewItemRow()), selected);
  EXPECT_EQ(SecondCellColour(DataRow(0)), selected);
}
