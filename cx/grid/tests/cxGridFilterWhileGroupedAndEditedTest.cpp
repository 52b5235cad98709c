// A filter on a grouped, sorted grid whose records are added and deleted: the rows shown are the
// filter's, in each order the user sets the features, and records that arrive or go keep to it.
#include "cx/grid/cxGridRows.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"

namespace {

class CxGridFilterWhileGroupedAndEditedTest : public CxGridDBTableViewTest {
 protected:
  void SetUp() override {
    CxGridDBTableViewTest::SetUp();
    view_->OptionsData()->SetDeletingConfirmation(false);
    ShowPlainRows(40, 100, 100, 300, 260);
  }
  void FilterOslo() {
    TcxDataFilterCriteria* filter = view_->DataController()->Filter();
    filter->AddItem(nullptr, Column(u"CITY"), foEqual, Variant(String(u"Oslo")), u"Oslo");
    filter->SetActive(true);
    Pump();
  }
  void GroupByCity() {
    Column(u"CITY")->SetGroupIndex(0);
    view_->ViewData()->Expand(true);
    Pump();
  }
  // The rows as the view shows them: a group row as its text in brackets, a data row as its surname.
  std::vector<std::string> Shown() {
    std::vector<std::string> rows;
    TcxCustomGridTableViewData* data = view_->ViewData();
    for (int i = 0; i < data->RecordCount(); ++i) {
      TcxCustomGridRecord* record = data->Records(i);
      if (auto* group = dynamic_cast<TcxGridGroupRow*>(record))
        rows.push_back("[" + StringToUtf8(group->DisplayText()) + "]");
      else
        rows.push_back(StringToUtf8(record->DisplayTexts(Column(u"SURNAME")->Index())));
    }
    return rows;
  }
  using Rows = std::vector<std::string>;
};

TEST_F(CxGridFilterWhileGroupedAndEditedTest, FilterAndGroupingGiveTheSameRowsInEitherOrder) {
  const Rows expected = {"[CITY : Oslo]", "Orlova", "Abramov", "Kim"};
  FilterOslo();
  GroupByCity();
  EXPECT_EQ(Shown(), expected) << "filtered, then grouped";
  Column(u"CITY")->SetGroupIndex(-1);
  view_->DataController()->Filter()->Clear();
  Pump();
  ASSERT_EQ(Shown().size(), 5u);
  GroupByCity();
  FilterOslo();
  EXPECT_EQ(Shown(), expected) << "grouped, then filtered";
  Column(u"SURNAME")->SetSortOrder(soAscending);
  Pump();
  EXPECT_EQ(Shown(), (Rows{"[CITY : Oslo]", "Abramov", "Kim", "Orlova"}))
      << "sorted inside the filtered group";
}

TEST_F(CxGridFilterWhileGroupedAndEditedTest, RecordsAddedAndDeletedKeepToTheActiveFilter) {
  GroupByCity();
  FilterOslo();
  Column(u"SURNAME")->SetSortOrder(soAscending);
  Pump();
  people_->AppendRecord({Variant(), Variant(String(u"Lund")), Variant(String(u"Oslo"))});
  people_->AppendRecord({Variant(), Variant(String(u"Petrov")), Variant(String(u"Tver"))});
  Pump();
  EXPECT_EQ(Shown(), (Rows{"[CITY : Oslo]", "Abramov", "Kim", "Lund", "Orlova"}))
      << "a record of another city stays out, one of Oslo takes its sorted place";

  // Ctrl+Del on Kim, as the user deletes the focused record.
  view_->Site()->SetFocus();
  view_->DataController()->ChangeFocusedRowIndex(2);
  Pump();
  ASSERT_EQ(FocusedText(u"SURNAME"), "Kim");
  Key(VK_DELETE, 2);
  EXPECT_EQ(Shown(), (Rows{"[CITY : Oslo]", "Abramov", "Lund", "Orlova"}));
  EXPECT_EQ(FocusedText(u"SURNAME"), "Lund")
      << "the focus goes to the row that takes the deleted one's place";

  view_->DataController()->Filter()->SetActive(false);
  view_->ViewData()->Expand(true);
  Pump();
  EXPECT_EQ(Shown().size(), 9u) << "three groups and the six records left, Petrov among them";
}

}  // namespace
