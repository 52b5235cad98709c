// The people's master rows over SQLite with each person's courses as a detail, on a shown form:
// the keyboard walks into an expanded detail and out of it, the detail level's event learns the
// master record, details follow their dataset when it is closed and opened again, and rows turn
// into master rows and back as detail levels show and hide.
#include <string>
#include <vector>

#include "cx/grid/cxGridTableController.h"
#include "cx/grid/cxGridTableRows.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"
#include "platform/win/Input.h"

// ShowWithDetail puts the courses under the people's view and keeps the detail view in pattern_,
// through which Courses() finds their data set, so it has to run first. The tests expand rows with
// the plus key or SetExpanded, change the data or the levels, and pump messages before looking at
// the result. An expanded row shows its detail in a view of its own, and row counts are taken from
// that view.
class CxGridMasterDetailKeysTest : public CxGridDBTableViewTest {
 protected:
  void ShowWithDetail() {
    pattern_ = AddEducationDetail();
    pattern_->OptionsView()->SetScrollBars(ssNone);
    ShowPlainRows(40, 100, 80, 360, 300);
  }
  TcxCustomGridRecord* Record(int AIndex) { return view_->ViewData()->Records(AIndex); }
  // Null for a plain row, which is how the tests tell the two kinds of row apart.
  TcxGridMasterDataRow* MasterRecord(int AIndex) { return dynamic_cast<TcxGridMasterDataRow*>(Record(AIndex)); }
  TDataSet* Courses() { return pattern_->DataController()->DataSource()->DataSet(); }
  // The rows each expanded detail shows, in the order of its master rows.
  std::vector<int> DetailRowCounts() {
    // Collapsed and plain rows add no entry, so positions here are not record indexes: with rows
    // 0, 1 and 3 expanded, the third count belongs to row 3.
    std::vector<int> counts;
    for (int i = 0; i < view_->ViewData()->RecordCount(); ++i)
      if (TcxGridMasterDataRow* row = MasterRecord(i); row && row->Expanded())
        counts.push_back(static_cast<TcxCustomGridTableView*>(row->ActiveDetailGridView())->DataController()->GetRowCount());
    return counts;
  }

  std::vector<int> ExpandedRows() {
    std::vector<int> rows;
    for (int i = 0; i < view_->ViewData()->RecordCount(); ++i)
      if (Record(i)->Expanded()) rows.push_back(i);
    return rows;
  }

  TcxGridDBTableView* pattern_ = nullptr;
};

TEST_F(CxGridMasterDetailKeysTest, DownAndUpWalkThroughAnExpandedDetailsRecords) {
  ShowWithDetail();
  view_->Site()->SetFocus();
  Pump();
  ASSERT_EQ(view_->Controller()->FocusedRecordIndex(), 0);
  Key(VK_ADD);
  ASSERT_TRUE(Record(0)->Expanded());
  struct Step {
    WORD key;
    const char16_t* field;
    const char* text;
  };
  // The field tells which view should have the focus: PROGNAME belongs to the courses, SURNAME to
  // the people. Down passes Orlova's two courses before reaching Belov, and Up takes the same way
  // back.
  for (const Step& s : {Step{VK_DOWN, u"PROGNAME", "Law"}, Step{VK_DOWN, u"PROGNAME", "Tax"},
                        Step{VK_DOWN, u"SURNAME", "Belov"}, Step{VK_UP, u"PROGNAME", "Tax"},
                        Step{VK_UP, u"PROGNAME", "Law"}, Step{VK_UP, u"SURNAME", "Orlova"}}) {
    Key(s.key);
    EXPECT_EQ(FocusedText(s.field), s.text) << (s.key == VK_DOWN ? "Down to " : "Up to ") << s.text;
  }
}

TEST_F(CxGridMasterDetailKeysTest, TheDetailLevelsEventGetsTheMasterRecord) {
  pattern_ = AddEducationDetail();
  std::vector<std::string> masters;
  // The handler is attached after the detail level exists and before the rows are shown, so a call
  // made too early would be recorded as well.
  grid_->RootLevel()->Items(0)->Items(0)->OnGetGridView = [&](TcxGridLevel*, TcxCustomGridRecord* AMaster,
                                                            TcxCustomGridView*&) {
    masters.push_back(AMaster ? StringToUtf8(AMaster->DisplayTexts(Column(u"SURNAME")->Index())) : "<nil>");
  };
  ShowPlainRows(40, 100, 80, 360, 300);
  view_->Site()->SetFocus();
  Pump();
  Key(VK_DOWN);
  Key(VK_ADD);
  ASSERT_TRUE(Record(1)->Expanded());
  // Exactly one entry is expected: moving from Orlova to Belov asks for no detail, and expanding
  // Belov asks once.
  EXPECT_EQ(masters, (std::vector<std::string>{"Belov"}));
}

TEST_F(CxGridMasterDetailKeysTest, DetailsShowTheirRowsAgainAfterTheDatasetIsReopened) {
  ShowWithDetail();
  Record(0)->SetExpanded(true);
  Record(1)->SetExpanded(true);
  Pump();
  ASSERT_EQ(DetailRowCounts(), (std::vector<int>{2, 1}));
  // Both rows must also stay expanded through this, since a collapsed one would be missing from
  // the counts.
  Courses()->Close();
  Courses()->Open();
  Pump();
  EXPECT_EQ(DetailRowCounts(), (std::vector<int>{2, 1})) << "closed and opened again";
}

TEST_F(CxGridMasterDetailKeysTest, RowsFollowTheDetailLevelsVisibility) {
  ShowWithDetail();
  EXPECT_FALSE(Record(0)->Expanded()) << "nothing opens a master row by itself";
  TcxGridLevel* detailLevel = grid_->RootLevel()->Items(0)->Items(0);
  // Hiding the only detail level turns the records into another type, so they are fetched again by
  // index after each change instead of being kept in a pointer.
  detailLevel->SetVisible(false);
  Pump();
  EXPECT_EQ(MasterRecord(0), nullptr) << "no detail shows: plain rows";
  detailLevel->SetVisible(true);
  Pump();
  ASSERT_NE(MasterRecord(0), nullptr) << "a detail shows again: master rows";
  view_->Site()->SetFocus();
  Pump();
  Key(VK_ADD);
  EXPECT_TRUE(Record(0)->Expanded()) << "and expands";
}

TEST_F(CxGridMasterDetailKeysTest, ExpandedDetailsShowTheNewRowsAfterTheirDatasetIsRequeried) {
  ShowWithDetail();
  for (int row : {0, 1, 3}) Record(row)->SetExpanded(true);
  Pump();
  ASSERT_EQ(DetailRowCounts(), (std::vector<int>{2, 1, 1}));
  // Adds one course each to persons 2, 1 and 4, shown in rows 1, 0 and 3, so the counts 2, 1, 1
  // become 3, 2, 2. The script bypasses the open data set, which sees the new rows after the
  // Requery.
  connection_->DbConnection().ExecuteScript(
      u"INSERT INTO EDU VALUES (5, 2, 'Optics'), (6, 1, 'Ethics'), (7, 4, 'Logistics');");
  static_cast<TADOQuery*>(Courses())->Requery();
  Pump();
  EXPECT_EQ(DetailRowCounts(), (std::vector<int>{3, 2, 2}));
}

TEST_F(CxGridMasterDetailKeysTest, LoadingDetailsLeavesTheMasterRowsAsTheUserLeftThem) {
  ShowWithDetail();
  view_->Site()->SetFocus();
  Pump();
  Key(VK_DOWN);
  Key(VK_ADD);
  // Row 1 was opened by key with the focus on it, row 3 is opened from code without it. Neither
  // may open row 0 or 2 or move the focus.
  Record(3)->SetExpanded(true);
  Pump();
  EXPECT_EQ(ExpandedRows(), (std::vector<int>{1, 3})) << "a detail's rows loading opens no other master row";
  EXPECT_EQ(view_->Controller()->FocusedRecordIndex(), 1);

  // The new level joins while two rows are open. They have to keep showing detail 0 and not switch
  // to the one just added.
  AddSecondDetail(pattern_);
  Pump();
  EXPECT_EQ(ExpandedRows(), (std::vector<int>{1, 3})) << "a second detail level joining";
  EXPECT_EQ(MasterRecord(1)->ActiveDetailIndex(), 0) << "the detail the user opened";
  EXPECT_EQ(MasterRecord(3)->ActiveDetailIndex(), 0);
  EXPECT_EQ(view_->Controller()->FocusedRecordIndex(), 1);
}
