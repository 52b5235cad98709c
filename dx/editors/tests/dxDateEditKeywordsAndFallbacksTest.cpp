// The date editor's reading of typed text: the keywords with their day offsets, the locale's dotted
// dates, the mask built from a short date format, and what becomes of text that does not parse
// (the fallback date, the refusal, the owner's say), typed and validated as a user does.
#include <cmath>

#include "dx/editors/dxDateEdit.h"
#include "dx/editors/dxDateRoutines.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/tests/LocaleTestSupport.h"

namespace {

// Wednesday, 14 February 2024, 10:30.
const TDateTime kDateKwToday = EncodeDate(2024, 2, 14);
// A TDateTime counts days, so 10:30 is 10.5 / 24 = 0.4375. The fraction is what tells "now" from
// "today" in the results.
const TDateTime kDateKwNow = kDateKwToday + 0.4375;

// Checks how typed text becomes a date, with the clock held at one Wednesday morning so that
// relative words have fixed answers. Some tests call ParseDateText directly; others type into a
// shown editor and validate with Enter, which adds the fallback date, the refusal and the owner's
// handler. A refusal shows in exceptions_ and Beeps(), an accepted text in the editor's date and
// its rewritten text.
class DxDateEditKeywords : public DxEditorsTest {
 protected:
  // The base set-up runs first, since clock_ is inherited from it.
  void SetUp() override {
    DxEditorsTest::SetUp();
    clock_->SetNow(kDateKwNow);
  }
  // SetUp is handed to ShowOnNewHost and so configures the editor before anything is typed. Type
  // and Key name no target: the text reaches the editor because it has the focus once shown.
  TdxInplaceDateEdit* TypeAndValidate(const char* Text,
                                      const std::function<void(TdxInplaceDateEdit*)>& SetUp = nullptr) {
    auto* edit = ShowOnNewHost<TdxInplaceDateEdit>(SetUp);
    Type(Text);
    Key(VK_RETURN);
    return edit;
  }
  // A member, so en-US is in force before SetUp runs and stays so for the whole test.
  LocaleScope locale_{"en-US"};
};

TEST_F(DxDateEditKeywords, KeywordsAtTheStartOfTheTextGiveTheirDates) {
  struct Row {
    const char* text;
    TDateTime date;
  };
  const TDateTime t = kDateKwToday;
  // Weekday names look forward from Wednesday the 14th: Sunday is 4 days on, Tuesday 6. "first"
  // and "seventh" stay inside the current week, 11 to 17 February, so "first" lies in the past. An
  // offset that cannot be read is dropped and the keyword still counts.
  const Row rows[] = {
      {"today", t},
      {"ToDaY", t},
      {"yesterday", t - 1},
      {"TOMORROW", t + 1},
      {"sunday", EncodeDate(2024, 2, 18)},
      {"wednesday", t},  // today counts as the next Wednesday
      {"Thursday", t + 1},
      {"tuesday", EncodeDate(2024, 2, 20)},
      {"first", EncodeDate(2024, 2, 11)},  // weeks start on Sunday here, whatever the locale says
      {"seventh", EncodeDate(2024, 2, 17)},
      {"bom", EncodeDate(2024, 2, 1)},
      {"eom", EncodeDate(2024, 2, 29)},
      {"now", kDateKwNow},
      {"nowhere", kDateKwNow},  // only the start is compared
      {"today+3", t + 3},
      {"today - 2", t - 2},
      {"today+  10", t + 10},
      {"  eom-1", EncodeDate(2024, 2, 28)},
      {"today+", t},     // a lone sign
      {"today+x", t},    // not a whole number
      {"today+1.5", t},  // not a whole number
      {"today 3", t},    // no sign
      {"sunday+7", EncodeDate(2024, 2, 25)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    // No row expects -1, so a parse that reports success without writing a date fails.
    TDateTime date = -1;
    ASSERT_TRUE(ParseDateText(Utf8ToString(row.text), date));
    EXPECT_NEAR(date, row.date, 1e-9);
  }
}

TEST_F(DxDateEditKeywords, TextThatIsNoKeywordAndNoDateLeavesTheDate) {
  // A keyword must be complete and stand at the start, apart from leading blanks: "sun" is too
  // short and "x today" begins with something else.
  for (const char* text : {"tod", "sun", "", "   ", "2024 today", "x today"}) {
    SCOPED_TRACE(text);
    // An arbitrary marker: a failed parse must leave the caller's variable as it was.
    TDateTime date = 123;
    EXPECT_FALSE(ParseDateText(Utf8ToString(text), date));
    EXPECT_EQ(date, 123);
  }
}

TEST_F(DxDateEditKeywords, KeywordsTypedIntoTheEditorAreStoredAsDates) {
  TdxInplaceDateEdit* edit = TypeAndValidate("eom+1");
  // The end of February 2024 is the 29th, and one day more crosses into March.
  EXPECT_EQ(edit->GetDate(), EncodeDate(2024, 3, 1));
  EXPECT_EQ(edit->Text(), DateToLocaleText(EncodeDate(2024, 3, 1)));
  EXPECT_TRUE(exceptions_.empty());
}

TEST_F(DxDateEditKeywords, TwoDotsOfADottedLocaleAreReadAsSeparators) {
  LocaleScope ru{"ru-RU"};
  TDateTime date = 0;
  // Day first in this locale: 1 February, not 2 January.
  ASSERT_TRUE(ParseDateText(u"1.2.2024", date));
  EXPECT_EQ(date, EncodeDate(2024, 2, 1));
  ASSERT_TRUE(ParseDateText(u"today.", date));  // the dot is taken out before the keywords
  EXPECT_EQ(date, kDateKwToday);
}

TEST_F(DxDateEditKeywords, MaskAndFormatFollowTheShortDateFormat) {
  struct Row {
    const char* shortDate;
    const char* mask;
    const char* format;
  };
  // Day and month always get two places, so "d.M.yy" gives the mask 99.99.99 and the format
  // dd.MM.yy, while the year keeps its own length. A month written as a name becomes three
  // letters, lll in the mask and MMM in the format.
  const Row rows[] = {
      {"dd.MM.yyyy", "!99.99.9999;1; ", "dd.MM.yyyy"},
      {"d.M.yy", "!99.99.99;1; ", "dd.MM.yy"},
      {"M/d/yyyy", "!99/99/9999;1; ", "MM/dd/yyyy"},
      {"yyyy-MM-dd", "!9999-99-99;1; ", "yyyy-MM-dd"},
      {"d MMMM yyyy", "!99 lll 9999;1; ", "dd MMM yyyy"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.shortDate);
    TFormatSettings fs = FormatSettings();
    fs.ShortDateFormat = Utf8ToString(row.shortDate);
    SetFormatSettings(fs);
    EXPECT_EQ(StringToUtf8(GetDateEditMask()), row.mask);
    EXPECT_EQ(StringToUtf8(GetDateEditFormat()), row.format);
  }
}

TEST_F(DxDateEditKeywords, AMaskedEditorShowsTwoDigitDayAndMonthOfAShortFormat) {
  TFormatSettings fs = LocaleFormatSettings("ru-RU");
  fs.ShortDateFormat = u"d.M.yy";
  // Set before the editor is made, so that its mask is built from the changed format.
  SetFormatSettings(fs);
  auto* edit = ShowOnNewHost<TdxInplaceDateEdit>([](TdxInplaceDateEdit* e) { e->SetUseEditMask(true); });
  edit->SetEditValue(Variant(EncodeDate(2024, 3, 5)));
  Pump();
  EXPECT_EQ(StringToUtf8(edit->Text()), "05.03.24");
  EXPECT_EQ(StringToUtf8(edit->EditMask()), "!99.99.99;1; ");
}

TEST_F(DxDateEditKeywords, UnparsableTextBecomesTheFallbackDate) {
  TdxInplaceDateEdit* toToday = TypeAndValidate("garbage", [](TdxInplaceDateEdit* e) { e->DateOnError = deToday; });
  // The bare day, without the 10:30 the clock shows.
  EXPECT_EQ(toToday->GetDate(), kDateKwToday);
  EXPECT_EQ(toToday->Text(), DateToLocaleText(kDateKwToday));

  // With DateOnError left as it is, the fallback is the null date and the text is emptied.
  TdxInplaceDateEdit* toNull = TypeAndValidate("garbage");
  EXPECT_EQ(toNull->GetDate(), dxNullDate);
  EXPECT_EQ(StringToUtf8(toNull->Text()), "");
  Variant v;
  toNull->GetEditingValue(v);
  EXPECT_TRUE(VarIsNull(v));
  EXPECT_TRUE(exceptions_.empty());
  EXPECT_EQ(Beeps(), 0);
}

TEST_F(DxDateEditKeywords, ValidationRefusesUnparsableTextAndKeepsItForCorrection) {
  TdxInplaceDateEdit* edit = TypeAndValidate("31 febtember", [](TdxInplaceDateEdit* e) { e->DateValidation = true; });
  // An ASSERT, because the next line reads the first element.
  ASSERT_EQ(exceptions_.size(), 1u);
  EXPECT_EQ(exceptions_[0], "Invalid Date");
  EXPECT_EQ(Beeps(), 1);
  EXPECT_EQ(StringToUtf8(edit->Text()), "31 febtember");
  EXPECT_TRUE(edit->Focused());
  EXPECT_EQ(edit->GetDate(), dxNullDate);

  // Corrected, the same key takes it.
  Key(VK_HOME);
  // Selects from the start to the end, so that the new word replaces the refused text instead of
  // joining it.
  Key(VK_END, 1);
  Type("tomorrow");
  Key(VK_RETURN);
  // Still the one from the first attempt: the corrected text raised nothing.
  EXPECT_EQ(exceptions_.size(), 1u);
  EXPECT_EQ(edit->GetDate(), kDateKwToday + 1);
}

TEST_F(DxDateEditKeywords, TheOwnerDecidesOverTypedText) {
  struct Row {
    const char* name;
    bool validation;
    const char* typed;
    bool refuse;       // the handler sets the error
    bool replace;      // the handler gives its own date
    int calls;         // handler runs expected
    bool raised;
    TDateTime stored;  // the date kept afterwards
  };
  const TDateTime t = kDateKwToday;
  // The handler runs for good text only under validation, and for bad text either way. In the
  // first row it would refuse and replace, yet "today" is stored because it is never asked. Where
  // it gives its own date, that is 14 February plus 100 days, 24 May 2024. After a refusal the
  // date stays null, as nothing was loaded before.
  const Row rows[] = {
      {"good text, no validation: the handler is not asked", false, "today", true, true, 0, false, t},
      {"good text under validation: the handler changes it", true, "today", false, true, 1, false, t + 100},
      {"good text under validation: the handler refuses it", true, "today", true, false, 1, true, dxNullDate},
      {"bad text, no validation: the handler accepts its own date", false, "nonsense", false, true, 1, false, t + 100},
      {"bad text, no validation: the handler asks for the error", false, "nonsense", true, false, 1, true,
       dxNullDate},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The list is shared by the whole test, while the counts below are for one row.
    exceptions_.clear();
    int calls = 0;
    String seenText;
    TdxInplaceDateEdit* edit = TypeAndValidate(row.typed, [&](TdxInplaceDateEdit* e) {
      e->DateValidation = row.validation;
      e->OnDateValidateInput = [&, row](TObject*, const String& Text, TDateTime& Date, String& Message, bool& Error) {
        ++calls;
        seenText = Text;
        if (row.replace) Date = kDateKwToday + 100;
        if (row.refuse) {
          Error = true;
          Message = u"Not that day";
        } else {
          // Written on this branch too, so the outcome does not depend on what Error held on
          // entry.
          Error = false;
        }
      };
    });
    EXPECT_EQ(calls, row.calls);
    if (row.calls) {
      EXPECT_EQ(StringToUtf8(seenText), row.typed);
    }
    EXPECT_EQ(exceptions_.size(), row.raised ? 1u : 0u);
    if (row.raised && !exceptions_.empty()) {
      EXPECT_EQ(exceptions_[0], "Not that day");
    }
    EXPECT_EQ(edit->GetDate(), row.stored);
    // Frees the host, and the editor with it, while calls and seenText still exist: the handler
    // holds references to both.
    FreeForm(GetParentForm(shownHost_));
  }
}

TEST_F(DxDateEditKeywords, AnEditorClosedByItsHostDropsBadTextWithoutComplaint) {
  auto* edit = ShowOnNewHost<TdxInplaceDateEdit>([](TdxInplaceDateEdit* e) { e->DateValidation = true; });
  edit->SetEditValue(Variant(kDateKwToday));
  edit->SetActive(true);
  Type("x");
  // Tells the editor it is being closed. The same DateValidation raises "Invalid Date" for bad
  // text when Enter is pressed, but here the text is just emptied.
  edit->SetHiding(true);
  EXPECT_NO_THROW(edit->ValidateEdit());
  EXPECT_EQ(StringToUtf8(edit->Text()), "");
  EXPECT_EQ(Beeps(), 0);
}

TEST_F(DxDateEditKeywords, ASetDateAfterTypingShowsTheCanonicalText) {
  auto* edit = ShowOnNewHost<TdxInplaceDateEdit>();
  edit->SetDate(kDateKwToday);
  Pump();
  Key(VK_END);
  // A trailing blank marks the text as edited without changing the date it stands for.
  Type(" ");
  ASSERT_TRUE(edit->TextEdited());
  int changes = 0;
  edit->OnEditDateChange = [&](TObject*) { ++changes; };
  // Setting the date already held must still rewrite the text, though it reports no change.
  edit->SetDate(kDateKwToday);
  EXPECT_EQ(edit->Text(), DateToLocaleText(kDateKwToday));
  EXPECT_FALSE(edit->TextEdited());
  EXPECT_EQ(changes, 0);  // the same date: no change to tell
  edit->SetDate(kDateKwToday + 1);
  EXPECT_EQ(changes, 1);
}

}  // namespace
