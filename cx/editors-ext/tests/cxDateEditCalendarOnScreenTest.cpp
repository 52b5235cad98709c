// A date edit on a shown form whose calendar is opened and closed as a user does it: drawn with
// the value selected, keys taken inside it, closed by a click elsewhere, Esc, Alt+Up and F4
// without taking the date, Enter taking it; dates at the edges of the calendar; read-only; the
// edit freed while its calendar is open and from its own events.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "cx/editors-ext/cxDateEdit.h"
#include "cx/editors-ext/tests/cxLocaleTestFixture.h"
#include "platform/forms/Colors.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/DateTime.h"

namespace {

constexpr UINT kAlt = 4;  // the modifier bit of a simulated key press

std::string Stamp(const Variant& AValue) {
  if (VarIsNull(AValue)) return "Null";
  if (VarIsStr(AValue)) return "text " + StringToUtf8(VarToStr(AValue));
  const double v = AValue.AsDouble();
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%s %s", StringToUtf8(FormatDateTime(u"yyyy-mm-dd", v)).c_str(),
                StringToUtf8(FormatDateTime(u"hh:nn", v)).c_str());
  return buffer;
}

class CxDateEditCalendarOnScreenTest : public CxLocaleControlsTest {
 protected:
  CxDateEditCalendarOnScreenTest() : CxLocaleControlsTest("en-US") {}

  TcxDateEdit* ShowEdit(const Variant& AValue, bool AReadOnlyBeforeShow = false) {
    form_ = MakeForm(100, 100, 500, 400);
    edit_ = Add<TcxDateEdit>(form_, 10, 10, 180, 21);
    edit_->SetEditValue(AValue);
    edit_->Properties()->SetReadOnly(AReadOnlyBeforeShow);
    other_ = Add<TcxTextEdit>(form_, 260, 10, 160, 21);
    form_->Show();
    Pump();
    Focus(edit_);
    return edit_;
  }
  bool CalendarShown() { return edit_->DroppedDown() && edit_->Calendar()->HandleAllocated() &&
                                IsWindowVisible(edit_->Calendar()->Handle()); }
  void Leave() { Focus(other_); }

  TForm* form_ = nullptr;
  TcxDateEdit* edit_ = nullptr;
  TcxTextEdit* other_ = nullptr;
};

TEST_F(CxDateEditCalendarOnScreenTest, TheOpenedCalendarIsDrawnWithTheValueSelected) {
  const TDateTime value = EncodeDate(2005, 6, 1) + EncodeTime(14, 30, 0, 0);
  ShowEdit(VarFromDateTime(value));
  Key(VK_DOWN, kAlt);
  ASSERT_TRUE(CalendarShown());
  TcxPopupCalendar* calendar = edit_->Calendar();
  EXPECT_EQ(calendar->SelectDate(), EncodeDate(2005, 6, 1));
  const RECT cell = calendar->DateCellRect(EncodeDate(2005, 6, 1));
  EXPECT_EQ(ScreenPixel(calendar, cell.left + 1, cell.bottom - 2), ColorToRGB(clHighlight))
      << "the selected day is drawn on the screen";
  Key(VK_RIGHT);
  const RECT next = calendar->DateCellRect(EncodeDate(2005, 6, 2));
  EXPECT_EQ(ScreenPixel(calendar, next.left + 1, next.bottom - 2), ColorToRGB(clHighlight))
      << "the key moved the selection on the screen";
  EXPECT_EQ(ScreenPixel(calendar, cell.left + 1, cell.bottom - 2), ColorToRGB(calendar->Color()));
}

TEST_F(CxDateEditCalendarOnScreenTest, ClosingWithoutEnterLeavesTheValueAndEnterTakesTheDateWithItsTime) {
  const TDateTime value = EncodeDate(2005, 6, 1) + EncodeTime(14, 30, 0, 0);
  struct Case {
    const char* name;
    std::function<void()> close;
    bool takes;
  };
  const Case cases[] = {
      {"a click elsewhere", [this] { Click(other_, 5, 5); }, false},
      {"Esc", [] { Key(VK_ESCAPE); }, false},
      {"Alt+Up", [] { Key(VK_UP, kAlt); }, false},
      {"F4", [] { Key(VK_F4); }, false},
      {"Enter", [] { Key(VK_RETURN); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShowEdit(VarFromDateTime(value));
    Key(VK_F4);
    ASSERT_TRUE(CalendarShown());
    Key(VK_DOWN);  // a week on, inside the calendar
    Key(VK_RIGHT);
    c.close();
    EXPECT_FALSE(CalendarShown());
    Leave();
    const TDateTime expected = c.takes ? EncodeDate(2005, 6, 9) + EncodeTime(14, 30, 0, 0) : value;
    EXPECT_EQ(Stamp(edit_->EditValue()), Stamp(VarFromDateTime(expected)));
    EXPECT_EQ(StringToUtf8(edit_->Text()), StringToUtf8(FormatDateTime(u"mm/dd/yyyy", expected)))
        << "the day in the display format";
  }
}

TEST_F(CxDateEditCalendarOnScreenTest, DatesAtTheEdgesOpenAndStepWithoutLeavingTheCalendarsRange) {
  struct Case {
    const char* name;
    TDateTime value;
    UINT key;
    TDateTime expected;  // after the key and Enter
  };
  const Case cases[] = {
      {"day 0, one day back", 0, VK_LEFT, -1},
      {"day 0, a month on", 0, VK_NEXT, EncodeDate(1900, 1, 30)},
      {"the last day, a month on", EncodeDate(9999, 12, 31), VK_NEXT, EncodeDate(9999, 12, 31)},
      {"the last day, a day on", EncodeDate(9999, 12, 31), VK_RIGHT, EncodeDate(9999, 12, 31)},
      {"the first day, a month back", EncodeDate(1, 1, 1), VK_PRIOR, EncodeDate(1, 1, 1)},
      {"the first day, a week back", EncodeDate(1, 1, 1), VK_UP, EncodeDate(1, 1, 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShowEdit(VarFromDateTime(c.value));
    EXPECT_EQ(edit_->Date(), c.value) << "a real date, not the empty one";
    Key(VK_F4);
    ASSERT_TRUE(CalendarShown());
    EXPECT_EQ(edit_->Calendar()->SelectDate(), c.value);
    Key(c.key);
    Key(VK_RETURN);
    Leave();
    EXPECT_EQ(Stamp(edit_->EditValue()), Stamp(VarFromDateTime(c.expected)));
  }
}

TEST_F(CxDateEditCalendarOnScreenTest, ReadOnlyKeepsTheValueAgainstTypingAndTheCalendar) {
  const TDateTime value = EncodeDate(2005, 6, 1);
  for (const bool beforeShow : {true, false}) {
    SCOPED_TRACE(beforeShow ? "read-only before Show" : "made read-only while focused");
    ShowEdit(VarFromDateTime(value), beforeShow);
    if (!beforeShow) edit_->Properties()->SetReadOnly(true);
    Pump();
    Key(VK_END);
    Key(VK_BACK);
    SimulateText(u"7");
    Pump();
    Key(VK_F4);
    Key(VK_RIGHT);
    Key(VK_RETURN);
    Key(VK_DOWN, kAlt);
    if (CalendarShown()) {
      TcxPopupCalendar* calendar = edit_->Calendar();
      const RECT cell = calendar->DateCellRect(EncodeDate(2005, 6, 20));
      Click(calendar, (cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
    }
    Leave();
    EXPECT_FALSE(CalendarShown());
    EXPECT_EQ(Stamp(edit_->EditValue()), Stamp(VarFromDateTime(value)));
  }
}

TEST_F(CxDateEditCalendarOnScreenTest, FreedWhileItsCalendarIsOpen) {
  ShowEdit(VarFromDateTime(EncodeDate(2005, 6, 1)));
  Key(VK_F4);
  ASSERT_TRUE(CalendarShown());
  Key(VK_RIGHT);
  delete edit_;
  edit_ = nullptr;
  Pump();
  Key(VK_RETURN);
  Click(other_, 5, 5);
  EXPECT_TRUE(other_->Focused());
}

TEST_F(CxDateEditCalendarOnScreenTest, FreedFromItsOwnHandlersWhenTheCalendarGivesTheDate) {
  for (const char* handler : {"OnEditValueChanged", "OnCloseUp"})
  for (const bool todayButton : {false, true}) {
    SCOPED_TRACE(std::string(handler) + (todayButton ? ", the Today button" : ", Enter"));
    ShowEdit(VarFromDateTime(EncodeDate(2005, 6, 1)));
    bool freed = false;
    TNotifyEvent freeIt = [this, &freed](TObject*) {
      if (freed) return;
      freed = true;
      delete edit_;
      edit_ = nullptr;
    };
    if (std::string(handler) == "OnCloseUp")
      edit_->Properties()->OnCloseUp = freeIt;
    else
      edit_->Properties()->OnEditValueChanged = freeIt;
    Key(VK_F4);
    ASSERT_TRUE(CalendarShown());
    if (todayButton) {
      TcxButton* today = edit_->Calendar()->TodayButton();
      Click(today, today->Width() / 2, today->Height() / 2);
    } else {
      Key(VK_RIGHT);
      Key(VK_RETURN);
    }
    Pump();
    EXPECT_TRUE(freed);
    Click(other_, 5, 5);
    EXPECT_TRUE(other_->Focused());
  }
}

}  // namespace
