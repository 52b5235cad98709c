// What the data-aware base gives every control: columns found by field and by name, the column
// defaults taken from the bound field, a grouped column that loses its field, and leaving the
// control while a new record is open.
#include <gtest/gtest.h>

#include "StaffGridTestSupport.h"
#include "platform/data/Field.h"
#include "platform/forms/StdCtrls.h"

namespace {

// Each test binds a grid with the columns ID, DEPT and SAL, at indexes 0 to 2, to an open two-row
// STAFF query and checks what the columns take from their fields. SetUp opens the query only; the
// test builds the grid itself through MakeGrid, so field properties can be set before the columns
// are bound. OtherControl places its edit on the grid's form and therefore needs MakeGrid to have
// run.
const char* const kBindingStaff = R"(
CREATE TABLE STAFF (ID INTEGER PRIMARY KEY, DEPT NVARCHAR(12), SAL INTEGER);
INSERT INTO STAFF VALUES (1, 'A', 10), (2, 'B', 30);
)";

class DxDBCtrlBindingTest : public StaffGridTest {
 protected:
  void SetUp() override { OpenStaff(kBindingStaff); }
  TdxDBGrid* MakeGrid() { return NewStaffGrid({u"ID", u"DEPT", u"SAL"}); }
  // A second control on the grid's form to take the focus.
  TEdit* OtherControl() {
    auto* edit = new TEdit(grid->Owner());
    edit->SetParent(static_cast<TWinControl*>(grid->Owner()));
    edit->SetBounds(0, 305, 100, 20);
    return edit;
  }
};

TEST_F(DxDBCtrlBindingTest, ColumnsAreFoundByFieldNameIgnoringCaseAndByComponentName) {
  MakeGrid();
  EXPECT_EQ(grid->FindColumnByFieldName(u"dept"), grid->Columns(1));
  EXPECT_EQ(grid->FindColumnByFieldName(u"NOPE"), nullptr);
  EXPECT_EQ(grid->FindDBColumnByName(grid->Columns(2)->Name()), grid->Columns(2));
  EXPECT_EQ(grid->FindDBColumnByName(u"NoSuchColumn"), nullptr);
  grid->SetFocusedColumn(2);
  EXPECT_EQ(grid->GetFocusedField(), staff->FieldByName(u"SAL"));
}

TEST_F(DxDBCtrlBindingTest, ColumnDefaultsComeFromTheBoundField) {
  // Label and read-only flag are set before the grid exists, so the columns find them when they
  // bind.
  staff->FieldByName(u"DEPT")->SetDisplayLabel(u"Department");
  staff->FieldByName(u"SAL")->SetReadOnly(true);
  MakeGrid();
  TdxDBTreeListColumn* dept = grid->Columns(1);
  TdxDBTreeListColumn* sal = grid->Columns(2);
  EXPECT_EQ(StringToUtf8(dept->Caption()), "Department");
  // The 12 is the length of NVARCHAR(12); the integer SAL has no text length and gives 0.
  EXPECT_EQ(dept->GetDefaultMaxLength(), 12);
  EXPECT_EQ(sal->GetDefaultMaxLength(), 0);
  EXPECT_TRUE(sal->GetDefaultReadOnly());
  EXPECT_FALSE(dept->GetDefaultReadOnly());
  EXPECT_EQ(sal->GetDefaultAlignment(), taRightJustify);
  EXPECT_EQ(dept->GetDefaultAlignment(), taLeftJustify);

  // An unbound column: the field name as caption, nothing else.
  dept->SetFieldName(u"NOPE");
  // The caption had come from the field's label, so without a field it falls back to the field
  // name itself, even one that matches nothing.
  EXPECT_EQ(StringToUtf8(dept->Caption()), "NOPE");
  EXPECT_EQ(dept->GetBoundField(), nullptr);
}

TEST_F(DxDBCtrlBindingTest, ADefaultWidthComesFromTheCaptionAndTheFieldsDisplayWidth) {
  // A column with neither grid nor field, hence no caption to measure, which gives the fixed 64.
  TdxDBGridColumn loose(nullptr);
  EXPECT_EQ(loose.GetDefaultWidth(), 64);
  staff->FieldByName(u"SAL")->SetDisplayLabel(u"S");
  staff->FieldByName(u"SAL")->SetDisplayWidth(2);
  MakeGrid();
  // A short caption and a narrow field: below the 64 of a column without a caption.
  const int narrow = grid->Columns(2)->GetDefaultWidth();
  EXPECT_GT(narrow, 0);
  EXPECT_LT(narrow, 64);
  // Changed on the bound field without a Pump: the default width is worked out when asked for.
  staff->FieldByName(u"SAL")->SetDisplayWidth(40);
  EXPECT_GT(grid->Columns(2)->GetDefaultWidth(), narrow);
}

TEST_F(DxDBCtrlBindingTest, AMaskColumnTakesTheFieldsMaskAndStoresOnlyItsOwn) {
  MakeGrid();
  auto* mask = static_cast<TdxDBGridMaskColumn*>(grid->CreateColumnEx(TdxDBGridMaskColumn::StaticClass(), grid));
  mask->SetFieldName(u"DEPT");
  EXPECT_TRUE(mask->EditMask().empty());
  EXPECT_FALSE(mask->IsEditMaskStored());
  staff->FieldByName(u"DEPT")->SetEditMask(u">L;0;_");
  // The field's mask shows through the column but does not count as stored; only a mask set on the
  // column itself does.
  EXPECT_EQ(StringToUtf8(mask->EditMask()), ">L;0;_");
  EXPECT_FALSE(mask->IsEditMaskStored());
  mask->SetEditMask(u"LL;0;_");
  EXPECT_TRUE(mask->IsEditMaskStored());
}

TEST_F(DxDBCtrlBindingTest, AGroupedColumnGivenAMissingFieldLeavesTheGrouping) {
  MakeGrid();
  grid->Columns(1)->SetGroupIndex(0);
  Pump();
  ASSERT_EQ(grid->GroupCount(), 1);
  grid->Columns(1)->SetFieldName(u"NOPE");
  Pump();
  EXPECT_EQ(grid->GroupCount(), 0);
  EXPECT_EQ(grid->Columns(1)->GroupIndex(), -1);
  // Only the two record rows remain, with no group rows among them.
  EXPECT_EQ(grid->GetAbsoluteCount(), 2);
}

TEST_F(DxDBCtrlBindingTest, SortBySummaryHoldsOnlyWhileTheColumnHasASummary) {
  MakeGrid();
  TdxDBTreeListColumn* sal = grid->Columns(2);
  sal->SetSummaryType(cstSum);
  sal->SetSortBySummary(true);
  EXPECT_TRUE(sal->SortBySummary());
  sal->SetSummaryType(cstNone);
  EXPECT_FALSE(sal->SortBySummary());
  // Losing the summary cleared the flag for good, so a new summary type does not bring it back.
  sal->SetSummaryType(cstMax);
  EXPECT_FALSE(sal->SortBySummary());
}

TEST_F(DxDBCtrlBindingTest, LeavingTheGridCancelsAnUntouchedNewRecordAndKeepsATypedOne) {
  MakeGrid();
  TEdit* other = OtherControl();
  grid->SetFocus();
  Pump();
  SimulateKeyPress(VK_INSERT);
  Pump();
  ASSERT_EQ(staff->State(), dsInsert);
  // Nothing was typed, so moving the focus away drops the new record and the table keeps its two
  // rows.
  other->SetFocus();
  Pump();
  EXPECT_EQ(staff->State(), dsBrowse);
  EXPECT_EQ(StaffCount(), 2);

  grid->SetFocus();
  Pump();
  SimulateKeyPress(VK_INSERT);
  Pump();
  ASSERT_EQ(staff->State(), dsInsert);
  grid->SetFocusedColumn(1);
  grid->ShowEditor();
  Pump();
  SimulateText(u"Z");
  Pump();
  other->SetFocus();
  Pump();
  // No Enter was pressed: leaving the grid writes the editor's text into DEPT, yet the record
  // stays open, neither posted nor cancelled.
  EXPECT_EQ(staff->State(), dsInsert);
  EXPECT_EQ(StringToUtf8(staff->FieldByName(u"DEPT")->AsString()), "Z");
  staff->Cancel();
}

TEST_F(DxDBCtrlBindingTest, ClosingTheDatasetUnbindsEveryColumnAndReopeningBindsThemAgain) {
  MakeGrid();
  staff->Close();
  Pump();
  for (int i = 0; i < grid->GetColumnCount(); ++i) EXPECT_EQ(grid->Columns(i)->GetBoundField(), nullptr) << i;
  EXPECT_EQ(grid->GetAbsoluteCount(), 0);
  // The columns kept their field names while the dataset was closed, so opening it is enough to
  // bind them again.
  staff->Open();
  Pump();
  EXPECT_EQ(grid->Columns(1)->GetBoundField(), staff->FieldByName(u"DEPT"));
  EXPECT_EQ(Rows(grid, 1), "A,B");
}

}  // namespace
