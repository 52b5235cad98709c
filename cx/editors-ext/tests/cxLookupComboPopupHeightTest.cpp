// The height of a lookup combo box's open list: whole rows for the records the typed text leaves
// (at most DropDownRows), following the typing while open, snapped to whole rows when the user
// drags the size grip and kept at the user's height afterwards.
#include "cx/editors-ext/tests/cxLookupComboOnForm.h"
#include "cx/editors/tests/cxEditPopupTestUtil.h"

namespace cx_lookup_combo_popup_height_test {

class CxLookupComboPopupHeightTest : public CxLookupComboOnFormTest {
 protected:
  void SetUp() override {
    CxLookupComboOnFormTest::SetUp();
    MakeList({u"Alpha", u"Bravo", u"Beta", u"Charlie", u"Delta", u"Echo", u"Foxtrot", u"Golf", u"Hotel",
              u"India"});
  }
  TcxLookupDBGrid* Grid() { return combo->Properties()->Grid(); }
  int RowsHigh(int ARows) { return Grid()->GetPopupHeightForRows(ARows); }
};

TEST_F(CxLookupComboPopupHeightTest, OpenListFollowsTheRecordsTheTypingLeaves) {
  ShowCombo();
  Key(VK_DOWN, 4);
  ASSERT_TRUE(combo->DroppedDown());
  EXPECT_EQ(RowsHigh(8), Grid()->ClientHeight()) << "DropDownRows of ten records";

  SimulateText(u"b");
  Pump();
  EXPECT_EQ(RowsHigh(2), Grid()->ClientHeight()) << "two records begin with b";
  SimulateText(u"x");  // matches nothing: the list keeps its last contents
  Pump();
  EXPECT_EQ(RowsHigh(2), Grid()->ClientHeight());

  Key(VK_BACK);
  EXPECT_EQ(u"", combo->Text());
  EXPECT_EQ(RowsHigh(8), Grid()->ClientHeight()) << "every record is back";
}

TEST_F(CxLookupComboPopupHeightTest, GripDragSnapsToWholeRowsAndTheUsersHeightStays) {
  ShowCombo();
  combo->Properties()->SetDropDownSizeable(true);
  Key(VK_DOWN, 4);
  ASSERT_TRUE(combo->DroppedDown());
  const int step = RowsHigh(2) - RowsHigh(1);
  const int header = RowsHigh(1) - step;

  DragPopupGrip(combo->PopupWindow(), 0, -(3 * step) / 2);  // a row and a half less

  const int dragged = Grid()->ClientHeight();
  EXPECT_EQ(0, (dragged - header) % step) << "whole rows only: " << dragged;
  EXPECT_LT(dragged, RowsHigh(8));
  EXPECT_GE(dragged, RowsHigh(6));

  SimulateText(u"b");
  Pump();
  EXPECT_EQ(dragged, Grid()->ClientHeight()) << "the list keeps the height the user gave it";
}

TEST_F(CxLookupComboPopupHeightTest, RowUnderThePointerIsTakenOnlyOnceTheMouseMovesAgain) {
  ShowCombo();
  combo->SetEditValue(1);
  Pump();
  // The pointer rests where the fourth row will be: the list opens under it.
  Key(VK_DOWN, 4);
  const POINT fourth = ListRowPoint(3);
  Key(VK_ESCAPE);
  SimulateMouseMove(fourth);
  Pump();
  Key(VK_DOWN, 4);
  ASSERT_TRUE(combo->DroppedDown());
  TcxCustomDataController* rows = Grid()->DataController();
  EXPECT_EQ(0, rows->GetFocusedRowIndex()) << "the value's row, not the one under the pointer";

  SimulateMouseMove({fourth.x + 1, fourth.y});
  Pump();
  EXPECT_EQ(0, rows->GetFocusedRowIndex()) << "the first move only wakes the list";
  SimulateMouseMove({fourth.x + 2, fourth.y});
  Pump();
  EXPECT_EQ(3, rows->GetFocusedRowIndex());

  Key(VK_ESCAPE);
  EXPECT_EQ(Variant(1), combo->EditValue());
}

}  // namespace cx_lookup_combo_popup_height_test
