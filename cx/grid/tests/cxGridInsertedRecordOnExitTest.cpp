// A record inserted into a shown people view when the focus goes to another control: cancelled
// when nothing was typed into it (unless CancelOnExit is off), kept for posting when something was.
#include "cx/grid/tests/cxGridRecordGesturesTestUtil.h"

TEST_F(CxGridRecordGesturesTest, ARecordInsertedAndLeftEmptyIsCancelledWhenTheFocusLeaves) {
  auto* other = Add<TEdit>(form_, 10, 250, 100, 21);
  Key(VK_DOWN);
  Key(VK_INSERT);
  ASSERT_TRUE(IsInserting());
  ASSERT_EQ(view_->ViewData()->RecordCount(), 31);
  Click(other, 5, 5);
  ASSERT_TRUE(other->Focused());
  EXPECT_FALSE(IsInserting());
  EXPECT_EQ(view_->ViewData()->RecordCount(), 30) << "nothing was typed into it";
  EXPECT_EQ(DatabaseCount(), 30);
}

TEST_F(CxGridRecordGesturesTest, ARecordInsertedAndTypedIntoIsKeptWhenTheFocusLeaves) {
  auto* other = Add<TEdit>(form_, 10, 250, 100, 21);
  Key(VK_INSERT);
  ASSERT_TRUE(IsInserting());
  SimulateText(u"Newman");
  Pump();
  Click(other, 5, 5);
  ASSERT_TRUE(other->Focused());
  EXPECT_TRUE(IsInserting()) << "not cancelled: something was typed";
  EXPECT_EQ(view_->ViewData()->RecordCount(), 31);
  EXPECT_EQ(StringToUtf8(VarToStr(people_->FieldByName(u"SURNAME")->Value())), "Newman");
  const POINT first = CellCentre(3, u"CITY");
  Click(view_->Site(), first.x, first.y);
  EXPECT_FALSE(IsInserting());
  EXPECT_EQ(DatabaseCount(u"SURNAME = 'Newman'"), 1) << "moving to another record posts it";
}

TEST_F(CxGridRecordGesturesTest, CancelOnExitOffKeepsTheEmptyInsertedRecordOpen) {
  view_->OptionsData()->SetCancelOnExit(false);
  auto* other = Add<TEdit>(form_, 10, 250, 100, 21);
  Key(VK_INSERT);
  ASSERT_TRUE(IsInserting());
  Click(other, 5, 5);
  ASSERT_TRUE(other->Focused());
  EXPECT_EQ(view_->ViewData()->RecordCount(), 31) << "the inserted record stays";
}
