// The date editor's keywords and invalid text, the button editor's collection and default button, the
// link editor's start, the time editor's sections and the recently-used list, driven as a user does.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dx/editors/dxButtonEdit.h"
#include "dx/editors/dxDateEdit.h"
#include "dx/editors/dxDateRoutines.h"
#include "dx/editors/dxHyperLinkEdit.h"
#include "dx/editors/dxMRUEdit.h"
#include "dx/editors/dxTimeEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "platform/classes/FormResources.h"
#include "platform/forms/Clipboard.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/tests/LocaleTestSupport.h"
#include "platform/win/Shell.h"

namespace {

constexpr double kClockToday = 46000.0;  // the virtual clock's day, a Tuesday (9 December 2025)

class DxDateButtonLinkTimeTest : public DxEditorsTest {
 protected:
  void TearDown() override {
    SetShellLauncher(nullptr);
    DxEditorsTest::TearDown();
  }
  static std::string Raw(TdxInplaceMaskEdit* E) { return StringToUtf8(E->GetEditText()); }
  LocaleScope locale_{"ru-RU"};
};

TEST_F(DxDateButtonLinkTimeTest, DateKeywordsGiveTheirDaysWithAnOptionalOffset) {
  struct Case {
    const char* text;
    bool understood;
    double date;
  };
  const Case cases[] = {
      {"today", true, kClockToday},
      {"Yesterday", true, kClockToday - 1},
      {"TOMORROW", true, kClockToday + 1},
      {"tuesday", true, kClockToday},     // today included
      {"monday", true, kClockToday + 6},  // the next one
      {"sunday", true, kClockToday + 5},
      {"first", true, kClockToday - 2},  // weeks start on Sunday
      {"seventh", true, kClockToday + 4},
      {"bom", true, kClockToday - 8},
      {"eom", true, kClockToday + 22},
      {"now", true, kClockToday + 0.5},
      {"nowhere", true, kClockToday + 0.5},  // only the start is compared
      {"today + 3", true, kClockToday + 3},
      {"TODAY-  2", true, kClockToday - 2},
      {"today +", true, kClockToday},  // a lone sign
      {"today+x", true, kClockToday},  // not a whole number
      {"today 5", true, kClockToday},  // no sign
      {"tod", false, -1},
      {"the today", false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TDateTime d = -1;
    EXPECT_EQ(ParseDateKeyword(S(c.text), d), c.understood);
    EXPECT_DOUBLE_EQ(d, c.date);
  }
}

TEST_F(DxDateButtonLinkTimeTest, EndOfMonthKnowsLeapFebruary) {
  clock_->SetNow(45332.25);  // 10 February 2024
  TDateTime d = 0;
  ASSERT_TRUE(ParseDateKeyword(u"EOM", d));
  EXPECT_DOUBLE_EQ(d, 45351.0);  // 29 February 2024
  clock_->SetNow(45698.25);      // 11 February 2025
  ASSERT_TRUE(ParseDateKeyword(u"eom-1", d));
  EXPECT_DOUBLE_EQ(d, 45715.0);  // 27 February 2025
}

TEST_F(DxDateButtonLinkTimeTest, DateTextWithDotsAndTheEditMaskOfShortFormats) {
  TDateTime d = -1;
  ASSERT_TRUE(ParseDateText(u" 09.12.2025 ", d));
  EXPECT_DOUBLE_EQ(d, kClockToday);
  d = -1;
  EXPECT_FALSE(ParseDateText(u"   ", d));
  EXPECT_FALSE(ParseDateText(u"garbage", d));
  EXPECT_DOUBLE_EQ(d, -1);

  FormatSettings().ShortDateFormat = u"d.M.yy";
  FormatSettings().DateSeparator = u'.';
  EXPECT_EQ(StringToUtf8(GetDateEditMask()), "!99.99.99;1; ");
  EXPECT_EQ(StringToUtf8(GetDateEditFormat()), "dd.MM.yy");
  EXPECT_EQ(StringToUtf8(DateToEditText(true, kClockToday)), "09.12.25");
  FormatSettings().ShortDateFormat = u"dd MMMM yyyy";
  EXPECT_EQ(StringToUtf8(GetDateEditMask()), "!99 lll 9999;1; ");
  EXPECT_EQ(StringToUtf8(GetDateEditFormat()), "dd MMM yyyy");
}

TEST_F(DxDateButtonLinkTimeTest, UnparsableTextBecomesTheFallbackDateOrIsRefused) {
  struct Case {
    TDateOnError onError;
    bool validation;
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
      if (Text == u"tomorrow") Date += 10;
      if (Text == u"today") {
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

TEST_F(DxDateButtonLinkTimeTest, CalendarPickKeepsTheTimeOfDayAndClearStoresNull) {
  auto* e = ShowOnNewHost<TdxInplaceDateEdit>();
  e->SetEditValue(Variant(kClockToday + 0.75));
  Pump();
  Key(VK_F4);
  ASSERT_TRUE(e->IsDroppedDown());
  Key(VK_RIGHT);
  Key(VK_RETURN);
  EXPECT_FALSE(e->IsDroppedDown());
  EXPECT_DOUBLE_EQ(e->GetDate(), kClockToday + 1.75);
  Key(VK_F4);
  ASSERT_TRUE(e->IsDroppedDown());
  TdxGridDatePopup* cal = e->Calendar();
  const RECT clear = cal->ClearButtonRect();
  Click(cal, (clear.left + clear.right) / 2, (clear.top + clear.bottom) / 2);
  EXPECT_FALSE(e->IsDroppedDown());
  EXPECT_DOUBLE_EQ(e->GetDate(), dxNullDate);
  EXPECT_EQ(Raw(e), "");
}

// --- Button editor ---

TEST_F(DxDateButtonLinkTimeTest, ANinthButtonIsRefused) {
  auto* e = ShowOnNewHost<TdxInplaceButtonEdit>();
  while (e->Buttons()->Count() < 8) e->Buttons()->Add();
  try {
    e->Buttons()->Add();
    FAIL() << "a ninth button was added";
  } catch (const Exception& ex) {
    EXPECT_EQ(StringToUtf8(ex.Message()), "Too many buttons ( >= 8)");
  }
  EXPECT_EQ(e->Buttons()->Count(), 8);
}

TEST_F(DxDateButtonLinkTimeTest, OneButtonLeftBecomesTheDefaultThatCtrlEnterClicks) {
  std::vector<int> clicked;
  auto* e = ShowOnNewHost<TdxInplaceButtonEdit>([&](TdxInplaceButtonEdit* b) {
    b->OnButtonClick = [&](TObject*, int Index) { clicked.push_back(Index); };
  });
  e->Buttons()->Add();
  e->Buttons()->Add();
  e->Buttons()->Delete(0);
  e->Buttons()->Delete(0);
  Pump();
  ASSERT_EQ(e->Buttons()->Count(), 1);
  EXPECT_TRUE(e->Buttons()->GetItem(0)->Default());
  Type("ab");
  Key(VK_RETURN, 2);
  EXPECT_EQ(clicked, std::vector<int>{0});
  EXPECT_EQ(StringToUtf8(e->Text()), "ab");  // the key leaves no character behind
}

TEST_F(DxDateButtonLinkTimeTest, HiddenButtonShiftsVisibleIndexesButClicksReportTheCollectionIndex) {
  std::vector<int> clicked;
  auto* e = ShowOnNewHost<TdxInplaceButtonEdit>([&](TdxInplaceButtonEdit* b) {
    b->OnButtonClick = [&](TObject*, int Index) { clicked.push_back(Index); };
  });
  e->Buttons()->Add();
  e->Buttons()->Add()->SetDefault(true);
  e->Buttons()->GetItem(0)->SetVisible(false);
  Pump();
  EXPECT_EQ(e->Buttons()->VisibleCount(), 2);
  EXPECT_EQ(e->Buttons()->VisibleIndexToIndex(0), 1);
  EXPECT_EQ(e->Buttons()->VisibleIndexToIndex(2), -1);
  e->ButtonClick(0);
  e->ButtonClick(1);
  Key(VK_RETURN, 2);
  EXPECT_EQ(clicked, (std::vector<int>{1, 2, 2}));
}

TEST_F(DxDateButtonLinkTimeTest, EditorStoredWithoutButtonsReadsBackWithNone) {
  TForm* f = MakeForm();
  auto* source = new TdxInplaceButtonEdit(f);
  source->Buttons()->Clear();
  TMemoryStream stream;
  WriteComponent(&stream, source);
  stream.SetPosition(0);
  auto* target = new TdxInplaceButtonEdit(f);
  ASSERT_EQ(target->Buttons()->Count(), 1);
  ReadComponent(&stream, target);
  EXPECT_EQ(target->Buttons()->Count(), 0);
}

// --- Link editor ---

TEST_F(DxDateButtonLinkTimeTest, LinkStartsWithTheShellUnlessBlankOrHandled) {
  std::vector<std::vector<std::string>> launched;
  SetShellLauncher([&](const std::vector<std::string>& argv) {
    launched.push_back(argv);
    return true;
  });
  auto* e = ShowOnNewHost<TdxInplaceHyperLinkEdit>();
  e->SetEditValue(Variant(String(u"   ")));
  Key(VK_RETURN, 2);
  EXPECT_TRUE(launched.empty());
  e->SetEditValue(Variant(String(u"https://example.org/a")));
  Key(VK_RETURN, 2);
  ASSERT_EQ(launched.size(), 1u);
  EXPECT_EQ(launched[0].back(), "https://example.org/a");
  EXPECT_EQ(StringToUtf8(e->Text()), "https://example.org/a");  // the key typed nothing
  int handled = 0;
  e->OnStartLink = [&](TObject*) { ++handled; };
  Key(VK_RETURN, 2);
  EXPECT_EQ(handled, 1);
  EXPECT_EQ(launched.size(), 1u);
}

// --- Time editor ---

TEST_F(DxDateButtonLinkTimeTest, TimeStepsTheSecondsButNeverAcrossMidnight) {
  struct Case {
    const char* start;
    double value;
    UINT key;
    const char* after;
  };
  const Case cases[] = {
      {"23:59:30", 23.0 / 24 + 59.0 / 1440 + 30.0 / 86400, VK_UP, "23:59:31"},
      {"23:59:59", 23.0 / 24 + 59.0 / 1440 + 59.0 / 86400, VK_UP, "23:59:59"},
      {"00:00:00", 0.0, VK_DOWN, "00:00:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    auto* e = ShowOnNewHost<TdxInplaceTimeEdit>();
    e->SetEditValue(Variant(kClockToday + c.value));
    Pump();
    EXPECT_EQ(Raw(e), c.start);
    Key(VK_END);  // the caret into the seconds
    Key(c.key);
    EXPECT_EQ(Raw(e), c.after);
  }
}

TEST_F(DxDateButtonLinkTimeTest, TimeEditingValueOfNullAndOfMidnightOfADay) {
  auto* e = ShowOnNewHost<TdxInplaceTimeEdit>();
  e->SetEditValue(Variant(kClockToday + 0.25));
  e->SetEditValue(Null());
  Variant v;
  e->GetEditingValue(v);
  EXPECT_EQ(v.Type(), varCurrency);
  EXPECT_EQ(v.AsDouble(), 0.0);
  e->SetEditValue(Variant(kClockToday + 0.25));
  e->SetEditValue(Variant(String()));
  e->GetEditingValue(v);
  EXPECT_EQ(v.Type(), varCurrency);
  e->SetEditValue(Variant(kClockToday));
  e->GetEditingValue(v);
  EXPECT_EQ(v.Type(), varDouble);
  EXPECT_DOUBLE_EQ(v.AsDouble(), kClockToday);
  // A date before day 0 keeps its day and its time.
  e->SetEditValue(Variant(-3.25));
  e->GetEditingValue(v);
  EXPECT_NEAR(v.AsDouble(), -3.25, 1e-9);
}

TEST_F(DxDateButtonLinkTimeTest, TimeHourSectionRefusesAnHourPast23) {
  auto* e = ShowOnNewHost<TdxInplaceTimeEdit>();
  Key(VK_HOME);
  Type("25");
  EXPECT_EQ(Raw(e).substr(0, 2), "20");
  Key(VK_HOME);
  Type("3");
  EXPECT_EQ(Raw(e).substr(0, 1), "2");  // only 0 to 2 in the hour's first digit
  Key(VK_HOME);
  Type("1965");
  EXPECT_EQ(Raw(e).substr(0, 5), "19:50");  // the minutes' first digit stops at 5
}

// --- Recently-used list ---

TEST_F(DxDateButtonLinkTimeTest, ValidatedTextsGoToTheTopOfTheListTrimmedToTheCount) {
  struct Case {
    int maxCount;
    std::vector<const char*> typed;
    std::vector<std::string> items;
  };
  const Case cases[] = {
      {3, {"d"}, {"d", "a", "b"}},
      {3, {"d", "b"}, {"b", "d", "a"}},
      {0, {"d", "e", "f"}, {"f", "e", "d", "a", "b", "c"}},
      {-4, {"d"}, {"d", "a", "b", "c"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.maxCount);
    auto* e = ShowOnNewHost<TdxInplaceMRUEdit>([&](TdxInplaceMRUEdit* m) {
      m->Items()->Add(u"a");
      m->Items()->Add(u"b");
      m->Items()->Add(u"c");
      m->SetMaxItemCount(c.maxCount);
    });
    EXPECT_GE(e->MaxItemCount(), 0);
    for (const char* t : c.typed) {
      Key(VK_HOME);
      Key(VK_END, 1);
      Type(t);
      Key(VK_RETURN);
    }
    std::vector<std::string> items;
    for (int i = 0; i < e->Items()->Count(); ++i) items.push_back(StringToUtf8(e->Items()->Strings(i)));
    EXPECT_EQ(items, c.items);
  }
}

TEST_F(DxDateButtonLinkTimeTest, CtrlEnterClicksTheEllipsisOnlyWhenShownAndEditable) {
  int clicks = 0;
  auto* e = ShowOnNewHost<TdxInplaceMRUEdit>(
      [&](TdxInplaceMRUEdit* m) { m->OnButtonClick = [&](TObject*) { ++clicks; }; });
  Key(VK_RETURN, 2);
  EXPECT_EQ(clicks, 1);
  e->SetShowEllipsis(false);
  Key(VK_RETURN, 2);
  EXPECT_EQ(clicks, 1);
  e->SetShowEllipsis(true);
  e->SetReadOnly(true);
  Key(VK_RETURN, 2);
  EXPECT_EQ(clicks, 1);
}

TEST_F(DxDateButtonLinkTimeTest, CtrlEnterClicksOnlyAVisibleDefaultButtonAlsoWithoutATextField) {
  std::vector<int> clicked;
  auto* e = ShowOnNewHost<TdxInplaceButtonEdit>([&](TdxInplaceButtonEdit* b) {
    b->OnButtonClick = [&](TObject*, int Index) { clicked.push_back(Index); };
    b->Buttons()->Add()->SetDefault(true);
    b->SetTextMode(2);
  });
  Key(VK_RETURN, 2);
  Type("x");
  EXPECT_EQ(clicked, std::vector<int>{1});
  EXPECT_EQ(StringToUtf8(e->Text()), "");  // nothing typed into a buttons-only editor
  e->Buttons()->GetItem(1)->SetVisible(false);
  Pump();
  Key(VK_RETURN, 2);
  EXPECT_EQ(clicked, std::vector<int>{1});
}

TEST_F(DxDateButtonLinkTimeTest, AClickOnAnInPlaceLinkStartsItAndTheLinkColourDraws) {
  std::vector<std::string> launched;
  SetShellLauncher([&](const std::vector<std::string>& argv) {
    launched.push_back(argv.back());
    return true;
  });
  auto* e = ShowOnNewHost<TdxInplaceHyperLinkEdit>(
      [](TdxInplaceHyperLinkEdit* h) { h->SetEditValue(Variant(String(u"http://example.org/WWWW"))); });
  const auto before = ClientPixels(e);
  e->SetLinkColor(clRed);
  const auto after = ClientPixels(e);
  auto count = [](const std::vector<COLORREF>& px, COLORREF c) {
    return std::count(px.begin(), px.end(), c);
  };
  EXPECT_EQ(count(before, RGB(255, 0, 0)), 0);
  EXPECT_GT(count(after, RGB(255, 0, 0)), 0);
  EXPECT_EQ(count(after, RGB(0, 0, 255)), 0);
  Click(e, 20, 8);
  ASSERT_EQ(launched.size(), 1u);
  EXPECT_EQ(launched[0], "http://example.org/WWWW");
}

TEST_F(DxDateButtonLinkTimeTest, TimeFormatChangedWhileShownKeepsTheTimeAndStepsMinutes) {
  auto* e = ShowOnNewHost<TdxInplaceTimeEdit>();
  e->SetEditValue(Variant(kClockToday + (13 * 3600 + 45 * 60 + 10) / 86400.0));
  Pump();
  e->SetTimeEditFormat(tfHourMin);
  Pump();
  EXPECT_EQ(Raw(e), "13:45");
  Key(VK_END);
  Key(VK_UP);
  EXPECT_EQ(Raw(e), "13:46");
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
  Key(VK_RETURN);
  ASSERT_EQ(e->Items()->Count(), 2);
  EXPECT_EQ(StringToUtf8(UpperCase(e->Items()->Strings(0))), "BETA");
  EXPECT_EQ(StringToUtf8(e->Items()->Strings(1)), "alpha");
}

}  // namespace
