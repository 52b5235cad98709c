// The time edit as a user types digits into its mask and steps the part under the caret with the
// arrow keys: a second digit that cannot make a time is refused, hours alone get their minutes, the
// date of the value is kept while typing, and a step leaving the bounds is refused.
#include <cstdio>
#include <string>
#include <vector>

#include "cx/editors-ext/cxTimeEdit.h"
#include "cx/editors-ext/tests/cxLocaleTestFixture.h"
#include "platform/rtl/DateTime.h"

namespace cx_time_edit_typed_and_spun_by_keys_test {

class CxTimeEditTypedAndSpunByKeysTest : public CxShownEditTest<TcxTimeEdit> {
 protected:
  std::string Stored() {
    const Variant v = edit_->EditValue();
    if (VarIsNull(v)) return "Null";
    const double d = v.AsDouble();
    Word y, m, day, h, n, s, ms;
    DecodeDate(d, y, m, day);
    DecodeTime(d, h, n, s, ms);
    char text[40];
    if (y == 1899)
      std::snprintf(text, sizeof text, "%02d:%02d:%02d", h, n, s);
    else
      std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", y, m, day, h, n, s);
    return text;
  }
};

TEST_F(CxTimeEditTypedAndSpunByKeysTest, TypedDigitsMakeATimeAndThoseThatCannotAreRefused) {
  struct Typed {
    TcxTimeEditTimeFormat format;
    double start;
    const char16_t* keys;
    const char* stored;
  };
  const double kDay = EncodeDate(2005, 6, 1);
  const std::vector<Typed> cases = {
      {tfHourMinSec, 0, u"121280", "12:12:00"},  // a first second digit of 8 is refused
      {tfHour, 0, u"07", "07:00:00"},
      {tfHourMin, kDay + EncodeTime(14, 30, 0, 0), u"09", "2005-06-01 09:30:00"},
  };
  for (const Typed& c : cases) {
    SCOPED_TRACE(StringToUtf8(c.keys));
    ShowEdit(c.start);
    edit_->ActiveProperties()->SetTimeFormat(c.format);
    Pump();
    Key(VK_HOME);
    SimulateText(c.keys);
    Pump();
    Leave();
    EXPECT_EQ(Stored(), c.stored);
    delete form_;
    Forget(form_);
    Pump();
  }
}

TEST_F(CxTimeEditTypedAndSpunByKeysTest, ArrowKeysStepThePartUnderTheCaretWithinTheBounds) {
  struct Spun {
    bool use24;
    double start;
    int caretMoves;  // Right presses from Home; -1: End (the AM/PM part)
    UINT key;
    const char* stored;
  };
  const std::vector<Spun> cases = {
      {true, EncodeTime(0, 0, 30, 0), 0, VK_DOWN, "00:00:30"},  // a step below the minimum is refused
      {true, EncodeTime(10, 59, 0, 0), 3, VK_UP, "11:00:00"},   // minutes carry into the hour
      {true, EncodeTime(10, 0, 10, 0), 6, VK_DOWN, "10:00:09"},
  };
  for (const Spun& c : cases) {
    SCOPED_TRACE(std::to_string(c.caretMoves) + (c.key == VK_UP ? " up from " : " down from ") +
                 std::to_string(c.start));
    ShowEdit(c.start);
    edit_->ActiveProperties()->SetUse24HourFormat(c.use24);
    Pump();
    if (c.caretMoves < 0) {
      Key(VK_END);
    } else {
      Key(VK_HOME);
      for (int i = 0; i < c.caretMoves; ++i) Key(VK_RIGHT);
    }
    Key(c.key);
    Leave();
    EXPECT_EQ(Stored(), c.stored);
    delete form_;
    Forget(form_);
    Pump();
  }
}

}  // namespace cx_time_edit_typed_and_spun_by_keys_test
