// A filter that hides records while the user groups, ungroups, sorts, loads a stored layout or
// edits: hidden records must stay hidden and out of every summary, and come back where they belong
// when the criteria are cleared.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "dx/dbgrid/dxDBGrid.h"
#include "dx/dbgrid/tests/GridTreeText.h"
#include "platform/data/DataSource.h"
#include "platform/data/MemoryDataSet.h"
#include "platform/rtl/String.h"
#include "platform/rtl/Variant.h"

namespace {

// ID, DEPT, AMOUNT: departments A and B, amounts 10..60; the filter below hides AMOUNT < 30.
class FilteredGroupingGrid : public ::testing::Test {
 protected:
  // The data set stays closed while fields, rows, grid options, columns and data source are put in
  // place. Open comes last, so the first load already finds the key field, the load-all option and
  // the footer sum set.
  void SetUp() override {
    owner = std::make_unique<TComponent>(nullptr);
    data = new TMemoryDataSet(owner.get());
    data->AddFieldDef(u"ID", ftInteger);
    data->AddFieldDef(u"DEPT", ftWideString, 10);
    data->AddFieldDef(u"AMOUNT", ftFloat);
    const char16_t* depts[] = {u"B", u"A", u"B", u"A", u"B", u"A"};
    // Odd IDs fall into B and even ones into A, and the amount is ten times the ID. The filter
    // therefore hides ID 1 of B and ID 2 of A, one record from each department, while ID 3 sits
    // exactly on the limit of 30.
    for (int i = 0; i < 6; ++i) data->AddRow({Variant(i + 1), Variant(String(depts[i])), Variant(10.0 * (i + 1))});
    source = new TDataSource(owner.get());
    source->SetDataSet(data);
    grid = new TdxDBGrid(owner.get());
    grid->SetKeyField(u"ID");
    auto db = grid->OptionsDB();
    db.Include(edgoLoadAllRecords);
    grid->SetOptionsDB(db);
    id = AddColumn(u"colId", u"ID");
    dept = AddColumn(u"colDept", u"DEPT");
    amount = AddColumn(u"colAmount", u"AMOUNT");
    amount->SetSummaryFooterType(cstSum);
    grid->SetDataSource(source);
    data->Open();
  }
  // The data set, source, grid and columns were created with this owner, so the reset frees them
  // and the raw pointers must not be used after it.
  void TearDown() override { owner.reset(); }

  TdxDBTreeListColumn* AddColumn(const String& Name, const String& Field) {
    auto* c = static_cast<TdxDBTreeListColumn*>(grid->CreateColumn(TdxDBGridColumn::StaticClass(), owner.get()));
    // Filter conditions find their column by this component name, so HideSmallAmounts depends on
    // "colAmount" being set here.
    c->SetName(Name);
    c->SetFieldName(Field);
    return c;
  }

  // The condition is added straight to the criteria tree, and Changed then has the grid apply it.
  // The comparison includes its limit: 30 stays, 10 and 20 go.
  void HideSmallAmounts() {
    grid->Filter()->SetActive(true);
    grid->Filter()->Criteria()->Root()->AddItem(u"colAmount", fokGreaterEqual, Variant(30.0), u"30");
    grid->Filter()->Changed();
  }
  void ClearCriteria() { grid->Filter()->Clear(); }

  // The rows as text (GridTreeText).
  std::string Tree() const { return GridTreeText(grid); }
  long double FooterSum() const { return amount->FooterValue(); }

  std::unique_ptr<TComponent> owner;
  TMemoryDataSet* data = nullptr;
  TDataSource* source = nullptr;
  TdxDBGrid* grid = nullptr;
  TdxDBTreeListColumn *id = nullptr, *dept = nullptr, *amount = nullptr;
};

TEST_F(FilteredGroupingGrid, GroupingWhileFilteredKeepsHiddenRecordsOutOfGroupsAndSummaries) {
  HideSmallAmounts();
  ASSERT_EQ(Tree(), "3 4 5 6");
  // 30 + 40 + 50 + 60; with the hidden 10 and 20 the footer would show 210.
  EXPECT_EQ(FooterSum(), 180.0L);

  dept->SetGroupIndex(0);
  EXPECT_EQ(Tree(), "A(4 6) B(3 5)");
  EXPECT_EQ(FooterSum(), 180.0L);

  ClearCriteria();
  EXPECT_EQ(Tree(), "A(2 4 6) B(1 3 5)");
  EXPECT_EQ(FooterSum(), 210.0L);
}

TEST_F(FilteredGroupingGrid, UngroupingWhileFilteredKeepsHiddenRecordsHiddenAndInOrder) {
  dept->SetGroupIndex(0);
  HideSmallAmounts();
  ASSERT_EQ(Tree(), "A(4 6) B(3 5)");

  dept->SetGroupIndex(-1);
  // The rows are back in record order, not in the order the groups had left them (4 6 3 5).
  EXPECT_EQ(Tree(), "3 4 5 6");
  EXPECT_EQ(FooterSum(), 180.0L);

  ClearCriteria();
  // IDs 1 and 2 return in front of 3, at their record positions, instead of being appended after
  // the rows already shown.
  EXPECT_EQ(Tree(), "1 2 3 4 5 6");
  EXPECT_EQ(FooterSum(), 210.0L);
}

TEST_F(FilteredGroupingGrid, GroupSummaryCountsOnlyShownRecordsAcrossRegrouping) {
  amount->SetSummaryType(cstSum);
  dept->SetSummaryType(cstCount);
  HideSmallAmounts();
  dept->SetGroupIndex(0);
  ASSERT_EQ(Tree(), "A(4 6) B(3 5)");
  auto* a = GridNode(grid->GetItem(0));
  // Department A holds three records, but ID 2 is hidden, so its count is 2.
  EXPECT_EQ(a->Group().SummaryValue, 2.0L);

  amount->SetGroupIndex(1);  // a second level, then back to one
  amount->SetGroupIndex(-1);
  ASSERT_EQ(Tree(), "A(4 6) B(3 5)");
  // The group rows are fetched again after the regrouping, so the check does not depend on the
  // earlier node having survived it. A hidden record that slipped in on the way would make a count
  // 3.
  EXPECT_EQ(GridNode(grid->GetItem(0))->Group().SummaryValue, 2.0L);
  EXPECT_EQ(GridNode(grid->GetItem(1))->Group().SummaryValue, 2.0L);
}

TEST_F(FilteredGroupingGrid, SortingWhileFilteredAndGroupedKeepsHiddenRecordsHidden) {
  HideSmallAmounts();
  dept->SetGroupIndex(0);
  amount->SetSorted(csDown);
  EXPECT_EQ(Tree(), "A(6 4) B(5 3)");
  ClearCriteria();
  // The returning amounts 20 and 10 are the smallest of their groups, so the descending sort puts
  // them last. Record order would have put them first.
  EXPECT_EQ(Tree(), "A(6 4 2) B(5 3 1)");
}

TEST_F(FilteredGroupingGrid, RecordEditedIntoTheFilterComesIntoItsGroup) {
  dept->SetGroupIndex(0);
  HideSmallAmounts();
  data->Locate(u"ID", Variant(1), {});
  data->Edit();
  data->FieldByName(u"AMOUNT")->SetAsFloat(100.0);
  data->Post();
  EXPECT_EQ(Tree(), "A(4 6) B(1 3 5)");
  // ID 1 now adds its new 100 to the 180 of the records already shown.
  EXPECT_EQ(FooterSum(), 280.0L);

  data->Locate(u"ID", Variant(4), {});
  data->Edit();
  data->FieldByName(u"AMOUNT")->SetAsFloat(5.0);
  data->Post();
  EXPECT_EQ(Tree(), "A(6) B(1 3 5)");
  // ID 4 leaves and takes its old 40 with it: 280 - 40. Its new amount of 5 must not be counted.
  EXPECT_EQ(FooterSum(), 240.0L);
}

TEST_F(FilteredGroupingGrid, RecordAppendedWhileFilteredIsShownOnlyWhenItPasses) {
  dept->SetGroupIndex(0);
  HideSmallAmounts();
  data->Append();
  data->FieldByName(u"ID")->SetAsInteger(7);
  data->FieldByName(u"DEPT")->SetAsString(u"C");
  data->FieldByName(u"AMOUNT")->SetAsFloat(1.0);
  data->Post();
  // A record that fails the filter must not bring an empty group row for its new department C; the
  // group appears only once the criteria are cleared.
  EXPECT_EQ(Tree(), "A(4 6) B(3 5)");
  EXPECT_EQ(FooterSum(), 180.0L);
  ClearCriteria();
  EXPECT_EQ(Tree(), "A(2 4 6) B(1 3 5) C(7)");
}

TEST_F(FilteredGroupingGrid, DeletingAShownRecordWhileFilteredLeavesHiddenOnesHidden) {
  dept->SetGroupIndex(0);
  HideSmallAmounts();
  data->Locate(u"ID", Variant(4), {});
  data->Delete();
  EXPECT_EQ(Tree(), "A(6) B(3 5)");
  // 180 less the 40 of the deleted record.
  EXPECT_EQ(FooterSum(), 140.0L);
  ClearCriteria();
  EXPECT_EQ(Tree(), "A(2 6) B(1 3 5)");
}

}  // namespace
