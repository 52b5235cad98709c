// The values offered by a column's filter drop-down (special entries, blanks, limits, non-Latin
// values, records the filter hides) and what a change of the controller's criteria does to the
// rows, a pending edit and the change event.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "cx/data/cxDataStorage.h"
#include "cx/data/cxVariants.h"
#include "cx/data/tests/ControllerFixture.h"
#include "platform/rtl/String.h"

namespace cx_filter_value_lists {

// Fills a controller that has a City text column and an Age integer column, then looks at it from
// two sides. Load fills a drop-down list for one column and returns its display texts, special
// entries first. The other tests change the criteria reached through Filter() and watch
// GetFilteredRecordCount and the OnChanged event. Changes made between BeginUpdate and EndUpdate
// reach the rows only when the bracket closes, and they filter only while the criteria is active.
class FilterValueListsAndCriteriaChanges : public ::testing::Test {
 protected:
  // Has to stay ahead of city and age: members are initialised in the order of their declaration,
  // and both of those call AddColumn on it.
  std::unique_ptr<TTestController> dc = cxCreateDataController<TTestController>(nullptr);
  int city = dc->AddColumn("City", TcxWideStringValueType::Class());
  int age = dc->AddColumn("Age", TcxIntegerValueType::Class());

  // Without a list from the caller, a temporary one is created and freed on return, which is why
  // the texts are copied out. A list passed in stays with the caller, filled.
  std::vector<String> Load(int AItem, TcxDataFilterValueList* AList = nullptr) {
    std::unique_ptr<TcxDataFilterValueList> own;
    if (!AList) {
      own.reset(dc->Filter()->CreateDataValueList());
      AList = own.get();
    }
    AList->Load(AItem);
    std::vector<String> texts;
    for (int i = 0; i < AList->Count(); ++i) texts.push_back(AList->Items(i).DisplayText);
    return texts;
  }
};

TEST_F(FilterValueListsAndCriteriaChanges, BlanksEntriesOnlyWhenANullWasSeen) {
  Fill(dc.get(), {{u"Москва", 1}, {Null(), 2}, {u"Москва", 3}, {u"\U0001F600", 4}});
  std::vector<String> withNull = Load(city);
  // Four special entries plus two distinct values, since the repeated city is offered once. ASSERT
  // stops the test before the indexing below could run past a shorter list.
  ASSERT_EQ(withNull.size(), 6u);
  EXPECT_EQ(withNull[0], u"(All)");
  EXPECT_EQ(withNull[1], u"(Custom...)");
  EXPECT_EQ(withNull[2], u"(Blanks)");
  EXPECT_EQ(withNull[3], u"(NonBlanks)");

  // Overwrites the only null. The next Load then gives two special entries and three distinct
  // cities, five in all, so blanks are looked for anew on each load.
  dc->SetValue(1, city, Variant(String(u"Ёлки")));
  std::vector<String> noNull = Load(city);
  ASSERT_EQ(noNull.size(), 5u);
  EXPECT_EQ(noNull[0], u"(All)");
  EXPECT_EQ(noNull[1], u"(Custom...)");
  std::vector<String> values(noNull.begin() + 2, noNull.end());
  // Both sides are sorted by plain string comparison, so the check covers which values are offered
  // and not the order the list puts them in.
  std::sort(values.begin(), values.end());
  std::vector<String> expected = {u"Ёлки", u"Москва", u"\U0001F600"};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(values, expected);
}

TEST_F(FilterValueListsAndCriteriaChanges, ValueListEventGetsTheFilledList) {
  Fill(dc.get(), {{u"a", 1}, {u"b", 2}});
  int calls = 0;
  dc->Filter()->OnGetValueList = [&](TcxFilterCriteria* ASender, int AItem, TcxDataFilterValueList* AList) {
    ++calls;
    EXPECT_EQ(ASender, dc->Filter());
    EXPECT_EQ(AItem, city);
    // (All), (Custom...), "a" and "b" are already there when the handler runs, so its deletion of
    // the last entry carries through to the texts that Load returns.
    EXPECT_EQ(AList->Count(), 4);
    AList->Delete(AList->Count() - 1);
  };
  EXPECT_EQ(Load(city), (std::vector<String>{u"(All)", u"(Custom...)", u"a"}));
  EXPECT_EQ(calls, 1);

  // the event travels with the criteria's events to another controller's criteria
  auto other = cxCreateDataController<TTestController>(nullptr);
  other->AddColumn("City", TcxWideStringValueType::Class());
  other->Filter()->AssignEvents(dc->Filter());
  // Only the presence of the handler is checked. Run from the other criteria, it would fail its
  // own comparison of ASender with the first one.
  EXPECT_TRUE(static_cast<bool>(other->Filter()->OnGetValueList));
}

TEST_F(FilterValueListsAndCriteriaChanges, ActivatingRefiltersOnceInsideABracket) {
  Fill(dc.get(), {{u"a", 10}, {u"b", 20}, {u"c", 30}});
  int changed = 0;
  dc->Filter()->OnChanged = [&](TObject* ASender) {
    EXPECT_EQ(ASender, dc->Filter());
    ++changed;
  };
  TcxDataFilterCriteria* filter = dc->Filter();
  filter->BeginUpdate();
  filter->AddItem(nullptr, dc->GetItem(age), foGreater, Variant(15), u"15");
  filter->SetActive(true);
  EXPECT_EQ(dc->GetFilteredRecordCount(), 3);  // nothing applies until the bracket closes
  filter->EndUpdate();
  // Adding the condition and activating the criteria are two changes, but the bracket turns them
  // into one event. Of the ages 10, 20 and 30, the last two exceed 15.
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(dc->GetFilteredRecordCount(), 2);
  EXPECT_TRUE(filter->IsFiltering());

  // the condition's link is the column, also found by it
  ASSERT_EQ(filter->Root()->Count(), 1);
  EXPECT_EQ(filter->FindItemByItemLink(dc->GetItem(age)), filter->Root()->Items(0));
  EXPECT_EQ(static_cast<TcxFilterCriteriaItem*>(filter->Root()->Items(0))->GetItemLink(), dc->GetItem(age));

  filter->SetActive(true);  // no change, no event
  EXPECT_EQ(changed, 1);
  filter->SetActive(false);
  EXPECT_EQ(changed, 2);
  EXPECT_FALSE(filter->IsFiltering());
  EXPECT_EQ(dc->GetFilteredRecordCount(), 3);
}

TEST_F(FilterValueListsAndCriteriaChanges, AssignCopiesActiveAndConditionsByItemID) {
  Fill(dc.get(), {{u"a", 10}, {u"b", 20}});
  FilterGreaterThan(dc.get(), age, 15);
  auto other = cxCreateDataController<TTestController>(nullptr);
  other->AddColumn("City", TcxWideStringValueType::Class());
  int otherAge = other->AddColumn("Age", TcxIntegerValueType::Class());
  Fill(other.get(), {{u"x", 30}, {u"y", 5}, {u"z", 16}});
  other->Filter()->Assign(dc->Filter());
  EXPECT_TRUE(other->Filter()->Active());
  ASSERT_EQ(other->Filter()->Root()->Count(), 1);
  // The copied condition must point at the target's own Age column, not at the source's. The
  // target's ages 30 and 16 pass the limit of 15 and 5 does not, hence the two records below.
  EXPECT_EQ(static_cast<TcxFilterCriteriaItem*>(other->Filter()->Root()->Items(0))->GetItemLink(), other->GetItem(otherAge));
  EXPECT_EQ(other->GetFilteredRecordCount(), 2);
}

// Each value a drop-down offers, chosen as an equal-to condition, keeps exactly the records holding it,
// also when values differ only by a combining mark or a letter's case.
TEST_F(FilterValueListsAndCriteriaChanges, EachOfferedValueFiltersItsOwnRecords) {
  Fill(dc.get(), {{u"Е\u0308лки", 1},
                  {u"Елки", 2},
                  {u"\U0001F600", 3},
                  {u"Москва", 4},
                  {u"москва", 5},
                  {u"\U0001F600", 6},
                  {Null(), 7}});
  std::unique_ptr<TcxDataFilterValueList> list(dc->Filter()->CreateDataValueList());
  list->Load(city);
  int offered = 0;
  // Starts behind the special entries, whose number depends on whether the column holds nulls, as
  // it does here.
  for (int i = list->GetValuesStartIndex(); i < list->Count(); ++i) {
    const TcxFilterValueItem& entry = list->Items(i);
    SCOPED_TRACE(StringToUtf8(entry.DisplayText));
    ++offered;
    TcxDataFilterCriteria* filter = dc->Filter();
    filter->BeginUpdate();
    // Without this, the condition of the previous pass would stay in the root next to the new one,
    // and no record could equal both values.
    filter->Clear();
    filter->AddItem(nullptr, dc->GetItem(city), foEqual, entry.Value, entry.DisplayText);
    filter->SetActive(true);
    filter->EndUpdate();
    // The expected count comes from the records themselves, not from the filter: 2 for the emoji,
    // which two records share, and 1 for each other value. Nulls are left out, as they belong to
    // the blanks entry.
    int expected = 0;
    for (int r = 0; r < dc->GetRecordCount(); ++r)
      if (!VarIsNull(dc->Values(r, city)) && dc->DisplayTexts(r, city) == entry.DisplayText) ++expected;
    EXPECT_EQ(dc->GetFilteredRecordCount(), expected);
    // p is a position among the filtered records; GetRecordListItem turns it into the record index
    // that DisplayTexts needs.
    for (int p = 0; p < dc->GetFilteredRecordCount(); ++p)
      EXPECT_EQ(dc->DisplayTexts(dc->GetRecordListItem(p), city), entry.DisplayText);
  }
  // Guards the loop itself: with no entries offered, the checks inside it would never run and the
  // test would still pass.
  EXPECT_EQ(offered, 5);
}

}  // namespace cx_filter_value_lists
