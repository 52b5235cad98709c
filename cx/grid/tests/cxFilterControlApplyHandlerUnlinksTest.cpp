// OnApplyFilter handlers that take the control's link away (cleared, or the linked view freed) while
// the filter is being applied: the apply ends without touching the view that is gone, the view that
// stays keeps the applied filter, and the control shows no rows.
#include <gtest/gtest.h>

#include <functional>

#include "cx/grid/tests/cxFilterControlTestUtil.h"

namespace cx_filter_apply_handler_unlinks_test {

class CxFilterControlApplyHandlerUnlinksTest : public CxFilterControlOnOneConditionTest {};

TEST_F(CxFilterControlApplyHandlerUnlinksTest, TheApplyEndsQuietlyWithoutItsLink) {
  const struct {
    const char* what;
    std::function<void()> unlink;
    bool viewFreed;
  } cases[] = {
      {"link cleared", [this] { control_->SetLinkComponent(nullptr); }, false},
      {"view freed", [this] {
         delete view_;
         view_ = nullptr;
       }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.viewFreed) {
      control_->SetLinkComponent(view_);
      Pump();
    }
    ASSERT_EQ(2, control_->RowCount());
    auto* condition = dynamic_cast<TcxConditionViewInfo*>(control_->Rows(1));
    ASSERT_NE(nullptr, condition);
    condition->Values()[0] = TcxValueInfo(Variant(String(u"Kim")), u"Kim");
    int fired = 0;
    control_->OnApplyFilter = [&](TObject* Sender) {
      ++fired;
      EXPECT_EQ(control_, Sender);
      c.unlink();
    };
    EXPECT_NO_THROW(control_->ApplyFilter());
    Pump();
    control_->OnApplyFilter = nullptr;
    EXPECT_EQ(1, fired);
    EXPECT_EQ(nullptr, control_->LinkComponent());
    EXPECT_EQ(1, control_->RowCount());
    if (!c.viewFreed) {
      TcxFilterCriteriaItemList* root = view_->DataController()->Filter()->Root();
      ASSERT_EQ(1, root->Count());
      auto* item = dynamic_cast<TcxFilterCriteriaItem*>(root->Items(0));
      ASSERT_NE(nullptr, item);
      EXPECT_EQ(String(u"Kim"), VarToStr(item->Value()));
    }
  }
}

}  // namespace cx_filter_apply_handler_unlinks_test
