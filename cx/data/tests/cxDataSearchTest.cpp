/*
 * Exercises finding rows by typed text, through the incremental search that moves the focus and
 * the incremental filter that hides rows. Both match the start of a column's text without regard
 * to case, and the tests run them against sorting, grouping, filter criteria, the new-item row and
 * deletions. The tests share six Russian names with numeric keys, set up anew for each one. The
 * search depends on the focused record: it starts there, and it ends when the focus moves by other
 * means or the found record goes.
 */
#include <gtest/gtest.h>

#include "cx/data/tests/ControllerFixture.h"
#include "cx/data/tests/TestHelpers.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/tests/LocaleTestSupport.h"

namespace {

class SearchTest : public testing::Test {
 protected:
  // Puts back the settings the test found, so that later tests run under their own.
  LocaleScope locale_{"ru-RU"};
  void SetUp() override {
    dc = cxCreateDataController<TTestController>(nullptr);
    name = dc->AddColumn("Name", TcxWideStringValueType::Class());
    key = dc->AddColumn("Key", TcxIntegerValueType::Class());
    // Record r holds key r + 1, so Борис is record 0 with key 1. Expectations below use record
    // indexes in some places and keys in others.
    Fill(dc.get(), {{Wide("Борис"), 1},
                    {Wide("анна"), 2},
                    {Wide("Белла"), 3},
                    {Wide("Алла"), 4},
                    {Wide("Вера"), 5},
                    {Wide("баба"), 6}});
  }
  // The keys in row order, -1 for a group row.
  std::vector<int> Keys() {
    std::vector<int> keys;
    for (int row = 0; row < dc->GetRowCount(); ++row) {
      TcxRowInfo info = dc->GetRowInfo(row);
      // A row whose level is below the number of grouping items is a group header. With one
      // grouping item, level 0 is a header and level 1 is a record.
      keys.push_back(info.Level < dc->Groups()->GetGroupingItemCount()
                         ? -1
                         : dc->Values(info.RecordIndex, key).AsInteger());
    }
    return keys;
  }
  int FocusedKey() { return dc->Values(dc->GetFocusedRecordIndex(), key).AsInteger(); }

  std::unique_ptr<TTestController> dc;
  int name = 0, key = 0;
};

TEST_F(SearchTest, LocateTriesTheFocusedRecordFirstAndWraps) {
  TcxDataControllerSearch* search = dc->Search();
  dc->ChangeFocusedRecordIndex(2);
  EXPECT_TRUE(search->Locate(name, S("б")));
  EXPECT_EQ(dc->GetFocusedRecordIndex(), 2);
  EXPECT_TRUE(search->GetSearching());
  EXPECT_EQ(search->GetSearchText(), S("б"));
  // From record 2 nothing further down starts with БО, so the search goes round to record 0. There
  // is no second match, and LocateNext then fails.
  EXPECT_TRUE(search->Locate(name, S("БО")));  // wraps to the first rows
  EXPECT_EQ(dc->GetFocusedRecordIndex(), 0);
  EXPECT_TRUE(search->LocateNext(true) == false);
  EXPECT_TRUE(search->Locate(name, S("а")));
  EXPECT_EQ(dc->GetFocusedRecordIndex(), 1);
  EXPECT_TRUE(search->LocateNext(true));
  EXPECT_EQ(dc->GetFocusedRecordIndex(), 3);
  EXPECT_FALSE(search->LocateNext(true));  // no wrap
  // Passing false steps backwards, from Алла at record 3 to анна at record 1.
  EXPECT_TRUE(search->LocateNext(false));
  EXPECT_EQ(dc->GetFocusedRecordIndex(), 1);
  EXPECT_FALSE(search->Locate(name, S("я")));
  EXPECT_FALSE(search->Locate(name, u""));
  // Only items 0 and 1 exist. A wrong item index throws, unlike text that is merely not found.
  EXPECT_THROW(search->Locate(5, S("а")), EcxInvalidDataControllerOperation);
}

TEST_F(SearchTest, MovingTheFocusEndsTheSearch) {
  TcxDataControllerSearch* search = dc->Search();
  ASSERT_TRUE(search->Locate(name, S("в")));
  EXPECT_EQ(dc->GetFocusedRecordIndex(), 4);
  EXPECT_EQ(search->GetItemIndex(), name);
  dc->GotoFirst();
  EXPECT_FALSE(search->GetSearching());
  // One notification comes from the search starting and one from its end.
  EXPECT_EQ(dc->Count("TcxSearchChangedInfo"), 2);
}

TEST_F(SearchTest, LocateByKeyValues) {
  TcxDataControllerKeyLocateObject locate(dc.get());
  locate.Fields.push_back(dc->GetItemField(key));
  TcxValueDefUnboundReader reader;
  reader.SetValue(dc->GetItemField(key)->GetValueDef(), Variant(3));
  // No key values have been read yet, so nothing is found even though record 2 holds key 3. The
  // locate object searches for what ReadValues last took from the reader, which is why it is
  // called again for 42.
  EXPECT_EQ(locate.FindRecordIndex(), -1);
  locate.ReadValues(&reader);
  EXPECT_EQ(locate.FindRecordIndex(), 2);
  reader.SetValue(dc->GetItemField(key)->GetValueDef(), Variant(42));
  locate.ReadValues(&reader);
  EXPECT_EQ(locate.FindRecordIndex(), -1);
  // With no key fields the answer is -1 and not the first record.
  locate.Fields.clear();
  EXPECT_EQ(locate.FindRecordIndex(), -1);
}

TEST_F(SearchTest, SelectionChangedInfoRows) {
  TcxSelectionChangedInfo none;
  EXPECT_EQ(none.GetCount(), 0);
  // A first index of -1 means there was no earlier row, and it is left out of the count; two equal
  // indexes count once.
  TcxSelectionChangedInfo fromNothing(-1, 5), same(5, 5), both(2, 5);
  EXPECT_EQ(fromNothing.GetCount(), 1);
  EXPECT_EQ(same.GetCount(), 1);
  ASSERT_EQ(both.GetCount(), 2);
  EXPECT_EQ(both.GetRowIndex(1), 5);
}

// Typed text outside an editor (the incremental filter of a lookup list, the incremental search of a
// column) meeting the controller's other features on the same rows: sorting, grouping, the filter
// criteria switched on and off, records added while a filter is on, the new-item row and deletions.

TEST_F(SearchTest, IncrementalFilterAnswersTheFirstRowOfTheSortedList) {
  dc->ChangeSorting(key, soDescending);
  // The result is a record index, not a row index. In descending order баба comes first, so the
  // call returns record 5, whose key is 6. Without a match it returns -1.
  int first = dc->SetIncrementalFilter(name, S("б"));
  EXPECT_EQ(Keys(), (std::vector<int>{6, 3, 1}));
  EXPECT_EQ(dc->Values(first, key).AsInteger(), 6);
  dc->ChangeSorting(key, soAscending);
  EXPECT_EQ(Keys(), (std::vector<int>{1, 3, 6}));
  EXPECT_EQ(dc->SetIncrementalFilter(name, S("я")), -1);
  EXPECT_EQ(dc->GetRowCount(), 0);
}

TEST_F(SearchTest, IncrementalFilterAndCriteriaBothHoldInEitherOrder) {
  // The criteria keep keys 3 to 6 and the text keeps 1, 3 and 6, so together they leave 3 and 6.
  // Switching either one off must bring back just the rows it alone was hiding.
  FilterGreaterThan(dc.get(), key, 2);
  dc->SetIncrementalFilter(name, S("Б"));
  EXPECT_EQ(Keys(), (std::vector<int>{3, 6}));
  dc->Filter()->SetActive(false);
  EXPECT_EQ(Keys(), (std::vector<int>{1, 3, 6}));
  dc->Filter()->SetActive(true);
  dc->ResetIncrementalFilter();
  EXPECT_EQ(Keys(), (std::vector<int>{3, 4, 5, 6}));
  EXPECT_FALSE(dc->IsIncrementalFilterActive());
}

TEST_F(SearchTest, IncrementalFilterInsideGroupsKeepsOnlyGroupsWithMatches) {
  int city = dc->AddColumn("City", TcxWideStringValueType::Class());
  // Odd records get Тверь and even ones Омск. Both names starting with а are in records 1 and 3,
  // so the Омск group has no match and must vanish.
  for (int r = 0; r < dc->GetRecordCount(); ++r) dc->SetValue(r, city, Wide(r % 2 ? "Тверь" : "Омск"));
  dc->Groups()->ChangeGroupIndex(city, 0);
  dc->SetIncrementalFilter(name, S("а"));  // анна (Тверь) and Алла (Тверь)
  // The remaining group starts collapsed and counts as one row; expanding it adds its two records.
  ASSERT_EQ(dc->GetRowCount(), 1);
  dc->Groups()->ChangeExpanding(0, true, false);
  EXPECT_EQ(Keys(), (std::vector<int>{-1, 2, 4}));
  String text;
  // On a group row the text is the grouping value, even though the Name item is asked for.
  dc->GetRowDisplayText(dc->GetRowInfo(0), name, text);
  EXPECT_EQ(text, S("Тверь"));
}

TEST_F(SearchTest, RecordsAddedWhileTheIncrementalFilterIsOnAreFilteredToo) {
  dc->SetIncrementalFilter(name, S("в"));
  EXPECT_EQ(Keys(), (std::vector<int>{5}));
  Fill(dc.get(), {{Wide("Виктор"), 7}, {Wide("Глеб"), 8}});
  EXPECT_EQ(Keys(), (std::vector<int>{5, 7}));
  EXPECT_TRUE(dc->IsIncrementalFilterActive());
}

TEST_F(SearchTest, RefreshingTheIncrementalFilterComparesTheTextExactly) {
  EXPECT_FALSE(dc->RefreshIncrementalFilter(S("а")));  // no filter field yet
  dc->SetIncrementalFilter(name, S("а"));
  EXPECT_FALSE(dc->RefreshIncrementalFilter(S("а")));
  // A change of case counts as new text and refreshes the filter, though the matching rows stay
  // the same. Empty text switches the filter off and shows all six rows.
  EXPECT_TRUE(dc->RefreshIncrementalFilter(S("А")));
  EXPECT_EQ(dc->GetIncrementalFilterText(), S("А"));
  EXPECT_EQ(Keys(), (std::vector<int>{2, 4}));
  EXPECT_TRUE(dc->RefreshIncrementalFilter(u""));
  EXPECT_FALSE(dc->IsIncrementalFilterActive());
  EXPECT_EQ(dc->GetRowCount(), 6);
}

TEST_F(SearchTest, SearchSkipsRowsTheFilterHides) {
  dc->ChangeSorting(key, soDescending);
  FilterGreaterThan(dc.get(), key, 2);  // hides Борис and анна
  TcxDataControllerSearch* search = dc->Search();
  EXPECT_FALSE(search->Locate(name, S("Бо")));
  ASSERT_TRUE(search->Locate(name, S("б")));
  EXPECT_EQ(FocusedKey(), 6);
  ASSERT_TRUE(search->LocateNext(true));
  EXPECT_EQ(FocusedKey(), 3);
  EXPECT_FALSE(search->LocateNext(true)) << "Борис is filtered out";
  // The visible order is 6, 5, 4, 3 and the focus is on 3, the last row, so the search wraps round
  // to reach Алла.
  ASSERT_TRUE(search->Locate(name, S("а")));
  EXPECT_EQ(FocusedKey(), 4);
}

TEST_F(SearchTest, SearchFromTheNewItemRowPostsWhatWasTypedThere) {
  dc->SetNewItemRowEnabled(true);
  dc->SetNewItemRowFocused(true);
  ASSERT_TRUE(dc->SetEditValue(name, Wide("Дарья"), evsValue));
  // Locating moves the focus off the new-item row, which first posts Дарья as a seventh record
  // with index 6. The focus must still end on Вера.
  ASSERT_TRUE(dc->Search()->Locate(name, S("ве")));
  EXPECT_EQ(FocusedKey(), 5);
  EXPECT_FALSE(dc->IsNewItemRowActive());
  EXPECT_FALSE(dc->Provider()->IsEditing());
  ASSERT_EQ(dc->GetRecordCount(), 7);
  EXPECT_EQ(dc->Values(6, name).AsString(), S("Дарья"));
  EXPECT_TRUE(dc->Search()->GetSearching()) << "the post on the way does not end the search";
  EXPECT_TRUE(dc->Search()->Locate(name, S("да")));
  EXPECT_EQ(dc->GetFocusedRecordIndex(), 6);
}

TEST_F(SearchTest, TheSearchEndsWhenItsRecordGoesOrTheRowsChange) {
  TcxDataControllerSearch* search = dc->Search();
  ASSERT_TRUE(search->Locate(name, S("ве")));
  dc->DeleteFocused();
  EXPECT_FALSE(search->GetSearching());
  EXPECT_EQ(search->GetSearchText(), u"");
  // With the search over there is no text to continue from, so LocateNext fails.
  EXPECT_FALSE(search->LocateNext(true));

  ASSERT_TRUE(search->Locate(name, S("а")));
  ASSERT_EQ(FocusedKey(), 2);
  FilterGreaterThan(dc.get(), key, 2);  // hides анна, the found record
  EXPECT_FALSE(search->GetSearching());
}

}  // namespace
