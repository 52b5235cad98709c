// An edit's button under the pointer is drawn hot only while the edit's look has hot states: a look
// or visual style changed under the resting pointer shows the button as it is once the pointer has
// gone, and the hot face does not come back by itself.
#include <functional>

#include "cx/editors/cxComboBox.h"
#include "cx/editors/tests/cxEditTestUtil.h"
#include "cx/foundation/tests/cxWindowPixels.h"
#include "platform/forms/StdCtrls.h"
#include "platform/gdi/testing/TestThemeProvider.h"

namespace cx_edit_button_hover_follows_the_look_test {

class CxEditButtonHoverFollowsTheLookTest : public CxControlsTest {
 protected:
  TcxComboBox* MakeCombo(TcxLookAndFeelKind AKind, bool ANative) {
    form_ = MakeForm(100, 100, 400, 300);
    Add<TEdit>(form_, 300, 250, 80, 21);  // takes the focus: the combo box is not focused
    auto* combo = Add<TcxComboBox>(form_, 10, 10, 150, 21);
    combo->Style()->LookAndFeel()->SetKind(AKind);
    combo->Style()->LookAndFeel()->SetNativeStyle(ANative);
    form_->Show();
    Pump();
    return combo;
  }
  void Hover(TControl* AControl, int X, int Y) {
    MoveTo(AControl, X, Y);
    Application->DoMouseIdle();
    Advance(50);
  }
  TForm* form_ = nullptr;
};

struct TLookChange {
  const char* Name;
  bool Native;
  std::function<void(TcxComboBox*)> TakeHotStatesAway;
  std::function<void(TcxComboBox*)> GiveThemBack;
};

TEST_F(CxEditButtonHoverFollowsTheLookTest, AHotButtonLosesItsHotFaceWithTheHotLook) {
  TestThemeProvider provider;
  const TLookChange changes[] = {
      {"to standard", false, [](TcxComboBox* e) { e->Style()->LookAndFeel()->SetKind(lfStandard); },
       [](TcxComboBox* e) { e->Style()->LookAndFeel()->SetKind(lfUltraFlat); }},
      {"to flat", false, [](TcxComboBox* e) { e->Style()->LookAndFeel()->SetKind(lfFlat); },
       [](TcxComboBox* e) { e->Style()->LookAndFeel()->SetKind(lfUltraFlat); }},
      {"visual style gone", true, [](TcxComboBox*) { SetThemeProvider(nullptr); },
       [&](TcxComboBox*) { SetThemeProvider(&provider); }},
  };
  for (const TLookChange& c : changes) {
    SCOPED_TRACE(c.Name);
    ScopedThemeProvider themed(c.Native ? &provider : nullptr);
    TcxComboBox* combo = MakeCombo(c.Native ? lfStandard : lfUltraFlat, c.Native);
    const int buttonX = combo->Width() - 8, buttonY = combo->Height() / 2;
    Hover(combo, 40, buttonY);  // over the text: the edit is hot, its button not
    const auto overTheText = cxWindowPixels(combo);
    Hover(combo, buttonX, buttonY);
    ASSERT_NE(cxWindowPixels(combo), overTheText) << "the button lights in a hot look";

    c.TakeHotStatesAway(combo);
    Pump();
    const auto underThePointer = cxWindowPixels(combo);
    Hover(combo, 40, buttonY);
    EXPECT_EQ(cxWindowPixels(combo), underThePointer) << "no hot face to take off";

    Hover(form_, 200, 200);
    c.GiveThemBack(combo);
    Pump();
    Hover(combo, 40, buttonY);
    EXPECT_EQ(cxWindowPixels(combo), overTheText) << "the button is not hot again by itself";
  }
}

}  // namespace cx_edit_button_hover_follows_the_look_test
