// A DB table view seen from a calling program: the stored column name of a summary item, and the
// focused-record reports and repaints of the view's data controller inside the grid's bracket.
#include "cx/grid/cxGridTableSummaryItems.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"

namespace {

class GridDBBinding : public CxGridDBTableViewTest {};

TEST_F(GridDBBinding, StoredSummaryColumnFindsExactNameOrNone) {
  Column(u"CITY")->SetName(u"colCity");
  Column(u"ID")->SetName(u"colId");
  auto* item = dynamic_cast<TcxGridDBTableSummaryItem*>(view_->DataController()->Summary()->FooterSummaryItems()->Add());
  ASSERT_NE(item, nullptr);
  Variant value;
  item->GetStoredPropertyValue(u"Column", value);
  EXPECT_EQ(VarToStr(value), u"");

  struct Case {
    const char16_t* stored;
    TcxGridDBColumn* column;
  } cases[] = {{u"colCity", Column(u"CITY")}, {u"colId", Column(u"ID")}, {u"COLCITY", nullptr}, {u"", nullptr},
               {u"nothing", nullptr}};
  for (const Case& c : cases) {
    item->SetColumn(Column(u"SURNAME"));
    item->SetStoredPropertyValue(u"Column", Variant(String(c.stored)));
    EXPECT_EQ(item->Column(), c.column) << StringToUtf8(c.stored);
    item->GetStoredPropertyValue(u"Column", value);
    EXPECT_EQ(VarToStr(value), c.column ? c.column->Name() : String());
  }
}

TEST_F(GridDBBinding, FocusedRecordChangeReportsRecordsAndQueuesRepaints) {
  std::vector<std::pair<TcxCustomGridRecord*, TcxCustomGridRecord*>> changes;
  people_->Close();
  view_->OnFocusedRecordChanged = [&](TcxCustomGridTableView*, TcxCustomGridRecord* APrev, TcxCustomGridRecord* AFocused,
                                      bool) { changes.emplace_back(APrev, AFocused); };
  form_->Show();
  Pump();
  people_->Open();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].first, nullptr) << "no record was focused before";
  ASSERT_NE(changes[0].second, nullptr);
  EXPECT_EQ(changes[0].second->RecordIndex(), 0);
  view_->DataController()->ChangeFocusedRowIndex(1);
  changes.erase(changes.begin());
  ASSERT_EQ(changes.size(), 1u);

  // Inside the grid's bracket the repaints of a focus move wait; the data is rebuilt at once.
  grid_->BeginUpdate();
  view_->DataController()->ChangeFocusedRowIndex(2);
  EXPECT_GT(grid_->QueuedChangeCount(), 0);
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[1].first->RecordIndex(), 1);
  people_->Append();
  people_->FieldByName(u"SURNAME")->SetAsString(u"Novak");
  people_->Post();
  EXPECT_EQ(view_->ViewData()->RecordCount(), 6) << "view data follows the dataset inside the bracket";
  grid_->EndUpdate();
  EXPECT_EQ(grid_->QueuedChangeCount(), 0);
}

}  // namespace
