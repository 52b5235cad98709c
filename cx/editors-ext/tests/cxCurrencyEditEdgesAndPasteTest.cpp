// A currency edit on a shown form: amounts at their edges typed and shown in each locale, texts
// pasted with the keys (a 10,000-character one, one beyond the range of doubles), and read-only from
// each source against every key that edits.
#include <gtest/gtest.h>

#include <cfloat>
#include <cstdio>
#include <string>

#include "cx/editors-ext/cxCurrencyEdit.h"
#include "cx/editors-ext/tests/cxLocaleTestFixture.h"
#include "platform/forms/Clipboard.h"

namespace {

// Puts amounts and pasted texts into a currency edit on a shown form and checks that what it
// stores is neither rounded nor replaced by what it displays. A case starts with ShowEdit, sends
// keys through the message queue, and usually reads the value after Leave, because leaving is when
// a focused text could be written back. Stored turns values into exact text for these comparisons.
// The clipboard and the locale are shared state, so a case sets them before the keys that depend
// on them.
constexpr UINT kShift = 1, kCtrl = 2;  // modifier bits of a simulated key press

// Seventeen significant digits tell any two different doubles apart, so equal texts mean an
// unchanged amount: 0.1 + 0.2 gives 0.30000000000000004, not 0.3. A string value gets the prefix
// "text ", so the string 12.5 cannot pass for the number.
std::string Stored(const Variant& AValue) {
  if (VarIsNull(AValue)) return "Null";
  if (VarIsStr(AValue)) return "text " + StringToUtf8(VarToStr(AValue));
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.17g", AValue.AsDouble());
  return buffer;
}

class CxCurrencyEditEdgesAndPasteTest : public CxShownEditTest<TcxCurrencyEdit> {
 protected:
  CxCurrencyEditEdgesAndPasteTest() : CxShownEditTest({.formHeight = 200, .editWidth = 300, .other = {10, 60}}) {}
};

TEST_F(CxCurrencyEditEdgesAndPasteTest, AmountsAtTheirEdgesSurviveBeingFocusedAndLeft) {
  struct Case {
    const char* name;
    double value;
  };
  const Case cases[] = {
      {"negative", -1234.5}, {"zero", 0}, {"the largest double", DBL_MAX}, {"the most negative", -DBL_MAX},
      {"tiny", 5e-300}, {"0.1 + 0.2, more than 15 digits", 0.1 + 0.2},
  };
  for (const char* locale : {"en-US", "ru-RU"}) {
    SetLocale(locale);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(locale) + ", " + c.name);
      ShowEdit(Variant(c.value));
      Leave();
      // If leaving parsed the displayed text back into the value, 5e-300 would come back as 0 and
      // 0.1 + 0.2 as a shorter number.
      EXPECT_EQ(Stored(edit_->EditValue()), Stored(Variant(c.value))) << "focused and left untouched";
      EXPECT_FALSE(edit_->Text().empty()) << "an amount is shown";
    }
  }
}

TEST_F(CxCurrencyEditEdgesAndPasteTest, APastedTextThatIsNoAmountIsTakenBackWithEitherPasteKey) {
  struct Case {
    const char* name;
    String clip;
  };
  const Case cases[] = {
      {"10,000 digits", String(10000, u'1')},
      {"beyond the doubles", u"1e400"},
      {"letters", u"abc"},
  };
  for (const auto& [keys, modifiers] : {std::pair<UINT, UINT>{'V', kCtrl}, {VK_INSERT, kShift}}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (keys == 'V' ? " with Ctrl+V" : " with Shift+Ins"));
      ShowEdit(Variant(12.5));
      Clipboard()->SetAsText(c.clip);
      // Home and then Shift+End select the whole text, so a paste that got through would replace
      // 12.5 instead of adding to it.
      Key(VK_HOME);
      Key(VK_END, kShift);
      Key(keys, modifiers);
      // Checked before Leave as well, since the refused text has to be gone while the edit still
      // has the focus.
      EXPECT_EQ(StringToUtf8(edit_->Text()), "12.5");
      Leave();
      EXPECT_EQ(Stored(edit_->EditValue()), Stored(Variant(12.5)));
    }
  }
  ShowEdit(Variant(12.5));
  Clipboard()->SetAsText(u"7");
  // End drops the selection and puts the caret after "12.5", so the pasted 7 is appended and gives
  // 12.57.
  Key(VK_END);
  Key('V', kCtrl);
  Leave();
  EXPECT_EQ(Stored(edit_->EditValue()), Stored(Variant(12.57))) << "an amount is pasted";
}

TEST_F(CxCurrencyEditEdgesAndPasteTest, ReadOnlyFromEachSourceRefusesEveryEditingKey) {
  for (const bool beforeShow : {true, false}) {
    SCOPED_TRACE(beforeShow ? "read-only before Show" : "made read-only while focused");
    ShowEdit(Variant(12.5), beforeShow);
    // The second round changes the setting on an edit that already has the focus, so the keys
    // below must obey the new setting without a new entry.
    if (!beforeShow) edit_->Properties()->SetReadOnly(true);
    Pump();
    Clipboard()->SetAsText(u"99");
    Key(VK_HOME);
    Key(VK_END, kShift);
    Key('X', kCtrl);
    Key(VK_DELETE);
    Key(VK_DELETE, kShift);
    Key('V', kCtrl);
    Key(VK_INSERT, kShift);
    Key(VK_BACK);
    Key('Z', kCtrl);
    SimulateText(u"5");
    Pump();
    EXPECT_EQ(StringToUtf8(edit_->Text()), "12.5");
    Leave();
    EXPECT_EQ(Stored(edit_->EditValue()), Stored(Variant(12.5)));
  }
}

TEST_F(CxCurrencyEditEdgesAndPasteTest, AnUnfocusedAmountFollowsARegionalChangeWhileShown) {
  ShowEdit(Variant(-1234.5));
  Leave();
  const String english = edit_->Text();
  SetLocale("ru-RU");
  Pump();
  const String russian = edit_->Text();
  EXPECT_NE(StringToUtf8(russian), StringToUtf8(english));
  // The Russian thousand separator is the no-break space U+00A0, so an ordinary space in the text
  // would not match.
  EXPECT_NE(russian.find(u"1\u00A0234,50"), String::npos) << StringToUtf8(russian);
  EXPECT_NE(russian.find(u"\u0440."), String::npos) << "the rouble sign: " << StringToUtf8(russian);
  Focus(edit_);
  // The focused text has no currency sign, no grouping and no padded zero: 1 234,50 becomes
  // 1234,5.
  EXPECT_EQ(StringToUtf8(edit_->Text()), "-1234,5");
  SetLocale("en-US");
  Pump();
  EXPECT_EQ(StringToUtf8(edit_->Text()), "-1234.5") << "the focused number in the new separator";
  Leave();
  EXPECT_EQ(Stored(edit_->EditValue()), Stored(Variant(-1234.5)));
  EXPECT_EQ(StringToUtf8(edit_->Text()), StringToUtf8(english));
  EXPECT_FALSE(edit_->Properties()->IsDisplayFormatStored()) << "the format still follows the settings";
}

}  // namespace
