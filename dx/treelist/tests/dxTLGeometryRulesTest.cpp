// The row-height floor of a shown list: a height set below it, and a font change that raises it.
#include "dx/treelist/tests/dxTLUserFixture.h"

namespace {

class DxTLGeometryRulesTest : public DxTLUserTest {};

TEST_F(DxTLGeometryRulesTest, RowHeightNeverBelowTheMinimumAndTheMarkGoesWithIt) {
  AddColumns(1);
  Show();
  const int minimum = list_->Layout().MinRowHeight;
  list_->SetDefaultRowHeight(minimum + 10);
  EXPECT_EQ(list_->DefaultRowHeight(), minimum + 10);
  EXPECT_TRUE(list_->IsDefaultRowHeightStored());
  list_->SetDefaultRowHeight(3);
  EXPECT_EQ(list_->DefaultRowHeight(), minimum);
  EXPECT_FALSE(list_->IsDefaultRowHeightStored());
  // A larger font raises the floor of a height the user set below it.
  list_->SetDefaultRowHeight(minimum + 2);
  TFont* big = list_->Font();
  big->SetSize(big->Size() * 3);
  Pump();
  EXPECT_GE(list_->DefaultRowHeight(), list_->Layout().MinRowHeight);
  EXPECT_GT(list_->Layout().MinRowHeight, minimum + 2);
}

}  // namespace
