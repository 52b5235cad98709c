// Typed search and the incremental filter on a controller that is filtered, grouped or both:
// a record the filter hides is never found, Cyrillic case is ignored and an emoji is one text.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "cx/data/cxDataStorage.h"
#include "cx/data/tests/ControllerFixture.h"

namespace search_under_filter {

class SearchUnderFilterAndGrouping : public ::testing::Test {
 protected:
  std::unique_ptr<TTestController> dc = cxCreateDataController<TTestController>(nullptr);
  int city = dc->AddColumn("City", TcxWideStringValueType::Class());
  int age = dc->AddColumn("Age", TcxIntegerValueType::Class());

  void SetUp() override {
    Fill(dc.get(), {{u"Москва", 25},
                    {u"Лондон", 40},
                    {u"москва", 50},
                    {u"Мурманск", 60},
                    {u"\U0001F600 Смайл", 35},
                    {u"Минск", 20}});
    FilterGreaterThan(dc.get(), age, 30);  // hides 0 (Москва) and 5 (Минск)
  }
};

TEST_F(SearchUnderFilterAndGrouping, LocateSkipsHiddenRecordsAndIgnoresCyrillicCase) {
  dc->ChangeFocusedRecordIndex(1);
  ASSERT_EQ(dc->GetFocusedRecordIndex(), 1);

  EXPECT_TRUE(dc->Search()->Locate(city, u"м"));
  EXPECT_EQ(dc->GetFocusedRecordIndex(), 2);  // москва; the hidden Москва (0) is never a match
  EXPECT_TRUE(dc->Search()->LocateNext(true));
  EXPECT_EQ(dc->GetFocusedRecordIndex(), 3);
  EXPECT_FALSE(dc->Search()->LocateNext(true));  // no wrap; Минск is hidden
  EXPECT_EQ(dc->GetFocusedRecordIndex(), 3);
  EXPECT_TRUE(dc->Search()->LocateNext(false));
  EXPECT_EQ(dc->GetFocusedRecordIndex(), 2);

  EXPECT_FALSE(dc->Search()->Locate(city, u"мин"));
  EXPECT_EQ(dc->GetFocusedRecordIndex(), 2);

  EXPECT_TRUE(dc->Search()->Locate(city, u"\U0001F600"));
  EXPECT_EQ(dc->GetFocusedRecordIndex(), 4);
  EXPECT_EQ(dc->Search()->GetSearchText(), u"\U0001F600");
}

TEST_F(SearchUnderFilterAndGrouping, LocateInsideACollapsedGroupFocusesTheRecordRow) {
  dc->Groups()->ChangeGroupIndex(age, 0);
  dc->ChangeFocusedRowIndex(0);
  // Every group is collapsed; the found record's group opens and its row takes the focus.
  EXPECT_TRUE(dc->Search()->Locate(city, u"МУР"));
  EXPECT_EQ(dc->GetFocusedRecordIndex(), 3);
  const int row = dc->GetFocusedRowIndex();
  ASSERT_GE(row, 0);
  EXPECT_EQ(dc->GetRowInfo(row).RecordIndex, 3);
  EXPECT_EQ(dc->GetRowInfo(row).Level, 1);
}

TEST_F(SearchUnderFilterAndGrouping, IncrementalFilterNarrowsTheFilteredRecordsOnly) {
  struct Typed {
    const char16_t* text;
    std::vector<int> records;
  };
  const Typed typed[] = {
      {u"мо", {2}},                     // Москва (0) stays hidden by the criteria
      {u"М", {2, 3}},                   // either case
      {u"\U0001F600", {4}},             // the emoji as typed
      {u"\U0001F600 с", {4}},           // and what follows it, Cyrillic case ignored
      {u"ЛОНДОНЫ", {}},
  };
  for (const Typed& t : typed) {
    dc->SetIncrementalFilter(city, t.text);
    std::vector<int> records;
    for (int i = 0; i < dc->GetFilteredRecordCount(); ++i) records.push_back(dc->GetRecordListItem(i));
    std::sort(records.begin(), records.end());
    EXPECT_EQ(records, t.records) << "typed case " << (&t - typed);
  }
  dc->ResetIncrementalFilter();
  EXPECT_EQ(dc->GetFilteredRecordCount(), 4);
}

}  // namespace search_under_filter
