// A shown radio group whose items change under the focus: the focused item removed, or the chosen
// one, or all of them; the group keeps the focus, its index stays in range and keys still move it.
#include <string>
#include <vector>

#include "cx/editors-ext/cxRadioGroup.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/win/Input.h"

namespace cx_radio_group_items_changed_under_the_focus_test {

class CxRadioGroupItemsChangedUnderTheFocusTest : public CxShownFormTest {
 protected:
  void SetUp() override {
    CxShownFormTest::SetUp();
    group_ = Add<TcxRadioGroup>(form_, 10, 10, 200, 120);
    for (int i = 0; i < 4; ++i) Items()->Add(String(u"Item ") + String(1, char16_t(u'A' + i)), i + 1);
    Pump();
    group_->OnExit = [this](TObject*) { ++exits_; };
  }
  TcxRadioGroupItems* Items() { return static_cast<TcxCustomRadioGroupProperties*>(group_->Properties())->Items(); }
  int FocusedButton() {
    for (int i = 0; i < Items()->Count(); ++i)
      if (group_->Buttons(i)->Focused()) return i;
    return -1;
  }
  TcxRadioGroup* group_ = nullptr;
  int exits_ = 0;
};

TEST_F(CxRadioGroupItemsChangedUnderTheFocusTest, RemovingTheFocusedAndChosenItemKeepsTheGroupUsable) {
  group_->SetItemIndex(3);
  group_->Buttons(3)->SetFocus();
  Pump();
  ASSERT_EQ(FocusedButton(), 3);
  Items()->Delete(3);
  Pump();
  EXPECT_TRUE(group_->Focused()) << "the focus stays in the group";
  EXPECT_EQ(exits_, 0);
  EXPECT_LT(group_->ItemIndex(), Items()->Count());
  EXPECT_GE(group_->ItemIndex(), -1);
  // Keys still move the focus among the buttons that are left.
  group_->Buttons(0)->SetFocus();
  Pump();
  Key(VK_DOWN);
  EXPECT_EQ(FocusedButton(), 1);
  Key(VK_UP);
  Key(VK_UP);
  EXPECT_EQ(FocusedButton(), 2) << "Up from the first item wraps to the last of the column";
}

TEST_F(CxRadioGroupItemsChangedUnderTheFocusTest, ClearingTheItemsLeavesNoChoiceAndNoButton) {
  group_->SetItemIndex(1);
  group_->Buttons(1)->SetFocus();
  Pump();
  Items()->Clear();
  Pump();
  EXPECT_EQ(group_->ItemIndex(), -1);
  EXPECT_EQ(exits_, 0) << "the focus went nowhere outside the group";
  Items()->Add(u"Back", 7);
  Pump();
  group_->Buttons(0)->SetFocus();
  Pump();
  Key(VK_SPACE);
  EXPECT_EQ(group_->ItemIndex(), 0);
  EXPECT_EQ(group_->EditValue(), Variant(7));
}

}  // namespace cx_radio_group_items_changed_under_the_focus_test
