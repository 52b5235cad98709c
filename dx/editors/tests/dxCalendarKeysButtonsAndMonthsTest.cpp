// The date editor's calendar as a user drives it: the first row by the locale's first day of the
// week, the keys that move the selection and the month shown, the Today and Clear buttons, the
// scroll arrows held on the virtual clock and the month list opened from the caption.
#include "dx/editors/dxDateEdit.h"
#include "dx/editors/dxMonthListBox.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "dx/editors/tests/dxShownWindowsOfClass.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/tests/LocaleTestSupport.h"

namespace {

// Drives an open calendar by keys and mouse and compares three things that move separately: the
// month shown, the picked day and the editor's own date. Arrows and the month list change only the
// month, keys move the pick and bring its month into view when needed, and Enter, a clicked day or
// a button hands a date to the editor and closes the calendar. Loops free the host's form at the
// end of each round, so every row starts with a fresh editor.
class DxCalendarKeysButtons : public DxEditorsTest {
 protected:
  void SetUp() override {
    DxEditorsTest::SetUp();
    // Fixes today as Wednesday 14 February 2024, 06:00, so the results of the Today button do not
    // depend on the day the tests run.
    clock_->SetNow(EncodeDate(2024, 2, 14) + 0.25);
  }
  // A date editor holding Date, its calendar opened with F4.
  TdxInplaceDateEdit* OpenOn(TDateTime Date, const std::function<void(TdxInplaceDateEdit*)>& SetUp = nullptr) {
    auto* edit = ShowOnNewHost<TdxInplaceDateEdit>([&](TdxInplaceDateEdit* e) {
      // Runs before the value is set and the calendar opened, so options such as DateButtons
      // already hold when the calendar lays itself out.
      if (SetUp) SetUp(e);
      e->SetEditValue(Variant(Date));
    });
    Key(VK_F4);
    return edit;
  }
  POINT ScreenCentre(TControl* C, const RECT& R) { return At(C, (R.left + R.right) / 2, (R.top + R.bottom) / 2); }
  void Press(POINT P) {
    // Time passes before the button goes down, so it separates this press from the last one
    // without counting as time the button is held.
    clock_->Advance(1000);
    SimulateMouseMove(P);
    Pump();
    SimulateMouseDown(TSimButton::Left, P);
    Pump();
  }
  // After Press the button is still down, so this is a drag until Release.
  void MoveTo(POINT P) {
    SimulateMouseMove(P);
    Pump();
  }
  void Release(POINT P) {
    SimulateMouseUp(TSimButton::Left, P);
    Pump();
  }
};

TEST_F(DxCalendarKeysButtons, TheFirstRowFollowsTheLocalesFirstDayOfTheWeek) {
  struct Row {
    const char* locale;
    TDateTime month;
    TDateTime firstShown;
  };
  // The first cell is the last start of a week before the 1st, never the 1st itself. 1 February
  // 2024 is a Thursday, so the grid opens on Monday 29 January or Sunday 28 January; 1 September
  // 2024 is a Sunday, so with weeks from Sunday it opens a full week earlier, on 25 August.
  const Row rows[] = {
      {"ru-RU", EncodeDate(2024, 1, 10), EncodeDate(2023, 12, 25)},  // starts on a Monday: a whole week before
      {"ru-RU", EncodeDate(2024, 2, 10), EncodeDate(2024, 1, 29)},
      {"en-US", EncodeDate(2024, 9, 10), EncodeDate(2024, 8, 25)},  // starts on a Sunday
      {"en-US", EncodeDate(2024, 2, 10), EncodeDate(2024, 1, 28)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.locale);
    // Must come before OpenOn, so that the editor and its calendar are made under the row's
    // locale; it ends with the round.
    LocaleScope locale{row.locale};
    TdxInplaceDateEdit* edit = OpenOn(row.month);
    TdxGridDatePopup* calendar = edit->Calendar();
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->GetFirstVisibleDate(), row.firstShown);
    // The grid has six weeks of seven days, 42 cells, whatever the month: from 25 December 2023 it
    // runs to 4 February 2024.
    EXPECT_EQ(calendar->GetLastVisibleDate(), row.firstShown + 41);
    // The first cell is the one at the top left of the days.
    const RECT first = calendar->DayCellRect(row.firstShown);
    // Two pixels inside the corner keeps the point off the cell's edge; the position must lead
    // back to the same day that gave the rectangle.
    EXPECT_EQ(calendar->GetDateAtPos(POINT{first.left + 2, first.top + 2}), row.firstShown);
    FreeForm(GetParentForm(shownHost_));
  }
}

TEST_F(DxCalendarKeysButtons, KeysMoveTheSelectionAndEnterTakesIt) {
  struct Row {
    const char* name;
    const char* locale;
    TDateTime from;
    UINT vk;
    // 0 is a plain key; the ctrl rows pass 2, which makes Home and End go to the ends of the month
    // instead of the week.
    UINT mods;
    TDateTime to;
  };
  // A page keeps the day number but stops at the month's end: 31 January goes to 29 February in
  // 2024 and to 28 February in 2023. Home and End follow the locale's week, so Sunday 18 February
  // goes back six days to Monday the 12th when weeks start on Monday.
  const Row rows[] = {
      {"left", "ru-RU", EncodeDate(2024, 3, 1), VK_LEFT, 0, EncodeDate(2024, 2, 29)},
      {"right", "ru-RU", EncodeDate(2024, 2, 29), VK_RIGHT, 0, EncodeDate(2024, 3, 1)},
      {"up", "ru-RU", EncodeDate(2024, 3, 5), VK_UP, 0, EncodeDate(2024, 2, 27)},
      {"down", "ru-RU", EncodeDate(2024, 12, 28), VK_DOWN, 0, EncodeDate(2025, 1, 4)},
      {"page down to a leap February", "ru-RU", EncodeDate(2024, 1, 31), VK_NEXT, 0, EncodeDate(2024, 2, 29)},
      {"page down to a short February", "ru-RU", EncodeDate(2023, 1, 31), VK_NEXT, 0, EncodeDate(2023, 2, 28)},
      {"page up over a year", "ru-RU", EncodeDate(2024, 1, 15), VK_PRIOR, 0, EncodeDate(2023, 12, 15)},
      {"home from Monday", "ru-RU", EncodeDate(2024, 2, 14), VK_HOME, 0, EncodeDate(2024, 2, 12)},
      {"end to Sunday", "ru-RU", EncodeDate(2024, 2, 14), VK_END, 0, EncodeDate(2024, 2, 18)},
      {"home from Sunday", "en-US", EncodeDate(2024, 2, 14), VK_HOME, 0, EncodeDate(2024, 2, 11)},
      {"end to Saturday", "en-US", EncodeDate(2024, 2, 14), VK_END, 0, EncodeDate(2024, 2, 17)},
      {"home of a Sunday with Monday first", "ru-RU", EncodeDate(2024, 2, 18), VK_HOME, 0, EncodeDate(2024, 2, 12)},
      {"ctrl home", "ru-RU", EncodeDate(2024, 2, 14), VK_HOME, 2, EncodeDate(2024, 2, 1)},
      {"ctrl end", "en-US", EncodeDate(2024, 2, 14), VK_END, 2, EncodeDate(2024, 2, 29)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    LocaleScope locale{row.locale};
    TdxInplaceDateEdit* edit = OpenOn(row.from);
    ASSERT_TRUE(edit->DropDownShown);
    Key(row.vk, row.mods);
    TdxGridDatePopup* calendar = edit->Calendar();
    EXPECT_EQ(calendar->GetPickStart(), row.to);
    // The selection is always on screen.
    EXPECT_LE(calendar->GetFirstVisibleDate(), row.to);
    // January 2024 with weeks from Monday ends its grid on 4 February, so paging to 29 February
    // passes only if the month shown moves along with the pick.
    EXPECT_GE(calendar->GetLastVisibleDate(), row.to);
    Key(VK_RETURN);
    EXPECT_FALSE(edit->DropDownShown);
    EXPECT_EQ(edit->GetDate(), row.to);
    EXPECT_TRUE(edit->GetModified());
    FreeForm(GetParentForm(shownHost_));
  }
}

TEST_F(DxCalendarKeysButtons, UpFromTheFirstRowShowsTheEarlierMonth) {
  LocaleScope locale{"ru-RU"};
  TdxInplaceDateEdit* edit = OpenOn(EncodeDate(2024, 3, 1));  // row 0 of March (from Feb 26)
  TdxGridDatePopup* calendar = edit->Calendar();
  EXPECT_EQ(calendar->MonthStart(), EncodeDate(2024, 3, 1));
  // One week before 1 March is 23 February, which lies before the grid's first day, 26 February,
  // so the calendar has to turn to February.
  Key(VK_UP);
  EXPECT_EQ(calendar->GetPickStart(), EncodeDate(2024, 2, 23));
  EXPECT_EQ(calendar->MonthStart(), EncodeDate(2024, 2, 1));
  // A move that stays visible in the shown month's grid keeps the month.
  Key(VK_DOWN);
  // February's grid runs from 29 January to 10 March, so two weeks on from the 23rd, 8 March, is
  // still visible and the month need not turn.
  Key(VK_DOWN);
  EXPECT_EQ(calendar->GetPickStart(), EncodeDate(2024, 3, 8));
  EXPECT_EQ(calendar->MonthStart(), EncodeDate(2024, 2, 1));
}

TEST_F(DxCalendarKeysButtons, EscapeAndF4CloseWithoutChoosing) {
  for (UINT vk : {UINT(VK_ESCAPE), UINT(VK_F4)}) {
    SCOPED_TRACE(vk);
    TdxInplaceDateEdit* edit = OpenOn(EncodeDate(2024, 2, 14));
    int changes = 0;
    edit->OnEditDateChange = [&](TObject*) { ++changes; };
    // Moves the pick to the 15th first, so that closing has a pending choice to drop; without it
    // an unchanged date would prove nothing.
    Key(VK_RIGHT);
    Key(vk);
    EXPECT_FALSE(edit->DropDownShown);
    EXPECT_EQ(edit->GetDate(), EncodeDate(2024, 2, 14));
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(edit->Focused());
    FreeForm(GetParentForm(shownHost_));
  }
}

TEST_F(DxCalendarKeysButtons, APickedDayKeepsTheTimeOfDayOnlyWithSaveTime) {
  LocaleScope locale{"ru-RU"};
  for (bool saveTime : {true, false}) {
    SCOPED_TRACE(saveTime);
    auto* edit = ShowOnNewHost<TdxInplaceDateEdit>([&](TdxInplaceDateEdit* e) { e->SaveTime = saveTime; });
    Type("14.02.2024 10:30");
    Key(VK_F4);
    ASSERT_TRUE(edit->DropDownShown);
    // The pick is a whole day even though the text holds 10:30; the time is joined to it again
    // when the day is taken.
    EXPECT_EQ(edit->Calendar()->GetPickStart(), EncodeDate(2024, 2, 14));
    Key(VK_RIGHT);
    Key(VK_RETURN);
    const TDateTime expected = EncodeDate(2024, 2, 15) + (saveTime ? EncodeTime(10, 30, 0, 0) : 0);
    EXPECT_NEAR(edit->GetDate(), expected, 1e-9);
    FreeForm(GetParentForm(shownHost_));
  }
}

TEST_F(DxCalendarKeysButtons, ClearHandsNullAndTodayHandsToday) {
  TdxInplaceDateEdit* edit = OpenOn(EncodeDate(2023, 5, 5));
  TdxGridDatePopup* calendar = edit->Calendar();
  ASSERT_TRUE(calendar->ClearButtonShown);
  const POINT clear = ScreenCentre(calendar, calendar->ClearButtonRect());
  Press(clear);
  Release(clear);
  EXPECT_FALSE(edit->DropDownShown);
  // Clear leaves the null date in the editor, shown as empty text, and not a date of zero
  // formatted as a day.
  EXPECT_EQ(edit->GetDate(), dxNullDate);
  EXPECT_EQ(StringToUtf8(edit->Text()), "");

  Key(VK_F4);
  ASSERT_TRUE(edit->DropDownShown);
  // The calendar pointer from the first opening is used again, so this relies on the editor
  // keeping the same calendar when it closes and reopens.
  const POINT today = ScreenCentre(calendar, calendar->TodayButtonRect());
  Press(today);
  Release(today);
  EXPECT_FALSE(edit->DropDownShown);
  EXPECT_EQ(edit->GetDate(), EncodeDate(2024, 2, 14));
}

TEST_F(DxCalendarKeysButtons, AButtonLetGoOutsideItChoosesNothingAndMovingBackChoosesIt) {
  TdxInplaceDateEdit* edit = OpenOn(EncodeDate(2023, 5, 5));
  TdxGridDatePopup* calendar = edit->Calendar();
  const RECT r = calendar->TodayButtonRect();
  const POINT today = ScreenCentre(calendar, r);
  const POINT dayOutside = ScreenCentre(calendar, calendar->DayCellRect(EncodeDate(2023, 5, 10)));
  Press(today);
  // A press that began on a button never turns into a day drag, so the pick stays on 5 May
  // although the mouse is over the 10th.
  MoveTo(dayOutside);
  Release(dayOutside);
  EXPECT_TRUE(edit->DropDownShown);
  EXPECT_EQ(calendar->GetPickStart(), EncodeDate(2023, 5, 5));
  EXPECT_EQ(edit->GetDate(), EncodeDate(2023, 5, 5));

  // Starts from the calendar the first half left open; here the release is back on the button, so
  // Today is taken after all.
  Press(today);
  MoveTo(dayOutside);
  MoveTo(today);
  Release(today);
  EXPECT_FALSE(edit->DropDownShown);
  EXPECT_EQ(edit->GetDate(), EncodeDate(2024, 2, 14));
}

TEST_F(DxCalendarKeysButtons, OnlyTheChosenButtonsAreShown) {
  struct Row {
    TDateButtons buttons;
    bool today, clear;
  };
  // The row without buttons has to stay first: it records the height that the later rows must
  // exceed. Placed last, it would leave them compared with 0, which any height passes.
  const Row rows[] = {{{}, false, false}, {{btnToday}, true, false}, {{btnClear}, false, true}};
  int heightWithout = 0;
  for (const Row& row : rows) {
    TdxInplaceDateEdit* edit = OpenOn(EncodeDate(2023, 5, 5), [&](TdxInplaceDateEdit* e) { e->DateButtons = row.buttons; });
    TdxGridDatePopup* calendar = edit->Calendar();
    EXPECT_EQ(calendar->TodayButtonShown, row.today);
    EXPECT_EQ(calendar->ClearButtonShown, row.clear);
    if (!row.today && !row.clear)
      heightWithout = calendar->ClientHeight();
    else
      EXPECT_GT(calendar->ClientHeight(), heightWithout);
    FreeForm(GetParentForm(shownHost_));
  }
}

TEST_F(DxCalendarKeysButtons, ADayClickedTwiceIsTakenOnce) {
  TdxInplaceDateEdit* edit = OpenOn(EncodeDate(2023, 5, 5));
  TdxGridDatePopup* calendar = edit->Calendar();
  int changes = 0;
  edit->OnEditDateChange = [&](TObject*) { ++changes; };
  const POINT day = ScreenCentre(calendar, calendar->DayCellRect(EncodeDate(2023, 5, 17)));
  clock_->Advance(1000);
  SimulateMouseMove(day);
  SimulateClick(TSimButton::Left, day);
  // Neither a Pump nor clock time separates the two clicks, so the second comes as quickly as in a
  // double click; it must not hand the day over again, hence one change and not two.
  SimulateClick(TSimButton::Left, day);
  Pump();
  EXPECT_EQ(edit->GetDate(), EncodeDate(2023, 5, 17));
  EXPECT_EQ(changes, 1);
  EXPECT_FALSE(edit->DropDownShown);
}

TEST_F(DxCalendarKeysButtons, AHeldArrowScrollsAtOnceAndThenOnTheTimer) {
  TdxInplaceDateEdit* edit = OpenOn(EncodeDate(2023, 5, 5));
  TdxGridDatePopup* calendar = edit->Calendar();
  const POINT left = ScreenCentre(calendar, calendar->LeftArrowRect());
  Press(left);
  EXPECT_EQ(calendar->MonthStart(), EncodeDate(2023, 4, 1));
  // The press itself already moved from May to April; each further 170 ms of holding is enough for
  // just one more month, to March and then February.
  clock_->Advance(170);
  Pump();
  EXPECT_EQ(calendar->MonthStart(), EncodeDate(2023, 3, 1));
  clock_->Advance(170);
  Pump();
  EXPECT_EQ(calendar->MonthStart(), EncodeDate(2023, 2, 1));
  Release(left);
  // A second would bring several more steps if the timer still ran, so an unchanged month shows
  // that the release stopped it.
  clock_->Advance(1000);
  Pump();
  EXPECT_EQ(calendar->MonthStart(), EncodeDate(2023, 2, 1));
  EXPECT_TRUE(edit->DropDownShown);  // the release on an arrow closes nothing
  EXPECT_EQ(calendar->GetPickStart(), EncodeDate(2023, 5, 5));

  const POINT right = ScreenCentre(calendar, calendar->RightArrowRect());
  // Pressed and let go with no clock time between, the arrow gives only its immediate step, from
  // February to March.
  Press(right);
  Release(right);
  EXPECT_EQ(calendar->MonthStart(), EncodeDate(2023, 3, 1));
}

TEST_F(DxCalendarKeysButtons, TheMonthListShowsTheMonthChosenInIt) {
  TdxInplaceDateEdit* edit = OpenOn(EncodeDate(2023, 5, 5));
  TdxGridDatePopup* calendar = edit->Calendar();
  const POINT caption = ScreenCentre(calendar, calendar->CaptionRect());
  // The height of one row in the month list, taken from the calendar's day row, which is 2 pixels
  // taller.
  const int item = calendar->DayRowHeight() - 2;
  Press(caption);
  EXPECT_EQ(CountShownWindowsOfClass(u"TAMonthListBox"), 1);
  // The list opens with the month shown in its middle row, over the caption, so three rows up from
  // May is February. The list lives only while the button is held, and letting go over a row takes
  // that month.
  MoveTo(POINT{caption.x, caption.y - 3 * item});  // the top row: three months earlier
  Release(POINT{caption.x, caption.y - 3 * item});
  EXPECT_EQ(CountShownWindowsOfClass(u"TAMonthListBox"), 0);
  EXPECT_TRUE(edit->DropDownShown);
  EXPECT_EQ(calendar->MonthStart(), EncodeDate(2023, 2, 1));
  EXPECT_EQ(calendar->GetPickStart(), EncodeDate(2023, 5, 5));  // the selection stays

  // Let go in the middle row: the month shown stays.
  Press(caption);
  // The middle row now stands for February, the month chosen before, so a press and release
  // without moving picks February again and leaves the calendar open.
  Release(caption);
  EXPECT_EQ(calendar->MonthStart(), EncodeDate(2023, 2, 1));
  EXPECT_TRUE(edit->DropDownShown);
}

}  // namespace
