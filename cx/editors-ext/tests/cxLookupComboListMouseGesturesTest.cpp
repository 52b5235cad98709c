// The lookup combo box's drop-down list worked with the mouse: the row under a pointer that was
// already there when the list opened, a press dragged below the rows and held, a release outside
// the rows, and the owner hidden in the middle of the drag.
#include <gtest/gtest.h>

#include "cx/editors-ext/tests/cxLookupComboOnForm.h"

namespace {

// Key values run one ahead of row indexes here: row 0 is "r01" with key 1, and row 3 is "r04" with
// key 4.
class LookupComboListMouseTest : public CxLookupComboOnFormTest {
 protected:
  void SetUp() override {
    CxLookupComboOnFormTest::SetUp();
    MakeList({u"r01", u"r02", u"r03", u"r04", u"r05", u"r06", u"r07", u"r08", u"r09", u"r10", u"r11", u"r12",
              u"r13", u"r14", u"r15"});
    ShowCombo();
    // Five visible rows out of fifteen leave the list something to scroll, which the drag tests
    // depend on.
    combo->Properties()->SetDropDownRows(5);
    combo->SetEditValue(1);
    Pump();
  }
  TcxLookupDBGrid* Grid() { return combo->Properties()->Grid(); }
  void Open() {
    Key(VK_DOWN, 4);
    ASSERT_TRUE(combo->DroppedDown());
  }
  void MoveToScreen(POINT P) {
    SimulateMouseMove(P);
    Pump();
  }
};

}  // namespace

TEST_F(LookupComboListMouseTest, PointerAlreadyOverTheOpeningListFocusesARowOnlyOnItsSecondMove) {
  // The pointer rests where the list's third row will be.
  Open();
  // A row's screen point can be measured only while the list is open, so the list is opened once
  // for that and closed again before the pointer is put there.
  const POINT third = ListRowPoint(2);
  Key(VK_ESCAPE);
  ASSERT_FALSE(combo->DroppedDown());
  MoveToScreen(third);
  Open();
  ASSERT_EQ(Grid()->FocusedRowIndex(), 0);
  // The first move after the opening leaves the focus on the chosen row 0; the next one focuses
  // row 2. Each move shifts by a pixel so that the position really changes.
  MoveToScreen(POINT{third.x + 1, third.y});
  EXPECT_EQ(Grid()->FocusedRowIndex(), 0);
  MoveToScreen(POINT{third.x + 2, third.y});
  EXPECT_EQ(Grid()->FocusedRowIndex(), 2);
  Key(VK_ESCAPE);
  EXPECT_EQ(combo->EditValue(), Variant(1));
}

TEST_F(LookupComboListMouseTest, PressDraggedBelowScrollsByTimerAndReleaseOutsideTakesNothing) {
  Open();
  const POINT first = ListRowPoint(0);
  MoveToScreen(first);
  // The second move is needed because the first one over a freshly opened list does not focus a
  // row.
  MoveToScreen(POINT{first.x + 1, first.y});
  SimulateMouseDown(TSimButton::Left, POINT{first.x + 1, first.y});
  Pump();
  ASSERT_TRUE(Grid()->IsPressedOnRows());
  const RECT client = Grid()->ClientRect();
  const POINT below = Grid()->ClientToScreen(POINT{20, client.bottom + 10});
  MoveToScreen(below);
  ASSERT_EQ(Grid()->AutoScrollDirection(), 2);
  const int top = Grid()->TopRowIndex();
  // The pointer stays still from here on, so a greater top row can come only from the passing of
  // time while the button is held.
  Advance(200);
  EXPECT_GT(Grid()->TopRowIndex(), top);
  SimulateMouseUp(TSimButton::Left, below);
  Pump();
  EXPECT_FALSE(combo->DroppedDown());
  EXPECT_EQ(Grid()->AutoScrollDirection(), 0);
  EXPECT_EQ(combo->EditValue(), Variant(1));
  EXPECT_EQ(combo->Text(), u"r01");
}

TEST_F(LookupComboListMouseTest, ReleaseOverARowTakesIt) {
  Open();
  const POINT fourth = ListRowPoint(3);
  MoveToScreen(fourth);
  MoveToScreen(POINT{fourth.x + 1, fourth.y});
  SimulateClick(TSimButton::Left, POINT{fourth.x + 1, fourth.y});
  Pump();
  EXPECT_FALSE(combo->DroppedDown());
  EXPECT_EQ(combo->EditValue(), Variant(4));
  EXPECT_EQ(combo->Text(), u"r04");
}

TEST_F(LookupComboListMouseTest, OwnerHiddenInTheMiddleOfADragStopsScrollingAndClosesTheList) {
  Open();
  const POINT first = ListRowPoint(0);
  MoveToScreen(first);
  MoveToScreen(POINT{first.x + 1, first.y});
  SimulateMouseDown(TSimButton::Left, POINT{first.x + 1, first.y});
  Pump();
  const RECT client = Grid()->ClientRect();
  MoveToScreen(Grid()->ClientToScreen(POINT{20, client.bottom + 10}));
  ASSERT_EQ(Grid()->AutoScrollDirection(), 2);
  // The button is still down when the owner goes, so closing the list must also end the press and
  // the scrolling.
  form->Hide();
  Pump();
  EXPECT_FALSE(combo->DroppedDown());
  EXPECT_EQ(Grid()->AutoScrollDirection(), 0);
  EXPECT_FALSE(Grid()->IsPressedOnRows());
  const int top = Grid()->TopRowIndex();
  Advance(200);
  EXPECT_EQ(Grid()->TopRowIndex(), top);
  // The late release reaches a list that is already closed and must not take a row: the value
  // stays 1.
  SimulateMouseUp(TSimButton::Left, POINT{5, 5});
  Pump();
  EXPECT_EQ(combo->EditValue(), Variant(1));
}
