// Records, values, items, comparison and editing of an unbound controller, seen from its caller.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cx/data/tests/ControllerFixture.h"
#include "platform/rtl/FormatSettings.h"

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

struct TRecvaluesFixture {
  TRecvaluesFixture() {
    dc = cxCreateDataController<TTestController>(nullptr);
    number = dc->AddColumn("Number", TcxIntegerValueType::Class());
    text = dc->AddColumn("Text", TcxStringValueType::Class());
  }
  std::vector<String> Texts() {
    std::vector<String> result;
    for (int row = 0; row < dc->GetRowCount(); ++row) result.push_back(dc->DisplayTexts(dc->GetRowRecordIndex(row), text));
    return result;
  }
  std::unique_ptr<TTestController> dc;
  int number, text;
};

TEST(ControllerRecordsValues, InsertRecordAcceptsTheCountAndRejectsBeyond) {
  TRecvaluesFixture f;
  Fill(f.dc.get(), {{1, S("a")}, {2, S("b")}});
  EXPECT_EQ(f.dc->InsertRecord(2), 2);
  EXPECT_EQ(f.dc->GetRecordCount(), 3);
  EXPECT_EQ(f.dc->GetRowCount(), 3);
  for (int bad : {4, -1})
    EXPECT_EQ(RecvaluesError([&] { f.dc->InsertRecord(bad); }), "RecordIndex out of range") << bad;
  EXPECT_EQ(f.dc->GetRecordCount(), 3);
  // An insert before the first record moves the others up by one.
  f.dc->InsertRecord(0);
  f.dc->SetValue(0, f.number, 9);
  EXPECT_EQ(f.dc->Values(1, f.number).AsInteger(), 1);
  EXPECT_EQ(f.dc->Values(0, f.number).AsInteger(), 9);
}

TEST(ControllerRecordsValues, RecordAndItemChecksNameTheirIndex) {
  TRecvaluesFixture f;
  Fill(f.dc.get(), {{1, S("a")}});
  int newItem = f.dc->GetNewItemRecordIndex();
  ASSERT_LT(newItem, 0);
  // The new-item row's own record is readable and writable; other negative indexes are not.
  f.dc->SetValue(newItem, f.number, 7);
  EXPECT_EQ(f.dc->Values(newItem, f.number).AsInteger(), 7);
  EXPECT_EQ(f.dc->GetRecordCount(), 1);
  struct TCase {
    int Record, Item;
    const char* Error;
  };
  for (const TCase& c : {TCase{-5, 0, "RecordIndex out of range"}, TCase{1, 0, "RecordIndex out of range"},
                         TCase{newItem - 1, 0, "RecordIndex out of range"}, TCase{0, 2, "ItemIndex out of range"},
                         TCase{0, -1, "ItemIndex out of range"}})
    EXPECT_EQ(RecvaluesError([&] { f.dc->Values(c.Record, c.Item); }), c.Error) << c.Record << "," << c.Item;
  EXPECT_EQ(RecvaluesError([&] { f.dc->DeleteRecord(5); }), "RecordIndex out of range");
  EXPECT_EQ(RecvaluesError([&] { f.dc->AddItem(f.dc->items[0].get()); }), "Item already exists");
  EXPECT_EQ(f.dc->GetItemCount(), 2);
}

TEST(ControllerRecordsValues, RecordCountFollowsAtOnceAndNegativeCountsEmpty) {
  TRecvaluesFixture f;
  f.dc->SetRecordCount(4);
  EXPECT_EQ(f.dc->GetRowCount(), 4);
  f.dc->Infos.clear();
  f.dc->SetRecordCount(4);
  EXPECT_TRUE(f.dc->Infos.empty());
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
  f.dc->DeleteRecord(2);
  EXPECT_FALSE(f.dc->Provider()->IsEditing());
  EXPECT_EQ(f.dc->GetRecordCount(), 2);
  // The next edit goes to a record that exists.
  f.dc->ChangeFocusedRowIndex(1);
  ASSERT_TRUE(f.dc->SetEditValue(f.number, 20, evsValue));
  f.dc->Post();
  EXPECT_EQ(f.dc->Values(1, f.number).AsInteger(), 20);
  EXPECT_EQ(f.dc->Values(0, f.number).AsInteger(), 1);
}

TEST(ControllerRecordsValues, EditStateAndOperationsFollowTheProvider) {
  TRecvaluesFixture f;
  Fill(f.dc.get(), {{1, S("a")}, {2, S("b")}});
  EXPECT_EQ(f.dc->GetEditOperations(), 1 | 2 | 4 | 8 | 16);
  f.dc->ChangeFocusedRowIndex(0);
  EXPECT_EQ(f.dc->GetEditState(), 0);
  f.dc->Edit();
  EXPECT_EQ(f.dc->GetEditState() & 3, 2);
  EXPECT_EQ(f.dc->GetEditState() & 8, 0);
  ASSERT_TRUE(f.dc->SetEditValue(f.text, S("z"), evsValue));
  EXPECT_EQ(f.dc->GetEditState() & 8, 8);
  EXPECT_EQ(f.dc->GetEditValue(f.text, evsValue), Variant(S("z")));
  f.dc->Cancel();
  EXPECT_EQ(f.dc->GetEditState(), 0);
  EXPECT_EQ(f.dc->DisplayTexts(0, f.text), S("a"));
  f.dc->Insert();
  EXPECT_EQ(f.dc->GetEditState() & 3, 1);
  f.dc->Cancel();
  EXPECT_EQ(f.dc->GetRecordCount(), 2);
}

TEST(ControllerRecordsValues, CopyRecordCopiesEveryValue) {
  TRecvaluesFixture f;
  Fill(f.dc.get(), {{1, S("a")}, {2, S("b")}});
  f.dc->Infos.clear();
  f.dc->CopyRecord(0, 1);
  EXPECT_EQ(f.dc->Values(1, f.number).AsInteger(), 1);
  EXPECT_EQ(f.dc->DisplayTexts(1, f.text), S("a"));
  EXPECT_EQ(f.dc->Count("TcxDataChangedInfo"), 1);
}

TEST(ControllerRecordsValues, GroupValuesHoldOneValuePerGroupingItem) {
  TRecvaluesFixture f;
  Fill(f.dc.get(), {{1, S("a")}, {2, S("b")}});
  f.dc->Groups()->ChangeGroupIndex(f.text, 0);
  f.dc->Groups()->ChangeGroupIndex(f.number, 1);
  Variant values;
  f.dc->GetGroupValues(1, values);
  ASSERT_TRUE(VarIsArray(values));
  EXPECT_EQ(VarArrayGet(values, {0}), Variant(S("b")));
  EXPECT_EQ(VarArrayGet(values, {1}).AsInteger(), 2);
  // Outside the records every element stays Null.
  f.dc->GetGroupValues(7, values);
  ASSERT_TRUE(VarIsArray(values));
  EXPECT_TRUE(VarIsNull(VarArrayGet(values, {0})));
  EXPECT_TRUE(VarIsNull(VarArrayGet(values, {1})));
}

TEST(ControllerRecordsValues, FindRecordByValuesWithNoFieldsFindsNothing) {
  TRecvaluesFixture f;
  Fill(f.dc.get(), {{1, S("a")}, {2, S("b")}});
  EXPECT_EQ(f.dc->FindRecordByValues(0, {}), -1);
  EXPECT_EQ(f.dc->FindRecordByValues(1, {f.dc->GetItemField(f.number)}), 1);
}

TEST(ControllerRecordsValues, RemovingAnItemDropsItsIncrementalFilterAndConditions) {
  TRecvaluesFixture f;
  Fill(f.dc.get(), {{1, S("ant")}, {2, S("bee")}, {3, S("ape")}});
  f.dc->SetIncrementalFilter(f.text, u"a");
  ASSERT_EQ(f.dc->GetRowCount(), 2);
  FilterGreaterThan(f.dc.get(), f.number, 1);
  ASSERT_EQ(f.dc->GetRowCount(), 1);
  f.dc->RemoveItem(f.dc->items[f.text].get());
  EXPECT_FALSE(f.dc->IsIncrementalFilterActive());
  EXPECT_EQ(f.dc->GetRowCount(), 2);
  f.dc->RemoveItem(f.dc->items[f.number].get());
  EXPECT_EQ(f.dc->Filter()->Root()->Count(), 0);
  EXPECT_EQ(f.dc->GetRowCount(), 3);
}

// The order of texts sorted ascending under each string option.
struct TRecvaluesSortCase {
  TcxDataControllerOptions Options;
  std::vector<const char*> Expected;
};

TEST(ControllerRecordsValues, StringOptionsDecideTheTextOrder) {
  SetLocale("en-US");
  const std::vector<TRecvaluesSortCase> cases = {
      // Case-insensitive alone: "abc" and "ABC" are equal, so they keep their record order.
      {{dcoCaseInsensitive}, {"a", "abc", "ABC", "b"}},
      // The locale's case-sensitive order puts lower case first.
      {{dcoAnsiSort}, {"a", "abc", "ABC", "b"}},
      {{dcoAnsiSort, dcoCaseInsensitive}, {"a", "abc", "ABC", "b"}},
  };
  for (const auto& c : cases) {
    TRecvaluesFixture f;
    f.dc->SetOptions(c.Options);
    Fill(f.dc.get(), {{1, S("b")}, {2, S("abc")}, {3, S("ABC")}, {4, S("a")}});
    f.dc->ChangeSorting(f.text, soAscending);
    std::vector<String> expected;
    for (const char* s : c.Expected) expected.push_back(S(s));
    EXPECT_EQ(f.Texts(), expected);
    // Stored in the other order, the two spellings keep their record order only when equal.
    TRecvaluesFixture g;
    g.dc->SetOptions(c.Options);
    Fill(g.dc.get(), {{1, S("ABC")}, {2, S("abc")}});
    g.dc->ChangeSorting(g.text, soAscending);
    bool caseSensitive = c.Options == TcxDataControllerOptions{dcoAnsiSort};
    EXPECT_EQ(g.Texts()[0], caseSensitive ? S("abc") : S("ABC"));
  }
}

TEST(ControllerRecordsValues, CaseInsensitiveOrderUpperCasesCyrillicToo) {
  SetLocale("ru-RU");
  TRecvaluesFixture f;
  f.dc->SetOptions({dcoCaseInsensitive});
  Fill(f.dc.get(), {{1, S("ёлка")}, {2, S("ЁЛКА")}, {3, S("ель")}});
  int compare = f.dc->CompareRecordValues(0, 1, f.dc->GetItemField(f.text));
  SetLocale("en-US");
  EXPECT_EQ(compare, 0);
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
    EXPECT_EQ(ACompare, 0);
    items.push_back(AItem);
  };
  f.dc->ChangeSorting(f.number, soDescending);
  ASSERT_FALSE(items.empty());
  for (int item : items) EXPECT_EQ(item, f.number);
  EXPECT_EQ(f.Texts(), (std::vector<String>{S("c"), S("a"), S("b")}));
  // A handler that compares the values sorts by them.
  f.dc->OnCompare = [](TcxCustomDataController*, int, int, int, const Variant& V1, const Variant& V2, int& ACompare) {
    ACompare = V1.AsInteger() - V2.AsInteger();
  };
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
  from.dc->OnSortingChanged = [&](TObject*) { fired += 100; };
  from.dc->SetOptions({dcoAnsiSort});
  TcxDataControllerOptions ownOptions = to.dc->GetOptions();

  to.dc->Assign(from.dc.get());
  EXPECT_EQ(to.dc->GetOptions(), ownOptions);
  EXPECT_EQ(to.dc->Filter()->Root()->Count(), 1);
  EXPECT_EQ(to.dc->GetRowCount(), 2);
  ASSERT_EQ(to.dc->Summary()->FooterSummaryItems()->Count(), 1);
  EXPECT_EQ(to.dc->Summary()->GetFooterSummaryValue(0).AsInteger(), 12);
  fired = 0;
  to.dc->SetValue(0, to.number, 2);
  EXPECT_EQ(fired, 1);
  to.dc->ChangeSorting(to.number, soAscending);
  EXPECT_EQ(fired, 101);
}

}  // namespace recvalues_tests
