// A float spin edit typed into under one locale and left under another: the number typed is the one
// stored, not the minimum its text gives when read with the other decimal separator.
#include "cx/editors/cxSpinEdit.h"
#include "cx/editors/tests/cxEditTestUtil.h"
#include "platform/forms/StdCtrls.h"
#include "platform/rtl/tests/LocaleTestSupport.h"

namespace {

class CxSpinEditLocaleChangeTest : public CxControlsTest {
 protected:
  void SetUp() override {
    CxControlsTest::SetUp();
    form = MakeForm(100, 100, 420, 200);
    spin = Add<TcxSpinEdit>(form, 10, 10, 160, 21);
    spin->ActiveProperties()->SetValueType(vtFloat);
    other = Add<TEdit>(form, 10, 60, 80, 21);
    form->Show();
    Pump();
  }

  LocaleScope locale_{"en-US"};
  TForm* form = nullptr;
  TcxSpinEdit* spin = nullptr;
  TEdit* other = nullptr;
};

TEST_F(CxSpinEditLocaleChangeTest, ANumberTypedBeforeTheSwitchIsStoredWhenTheFocusLeaves) {
  struct Case {
    const char* typedIn;
    const char16_t* typed;
    const char* leftIn;
    const char16_t* shownAfterSwitch;
    double stored;
  };
  const Case cases[] = {
      {"ru-RU", u"1234567,25", "en-US", u"1234567.25", 1234567.25},
      {"en-US", u"-0.5", "ru-RU", u"-0,5", -0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typedIn) + " to " + c.leftIn);
    SetLocale(c.typedIn);
    Pump();
    spin->SetFocus();
    Pump();
    spin->SelectAll();
    SimulateText(c.typed);
    Pump();
    ASSERT_EQ(StringToUtf8(spin->Text()), StringToUtf8(c.typed));
    SetLocale(c.leftIn);
    Pump();
    EXPECT_EQ(StringToUtf8(spin->Text()), StringToUtf8(c.shownAfterSwitch)) << "still the typed number";
    EXPECT_TRUE(spin->ModifiedAfterEnter()) << "still the user's text";
    Key(VK_TAB);
    ASSERT_TRUE(other->Focused());
    EXPECT_EQ(spin->Value().AsDouble(), c.stored);
    EXPECT_EQ(spin->EditValue().AsDouble(), c.stored);
  }
}

}  // namespace
