// The currency edit's display format, null text and nullability given to the shown, unfocused edit
// change the text it shows at once.
#include "cx/editors-ext/cxCurrencyEdit.h"
#include "cx/editors-ext/tests/cxLocaleTestFixture.h"

namespace ext_outside_currency_edit_test {

class ExtCurrencyEditTest : public CxShownEditTest<TcxCurrencyEdit> {};

TEST_F(ExtCurrencyEditTest, DisplayFormatAndNullTextGivenToTheShownEditAreShownAtOnce) {
  TcxCurrencyEdit* edit = ShowEdit(12.5);
  Leave();
  edit->Properties()->SetDisplayFormat(u"0.000");
  Pump();
  EXPECT_EQ(edit->Text(), u"12.500");
  edit->SetEditValue(Null());
  edit->Properties()->SetNullString(u"none");
  Pump();
  EXPECT_EQ(edit->Text(), u"none");
  edit->Properties()->SetNullable(false);
  Pump();
  EXPECT_EQ(edit->Text(), u"0");
}

}  // namespace ext_outside_currency_edit_test
