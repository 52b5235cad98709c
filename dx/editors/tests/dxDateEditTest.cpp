/*
 * Drives the in-place date editor with simulated keys and clicks and checks the date, the text and
 * the calendar that result. The clock is set to 6:00 on 14 February 2024 and the settings to
 * ru-RU, so "today" and dotted dates have fixed answers. A typical path is text typed into the
 * editor, F4 to open its calendar popup, then a pick that writes back to the editor. Other tests
 * call ValidateEdit directly, or go through the edit mask and the validation handler. The format
 * settings are shared by the whole process, so the fixture saves them and puts them back.
 */
#include "dx/editors/dxDateEdit.h"

#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"

namespace {

class DxDateEditTest : public DxEditorsTest {
 protected:
  void SetUp() override {
    DxEditorsTest::SetUp();
    saved_ = FormatSettings();
    SetLocale("ru-RU");
    clock_->SetNow(EncodeDate(2024, 2, 14) + 0.25);
  }
  void TearDown() override {
    DxEditorsTest::TearDown();
    SetFormatSettings(saved_);
  }
  // Each call builds a new host and overwrites host_, so a test that loops and wants the earlier
  // form gone must free it before the next call. Text goes in as keystrokes after the editor has
  // focus, not through a setter, so it still has to be parsed when the editor validates or opens
  // its calendar.
  TdxInplaceDateEdit* MakeEditor(const char* Text = "") {
    host_ = MakeHost();
    auto* edit = new TdxInplaceDateEdit(host_);
    edit->SetParent(host_);
    edit->ShowAt(RECT{10, 10, 160, 30});
    edit->SetFocus();
    Pump();
    if (*Text) Type(Text);
    return edit;
  }
  // An editor with the date mask, switched on once it is shown.
  TdxInplaceDateEdit* MakeMasked() {
    auto* edit = MakeEditor();
    edit->SetUseEditMask(true);
    return edit;
  }
  static std::string TextOf(TdxInplaceDateEdit* Edit) { return StringToUtf8(Edit->Text()); }
  static TDateTime Day(int Y, int M, int D) { return EncodeDate(static_cast<Word>(Y), static_cast<Word>(M), static_cast<Word>(D)); }
  void ClickAt(TControl* C, const RECT& R) { Click(C, (R.left + R.right) / 2, (R.top + R.bottom) / 2); }

  TTestContainer* host_ = nullptr;
  TFormatSettings saved_;
};

}  // namespace

// The grid holds six weeks, hence the last day is the first plus 41. 1 April 2024 is a Monday, the
// ru-RU week start, so a whole week of March comes first and the grid runs from 25 March to 5 May.
// 1 February 2024 is a Thursday, so its grid starts on the Monday before in ru-RU and on the
// Sunday before in en-US.
TEST_F(DxDateEditTest, CalendarFirstCellRule) {
  struct Case {
    const char* locale;
    TDateTime month;
    TDateTime firstCell;
  } cases[] = {
      {"ru-RU", Day(2024, 4, 1), Day(2024, 3, 25)},  // starts on the week's first day: a week before
      {"ru-RU", Day(2024, 2, 1), Day(2024, 1, 29)},
      {"en-US", Day(2024, 9, 1), Day(2024, 8, 25)},
      {"en-US", Day(2024, 2, 1), Day(2024, 1, 28)},
  };
  for (const Case& c : cases) {
    SetLocale(c.locale);
    TdxGridDatePopup calendar(nullptr);
    // A day in mid-month is passed on purpose: MonthStart must bring it back to the first.
    calendar.SetMonthStart(c.month + 14);
    EXPECT_EQ(calendar.MonthStart(), c.month);
    EXPECT_EQ(calendar.GetFirstVisibleDate(), c.firstCell) << c.locale;
    EXPECT_EQ(calendar.GetLastVisibleDate(), c.firstCell + 41);
  }
}

TEST_F(DxDateEditTest, CalendarKeysMoveTheSelectionAndEnterPicks) {
  auto* edit = MakeEditor("31.01.2024");
  Key(VK_F4);
  TdxGridDatePopup* calendar = edit->Calendar();
  ASSERT_NE(calendar, nullptr);
  ASSERT_TRUE(IsWindowVisible(calendar->Handle()));
  EXPECT_EQ(calendar->GetPickStart(), Day(2024, 1, 31));
  KeepCheckedScreen("calendar");
  // Each step starts from the day the step before it reached, so the order of the rows matters.
  // Page Down from 31 January is cut to 29 February, the last day of the shorter month. Home and
  // End go to the Monday and Sunday of the week, and with modifier 2 to the first and last day of
  // the month.
  struct Step {
    UINT key;
    UINT modifiers;
    TDateTime picked;
  } steps[] = {
      {VK_NEXT, 0, Day(2024, 2, 29)},  {VK_RIGHT, 0, Day(2024, 3, 1)}, {VK_UP, 0, Day(2024, 2, 23)},
      {VK_HOME, 0, Day(2024, 2, 19)},  {VK_END, 0, Day(2024, 2, 25)},  {VK_HOME, 2, Day(2024, 2, 1)},
      {VK_UP, 0, Day(2024, 1, 25)},    {VK_END, 2, Day(2024, 1, 31)},  {VK_LEFT, 0, Day(2024, 1, 30)},
  };
  for (const Step& s : steps) {
    Key(s.key, s.modifiers);
    EXPECT_EQ(calendar->GetPickStart(), s.picked) << s.key;
    // The grid must follow the selection. Up from 1 February lands on 25 January, which is before
    // 29 January, the first cell of February's grid, so the calendar has to change month.
    EXPECT_LE(calendar->GetFirstVisibleDate(), s.picked);
    EXPECT_GE(calendar->GetLastVisibleDate(), s.picked);
  }
  Key(VK_RETURN);
  EXPECT_FALSE(IsWindowVisible(calendar->Handle()));
  EXPECT_EQ(edit->GetDate(), Day(2024, 1, 30));
  EXPECT_EQ(TextOf(edit), "30.01.2024");
  EXPECT_EQ(GetFocus(), edit->Handle());
}

TEST_F(DxDateEditTest, ClickingADayKeepsTheTimeAndEscapeOrAClickOutsideClose) {
  auto* edit = MakeEditor("05.03.2024 10:30");
  Key(VK_F4);
  TdxGridDatePopup* calendar = edit->Calendar();
  // The cell is looked up while the calendar is open on March, the month of the typed date. A day
  // with no cell would give an empty rectangle, which the next check rules out.
  const RECT cell = calendar->DayCellRect(Day(2024, 3, 7));
  ASSERT_GT(cell.right, cell.left);
  // The picked day is painted in the highlight of the selection after the click moves it there.
  ClickAt(calendar, cell);
  EXPECT_FALSE(IsWindowVisible(calendar->Handle()));
  // The pick replaces the day and leaves the time: 10:30 is 10.5 / 24 of a day, added to 7 March.
  EXPECT_DOUBLE_EQ(edit->GetDate(), Day(2024, 3, 7) + 10.5 / 24);

  Key(VK_F4);
  ASSERT_TRUE(IsWindowVisible(calendar->Handle()));
  Key(VK_ESCAPE);
  EXPECT_FALSE(IsWindowVisible(calendar->Handle()));
  Key(VK_F4);
  ASSERT_TRUE(IsWindowVisible(calendar->Handle()));
  // The point lies on the host, outside the editor's own rectangle, which ends at 160 by 30.
  Click(host_, 280, 180);
  EXPECT_FALSE(IsWindowVisible(calendar->Handle()));
  EXPECT_DOUBLE_EQ(edit->GetDate(), Day(2024, 3, 7) + 10.5 / 24);
}

TEST_F(DxDateEditTest, TodayAndClearButtons) {
  auto* edit = MakeEditor("05.03.2024");
  Key(VK_F4);
  TdxGridDatePopup* calendar = edit->Calendar();
  const RECT today = calendar->TodayButtonRect();
  ASSERT_GT(today.right, today.left);
  // Pressed on "Today" and released outside it: nothing chosen, the calendar stays open.
  const POINT on = At(calendar, (today.left + today.right) / 2, (today.top + today.bottom) / 2);
  SimulateMouseDown(TSimButton::Left, on);
  SimulateMouseMove(At(calendar, 5, 40));
  SimulateMouseUp(TSimButton::Left, At(calendar, 5, 40));
  Pump();
  EXPECT_TRUE(IsWindowVisible(calendar->Handle()));
  ClickAt(calendar, today);
  // The exact comparison also shows that the button gives a bare date, without the 0.25 of the
  // clock's 6:00.
  EXPECT_EQ(edit->GetDate(), Day(2024, 2, 14));
  Key(VK_F4);
  ClickAt(calendar, calendar->ClearButtonRect());
  EXPECT_EQ(edit->GetDate(), dxNullDate);
  EXPECT_EQ(TextOf(edit), "");
}

// DateOnError decides what bad text turns into while validation is off; with validation on the
// same text raises instead. A keyword with an offset still parses, so "tomorrow+1" gives 14 + 1 +
// 1 = 16 February. Empty text is no error: it stays null even under deToday.
TEST_F(DxDateEditTest, UnparsableTextBecomesTheFallbackUnlessValidated) {
  struct Case {
    TDateOnError onError;
    bool validation;
    const char* text;
    bool raises;
    TDateTime stored;
  } cases[] = {
      {deNull, false, "garbage", false, dxNullDate},
      {deToday, false, "garbage", false, Day(2024, 2, 14)},
      {deNull, true, "garbage", true, dxNullDate},
      {deNull, true, "tomorrow+1", false, Day(2024, 2, 16)},
      {deToday, false, "", false, dxNullDate},
  };
  for (const Case& c : cases) {
    auto* edit = MakeEditor();
    edit->DateOnError = c.onError;
    edit->DateValidation = c.validation;
    if (*c.text) Type(c.text);
    // Set by hand because the row with empty text types nothing that could mark the editor as
    // changed.
    edit->SetModified(true);
    if (c.raises) {
      EXPECT_THROW(edit->ValidateEdit(), Exception) << c.text;
      EXPECT_EQ(TextOf(edit), c.text) << "kept for correction";
    } else {
      EXPECT_NO_THROW(edit->ValidateEdit()) << c.text;
      EXPECT_EQ(edit->GetDate(), c.stored) << c.text;
    }
  }
}

TEST_F(DxDateEditTest, HandlerMayRefuseOrChangeText) {
  auto* edit = MakeEditor("01.01.2024");
  edit->DateValidation = true;
  edit->OnDateValidateInput = [](TObject*, const String&, TDateTime& Date, String& Message, bool& Error) {
    // 1 January 2024 is day 45292 in TDateTime counting, so the typed date falls below the limit
    // and is refused with the handler's own message.
    if (Date < 45300) {
      Error = true;
      Message = u"Too early";
    }
  };
  edit->SetModified(true);
  try {
    edit->ValidateEdit();
    ADD_FAILURE() << "no exception";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), u"Too early");
  }
}

TEST_F(DxDateEditTest, EditMaskFollowsTheLocale) {
  auto* edit = MakeEditor();
  edit->SetEditValue(VarFromDateTime(Day(2024, 3, 5)));
  edit->SetUseEditMask(true);
  EXPECT_EQ(StringToUtf8(edit->EditMask()), "!99.99.9999;1; ");
  EXPECT_EQ(TextOf(edit), "05.03.2024");
  edit->SetEditValue(Null());
  // Starts as something other than empty, so the check proves that GetEditingText wrote the
  // result. The separators and blanks of an unfilled mask must not leak out as text, and the value
  // must be Null.
  String text = u"x";
  edit->GetEditingText(text);
  EXPECT_EQ(text, u"");
  Variant v;
  edit->GetEditingValue(v);
  EXPECT_TRUE(VarIsNull(v));
}

// The calendar and the date mask used together: an empty mask opens on today, a date chosen in the
// calendar is shown in the mask's form, and the calendar's buttons follow DateButtons.
TEST_F(DxDateEditTest, AnEmptyMaskOpensOnTodayAndTheChosenDateFillsTheMask) {
  auto* edit = MakeMasked();
  ASSERT_EQ(edit->EditMask(), u"!99.99.9999;1; ");
  Key(VK_F4);
  TdxGridDatePopup* calendar = edit->Calendar();
  ASSERT_NE(calendar, nullptr);
  ASSERT_TRUE(IsWindowVisible(calendar->Handle()));
  EXPECT_EQ(calendar->GetPickStart(), Day(2024, 2, 14));
  Key(VK_RIGHT);
  Key(VK_RETURN);
  EXPECT_FALSE(IsWindowVisible(calendar->Handle()));
  EXPECT_EQ(edit->GetDate(), Day(2024, 2, 15));
  EXPECT_EQ(edit->Text(), u"15.02.2024");
  // Typed over the mask, the next opening starts on the typed date.
  Key(VK_HOME);
  Type("03042025");
  Key(VK_F4);
  ASSERT_TRUE(IsWindowVisible(calendar->Handle()));
  EXPECT_EQ(calendar->GetPickStart(), Day(2025, 4, 3));
  Key(VK_ESCAPE);
  EXPECT_EQ(edit->Text(), u"03.04.2025");
}

TEST_F(DxDateEditTest, TheCalendarShowsOnlyTheButtonsDateButtonsNames) {
  struct Case {
    TDateButtons buttons;
    bool today, clear;
  } cases[] = {
      {TDateButtons{btnToday, btnClear}, true, true},
      {TDateButtons{btnToday}, true, false},
      {TDateButtons{}, false, false},
  };
  for (const Case& c : cases) {
    auto* edit = MakeMasked();
    edit->DateButtons = c.buttons;
    Key(VK_F4);
    TdxGridDatePopup* calendar = edit->Calendar();
    ASSERT_TRUE(calendar && IsWindowVisible(calendar->Handle()));
    EXPECT_EQ(calendar->TodayButtonShown, c.today);
    EXPECT_EQ(calendar->ClearButtonShown, c.clear);
    // A button that is not shown has an empty rectangle, so there is nothing to click.
    const RECT today = calendar->TodayButtonRect();
    EXPECT_EQ(today.right > today.left, c.today);
    Key(VK_ESCAPE);
    FreeForm(GetParentForm(host_));
  }
}

// The validation handler may free the editor, alone or with its form, accepting the typed text or
// refusing it: nothing of the editor is read afterwards (the sanitizers watch).
TEST_F(DxDateEditTest, TheValidationHandlerMayFreeTheEditorOrItsForm) {
  for (const bool refuses : {false, true}) {
    for (const bool wholeForm : {false, true}) {
      SCOPED_TRACE(std::string(refuses ? "refusing" : "accepting") + (wholeForm ? ", with its form" : ", alone"));
      auto* edit = MakeEditor();
      edit->DateValidation = true;
      // Taken before the handler runs, because afterwards the editor may be gone and its host with
      // it. When just the editor is freed, the test still has to free this form.
      TCustomForm* form = GetParentForm(host_);
      const TWeakComponent<TdxInplaceDateEdit> alive(edit);
      int fired = 0;
      // Freeing comes last in the handler. The handler is a member of the editor, so its captures
      // may die with the editor and must not be read after that call.
      edit->OnDateValidateInput = [&, refuses, wholeForm](TObject*, const String&, TDateTime&, String&, bool& Error) {
        ++fired;
        Error = refuses;
        FreeEditorOrItsForm(edit, wholeForm);
      };
      Type("05.03.2024");
      Key(VK_RETURN);
      EXPECT_EQ(fired, 1);
      EXPECT_FALSE(alive);
      if (!wholeForm) FreeForm(form);
      EXPECT_TRUE(exceptions_.empty()) << "nothing shown for an editor that is gone";
      exceptions_.clear();
    }
  }
}
