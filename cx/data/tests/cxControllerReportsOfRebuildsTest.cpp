// What the controller reports to its view and its events when rows are rebuilt, the focus moves,
// groups open and close and the sort order changes.
#include <gtest/gtest.h>

#include <string>

#include "cx/data/tests/UnboundTableFixture.h"

namespace controller_reports {

using Rows = std::vector<int>;

UnboundTable Table() {
  UnboundTable t({TcxStringValueType::Class(), TcxIntegerValueType::Class()});
  t.Load({{u"B", 3}, {u"A", 1}, {u"B", 2}, {u"A", 4}, {u"C", 0}});
  return t;
}

// The notification objects the view receives, as short names and the focus rows they carry.
struct Recorder {
  std::vector<std::string> log;
  explicit Recorder(TcxCustomDataController& AController) {
    AController.OnUpdateControl = [this](TcxUpdateControlInfo* AInfo) {
      if (auto* row = dynamic_cast<TcxFocusedRowChangedInfo*>(AInfo))
        log.push_back("row " + std::to_string(row->PrevFocusedRowIndex) + ">" + std::to_string(row->FocusedRowIndex));
      else if (auto* rec = dynamic_cast<TcxFocusedRecordChangedInfo*>(AInfo))
        log.push_back("record " + std::to_string(rec->PrevFocusedRecordIndex) + ">" +
                      std::to_string(rec->FocusedRecordIndex));
      else if (dynamic_cast<TcxDataChangedInfo*>(AInfo))
        log.push_back("data");
      else if (dynamic_cast<TcxLayoutChangedInfo*>(AInfo))
        log.push_back("layout");
      else if (dynamic_cast<TcxSelectionChangedInfo*>(AInfo))
        log.push_back("selection");
      else
        log.push_back("other");
    };
  }
  int Count(const std::string& AName) const {
    int n = 0;
    for (const auto& s : log) n += s == AName;
    return n;
  }
};

TEST(ControllerReports, ValueChangesInOneBracketGiveOneDataReportAndNoFocusReport) {
  UnboundTable t = Table();
  t->ChangeFocusedRowIndex(1);
  Recorder r(*t);
  int dataChanged = 0;
  t->OnDataChanged = [&](TObject*) { ++dataChanged; };
  t->BeginUpdate();
  for (int i = 0; i < 10; ++i) t->SetValue(i % 5, 1, i);
  t->EndUpdate();
  EXPECT_EQ(r.log, (std::vector<std::string>{"data"}));
  EXPECT_EQ(dataChanged, 1);
}

TEST(ControllerReportsFocus, MovingTheFocusReportsTheRowThenTheRecord) {
  UnboundTable t = Table();
  t->ChangeFocusedRowIndex(1);
  Recorder r(*t);
  t->ChangeFocusedRowIndex(3);
  EXPECT_EQ(r.log, (std::vector<std::string>{"row 1>3", "record 1>3"}));
}

TEST(ControllerReportsFocus, AResortThatMovesTheFocusedRecordReportsALayoutChangeOnly) {
  UnboundTable t = Table();
  t->ChangeFocusedRowIndex(4);  // record 4, the smallest key
  Recorder r(*t);
  t->ChangeSorting(1, soAscending);
  EXPECT_EQ(t->GetFocusedRowIndex(), 0);
  EXPECT_EQ(t->GetFocusedRecordIndex(), 4);
  EXPECT_EQ(r.log, (std::vector<std::string>{"layout"}));
  r.log.clear();
  t->ChangeFocusedRowIndex(1);
  EXPECT_EQ(r.log, (std::vector<std::string>{"row 0>1", "record 4>1"})) << "the rows as they stand now";
}

TEST(ControllerReports, SortingAndGroupingEventsFireOncePerChange) {
  UnboundTable t = Table();
  int sorting = 0, grouping = 0;
  t->OnSortingChanged = [&](TObject*) { ++sorting; };
  t->OnGroupingChanged = [&](TObject*) { ++grouping; };
  t->ChangeSorting(1, soDescending);
  t->ChangeSorting(1, soDescending);  // the same order again
  EXPECT_EQ(sorting, 1);
  EXPECT_EQ(grouping, 0);
  t->Groups()->ChangeGroupIndex(0, 0);
  EXPECT_EQ(grouping, 1);
}

TEST(ControllerReports, ASortingHandlerThatSortsAgainIsNotCalledFromItself) {
  UnboundTable t = Table();
  int calls = 0;
  t->OnSortingChanged = [&](TObject*) {
    ++calls;
    t->ChangeSorting(0, soAscending);  // a second sort key, set from the event
  };
  t->ChangeSorting(1, soDescending);
  t->SetValue(1, 1, 3);  // now equal to record 0's key: the second key orders them
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(t->GetItemSortOrder(0), soAscending);
  EXPECT_EQ(t.RowRecords(), (Rows{3, 1, 0, 2, 4}));
}

// A group opened or closed above the focused and the selected rows moves those rows with it.
TEST(ControllerReportsGroups, OpeningAGroupAboveMovesFocusAndSelectionDown) {
  UnboundTable t = Table();
  t->SetMultiSelect(true);
  t->Groups()->ChangeGroupIndex(0, 0);  // A(1 3) B(0 2) C(4)
  t->ChangeFocusedRecordIndex(2);       // opens B: A, B, 0, 2, C
  ASSERT_EQ(t->GetFocusedRowIndex(), 3);
  t->ChangeRowSelection(3, true);

  t->Groups()->ChangeExpanding(0, true, false);  // A, 1, 3, B, 0, 2, C
  EXPECT_EQ(t->GetFocusedRowIndex(), 5);
  EXPECT_EQ(t->GetFocusedRecordIndex(), 2);
  EXPECT_TRUE(t->IsRowSelected(5));
  EXPECT_FALSE(t->IsRowSelected(3));

  t->Groups()->ChangeExpanding(0, false, false);
  EXPECT_EQ(t->GetFocusedRowIndex(), 3);
  EXPECT_TRUE(t->IsRowSelected(3));
}

// Closing a group drops the selection of the rows it hides; the rows still shown keep theirs.
TEST(ControllerReportsGroups, ClosingTheGroupOfASelectedRowHidesItsSelection) {
  for (bool saveExpanding : {true, false}) {
    UnboundTable t = Table();
    if (!saveExpanding) t->SetOptions(t->GetOptions() - TcxDataControllerOptions{dcoSaveExpanding});
    t->SetMultiSelect(true);
    t->Groups()->ChangeGroupIndex(0, 0);
    for (int row = 2; row >= 0; --row) t->Groups()->ChangeExpanding(row, true, false);
    // A, 1, 3, B, 0, 2, C, 4
    for (int row : {2, 5, 7}) t->ChangeRowSelection(row, true);
    t->Groups()->ChangeExpanding(3, false, false);  // A, 1, 3, B, C, 4
    ASSERT_EQ(t->GetRowCount(), 6);
    Rows selected;
    for (int row = 0; row < t->GetRowCount(); ++row)
      if (t->IsRowSelected(row)) selected.push_back(row);
    EXPECT_EQ(selected, (Rows{2, 5})) << "save expanding=" << saveExpanding;
  }
}

TEST(ControllerReportsGroups, GroupingByAnotherItemKeepsTheFocusOnItsRecord) {
  UnboundTable t = Table();
  t->ChangeFocusedRecordIndex(3);
  t->Groups()->ChangeGroupIndex(0, 0);  // focus shown: A opened
  EXPECT_EQ(t->GetFocusedRecordIndex(), 3);
  EXPECT_EQ(t->GetFocusedRowIndex(), 2);
  t->Groups()->ChangeGroupIndex(0, -1);  // ungrouped again
  EXPECT_EQ(t->GetFocusedRecordIndex(), 3);
  EXPECT_EQ(t->GetFocusedRowIndex(), 3);
}

TEST(ControllerReportsGroups, DeletingTheFocusedGroupRowRecordsLeavesTheRowsConsistent) {
  UnboundTable t = Table();
  t->Groups()->ChangeGroupIndex(0, 0);
  t->ChangeFocusedRowIndex(1);  // group B
  t->DeleteFocused();
  EXPECT_EQ(t->GetRecordCount(), 3);
  EXPECT_EQ(t->GetRowCount(), 2);
  for (int row = 0; row < t->GetRowCount(); ++row) {
    Variant v;
    t->GetRowValue(t->GetRowInfo(row), 0, v);
    EXPECT_FALSE(cxVariantCompareEqual(v, u"B")) << row;
  }
}

// An owner being read from a form: the controller's data-changed reports wait for Loaded.
class TReadOwner : public TComponent {
 public:
  TReadOwner() : TComponent(nullptr) {}
  void Set(TComponentState AState) { SetComponentState(AState); }
};

TEST(ControllerReportsWhileLoading, DataChangedWaitsForLoadedAndGroupingEventsAreNotFired) {
  TReadOwner owner;
  auto controller = cxCreateDataController<TcxDataController>(&owner);
  TObject column;
  controller->AddItem(&column);
  controller->ChangeValueTypeClass(0, TcxIntegerValueType::Class());
  int dataChanged = 0, grouping = 0;
  controller->OnDataChanged = [&](TObject*) { ++dataChanged; };
  controller->OnGroupingChanged = [&](TObject*) { ++grouping; };

  owner.Set({csLoading, csReading});
  for (int i = 0; i < 3; ++i) controller->SetValue(controller->AppendRecord(), 0, i);
  controller->Groups()->ChangeGroupIndex(0, 0);
  EXPECT_EQ(dataChanged, 0);
  EXPECT_EQ(grouping, 0);
  EXPECT_EQ(controller->GetRowCount(), 3) << "the rows are built all the same";

  owner.Set({});
  controller->Loaded();
  EXPECT_EQ(dataChanged, 1);
  controller->Loaded();
  EXPECT_EQ(dataChanged, 1) << "nothing left waiting";
}

}  // namespace controller_reports
