// The controller's rows as a view walks them: navigation at the ends, the two selection modes, the
// anchor, group rows' texts, re-sorting with the current order and text search both ways.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "cx/data/tests/ControllerFixture.h"
#include "cx/data/tests/TestHelpers.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/tests/LocaleTestSupport.h"

namespace {

class ControllerRowsByHand : public testing::Test {
 protected:
  // Puts back the settings the test found, so that later tests run under their own.
  LocaleScope locale_{"en-US"};
  void SetUp() override {
    dc = cxCreateDataController<TTestController>(nullptr);
    name = dc->AddColumn("Name", TcxWideStringValueType::Class());
    town = dc->AddColumn("Town", TcxWideStringValueType::Class());
    Fill(dc.get(), {{Wide("Ann"), Wide("Oslo")},
                    {Wide("bob"), Wide("Rome")},
                    {Wide("Anna"), Wide("Oslo")},
                    {Wide("Carl"), Wide("Rome")},
                    {Wide("anton"), Wide("Kiev")}});
  }
  std::unique_ptr<TTestController> dc;
  int name = 0, town = 0;
};

TEST_F(ControllerRowsByHand, NavigationStopsAtTheEnds) {
  EXPECT_EQ(dc->GetFocusedRowIndex(), -1);
  dc->GotoNext();
  EXPECT_EQ(dc->GetFocusedRowIndex(), 0) << "next without a focused row focuses the first";
  dc->GotoPrev();
  EXPECT_EQ(dc->GetFocusedRowIndex(), 0);
  EXPECT_TRUE(dc->IsBOF());
  dc->GotoLast();
  dc->GotoNext();
  EXPECT_EQ(dc->GetFocusedRowIndex(), 4);
  EXPECT_TRUE(dc->IsEOF());
  dc->MoveBy(-2);
  EXPECT_EQ(dc->GetFocusedRowIndex(), 2);
}

TEST_F(ControllerRowsByHand, SingleSelectionIsTheFocusedRowWhileTheFlagIsSet) {
  EXPECT_EQ(dc->GetSelectedCount(), 0) << "nothing focused";
  dc->ChangeFocusedRowIndex(3);
  EXPECT_EQ(dc->GetSelectedCount(), 1);
  EXPECT_EQ(dc->GetSelectedRowIndex(0), 3);
  EXPECT_TRUE(dc->IsRowSelected(3));
  EXPECT_FALSE(dc->IsRowSelected(2));
  dc->SetFocusedSelected(false);
  EXPECT_EQ(dc->GetSelectedCount(), 0);
  EXPECT_FALSE(dc->IsRowSelected(3));
}

TEST_F(ControllerRowsByHand, SelectingFromTheAnchor) {
  dc->SetMultiSelect(true);
  dc->SelectFromAnchor(3, false);
  EXPECT_EQ(dc->GetSelectedCount(), 0) << "no anchor, nothing selected";
  dc->SetSelectionAnchor(1);
  dc->SelectFromAnchor(3, false);
  EXPECT_EQ(dc->GetSelectedCount(), 3);
  for (int row : {1, 2, 3}) EXPECT_TRUE(dc->IsRowSelected(row)) << row;
  // Backwards from the same anchor, keeping what is selected.
  dc->SelectFromAnchor(0, true);
  EXPECT_EQ(dc->GetSelectedCount(), 4);
  dc->SelectFromAnchor(0, false);
  EXPECT_EQ(dc->GetSelectedCount(), 2);
  EXPECT_TRUE(dc->IsRowSelected(0));
  EXPECT_FALSE(dc->IsRowSelected(3));
  try {
    dc->SetSelectionAnchor(5);
    ADD_FAILURE() << "an anchor past the rows";
  } catch (const EcxInvalidDataControllerOperation& e) {
    EXPECT_EQ(e.Message(), u"RowIndex out of range");
  }
  dc->SetMultiSelect(false);
  EXPECT_EQ(dc->GetSelectedCount(), 0) << "leaving multi-select clears it; nothing is focused";
}

TEST_F(ControllerRowsByHand, AGroupRowShowsItsGroupsValueInEveryColumn) {
  dc->Groups()->ChangeGroupIndex(town, 0);
  ASSERT_EQ(dc->GetRowCount(), 3) << "three towns, collapsed";
  for (int row = 0; row < dc->GetRowCount(); ++row) {
    const TcxRowInfo info = dc->GetRowInfo(row);
    String byName, byTown;
    dc->GetRowDisplayText(info, name, byName);
    dc->GetRowDisplayText(info, town, byTown);
    EXPECT_EQ(byName, byTown) << "row " << row;
  }
  EXPECT_EQ(dc->GetItemSortOrder(town), soAscending) << "a grouping item sorts ascending";
}

// Until the new-item record is made (again, once an insertion there was given up), its index reads 0,
// which is also the first record's: record 0, the first of a group, must still read as its group's row,
// also as the grid asks for a group row's text (item -1).
TEST_F(ControllerRowsByHand, AGroupRowOfRecordZeroShowsItsGroupWhileNoNewItemRecordIsMade) {
  dc->DeleteRecord(dc->GetNewItemRecordIndex());
  ASSERT_EQ(dc->GetRecordCount(), 5);
  dc->Groups()->ChangeGroupIndex(town, 0);
  ASSERT_EQ(dc->GetRowCount(), 3);
  const TcxRowInfo oslo = dc->GetRowInfo(1);
  ASSERT_EQ(oslo.RecordIndex, 0) << "Oslo's group row stands on record 0";
  String byName, byGroup;
  dc->GetRowDisplayText(oslo, name, byName);
  dc->GetRowDisplayText(oslo, -1, byGroup);
  EXPECT_EQ(byName, u"Oslo");
  EXPECT_EQ(byGroup, u"Oslo");
  Variant value;
  dc->GetRowValue(oslo, name, value);
  EXPECT_EQ(VarToStr(value), u"Oslo");
}

TEST_F(ControllerRowsByHand, SortingByTheCurrentOrderReportsNothing) {
  dc->ChangeSorting(name, soAscending);
  // Texts compare by their code units: capitals first (Ann, Anna, Carl, anton, bob).
  EXPECT_EQ(RowRecords(dc.get()), (std::vector<int>{0, 2, 3, 4, 1}));
  dc->Infos.clear();
  dc->ChangeSorting(name, soAscending);
  EXPECT_TRUE(dc->Infos.empty());
  dc->ChangeSorting(name, soDescending);
  EXPECT_EQ(RowRecords(dc.get()), (std::vector<int>{1, 4, 3, 2, 0}));
  EXPECT_EQ(dc->GetItemSortOrder(name), soDescending);
}

TEST_F(ControllerRowsByHand, TextSearchBothWaysWithAndWithoutWrap) {
  // Record list in record order: Ann, bob, Anna, Carl, anton.
  struct Case {
    int start;
    bool forward, wrap, partial;
    const char16_t* text;
    int expected;
  } cases[] = {
      {1, true, false, true, u"AN", 2},     // forward from bob: Anna
      {3, true, false, true, u"ann", -1},   // nothing after Carl begins with ann, no wrap
      {3, true, true, true, u"ann", 0},     // wraps to Ann
      {3, false, false, true, u"an", 2},    // backward from Carl: Anna
      {1, false, true, true, u"anto", 4},   // backward from bob, wrapping to the end: anton
      {0, true, true, true, u"zed", -1},    // no match anywhere ends
      {0, true, false, false, u"ANN", 0},   // whole text, case-blind
      {0, true, false, false, u"An", -1},   // whole text needs all of it
      {5, true, true, true, u"a", -1},      // a start past the list
  };
  for (const Case& c : cases)
    EXPECT_EQ(dc->FindRecordIndexByText(c.start, name, c.forward, c.wrap, c.partial, c.text), c.expected)
        << "from " << c.start << (c.forward ? " forward" : " backward") << (c.wrap ? " wrapping" : "")
        << " for " << StringToUtf8(c.text);
}

TEST_F(ControllerRowsByHand, IncrementalFilterKeepsRowsThatBeginWithTheText) {
  EXPECT_EQ(dc->SetIncrementalFilter(name, u"an"), 0);
  EXPECT_EQ(dc->GetRowCount(), 3);
  EXPECT_TRUE(dc->RefreshIncrementalFilter(u"ant"));
  EXPECT_EQ(dc->GetRowCount(), 1);
  EXPECT_FALSE(dc->RefreshIncrementalFilter(u"ant")) << "the same text again is no refresh";
  EXPECT_EQ(dc->SetIncrementalFilter(name, u"x"), -1);
  EXPECT_EQ(dc->GetRowCount(), 0);
  dc->ResetIncrementalFilter();
  EXPECT_EQ(dc->GetRowCount(), 5);
}

}  // namespace
