// Holding the left button on a row with MouseScroll on and moving inside the rows' height: the
// focus, and a single selection with it, follow the row at the pointer's height wherever the pointer
// is across the row: over the cells, right of the last column, over the indicator.
#include <gtest/gtest.h>

#include <string>

#include "dx/treelist/tests/dxTLShownSelectingList.h"
#include "platform/rtl/Clock.h"
#include "platform/win/Timers.h"

namespace {

class TreeListMouseSelectionFollowsTheRowHeight : public ::testing::Test {
 protected:
  void SetUp() override {
    list_ = s_.list;
    list_->SetOptionFlags(list_->OptionFlags() | dxtlo::RowSelect | dxtlo::MultiSelect);
    list_->SetOptionFlagsEx(list_->OptionFlagsEx() | dxtlox::MouseScroll);
    list_->SetShowIndicator(true);
    list_->GetColumn(0)->SetWidth(100);
    for (int i = 0; i < 10; ++i) s_.AddRow(Utf8ToString("r" + std::to_string(i)));
    RunUntilIdle();
  }
  void TearDown() override {
    SimulateMouseUp(TSimButton::Left, list_->ClientToScreen(POINT{50, 1}));
    RunUntilIdle();
  }
  RECT Row(int Index) {
    RECT r{};
    list_->GetNodeRect(list_->GetItem(Index), r);
    return r;
  }
  int Middle(int Index) {
    const RECT r = Row(Index);
    return (r.top + r.bottom) / 2;
  }
  void MoveTo(int X, int Y) {
    SimulateMouseMove(list_->ClientToScreen(POINT{X, Y}));
    RunUntilIdle();
  }
  std::string Selected() {
    std::string s;
    for (TdxTreeListNode* n : list_->Selected) s += StringToUtf8(n->GetString(0)) + " ";
    return s;
  }

  VirtualClockScope clock_;
  TShownSelectingList s_;
  TSelectingTreeList* list_ = nullptr;
};

TEST_F(TreeListMouseSelectionFollowsTheRowHeight, AcrossTheWholeRow) {
  clock_->Advance(GetDoubleClickTime() + 100);
  SimulateMouseDown(TSimButton::Left, list_->ClientToScreen(POINT{50, Middle(1)}));
  RunUntilIdle();
  ASSERT_EQ(u"r1", s_.FocusedText());
  ASSERT_EQ(tsNodeDown, list_->State());

  ASSERT_EQ(tlhRowRight, list_->GetHitKindAt(250, Middle(4)));
  MoveTo(250, Middle(4));
  EXPECT_EQ(u"r4", s_.FocusedText()) << "right of the last column";
  EXPECT_EQ("r4 ", Selected());

  ASSERT_EQ(tlhIndicator, list_->GetHitKindAt(5, Middle(6)));
  MoveTo(5, Middle(6));
  EXPECT_EQ(u"r6", s_.FocusedText()) << "over the indicator";
  EXPECT_EQ("r6 ", Selected());

  MoveTo(50, Middle(3));
  EXPECT_EQ(u"r3", s_.FocusedText()) << "over the cells";
  EXPECT_EQ("r3 ", Selected());
}

}  // namespace
