// The framework's dataset actions without a data source of their own act on the dataset of the
// grid's focused view, through its site, and are enabled by that dataset's state.
#include <gtest/gtest.h>

#include "cx/grid/tests/cxGridDBTestUtil.h"
#include "platform/dbctrls/DBActns.h"

namespace site_dataset_actions {

class CxGridSiteDataSetActions : public CxGridDBTableViewTest {
 protected:
  void SetUp() override {
    CxGridDBTableViewTest::SetUp();
    ShowLaidOut(300, 200);
    view_->Site()->SetFocus();
    Pump();
    ASSERT_TRUE(view_->Site()->Focused());
  }
  int CurrentId() { return people_->FieldByName(u"ID")->AsInteger(); }
};

TEST_F(CxGridSiteDataSetActions, NavigationActionsMoveTheFocusedViewsDataset) {
  auto* next = new TDataSetNext(form_);
  auto* last = new TDataSetLast(form_);
  ASSERT_EQ(CurrentId(), 1);
  EXPECT_TRUE(next->Execute());
  EXPECT_EQ(CurrentId(), 2);
  EXPECT_EQ(view_->DataController()->GetFocusedRecordIndex(), 1) << "the grid follows its dataset";
  EXPECT_TRUE(next->Update());
  EXPECT_TRUE(next->Enabled());
  EXPECT_TRUE(last->Execute());
  EXPECT_EQ(CurrentId(), 5);
  next->Update();
  EXPECT_FALSE(next->Enabled()) << "no next record after the last";
}

}  // namespace site_dataset_actions
