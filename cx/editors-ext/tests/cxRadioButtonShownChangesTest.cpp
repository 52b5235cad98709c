// A shown radio button: each drawing setting changed after Show gives the pixels of a button that
// had it before Show, and a press cut short by hiding the form leaves nothing pressed or chosen.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "cx/editors-ext/cxRadioGroup.h"
#include "cx/editors-ext/tests/cxShownSettingFixture.h"
#include "platform/forms/Colors.h"
#include "platform/forms/StdCtrls.h"

namespace cx_radio_button_shown_changes_test {

class RadioButtonShownChanges : public CxShownSettingTest {
 protected:
  // The button's pixels, with ASet run before or after Show.
  std::vector<TColor> Shown(const std::function<void(TcxRadioButton*)>& ASet, bool AAfterShow) {
    TEdit* other = nullptr;
    const std::function<TcxRadioButton*(TForm*)> make = [&](TForm* AForm) {
      auto* button = Add<TcxRadioButton>(AForm, 10, 10, 140, 24);
      button->SetCaption(u"Choice");
      // Holds the focus, which a checked radio button would otherwise take when the form shows.
      other = Add<TEdit>(AForm, 10, 50, 100, 22);
      return button;
    };
    return ShownWith(make, ASet, AAfterShow, RECT{10, 10, 150, 34}, [&] { other->SetFocus(); });
  }
};

TEST_F(RadioButtonShownChanges, EachDrawingSettingSetAfterShowDrawsAsSetBeforeShow) {
  struct Case {
    const char* name;
    std::function<void(TcxRadioButton*)> set;
  };
  const Case cases[] = {
      {"checked", [](TcxRadioButton* b) { b->SetChecked(true); }},
      {"glyph right", [](TcxRadioButton* b) { b->SetAlignment(taLeftJustify); }},
      {"ultra-flat checked",
       [](TcxRadioButton* b) {
         b->LookAndFeel()->SetKind(lfUltraFlat);
         b->SetChecked(true);
       }},
      {"flat", [](TcxRadioButton* b) { b->LookAndFeel()->SetKind(lfFlat); }},
      {"colour", [](TcxRadioButton* b) { b->SetColor(clYellow); }},
      {"disabled checked",
       [](TcxRadioButton* b) {
         b->SetChecked(true);
         b->SetEnabled(false);
       }},
      {"caption", [](TcxRadioButton* b) { b->SetCaption(u"Other \U0001F600 e\u0308"); }},
      {"font colour", [](TcxRadioButton* b) { b->Font()->SetColor(clRed); }},
  };
  const std::vector<TColor> plain = Shown([](TcxRadioButton*) {}, false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<TColor> before = Shown(c.set, false);
    EXPECT_NE(before, plain) << "the setting draws nothing";
    EXPECT_EQ(Shown(c.set, true), before);
  }
}

TEST_F(RadioButtonShownChanges, APressCutByHidingTheFormLeavesNothingPressedOrChosen) {
  auto* form = MakeForm();
  auto* button = Add<TcxRadioButton>(form, 10, 10, 140, 24);
  button->SetCaption(u"Choice");
  form->Show();
  Pump();
  bool clicked = false;
  button->OnClick = [&](TObject*) { clicked = true; };
  Down(button, 8, 12);
  ASSERT_EQ(button->State(), rbsPressed);
  form->Hide();
  Pump();
  Up(button, 8, 12);
  SetCursorPos(1020, 760);
  form->Show();
  Pump();
  EXPECT_FALSE(clicked);
  EXPECT_FALSE(button->Checked());
  EXPECT_EQ(button->State(), rbsNormal);
  EXPECT_EQ(GetCapture(), nullptr);
}

}  // namespace cx_radio_button_shown_changes_test
