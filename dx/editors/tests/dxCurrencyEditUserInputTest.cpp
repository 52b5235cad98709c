// The currency editor on a host: characters outside the basic plane typed and pasted into an
// amount, and the display settings changed while the inactive editor shows the cell.
#include "dx/editors/dxCurrencyEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "dx/editors/tests/dxUserTextTestSupport.h"
#include "platform/forms/Clipboard.h"

namespace {

class DxCurrencyEditUserInputTest : public DxEditorsTest {
 protected:
  TdxInplaceCurrencyEdit* MakeShownCurrency() {
    return ShowOnNewHost<TdxInplaceCurrencyEdit>();
  }
};

TEST_F(DxCurrencyEditUserInputTest, AmountRefusesCharactersOutsideTheBasicPlaneWhole) {
  auto* edit = MakeShownCurrency();
  Type("12");
  const int beeps = Beeps();
  Type(kUserEmoji);
  EXPECT_EQ(Beeps(), beeps + 1);
  EXPECT_EQ(edit->Text(), u"12");
  Clipboard()->SetAsText(Utf8ToString(std::string("3") + kUserEmoji));
  Key('V', 2);
  EXPECT_EQ(edit->Text(), u"12");
  EXPECT_FALSE(HasLoneSurrogate(edit->Text()));
}

// The null text and the display format, set while the inactive editor shows the cell, draw as if
// set before.
TEST_F(DxCurrencyEditUserInputTest, DisplaySettingsSetWhileShownDrawAsSetBefore) {
  struct Case {
    const char* name;
    const char* value;
    void (*apply)(TdxInplaceCurrencyEdit*);
  };
  const Case cases[] = {
      {"display format", "1234.5", [](TdxInplaceCurrencyEdit* e) { e->SetDisplayFormat(u"0.000 'kg'"); }},
      {"null text", "",
       [](TdxInplaceCurrencyEdit* e) {
         e->SetNullable(true);
         e->SetNullString(Utf8ToString(std::string("— ") + kUserEmoji));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* before = MakeShownCurrency();
    c.apply(before);
    before->SetEditValue(Variant(Utf8ToString(c.value)));
    shownHost_->SetFocus();
    const auto expected = ClientPixels(before);
    FreeForm(GetParentForm(shownHost_));

    auto* after = MakeShownCurrency();
    after->SetEditValue(Variant(Utf8ToString(c.value)));
    shownHost_->SetFocus();
    const auto plain = ClientPixels(after);
    c.apply(after);
    const auto now = ClientPixels(after);
    EXPECT_NE(now, plain);
    EXPECT_EQ(now, expected);
    FreeForm(GetParentForm(shownHost_));
  }
}

}  // namespace
