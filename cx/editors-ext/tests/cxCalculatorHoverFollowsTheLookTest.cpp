// The drop-down calculator's button under the pointer is lit only while the edit's look has hot
// states: a look or visual style changed under the resting pointer puts the light out at once, and
// it does not come back with the look until the pointer moves.
#include <functional>

#include "cx/editors-ext/cxCalc.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "cx/foundation/tests/cxWindowPixels.h"
#include "platform/gdi/testing/TestThemeProvider.h"
#include "platform/win/Input.h"

namespace cx_calculator_hover_follows_the_look_test {

class CxCalculatorHoverFollowsTheLookTest : public CxControlsTest {
 protected:
  TcxCalcEdit* DropDown(TcxLookAndFeelKind AKind, bool ANative) {
    TForm* form = MakeForm(100, 100, 400, 360);
    auto* edit = Add<TcxCalcEdit>(form, 10, 10, 150, 21);
    edit->Style()->LookAndFeel()->SetKind(AKind);
    edit->Style()->LookAndFeel()->SetNativeStyle(ANative);
    form->Show();
    Pump();
    edit->SetFocus();
    Pump();
    Key(VK_F4);
    return edit;
  }
  void HoverOverSeven(TcxPopupCalculator* ACalculator) {
    const RECT& r = ACalculator->Button(cbNum7).Bounds;
    MoveTo(ACalculator, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    Application->DoMouseIdle();
    Advance(50);
  }
  // Off the pad but not a click: the calculator stays dropped down.
  void MoveOffThePad(TcxCalcEdit* AEdit) {
    MoveTo(AEdit->Parent(), 300, 20);
    Application->DoMouseIdle();
    Advance(50);
  }
};

struct TLookChange {
  const char* Name;
  bool Native;
  std::function<void(TcxCalcEdit*)> TakeHotStatesAway;
  std::function<void(TcxCalcEdit*)> GiveThemBack;
};

TEST_F(CxCalculatorHoverFollowsTheLookTest, ALitButtonGoesOutWithTheHotLookAndStaysOut) {
  TestThemeProvider provider;
  const TLookChange changes[] = {
      {"to standard", false, [](TcxCalcEdit* e) { e->Style()->LookAndFeel()->SetKind(lfStandard); },
       [](TcxCalcEdit* e) { e->Style()->LookAndFeel()->SetKind(lfUltraFlat); }},
      {"to flat", false, [](TcxCalcEdit* e) { e->Style()->LookAndFeel()->SetKind(lfFlat); },
       [](TcxCalcEdit* e) { e->Style()->LookAndFeel()->SetKind(lfUltraFlat); }},
      {"visual style gone", true, [](TcxCalcEdit*) { SetThemeProvider(nullptr); },
       [&](TcxCalcEdit*) { SetThemeProvider(&provider); }},
  };
  for (const TLookChange& c : changes) {
    SCOPED_TRACE(c.Name);
    ScopedThemeProvider themed(c.Native ? &provider : nullptr);
    TcxCalcEdit* edit = DropDown(c.Native ? lfStandard : lfUltraFlat, c.Native);
    ASSERT_TRUE(edit->DroppedDown());
    TcxPopupCalculator* calculator = edit->Calculator();
    const auto idle = cxWindowPixels(calculator);
    HoverOverSeven(calculator);
    ASSERT_EQ(calculator->HotButton(), cbNum7);
    ASSERT_NE(cxWindowPixels(calculator), idle);

    c.TakeHotStatesAway(edit);
    Pump();
    const auto underThePointer = cxWindowPixels(calculator);
    c.GiveThemBack(edit);
    Pump();
    EXPECT_EQ(calculator->HotButton(), cbNone) << "not hot again before the pointer moves";
    EXPECT_EQ(cxWindowPixels(calculator), idle);

    MoveOffThePad(edit);
    ASSERT_TRUE(edit->DroppedDown());
    c.TakeHotStatesAway(edit);
    Pump();
    EXPECT_EQ(underThePointer, cxWindowPixels(calculator)) << "under the pointer as away from it";
    c.GiveThemBack(edit);
    Key(VK_ESCAPE);
  }
}

}  // namespace cx_calculator_hover_follows_the_look_test
