// The record rows of a filtered load-all grid while the user combines grouping, ungrouping and
// records added, changed and deleted in the dataset, in several orders: the rows shown are always
// the records that pass the filter, each once.
#include <gtest/gtest.h>

#include <algorithm>

#include "ShownFilterGrid.h"
#include "dx/treelist/dxTLNode.h"

namespace {

using TStep = std::function<void(TShownFilterGrid&)>;

// The steps below are the building blocks of kSequences. Each one acts on the grid or dataset it
// is handed and keeps no state, so they can be combined in any order. This one leaves records 1
// and 5 showing.
const TStep kFilterOslo = [](TShownFilterGrid& s) {
  s.Grid->Filter()->SetActive(true);
  s.Grid->Filter()->SetColumnValue(s.Column(u"CITY"), Ansi("Oslo"), u"Oslo");
};
const TStep kGroupByName = [](TShownFilterGrid& s) { s.Column(u"NAME")->SetGroupIndex(0); };
const TStep kUngroup = [](TShownFilterGrid& s) { s.Column(u"NAME")->SetGroupIndex(-1); };
// The filter belongs to the grid and not to the dataset, so Locate finds record 3 even while its
// row is hidden. A failed ASSERT_TRUE returns from this lambda only: the later steps of the
// sequence would still run.
const TStep kMoveDoraToOslo = [](TShownFilterGrid& s) {
  ASSERT_TRUE(s.DataSet->Locate(u"ID", 3, {}));
  s.DataSet->Edit();
  s.DataSet->FieldByName(u"CITY")->SetAsString(u"Oslo");
  s.DataSet->Post();
};
// Record 1 passes the Oslo filter until this edit is posted. It stays in the dataset, so clearing
// the filter brings it back, unlike a deleted record.
const TStep kMoveClaraAway = [](TShownFilterGrid& s) {
  ASSERT_TRUE(s.DataSet->Locate(u"ID", 1, {}));
  s.DataSet->Edit();
  s.DataSet->FieldByName(u"CITY")->SetAsString(u"Rome");
  s.DataSet->Post();
};
const TStep kAppendOslo = [](TShownFilterGrid& s) {
  s.DataSet->AppendRecord({6, Ansi("Emma"), Ansi("Oslo"), 60.0});
};
const TStep kDeleteBerta = [](TShownFilterGrid& s) {
  ASSERT_TRUE(s.DataSet->Locate(u"ID", 5, {}));
  s.DataSet->Delete();
};
const TStep kClearFilter = [](TShownFilterGrid& s) { s.Grid->Filter()->Clear(); };

// Takes the vector by value, so the caller's order is untouched. Duplicates survive the sort,
// which lets a row shown twice still be noticed.
std::vector<int> Sorted(std::vector<int> Keys) {
  std::sort(Keys.begin(), Keys.end());
  return Keys;
}

struct TSequence {
  const char* Name;
  std::vector<TStep> Steps;
  std::vector<int> Keys;  // sorted
};

// Extra is added to the options the grid already has, so an empty set runs the sequences with
// those options unchanged.
void RunSequences(const std::vector<TSequence>& Sequences, TdxDBGridOptionsDB Extra) {
  for (const auto& sequence : Sequences) {
    SCOPED_TRACE(sequence.Name);
    // A new grid and dataset state for each sequence, since the steps change records and a later
    // sequence counts on the original five.
    TShownFilterGrid shown;
    shown.Grid->SetOptionsDB(shown.Grid->OptionsDB() + Extra);
    for (const auto& step : sequence.Steps) step(shown);
    // Messages are handled once, after the last step, so the steps follow each other as they would
    // inside one handler. The rows are read only when the queue has been worked off.
    HandleQueuedMessages();
    // Grouping by NAME can put the rows in another order than the keys, so only the set of records
    // is compared here. Sort order has its own test below.
    EXPECT_EQ(Sorted(shown.ShownKeys()), sequence.Keys);
    EXPECT_EQ(shown.ShownKeys().size(), sequence.Keys.size()) << "a record shown twice";
  }
}

// The table copies the steps when it is initialized, and globals of one source file are
// initialized in the order of their definition, so a new step must be defined above it. Keys must
// be listed in ascending order to match Sorted. For example "group, filter, append, delete" goes
// from 1, 5 to 1, 5, 6 with Emma, then to 1, 6 once record 5 is deleted.
const std::vector<TSequence> kSequences = {
    {"filter, group", {kFilterOslo, kGroupByName}, {1, 5}},
    {"group, filter", {kGroupByName, kFilterOslo}, {1, 5}},
    {"filter, group, ungroup", {kFilterOslo, kGroupByName, kUngroup}, {1, 5}},
    {"group, filter, ungroup, clear", {kGroupByName, kFilterOslo, kUngroup, kClearFilter}, {1, 2, 3, 4, 5}},
    {"filter, record moved into it", {kFilterOslo, kMoveDoraToOslo}, {1, 3, 5}},
    {"filter, record moved out of it", {kFilterOslo, kMoveClaraAway}, {5}},
    {"filter, group, record moved out", {kFilterOslo, kGroupByName, kMoveClaraAway}, {5}},
    {"filter, group, record moved in, ungroup", {kFilterOslo, kGroupByName, kMoveDoraToOslo, kUngroup}, {1, 3, 5}},
    {"filter, append passing", {kFilterOslo, kAppendOslo}, {1, 5, 6}},
    {"group, filter, append, delete", {kGroupByName, kFilterOslo, kAppendOslo, kDeleteBerta}, {1, 6}},
    {"filter, delete, clear", {kFilterOslo, kDeleteBerta, kClearFilter}, {1, 2, 3, 4}},
    {"filter, moved out, clear", {kFilterOslo, kMoveClaraAway, kClearFilter}, {1, 2, 3, 4, 5}},
};

TEST(GridRowsFollowRecordsUnderFilter, ReloadingOnEachChange) { RunSequences(kSequences, {}); }

// The same table must give the same rows when the grid refreshes with these two options on, so a
// new sequence is covered in both modes.
TEST(GridRowsFollowRecordsUnderFilter, SmartRefreshAndSmartReload) {
  RunSequences(kSequences, TdxDBGridOptionsDB{edgoSmartRefresh, edgoSmartReload});
}

TEST(GridLoadAll, EmptyKeyFieldShowsNoRowsWhileNavigating) {
  TShownFilterGrid shown;
  shown.Grid->SetKeyField(u"");
  shown.Grid->ReloadGrid();
  // Nodes are identified by their key value; with no key field the reload must end with an empty
  // tree and not with rows that have no key.
  EXPECT_EQ(shown.Grid->GetFirstNode(), nullptr);
}

TEST(GridLoadAll, DataSetMovedByItsOwnerMovesTheFocusWithoutReloading) {
  TShownFilterGrid shown;
  // The count of nodes made serves as the reload detector: building the rows again would raise it,
  // while moving the focus between existing nodes leaves it as it is.
  const auto made = shown.Grid->NodesMade();
  ASSERT_TRUE(shown.DataSet->Locate(u"ID", 4, {}));
  HandleQueuedMessages();
  ASSERT_NE(shown.Grid->FocusedNode(), nullptr);
  EXPECT_EQ(GridNode(shown.Grid->FocusedNode())->KeyValue, Variant(4));
  EXPECT_EQ(shown.Grid->NodesMade(), made);
}

}  // namespace

namespace {

// Leaves the dataset standing on the changed record and handles the queued messages, so the caller
// can compare rows straight away. A failed Locate ends this helper only, not the test that called
// it.
void SetAmount(TShownFilterGrid& Shown, int Key, double Amount) {
  ASSERT_TRUE(Shown.DataSet->Locate(u"ID", Key, {}));
  Shown.DataSet->Edit();
  Shown.DataSet->FieldByName(u"AMOUNT")->SetValue(Amount);
  Shown.DataSet->Post();
  HandleQueuedMessages();
}

// A record whose sorted value changed takes its place in the sort order, filtered or not.
class GridSortedRowsFollowRecords : public ::testing::TestWithParam<bool> {};

// Runs once with the grid's own options and once with smart refresh and smart reload added. The
// shown keys are compared unsorted, because their order is the point.
TEST_P(GridSortedRowsFollowRecords, ChangedRecordTakesItsPlaceInTheSortOrder) {
  TShownFilterGrid shown;
  if (GetParam())
    shown.Grid->SetOptionsDB(shown.Grid->OptionsDB() + TdxDBGridOptionsDB{edgoSmartRefresh, edgoSmartReload});
  shown.Column(u"AMOUNT")->SetSorted(csDown);
  ASSERT_EQ(shown.ShownKeys(), (std::vector<int>{5, 4, 3, 2, 1}));
  // csDown puts the largest amount first. 45 lies between the amounts of records 5 and 4, so
  // record 1 moves from last to second.
  SetAmount(shown, 1, 45);
  EXPECT_EQ(shown.ShownKeys(), (std::vector<int>{5, 1, 4, 3, 2}));

  kFilterOslo(shown);
  EXPECT_EQ(shown.ShownKeys(), (std::vector<int>{5, 1}));
  // Record 5 drops to an amount of 5, below the 45 of record 1, so the two visible rows change
  // places.
  SetAmount(shown, 5, 5);
  EXPECT_EQ(shown.ShownKeys(), (std::vector<int>{1, 5}));
  SetAmount(shown, 3, 99);  // hidden by the filter
  EXPECT_EQ(shown.ShownKeys(), (std::vector<int>{1, 5}));
  kClearFilter(shown);
  // The change made to record 3 while it was hidden counts as soon as it is shown: 99 leads, 45
  // follows, records 4 and 2 keep their amounts, and record 5 ends last with 5.
  EXPECT_EQ(shown.ShownKeys(), (std::vector<int>{3, 1, 4, 2, 5}));
}

INSTANTIATE_TEST_SUITE_P(ReloadAndSmartRefresh, GridSortedRowsFollowRecords, ::testing::Bool());

}  // namespace

namespace {

// While a record the filter hides is edited, the focused row goes on showing its own record.
TEST(GridRowsFollowRecordsUnderFilter, EditingAHiddenRecordLeavesTheFocusedRowsValues) {
  TShownFilterGrid shown;
  kFilterOslo(shown);
  ASSERT_TRUE(shown.DataSet->Locate(u"ID", 3, {}));
  HandleQueuedMessages();
  // The dataset now stands on record 3, which has no row, so the focused node and the current
  // record differ. That is the state the rest of the test depends on.
  TdxTreeListNode* focused = shown.Grid->FocusedNode();
  ASSERT_NE(focused, nullptr);
  const Variant key = GridNode(focused)->KeyValue;
  String before;
  shown.Grid->GetNodeString(focused, shown.Column(u"NAME")->Index(), before);

  shown.DataSet->Edit();
  // The new name exists only in the dataset's edit buffer. A focused row that took its text from
  // the current record would now show "Zed".
  shown.DataSet->FieldByName(u"NAME")->SetAsString(u"Zed");
  String during;
  shown.Grid->GetNodeString(focused, shown.Column(u"NAME")->Index(), during);
  EXPECT_EQ(during, before);
  EXPECT_EQ(GridNode(focused)->KeyValue, key);
  shown.DataSet->Cancel();
  EXPECT_EQ(shown.ShownKeys(), (std::vector<int>{1, 5}));
}

}  // namespace
