// The date editor's invalid text and host rules, the button editor's default button, the link
// editor's start key, the time editor's day and host rules and the recently-used list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dx/editors/dxButtonEdit.h"
#include "dx/editors/dxDateEdit.h"
#include "dx/editors/dxDateRoutines.h"
#include "dx/editors/dxHyperLinkEdit.h"
#include "dx/editors/dxMRUEdit.h"
#include "dx/editors/dxTimeEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "dx/editors/tests/dxStandAloneEditClasses.h"
#include "platform/forms/Clipboard.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/tests/LocaleTestSupport.h"
#include "platform/win/Shell.h"

namespace {

// Tests the date, button, link, time and recently-used list editors by keys and clicks on a shown
// host, under ru-RU settings and a virtual clock. A typical test loads a value with SetEditValue,
// lets messages run with Pump, sends keys and commits with Return. It then compares the raw text
// with the value handed back through GetEditingValue. Errors raised on commit are collected in
// exceptions_, and links go to a replaced shell launcher, so none is really opened. Dates are day
// numbers whose fraction is the time of day, so 46000.25 is 06:00 on the clock's day.
constexpr double kClockToday = 46000.0;  // the virtual clock's day, a Tuesday (9 December 2025)

class DxDateButtonLinkTimeTest : public DxEditorsTest {
 protected:
  // Launchers set by the tests capture local variables by reference, so the launcher is reset
  // before it could be called with those gone.
  void TearDown() override {
    SetShellLauncher(nullptr);
    DxEditorsTest::TearDown();
  }
  static std::string Raw(TdxInplaceMaskEdit* E) { return StringToUtf8(E->GetEditText()); }
  LocaleScope locale_{"ru-RU"};
};

TEST_F(DxDateButtonLinkTimeTest, UnparsableTextBecomesTheFallbackDateOrIsRefused) {
  struct Case {
    TDateOnError onError;
    bool validation;
    // With validation off, bad text is replaced by the fallback date, or by none; with it on, the
    // error is raised and the loaded date stays, whatever onError says.
    bool refused;
    double date;
  };
  const Case cases[] = {
      {deNull, false, false, dxNullDate},
      {deToday, false, false, kClockToday},
      {deToday, true, true, kClockToday - 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.onError) * 10 + c.validation);
    exceptions_.clear();
    auto* e = ShowOnNewHost<TdxInplaceDateEdit>([&](TdxInplaceDateEdit* d) {
      d->DateOnError = c.onError;
      d->DateValidation = c.validation;
    });
    // Yesterday is loaded so that a kept date (45999) can be told from the fallback to today
    // (46000).
    e->SetEditValue(Variant(kClockToday - 1));
    Pump();
    Key(VK_END);
    Key(VK_END, 1);
    Type("qwerty");
    const int beeps = Beeps();
    Key(VK_RETURN);
    EXPECT_DOUBLE_EQ(e->GetDate(), c.date);
    if (c.refused) {
      ASSERT_EQ(exceptions_.size(), 1u);
      EXPECT_EQ(exceptions_[0], "Invalid Date");
      EXPECT_GT(Beeps(), beeps);
      EXPECT_NE(Raw(e).find("qwerty"), std::string::npos);  // kept for correction
      EXPECT_TRUE(e->Focused());
    } else {
      EXPECT_TRUE(exceptions_.empty()) << exceptions_.front();
      if (c.date == dxNullDate) {
        EXPECT_EQ(Raw(e), "");
      }
    }
  }
}

TEST_F(DxDateButtonLinkTimeTest, ValidateHandlerMayChangeGoodTextOrRefuseIt) {
  auto* e = ShowOnNewHost<TdxInplaceDateEdit>([](TdxInplaceDateEdit* d) {
    d->DateValidation = true;
    d->OnDateValidateInput = [](TObject*, const String& Text, TDateTime& Date, String& Message, bool& Error) {
      // The handler receives the date already parsed: "tomorrow" arrives as 46001 and leaves as
      // 46011, which is kClockToday + 11.
      if (Text == u"tomorrow") Date += 10;
      if (Text == u"today") {
        // The text parses well, yet setting Error refuses it, and Message becomes the text of the
        // exception.
        Error = true;
        Message = u"Not today";
      }
    };
  });
  Type("tomorrow");
  Key(VK_RETURN);
  EXPECT_DOUBLE_EQ(e->GetDate(), kClockToday + 11);
  EXPECT_TRUE(exceptions_.empty());
  Key(VK_HOME);
  Key(VK_END, 1);
  Type("today");
  Key(VK_RETURN);
  ASSERT_EQ(exceptions_.size(), 1u);
  EXPECT_EQ(exceptions_[0], "Not today");
}

TEST_F(DxDateButtonLinkTimeTest, DateTakesValuesOnlyWhenTheHostLetsItAndReportsOnlyRealChanges) {
  int changes = 0;
  auto* e = ShowOnNewHost<TdxInplaceDateEdit>(
      [&](TdxInplaceDateEdit* d) { d->OnEditDateChange = [&](TObject*) { ++changes; }; });
  e->SetEditValue(Variant(kClockToday));
  EXPECT_EQ(changes, 0);  // a value loaded by the host is no change
  Variant v;
  e->GetEditingValue(v);
  EXPECT_EQ(v.Type(), varDate);
  EXPECT_DOUBLE_EQ(v.AsDouble(), kClockToday);
  e->SetDate(kClockToday + 1);
  EXPECT_EQ(changes, 1);
  // Setting the date it already has is not reported, so the count stays at 1.
  e->SetDate(kClockToday + 1);
  EXPECT_EQ(changes, 1);
  shownHost_->AllowModify = false;
  e->SetDate(kClockToday + 2);
  EXPECT_DOUBLE_EQ(e->GetDate(), kClockToday + 1);
  // Between BeginInitEdit and EndInitEdit the host is loading values, so the date is taken
  // although AllowModify is false.
  shownHost_->BeginInitEdit();
  e->SetDate(kClockToday + 3);
  shownHost_->EndInitEdit();
  EXPECT_DOUBLE_EQ(e->GetDate(), kClockToday + 3);
  e->SetEditValue(Null());
  e->GetEditingValue(v);
  EXPECT_TRUE(VarIsNull(v));
}

TEST_F(DxDateButtonLinkTimeTest, CtrlEnterClicksOnlyAVisibleDefaultButtonAlsoWithoutATextField) {
  std::vector<int> clicked;
  auto* e = ShowOnNewHost<TdxInplaceButtonEdit>([&](TdxInplaceButtonEdit* b) {
    b->OnButtonClick = [&](TObject*, int Index) { clicked.push_back(Index); };
    // The added button has index 1, after the one the editor already has, so the click list shows
    // that the default button was chosen and not simply the first.
    b->Buttons()->Add()->SetDefault(true);
    b->SetTextMode(2);
  });
  Key(VK_RETURN, 2);
  Type("x");
  EXPECT_EQ(clicked, std::vector<int>{1});
  EXPECT_EQ(StringToUtf8(e->Text()), "");  // nothing typed into a buttons-only editor
  // Still the default button, but hidden, so the second Ctrl+Enter adds nothing to the list.
  e->Buttons()->GetItem(1)->SetVisible(false);
  Pump();
  Key(VK_RETURN, 2);
  EXPECT_EQ(clicked, std::vector<int>{1});
}

TEST_F(DxDateButtonLinkTimeTest, AnotherStartKeyStartsTheLinkInsteadOfCtrlEnter) {
  std::vector<std::string> launched;
  // The link is read as the last argument of the launch command, and returning true reports that
  // the launch succeeded.
  SetShellLauncher([&](const std::vector<std::string>& argv) {
    launched.push_back(argv.back());
    return true;
  });
  auto* e = ShowOnNewHost<TdxInplaceHyperLinkEdit>([](TdxInplaceHyperLinkEdit* h) { h->StartKey = VK_F9; });
  e->SetEditValue(Variant(String(u"https://example.org/b")));
  Pump();
  // Ctrl+Enter must do nothing once F9 is the start key: the new key replaces it and is not an
  // addition.
  Key(VK_RETURN, 2);
  EXPECT_TRUE(launched.empty());
  Key(VK_F9);
  EXPECT_EQ(launched, std::vector<std::string>{"https://example.org/b"});
  e->StartKey = 0;  // no key starts it
  Key(VK_F9);
  EXPECT_EQ(launched.size(), 1u);
}

// A time of day before day 0 counts away from zero: the value given back must be the one loaded.
TEST_F(DxDateButtonLinkTimeTest, TimeEditingValueKeepsTheDayOfADateBeforeDayZero) {
  auto* e = ShowOnNewHost<TdxInplaceTimeEdit>();
  // The fraction counts by its size, not its sign: -3.25 is day -3 at 0.25 of a day, 06:00, and
  // -693000.75 is 18:00. Adding the time to a negative day would give -2.75 instead.
  struct Case {
    double loaded;
    const char* shown;
  };
  const Case cases[] = {
      {-3.25, "06:00:00"}, {-693000.75, "18:00:00"}, {kClockToday + 0.25, "06:00:00"}, {-3.0, "00:00:00"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.loaded);
    e->SetEditValue(Variant(c.loaded));
    Pump();
    EXPECT_EQ(Raw(e), c.shown);
    Variant v;
    e->GetEditingValue(v);
    EXPECT_EQ(v.Type(), varDouble);
    EXPECT_NEAR(v.AsDouble(), c.loaded, 1e-9);
  }
  // A step keeps the day too.
  e->SetEditValue(Variant(-3.25));
  Pump();
  Key(VK_HOME);
  Key(VK_UP);
  Variant v;
  e->GetEditingValue(v);
  // Up on the hour turns 06:00 into 07:00 on day -3, so the fraction grows away from zero to about
  // -3.2917.
  EXPECT_NEAR(v.AsDouble(), -3.0 - 7.0 / 24, 1e-9);
}

TEST_F(DxDateButtonLinkTimeTest, TimeIsSetOnlyWhenTheHostLetsIt) {
  auto* e = ShowOnNewHost<TdxInplaceTimeEdit>();
  shownHost_->AllowModify = false;
  e->SetTime(0.5);
  EXPECT_EQ(e->GetTime(), 0.0);
  // Loading by the host is let through even though AllowModify is still false.
  shownHost_->BeginInitEdit();
  e->SetTime(0.5);
  shownHost_->EndInitEdit();
  EXPECT_EQ(e->GetTime(), 0.5);
  EXPECT_EQ(Raw(e), "12:00:00");
  shownHost_->AllowModify = true;
  e->SetTime(1.5);  // past the day: ignored
  EXPECT_EQ(e->GetTime(), 0.5);
}

TEST_F(DxDateButtonLinkTimeTest, TimeFormatChangedWhileShownKeepsTheTimeAndStepsMinutes) {
  auto* e = ShowOnNewHost<TdxInplaceTimeEdit>();
  e->SetEditValue(Variant(kClockToday + (13 * 3600 + 45 * 60 + 10) / 86400.0));
  Pump();
  e->SetTimeEditFormat(tfHourMin);
  Pump();
  EXPECT_EQ(Raw(e), "13:45");
  // End puts the caret in the minutes, the last part of this format, so Up steps 45 to 46.
  Key(VK_END);
  Key(VK_UP);
  EXPECT_EQ(Raw(e), "13:46");
  // 80 is no minute, so the paste is refused as a whole and 13:46 stays, not even taking the 12.
  Clipboard()->SetAsText(u"12:80");
  Key(VK_HOME);
  Key('V', 2);
  EXPECT_EQ(Raw(e), "13:46");
}

TEST_F(DxDateButtonLinkTimeTest, RecentListAddsOnlyChangedTextAndMovesAnEntryOfOtherCase) {
  auto* e = ShowOnNewHost<TdxInplaceMRUEdit>([](TdxInplaceMRUEdit* m) {
    m->Items()->Add(u"alpha");
    m->Items()->Add(u"beta");
  });
  e->SetEditValue(Variant(String(u"gamma")));
  Pump();
  Key(VK_RETURN);  // not modified: nothing added
  ASSERT_EQ(e->Items()->Count(), 2);
  Key(VK_HOME);
  Key(VK_END, 1);
  Type("BETA");
  // "BETA" matches "beta" without regard to case, so the entry moves to the front and the count
  // stays at 2.
  Key(VK_RETURN);
  ASSERT_EQ(e->Items()->Count(), 2);
  // Compared in upper case because the test does not settle which spelling the moved entry keeps.
  EXPECT_EQ(StringToUtf8(UpperCase(e->Items()->Strings(0))), "BETA");
  EXPECT_EQ(StringToUtf8(e->Items()->Strings(1)), "alpha");
}

TEST_F(DxDateButtonLinkTimeTest, RecentListLoweredCountTrimsAtOnce) {
  auto* e = ShowOnNewHost<TdxInplaceMRUEdit>([](TdxInplaceMRUEdit* m) {
    // A limit of 0 does not keep these four out: "b" is still in second place after the limit
    // becomes 2, which also shows that trimming removes entries from the end.
    m->SetMaxItemCount(0);
    for (const char16_t* t : {u"a", u"b", u"c", u"d"}) m->Items()->Add(t);
  });
  e->SetMaxItemCount(2);
  ASSERT_EQ(e->Items()->Count(), 2);
  EXPECT_EQ(StringToUtf8(e->Items()->Strings(1)), "b");
}

// A day offset that leaves the dates there are names no date: neither stored nor shown as garbage.
TEST_F(DxDateButtonLinkTimeTest, AKeywordOffsetPastTheCalendarNamesNoDate) {
  struct Case {
    const char* text;
    bool understood;
  };
  // The limits follow from today being 46000: adding 2912465 gives 2958465, the last day of year
  // 9999, and subtracting 739593 gives -693593, the first day of year 1. The very long offsets
  // come close to or reach the largest 64-bit integer, where careless arithmetic would overflow.
  const Case cases[] = {
      {"today+3000000", false},
      {"today-3000000", false},
      {"today+9000000000000000000", false},
      {"today-9223372036854775807", false},
      {"today+2912465", true},  // 31 December 9999
      {"today-739593", true},   // 1 January 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A marker value: text that is not understood must leave the caller's date untouched.
    TDateTime d = -1;
    EXPECT_EQ(ParseDateText(S(c.text), d), c.understood);
    if (!c.understood) {
      EXPECT_EQ(d, -1);
    }
  }
  auto* e = ShowOnNewHost<TdxInplaceDateEdit>([](TdxInplaceDateEdit* d) { d->DateValidation = true; });
  e->SetEditValue(Variant(kClockToday));
  Pump();
  Key(VK_HOME);
  Key(VK_END, 1);
  Type("today+3000000");
  Key(VK_RETURN);
  ASSERT_EQ(exceptions_.size(), 1u);
  EXPECT_EQ(exceptions_[0], "Invalid Date");
  // The refused text does not disturb the date loaded before it.
  EXPECT_DOUBLE_EQ(e->GetDate(), kClockToday);
  Key(VK_HOME);
  Key(VK_END, 1);
  Type("today+2912465");
  Key(VK_RETURN);
  EXPECT_DOUBLE_EQ(e->GetDate(), 2958465.0);
  EXPECT_EQ(Raw(e), "31.12.9999");
}

// One gesture opens one link: where a click starts it, the double click's own press and release
// add nothing; where only a double click does, it starts it once.
TEST_F(DxDateButtonLinkTimeTest, ADoubleClickOpensTheLinkOnce) {
  struct Case {
    const char* name;
    bool inplace;
    bool singleClick;
  };
  const Case cases[] = {
      {"in place", true, false}, {"single click", false, true}, {"stand-alone", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int launched = 0;
    SetShellLauncher([&](const std::vector<std::string>&) {
      ++launched;
      return true;
    });
    TdxInplaceHyperLinkEdit* e = nullptr;
    if (c.inplace) {
      e = ShowOnNewHost<TdxInplaceHyperLinkEdit>();
    } else {
      TForm* f = MakeForm();
      // Passed to the constructor so that the editor works on a plain form without a host. It is
      // static so that it outlives the editors that refer to it.
      static const TStandAloneEditClass<TdxInplaceHyperLinkEdit, TdxHyperLinkEditMetaClass> standAlone(
          "TStandAloneLink");
      e = new TdxInplaceHyperLinkEdit(f, &standAlone);
      e->SetParent(f);
      e->SetBounds(10, 10, 200, 22);
      e->SingleClick = c.singleClick;
      f->Show();
      Pump();
    }
    e->SetEditValue(Variant(String(u"http://example.org/WWWW")));
    Pump();
    // Moves the virtual clock on so that the coming click is not paired with an earlier one.
    clock_->Advance(1000);
    SimulateClick(TSimButton::Left, At(e, 20, 8));
    Pump();
    // The clock has not moved since the previous click, so the two form a double click.
    SimulateClick(TSimButton::Left, At(e, 20, 8));
    Pump();
    EXPECT_EQ(launched, 1);
    clock_->Advance(1000);
    SimulateClick(TSimButton::Left, At(e, 20, 8));
    Pump();
    // A single later click opens the link again in place or with SingleClick, making 2. The
    // stand-alone editor needs a double click, so its count stays at 1.
    EXPECT_EQ(launched, c.inplace || c.singleClick ? 2 : 1);  // a later click is a click again
  }
}

// Typing 2 over the first digit of 15:30 would show 25:30, read as midnight when the editor is left:
// the hour becomes 23 until the next digit is typed.
TEST_F(DxDateButtonLinkTimeTest, AHourTypedOverNeverBecomesMidnight) {
  struct Case {
    const char* name;
    double start;
    bool selectAll;
    const char* typed;
    const char* shown;
    double value;
  };
  // In "21 over 15" the 2 first gives 23 and the 1 then turns it into 21. "2110" over the selected
  // text fills hours and minutes, passes over the separator by itself and leaves the seconds at
  // zero.
  const Case cases[] = {
      {"2 over 15", 15.5 / 24, false, "2", "23:30:00", 23.5 / 24},
      {"21 over 15", 15.5 / 24, false, "21", "21:30:00", 21.5 / 24},
      {"2 over 13", 13.5 / 24, false, "2", "23:30:00", 23.5 / 24},
      {"21 over the whole text", 15.5 / 24, true, "2110", "21:10:00", (21 + 10.0 / 60) / 24},
      {"1 over 15", 15.5 / 24, false, "1", "15:30:00", 15.5 / 24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* e = ShowOnNewHost<TdxInplaceTimeEdit>(
        [&](TdxInplaceTimeEdit* t) { t->SetEditValue(Variant(kClockToday + c.start)); });
    Key(VK_HOME);
    if (c.selectAll) Key(VK_END, 1);
    Type(c.typed);
    EXPECT_EQ(Raw(e), c.shown);
    Key(VK_RETURN);
    Variant v;
    e->GetEditingValue(v);
    EXPECT_NEAR(v.AsDouble(), kClockToday + c.value, 1e-6);
    // Checked again after Return, since leaving the editor must not change the hour that was
    // shown.
    EXPECT_EQ(Raw(e), c.shown);
  }
  // Each undo step leaves a time of day as well.
  auto* e = ShowOnNewHost<TdxInplaceTimeEdit>(
      [](TdxInplaceTimeEdit* t) { t->SetEditValue(Variant(kClockToday + 15.5 / 24)); });
  Key(VK_HOME);
  Type("2");
  // The one key made two changes: 15 first became 13, so that the hour would stay valid, and then
  // 23. Undo takes them back one by one, and both texts are valid times.
  for (const char* undone : {"13:30:00", "15:30:00"}) {
    Key('Z', 2);
    EXPECT_EQ(Raw(e), undone);
  }
}

TEST_F(DxDateButtonLinkTimeTest, HourOnlyAndHourMinuteFormatsStepAndGiveTheirValue) {
  struct Case {
    TdxTimeEditFormat format;
    const char* shown;
    const char* afterUp;
    double value;  // after Up, as a day fraction
  };
  const Case cases[] = {
      {tfHour, "13", "14", 14.0 / 24},
      {tfHourMin, "13:45", "13:46", (13 + 46.0 / 60) / 24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    auto* e = ShowOnNewHost<TdxInplaceTimeEdit>([&](TdxInplaceTimeEdit* t) {
      t->SetTimeEditFormat(c.format);
      // Loads 13:45 in both formats. With hours only, the 45 minutes are hidden, and the step to
      // 14 gives exactly 14:00, so an edit drops what the format does not show.
      t->SetEditValue(Variant(kClockToday + (13 * 60 + 45) / 1440.0));
    });
    EXPECT_EQ(Raw(e), c.shown);
    Key(VK_END);
    Key(VK_UP);
    EXPECT_EQ(Raw(e), c.afterUp);
    Key(VK_RETURN);
    Variant v;
    e->GetEditingValue(v);
    EXPECT_NEAR(v.AsDouble(), kClockToday + c.value, 1e-6);
    // Typed digits give the value too.
    Key(VK_HOME);
    Type("09");
    Key(VK_RETURN);
    e->GetEditingValue(v);
    // "09" replaces the hours alone, so the hour and minute format keeps the 46 minutes left by
    // the Up key and gives 09:46.
    EXPECT_NEAR(v.AsDouble() - kClockToday, c.format == tfHour ? 9.0 / 24 : (9 + 46.0 / 60) / 24, 1e-6);
  }
}

// The format only changes how the time is shown: shown again in the new one, the time stays.
TEST_F(DxDateButtonLinkTimeTest, AFinerFormatSetWhileShownShowsTheWholeTime) {
  auto* e = ShowOnNewHost<TdxInplaceTimeEdit>([](TdxInplaceTimeEdit* t) {
    t->SetTimeEditFormat(tfHour);
    t->SetEditValue(Variant(kClockToday + (13 * 3600 + 45 * 60 + 10) / 86400.0));
  });
  EXPECT_EQ(Raw(e), "13");
  // The loaded 13:45:10 must come back in full, so the editor has to keep the time itself and not
  // read it again from the text "13".
  e->SetTimeEditFormat(tfHourMinSec);
  Pump();
  EXPECT_EQ(Raw(e), "13:45:10");
  // A change of format is not an edit, so the editor must not report itself as modified.
  EXPECT_FALSE(e->GetModified());
  e->SetTimeEditFormat(tfHourMin);
  Pump();
  EXPECT_EQ(Raw(e), "13:45");
  Variant v;
  e->GetEditingValue(v);
  // The 10 seconds are hidden by the hour and minute format but are still in the value, because
  // nothing was typed or stepped.
  EXPECT_NEAR(v.AsDouble(), kClockToday + (13 * 3600 + 45 * 60 + 10) / 86400.0, 1e-9);
}

}  // namespace
