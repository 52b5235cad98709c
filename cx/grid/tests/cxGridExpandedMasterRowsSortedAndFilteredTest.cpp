// Master rows whose details are open while the master view is sorted or filtered: every open
// detail stays under its own master row and lists that person's courses, and a detail whose master
// is filtered away is out of sight until the master comes back.

#include <string>
#include <vector>

#include "cx/grid/cxGridTableViewInfo.h"
#include "cx/grid/cxGridTableRowViewInfo.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"

namespace {

class CxGridExpandedMasterRowsSortedAndFilteredTest : public CxGridDBTableViewTest {
 protected:
  void SetUp() override {
    CxGridDBTableViewTest::SetUp();
    pattern_ = AddEducationDetail();
    ShowPlainRows(40, 90, 90, 420, 420);
  }

  TcxCustomGridRecord* RecordOf(const char16_t* ASurname) {
    TcxCustomGridTableViewData* data = view_->ViewData();
    for (int i = 0; i < data->RecordCount(); ++i)
      if (data->Records(i)->DisplayTexts(Column(u"SURNAME")->Index()) == ASurname) return data->Records(i);
    return nullptr;
  }
  void Expand(const char16_t* ASurname) {
    TcxCustomGridRecord* record = RecordOf(ASurname);
    ASSERT_NE(record, nullptr);
    record->SetExpanded(true);
    Pump();
  }
  // The detail clone made for the master record whose surname is ASurname; nil when none is.
  TcxGridDBTableView* DetailOf(const char16_t* ASurname) {
    for (int i = 0; i < pattern_->CloneCount(); ++i) {
      auto* clone = static_cast<TcxGridDBTableView*>(pattern_->Clones(i));
      const int master = clone->MasterRecordIndex();
      if (master < 0) continue;
      if (view_->DataController()->DisplayTexts(master, Column(u"SURNAME")->Index()) == ASurname) return clone;
    }
    return nullptr;
  }
  static std::vector<std::string> Courses(TcxGridDBTableView* AClone) {
    std::vector<std::string> names;
    TcxCustomDataController* dc = AClone->DataController();
    const int item = AClone->GetColumnByFieldName(u"PROGNAME")->Index();
    for (int row = 0; row < dc->GetRowCount(); ++row) {
      String text;
      dc->GetRowDisplayText(dc->GetRowInfo(row), item, text);
      names.push_back(StringToUtf8(text));
    }
    return names;
  }
  // The laid-out row of the master record named ASurname; nil when it is not laid out.
  TcxCustomGridRecordViewInfo* RowViewInfoOf(const char16_t* ASurname) {
    auto* viewInfo = static_cast<TcxGridTableViewInfo*>(view_->ViewInfo());
    TcxCustomGridRecordsViewInfo* rows = viewInfo->RecordsViewInfo();
    for (int i = 0; i < viewInfo->RowsViewInfo()->RowCount(); ++i) {
      TcxCustomGridRecordViewInfo* row = rows->Items(i);
      if (row && row->GridRecord() &&
          row->GridRecord()->DisplayTexts(Column(u"SURNAME")->Index()) == ASurname)
        return row;
    }
    return nullptr;
  }
  // The detail of ASurname is shown inside that master's row, below its cells.
  void ExpectDetailInsideItsRow(const char16_t* ASurname, const std::vector<std::string>& ACourses) {
    SCOPED_TRACE(StringToUtf8(ASurname));
    TcxGridDBTableView* detail = DetailOf(ASurname);
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(Courses(detail), ACourses);
    TcxCustomGridRecordViewInfo* row = RowViewInfoOf(ASurname);
    ASSERT_NE(row, nullptr);
    TcxGridSite* site = detail->Site();
    ASSERT_TRUE(site->Visible());
    EXPECT_EQ(site->Parent(), view_->Site());
    EXPECT_GT(site->Top(), row->Bounds.top);
    EXPECT_LE(site->Top() + site->Height(), row->Bounds.bottom);
    EXPECT_LT(site->Left(), 30000);
  }
  // Out of sight: without a parent, hidden or parked at the left coordinate 30000.
  static bool OutOfSight(TcxGridDBTableView* ADetail) {
    TcxGridSite* site = ADetail->Site();
    return !site->Parent() || !site->Visible() || site->Left() >= 30000;
  }

  TcxGridDBTableView* pattern_ = nullptr;
};

TEST_F(CxGridExpandedMasterRowsSortedAndFilteredTest, OpenDetailsFollowTheirMastersThroughSortingBothWays) {
  Expand(u"Orlova");
  Expand(u"Belov");
  ExpectDetailInsideItsRow(u"Orlova", {"Law", "Tax"});
  ExpectDetailInsideItsRow(u"Belov", {"Safety"});
  for (TcxDataSortOrder order : {soDescending, soAscending}) {
    SCOPED_TRACE(static_cast<int>(order));
    Column(u"SURNAME")->SetSortOrder(order);
    Pump();
    ExpectDetailInsideItsRow(u"Orlova", {"Law", "Tax"});
    ExpectDetailInsideItsRow(u"Belov", {"Safety"});
    const bool belovFirst = DetailOf(u"Belov")->Site()->Top() < DetailOf(u"Orlova")->Site()->Top();
    EXPECT_EQ(belovFirst, order == soAscending);
  }
}

TEST_F(CxGridExpandedMasterRowsSortedAndFilteredTest, DetailOfFilteredAwayMasterLeavesAndComesBack) {
  Expand(u"Orlova");
  Expand(u"Zotov");
  TcxDataFilterCriteria* filter = view_->DataController()->Filter();
  filter->Root()->AddItem(Column(u"SURNAME"), foNotEqual, Variant(String(u"Orlova")), u"Orlova");
  filter->SetActive(true);
  Pump();
  ExpectDetailInsideItsRow(u"Zotov", {"Audit"});
  if (TcxGridDBTableView* hidden = DetailOf(u"Orlova")) {
    EXPECT_TRUE(OutOfSight(hidden));
  }
  EXPECT_EQ(RowViewInfoOf(u"Orlova"), nullptr);

  filter->SetActive(false);
  Pump();
  ASSERT_NE(RecordOf(u"Orlova"), nullptr);
  EXPECT_TRUE(RecordOf(u"Orlova")->Expanded());
  ExpectDetailInsideItsRow(u"Orlova", {"Law", "Tax"});
  ExpectDetailInsideItsRow(u"Zotov", {"Audit"});
}

// The focus inside a detail whose master the filter takes away: the grid's focus leaves the
// detail, and nothing reads the detail after it is gone.
TEST_F(CxGridExpandedMasterRowsSortedAndFilteredTest, FocusedDetailWhoseMasterIsFilteredAway) {
  Expand(u"Orlova");
  TcxGridDBTableView* detail = DetailOf(u"Orlova");
  ASSERT_NE(detail, nullptr);
  detail->Site()->SetFocus();
  Pump();
  ASSERT_EQ(grid_->FocusedView(), detail);
  TcxDataFilterCriteria* filter = view_->DataController()->Filter();
  filter->Root()->AddItem(Column(u"CITY"), foNotEqual, Variant(String(u"Oslo")), u"Oslo");
  filter->SetActive(true);
  Pump();
  if (TcxGridDBTableView* stillThere = DetailOf(u"Orlova")) {
    EXPECT_TRUE(OutOfSight(stillThere));
  }
  EXPECT_EQ(grid_->FocusedView(), view_);
  Key(VK_DOWN);
  Key(VK_UP);
  EXPECT_NE(FocusedText(u"SURNAME"), "Orlova");
}

// Sorting by the column of the grouping while details are open in the groups.
TEST_F(CxGridExpandedMasterRowsSortedAndFilteredTest, DetailsInsideGroupsKeepTheirMastersWhenGroupsResort) {
  Expand(u"Orlova");
  Expand(u"Zotov");
  Column(u"CITY")->SetGroupIndex(0);
  Pump();
  TcxCustomGridTableViewData* data = view_->ViewData();
  for (int i = 0; i < data->RecordCount(); ++i)
    if (!data->Records(i)->IsData()) data->Records(i)->SetExpanded(true);
  Pump();
  Column(u"CITY")->SetSortOrder(soDescending);
  Pump();
  ExpectDetailInsideItsRow(u"Orlova", {"Law", "Tax"});
  ExpectDetailInsideItsRow(u"Zotov", {"Audit"});
}

}  // namespace
