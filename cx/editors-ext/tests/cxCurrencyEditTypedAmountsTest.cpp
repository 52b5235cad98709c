// The currency edit as a user types into it in two locales: the separators a user presses, the
// decimals kept and the thousand separator when it is allowed.
#include <cmath>
#include <string>
#include <vector>

#include "cx/editors-ext/cxCurrencyEdit.h"
#include "cx/editors-ext/tests/cxLocaleTestFixture.h"

namespace cx_currency_edit_typed_amounts_test {

struct TypedAmount {
  const char* locale;
  bool thousands;
  const char16_t* typed;
  const char16_t* shown;  // the text while focused, after typing
  double stored;          // NAN: Null
};

class CxCurrencyEditTypedAmountsTest : public CxShownEditTest<TcxCurrencyEdit> {};

TEST_F(CxCurrencyEditTypedAmountsTest, TypedKeysKeepANumberWithTheLocalesSeparators) {
  const std::vector<TypedAmount> cases = {
      {"en-US", false, u"12.345", u"12.34", 12.34},
      {"en-US", false, u"12,5", u"12.5", 12.5},  // ',' is the decimal key without thousands
      {"en-US", true, u"1,234.5", u"1,234.5", 1234.5},
      {"en-US", false, u"1E3", u"13", 13},  // "1E" is no number: the E is refused
      {"en-US", false, u"-7", u"-7", -7},
      {"ru-RU", false, u"12.345", u"12,34", 12.34},  // '.' is the decimal key too
      {"ru-RU", false, u"3,5", u"3,5", 3.5},
      {"en-US", false, u"a", u"", NAN},
  };
  for (const TypedAmount& c : cases) {
    SCOPED_TRACE(std::string(c.locale) + " " + StringToUtf8(c.typed));
    SetLocale(c.locale);
    Pump();
    ShowEdit(Null());
    edit_->ActiveProperties()->SetUseThousandSeparator(c.thousands);
    TypeOver(c.typed);
    EXPECT_EQ(StringToUtf8(edit_->Text()), StringToUtf8(c.shown));
    Leave();
    if (std::isnan(c.stored)) {
      EXPECT_TRUE(VarIsNull(edit_->EditValue()));
    } else {
      ASSERT_FALSE(VarIsNull(edit_->EditValue()));
      EXPECT_DOUBLE_EQ(edit_->EditValue().AsDouble(), c.stored);
    }
    delete form_;
    Forget(form_);
    Pump();
  }
}

}  // namespace cx_currency_edit_typed_amounts_test
