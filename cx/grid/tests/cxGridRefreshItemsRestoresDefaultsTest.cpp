// Refreshing a record view's items gives every item its default caption and width back, and the
// shown header follows.
#include "cx/grid/tests/cxGridShownTable.h"

namespace {

// Shows a small text table, gives a column its own width and reads the result from both the column
// and the painted header. One test calls RefreshItems and expects the defaults back. The other
// only refills the data and expects the assigned values to stay. Pump runs before any header
// bounds are read.
class RefreshItemsRestoresDefaultsTest : public CxShownTableTest {};

TEST_F(RefreshItemsRestoresDefaultsTest, CaptionsAndWidthsReturnToTheirDefaultsOnTheShownHeader) {
  ShowTable(2, OneColumn({S("a"), S("b")}));
  view_->Columns(1)->SetWidth(150);
  Pump();
  ASSERT_EQ(Header(1)->Bounds.right - Header(1)->Bounds.left, 150);
  // Without an assigned caption here, the check after the refresh would pass even if nothing were
  // reset.
  ASSERT_TRUE(view_->Columns(0)->IsCaptionAssigned());

  view_->RefreshItems();
  Pump();

  for (int i = 0; i < 2; ++i) {
    TcxGridColumn* column = view_->Columns(i);
    EXPECT_FALSE(column->IsCaptionAssigned()) << i;
    EXPECT_EQ(column->Caption(), column->GetDefaultCaption()) << i;
    EXPECT_EQ(column->Width(), column->GetDefaultWidth()) << i;
    EXPECT_EQ(Header(i)->GetText(), column->GetDefaultCaption()) << i;
  }
  EXPECT_EQ(Header(1)->Bounds.right - Header(1)->Bounds.left, view_->Columns(1)->GetDefaultWidth());
}

TEST_F(RefreshItemsRestoresDefaultsTest, ADataChangeKeepsTheAssignedCaptionsAndWidths) {
  ShowTable(1, OneColumn({S("a")}));
  view_->Columns(0)->SetWidth(150);

  // One record becomes three, but the column count stays at one.
  Fill(OneColumn({S("x"), S("y"), S("z")}));
  Pump();

  EXPECT_TRUE(view_->Columns(0)->IsCaptionAssigned());
  EXPECT_EQ(view_->Columns(0)->Caption(), S("C0"));
  EXPECT_EQ(view_->Columns(0)->Width(), 150);
}

}  // namespace
