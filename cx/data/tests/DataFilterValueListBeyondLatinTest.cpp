// A column's filter drop-down list over texts beyond Latin: the order of its entries by display text,
// the entries it refuses as already there, and the entry a stored condition selects.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "FilterFixture.h"
#include "TestHelpers.h"
#include "cx/data/cxFilter.h"
#include "platform/rtl/FormatSettings.h"

namespace {

// The member initializer stores the current settings before the constructor body changes them, so
// the destructor can put them back, even when a failed ASSERT leaves the test early.
struct DobvLocale {
  TFormatSettings saved = FormatSettings();
  explicit DobvLocale(const char* name) { SetLocale(name); }
  ~DobvLocale() { SetFormatSettings(saved); }
};

// Starts at the first value entry, so that service entries such as (All) stay out of the compared
// order.
std::vector<String> DobvTexts(const TcxFilterValueList& AList) {
  std::vector<String> result;
  for (int i = AList.GetValuesStartIndex(); i < AList.Count(); ++i) result.push_back(AList.Items(i).DisplayText);
  return result;
}

}  // namespace

TEST(DataFilterValueList, EntriesSortedByDisplayTextFollowTheRussianCollation) {
  DobvLocale ru("ru-RU");
  TTestCriteria criteria;
  std::unique_ptr<TcxFilterValueList> list(criteria.CreateValueList());
  list->SortByDisplayText = true;
  list->Add(fviAll, Null(), u"(All)", false);
  // Values are numbered 1 to 6 in the order of adding (Яблоко is 1, Арбуз is 4), which differs
  // from the alphabet, so the expected order can come only from the display texts.
  int value = 0;
  for (const char* text : {"Яблоко", "Ёж", "Жук", "Арбуз", "Борщ", "Ель"})
    list->Add(fviValue, Variant(++value), S(text), false);
  // Ё sorts as Е with an accent (ordinal order, by bytes or code units, would put it first).
  EXPECT_EQ(DobvTexts(*list), (std::vector<String>{S("Арбуз"), S("Борщ"), S("Ёж"), S("Ель"), S("Жук"),
                                                    S("Яблоко")}));
  // Looking up an entry must lead back to its own position; a search that ordered texts
  // differently from the insertion would miss some of them.
  for (int i = list->GetValuesStartIndex(); i < list->Count(); ++i) {
    int index = -1;
    ASSERT_TRUE(list->Find(list->Items(i).Value, list->Items(i).DisplayText, index));
    EXPECT_EQ(index, i);
  }
}

TEST(DataFilterValueList, CaseInsensitiveListTakesACyrillicTextOnce) {
  DobvLocale ru("ru-RU");
  TTestCriteria criteria;
  criteria.SetOptions(TcxFilterCriteriaOptions{fcoCaseInsensitive});
  std::unique_ptr<TcxFilterValueList> list(criteria.CreateValueList());
  list->SortByDisplayText = true;
  // The three spellings of Иван differ only in case, so the first one stays and the next two are
  // refused; with Ёлка treated alike, five calls leave two entries.
  list->Add(fviValue, Wide("Иван"), S("Иван"), false);
  list->Add(fviValue, Wide("ИВАН"), S("ИВАН"), false);
  list->Add(fviValue, Wide("иван"), S("иван"), false);
  list->Add(fviValue, Wide("Ёлка"), S("Ёлка"), false);
  list->Add(fviValue, Wide("ёлка"), S("ёлка"), false);
  EXPECT_EQ(DobvTexts(*list), (std::vector<String>{S("Ёлка"), S("Иван")}));
}

TEST(DataFilterValueList, ConditionReadFromAStreamSelectsItsEntry) {
  TTestCriteria written;
  written.Root()->AddItem(written.Name(), foEqual, Wide("\U0001F600 Смайл"), S("\U0001F600 Смайл"));
  TMemoryStream stream;
  written.WriteData(&stream);
  // Writing leaves the position at the end, so it must go back to the start before reading.
  stream.SetPosition(0);

  DobvLocale en("en-US");
  TTestCriteria read;
  read.ReadData(&stream);
  std::unique_ptr<TcxFilterValueList> list(read.CreateValueList());
  list->Add(fviAll, Null(), u"(All)", false);
  list->Add(fviCustom, Null(), u"(Custom...)", false);
  // The other three entries are near misses: an emoji with the same first code unit (D83D) but
  // DE03 instead of DE00 as the second, the word without the emoji, and the emoji without the
  // word.
  for (const char* text : {"\U0001F603 Смайл", "\U0001F600 Смайл", "Смайл", "\U0001F600"})
    list->Add(fviValue, Wide(text), S(text), false);
  ASSERT_EQ(list->Count(), 6);
  const int index = list->GetIndexByCriteriaItem(static_cast<TcxFilterCriteriaItem*>(read.Root()->Items(0)));
  // Stops the test before a not-found or service index is used to fetch an entry.
  ASSERT_GE(index, list->GetValuesStartIndex());
  EXPECT_EQ(list->Items(index).DisplayText, S("\U0001F600 Смайл"));
}
