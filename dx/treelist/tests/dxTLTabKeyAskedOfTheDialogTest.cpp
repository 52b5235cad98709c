// Tab asked of the dialog manager only while the list takes it as a key.
#include "dx/treelist/tests/dxTLUserFixture.h"

namespace {

class DxTLTabKeyAskedOfTheDialogTest : public DxTLUserTest {};

TEST_F(DxTLTabKeyAskedOfTheDialogTest, TabIsAskedForOnlyWithTheTabsOption) {
  AddColumns(3);
  AddRow({"a", "b", "c"});
  auto* other = new TEdit(form_);
  other->SetParent(form_);
  other->SetBounds(10, 280, 100, 24);
  ShowFocused();
  list_->SetOptionFlags((list_->OptionFlags() | dxtlo::Tabs) & ~dxtlo::RowSelect);
  Key(VK_TAB);
  EXPECT_TRUE(list_->Focused());
  EXPECT_EQ(list_->GetFocusedColumn(), 1);
  list_->SetOptionFlags(list_->OptionFlags() & ~dxtlo::Tabs);
  Key(VK_TAB);
  EXPECT_TRUE(other->Focused());
}

}  // namespace
