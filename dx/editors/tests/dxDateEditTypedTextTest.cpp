// The date editor reading what a user types (keywords with day offsets, dotted dates), its
// fallback and refusal of text that does not parse, and its mask built from the short date format.
#include <gtest/gtest.h>

#include "dx/editors/dxDateEdit.h"
#include "dx/editors/tests/dxEditorsLocaleTestSupport.h"
#include "platform/rtl/DateTime.h"
#include "platform/win/Focus.h"

namespace date_edit_typed {

class DxDateEditTypedTextTest : public DxEditorsLocaleTest {
 protected:
  // Adapts a set-up function that takes a reference to the pointer the host helper passes, and
  // lets a test give none.
  TdxInplaceDateEdit* ShowDate(const std::function<void(TdxInplaceDateEdit&)>& SetUp = nullptr) {
    return ShowOnNewHost<TdxInplaceDateEdit>([&](TdxInplaceDateEdit* e) {
      if (SetUp) SetUp(*e);
    });
  }
  static void TypeAndEnter(const char* Text) {
    // Selects the whole text, so what is typed next replaces the old content instead of being
    // added to it.
    Key('A', 2);
    Type(Text);
    Key(VK_RETURN);
  }
  static TDateTime Today() { return Date(); }
};

// The keyword is matched at the start in any letter case, and a signed whole number after it moves
// the date by days. What cannot be read as such an offset is ignored and the keyword still counts:
// "today+", "today + x" and "today 5" all give today. "NOWhere" matches as "now" and brings the
// time along.
TEST_F(DxDateEditTypedTextTest, KeywordsAndDayOffsetsAreReadFromTheStartOfTheText) {
  struct Case {
    const char* typed;
    double days;  // from today; NaN: null
    bool withTime;
  };
  const Case cases[] = {
      {"today", 0, false},        {"ToDaY", 0, false},       {"yesterday", -1, false}, {"tomorrow", 1, false},
      {"today+3", 3, false},      {"today - 2", -2, false},  {"TODAY +  10", 10, false}, {"today+", 0, false},
      {"today + x", 0, false},    {"today 5", 0, false},     {"NOWhere", 0, true},      {"eom-1", -1000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    auto* edit = ShowDate();
    TypeAndEnter(c.typed);
    ASSERT_TRUE(exceptions_.empty()) << exceptions_.front();
    // The value -1000 marks the end-of-month row, whose distance from today depends on the current
    // month. In February 2024, for example, "eom-1" would be 29 - 1 = 28 February.
    if (c.days == -1000) {
      Word y, m, d;
      DecodeDate(Today(), y, m, d);
      EXPECT_EQ(edit->GetDate(), EncodeDate(y, m, DaysInAMonth(y, m)) - 1);
    } else if (c.withTime) {
      // Now() is read after Enter, so this holds as long as the clock does not move between the
      // two.
      EXPECT_DOUBLE_EQ(edit->GetDate(), Now());
    } else {
      EXPECT_EQ(edit->GetDate(), Today() + c.days);
    }
  }
}

// "tod" is just part of a keyword and "the today" does not begin with one, so neither is read as a
// date.
TEST_F(DxDateEditTypedTextTest, TextThatDoesNotParseBecomesTheFallbackDate) {
  struct Case {
    const char* typed;
    TDateOnError onError;
  };
  for (const Case& c : {Case{"tod", deNull}, Case{"the today", deNull}, Case{"tod", deToday}, Case{"xyz", deToday}}) {
    SCOPED_TRACE(std::string(c.typed) + (c.onError == deNull ? " null" : " today"));
    auto* edit = ShowDate([&](TdxInplaceDateEdit& e) {
      e.DateOnError = c.onError;
      // An old date that is neither null nor today, so keeping it by mistake could not pass for
      // the fallback.
      e.SetEditValue(Variant(EncodeDate(2020, 1, 2)));
    });
    TypeAndEnter(c.typed);
    EXPECT_TRUE(exceptions_.empty());
    Variant value;
    edit->GetEditingValue(value);
    if (c.onError == deNull) {
      EXPECT_TRUE(VarIsNull(value));
      EXPECT_EQ(edit->GetEditText(), u"");
    } else {
      EXPECT_EQ(edit->GetDate(), Today());
      EXPECT_EQ(edit->GetEditText(), DateToEditText(false, Today()));
    }
  }
}

// Refusal has to hold the user in the cell: one message, one beep, focus and text unchanged, and
// the Down key not passed on to the host.
TEST_F(DxDateEditTypedTextTest, DateValidationRefusesTheTextAndKeepsItForCorrection) {
  auto* edit = ShowDate([](TdxInplaceDateEdit& e) { e.DateValidation = true; });
  // Beeps are compared with the count so far, and the host's key list is emptied, so that just the
  // effects of this Down are measured.
  const int beeps = Beeps();
  shownHost_->KeysHandedOver.clear();
  Type("31.02.x");
  Key(VK_DOWN);
  ASSERT_EQ(exceptions_.size(), 1u);
  EXPECT_EQ(exceptions_[0], "Invalid Date");
  EXPECT_EQ(Beeps() - beeps, 1);
  EXPECT_EQ(GetFocus(), edit->Handle());
  EXPECT_EQ(edit->GetEditText(), u"31.02.x");
  EXPECT_TRUE(shownHost_->KeysHandedOver.empty()) << "the host's key does not leave the cell";
}

TEST_F(DxDateEditTypedTextTest, TheValidationHandlerSeesGoodTextAndMayChangeOrRefuseIt) {
  struct Seen {
    String text;
    TDateTime date = 0;
    // The error flag starts as true, so finding it false later proves that the handler ran and was
    // given false.
    bool error = true;
  } seen;
  auto* edit = ShowDate([&](TdxInplaceDateEdit& e) {
    e.DateValidation = true;
    e.OnDateValidateInput = [&](TObject*, const String& Text, TDateTime& Date, String& Message, bool& Error) {
      // Recorded before Date is changed, so seen.date is the parsed date while the editor ends up
      // with seven days more.
      seen = Seen{Text, Date, Error};
      if (Text == u"today") Date += 7;
      if (Text == u"yesterday") {
        Message = u"No past dates";
        Error = true;
      }
    };
  });
  TypeAndEnter("today");
  EXPECT_EQ(seen.text, u"today");
  EXPECT_EQ(seen.date, Today());
  EXPECT_FALSE(seen.error) << "good text under DateValidation";
  EXPECT_EQ(edit->GetDate(), Today() + 7);
  TypeAndEnter("yesterday");
  ASSERT_EQ(exceptions_.size(), 1u);
  EXPECT_EQ(exceptions_[0], "No past dates");
}

TEST_F(DxDateEditTypedTextTest, ADateTypedWithTheLocalesDotsIsRead) {
  auto* edit = ShowDate();
  TypeAndEnter("05.03.2025");
  EXPECT_EQ(edit->GetDate(), EncodeDate(2025, 3, 5));
}

// Single-letter day and month are widened to two digits, since a mask has fixed places. The digits
// 120426 fill it as 12.04.26, and the two-digit year is read as 2026.
TEST_F(DxDateEditTypedTextTest, TheMaskOfAShortDayAndMonthFormatShowsTwoDigits) {
  TFormatSettings settings = FormatSettings();
  settings.ShortDateFormat = u"d.M.yy";
  settings.DateSeparator = u'.';
  // Put in force before the editor exists, so the mask is built from this format when it is
  // switched on.
  SetFormatSettings(settings);
  auto* edit = ShowDate([](TdxInplaceDateEdit& e) {
    e.SetUseEditMask(true);
    e.SetEditValue(Variant(EncodeDate(2025, 3, 5)));
  });
  EXPECT_EQ(edit->EditMask(), u"!99.99.99;1; ");
  EXPECT_EQ(edit->GetEditText(), u"05.03.25");
  Key(VK_HOME);
  Type("120426");
  Key(VK_RETURN);
  EXPECT_TRUE(exceptions_.empty());
  EXPECT_EQ(edit->GetDate(), EncodeDate(2026, 4, 12));
  String text;
  Key('A', 2);
  Key(VK_DELETE);
  edit->GetEditingText(text);
  EXPECT_EQ(text, u"") << "the empty mask is an empty text";
}

}  // namespace date_edit_typed
