// A record object asked to take or give up the focus, and to scroll itself into view, as a program
// holding a record does it.
#include "cx/grid/cxGridRows.h"
#include "cx/grid/tests/cxGridShownTable.h"

namespace {

// Builds tables of numbered text rows and calls focus and scroll methods directly on record
// objects, then reads the outcome back through the controller. Row text carries its index, so "row
// 3" identifies record 3 without a separate lookup. Scrolling is followed by Pump before the top
// record is read, and focus and scroll position are checked as independent states.
TTextRows cxGridNumberedRows(int ACount) {
  TTextRows rows;
  for (int i = 0; i < ACount; ++i) rows.push_back({String(u"row ") + IntToStr(i)});
  return rows;
}

}  // namespace

class CxGridRecordFocusedAndMadeVisibleTest : public CxShownTableTest {
 protected:
  TcxCustomGridRecord* Record(int AIndex) { return view_->ViewData()->Records(AIndex); }
};

TEST_F(CxGridRecordFocusedAndMadeVisibleTest, ARecordTakesTheFocusAndGivesItUpOnlyWhenItHasIt) {
  ShowTable(1, cxGridNumberedRows(5));
  Record(3)->SetFocused(true);
  EXPECT_EQ(FocusedText(), u"row 3");
  EXPECT_TRUE(Record(3)->Focused());

  Record(1)->SetFocused(false);
  EXPECT_EQ(FocusedText(), u"row 3") << "a record without the focus leaves it where it is";

  // Record 3 still holds the focus here, so giving it up leaves no focused record: the index
  // becomes -1 and the pointer null, and no neighbour takes over.
  Record(3)->SetFocused(false);
  EXPECT_EQ(Controller()->FocusedRecordIndex(), -1);
  EXPECT_EQ(Controller()->FocusedRecord(), nullptr);
}

TEST_F(CxGridRecordFocusedAndMadeVisibleTest, TheNewItemRecordTakesTheFocus) {
  ShowTable(1, cxGridNumberedRows(3), 400, 300, [this] { view_->OptionsView()->SetNewItemRow(true); });
  TcxCustomGridRecord* newItem = view_->ViewData()->NewItemRecord();
  ASSERT_NE(newItem, nullptr);
  newItem->SetFocused(true);
  EXPECT_TRUE(view_->DataController()->NewItemRowFocused());
  EXPECT_EQ(Controller()->FocusedRecord(), view_->ViewData()->NewItemRecord());
}

TEST_F(CxGridRecordFocusedAndMadeVisibleTest, ARecordBelowTheRowsScrollsIntoViewWithoutTakingTheFocus) {
  ShowTable(1, cxGridNumberedRows(60));
  Record(1)->SetFocused(true);
  ASSERT_EQ(Controller()->TopRecordIndex(), 0);
  TcxCustomGridRecord* far = Record(40);
  ASSERT_FALSE(far->GetFullyVisible());
  far->MakeVisible();
  Pump();
  EXPECT_GT(Controller()->TopRecordIndex(), 0);
  EXPECT_TRUE(Record(40)->GetFullyVisible());
  EXPECT_EQ(FocusedText(), u"row 1");

  // Record 2 counts as above the rows only because the scroll to record 40 moved the top past it;
  // from a top of 0 this call would prove nothing.
  Record(2)->MakeVisible();
  Pump();
  EXPECT_EQ(Controller()->TopRecordIndex(), 2) << "a record above the rows comes in at the top";
}
