// A filter control too small for its rows, driven by keys: the focused part is scrolled into view
// as rows are added and walked, and the scrolling is taken back as rows go, so that no empty band
// stays below the add-condition line or right of the rows.
#include <gtest/gtest.h>

#include "cx/grid/tests/cxFilterControlFixture.h"

namespace {

class CxFilterControlScrollsToFocusTest : public FilterControlTest {
 protected:
  void SetUp() override {
    FilterControlTest::SetUp();
    Link();
    Show();
    filter_->SetFocus();
    Pump();
  }
  // The focus rectangle lies inside the client area.
  bool FocusShown() {
    const RECT focus = filter_->ViewInfo()->FocusRect();
    const RECT client = filter_->ClientRect();
    return focus.left >= client.left && focus.top >= client.top && focus.right <= client.right &&
           focus.bottom <= client.bottom;
  }
};

TEST_F(CxFilterControlScrollsToFocusTest, RowsAddedBelowTheBottomScrollAndScrollBackAsTheyGo) {
  filter_->SetBounds(8, 8, 480, 120);
  Pump();
  for (int i = 0; i < 12; ++i) {
    SCOPED_TRACE(i);
    Key(VK_INSERT);
    ASSERT_EQ(filter_->RowCount(), i + 2);
    EXPECT_EQ(filter_->FocusedRow(), filter_->Rows(i + 1));
    EXPECT_TRUE(FocusShown());
  }
  EXPECT_GT(filter_->TopRow(), 0);
  // Up to the root brings the first row back to the top.
  for (int i = 0; i < 12; ++i) Key(VK_UP);
  EXPECT_EQ(filter_->FocusedRow(), filter_->Rows(0));
  EXPECT_EQ(filter_->TopRow(), 0);
  // Down to the last row and remove them all: once what is left fits, nothing stays scrolled.
  for (int i = 0; i < 12; ++i) Key(VK_DOWN);
  EXPECT_GT(filter_->TopRow(), 0);
  for (int i = 0; i < 12; ++i) {
    SCOPED_TRACE(i);
    Key(VK_DELETE, 2);
    EXPECT_TRUE(FocusShown());
    const int below = filter_->ClientHeight() - filter_->ViewInfo()->AddConditionRect().bottom;
    if (filter_->TopRow() > 0) {
      EXPECT_LT(below, filter_->ViewInfo()->RowHeight() + 2);
    }
  }
  EXPECT_EQ(filter_->RowCount(), 1);
  EXPECT_EQ(filter_->TopRow(), 0);
}

TEST_F(CxFilterControlScrollsToFocusTest, ALongValueScrollsRightAndTheOffsetGoesWithTheRow) {
  filter_->SetBounds(8, 8, 200, 200);
  Pump();
  Key(VK_INSERT);
  ASSERT_EQ(filter_->FocusedPart(), fhtItem);
  Key(VK_RIGHT);
  Key(VK_RIGHT);
  ASSERT_EQ(filter_->FocusedPart(), fhtValue);
  SimulateText(u"Rimskaya-Korsakova");
  Key(VK_RETURN);
  ASSERT_EQ(filter_->ValueEditor(), nullptr);
  EXPECT_GT(filter_->LeftOffset(), 0);
  const RECT focus = filter_->ViewInfo()->FocusRect();
  EXPECT_TRUE(FocusShown()) << focus.left << " " << focus.right << " in " << filter_->ClientWidth();
  // Back to the row button: the row's start comes back into view.
  for (int i = 0; i < 3; ++i) Key(VK_LEFT);
  ASSERT_EQ(filter_->FocusedPart(), fhtRowButton);
  EXPECT_TRUE(FocusShown());
  // The long row goes: the short root row is all there is, and nothing stays scrolled.
  Key(VK_RIGHT);
  Key(VK_DELETE, 2);
  ASSERT_EQ(filter_->RowCount(), 1);
  EXPECT_EQ(filter_->LeftOffset(), 0);
}

}  // namespace
