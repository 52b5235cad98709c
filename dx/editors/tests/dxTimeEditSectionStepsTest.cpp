// The time editor: Up and Down step the hour, minute or second under the caret and never cross
// midnight; the hour and minute digits typed are limited; the value keeps its date.
#include "dx/editors/dxTimeEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "platform/rtl/tests/LocaleTestSupport.h"

namespace {
// A time of day as a fraction of a day of 86400 seconds: 12:00:00 gives 43200 / 86400 = 0.5. The
// double constants keep the division from being cut to a whole number.
double TimeEditClock(int H, int M, int S) { return (H * 3600.0 + M * 60.0 + S) / 86400.0; }
}  // namespace

class DxTimeEditSectionsTest : public DxEditorsTest {
 protected:
  TdxInplaceTimeEdit* ShowTime(double Value) {
    return ShowOnNewHost<TdxInplaceTimeEdit>([Value](TdxInplaceTimeEdit* e) { e->SetEditValue(Variant(Value)); });
  }
  // Held as long as the fixture lives, because the tests compare literal texts such as 23:59:31,
  // whose form depends on the regional settings.
  LocaleScope locale_{"en-US"};
};

// In HH:MM:SS the hours are characters 0 and 1, the minutes 3 and 4, the seconds 6 and 7. A step
// leaves the last digit of its section selected: 1, 4 or 7. A step past midnight is refused whole,
// so 23:30:00 plus an hour stays as it is and is not cut to 23:59:59.
TEST_F(DxTimeEditSectionsTest, ArrowKeysStepTheSectionUnderTheCaretAndStopAtMidnight) {
  struct Case {
    const char* trace;
    double value;
    int caret;
    UINT key;
    const char* expected;
    int selected;  // the one character selected afterwards
  } cases[] = {
      {"seconds up", TimeEditClock(23, 59, 30), 7, VK_UP, "23:59:31", 7},
      {"caret at the end is the seconds", TimeEditClock(23, 59, 30), 8, VK_UP, "23:59:31", 7},
      {"last second up does nothing", TimeEditClock(23, 59, 59), 7, VK_UP, "23:59:59", -1},
      {"midnight down does nothing", TimeEditClock(0, 0, 0), 0, VK_DOWN, "00:00:00", -1},
      {"an hour past midnight does nothing", TimeEditClock(23, 30, 0), 1, VK_UP, "23:30:00", -1},
      {"minutes up", TimeEditClock(10, 20, 30), 4, VK_UP, "10:21:30", 4},
      {"caret after the colon is the minutes", TimeEditClock(10, 20, 30), 3, VK_DOWN, "10:19:30", 4},
      {"hours down", TimeEditClock(10, 20, 30), 0, VK_DOWN, "09:20:30", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.trace);
    TdxInplaceTimeEdit* edit = ShowTime(c.value);
    // The caret positions in the table hold only for an eight-character format, so the test stops
    // here if it has another length.
    ASSERT_EQ(edit->DisplayFormat().size(), 8u);
    edit->SetSelectionRange(c.caret, c.caret);
    Key(c.key);
    EXPECT_EQ(StringToUtf8(edit->GetEditText()), c.expected);
    // With -1 in the table nothing was stepped, and the selection is left unchecked.
    if (c.selected >= 0) {
      int start = -1, end = -1;
      edit->GetSelectionRange(start, end);
      EXPECT_EQ(start, c.selected);
      EXPECT_EQ(end, c.selected + 1);
    }
  }
}

TEST_F(DxTimeEditSectionsTest, TypedHourAndMinuteDigitsAreLimitedByTheirSection) {
  TdxInplaceTimeEdit* edit = ShowTime(0);
  ASSERT_EQ(StringToUtf8(edit->GetEditText()), "00:00:00");
  edit->SetSelectionRange(0, 0);
  Type("3");  // no hour starts with 3
  EXPECT_EQ(StringToUtf8(edit->GetEditText()), "00:00:00");
  Type("25");  // after a 2 only 0..3
  EXPECT_EQ(StringToUtf8(edit->GetEditText()).substr(0, 2), "20");
  Type("3");
  EXPECT_EQ(StringToUtf8(edit->GetEditText()).substr(0, 2), "23");
  edit->SetSelectionRange(3, 3);
  Type("7");  // minutes start with 0..5
  EXPECT_EQ(StringToUtf8(edit->GetEditText()).substr(3, 2), "00");
  // One beep each for the refused 3, 5 and 7; the accepted 2 and 3 are silent.
  EXPECT_EQ(Beeps(), 3);
}

TEST_F(DxTimeEditSectionsTest, EditingValueKeepsTheDateAndIsCurrencyZeroForAnEmptyValue) {
  TdxInplaceTimeEdit* edit = ShowTime(45000.75);
  Variant v;
  edit->GetEditingValue(v);
  EXPECT_EQ(VarType(v), varDouble);
  EXPECT_NEAR(v.AsDouble(), 45000.75, 1e-9);

  edit->SetSelectionRange(0, 0);
  Key(VK_UP);  // 19:00 on the same day
  edit->GetEditingValue(v);
  EXPECT_NEAR(v.AsDouble(), 45000.75 + 1.0 / 24, 1e-9);

  edit->SetEditValue(Null());
  edit->GetEditingValue(v);
  // An empty value comes out as a zero of currency type, so the type tells it from a time.
  // Midnight of a day, checked further down, is a double.
  EXPECT_EQ(VarType(v), varCurrency);
  EXPECT_EQ(v.AsDouble(), 0);

  edit->SetEditValue(Variant(String(u"")));
  edit->GetEditingValue(v);
  EXPECT_EQ(VarType(v), varCurrency);

  // Clears what the Up key left behind, so the last check can show that loading a value does not
  // mark the editor modified.
  edit->SetModified(false);
  edit->SetEditValue(Variant(45000.0));  // midnight of a day is that day
  edit->GetEditingValue(v);
  EXPECT_EQ(VarType(v), varDouble);
  EXPECT_DOUBLE_EQ(v.AsDouble(), 45000.0);
  EXPECT_EQ(StringToUtf8(edit->GetEditText()), "00:00:00");
  EXPECT_FALSE(edit->GetModified());
}

TEST_F(DxTimeEditSectionsTest, ShorterFormatsShowAndStepOnlyTheirSections) {
  TdxInplaceTimeEdit* edit = ShowOnNewHost<TdxInplaceTimeEdit>([](TdxInplaceTimeEdit* e) {
    e->SetTimeEditFormat(tfHourMin);
    e->SetEditValue(Variant(TimeEditClock(8, 5, 0)));
  });
  EXPECT_EQ(StringToUtf8(edit->GetEditText()), "08:05");
  // The caret at the end belongs to the last section shown: the minutes here, and the hours once
  // the format is tfHour.
  edit->SetSelectionRange(5, 5);
  Key(VK_UP);
  EXPECT_EQ(StringToUtf8(edit->GetEditText()), "08:06");
  edit->SetTimeEditFormat(tfHour);
  edit->SetEditValue(Variant(TimeEditClock(8, 0, 0)));
  EXPECT_EQ(StringToUtf8(edit->GetEditText()), "08");
  edit->SetSelectionRange(2, 2);
  Key(VK_UP);
  EXPECT_EQ(StringToUtf8(edit->GetEditText()), "09");
}
