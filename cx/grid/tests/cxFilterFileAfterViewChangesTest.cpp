// A ".flt" file saved by a filter control linked to a shown table view and read back after the view
// changed: columns moved, a column added before, the view grouped and filtered otherwise. The
// conditions come back on the columns they were written for, and applying them filters those.
#include <algorithm>
#include <functional>
#include <string>

#include "cx/grid/cxFilterControl.h"
#include "cx/grid/cxFilterControlRows.h"
#include "cx/grid/tests/cxGridShownTable.h"
#include "platform/ado/testing/TempFolder.h"

namespace {

// One change to make to the view between saving the filter file and reading it back. The name
// becomes the last part of the generated test's name, so it has to be unique and free of spaces.
struct ChangeCase {
  const char* name;
  std::function<void(TcxGridTableView*)> change;
};

class CxFilterFileAfterViewChangesTest : public CxShownTableTest,
                                         public ::testing::WithParamInterface<ChangeCase> {
 protected:
  void SetUp() override {
    CxShownTableTest::SetUp();
    ShowTable(2, {{u"Orlova", u"Oslo"}, {u"Belov", u"Tver"}, {u"Abramov", u"Oslo"}, {u"Zotov", u"Omsk"}},
              500, 240);
    filter_ = Add<TcxFilterControl>(form_, 0, 240, 480, 40);
    // Both columns are taken by position before the case runs. The pointers keep naming the same
    // columns after positions shift, so later checks go through them, not through fixed indexes.
    surname_ = view_->Columns(0);
    city_ = view_->Columns(1);
    Pump();
  }
  // The surnames of the records the filter lets through, in record order.
  std::string PassingSurnames() {
    TcxCustomDataController* data = view_->DataController();
    std::vector<int> records;
    for (int i = 0; i < data->GetFilteredRecordCount(); ++i) records.push_back(data->GetRecordListItem(i));
    // Grouping can list the records in another order, so the record numbers are sorted to give one
    // expected text for all cases.
    std::sort(records.begin(), records.end());
    std::string text;
    for (int record : records) {
      String cell;
      // The index is asked for at each call because a case may have moved the surname column.
      data->GetDisplayText(record, surname_->Index(), cell);
      text += (text.empty() ? "" : ",") + StringToUtf8(cell);
    }
    return text;
  }

  TTempFolder folder_;
  TcxFilterControl* filter_ = nullptr;
  TcxGridColumn* surname_ = nullptr;
  TcxGridColumn* city_ = nullptr;
};

TEST_P(CxFilterFileAfterViewChangesTest, ConditionsComeBackOnTheirColumns) {
  view_->DataController()->Filter()->AddItem(nullptr, city_, foEqual, Variant(String(u"Oslo")), u"Oslo");
  view_->DataController()->Filter()->SetActive(true);
  filter_->SetLinkComponent(view_);
  Pump();
  const String file = folder_.File("saved.flt");
  filter_->SaveToFile(file);
  // With the filter cleared after saving, the city condition can come back only from the file.
  view_->DataController()->Filter()->Clear();
  Pump();

  GetParam().change(view_);
  // Linking anew after the change makes the load run against the view as it now stands.
  filter_->SetLinkComponent(nullptr);
  filter_->SetLinkComponent(view_);
  Pump();
  filter_->LoadFromFile(file);
  Pump();
  int conditions = 0;
  for (int i = 0; i < filter_->RowCount(); ++i)
    if (auto* condition = dynamic_cast<TcxConditionViewInfo*>(filter_->Rows(i))) {
      ++conditions;
      EXPECT_EQ(condition->ItemLink(), cxFilterControlItemLink(city_->ID()));
      EXPECT_EQ(view_->Items(condition->ItemIndex()), city_) << "the row names the city column";
    }
  // Without this count the test would pass the loop even if no condition row had been loaded.
  EXPECT_EQ(conditions, 1);
  filter_->ApplyFilter();
  Pump();
  EXPECT_NE(view_->DataController()->Filter()->FindItemByItemLink(city_), nullptr)
      << "the applied filter is on the city column";
  // Records 0 and 2 have Oslo. The grouped case's own filter, which only excludes Zotov, would let
  // Belov through too.
  EXPECT_EQ(PassingSurnames(), "Orlova,Abramov");
}

INSTANTIATE_TEST_SUITE_P(
    Changes, CxFilterFileAfterViewChangesTest,
    ::testing::Values(
        ChangeCase{"ColumnsMoved", [](TcxGridTableView* v) { v->Columns(1)->SetIndex(0); }},
        ChangeCase{"ColumnAddedBefore",
                   [](TcxGridTableView* v) {
                     // The value type is set through the index the column has at creation. Moving
                     // it to the front afterwards shifts the surname from 0 to 1 and the city from
                     // 1 to 2.
                     TcxGridColumn* added = v->CreateColumn();
                     v->DataController()->ChangeValueTypeClass(added->Index(), TcxWideStringValueType::Class());
                     added->SetIndex(0);
                   }},
        ChangeCase{"GroupedAndFilteredOtherwise",
                   [](TcxGridTableView* v) {
                     v->Columns(1)->SetGroupIndex(0);
                     v->DataController()->Filter()->AddItem(nullptr, v->Columns(0), foNotEqual,
                                                            Variant(String(u"Zotov")), u"Zotov");
                     v->DataController()->Filter()->SetActive(true);
                   }}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

}  // namespace
