// A renamed table view renames the columns named after its old name, as a renamed grid renames its
// views.
#include "cx/grid/tests/cxGridShownTable.h"

namespace {

// Each test names the view and its columns first, renames something, then reads the names back, so
// only the last rename is under test.
class CxGridTableViewRenamesItemsTest : public CxShownTableTest {};

TEST_F(CxGridTableViewRenamesItemsTest, ColumnsStartingWithTheOldNameTakeTheNewOne) {
  ShowTable(5, TTextRows{{u"a", u"b", u"c", u"d", u"e"}});
  view_->SetName(u"Grid1TableView1");
  // Column2 differs from the view's name in case only and still becomes PricesColumn2, while Price
  // lacks the whole old name and stays.
  const char16_t* before[] = {u"Grid1TableView1Column1", u"grid1tableview1Column2", u"Price", u"Grid1TableView1Taken",
                              u"Grid1TableView1Column5"};
  for (int i = 0; i < 5; ++i) view_->Columns(i)->SetName(before[i]);
  // Must exist before the rename: Grid1TableView1Taken would become PricesTaken, which this
  // component of the form already holds, so that column keeps its old name.
  auto* taken = new TComponent(form_);
  taken->SetName(u"PricesTaken");

  view_->SetName(u"Prices");

  EXPECT_EQ(view_->Name(), String(u"Prices"));
  const char16_t* after[] = {u"PricesColumn1", u"PricesColumn2", u"Price", u"Grid1TableView1Taken",
                             u"PricesColumn5"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(view_->Columns(i)->Name(), String(after[i])) << i;
  EXPECT_EQ(view_->FindItemByName(u"PricesColumn2"), view_->Columns(1));
}

TEST_F(CxGridTableViewRenamesItemsTest, RenamingAColumnOrKeepingTheNameRenamesNothingElse) {
  ShowTable(2, TTextRows{{u"a", u"b"}});
  view_->SetName(u"TV");
  view_->Columns(0)->SetName(u"TVColumn1");
  view_->Columns(1)->SetName(u"TVColumn2");
  // Setting the same name again must leave both columns as they are.
  view_->SetName(u"TV");
  view_->Columns(0)->SetName(u"TVColumnA");
  EXPECT_EQ(view_->Columns(1)->Name(), String(u"TVColumn2"));
  EXPECT_EQ(view_->Name(), String(u"TV"));
}

}  // namespace
