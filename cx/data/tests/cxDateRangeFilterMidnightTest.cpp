// Relative date conditions ("is today", "is this month") on a controller: the ranges move when the filter
// changes after midnight, across a year's end, and blank dates never pass.
#include <gtest/gtest.h>

#include <algorithm>

#include "ControllerFixture.h"
#include "cx/data/cxDataStorage.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"

namespace {

class DateRangeMidnight : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = FormatSettings();
    SetLocale("ru-RU");  // weeks start on Monday
    dc = cxCreateDataController<TTestController>(nullptr);
    when = dc->AddColumn("When", TcxDateTimeValueType::Class());
    Fill(dc.get(), {{VarFromDateTime(EncodeDateTime(2026, 12, 31, 10, 0, 0, 0))},
                    {VarFromDateTime(EncodeDate(2027, 1, 1))},
                    {VarFromDateTime(EncodeDate(2027, 1, 15))},
                    {VarFromDateTime(EncodeDate(2026, 12, 1))},
                    {VarFromDateTime(EncodeDate(2026, 11, 30))},
                    {Variant(Null())}});
  }
  void TearDown() override {
    dc.reset();
    SetFormatSettings(saved);
  }
  std::vector<int> PassedWith(TcxFilterOperatorKind AKind) {
    dc->Filter()->BeginUpdate();
    dc->Filter()->Clear();
    dc->Filter()->AddItem(nullptr, dc->GetItem(when), AKind, Variant(Null()), String());
    dc->Filter()->SetActive(true);
    dc->Filter()->EndUpdate();
    std::vector<int> r;
    for (int i = 0; i < dc->GetFilteredRecordCount(); ++i) r.push_back(dc->GetRecordListItem(i));
    std::sort(r.begin(), r.end());
    return r;
  }
  TFormatSettings saved;
  std::unique_ptr<TTestController> dc;
  int when = 0;
};

TEST_F(DateRangeMidnight, RangesFollowTheClockAcrossTheYearsEnd) {
  VirtualClockScope clock(EncodeDateTime(2026, 12, 31, 23, 59, 30, 0));
  struct Case {
    TcxFilterOperatorKind kind;
    std::vector<int> beforeMidnight;
    std::vector<int> afterMidnight;
  };
  const Case cases[] = {
      {foToday, {0}, {1}},
      {foYesterday, {}, {0}},
      {foTomorrow, {1}, {}},
      {foThisMonth, {0, 3}, {1, 2}},
      {foLastMonth, {4}, {0, 3}},
      {foNextMonth, {1, 2}, {}},
      {foThisYear, {0, 3, 4}, {1, 2}},
      {foNextYear, {1, 2}, {}},
      {foLastYear, {}, {0, 3, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    (*clock).SetNow(EncodeDateTime(2026, 12, 31, 23, 59, 30, 0));
    EXPECT_EQ(PassedWith(c.kind), c.beforeMidnight);
    (*clock).Advance(60 * 1000);
    // The open filter keeps its range until it changes; a change of an option moves it to the new day.
    std::vector<int> stale;
    for (int i = 0; i < dc->GetFilteredRecordCount(); ++i) stale.push_back(dc->GetRecordListItem(i));
    std::sort(stale.begin(), stale.end());
    EXPECT_EQ(stale, c.beforeMidnight);
    dc->Filter()->SetOptions(TcxFilterCriteriaOptions{fcoSoftNull});
    std::vector<int> moved;
    for (int i = 0; i < dc->GetFilteredRecordCount(); ++i) moved.push_back(dc->GetRecordListItem(i));
    std::sort(moved.begin(), moved.end());
    EXPECT_EQ(moved, c.afterMidnight);
    dc->Filter()->SetOptions(TcxFilterCriteriaOptions{});
  }
}

// Weeks start on the locale's first day: Thursday 31 December 2026 lies in the week from Monday 28 December.
TEST_F(DateRangeMidnight, WeekRangesStartOnTheLocalesFirstDay) {
  VirtualClockScope clock(EncodeDateTime(2026, 12, 31, 12, 0, 0, 0));
  Fill(dc.get(), {{VarFromDateTime(EncodeDate(2026, 12, 28))},
                  {VarFromDateTime(EncodeDate(2026, 12, 27))},
                  {VarFromDateTime(EncodeDate(2027, 1, 3))},
                  {VarFromDateTime(EncodeDate(2027, 1, 4))}});
  EXPECT_EQ(PassedWith(foThisWeek), (std::vector<int>{0, 1, 6, 8}));
  EXPECT_EQ(PassedWith(foNextWeek), (std::vector<int>{9}));
  EXPECT_EQ(PassedWith(foLastWeek), (std::vector<int>{7}));
  SetLocale("en-US");  // weeks start on Sunday: 27 December .. 2 January
  dc->Filter()->SetOptions(TcxFilterCriteriaOptions{fcoSoftNull});
  EXPECT_EQ(PassedWith(foThisWeek), (std::vector<int>{0, 1, 6, 7}));
}

}  // namespace
