// The controller's filter combined with the other things a view does to the same records: grouping,
// sorting, appending and deleting records, removing the filtered item, an incremental filter and search.
#include <gtest/gtest.h>

#include <algorithm>

#include "ControllerFixture.h"
#include "cx/data/cxDataStorage.h"

namespace {

class FilterCombined : public ::testing::Test {
 protected:
  void SetUp() override {
    dc = cxCreateDataController<TTestController>(nullptr);
    dept = dc->AddColumn("Dept", TcxWideStringValueType::Class());
    name = dc->AddColumn("Name", TcxWideStringValueType::Class());
    age = dc->AddColumn("Age", TcxIntegerValueType::Class());
    Fill(dc.get(), {{Variant(S("Sales")), Variant(S("Anna")), Variant(30)},
                    {Variant(S("Sales")), Variant(S("Boris")), Variant(40)},
                    {Variant(S("IT")), Variant(S("Clara")), Variant(25)},
                    {Variant(S("IT")), Variant(S("Dmitri")), Variant(50)},
                    {Variant(S("HR")), Variant(S("Elena")), Variant(35)}});
  }
  TObject* Item(int AIndex) { return dc->GetItem(AIndex); }
  void ExpandAll() {
    for (int row = dc->GetRowCount() - 1; row >= 0; --row) dc->Groups()->ChangeExpanding(row, true, true);
  }
  std::vector<int> FilteredRecords() {
    std::vector<int> r;
    for (int i = 0; i < dc->GetFilteredRecordCount(); ++i) r.push_back(dc->GetRecordListItem(i));
    return r;
  }
  std::unique_ptr<TTestController> dc;
  int dept = 0, name = 0, age = 0;
};

// The same rows whichever comes first: the filter or the grouping.
TEST_F(FilterCombined, FilterAndGroupingGiveTheSameRowsInEitherOrder) {
  FilterGreaterThan(dc.get(), age, 32);
  dc->Groups()->ChangeGroupIndex(dept, 0);
  ExpandAll();
  std::vector<int> filterFirst = RowRecords(dc.get());

  dc->Filter()->Clear();
  dc->Groups()->ChangeGroupIndex(dept, -1);
  dc->Groups()->ChangeGroupIndex(dept, 0);
  ExpandAll();
  FilterGreaterThan(dc.get(), age, 32);
  ExpandAll();
  std::vector<int> groupFirst = RowRecords(dc.get());

  // HR: Elena 35; IT: Dmitri 50; Sales: Boris 40. Anna and Clara are filtered out.
  std::vector<int> expected = {-1, 4, -1, 3, -1, 1};
  EXPECT_EQ(filterFirst, expected);
  EXPECT_EQ(groupFirst, expected);
}

// A group whose every record is filtered out has no group row; clearing the filter brings it back.
TEST_F(FilterCombined, GroupVanishesWhileItsRecordsAreFilteredOutAndReturns) {
  dc->Groups()->ChangeGroupIndex(dept, 0);
  FilterGreaterThan(dc.get(), age, 45);
  ExpandAll();
  EXPECT_EQ(RowRecords(dc.get()), (std::vector<int>{-1, 3}));
  String text;
  dc->GetRowDisplayText(dc->GetRowInfo(0), name, text);
  EXPECT_EQ(text, S("IT"));

  dc->Filter()->SetActive(false);
  EXPECT_EQ(dc->Groups()->GetGroupingItemCount(), 1);
  int groupRows = 0;
  for (int row = 0; row < dc->GetRowCount(); ++row) groupRows += dc->GetRowInfo(row).Level == 0 ? 1 : 0;
  EXPECT_EQ(groupRows, 3);
}

// Sorting under an active filter orders only the records that passed, and removing the filter keeps the sort.
TEST_F(FilterCombined, SortingUnderFilterOrdersThePassedRecords) {
  FilterGreaterThan(dc.get(), age, 32);
  dc->ChangeSorting(age, soDescending);
  EXPECT_EQ(FilteredRecords(), (std::vector<int>{3, 1, 4}));
  dc->Filter()->SetActive(false);
  EXPECT_EQ(FilteredRecords(), (std::vector<int>{3, 1, 4, 0, 2}));
  EXPECT_EQ(dc->GetItemSortOrder(age), soDescending);
}

// An appended record shows only when it passes the filter, in its own group.
TEST_F(FilterCombined, AppendedRecordFollowsTheFilterAndItsGroup) {
  dc->Groups()->ChangeGroupIndex(dept, 0);
  FilterGreaterThan(dc.get(), age, 32);
  ExpandAll();
  auto appendRecord = [&](const char* ADept, const char* AName, int AAge) {
    dc->Append();
    dc->SetEditValue(dept, Variant(S(ADept)), evsValue);
    dc->SetEditValue(name, Variant(S(AName)), evsValue);
    dc->SetEditValue(age, Variant(AAge), evsValue);
    dc->Post();
  };
  appendRecord("HR", "Young", 20);
  ExpandAll();
  EXPECT_EQ(RowRecords(dc.get()), (std::vector<int>{-1, 4, -1, 3, -1, 1}));
  EXPECT_EQ(dc->GetRecordCount(), 6);

  appendRecord("HR", "Senior", 60);
  ExpandAll();
  EXPECT_EQ(dc->GetRecordCount(), 7);
  EXPECT_EQ(RowRecords(dc.get()), (std::vector<int>{-1, 4, 6, -1, 3, -1, 1}));
}

// Deleting the focused record under a filter and a sort leaves the focus on a row that is shown.
TEST_F(FilterCombined, DeletingFocusedRecordUnderFilterKeepsFocusOnAShownRow) {
  FilterGreaterThan(dc.get(), age, 32);
  dc->ChangeSorting(age, soAscending);
  dc->ChangeFocusedRecordIndex(1);  // Boris 40, the middle row of 35, 40, 50
  ASSERT_EQ(dc->GetFocusedRowIndex(), 1);
  dc->DeleteFocused();
  EXPECT_EQ(dc->GetRecordCount(), 4);
  EXPECT_EQ(dc->GetFilteredRecordCount(), 2);
  int focused = dc->GetFocusedRecordIndex();
  ASSERT_GE(focused, 0);
  EXPECT_GT(dc->Values(focused, age).AsInteger(), 32);
  EXPECT_GE(dc->GetRowIndexByRecordIndex(focused, false), 0);
}

// Removing the item a condition refers to takes the condition away: the records are no longer filtered by it.
TEST_F(FilterCombined, RemovingTheFilteredItemDropsItsConditions) {
  FilterGreaterThan(dc.get(), age, 32);
  dc->Filter()->AddItem(nullptr, Item(dept), foNotEqual, Variant(S("HR")), S("HR"));
  ASSERT_EQ(dc->GetFilteredRecordCount(), 2);
  TObject* ageItem = Item(age);
  dc->RemoveItem(ageItem);
  dc->items.erase(dc->items.begin() + age);
  EXPECT_EQ(dc->Filter()->Root()->Count(), 1);
  EXPECT_EQ(dc->GetFilteredRecordCount(), 4);
  String text;
  dc->Filter()->GetFilterText(text);
  EXPECT_EQ(text, S("(Dept <> 'HR')"));
}

// The incremental filter narrows what the criteria filter let through, and resetting it gives that back.
TEST_F(FilterCombined, IncrementalFilterNarrowsTheCriteriaFilter) {
  FilterGreaterThan(dc.get(), age, 32);
  EXPECT_EQ(dc->SetIncrementalFilter(name, S("b")), 1);
  EXPECT_EQ(FilteredRecords(), (std::vector<int>{1}));
  EXPECT_EQ(dc->SetIncrementalFilter(name, S("a")), -1);  // Anna is 30: the criteria still hide her
  dc->ResetIncrementalFilter();
  EXPECT_EQ(dc->GetFilteredRecordCount(), 3);
}

// Typed text with an emoji (a surrogate pair) and a decomposed letter with a combining mark finds its record
// by incremental filter, text search and incremental search, ignoring case.
TEST_F(FilterCombined, EmojiAndCombiningMarkTextIsFoundByTypedSearches) {
  Fill(dc.get(), {{Variant(S("X")), Variant(S("\xF0\x9F\x98\x80 smile")), Variant(1)},
                  {Variant(S("X")), Variant(S("\xD0\xB5\xCC\x88\xD0\xB6\xD0\xB8\xD0\xBA")), Variant(2)},
                  {Variant(S("X")), Variant(S("\xF0\x9F\x98\x81 grin")), Variant(3)}});
  struct Case {
    const char* typed;
    int record;
  };
  const Case cases[] = {
      {"\xF0\x9F\x98\x80", 5},               // the emoji alone
      {"\xF0\x9F\x98\x80 SMI", 5},           // emoji then upper-case letters
      {"\xD0\x95\xCC\x88", 6},               // upper-case Ie with a combining diaeresis
      {"\xD0\xB5\xCC\x88\xD0\x96", 6},       // then an upper-case Zhe
      {"\xF0\x9F\x98\x81", 7},               // a different emoji with the same high surrogate
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(dc->FindRecordIndexByText(0, name, true, true, true, S(c.typed)), c.record);
    dc->ChangeFocusedRowIndex(0);
    EXPECT_TRUE(dc->Search()->Locate(name, S(c.typed)));
    EXPECT_EQ(dc->GetFocusedRecordIndex(), c.record);
    dc->Search()->Cancel();
    EXPECT_EQ(dc->SetIncrementalFilter(name, S(c.typed)), c.record);
    EXPECT_EQ(dc->GetFilteredRecordCount(), 1);
    dc->ResetIncrementalFilter();
  }
}

// In a LIKE condition the one-character wildcard stands for one character as the user sees it: an emoji
// or a letter with its combining mark, not half of one.
TEST_F(FilterCombined, LikeOneWildcardTakesAWholeEmojiOrMarkedLetter) {
  Fill(dc.get(), {{Variant(S("X")), Variant(S("\xF0\x9F\x98\x80" "abc")), Variant(1)},
                  {Variant(S("X")), Variant(S("\xD0\xB5\xCC\x88" "abc")), Variant(2)},
                  {Variant(S("X")), Variant(S("xabc")), Variant(3)},
                  {Variant(S("X")), Variant(S("\xF0\x9F\x98\x80\xF0\x9F\x98\x80" "abc")), Variant(4)}});
  struct Case {
    const char* pattern;
    std::vector<int> records;
  };
  const Case cases[] = {
      {"_abc", {5, 6, 7}},
      {"__abc", {8}},
      {"%_abc", {5, 6, 7, 8}},
      {"\xF0\x9F\x98\x80_abc", {8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    dc->Filter()->BeginUpdate();
    dc->Filter()->Clear();
    dc->Filter()->AddItem(nullptr, Item(name), foLike, Variant(S(c.pattern)), S(c.pattern));
    dc->Filter()->SetActive(true);
    dc->Filter()->EndUpdate();
    std::vector<int> passed = FilteredRecords();
    std::sort(passed.begin(), passed.end());
    EXPECT_EQ(passed, c.records);
  }
}

// A record edited so that it fails the filter stays shown while it is edited and leaves the rows when
// posted; cancelled instead, it stays with its old value.
TEST_F(FilterCombined, EditedRecordStaysUntilPostedUnderTheFilter) {
  FilterGreaterThan(dc.get(), age, 32);
  for (bool post : {false, true}) {
    SCOPED_TRACE(post);
    dc->ChangeFocusedRecordIndex(1);  // Boris 40
    dc->Edit();
    dc->SetEditValue(age, Variant(20), evsValue);
    dc->Refresh();
    EXPECT_EQ(dc->GetFilteredRecordCount(), 3);
    EXPECT_GE(dc->GetRowIndexByRecordIndex(1, false), 0);
    if (post)
      dc->Post();
    else
      dc->Cancel();
    EXPECT_EQ(FilteredRecords(), post ? (std::vector<int>{3, 4}) : (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(dc->Values(1, age).AsInteger(), post ? 20 : 40);
    int focused = dc->GetFocusedRecordIndex();
    EXPECT_TRUE(focused == -1 || dc->GetRowIndexByRecordIndex(focused, false) >= 0);
  }
}

// A controller freed with a filter change still pending inside an update bracket frees cleanly.
TEST_F(FilterCombined, ControllerFreedWithPendingFilterChange) {
  dc->BeginUpdate();
  FilterGreaterThan(dc.get(), age, 32);
  dc->ChangeSorting(age, soDescending);
  dc->Groups()->ChangeGroupIndex(dept, 0);
  EXPECT_EQ(dc->GetFilteredRecordCount(), 5);  // the rebuild waits for the bracket to close
  dc.reset();
}

}  // namespace
