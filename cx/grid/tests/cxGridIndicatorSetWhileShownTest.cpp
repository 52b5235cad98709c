// The indicator switched on a shown grid takes the room its width option gives it, none for 0.
#include <gtest/gtest.h>

#include "cx/grid/cxGridTableHeaderViewInfo.h"
#include "cx/grid/cxGridTableViewInfo.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"

namespace indicator_while_shown {

// The left edge of the ID header serves as the measure of the indicator's room: whatever width the
// indicator takes pushes that header to the right by the same amount.
class CxGridIndicatorSetWhileShownTest : public CxGridDBTableViewTest {
 protected:
  void SetUp() override {
    CxGridDBTableViewTest::SetUp();
    ShowPlainRows(40, 100, 80, 300, 240);
  }
  TcxGridTableViewInfo* ViewInfo() { return static_cast<TcxGridTableViewInfo*>(view_->ViewInfo()); }
  int IdHeaderLeft() {
    TcxGridHeaderViewInfo* header = ViewInfo()->HeaderViewInfo();
    return header->Items(header->VisibleIndexOf(Column(u"ID")))->Bounds.left;
  }
};

TEST_F(CxGridIndicatorSetWhileShownTest, WidthZeroTakesNoRoom) {
  // Measured before the indicator is switched on, this is the base for the later checks: width 0
  // must leave it unchanged, and width 20 must add exactly 20.
  const int plainLeft = IdHeaderLeft();
  view_->OptionsView()->SetIndicator(true);
  view_->OptionsView()->SetIndicatorWidth(0);
  Pump();
  EXPECT_EQ(IdHeaderLeft(), plainLeft);
  view_->OptionsView()->SetIndicatorWidth(20);
  Pump();
  EXPECT_EQ(IdHeaderLeft(), plainLeft + 20);
  view_->OptionsView()->SetIndicator(false);
  Pump();
  EXPECT_EQ(IdHeaderLeft(), plainLeft);
}

}  // namespace indicator_while_shown
