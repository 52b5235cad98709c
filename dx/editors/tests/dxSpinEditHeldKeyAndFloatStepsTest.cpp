// The spin editor with a key held down: the button it presses is drawn pressed and comes up when
// the key is let go or the focus leaves while it is held; and float steps written back with the
// fifteen digits the value type keeps, in the locale's form.
#include <gtest/gtest.h>

#include "dx/editors/dxSpinEdit.h"
#include "dx/editors/tests/dxEditorsLocaleTestSupport.h"
#include "platform/win/Focus.h"

namespace spin_edit_held_key {

class DxSpinEditHeldKeyTest : public DxEditorsLocaleTest {
 protected:
  TdxInplaceSpinEdit* ShowSpin(const std::function<void(TdxInplaceSpinEdit*)>& SetUp = nullptr) {
    return ShowOnNewHost<TdxInplaceSpinEdit>([&](TdxInplaceSpinEdit* e) {
      e->SetMinMaxValues(-100, 100);
      if (SetUp) SetUp(e);
    });
  }
  // The screen's pixels of the up button (the upper right of the editor's window).
  static std::vector<COLORREF> UpButtonPixels(TWinControl* E) {
    Pump();
    RECT r;
    GetWindowRect(E->Handle(), &r);
    return ReadScreenPixels(RECT{r.right - 12, r.top + 1, r.right - 1, (r.top + r.bottom) / 2});
  }
};

TEST_F(DxSpinEditHeldKeyTest, AHeldKeyDrawsItsButtonPressedUntilTheKeyOrTheFocusGoes) {
  for (bool focusLeaves : {false, true}) {
    SCOPED_TRACE(focusLeaves ? "focus leaves" : "key let go");
    auto* edit = ShowSpin();
    const std::vector<COLORREF> up = UpButtonPixels(edit);
    SimulateKeyDown(VK_UP);
    Pump();
    EXPECT_EQ(edit->Text(), u"1");
    EXPECT_EQ(edit->PressedButton(), dxSpinUp);
    EXPECT_NE(UpButtonPixels(edit), up) << "drawn pressed";
    if (focusLeaves) {
      shownHost_->SetFocus();
      Pump();
      EXPECT_EQ(edit->PressedButton(), dxSpinNone);
      EXPECT_EQ(UpButtonPixels(edit), up);
      SimulateKeyUp(VK_UP);
      Pump();
    } else {
      SimulateKeyUp(VK_UP);
      Pump();
      EXPECT_EQ(edit->PressedButton(), dxSpinNone);
      EXPECT_EQ(UpButtonPixels(edit), up);
    }
    EXPECT_EQ(edit->Text(), u"1");
    FreeForm(GetParentForm(edit));
  }
}

TEST_F(DxSpinEditHeldKeyTest, FloatStepsAreWrittenWithFifteenDigitsInTheLocalesForm) {
  for (const char* locale : {"ru-RU", "en-US"}) {
    SCOPED_TRACE(locale);
    SwitchLocale(locale);
    auto* edit = ShowSpin([](TdxInplaceSpinEdit* e) {
      e->SetIsFloat(true);
      e->Increment = 0.1;
    });
    for (int i = 0; i < 3; ++i) Key(VK_UP);
    EXPECT_EQ(edit->Text(), NumberInLocale(u"0.3"));
    for (int i = 0; i < 4; ++i) Key(VK_DOWN);
    EXPECT_EQ(edit->Text(), NumberInLocale(u"-0.1"));
    FreeForm(GetParentForm(edit));
  }
}

}  // namespace spin_edit_held_key
