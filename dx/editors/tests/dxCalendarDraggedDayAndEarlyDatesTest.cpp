// A day dragged across the calendar and out of it, the Today button left and found again before the
// release, and a picked day's time of day: kept only with SaveTime, and for a date before day 0
// counted backwards from its day number.
#include "dx/editors/dxDateEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/tests/LocaleTestSupport.h"

namespace {

// Shows a date editor on a new host, opens its calendar with F4 and drives it with simulated mouse
// and key input, pumping messages so that each step lands before the checks. The calendar's pick
// and the editor's date are checked apart: the pick follows a press or a drag, while the date
// changes only once a release or Enter takes the day. The ru-RU locale lasts for the whole test,
// so typed dates read day first.
class DxCalendarDraggedDay : public DxEditorsTest {
 protected:
  // The value goes in while the editor is being set up, before F4, so the calendar opens on it;
  // SetUp runs first, so its settings are in place when the value arrives.
  TdxInplaceDateEdit* OpenOn(const Variant& Value, const std::function<void(TdxInplaceDateEdit*)>& SetUp = nullptr) {
    auto* edit = ShowOnNewHost<TdxInplaceDateEdit>([&](TdxInplaceDateEdit* e) {
      if (SetUp) SetUp(e);
      e->SetEditValue(Value);
    });
    Key(VK_F4);
    return edit;
  }
  POINT DayPoint(TdxGridDatePopup* Calendar, TDateTime Day) {
    const RECT r = Calendar->DayCellRect(Day);
    return At(Calendar, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
  void ButtonPress(POINT P) {
    // A second on the test clock is well past the default double-click time of 500 ms, so this
    // press stands apart from an earlier one.
    clock_->Advance(1000);
    SimulateMouseMove(P);
    Pump();
    SimulateMouseDown(TSimButton::Left, P);
    Pump();
  }
  void MoveTo(POINT P) {
    SimulateMouseMove(P);
    Pump();
  }
  void Release(POINT P) {
    SimulateMouseUp(TSimButton::Left, P);
    Pump();
  }
  LocaleScope locale_{"ru-RU"};
};

TEST_F(DxCalendarDraggedDay, TodayLeftAndFoundAgainBeforeTheReleaseIsTaken) {
  // The clock reads 06:00, a quarter of a day, yet Today is expected to give the whole date,
  // without the 0.25.
  clock_->SetNow(EncodeDate(2024, 2, 14) + 0.25);
  TdxInplaceDateEdit* edit = OpenOn(Variant(EncodeDate(2023, 5, 5)));
  TdxGridDatePopup* calendar = edit->Calendar();
  ASSERT_NE(calendar, nullptr);
  const RECT r = calendar->TodayButtonRect();
  const POINT today = At(calendar, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
  const POINT day = DayPoint(calendar, EncodeDate(2023, 5, 10));
  ButtonPress(today);
  MoveTo(day);
  EXPECT_EQ(calendar->GetPickStart(), EncodeDate(2023, 5, 5));  // a button's press picks no day
  MoveTo(today);
  Release(today);
  EXPECT_FALSE(edit->DropDownShown);
  EXPECT_EQ(edit->GetDate(), EncodeDate(2024, 2, 14));
}

TEST_F(DxCalendarDraggedDay, APickedDayKeepsTheTimeOfDayOnlyWithSaveTime) {
  for (bool saveTime : {true, false}) {
    SCOPED_TRACE(saveTime);
    auto* edit = ShowOnNewHost<TdxInplaceDateEdit>([&](TdxInplaceDateEdit* e) { e->SaveTime = saveTime; });
    Type("14.02.2024 10:30");
    Key(VK_F4);
    ASSERT_TRUE(edit->DropDownShown);
    Key(VK_RIGHT);
    Key(VK_RETURN);
    // 10:30 is 0.4375 of a day, so with SaveTime the result is 15 February plus 0.4375, and
    // without it the bare day number.
    const TDateTime expected = EncodeDate(2024, 2, 15) + (saveTime ? EncodeTime(10, 30, 0, 0) : 0);
    EXPECT_NEAR(edit->GetDate(), expected, 1e-9);
    FreeForm(GetParentForm(shownHost_));
  }
}

TEST_F(DxCalendarDraggedDay, ADayDraggedOutOfTheCalendarGoesBackAndItsReleaseTakesNothing) {
  TdxInplaceDateEdit* edit = OpenOn(Variant(EncodeDate(2023, 5, 5)));
  TdxGridDatePopup* calendar = edit->Calendar();
  ASSERT_NE(calendar, nullptr);
  const POINT a = DayPoint(calendar, EncodeDate(2023, 5, 10));
  const POINT b = DayPoint(calendar, EncodeDate(2023, 5, 18));
  clock_->Advance(1000);
  SimulateMouseMove(a);
  Pump();
  SimulateMouseDown(TSimButton::Left, a);
  Pump();
  EXPECT_EQ(calendar->GetPickStart(), EncodeDate(2023, 5, 10));
  SimulateMouseMove(b);
  Pump();
  EXPECT_EQ(calendar->GetPickStart(), EncodeDate(2023, 5, 18));
  RECT w{};
  GetWindowRect(calendar->Handle(), &w);
  // Window rectangles are in screen coordinates, as the simulated mouse is, so this point lies 30
  // pixels past the bottom right corner.
  const POINT outside{w.right + 30, w.bottom + 30};
  SimulateMouseMove(outside);
  Pump();
  EXPECT_EQ(calendar->GetPickStart(), EncodeDate(2023, 5, 5));  // the pick before the press
  SimulateMouseUp(TSimButton::Left, outside);
  Pump();
  EXPECT_TRUE(edit->DropDownShown);
  EXPECT_EQ(edit->GetDate(), EncodeDate(2023, 5, 5));
  EXPECT_FALSE(edit->GetModified());

  // Dragged back in, the release takes the day under it.
  SimulateMouseDown(TSimButton::Left, a);
  Pump();
  // Leaving first puts the pick back on 5 May, so the 18th can only come from the mouse entering
  // again.
  SimulateMouseMove(outside);
  Pump();
  SimulateMouseMove(b);
  Pump();
  SimulateMouseUp(TSimButton::Left, b);
  Pump();
  EXPECT_FALSE(edit->DropDownShown);
  EXPECT_EQ(edit->GetDate(), EncodeDate(2023, 5, 18));
}

TEST_F(DxCalendarDraggedDay, ADayPickedBeforeDayZeroKeepsItsTimeOfDay) {
  // 20.12.1899 06:00 is day -10 with a quarter day counted backwards: -10.25.
  struct Row {
    const char* name;
    TDateTime given;
    UINT vk;
    TDateTime picked;
  };
  // The whole part is the day and the fraction's size is the time, whatever the sign. From 0.5,
  // noon of day 0, the day before is -1.5; plainly subtracting 1 would give -0.5, which is still
  // noon of day 0.
  const Row rows[] = {
      {"the next day", -10.25, VK_RIGHT, -9.25},
      {"the day before", -10.25, VK_LEFT, -11.25},
      {"across day zero", -1.75, VK_RIGHT, 0.75},
      {"back across day zero", 0.5, VK_LEFT, -1.5},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TdxInplaceDateEdit* edit = OpenOn(Variant(row.given));
    ASSERT_TRUE(edit->DropDownShown);
    EXPECT_NEAR(edit->DropDownDate(), row.given, 1e-9);
    Key(row.vk);
    Key(VK_RETURN);
    EXPECT_NEAR(edit->GetDate(), row.picked, 1e-9);
    FreeForm(GetParentForm(shownHost_));
  }
}

TEST_F(DxCalendarDraggedDay, AHostThatTakesNoChangesKeepsTheDateAgainstTheCalendar) {
  auto* edit = ShowOnNewHost<TdxInplaceDateEdit>([](TdxInplaceDateEdit* e) { e->SetEditValue(Variant(EncodeDate(2023, 5, 5))); });
  shownHost_->AllowModify = false;
  int changes = 0;
  edit->OnEditDateChange = [&](TObject*) { ++changes; };
  Key(VK_F4);
  // The calendar may open or stay shut on such a host; either way the date must hold and no change
  // may be reported.
  if (edit->DropDownShown) {
    Key(VK_RIGHT);
    Key(VK_RETURN);
  }
  EXPECT_EQ(edit->GetDate(), EncodeDate(2023, 5, 5));
  EXPECT_EQ(changes, 0);
  edit->SetDate(EncodeDate(2020, 1, 1));
  EXPECT_EQ(edit->GetDate(), EncodeDate(2023, 5, 5));
}

}  // namespace
