// A text edit holding the focus while the regional settings change: a text the user has not typed
// into shows the value in the new settings, selected as the focus left it; a typed one stays.
#include "cx/editors/cxTextEdit.h"
#include "cx/editors/tests/cxEditTestUtil.h"
#include "platform/forms/StdCtrls.h"
#include "platform/rtl/tests/LocaleTestSupport.h"

namespace {

class CxTextEditLocaleChangeTest : public CxControlsTest {
 protected:
  void SetUp() override {
    CxControlsTest::SetUp();
    form = MakeForm(100, 100, 420, 200);
    auto* first = Add<TEdit>(form, 300, 150, 80, 21);
    edit = Add<TcxTextEdit>(form, 10, 10, 200, 24);
    edit->SetEditValue(Variant(1234.5));
    form->Show();
    Pump();
    ASSERT_TRUE(first->Focused());
    Key(VK_TAB);
    ASSERT_TRUE(edit->Focused());
  }

  LocaleScope locale_{"en-US"};
  TForm* form = nullptr;
  TcxTextEdit* edit = nullptr;
};

TEST_F(CxTextEditLocaleChangeTest, AnUntouchedFocusedTextShowsTheValueInTheNewSettings) {
  ASSERT_EQ(edit->Text(), String(u"1234.5"));
  ASSERT_EQ(edit->SelLength(), 6) << "the focus coming in by Tab selects the whole text";
  SetLocale("ru-RU");
  Pump();
  EXPECT_EQ(edit->Text(), String(u"1234,5"));
  EXPECT_EQ(edit->SelStart(), 0);
  EXPECT_EQ(edit->SelLength(), 6) << "still selected whole, as one focused in the new settings";
  EXPECT_FALSE(edit->ModifiedAfterEnter()) << "not the user's change";
}

TEST_F(CxTextEditLocaleChangeTest, ATextTypedIntoTheFocusedEditStaysAsTyped) {
  SimulateText(u"99.5");
  Pump();
  ASSERT_EQ(edit->Text(), String(u"99.5"));
  SetLocale("ru-RU");
  Pump();
  EXPECT_EQ(edit->Text(), String(u"99.5"));
  EXPECT_TRUE(edit->ModifiedAfterEnter());
}

}  // namespace
