// Editing and deleting dataset records while the controller filters and groups them, with and
// without smart refresh: the rows, the groups and the footer follow, the dataset holds the change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cx/data/tests/DBControllerFixture.h"

namespace dbedits {

// Five records with IDs 1 to 5, where 1 and 4 are in Omsk, 2 in Tver, 5 in Kursk and 3 has no
// city. The filter ID > 1 hides record 1, so a test starts with the footer 2+3+4+5 = 14 and the
// count 4.
struct TFixture : TDBFixture {
  explicit TFixture(bool ASmartRefresh) : TDBFixture(FiveCities()) {
    dc->DataModeController()->SetSmartRefresh(ASmartRefresh);
    data->Open();
    TcxDataSummary* summary = dc->Summary();
    summary->BeginUpdate();
    // The order matters: Footer reads the sum as item 0 and the count as item 1.
    for (TcxSummaryKind kind : {skSum, skCount}) {
      TcxDataSummaryItem* item = summary->FooterSummaryItems()->Add();
      item->SetItemLink(dc->GetItem(id));
      item->SetKind(kind);
    }
    summary->EndUpdate();
    FilterGreaterThan(dc.get(), id, 1);
  }
  std::pair<int, int> Footer() {
    return {dc->Summary()->GetFooterSummaryValue(0).AsInteger(), dc->Summary()->GetFooterSummaryValue(1).AsInteger()};
  }
  // The group rows' city texts with the ids of their records, "Tver:2,4".
  std::vector<std::string> Groups() {
    std::vector<std::string> result;
    // A parent index of -1 stands for the top level, so these are the outermost groups.
    for (int g = 0; g < dc->Groups()->GetChildCount(-1); ++g) {
      int group = dc->Groups()->GetChildGroupIndex(-1, g);
      std::vector<int> records;
      dc->Groups()->AddGroupRecords(records, group);
      // A group without records has no first record to take the city text from. A group whose city
      // is empty does have one, and comes out as ":3".
      if (records.empty()) continue;
      std::string text = StringToUtf8(dc->DisplayTexts(records[0], city)) + ":";
      for (size_t i = 0; i < records.size(); ++i)
        text += (i ? "," : "") + std::to_string(dc->Values(records[i], id).AsInteger());
      result.push_back(text);
    }
    return result;
  }
  // Searches records, not rows, so sorting and grouping do not matter. A record the filter hides
  // has no row to focus and fails the check below, and that ASSERT leaves just this function while
  // the calling test runs on.
  void FocusId(int AId) {
    for (int r = 0; r < dc->GetRecordCount(); ++r)
      if (dc->Values(r, id).AsInteger() == AId) dc->ChangeFocusedRecordIndex(r);
    ASSERT_EQ(FocusedId(), AId);
  }
};

// The parameter switches smart refresh, so each test must give the same result whether the
// controller refreshes the posted record or reloads.
class DBEditsUnderFilterAndGrouping : public ::testing::TestWithParam<bool> {};

TEST_P(DBEditsUnderFilterAndGrouping, AnEditThroughTheControllerMovesTheRecordToItsNewGroup) {
  TFixture f(GetParam());
  f.dc->Groups()->ChangeGroupIndex(f.city, 0);
  ASSERT_EQ(f.Groups(), (std::vector<std::string>{":3", "Kursk:5", "Omsk:4", "Tver:2"}));
  f.FocusId(4);
  f.dc->Edit();
  ASSERT_TRUE(f.dc->SetEditValue(f.city, Variant(S("Tver")), evsValue));
  f.dc->Post();
  EXPECT_EQ(f.data->FieldByName(u"CITY")->AsString(), u"Tver");
  // Record 4 was the only visible one in Omsk, so that group disappears. The footer stays at 14
  // and 4, since the edit changed a city and no ID.
  EXPECT_EQ(f.Groups(), (std::vector<std::string>{":3", "Kursk:5", "Tver:2,4"}));
  EXPECT_EQ(f.Footer(), std::make_pair(14, 4));
  EXPECT_EQ(f.FocusedId(), 4);
}

TEST_P(DBEditsUnderFilterAndGrouping, AnEditTheDataSetMakesItselfIsMirroredIntoGroupsAndFooter) {
  TFixture f(GetParam());
  f.dc->Groups()->ChangeGroupIndex(f.city, 0);
  ASSERT_TRUE(f.data->Locate(u"ID", Variant(3), {}));
  f.data->Edit();
  f.data->FieldByName(u"CITY")->SetAsString(u"Kursk");
  f.data->Post();
  // Record 3 was alone in the group without a city, so that group goes. In Kursk it stands before
  // 5, as in the dataset.
  EXPECT_EQ(f.Groups(), (std::vector<std::string>{"Kursk:3,5", "Omsk:4", "Tver:2"}));
  EXPECT_EQ(f.Footer(), std::make_pair(14, 4));
}

TEST_P(DBEditsUnderFilterAndGrouping, AnEditThatFailsTheFilterHidesTheRecordAndKeepsItInTheDataSet) {
  TFixture f(GetParam());
  f.FocusId(2);
  f.dc->Edit();
  ASSERT_TRUE(f.dc->SetEditValue(f.id, Variant(0), evsValue));
  f.dc->Post();
  EXPECT_EQ(f.DataSetIds(), (std::vector<int>{1, 0, 3, 4, 5}));
  EXPECT_EQ(f.RowIds(), (std::vector<int>{3, 4, 5}));
  // The new ID 0 fails ID > 1, which leaves 3+4+5 = 12 over three records. Without the filter, 1
  // and 0 count again: 1+0+3+4+5 = 13 over five.
  EXPECT_EQ(f.Footer(), std::make_pair(12, 3));
  f.dc->Filter()->SetActive(false);
  EXPECT_EQ(f.Footer(), std::make_pair(13, 5));
}

TEST_P(DBEditsUnderFilterAndGrouping, DeletingTheFocusedGroupedRecordRemovesOnlyIt) {
  TFixture f(GetParam());
  f.dc->Groups()->ChangeGroupIndex(f.city, 0);
  f.FocusId(4);
  f.dc->DeleteFocused();
  EXPECT_EQ(f.DataSetIds(), (std::vector<int>{1, 2, 3, 5}));
  EXPECT_EQ(f.Groups(), (std::vector<std::string>{":3", "Kursk:5", "Tver:2"}));
  EXPECT_EQ(f.Footer(), std::make_pair(10, 3));
  // The record count includes record 1, which the filter hides, so four records remain although
  // the footer counts three.
  EXPECT_EQ(f.dc->GetRecordCount(), 4);
}

TEST_P(DBEditsUnderFilterAndGrouping, DeletingWithEveryRecordFilteredOutDeletesNothing) {
  TFixture f(GetParam());
  FilterGreaterThan(f.dc.get(), f.id, 100);
  ASSERT_EQ(f.dc->GetRowCount(), 0);
  // No row is left to hold the focus, so the call must do nothing and must not fall back on the
  // record where the dataset stands.
  f.dc->DeleteFocused();
  EXPECT_EQ(f.DataSetIds(), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(f.dc->GetRecordCount(), 5);
}

TEST_P(DBEditsUnderFilterAndGrouping, DeletingASelectionLeavesTheRecordsTheFilterHides) {
  TFixture f(GetParam());
  f.dc->SetMultiSelect(true);
  f.dc->ChangeSorting(f.id, soDescending);
  // Sorted descending, the rows are 5, 4, 3, 2, so rows 0 and 1 are records 5 and 4. Record 1 has
  // no row, cannot be selected and stays in the dataset.
  f.dc->SelectRows(0, 1);
  f.dc->DeleteSelection();
  EXPECT_EQ(f.DataSetIds(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(f.RowIds(), (std::vector<int>{3, 2}));
  EXPECT_EQ(f.Footer(), std::make_pair(5, 2));
}

TEST_P(DBEditsUnderFilterAndGrouping, StartingAnInsertPostsThePendingEditFirst) {
  TFixture f(GetParam());
  f.FocusId(3);
  f.dc->Edit();
  ASSERT_TRUE(f.dc->SetEditValue(f.name, Variant(S("Verochka")), evsValue));
  // The dataset cannot hold an edit and an insert at once, so the new name is posted before the
  // insert starts. The Cancel that follows therefore drops the new record alone, and "Verochka"
  // stays.
  f.dc->Insert();
  EXPECT_EQ(f.data->State(), dsInsert);
  f.dc->Cancel();
  ASSERT_TRUE(f.data->Locate(u"ID", Variant(3), {}));
  EXPECT_EQ(f.data->FieldByName(u"NAME")->AsString(), u"Verochka");
  EXPECT_EQ(f.RowIds(), (std::vector<int>{2, 3, 4, 5}));
  f.FocusId(3);
  EXPECT_EQ(f.dc->DisplayTexts(f.dc->GetFocusedRecordIndex(), f.name), u"Verochka");
}

TEST_P(DBEditsUnderFilterAndGrouping, AnAppendedRecordJoinsItsGroupWhenItPassesTheFilter) {
  TFixture f(GetParam());
  f.dc->Groups()->ChangeGroupIndex(f.city, 0);
  // One record passes the filter and one does not: ID 6 joins Omsk and raises the footer to 20
  // over five records, while ID 0 is stored in the dataset but gets no row until the filter is
  // switched off.
  for (auto [id, city] : {std::pair{6, "Omsk"}, std::pair{0, "Kursk"}}) {
    f.dc->Append();
    ASSERT_TRUE(f.dc->SetEditValue(f.id, Variant(id), evsValue));
    ASSERT_TRUE(f.dc->SetEditValue(f.city, Variant(S(city)), evsValue));
    f.dc->Post();
  }
  EXPECT_EQ(f.DataSetIds(), (std::vector<int>{1, 2, 3, 4, 5, 6, 0}));
  EXPECT_EQ(f.Groups(), (std::vector<std::string>{":3", "Kursk:5", "Omsk:4,6", "Tver:2"}));
  EXPECT_EQ(f.Footer(), std::make_pair(20, 5));
  f.dc->Filter()->SetActive(false);
  EXPECT_EQ(f.Groups(), (std::vector<std::string>{":3", "Kursk:5,0", "Omsk:1,4,6", "Tver:2"}));
}

TEST_P(DBEditsUnderFilterAndGrouping, AKeyChangedByTheDataSetLeavesOneRecordWithTheNewKey) {
  TFixture f(GetParam());
  f.dc->Filter()->SetActive(false);
  ASSERT_TRUE(f.data->Locate(u"ID", Variant(2), {}));
  f.data->Edit();
  f.data->FieldByName(u"ID")->SetAsInteger(9);
  f.data->Post();
  // The record with the new key takes the place of the old one. A leftover with ID 2 would show
  // here as a sixth row and raise the sum above 1+9+3+4+5 = 22.
  EXPECT_EQ(f.RowIds(), (std::vector<int>{1, 9, 3, 4, 5}));
  EXPECT_EQ(f.FocusedId(), 9);
  EXPECT_EQ(f.Footer(), std::make_pair(22, 5));
}

TEST_P(DBEditsUnderFilterAndGrouping, AnInsertInAGroupTakesTheGroupsValue) {
  TFixture f(GetParam());
  f.dc->Groups()->ChangeGroupIndex(f.city, 0);
  f.FocusId(4);
  // The city is not typed in this test. It comes from the group of record 4, which has the focus
  // when the insert starts.
  f.dc->Insert();
  ASSERT_TRUE(f.dc->SetEditValue(f.id, Variant(7), evsValue));
  f.dc->Post();
  ASSERT_TRUE(f.data->Locate(u"ID", Variant(7), {}));
  EXPECT_EQ(f.data->FieldByName(u"CITY")->AsString(), u"Omsk");
  // Inserted before the focused record, in the dataset as in the group.
  EXPECT_EQ(f.DataSetIds(), (std::vector<int>{1, 2, 3, 7, 4, 5}));
  EXPECT_EQ(f.Groups(), (std::vector<std::string>{":3", "Kursk:5", "Omsk:7,4", "Tver:2"}));
  EXPECT_EQ(f.Footer(), std::make_pair(21, 5));
}

INSTANTIATE_TEST_SUITE_P(SmartRefresh, DBEditsUnderFilterAndGrouping, ::testing::Bool(),
                         [](const auto& AInfo) { return AInfo.param ? "Smart" : "Reload"; });

// Without smart refresh; with it the controller keeps the record until it is refreshed, as it
// refreshes only what is posted.
TEST(DBEditsUnderFilterAndGroupingReload, ARecordTheDataSetDeletesLeavesTheGroupsAndFooter) {
  TFixture f(false);
  f.dc->Groups()->ChangeGroupIndex(f.city, 0);
  ASSERT_TRUE(f.data->Locate(u"ID", Variant(4), {}));
  f.data->Delete();
  // Four records remain, counting the hidden record 1. The footer covers 2, 3 and 5, hence 10 over
  // three.
  EXPECT_EQ(f.dc->GetRecordCount(), 4);
  EXPECT_EQ(f.Groups(), (std::vector<std::string>{":3", "Kursk:5", "Tver:2"}));
  EXPECT_EQ(f.Footer(), std::make_pair(10, 3));
}

}  // namespace dbedits
