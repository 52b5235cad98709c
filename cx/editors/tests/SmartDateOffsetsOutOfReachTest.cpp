// Day offsets after a smart date word that a user may type: blanks around the sign, numbers too
// large for a day count, and dates pushed past the calendar must neither raise nor give a false date.
#include <gtest/gtest.h>

#include "cx/editors/cxDateUtils.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/String.h"

namespace smart_date_offsets {

TEST(SmartDateOffsetsOutOfReach, TypedOffsetsGiveTheWordsDateMovedOrUnmoved) {
  // A Wednesday in a leap February, a quarter past six in the morning.
  VirtualClockScope clock(EncodeDate(2024, 2, 14) + 0.25);
  const TDateTime today = EncodeDate(2024, 2, 14);
  struct Case {
    const char16_t* text;
    double days;  // from today
  };
  for (const Case& c : {Case{u"today+ 3", 3}, Case{u"today - 3", -3}, Case{u"today+99999999999", 0},
                        Case{u"tomorrow-2147483648", 1}, Case{u"first-2147483649", -3},
                        Case{u"yesterday+2147483647", -1.0 + 2147483647.0}}) {
    SCOPED_TRACE(StringToUtf8(c.text));
    TDateTime date = 0;
    bool parsed = false;
    ASSERT_NO_THROW(parsed = SmartTextToDate(c.text, date));
    EXPECT_TRUE(parsed);
    EXPECT_EQ(date, today + c.days);
    // Whatever the day, showing it never raises.
    EXPECT_NO_THROW(cxDateTimeToText(date));
    EXPECT_NO_THROW(DateToDisplayText(true, date));
  }
}

}  // namespace smart_date_offsets
