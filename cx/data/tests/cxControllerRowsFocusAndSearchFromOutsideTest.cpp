// The update cycle, rows, focus, selection, text search and incremental search of an unbound
// controller, as a view calls them while the user moves through the rows and types.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "cx/data/tests/ControllerFixture.h"
#include "cx/data/tests/TestHelpers.h"
#include "platform/classes/Component.h"
#include "platform/rtl/tests/LocaleTestSupport.h"

namespace cxrowsout {

// Cities of a small card index: A integer, B wide text.
std::unique_ptr<TTestController> Cities() {
  // Without sorting or a filter, row and record indexes coincide, so the tests use one number for
  // both. Records 0 and 3 differ only in the case of the first letter, and records 1 and 4 as well
  // as 2 and 5 share their first letter. Searches can therefore tell case-blind matching,
  // direction and wrapping apart.
  auto c = cxCreateDataController<TTestController>(nullptr);
  c->AddColumn("N", TcxIntegerValueType::Class());
  c->AddColumn("City", TcxWideStringValueType::Class());
  Fill(c.get(), {{1, Wide("Омск")},
                 {2, Wide("Тверь")},
                 {3, Wide("Барнаул")},
                 {4, Wide("омск")},
                 {5, Wide("Тула")},
                 {6, Wide("Берлин")}});
  return c;
}

// Stands in for an owner in the middle of loading. Each call replaces the whole component state,
// so StopLoading leaves no flag set; the controller's waiting report still goes out only when the
// test calls Loaded.
class TLoadingOwner : public TComponent {
 public:
  TLoadingOwner() : TComponent(nullptr) {}
  void StartLoading() { SetComponentState(TComponentState{csLoading}); }
  void StopLoading() { SetComponentState(TComponentState{}); }
};

}  // namespace cxrowsout

using cxrowsout::Cities;

// Ten writes over six records hit records 0 to 3 twice, yet they add up to one report. The check
// before EndUpdate shows that nothing goes out while the bracket is open.
TEST(ControllerUpdateCycleFromOutside, ValueChangesInOneBracketNotifyOnceAndLeaveTheFocusSilent) {
  auto c = Cities();
  c->ChangeFocusedRowIndex(2);
  int fired = 0;
  c->OnDataChanged = [&](TObject*) { ++fired; };
  c->Infos.clear();
  c->BeginUpdate();
  for (int i = 0; i < 10; ++i) c->SetValue(i % 6, 0, Variant(100 + i));
  EXPECT_EQ(fired, 0);
  c->EndUpdate();
  EXPECT_EQ(c->Count("TcxDataChangedInfo"), 1);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(c->Count("TcxFocusedRowChangedInfo"), 0);
  EXPECT_EQ(c->Count("TcxFocusedRecordChangedInfo"), 0);
  EXPECT_EQ(c->GetFocusedRowIndex(), 2);
}

// The exception leaves SetValue, but the value 7 is already stored and the report counts as
// delivered. The empty bracket would send anything still pending, so it must stay silent; the next
// real change then reports as usual, which shows that the failure left no update lock behind.
TEST(ControllerUpdateCycleFromOutside, AFailingHandlerDoesNotRepeatItsNotifications) {
  auto c = Cities();
  int fired = 0;
  c->OnDataChanged = [&](TObject*) {
    ++fired;
    if (fired == 1) throw std::runtime_error("handler failed");
  };
  EXPECT_THROW(c->SetValue(0, 0, Variant(7)), std::runtime_error);
  c->Infos.clear();
  c->BeginUpdate();
  c->EndUpdate();
  EXPECT_TRUE(c->Infos.empty());
  EXPECT_EQ(fired, 1);
  c->SetValue(1, 0, Variant(8));
  EXPECT_EQ(fired, 2);
  EXPECT_EQ(c->Values(0, 0).AsInteger(), 7);
}

// The event and the listener are held back together, and the changes made while loading shrink to
// one call each. A second Loaded has nothing left to deliver.
TEST(ControllerUpdateCycleFromOutside, DataChangedWaitsForTheOwnerToFinishLoading) {
  cxrowsout::TLoadingOwner owner;
  auto c = cxCreateDataController<TTestController>(&owner);
  c->AddColumn("N", TcxIntegerValueType::Class());
  int fired = 0, listened = 0;
  c->OnDataChanged = [&](TObject*) { ++fired; };
  const int listener = c->AddDataChangedListener([&](TcxCustomDataController*) { ++listened; });
  owner.StartLoading();
  Fill(c.get(), {{1}, {2}});
  c->SetValue(0, 0, Variant(3));
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(listened, 0);
  owner.StopLoading();
  c->Loaded();
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(listened, 1);
  c->Loaded();
  EXPECT_EQ(fired, 1);
  // The number returned on adding identifies the listener to remove. After this the event still
  // counts up to 2 while the listener stays at 1.
  c->RemoveDataChangedListener(listener);
  c->SetValue(0, 0, Variant(4));
  EXPECT_EQ(fired, 2);
  EXPECT_EQ(listened, 1);
}

TEST(ControllerRowsFromOutside, NavigationStopsAtTheEnds) {
  auto c = Cities();
  EXPECT_EQ(c->GetFocusedRowIndex(), -1);
  c->GotoNext();
  EXPECT_EQ(c->GetFocusedRowIndex(), 0);
  EXPECT_TRUE(c->IsBOF());
  c->GotoPrev();
  EXPECT_EQ(c->GetFocusedRowIndex(), 0);
  c->GotoLast();
  EXPECT_TRUE(c->IsEOF());
  c->GotoNext();
  EXPECT_EQ(c->GetFocusedRowIndex(), 5);
  c->MoveBy(-2);
  EXPECT_EQ(c->GetFocusedRowIndex(), 3);
  // A step past the end is cut to the last row instead of being refused: 3 + 100 ends at row 5.
  c->MoveBy(100);
  EXPECT_EQ(c->GetFocusedRowIndex(), 5);
  c->GotoFirst();
  EXPECT_EQ(c->GetFocusedRowIndex(), 0);
  EXPECT_FALSE(c->IsEOF());
}

TEST(ControllerRowsFromOutside, SingleSelectionFollowsTheFocusedRow) {
  auto c = Cities();
  EXPECT_EQ(c->GetSelectedCount(), 0);
  EXPECT_EQ(c->GetSelectedRowIndex(0), -1);
  c->ChangeFocusedRowIndex(3);
  EXPECT_EQ(c->GetSelectedCount(), 1);
  EXPECT_EQ(c->GetSelectedRowIndex(0), 3);
  EXPECT_TRUE(c->IsRowSelected(3));
  // Moving the focus has already reported, so the log is emptied to count only what the flag
  // itself causes.
  c->Infos.clear();
  c->SetFocusedSelected(false);
  EXPECT_EQ(c->GetSelectedCount(), 0);
  EXPECT_FALSE(c->IsRowSelected(3));
  EXPECT_EQ(c->Count("TcxSelectionChangedInfo"), 1);
  c->SetFocusedSelected(true);
  EXPECT_TRUE(c->IsRowSelected(3));
}

TEST(ControllerRowsFromOutside, MultiSelectionByRangesAndAnchor) {
  auto c = Cities();
  c->SetMultiSelect(true);
  // No anchor has been set yet, so there is no range to select.
  c->SelectFromAnchor(4, false);
  EXPECT_EQ(c->GetSelectedCount(), 0);
  // The bounds may come in either order; 3 and 1 select rows 1 to 3.
  c->SelectRows(3, 1);
  EXPECT_EQ(c->GetSelectedCount(), 3);
  EXPECT_TRUE(c->IsRowSelected(1));
  EXPECT_TRUE(c->IsRowSelected(3));
  c->SetSelectionAnchor(5);
  // Keeping the selection adds rows 4 and 5 to the three already there, giving 5. The same call
  // without keeping it leaves just the range from the anchor, 2 rows.
  c->SelectFromAnchor(4, true);
  EXPECT_EQ(c->GetSelectedCount(), 5);
  c->SelectFromAnchor(4, false);
  EXPECT_EQ(c->GetSelectedCount(), 2);
  EXPECT_THROW(c->SetSelectionAnchor(6), EcxInvalidDataControllerOperation);
  c->ChangeFocusedRowIndex(2);
  // The selected rows 4 and 5 are dropped, and the count of 1 comes from the focused row 2, which
  // single selection reports instead.
  c->SetMultiSelect(false);
  EXPECT_EQ(c->GetSelectedCount(), 1);
  EXPECT_EQ(c->GetSelectedRowIndex(0), 2);
}

TEST(ControllerRowsFromOutside, EveryColumnOfAGroupRowShowsTheGroupValue) {
  auto c = Cities();
  // Gives record 3 exactly the text of record 0, so the two share a group value without relying on
  // how grouping treats case.
  c->SetValue(3, 1, Wide("Омск"));
  c->Groups()->ChangeGroupIndex(1, 0);
  ASSERT_GT(c->GetRowCount(), 0);
  const TcxRowInfo group = c->GetRowInfo(0);
  ASSERT_EQ(group.Level, 0);
  String asked, asGroup;
  c->GetRowDisplayText(group, 0, asked);
  c->GetRowDisplayText(group, 1, asGroup);
  EXPECT_EQ(asked, asGroup);
  Variant value;
  c->GetRowValue(group, 0, value);
  EXPECT_EQ(VarToStr(value), asGroup);
}

TEST(ControllerRowsFromOutside, TextSearchOverTheFilteredRecords) {
  LocaleScope ru("ru-RU");
  auto c = Cities();
  // The start position is itself examined: "омс" from 0 finds record 0. Backward from 1, "б" finds
  // nothing without wrap but reaches record 5 with it. A whole-text search rejects "тул" for
  // "Тула". Starts of 6 and -1 lie outside the six records and give -1 even with wrap.
  struct TCase {
    int Start;
    bool Forward, Wrap, Partial;
    const char* Text;
    int Expected;
  } cases[] = {
      {0, true, false, true, "омс", 0},     {1, true, false, true, "ОМСК", 3},  {4, true, false, true, "омск", -1},
      {4, true, true, true, "омск", 0},     {4, false, false, true, "б", 2},    {1, false, true, true, "б", 5},
      {1, false, false, true, "б", -1},     {0, true, true, false, "тул", -1},  {0, true, true, false, "тула", 4},
      {0, true, true, true, "Киев", -1},    {6, true, true, true, "О", -1},     {-1, true, true, true, "О", -1},
  };
  for (const TCase& t : cases) {
    SCOPED_TRACE(std::string(t.Text) + " from " + std::to_string(t.Start));
    EXPECT_EQ(c->FindRecordIndexByText(t.Start, 1, t.Forward, t.Wrap, t.Partial, S(t.Text)), t.Expected);
  }
  // Positions count over the records the filter lets through, in row order.
  FilterGreaterThan(c.get(), 0, 2);
  // Records 2, 3, 4 and 5 remain, at positions 0 to 3. The start is such a position, but the
  // result is still a record index: from position 3 (record 5), "ОМ" wraps and returns 3, the
  // record at position 1.
  ASSERT_EQ(c->GetFilteredRecordCount(), 4);
  EXPECT_EQ(c->FindRecordIndexByText(0, 1, true, false, true, S("омск")), 3);
  EXPECT_EQ(c->FindRecordIndexByText(1, 1, true, true, true, S("б")), 5);
  EXPECT_EQ(c->FindRecordIndexByText(3, 1, true, true, true, S("ОМ")), 3);
}

TEST(ControllerRowsFromOutside, SortingAgainWithTheSameOrderReportsNothing) {
  auto c = Cities();
  int sorted = 0;
  c->OnSortingChanged = [&](TObject*) { ++sorted; };
  c->ChangeSorting(1, soAscending);
  EXPECT_EQ(sorted, 1);
  c->Infos.clear();
  c->ChangeSorting(1, soAscending);
  EXPECT_EQ(sorted, 1);
  EXPECT_TRUE(c->Infos.empty());
  // Removing the order is a change too, so the event fires again.
  c->ChangeSorting(1, soNone);
  EXPECT_EQ(sorted, 2);
  EXPECT_EQ(c->GetItemSortOrder(1), soNone);
}

TEST(ControllerRowsFromOutside, IncrementalFilterOnTopOfTheFilterAndSorting) {
  LocaleScope ru("ru-RU");
  auto c = Cities();
  c->ChangeSorting(0, soDescending);
  // The result is a record index, taken from the first match in row order. Sorted descending, Тула
  // (record 4) comes before Тверь (record 1), hence 4.
  EXPECT_EQ(c->SetIncrementalFilter(1, S("т")), 4);
  EXPECT_EQ(c->GetRowCount(), 2);
  EXPECT_TRUE(c->IsIncrementalFilterActive());
  FilterGreaterThan(c.get(), 0, 4);
  EXPECT_EQ(c->GetRowCount(), 1);
  // The text is compared exactly to decide whether to refresh, although matching ignores case. So
  // "т" again does nothing, while "Т" refreshes and still keeps the one row.
  EXPECT_FALSE(c->RefreshIncrementalFilter(S("т")));
  EXPECT_TRUE(c->RefreshIncrementalFilter(S("Т")));
  EXPECT_EQ(c->GetRowCount(), 1);
  c->Filter()->SetActive(false);
  EXPECT_EQ(c->GetRowCount(), 2);
  c->ResetIncrementalFilter();
  EXPECT_FALSE(c->IsIncrementalFilterActive());
  EXPECT_EQ(c->GetRowCount(), 6);
  // A text without a match returns -1 but the filter still applies, which leaves no rows.
  EXPECT_EQ(c->SetIncrementalFilter(1, S("Я")), -1);
  EXPECT_EQ(c->GetRowCount(), 0);
}

TEST(ControllerSearchFromOutside, TypedTextStaysOnTheFocusedRowThenWrapsAndNextNeverWraps) {
  LocaleScope ru("ru-RU");
  auto c = Cities();
  c->ChangeFocusedRowIndex(3);
  c->Infos.clear();
  TcxDataControllerSearch* search = c->Search();
  EXPECT_FALSE(search->Locate(1, S("")));
  // The search begins at the focused record, so "О" matches record 3 in place, although record 0
  // matches as well. The single notification counted below shows that the empty text tried before
  // reported nothing.
  ASSERT_TRUE(search->Locate(1, S("О")));
  EXPECT_EQ(c->GetFocusedRecordIndex(), 3);
  EXPECT_TRUE(search->GetSearching());
  EXPECT_EQ(search->GetSearchText(), S("О"));
  EXPECT_EQ(search->GetItemIndex(), 1);
  EXPECT_EQ(c->Count("TcxSearchChangedInfo"), 1);
  // Records 4 and 5 do not match and the search does not go round to record 0. Backward it reaches
  // record 0, and a further failed step leaves both the focus and the search active.
  EXPECT_FALSE(search->LocateNext(true));
  EXPECT_EQ(c->GetFocusedRecordIndex(), 3);
  ASSERT_TRUE(search->LocateNext(false));
  EXPECT_EQ(c->GetFocusedRecordIndex(), 0);
  EXPECT_FALSE(search->LocateNext(false));
  EXPECT_TRUE(search->GetSearching());

  // Typed from below the last match, the search goes round to the top.
  c->ChangeFocusedRowIndex(4);
  // Moving the focus by other means ends the search.
  EXPECT_FALSE(search->GetSearching());
  ASSERT_TRUE(search->Locate(1, S("ом")));
  EXPECT_EQ(c->GetFocusedRecordIndex(), 0);
  c->Infos.clear();
  search->Cancel();
  EXPECT_FALSE(search->GetSearching());
  EXPECT_EQ(search->GetSearchText(), S(""));
  EXPECT_EQ(c->Count("TcxSearchChangedInfo"), 1);
  // With no search running, cancelling again sends no notification.
  search->Cancel();
  EXPECT_EQ(c->Count("TcxSearchChangedInfo"), 1);
  EXPECT_THROW(search->SetItemIndex(2), EcxInvalidDataControllerOperation);
}

TEST(ControllerSearchFromOutside, ASearchExpandsTheGroupAndNarrowsAMultiSelection) {
  LocaleScope ru("ru-RU");
  auto c = Cities();
  c->SetMultiSelect(true);
  c->Groups()->ChangeGroupIndex(1, 0);
  // Runs from the bottom up because closing a group removes the rows beneath it; the indexes still
  // to be visited lie above and stay valid.
  for (int row = c->GetRowCount() - 1; row >= 0; --row)
    if (c->GetRowInfo(row).Level == 0) c->Groups()->ChangeExpanding(row, false, true);
  for (int row = 0; row < c->GetRowCount(); ++row) ASSERT_EQ(c->GetRowInfo(row).Level, 0);
  const int collapsedRows = c->GetRowCount();
  c->SelectRows(0, 1);
  ASSERT_EQ(c->GetSelectedCount(), 2);
  // Тверь is record 1, hidden in a closed group. Focusing it opens that group, so the row count
  // grows, and the two selected group rows give way to the found row alone.
  ASSERT_TRUE(c->Search()->Locate(1, S("тверь")));
  EXPECT_EQ(c->GetFocusedRecordIndex(), 1);
  EXPECT_GT(c->GetRowCount(), collapsedRows);
  EXPECT_EQ(c->GetSelectedCount(), 1);
  EXPECT_TRUE(c->IsRowSelected(c->GetFocusedRowIndex()));
}

TEST(ControllerSearchFromOutside, NothingToSearchWhenTheFilterHidesEveryRecord) {
  auto c = Cities();
  // The numbers run from 1 to 6, so none passes the filter.
  FilterGreaterThan(c.get(), 0, 100);
  EXPECT_FALSE(c->Search()->Locate(1, S("О")));
  EXPECT_FALSE(c->Search()->GetSearching());
}

TEST(ControllerSearchFromOutside, SelectionNotificationsCarryTheRowsTheyName) {
  // An index of -1 names no row, and equal indexes name one row once: 5 and 5 count as 1, 3 and 5
  // as 2, -1 and -1 as 0.
  struct TCase {
    int Prev, Next, Count;
  } cases[] = {{-1, 5, 1}, {5, 5, 1}, {3, 5, 2}, {3, -1, 1}, {-1, -1, 0}};
  for (const TCase& t : cases) {
    TcxSelectionChangedInfo info(t.Prev, t.Next);
    EXPECT_EQ(info.GetCount(), t.Count) << t.Prev << " " << t.Next;
  }
  TcxSelectionChangedInfo three(3, 5);
  EXPECT_EQ(three.GetRowIndex(0), 3);
  EXPECT_EQ(three.GetRowIndex(1), 5);
  EXPECT_EQ(TcxSelectionChangedInfo().GetCount(), 0);
}
