// A press on a radio button whose capture another window takes leaves the button neither drawn
// pressed nor checked by the later release; once the pointer has left, a button whose press was cut
// short looks as one never pressed.

#include <gtest/gtest.h>

#include <functional>

#include "cx/editors-ext/cxRadioGroup.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/forms/StdCtrls.h"
#include "platform/win/Focus.h"
#include "platform/win/Input.h"

namespace {

class CxRadioButtonPressCutShortTest : public CxControlsTest {};

TEST_F(CxRadioButtonPressCutShortTest, CaptureTakenAwayLeavesNoPressedGlyphAndNoCheck) {
  TForm* form = MakeForm();
  auto* button = Add<TcxRadioButton>(form, 20, 20, 120, 30);
  button->SetCaption(u"Option");
  auto* other = Add<TcxRadioButton>(form, 20, 80, 120, 30);
  other->SetCaption(u"Other");
  form->Show();
  Pump();

  Down(button, 8, 15);
  ASSERT_EQ(button->State(), rbsPressed);
  ReleaseCapture();
  Pump();
  EXPECT_NE(button->State(), rbsPressed);
  // The release comes elsewhere on the form.
  Up(other, 60, 15);
  MoveTo(other, 60, 15);
  EXPECT_FALSE(button->Checked());
  EXPECT_EQ(button->State(), rbsNormal);
}

// The release of a cut press comes over the button (the pointer moved within it): the button takes
// the hot look, and loses it when the pointer goes away as it does after a release of its own.
TEST_F(CxRadioButtonPressCutShortTest, ACutPressReleasedOverTheButtonLeavesNoHotLookOnceThePointerLeaves) {
  struct Case {
    const char* name;
    std::function<void(TForm* AForm, TForm* AOther)> cut;
  };
  const Case cases[] = {
      {"cancel mode", [](TForm*, TForm*) { SendMessage(GetCapture(), WM_CANCELMODE, 0, 0); }},
      {"capture taken", [](TForm*, TForm* AOther) { SetCapture(AOther->Handle()); }},
      {"form deactivated", [](TForm*, TForm* AOther) { SetActiveWindow(AOther->Handle()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TForm* other = MakeForm(700, 500, 200, 150);
    other->Show();
    TForm* form = MakeForm();
    auto* button = Add<TcxRadioButton>(form, 20, 20, 120, 24);
    button->SetCaption(u"Option");
    auto* untouched = Add<TcxRadioButton>(form, 20, 60, 120, 24);
    untouched->SetCaption(u"Option");
    auto* home = Add<TEdit>(form, 20, 200, 100, 21);
    form->Show();
    SetActiveWindow(form->Handle());
    Pump();
    const POINT press = At(button, 60, 4), moved = At(button, 90, 18);
    SimulateMouseMove(press);
    Down(button, 60, 4);
    SimulateMouseMove(moved);
    Pump();
    c.cut(form, other);
    Pump();
    if (GetCapture() == other->Handle()) ReleaseCapture();
    SimulateMouseUp(TSimButton::Left, moved);
    Pump();
    SetActiveWindow(form->Handle());
    home->SetFocus();
    Pump();
    untouched->SetFocus();
    home->SetFocus();
    SimulateMouseMove(POINT{1020, 760});
    Pump();
    Advance(500);
    Application->DoMouseIdle();
    Pump();
    EXPECT_FALSE(button->Checked());
    EXPECT_EQ(button->State(), rbsNormal);
    EXPECT_EQ(ScreenPixels(button, RECT{0, 0, 120, 24}), ScreenPixels(untouched, RECT{0, 0, 120, 24}));
    delete form;
    Forget(form);
    delete other;
    Forget(other);
    Pump();
  }
}

}  // namespace
