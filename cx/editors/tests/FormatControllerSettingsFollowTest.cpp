// The format controller's formats derived from a short date format and a currency setting, and the
// editors that listen told of a regional-settings change, once, and only of the "intl" one.
#include <gtest/gtest.h>

#include "cx/editors/cxFormats.h"
#include "platform/forms/Forms.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/String.h"
#include "platform/win/MessageIds.h"

namespace format_controller_follow {

class TCountingListener : public IcxFormatControllerListener {
 public:
  void FormatChanged() override {
    ++Calls;
    // Read inside the notice, which shows whether the controller has derived its new formats
    // before it tells its listeners.
    SeenEditFormat = GetFormatController()->DateEditFormat();
  }
  int Calls = 0;
  String SeenEditFormat;
};

// Registers a listener for the test's duration.
class TListening {
 public:
  // The listener is not owned and must outlive this object; declaring it first is enough, since
  // locals are destroyed in reverse order.
  explicit TListening(IcxFormatControllerListener* AListener) : listener_(AListener) {
    GetFormatController()->AddListener(listener_);
  }
  ~TListening() { GetFormatController()->RemoveListener(listener_); }
  // A copy would remove the same listener a second time, possibly while the original still counts
  // on it being registered.
  TListening(const TListening&) = delete;
  TListening& operator=(const TListening&) = delete;

 private:
  IcxFormatControllerListener* listener_;
};

class FormatControllerFollows : public ::testing::Test {
 protected:
  // The settings and the global controller are shared by all the tests, so both go back to ru-RU;
  // Refresh does it for the controller even when nobody listens.
  void TearDown() override {
    SetLocale("ru-RU");
    GetFormatController()->Refresh();
  }
  // Puts en-US settings with the given short date format in force and makes the global controller
  // derive its formats from them.
  static void UseShortDateFormat(const String& AFormat) {
    TFormatSettings s = LocaleFormatSettings("en-US");
    s.ShortDateFormat = AFormat;
    // Keeps the separator in step with the format: "d.MMM.yyyy" gives a point, "dd-MMMM-yyyy" a
    // dash, and a format with neither, such as "M/d/yy", a slash.
    s.DateSeparator = AFormat.find(u'.') != String::npos   ? u'.'
                      : AFormat.find(u'-') != String::npos ? u'-'
                                                           : u'/';
    SetFormatSettings(s);
    // Handles whatever the change may have queued now, so that it does not reach a listener later
    // and spoil its count.
    Application->ProcessMessages();
    // Without listeners the controller has no window to hear of the change through, so it is
    // refreshed directly.
    GetFormatController()->Refresh();
  }
};

TEST_F(FormatControllerFollows, DateFormatsAndMaskFromTheShortDateFormat) {
  struct TCase {
    const char16_t* Short;
    const char16_t* Edit;
    const char16_t* Display;
    const char16_t* Mask;
  };
  // Single d and M are doubled, so "d.M.yyyy" edits as "dd.MM.yyyy". A full month name, MMMM, is
  // kept for editing but shortened to MMM for display. The mask has a 9 for each digit and lll for
  // a month name: "dd-MMMM-yyyy" gives 99-lll-9999.
  const TCase cases[] = {
      {u"d.M.yyyy", u"dd.MM.yyyy", u"dd.MM.yyyy", u"!99.99.9999;1; "},
      {u"dd-MMMM-yyyy", u"dd-MMMM-yyyy", u"dd-MMM-yyyy", u"!99-lll-9999;1; "},
      {u"M/d/yy", u"MM/dd/yy", u"MM/dd/yy", u"!99/99/99;1; "},
      {u"yyyy-MM-dd", u"yyyy-MM-dd", u"yyyy-MM-dd", u"!9999-99-99;1; "},
      {u"d.MMM.yyyy", u"dd.MMM.yyyy", u"dd.MMM.yyyy", u"!99.lll.9999;1; "},
  };
  for (const TCase& c : cases) {
    UseShortDateFormat(c.Short);
    TcxFormatController* f = GetFormatController();
    EXPECT_EQ(f->DateEditFormat(), String(c.Edit)) << StringToUtf8(c.Short);
    EXPECT_EQ(f->DateDisplayFormat(), String(c.Display)) << StringToUtf8(c.Short);
    EXPECT_EQ(f->StandardDateEditMask(), String(c.Mask)) << StringToUtf8(c.Short);
  }
}

TEST_F(FormatControllerFollows, CurrencyFormatQuotesTheSymbolsSeparatorsAndPlacesIt) {
  struct TCase {
    const char16_t* Symbol;
    Byte Format;
    Byte Decimals;
    const char16_t* Expected;
  };
  // Format 0 puts the symbol before the amount, 1 after it, 2 before and 3 after with a space
  // between. A point or comma inside the symbol is quoted, or it would be read as part of the
  // number pattern: "1,5" with one decimal gives ",0.0" followed by "1','5". An empty symbol also
  // drops the space.
  const TCase cases[] = {
      {u"$", 0, 2, u"$,0.00;-$,0.00"},
      {u"kr.", 3, 0, u",0. kr'.';-,0. kr'.'"},
      {u"1,5", 1, 1, u",0.01','5;-,0.01','5"},
      {u"EUR", 2, 3, u"EUR ,0.000;-EUR ,0.000"},
      {u"", 3, 2, u",0.00;-,0.00"},
  };
  for (const TCase& c : cases) {
    TFormatSettings s = LocaleFormatSettings("en-US");
    s.CurrencyString = c.Symbol;
    s.CurrencyFormat = c.Format;
    s.CurrencyDecimals = c.Decimals;
    SetFormatSettings(s);
    GetFormatController()->Refresh();
    EXPECT_EQ(GetFormatController()->CurrencyDisplayFormat(), String(c.Expected)) << StringToUtf8(c.Symbol);
  }
}

TEST_F(FormatControllerFollows, FirstWeekDayCountsFromSunday) {
  const Byte localeDay[] = {0, 1, 5, 6};  // the locale counts from Monday
  // The controller counts from Sunday, so each value is (locale day + 1) % 7: 0 (Monday) becomes
  // 1, and 6 (Sunday) wraps to 0.
  const Byte expected[] = {1, 2, 6, 0};
  for (int i = 0; i < 4; ++i) {
    TFormatSettings s = LocaleFormatSettings("en-US");
    s.FirstDayOfWeek = localeDay[i];
    SetFormatSettings(s);
    GetFormatController()->Refresh();
    EXPECT_EQ(GetFormatController()->FirstWeekDay(), expected[i]) << int(localeDay[i]);
  }
}

TEST_F(FormatControllerFollows, ASettingsChangeReachesTheListenerWithTheNewFormats) {
  TCountingListener listener;
  TListening listening(&listener);
  UseShortDateFormat(u"d.M.yyyy");
  // Setting up the first format already told the listener, so counting starts afresh here.
  listener.Calls = 0;
  // Only the short date format changes; DateSeparator is still the point of "d.M.yyyy". The dashes
  // expected below therefore come from the format itself.
  TFormatSettings s = FormatSettings();
  s.ShortDateFormat = u"yyyy-M-d";
  SetFormatSettings(s);
  Application->ProcessMessages();
  EXPECT_EQ(listener.Calls, 1);
  EXPECT_EQ(listener.SeenEditFormat, u"yyyy-MM-dd");
  EXPECT_EQ(GetFormatController()->DateEditFormat(), u"yyyy-MM-dd");
}

TEST_F(FormatControllerFollows, AChangeOfAnotherSectionTellsNobody) {
  TCountingListener listener;
  TListening listening(&listener);
  const String before = GetFormatController()->DateEditFormat();
  static const WCHAR kWindows[] = u"windows";
  static const WCHAR kIntl[] = u"intl";
  // A notice counts only with a zero wParam and the section "intl". The first call has the wrong
  // section and the second a non-zero wParam, so neither reaches the listener; the third meets
  // both conditions.
  EXPECT_EQ(GetFormatController()->WndProc(WM_WININICHANGE, 0, reinterpret_cast<LPARAM>(kWindows)), 0);
  EXPECT_EQ(GetFormatController()->WndProc(WM_WININICHANGE, 1, reinterpret_cast<LPARAM>(kIntl)), 0);
  EXPECT_EQ(listener.Calls, 0);
  EXPECT_EQ(GetFormatController()->WndProc(WM_WININICHANGE, 0, reinterpret_cast<LPARAM>(kIntl)), 0);
  EXPECT_EQ(listener.Calls, 1);
  // The settings themselves never changed: the listener is told because the message came, not
  // because a format differs.
  EXPECT_EQ(GetFormatController()->DateEditFormat(), before);
}

TEST_F(FormatControllerFollows, TheWindowLivesExactlyWhileSomeoneListens) {
  TcxFormatController* f = GetFormatController();
  // Other listeners may already be registered with the global controller, so the window is
  // compared with its earlier state, not with 0.
  const int windowBefore = f->Window();
  TCountingListener a, b;
  {
    TListening first(&a);
    EXPECT_NE(f->Window(), 0);
    {
      TListening second(&b);
      // Because the second registration is ignored, b is told once, and the single removal in the
      // destructor of "second" is enough.
      f->AddListener(&b);  // registered once only
      EXPECT_NE(f->Window(), 0);
      f->NotifyListeners();
      EXPECT_EQ(b.Calls, 1);
    }
    EXPECT_NE(f->Window(), 0);
  }
  EXPECT_EQ(f->Window(), windowBefore);
  // Only when there was no window at the start does a new registration show that one is created
  // again after the last listener left.
  if (windowBefore == 0) {
    TListening again(&a);
    EXPECT_NE(f->Window(), 0);
  }
}

}  // namespace format_controller_follow
