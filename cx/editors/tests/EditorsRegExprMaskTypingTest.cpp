// Completing regular-expression masks typed into on a shown edit: the forced date separator of each
// locale, a selection over it replaced, and the whole text replaced behind a forced start.
#include <gtest/gtest.h>

#include <functional>

#include "cx/editors/tests/cxShownMaskEdit.h"
#include "platform/win/Shell.h"

namespace editors_outside_regexpr_mask_typing_test {

using shown_mask_edit::ShownMaskEdit;

class EditorsRegExprMaskTyping : public ShownMaskEdit {
 protected:
  void Use(TcxEditMaskKind AKind, const char16_t* AMask) {
    Props()->SetBeepOnError(true);
    Props()->SetMaskKind(AKind);
    Props()->SetEditMask(String(AMask));
    ShowAndFocus();
  }
  int Beeps() const { return MessageBeepCount(); }
};

TEST_F(EditorsRegExprMaskTyping, WholeTextReplacedBehindTheForcedStart) {
  Use(emkRegExprEx, u"\\(\\d\\d\\d\\)");
  Press(VK_END);
  Type("123");
  EXPECT_EQ(Text(), "(123)");
  Select(0, 5);
  Type("4");
  EXPECT_EQ(Text(), "(4");
  Type("56");
  EXPECT_EQ(Text(), "(456)");
}

TEST_F(EditorsRegExprMaskTyping, ForcedDateSeparatorOfTheLocaleComesAndGoesWithItsDigit) {
  for (const char* locale : {"en-US", "ru-RU"}) {
    SCOPED_TRACE(locale);
    LocaleScope scope(locale);
    const std::string sep = shown_mask_edit::U8(String(1, FormatSettings().DateSeparator));
    TearDown();
    SetUp();
    Use(emkRegExprEx, u"\\d\\d/\\d\\d");
    Type("12");
    EXPECT_EQ(Text(), "12" + sep);
    Press(VK_BACK);
    EXPECT_EQ(Text(), "1");
    Type("2");
    EXPECT_EQ(Text(), "12" + sep);
    Press(VK_LEFT);
    EXPECT_EQ(edit_->SelStart(), 1);
    Press(VK_END);
    Type("34");
    EXPECT_EQ(Text(), "12" + sep + "34");
    // A selection over the separator replaced by one digit: the separator is due again.
    Select(1, 3);
    Type("5");
    EXPECT_EQ(Text(), "15" + sep + "4");
  }
}

}  // namespace editors_outside_regexpr_mask_typing_test
