// The 24-hour time edit while the regional settings switch to a locale with '.' between the parts of a
// time: its text, unfocused and focused, takes the new separator at once, digits still go into their
// parts, and a time typed afterwards means what it says once the focus leaves.
#include "cx/editors-ext/cxTimeEdit.h"
#include "cx/editors-ext/tests/cxLocaleTestFixture.h"
#include "platform/forms/StdCtrls.h"
#include "platform/rtl/DateTime.h"

namespace {

class CxTimeEditRegionalSwitchTest : public CxLocaleControlsTest {
 protected:
  struct TShown {
    TcxTimeEdit* Edit;
    TEdit* Other;
  };
  TShown MakeShown() {
    TForm* form = MakeForm();
    auto* edit = Add<TcxTimeEdit>(form, 10, 10, 150, 21);
    auto* other = Add<TEdit>(form, 10, 40, 150, 21);
    edit->SetEditValue(VarFromDateTime(EncodeTime(14, 30, 0, 0)));
    form->Show();
    Pump();
    return {edit, other};
  }
};

TEST_F(CxTimeEditRegionalSwitchTest, TheSeparatorFollowsASwitchToADotLocale) {
  for (const char* from : {"en-US", "sv-SE"}) {
    SCOPED_TRACE(from);
    SetLocale(from);
    const TShown shown = MakeShown();
    TcxTimeEdit* edit = shown.Edit;
    SetLocale("it-IT");
    Pump();
    EXPECT_EQ(StringToUtf8(edit->Text()), "14.30.00") << "unfocused";

    SetLocale(from);
    Focus(edit);
    ASSERT_EQ(StringToUtf8(edit->Text()), "14:30:00");
    SetLocale("it-IT");
    Pump();
    EXPECT_EQ(StringToUtf8(edit->Text()), "14.30.00") << "focused: the mask's separators follow";
    TypeOver(u"091500");
    EXPECT_EQ(StringToUtf8(edit->Text()), "09.15.00") << "the digits fill the parts";
    Focus(shown.Other);
    EXPECT_DOUBLE_EQ(edit->Time(), EncodeTime(9, 15, 0, 0)) << "the typed time, kept once the focus left";
    EXPECT_EQ(StringToUtf8(edit->Text()), "09.15.00") << "unfocused: the table's format, in the new separator";
  }
}

TEST_F(CxTimeEditRegionalSwitchTest, ATimeTypedBeforeTheSwitchKeepsItsMeaning) {
  SetLocale("en-US");
  const TShown shown = MakeShown();
  Focus(shown.Edit);
  TypeOver(u"0745");
  ASSERT_EQ(StringToUtf8(shown.Edit->Text()), "07:45:00");
  SetLocale("it-IT");
  Pump();
  EXPECT_EQ(StringToUtf8(shown.Edit->Text()), "07.45.00") << "the typed text in the new form";
  Focus(shown.Other);
  EXPECT_DOUBLE_EQ(shown.Edit->Time(), EncodeTime(7, 45, 0, 0));
}

}  // namespace
