// Items of a table view: their numbers within the view, the minimum width and the last visible item.
#include "cx/grid/cxGridTableView.h"
#include "cx/grid/tests/cxGridTestUtil.h"

// Checks that column IDs keep rising after a deletion, that a width is never below the minimum,
// and that CanHide refuses just the last visible column. The visibility steps build on one
// another, so their order matters.
TEST_F(CxGridTest, ItemIDsAreNeverReusedAndTheOnlyVisibleItemCannotBeHidden) {
  auto* view = new TcxGridTableView(form_);
  grid_->RootLevel()->AddLevel()->SetGridView(view);
  TcxGridColumn* first = view->CreateColumn();
  TcxGridColumn* second = view->CreateColumn();
  TcxGridColumn* third = view->CreateColumn();
  EXPECT_EQ(std::vector<int>({first->ID(), second->ID(), third->ID()}), std::vector<int>({0, 1, 2}));
  delete second;
  TcxGridColumn* fourth = view->CreateColumn();
  EXPECT_EQ(fourth->ID(), 3) << "a removed item's number is not given again";
  EXPECT_EQ(view->DataController()->GetItemID(third), 2);

  // A negative minimum is stored as 0, which lets the width of 5 below stand.
  first->SetMinWidth(-3);
  EXPECT_EQ(first->MinWidth(), 0);
  first->SetWidth(5);
  EXPECT_EQ(first->Width(), 5);
  first->SetMinWidth(20);
  EXPECT_EQ(first->Width(), 20) << "a larger minimum widens the item";

  EXPECT_TRUE(first->CanHide());
  third->SetVisible(false);
  EXPECT_TRUE(first->CanHide());
  EXPECT_TRUE(third->CanHide()) << "a hidden item";
  fourth->SetVisible(false);
  EXPECT_FALSE(first->CanHide()) << "the only visible item";
  // CanHide only advises: SetVisible hides the last visible item all the same, leaving none until
  // third is shown.
  first->SetVisible(false);
  third->SetVisible(true);
  EXPECT_FALSE(third->CanHide()) << "the only visible one, not the first by index";
  EXPECT_TRUE(first->CanHide());
}
