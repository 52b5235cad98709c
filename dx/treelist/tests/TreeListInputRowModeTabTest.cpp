// Tab and Shift+Tab in row mode move between rows, and Ctrl+Up at the first row enters the new-item
// row as Up does.
#include "dx/treelist/tests/TreeListOnScreen.h"

namespace {

class TreeListInputRowModeTab : public TreeListOnScreen {};

TEST_F(TreeListInputRowModeTab, TabMovesToTheNextRowAndShiftTabBack) {
  MakeList(3, 4, 100, [](TOnScreenTreeList* tl) {
    tl->SetOptionFlags(dxtlo::Tabs | dxtlo::RowSelect);
    tl->SetShowNewItemRow(true);
  });
  Key(VK_TAB);
  EXPECT_EQ(1, list_->GetFocusedAbsoluteIndex());
  Key(VK_TAB);
  EXPECT_EQ(2, list_->GetFocusedAbsoluteIndex());
  Key(VK_TAB, 1);
  EXPECT_EQ(1, list_->GetFocusedAbsoluteIndex());
  Key(VK_TAB, 1);
  Key(VK_TAB, 1);
  EXPECT_EQ(0, list_->GetFocusedAbsoluteIndex());
  EXPECT_FALSE(list_->IsNewItemRowActive());
  EXPECT_TRUE(list_->Focused());
  Key(VK_UP, 2);
  EXPECT_TRUE(list_->IsNewItemRowActive());
  Key(VK_DOWN);
  EXPECT_FALSE(list_->IsNewItemRowActive());
  EXPECT_EQ(0, list_->GetFocusedAbsoluteIndex());
}

}  // namespace
