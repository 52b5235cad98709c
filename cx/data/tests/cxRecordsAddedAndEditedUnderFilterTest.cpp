// Records appended and edited on an unbound controller while its filter is active and it groups,
// and the filter drop-down's limit and handler.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cx/data/cxData.h"
#include "cx/data/tests/ControllerFixture.h"
#include "platform/rtl/tests/LocaleTestSupport.h"

namespace addedit {

// Drives an unbound controller through appends, edits and filter changes, then reads the outcome
// back as group rows, a footer sum and drop-down texts. The first two tests start from a fresh
// fixture of three records, Omsk 10, Tver 20 and Omsk 30, with a footer that sums the amounts.
// They go through Post or a filter change before checking, since an open edit is not yet in the
// sum. The value list test builds its own one-column controller and loads the same list twice,
// before and after lowering the limit.
struct TFixture {
  LocaleScope locale{"en-US"};
  TFixture() {
    dc = cxCreateDataController<TTestController>(nullptr);
    city = dc->AddColumn("City", TcxWideStringValueType::Class());
    amount = dc->AddColumn("Amount", TcxIntegerValueType::Class());
    Fill(dc.get(), {{S("Omsk"), 10}, {S("Tver"), 20}, {S("Omsk"), 30}});
    TcxDataSummaryItem* item = dc->Summary()->FooterSummaryItems()->Add();
    item->SetItemLink(dc->GetItem(amount));
    item->SetKind(skSum);
  }
  int FooterSum() { return dc->Summary()->GetFooterSummaryValue(0).AsInteger(); }
  // A failed ASSERT here returns from this helper alone, so the record stays unposted and the
  // calling test runs on.
  void AppendRecord(const char* ACity, int AAmount) {
    dc->Append();
    ASSERT_TRUE(dc->SetEditValue(city, Variant(S(ACity)), evsValue));
    ASSERT_TRUE(dc->SetEditValue(amount, Variant(AAmount), evsValue));
    dc->Post();
  }

  std::unique_ptr<TTestController> dc;
  int city, amount;
};

// Counts top-level groups only: RowRecords gives -1 for those, while groups nested deeper show as
// -2.
int GroupRowCount(TcxCustomDataController* AController) {
  int count = 0;
  for (int r : RowRecords(AController)) count += r == -1 ? 1 : 0;
  return count;
}

TEST(RecordsAddedAndEditedUnderFilter, AnAppendedRecordShowsOnlyWhenItPassesTheFilter) {
  TFixture f;
  f.dc->Groups()->ChangeGroupIndex(f.city, 0);
  FilterGreaterThan(f.dc.get(), f.amount, 15);
  f.AppendRecord("Kursk", 5);
  EXPECT_EQ(f.dc->GetRecordCount(), 4);
  EXPECT_EQ(GroupRowCount(f.dc.get()), 2);  // Omsk and Tver
  EXPECT_EQ(f.FooterSum(), 50);
  f.AppendRecord("Kursk", 50);
  EXPECT_EQ(GroupRowCount(f.dc.get()), 3);
  EXPECT_EQ(f.FooterSum(), 100);
  // The new record is focused and its group expanded to show it.
  EXPECT_EQ(f.dc->GetFocusedRecordIndex(), 4);
  // Kursk sorts ahead of Omsk and Tver, so its group is row 0 and the record row 1.
  EXPECT_EQ(f.dc->GetRowIndexByRecordIndex(4, false), 1);
}

TEST(RecordsAddedAndEditedUnderFilter, ChangingTheFilterPostsAPendingEdit) {
  TFixture f;
  f.dc->ChangeFocusedRecordIndex(1);
  f.dc->Edit();
  ASSERT_TRUE(f.dc->SetEditValue(f.amount, Variant(99), evsValue));
  FilterGreaterThan(f.dc.get(), f.amount, 15);
  EXPECT_EQ(f.dc->GetEditState(), 0);
  EXPECT_EQ(f.dc->Values(1, f.amount).AsInteger(), 99);
  // Record 0 with 10 fails the filter, leaving 99 + 30; the unposted 20 would have given 50.
  EXPECT_EQ(f.FooterSum(), 129);
}

TEST(RecordsAddedAndEditedUnderFilter, ValueListLimitKeepsTheBlankEntriesAndTellsItsHandler) {
  auto dc = cxCreateDataController<TTestController>(nullptr);
  int v = dc->AddColumn("V", TcxIntegerValueType::Class());
  Fill(dc.get(), {{7}, {5}, {Null()}, {8}, {5}});
  std::vector<int> handled;
  dc->Filter()->OnGetValueList = [&](TcxFilterCriteria* ASender, int AItemIndex, TcxDataFilterValueList* AList) {
    EXPECT_EQ(ASender, dc->Filter());
    handled.push_back(AItemIndex);
    handled.push_back(AList->Count());
  };
  std::unique_ptr<TcxDataFilterValueList> list(dc->Filter()->CreateDataValueList());
  auto texts = [&] {
    std::vector<std::string> result;
    for (int i = 0; i < list->Count(); ++i) result.push_back(StringToUtf8(list->Items(i).DisplayText));
    return result;
  };
  list->Load(v);
  EXPECT_EQ(texts(), (std::vector<std::string>{"(All)", "(Custom...)", "(Blanks)", "(NonBlanks)", "5", "7", "8"}));
  EXPECT_EQ(handled, (std::vector<int>{v, 7}));
  dc->Filter()->SetMaxValueListCount(3);
  list->Load(v);
  // The four fixed entries survive a limit of 3, and the value kept is 7, from the first record,
  // not the smallest.
  EXPECT_EQ(texts(), (std::vector<std::string>{"(All)", "(Custom...)", "(Blanks)", "(NonBlanks)", "7"}));
}

}  // namespace addedit
