// Smart date words followed by text that is no signed number (an emoji, a combining mark after
// the number) keep the word's own date; an emoji or a combining mark alone is no date.
#include <gtest/gtest.h>

#include "cx/editors/cxDateUtils.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"

namespace smart_date_text_edges_test {

class SmartDateTextEdges : public ::testing::Test {
 protected:
  void SetUp() override { saved_ = FormatSettings(); }
  void TearDown() override { SetFormatSettings(saved_); }
  TFormatSettings saved_;
  // 14 February 2024, a Wednesday, at 10:00.
  VirtualClockScope clock_{EncodeDateTime(2024, 2, 14, 10, 0, 0, 0)};
};

TEST_F(SmartDateTextEdges, AnEmojiOrACombiningMarkIsNoOffsetAndNoDate) {
  struct Case {
    const char* locale;
    const char16_t* text;
    bool ok;
    int year, month, day;
  };
  const Case cases[] = {
      {"en-US", u"today+\U0001F600", true, 2024, 2, 14},
      {"en-US", u"today+3\u0308", true, 2024, 2, 14},
      {"en-US", u"eom\U0001F600", true, 2024, 2, 29},
      {"ru-RU", u"\U0001F600", false, 0, 0, 0},
      {"ru-RU", u"e\u0308", false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.locale << " " << StringToUtf8(String(c.text)));
    SetLocale(c.locale);
    TDateTime date = 0;
    ASSERT_EQ(SmartTextToDate(String(c.text), date), c.ok);
    if (c.ok) {
      EXPECT_EQ(DateOf(date), EncodeDate(c.year, c.month, c.day));
    } else {
      EXPECT_EQ(date, cxNullDate);
    }
  }
}

}  // namespace smart_date_text_edges_test
