// The calendar's Today and Clear buttons: hiding them takes their band away, and a single button
// stands in the middle of the band.
#include "cx/editors-ext/cxCalendar.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"

// Puts one calendar on a shown form, then changes its set of date buttons while it is visible. The
// expected sizes come from the calendar's metrics, not from the 20 by 20 it is created with.
class CxCalendarDateButtonsTest : public CxControlsTest {
 protected:
  void SetUp() override {
    CxControlsTest::SetUp();
    form_ = MakeForm(100, 100, 400, 400);
    calendar_ = Add<TcxCustomCalendar>(form_, 10, 10, 20, 20);
    form_->Show();
    Pump();
  }

  TForm* form_ = nullptr;
  TcxCustomCalendar* calendar_ = nullptr;
};

TEST_F(CxCalendarDateButtonsTest, HiddenButtonsTakeTheirBandAwayAndOneButtonIsCentred) {
  const TcxCalendarMetrics& m = calendar_->Metrics();
  // With a zero band height, the height checks below would pass whether or not the band went.
  ASSERT_GT(m.ButtonsBandHeight, 0);
  const int withButtons = calendar_->Height();
  EXPECT_TRUE(calendar_->TodayButton()->Visible());
  EXPECT_TRUE(calendar_->ClearButton()->Visible());

  calendar_->SetDateButtons({});
  Pump();
  EXPECT_EQ(calendar_->Height(), withButtons - m.ButtonsBandHeight);
  EXPECT_FALSE(calendar_->TodayButton()->Visible());
  EXPECT_FALSE(calendar_->ClearButton()->Visible());

  calendar_->SetDateButtons({btnClear});
  Pump();
  EXPECT_EQ(calendar_->Height(), withButtons);
  const int clientWidth = calendar_->ClientWidth();
  TcxButton* clear = calendar_->ClearButton();
  // Half the spare width is taken off from the right, so an odd remainder puts Clear one pixel
  // further right than Today: with 101 spare pixels Clear stands at 51, Today at 50.
  EXPECT_EQ(clear->Left(), clientWidth - m.ButtonWidth - (clientWidth - m.ButtonWidth) / 2);
  EXPECT_EQ(clear->Top(), calendar_->ClientHeight() - m.ButtonsBandHeight + m.ButtonGap);
  EXPECT_EQ(clear->Width(), m.ButtonWidth);
  EXPECT_EQ(clear->Height(), m.ButtonHeight);

  calendar_->SetDateButtons({btnToday});
  Pump();
  EXPECT_EQ(calendar_->TodayButton()->Left(), (clientWidth - m.ButtonWidth) / 2);
}
