// What a key typed into the calc edit does to its text: the candidate text must stay a number within
// the precision, an exponent only where it makes one, and either point becomes the locale's
// decimal separator.
#include <string>

#include "cx/editors-ext/cxCalc.h"
#include "cx/editors-ext/tests/cxLocaleTestFixture.h"

class CxCalcEditTypingRulesTest : public CxLocaleControlsTest {
 protected:
  CxCalcEditTypingRulesTest() : CxLocaleControlsTest("en-US") {}
  void SetUp() override {
    CxLocaleControlsTest::SetUp();
    form_ = MakeForm(100, 100, 300, 100);
    edit_ = Add<TcxCalcEdit>(form_, 10, 10, 160, 21);
    form_->Show();
    Pump();
    edit_->SetFocus();
    Pump();
  }
  // The key as the edit's key handling leaves it, typed at ACaret into AText (0 when refused).
  Char Press(const char16_t* AText, int ACaret, Char AKey) {
    edit_->SetText(AText);
    edit_->SetSelStart(ACaret);
    edit_->SetSelLength(0);
    edit_->KeyPress(AKey);
    return AKey;
  }

  TForm* form_ = nullptr;
  TcxCalcEdit* edit_ = nullptr;
};

TEST_F(CxCalcEditTypingRulesTest, KeysAreTakenOnlyWhereTheyKeepANumber) {
  edit_->ActiveProperties()->SetBeepOnError(false);
  edit_->ActiveProperties()->SetPrecision(4);
  struct Case {
    const char16_t* Text;
    int Caret;
    Char Key;
    bool Taken;
  };
  const Case cases[] = {
      {u"", 0, u'-', true},       {u"1", 1, u'E', false},   {u"15", 1, u'E', true},  {u"1.23", 4, u'4', true},
      {u"1.234", 5, u'5', false}, {u"1234", 4, u'5', false}, {u"123", 3, u'4', true}, {u"12", 2, u'x', false},
      {u"1.5", 3, u'.', false},
  };
  for (const Case& c : cases) {
    const Char key = Press(c.Text, c.Caret, c.Key);
    EXPECT_EQ(key != 0, c.Taken) << "'" << StringToUtf8(String(1, c.Key)) << "' at " << c.Caret << " of '"
                                 << StringToUtf8(c.Text) << "'";
  }
}

TEST_F(CxCalcEditTypingRulesTest, EitherPointBecomesTheDecimalSeparatorOfTheSettings) {
  EXPECT_EQ(Press(u"12", 2, u','), u'.');
  SetLocale("ru-RU");
  EXPECT_EQ(Press(u"12", 2, u'.'), u',');
  EXPECT_EQ(Press(u"12", 2, u','), u',');
}
