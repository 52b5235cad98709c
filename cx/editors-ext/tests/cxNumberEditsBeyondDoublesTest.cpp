// A number typed into the calc edit or the currency edit must fit a double: an exponent that makes
// a non-zero number too small for one is refused like one that makes it too large, not taken as 0.
#include "cx/editors-ext/cxCalc.h"
#include "cx/editors-ext/cxCurrencyEdit.h"
#include "cx/editors-ext/tests/cxLocaleTestFixture.h"

namespace {

class CxNumberEditsBeyondDoublesTest : public CxLocaleControlsTest {
 protected:
  CxNumberEditsBeyondDoublesTest() : CxLocaleControlsTest("en-US") {}
};

TEST_F(CxNumberEditsBeyondDoublesTest, AnExponentBeyondTheDoublesIsRefusedAsTyped) {
  TForm* form = MakeForm(100, 100, 400, 200);
  auto* calc = Add<TcxCalcEdit>(form, 10, 10, 150, 21);
  auto* currency = Add<TcxCurrencyEdit>(form, 10, 40, 150, 21);
  form->Show();
  Pump();
  struct Case {
    Char digit;     // typed after "1e-" in "1e-00" or "1e00"
    bool negative;  // the exponent's sign
    const char* text;
  };
  const Case cases[] = {
      {u'4', true, "1e-00"},   // 1e-400: below the smallest double
      {u'3', true, "1e-300"},  // 1e-300: a double
      {u'4', false, "1e00"},   // 1e400: above the largest double
      {u'3', false, "1e300"},
  };
  for (TcxCustomTextEdit* edit : {static_cast<TcxCustomTextEdit*>(calc), static_cast<TcxCustomTextEdit*>(currency)}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(edit->ClassName() == u"TcxCalcEdit" ? "calc" : "currency") + " " + c.text);
      Focus(edit);
      TypeOver(u"100");
      // The exponent goes between the digits, where it makes a number ("1e00" is 1).
      Key(VK_HOME);
      Key(VK_RIGHT);
      SimulateText(u"e");
      Pump();
      if (c.negative) {
        SimulateText(u"-");
        Pump();
      }
      ASSERT_EQ(StringToUtf8(edit->Text()), c.negative ? "1e-00" : "1e00");
      SimulateText(String(1, c.digit));
      Pump();
      EXPECT_EQ(StringToUtf8(edit->Text()), c.text);
    }
  }
}

}  // namespace
