// Records, values, items, comparison and editing of an unbound controller, seen from its caller.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cx/data/tests/ControllerFixture.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/tests/LocaleTestSupport.h"

namespace recvalues_tests {

// The message of the controller error the step raises, or "" when it raises none.
template <class F>
std::string RecvaluesError(F&& AStep) {
  try {
    AStep();
  } catch (const EcxInvalidDataControllerOperation& e) {
    return e.what();
  }
  return "";
}

// Gives each test its own controller with a number and a text column. The tests address the
// columns by the indexes that AddColumn returned, 0 and 1.
struct TRecvaluesFixture {
  TRecvaluesFixture() {
    dc = cxCreateDataController<TTestController>(nullptr);
    number = dc->AddColumn("Number", TcxIntegerValueType::Class());
    text = dc->AddColumn("Text", TcxWideStringValueType::Class());
  }
  std::vector<String> Texts() {
    std::vector<String> result;
    // Goes from row to record to text, so the result shows the sorted and filtered order.
    for (int row = 0; row < dc->GetRowCount(); ++row) result.push_back(dc->DisplayTexts(dc->GetRowRecordIndex(row), text));
    return result;
  }
  // Owns the controller; the tests pass on the raw pointer from get().
  std::unique_ptr<TTestController> dc;
  int number, text;
};

TEST(ControllerRecordsValues, RecordCountFollowsAtOnceAndNegativeCountsEmpty) {
  TRecvaluesFixture f;
  f.dc->SetRecordCount(4);
  EXPECT_EQ(f.dc->GetRowCount(), 4);
  f.dc->Infos.clear();
  // Setting the count it already has must stay silent, so listeners do not rebuild for nothing.
  f.dc->SetRecordCount(4);
  EXPECT_TRUE(f.dc->Infos.empty());
  // Treated as zero, and the removal of four records is announced as one change.
  f.dc->SetRecordCount(-3);
  EXPECT_EQ(f.dc->GetRecordCount(), 0);
  EXPECT_EQ(f.dc->GetRowCount(), 0);
  EXPECT_EQ(f.dc->Count("TcxDataChangedInfo"), 1);
}

TEST(ControllerRecordsValues, DeletingTheFocusedRecordWhileItIsEditedEndsTheEdit) {
  TRecvaluesFixture f;
  Fill(f.dc.get(), {{1, S("a")}, {2, S("b")}, {3, S("c")}});
  f.dc->ChangeFocusedRowIndex(2);
  ASSERT_TRUE(f.dc->SetEditValue(f.number, 30, evsValue));
  ASSERT_TRUE(f.dc->Provider()->IsEditing());
  // The record under edit vanishes together with its edit. An edit left open would refer to index
  // 2, which no longer exists.
  f.dc->DeleteRecord(2);
  EXPECT_FALSE(f.dc->Provider()->IsEditing());
  EXPECT_EQ(f.dc->GetRecordCount(), 2);
  // The next edit goes to a record that exists.
  f.dc->ChangeFocusedRowIndex(1);
  // Proves that no trace of the old edit is left: 20 lands in record 1, and record 0 keeps its 1.
  ASSERT_TRUE(f.dc->SetEditValue(f.number, 20, evsValue));
  f.dc->Post();
  EXPECT_EQ(f.dc->Values(1, f.number).AsInteger(), 20);
  EXPECT_EQ(f.dc->Values(0, f.number).AsInteger(), 1);
}

TEST(ControllerRecordsValues, MovingTheFocusOffAnEditedRecordPostsIt) {
  TRecvaluesFixture f;
  Fill(f.dc.get(), {{1, S("a")}, {2, S("b")}, {3, S("c")}});
  // Descending by number the rows show records 2, 1, 0, so row 0 and record 2 are the same place.
  f.dc->ChangeSorting(f.number, soDescending);
  f.dc->ChangeFocusedRowIndex(0);
  ASSERT_TRUE(f.dc->SetEditValue(f.text, S("z"), evsValue));
  // Moving within the edited record keeps the edit open.
  f.dc->ChangeFocusedRecordIndex(2);
  EXPECT_TRUE(f.dc->Provider()->IsEditing());
  // Goes on to row 1, which is record 1. Leaving record 2 posts its "z" without an explicit Post.
  f.dc->GotoNext();
  EXPECT_FALSE(f.dc->Provider()->IsEditing());
  EXPECT_EQ(f.dc->DisplayTexts(2, f.text), S("z"));
  EXPECT_EQ(f.dc->GetFocusedRecordIndex(), 1);
}

TEST(ControllerRecordsValues, TheNewItemRowShowsNoValueUntilEdited) {
  TRecvaluesFixture f;
  Fill(f.dc.get(), {{1, S("a")}});
  f.dc->SetNewItemRowEnabled(true);
  f.dc->SetNewItemRowFocused(true);
  ASSERT_TRUE(f.dc->IsNewItemRowActive());
  EXPECT_TRUE(VarIsNull(f.dc->GetEditValue(f.text, evsValue)));
  ASSERT_TRUE(f.dc->SetEditValue(f.text, S("n"), evsValue));
  // The typed text can be read back before the post, while the record count is still one.
  EXPECT_EQ(f.dc->GetEditValue(f.text, evsValue), Variant(S("n")));
  // Stores the typed values as record 1. The new-item row then starts afresh, so its edit value is
  // Null again.
  f.dc->Post();
  EXPECT_EQ(f.dc->GetRecordCount(), 2);
  EXPECT_EQ(f.dc->DisplayTexts(1, f.text), S("n"));
  EXPECT_TRUE(VarIsNull(f.dc->GetEditValue(f.text, evsValue)));
}

TEST(ControllerRecordsValues, EditStateAndOperationsFollowTheProvider) {
  TRecvaluesFixture f;
  Fill(f.dc.get(), {{1, S("a")}, {2, S("b")}});
  EXPECT_EQ(f.dc->GetEditOperations(), 1 | 2 | 4 | 8 | 16);
  f.dc->ChangeFocusedRowIndex(0);
  EXPECT_EQ(f.dc->GetEditState(), 0);
  f.dc->Edit();
  // The mask 3 keeps the two lowest bits, which tell the kinds of edit apart: 2 after Edit, 1
  // after Insert.
  EXPECT_EQ(f.dc->GetEditState() & 3, 2);
  // Opening an edit leaves bit 8 clear. It is set once SetEditValue has written a value.
  EXPECT_EQ(f.dc->GetEditState() & 8, 0);
  ASSERT_TRUE(f.dc->SetEditValue(f.text, S("z"), evsValue));
  EXPECT_EQ(f.dc->GetEditState() & 8, 8);
  EXPECT_EQ(f.dc->GetEditValue(f.text, evsValue), Variant(S("z")));
  f.dc->Cancel();
  EXPECT_EQ(f.dc->GetEditState(), 0);
  EXPECT_EQ(f.dc->DisplayTexts(0, f.text), S("a"));
  f.dc->Insert();
  EXPECT_EQ(f.dc->GetEditState() & 3, 1);
  // Cancelling an insert leaves no empty record behind, so the count returns to two.
  f.dc->Cancel();
  EXPECT_EQ(f.dc->GetRecordCount(), 2);
}

TEST(ControllerRecordsValues, CopyRecordCopiesEveryValue) {
  TRecvaluesFixture f;
  Fill(f.dc.get(), {{1, S("a")}, {2, S("b")}});
  f.dc->Infos.clear();
  // The first argument is the source and the second the target. Both columns are copied under a
  // single change notification.
  f.dc->CopyRecord(0, 1);
  EXPECT_EQ(f.dc->Values(1, f.number).AsInteger(), 1);
  EXPECT_EQ(f.dc->DisplayTexts(1, f.text), S("a"));
  EXPECT_EQ(f.dc->Count("TcxDataChangedInfo"), 1);
}

TEST(ControllerRecordsValues, GroupValuesHoldOneValuePerGroupingItem) {
  TRecvaluesFixture f;
  Fill(f.dc.get(), {{1, S("a")}, {2, S("b")}});
  // Text is the outer level and number the inner one, the reverse of the column order. The value
  // array follows the levels, so element 0 is the text.
  f.dc->Groups()->ChangeGroupIndex(f.text, 0);
  f.dc->Groups()->ChangeGroupIndex(f.number, 1);
  Variant values;
  // Record 1 gives "b" for the first level and 2 for the second.
  f.dc->GetGroupValues(1, values);
  ASSERT_TRUE(VarIsArray(values));
  EXPECT_EQ(VarArrayGet(values, {0}), Variant(S("b")));
  EXPECT_EQ(VarArrayGet(values, {1}).AsInteger(), 2);
  // Outside the records every element stays Null.
  f.dc->GetGroupValues(7, values);
  // An index past the records raises nothing. The result is still an array with one element per
  // level.
  ASSERT_TRUE(VarIsArray(values));
  EXPECT_TRUE(VarIsNull(VarArrayGet(values, {0})));
  EXPECT_TRUE(VarIsNull(VarArrayGet(values, {1})));
}

TEST(ControllerRecordsValues, FindRecordByValuesWithNoFieldsFindsNothing) {
  TRecvaluesFixture f;
  Fill(f.dc.get(), {{1, S("a")}, {2, S("b")}});
  // An empty field list must not count as a match for everything, so the answer is -1.
  EXPECT_EQ(f.dc->FindRecordByValues(0, {}), -1);
  // With the number column given, record 1 is found by its own value, 2.
  EXPECT_EQ(f.dc->FindRecordByValues(1, {f.dc->GetItemField(f.number)}), 1);
}

TEST(ControllerRecordsValues, RemovingAnItemDropsItsIncrementalFilterAndConditions) {
  TRecvaluesFixture f;
  Fill(f.dc.get(), {{1, S("ant")}, {2, S("bee")}, {3, S("ape")}});
  f.dc->SetIncrementalFilter(f.text, u"a");
  ASSERT_EQ(f.dc->GetRowCount(), 2);
  // The incremental filter leaves "ant" and "ape", and the number condition then removes "ant",
  // whose number is 1.
  FilterGreaterThan(f.dc.get(), f.number, 1);
  ASSERT_EQ(f.dc->GetRowCount(), 1);
  // The text column goes first. It is the last one, so the index kept in number stays valid for
  // the second removal.
  f.dc->RemoveItem(f.dc->items[f.text].get());
  EXPECT_FALSE(f.dc->IsIncrementalFilterActive());
  // Only the number condition is left, and records 2 and 3 pass it.
  EXPECT_EQ(f.dc->GetRowCount(), 2);
  f.dc->RemoveItem(f.dc->items[f.number].get());
  EXPECT_EQ(f.dc->Filter()->Root()->Count(), 0);
  EXPECT_EQ(f.dc->GetRowCount(), 3);
}

// Cyrillic texts sorted ascending under each string option and locale.
struct TRecvaluesSortCase {
  const char* Locale;
  TcxDataControllerOptions Options;
  // Plain literals, converted with S() before the comparison.
  std::vector<const char*> Expected;
};

TEST(ControllerRecordsValues, StringOptionsOrderCyrillicByCodesOrByTheLocale) {
  const std::vector<TRecvaluesSortCase> cases = {
      // Upper-cased by the locale, then by codes: Ё (U+0401) comes before Е (U+0415).
      {"ru-RU", {dcoCaseInsensitive}, {"ЁЖ", "ёж", "ЕЖ", "еж"}},
      {"en-US", {dcoCaseInsensitive}, {"ЁЖ", "ёж", "ЕЖ", "еж"}},
      // The locale puts е before ё, and lower case first when only case differs.
      {"ru-RU", {dcoAnsiSort}, {"еж", "ЕЖ", "ёж", "ЁЖ"}},
      {"ru-RU", {dcoAnsiSort, dcoCaseInsensitive}, {"ЕЖ", "еж", "ЁЖ", "ёж"}},
  };
  for (const auto& c : cases) {
    const LocaleScope locale(c.Locale);
    TRecvaluesFixture f;
    f.dc->SetOptions(c.Options);
    // Stored as upper, upper, lower, lower. When case is ignored, equal texts keep this order, so
    // the upper-case text of each pair is expected first.
    Fill(f.dc.get(), {{1, S("ЕЖ")}, {2, S("ЁЖ")}, {3, S("еж")}, {4, S("ёж")}});
    f.dc->ChangeSorting(f.text, soAscending);
    std::vector<String> texts = f.Texts();
    std::vector<String> expected;
    for (const char* s : c.Expected) expected.push_back(S(s));
    // On a failure the message adds the record order, which tells the texts apart where they
    // differ only in case.
    EXPECT_EQ(texts, expected) << c.Locale << " " << c.Options.Contains(dcoAnsiSort) << " "
                               << ::testing::PrintToString(RowRecords(f.dc.get()));
  }
}

TEST(ControllerRecordsValues, CompareHandlerThatDecidesNothingKeepsRecordOrder) {
  TRecvaluesFixture f;
  Fill(f.dc.get(), {{3, S("c")}, {1, S("a")}, {2, S("b")}});
  std::vector<int> items;
  f.dc->OnCompare = [&](TcxCustomDataController* ASender, int, int, int AItem, const Variant& V1, const Variant& V2,
                        int& ACompare) {
    EXPECT_EQ(ASender, f.dc.get());
    EXPECT_FALSE(VarIsNull(V1));
    EXPECT_FALSE(VarIsNull(V2));
    // The result arrives preset to 0, which is why a handler that leaves it alone makes the values
    // equal.
    EXPECT_EQ(ACompare, 0);
    items.push_back(AItem);
  };
  f.dc->ChangeSorting(f.number, soDescending);
  // The loop below would pass on an empty list, so the handler must have been called at least
  // once.
  ASSERT_FALSE(items.empty());
  for (int item : items) EXPECT_EQ(item, f.number);
  EXPECT_EQ(f.Texts(), (std::vector<String>{S("c"), S("a"), S("b")}));
  // A handler that compares the values sorts by them.
  f.dc->OnCompare = [](TcxCustomDataController*, int, int, int, const Variant& V1, const Variant& V2, int& ACompare) {
    // The handler states the ascending order only. The column is sorted descending, so the
    // controller reverses it and 3, 2, 1 gives c, b, a.
    ACompare = V1.AsInteger() - V2.AsInteger();
  };
  // Asks for a new sort now that the handler has been replaced.
  f.dc->Refresh();
  EXPECT_EQ(f.Texts(), (std::vector<String>{S("c"), S("b"), S("a")}));
}

TEST(ControllerRecordsValues, AssignCopiesFilterSummaryAndEventsButNotOptions) {
  TRecvaluesFixture from, to;
  Fill(from.dc.get(), {{1, S("a")}, {5, S("b")}});
  Fill(to.dc.get(), {{1, S("a")}, {5, S("b")}, {7, S("c")}});
  FilterGreaterThan(from.dc.get(), from.number, 2);
  auto* footer = from.dc->Summary()->FooterSummaryItems()->Add();
  footer->SetItemLink(from.dc->items[from.number].get());
  footer->SetKind(skSum);
  int fired = 0;
  from.dc->OnDataChanged = [&](TObject*) { ++fired; };
  // Adds 100 and not 1, so that one counter keeps the two events apart: 101 means one of each.
  from.dc->OnSortingChanged = [&](TObject*) { fired += 100; };
  from.dc->SetOptions({dcoAnsiSort});
  TcxDataControllerOptions ownOptions = to.dc->GetOptions();

  to.dc->Assign(from.dc.get());
  EXPECT_EQ(to.dc->GetOptions(), ownOptions);
  EXPECT_EQ(to.dc->Filter()->Root()->Count(), 1);
  // Of 1, 5 and 7 the copied condition "greater than 2" passes two.
  EXPECT_EQ(to.dc->GetRowCount(), 2);
  ASSERT_EQ(to.dc->Summary()->FooterSummaryItems()->Count(), 1);
  // The sum is 5 + 7. It covers the target's filtered records, so neither the 1 nor the source's
  // data is in it.
  EXPECT_EQ(to.dc->Summary()->GetFooterSummaryValue(0).AsInteger(), 12);
  // Discards events that the copying may have raised, so the next check counts SetValue alone.
  fired = 0;
  // The new value 2 still fails the condition "greater than 2", so the visible rows stay the same
  // and one data change is reported.
  to.dc->SetValue(0, to.number, 2);
  EXPECT_EQ(fired, 1);
  to.dc->ChangeSorting(to.number, soAscending);
  EXPECT_EQ(fired, 101);
}

}  // namespace recvalues_tests
