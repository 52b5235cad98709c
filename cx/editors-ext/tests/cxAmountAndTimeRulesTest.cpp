// Borderline rules of the amount and time editors in English settings: what an empty amount shows
// and stores, amounts held within their bounds, an hour typed alone, and values the time editor
// cannot show.
#include <string>

#include "cx/editors-ext/cxCurrencyEdit.h"
#include "cx/editors-ext/cxTimeEdit.h"
#include "cx/editors-ext/tests/cxLocaleTestFixture.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/DateTime.h"
#include "platform/win/Input.h"

// Checks what the amount and time editors show and store at the edges of their rules. SetUp()
// shows one form with a spare currency edit, other_, whose only task is to take the focus away
// from the edit under test, so that its entry is completed. Display texts are asked from the
// properties through Shown(), without reading a window, and the last test needs no edit at all.
class CxAmountAndTimeRulesTest : public CxLocaleControlsTest {
 protected:
  CxAmountAndTimeRulesTest() : CxLocaleControlsTest("en-US") {}
  void SetUp() override {
    CxLocaleControlsTest::SetUp();
    form_ = MakeForm(100, 100, 400, 200);
    other_ = Add<TcxCurrencyEdit>(form_, 10, 100, 120, 21);
    form_->Show();
    Pump();
  }
  // The edit takes AText as if typed while focused, then loses the focus.
  void EnterAndLeave(TcxCustomTextEdit* AEdit, const String& AText) {
    AEdit->SetFocus();
    Pump();
    AEdit->SetText(AText);
    // The text was set by code and not by keys, so the modified flag is set by hand to stand for
    // the user's typing.
    AEdit->SetModified(true);
    other_->SetFocus();
    Pump();
  }
  // Asks for the text of a value as a focused or an unfocused edit would show it. UTF-8 lets the
  // tests compare it with plain literals. An exception from PrepareDisplayValue passes through to
  // the caller, which the array case below relies on.
  static std::string Shown(TcxCustomEditProperties* AProperties, const Variant& AValue, bool AFocused) {
    Variant display;
    AProperties->PrepareDisplayValue(AValue, display, AFocused);
    return StringToUtf8(VarToStr(display));
  }

  TForm* form_ = nullptr;
  TcxCurrencyEdit* other_ = nullptr;
};

TEST_F(CxAmountAndTimeRulesTest, AnEmptyAmountShowsAndStoresWhatNullableAndNullStringSay) {
  struct Case {
    bool Nullable;
    const char16_t* NullString;
    const char16_t* Typed;
    const char* ShownForNull;
    bool StoresNull;
  };
  // With Nullable off the null string has no effect on the result: both the empty text and n/a
  // store 0, and Null is shown as 0.
  const Case cases[] = {
      {true, u"", u"", "", true},
      {true, u"n/a", u"n/a", "n/a", true},
      {false, u"", u"", "0", false},
      {false, u"n/a", u"n/a", "0", false},
  };
  auto* edit = Add<TcxCurrencyEdit>(form_, 10, 10, 120, 21);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("nullable ") + (c.Nullable ? "yes" : "no") + ", null string '" +
                 StringToUtf8(c.NullString) + "'");
    edit->ActiveProperties()->SetNullable(c.Nullable);
    edit->ActiveProperties()->SetNullString(c.NullString);
    EXPECT_EQ(Shown(edit->ActiveProperties(), Null(), false), c.ShownForNull);
    // The same edit serves every case, so it is reset to 5, which is neither Null nor 0; a result
    // left from the case before cannot pass as a new one.
    edit->SetEditValue(Variant(5.0));
    EnterAndLeave(edit, c.Typed);
    if (c.StoresNull)
      EXPECT_TRUE(VarIsNull(edit->EditValue())) << StringToUtf8(VarToStr(edit->EditValue()));
    else
      EXPECT_EQ(edit->EditValue(), Variant(0.0)) << StringToUtf8(VarToStr(edit->EditValue()));
    // Value() reads 0 for Null as well, so only EditValue() can tell the two apart.
    EXPECT_EQ(edit->Value(), 0.0);
  }
}

TEST_F(CxAmountAndTimeRulesTest, AnAmountSetOutsideItsBoundsStoresTheNearerBound) {
  auto* edit = Add<TcxCurrencyEdit>(form_, 10, 10, 120, 21);
  edit->ActiveProperties()->SetMinValue(10);
  edit->ActiveProperties()->SetMaxValue(100);
  // 150 is lowered to 100 and -5 raised to 10, while 42.5 and the bound 100 itself stay as given.
  const std::pair<double, double> cases[] = {{150, 100}, {-5, 10}, {42.5, 42.5}, {100, 100}};
  for (auto [given, stored] : cases) {
    edit->SetValue(given);
    EXPECT_EQ(edit->Value(), stored) << "given " << given;
  }
  // With both bounds at 0 there is no limit, so -1e6 is stored unchanged and not pulled to 0.
  edit->ActiveProperties()->SetMinValue(0);
  edit->ActiveProperties()->SetMaxValue(0);
  edit->SetValue(-1e6);
  EXPECT_EQ(edit->Value(), -1e6) << "equal bounds hold nothing back";
}

TEST_F(CxAmountAndTimeRulesTest, AnHourTypedAloneIsThatHourSharp) {
  auto* edit = Add<TcxTimeEdit>(form_, 10, 10, 120, 21);
  edit->ActiveProperties()->SetTimeFormat(tfHour);
  edit->SetFocus();
  Pump();
  Key(VK_HOME);
  Key('0');
  Key('7');
  EXPECT_EQ(StringToUtf8(edit->Text()), "07");
  other_->SetFocus();
  Pump();
  // No minutes were typed or shown, and none are stored: the result is 7:00 exactly.
  EXPECT_NEAR(edit->Time(), EncodeTime(7, 0, 0, 0), 1e-9);

  edit->ActiveProperties()->SetUse24HourFormat(false);
  edit->SetTime(EncodeTime(19, 0, 0, 0));
  edit->SetFocus();
  Pump();
  EXPECT_EQ(StringToUtf8(edit->Text()), "07 PM") << "the twelve-hour form keeps the half of the day";
  // Leaving without typing must not turn the shown 07 into seven in the morning; the time stays
  // 19:00.
  other_->SetFocus();
  Pump();
  EXPECT_NEAR(edit->Time(), EncodeTime(19, 0, 0, 0), 1e-9);
}

TEST_F(CxAmountAndTimeRulesTest, TimeTextsOfValuesTheEditorCannotReadAsATime) {
  TcxTimeEditProperties properties(nullptr);
  EXPECT_EQ(Shown(&properties, Null(), true), "00:00:00") << "focused, no value is midnight";
  EXPECT_EQ(Shown(&properties, Null(), false), "");
  // The expected text comes from TimeToStr, so it follows the regional settings instead of a fixed
  // spelling.
  EXPECT_EQ(Shown(&properties, Variant(EncodeTime(14, 5, 0, 0)), false), StringToUtf8(TimeToStr(EncodeTime(14, 5, 0, 0))));
  try {
    Shown(&properties, VarArrayOf({Variant(1), Variant(2)}), false);
    // Reached only if no exception was thrown; the failure is recorded here because the catch
    // block would then be skipped.
    ADD_FAILURE() << "an array is no time";
  } catch (const Exception& E) {
    EXPECT_EQ(StringToUtf8(E.Message()), "Could not convert to time");
  }
  Variant text(String(u"no time at all"));
  // Text that is no time is reported through the return value here, not by an exception as for the
  // array.
  EXPECT_FALSE(properties.IsEditValueValid(text, false));
}
