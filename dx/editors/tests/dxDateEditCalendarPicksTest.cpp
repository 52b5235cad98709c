// The date editor's calendar as a user works it: opened by F4, keys moving the selection, a day,
// "Today" and "Clear" clicked, a press cut short or released elsewhere, a click outside, the
// owner hidden, and the first row of a month in each locale's week.
#include <gtest/gtest.h>

#include "dx/editors/dxDateEdit.h"
#include "dx/editors/tests/dxEditorsLocaleTestSupport.h"
#include "platform/rtl/DateTime.h"

namespace date_edit_calendar {

// Drives a shown date editor by simulated keys and clicks, then compares the calendar's pick while
// it is open with the editor's date once it has closed. ShowDateAt puts a fresh editor on a new
// host for each case, and CalendarShown looks at the real window rather than at the editor's own
// flag. The change counter dateChanges_ runs through a whole test, loops included, so a test that
// checks it inside a loop must expect no change on any pass.
class DxDateEditCalendarTest : public DxEditorsLocaleTest {
 protected:
  TdxInplaceDateEdit* ShowDateAt(TDateTime Value, const std::function<void(TdxInplaceDateEdit&)>& SetUp = nullptr) {
    auto* edit = ShowOnNewHost<TdxInplaceDateEdit>([&](TdxInplaceDateEdit* e) {
      e->SetEditValue(Variant(Value));
      if (SetUp) SetUp(*e);
    });
    // Attached after the editor is shown, so loading Value does not count as a change.
    edit->OnEditDateChange = [this](TObject*) { ++dateChanges_; };
    return edit;
  }
  static bool CalendarShown(TdxInplaceDateEdit* E) {
    // The order matters: Handle() is asked only of a calendar that exists and already has its
    // window.
    return E->Calendar() && E->Calendar()->HandleAllocated() && IsWindowVisible(E->Calendar()->Handle());
  }
  static POINT Middle(const RECT& R) { return POINT{(R.left + R.right) / 2, (R.top + R.bottom) / 2}; }
  // R is in the calendar's client coordinates, which Click takes as they are; SimulateClick needs
  // them turned into screen coordinates first.
  void ClickCalendar(TdxInplaceDateEdit* E, const RECT& R) {
    const POINT p = Middle(R);
    Click(E->Calendar(), p.x, p.y);
  }
  int dateChanges_ = 0;
};

TEST_F(DxDateEditCalendarTest, KeysMoveTheSelectionAndEnterTakesIt) {
  struct Case {
    const char* name;
    TDateTime from;
    UINT vk, modifiers;
    TDateTime to;
  };
  // A month step clamps the day: 31 January becomes 28 February in 2025 and 29 February in 2024.
  // Up goes back seven days, so 1 March 2025 lands on 22 February, in the month before.
  const Case cases[] = {
      {"Page Down from January 31", EncodeDate(2025, 1, 31), VK_NEXT, 0, EncodeDate(2025, 2, 28)},
      {"Page Down in a leap year", EncodeDate(2024, 1, 31), VK_NEXT, 0, EncodeDate(2024, 2, 29)},
      {"Page Up", EncodeDate(2025, 3, 31), VK_PRIOR, 0, EncodeDate(2025, 2, 28)},
      {"Right", EncodeDate(2025, 12, 31), VK_RIGHT, 0, EncodeDate(2026, 1, 1)},
      {"Up from the first row", EncodeDate(2025, 3, 1), VK_UP, 0, EncodeDate(2025, 2, 22)},
      {"Ctrl+End", EncodeDate(2025, 2, 3), VK_END, 2, EncodeDate(2025, 2, 28)},
      {"Ctrl+Home", EncodeDate(2025, 2, 13), VK_HOME, 2, EncodeDate(2025, 2, 1)},
      // Monday first (ru-RU): the week of Thursday 13 February 2025 runs from the 10th to the 16th.
      {"Home", EncodeDate(2025, 2, 13), VK_HOME, 0, EncodeDate(2025, 2, 10)},
      {"End", EncodeDate(2025, 2, 13), VK_END, 0, EncodeDate(2025, 2, 16)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* edit = ShowDateAt(c.from);
    Key(VK_F4);
    ASSERT_TRUE(CalendarShown(edit));
    Key(c.vk, c.modifiers);
    // Read before Enter, because Enter closes the calendar.
    const TDateTime picked = edit->Calendar()->GetPickStart();
    EXPECT_EQ(picked, c.to);
    EXPECT_GE(picked, edit->Calendar()->GetFirstVisibleDate()) << "the selection stays in sight";
    EXPECT_LE(picked, edit->Calendar()->GetLastVisibleDate());
    Key(VK_RETURN);
    EXPECT_FALSE(CalendarShown(edit));
    EXPECT_EQ(edit->GetDate(), c.to);
    EXPECT_TRUE(edit->GetModified());
  }
}

TEST_F(DxDateEditCalendarTest, EscOrAClickOutsideClosesItChoosingNothing) {
  enum Ending { Esc, ClickHost, HideHost };
  for (Ending ending : {Esc, ClickHost, HideHost}) {
    SCOPED_TRACE(ending);
    auto* edit = ShowDateAt(EncodeDate(2025, 5, 10));
    Key(VK_F4);
    // Moves the pick to 11 May, so an ending that wrongly took it would show in the date below.
    Key(VK_RIGHT);
    ASSERT_TRUE(CalendarShown(edit));
    if (ending == Esc)
      Key(VK_ESCAPE);
    else if (ending == ClickHost)
      Click(shownHost_, 250, 150);
    else {
      shownHost_->Hide();
      Pump();
    }
    EXPECT_FALSE(CalendarShown(edit));
    // The editor's flag is checked apart from the window: a calendar hidden along with its host
    // must also count as closed.
    EXPECT_FALSE(edit->DropDownShown);
    EXPECT_EQ(edit->GetDate(), EncodeDate(2025, 5, 10));
    EXPECT_EQ(dateChanges_, 0);
  }
}

TEST_F(DxDateEditCalendarTest, AClickedDayKeepsTheTimeOfDayOfTheTypedText) {
  for (bool saveTime : {true, false}) {
    SCOPED_TRACE(saveTime);
    auto* edit = ShowDateAt(EncodeDate(2025, 3, 5), [&](TdxInplaceDateEdit& e) { e.SaveTime = saveTime; });
    Key('A', 2);
    // Not validated before F4, so the 14:30 exists only as typed text when the day is clicked.
    Type("05.03.2025 14:30");
    Key(VK_F4);
    ASSERT_TRUE(CalendarShown(edit));
    ClickCalendar(edit, edit->Calendar()->DayCellRect(EncodeDate(2025, 3, 12)));
    EXPECT_FALSE(CalendarShown(edit));
    // With SaveTime off the clicked day is stored at midnight; with it on, 14:30 adds 14.5 / 24 of
    // a day, hence the tolerance.
    const TDateTime expected = EncodeDate(2025, 3, 12) + (saveTime ? EncodeTime(14, 30, 0, 0) : 0);
    EXPECT_NEAR(edit->GetDate(), expected, 1e-6);
  }
}

TEST_F(DxDateEditCalendarTest, ADoubleClickOnADayPicksItOnce) {
  auto* edit = ShowDateAt(EncodeDate(2025, 3, 5));
  Key(VK_F4);
  // Worked out once in screen coordinates, since the first click may close the calendar the
  // rectangle belongs to.
  const POINT p = edit->Calendar()->ClientToScreen(Middle(edit->Calendar()->DayCellRect(EncodeDate(2025, 3, 20))));
  clock_->Advance(1000);
  SimulateClick(TSimButton::Left, p);
  // Close enough to the first click to make a double one, while the 1000 before it keeps that
  // first click apart from earlier input.
  clock_->Advance(50);
  SimulateClick(TSimButton::Left, p);
  Pump();
  EXPECT_EQ(edit->GetDate(), EncodeDate(2025, 3, 20));
  EXPECT_EQ(dateChanges_, 1);
  EXPECT_FALSE(CalendarShown(edit));
}

TEST_F(DxDateEditCalendarTest, ClearStoresNullAndTodayReleasedOutsideChoosesNothing) {
  auto* edit = ShowDateAt(EncodeDate(2025, 3, 5));
  Key(VK_F4);
  TdxGridDatePopup* calendar = edit->Calendar();
  ASSERT_TRUE(calendar->ClearButtonShown);
  const POINT today = calendar->ClientToScreen(Middle(calendar->TodayButtonRect()));
  clock_->Advance(1000);
  SimulateMouseMove(today);
  // Pressed on "Today" but released over 12 March: neither of the two may be taken.
  SimulateMouseDown(TSimButton::Left, today);
  Pump();
  const POINT away = calendar->ClientToScreen(Middle(calendar->DayCellRect(EncodeDate(2025, 3, 12))));
  SimulateMouseMove(away);
  SimulateMouseUp(TSimButton::Left, away);
  Pump();
  EXPECT_TRUE(CalendarShown(edit)) << "a release off the pressed button leaves the calendar open";
  EXPECT_EQ(calendar->GetPickStart(), EncodeDate(2025, 3, 5));

  ClickCalendar(edit, calendar->ClearButtonRect());
  EXPECT_FALSE(CalendarShown(edit));
  Variant value;
  edit->GetEditingValue(value);
  EXPECT_TRUE(VarIsNull(value));
  EXPECT_EQ(edit->GetEditText(), u"");
  // The count covers the abandoned press too, so the one change is the clearing.
  EXPECT_EQ(dateChanges_, 1);
}

TEST_F(DxDateEditCalendarTest, AMonthStartingOnTheFirstDayOfTheWeekShowsTheWeekBeforeFirst) {
  struct Case {
    const char* locale;
    TDateTime monthDay;
    TDateTime firstCell;
  };
  // September 2025 begins on a Monday, June 2025 on a Sunday.
  for (const Case& c : {Case{"ru-RU", EncodeDate(2025, 9, 15), EncodeDate(2025, 8, 25)},
                        Case{"en-US", EncodeDate(2025, 6, 15), EncodeDate(2025, 5, 25)},
                        Case{"en-US", EncodeDate(2025, 9, 15), EncodeDate(2025, 8, 31)}}) {
    SCOPED_TRACE(c.locale);
    SwitchLocale(c.locale);
    auto* edit = ShowDateAt(c.monthDay);
    Key(VK_F4);
    ASSERT_TRUE(CalendarShown(edit));
    // In ru-RU 1 September 2025 is a Monday, so a full week from 25 August comes first. In en-US
    // the same month starts on the second day of the week, and its row simply begins on Sunday, 31
    // August.
    EXPECT_EQ(edit->Calendar()->GetFirstVisibleDate(), c.firstCell);
    Key(VK_ESCAPE);
  }
}

}  // namespace date_edit_calendar
