// Which rows an export writes: the selection with its group rows, every row with SaveAll (collapsed
// groups included), the footer formulas over the rows written, and the dataset left where it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GroupedStaffTestSupport.h"
#include "XlsCells.h"

namespace export_selection {

class ExportSelectionTest : public GroupedStaffTest {
 protected:
  std::vector<std::string> ExportRows(bool SaveAll) {
    const String file = folder_.File("selection.xls");
    grid->SaveToExcelFile(file, SaveAll);
    const xls_cells::Sheet sheet = xls_cells::ReadSheet(StringToUtf8(file));
    EXPECT_TRUE(sheet.WellFormed);
    std::vector<std::string> rows;
    for (int r = 0; r < sheet.RowCount(); ++r) rows.push_back(sheet.Row(r));
    return rows;
  }
  TdxTreeListNode* RecordNode(int Key) {
    for (TdxTreeListNode* root : RootNodes(grid))
      for (int i = 0; i < root->GetCount(); ++i)
        if (VarToStr(GridNode(root->GetItem(i))->KeyValue) == Utf8ToString(std::to_string(Key)))
          return root->GetItem(i);
    return nullptr;
  }
};

TEST_F(ExportSelectionTest, SelectedRecordIsWrittenWithItsGroupAndTheFooterSumsTheRowsWritten) {
  NewSummedGrid([](TdxDBGrid* g) {
    g->SetOptionsBehavior(g->OptionsBehavior() + TdxDBGridOptionsBehavior{edgoMultiSelect});
  });
  GroupByDept();
  RootNodes(grid)[0]->SetExpanded(false);
  Pump();
  ASSERT_NE(RecordNode(4), nullptr);
  // Selected as a click selects it: the row is focused, its record current.
  grid->SetFocusedNode(RecordNode(4), 0, true);
  RecordNode(4)->SetSelected(true);
  Pump();
  EXPECT_EQ(ExportRows(false),
            (std::vector<std::string>{"_|SAL", "DEPT : B (SUM=12.00) |_", "_|7", "_|=1:2@1"}));
  EXPECT_EQ(ExportRows(true), (std::vector<std::string>{"_|SAL", "DEPT : A (SUM=40.00) |_", "_|10", "_|30",
                                                        "DEPT : B (SUM=12.00) |_", "_|5", "_|7",
                                                        "DEPT : C (SUM=20.00) |_", "_|20", "_|=1:8@1"}))
      << "SaveAll writes every row, the collapsed group's too";
}

// Without a caption row the footer's range starts at the worksheet's first row; with the band row
// it starts below both header rows.
TEST_F(ExportSelectionTest, FooterRangeStartsBelowTheHeaderRowsWritten) {
  const struct {
    bool Bands, Header;
    std::string Footer;
  } cases[] = {{false, false, "_|=0:4@1"}, {true, true, "_|=2:6@1"}, {true, false, "_|=1:5@1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Bands << c.Header);
    if (!staff) OpenStaff(kStaffThreeDepartments);
    grid = NewStaffGrid({u"DEPT", u"SAL"}, [&](TdxDBGrid* g) {
      g->Columns(1)->SetSummaryFooterType(cstSum);
      g->Columns(1)->SetSummaryFooterField(u"sal");  // names are matched ignoring case
      g->Columns(0)->SetSummaryFooterType(cstSum);
      g->Columns(0)->SetSummaryFooterField(u"NOSUCH");
      g->SetShowSummaryFooter(true);
    });
    grid->SetShowBands(c.Bands);
    grid->SetShowHeader(c.Header);
    Pump();
    const std::vector<std::string> rows = ExportRows(true);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.back(), c.Footer);
    EXPECT_EQ(rows.size(), 6u + (c.Bands ? 1 : 0) + (c.Header ? 1 : 0));
  }
}

TEST_F(ExportSelectionTest, DataSetWindowExportLeavesTheCurrentRecordAndTheFocusedRow) {
  OpenStaff(kStaffThreeDepartments);
  grid = NewBoundGrid(staff, {u"DEPT", u"SAL"}, [](TdxDBGrid* g) { g->SetKeyField(u"ID"); });
  staff->Locate(u"ID", 4, {});
  Pump();
  ASSERT_EQ(staff->FieldByName(u"ID")->AsInteger(), 4);
  const std::string shownRows = Rows(grid, 1);
  const int focusedRow = grid->GetAbsoluteIndex(grid->FocusedNode());
  const int topRow = grid->GetTopIndex();
  EXPECT_EQ(ExportRows(true),
            (std::vector<std::string>{"DEPT|SAL", "A|10", "A|30", "B|5", "B|7", "C|20"}));
  EXPECT_EQ(staff->FieldByName(u"ID")->AsInteger(), 4);
  Pump();
  EXPECT_EQ(Rows(grid, 1), shownRows);
  EXPECT_EQ(grid->GetAbsoluteIndex(grid->FocusedNode()), focusedRow);
  EXPECT_EQ(grid->GetTopIndex(), topRow);
}

}  // namespace export_selection
