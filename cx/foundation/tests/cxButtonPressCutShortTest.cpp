// A press on a look-and-feel button ended by something other than the release over it: the capture
// taken by another window, the button hidden or disabled. No click may follow, and the button must
// look like one never pressed. And a button freed from its own OnClick leaves no capture behind.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "cx/foundation/cxButtons.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "cx/foundation/tests/cxWindowPixels.h"
#include "platform/win/Focus.h"

namespace button_press_cut {

struct TCut {
  const char* Name;
  std::function<void(TForm*, TcxButton*)> Apply;
  std::function<void(TcxButton*)> Restore;
};

const std::vector<TCut>& Cuts() {
  static const std::vector<TCut> cuts = {
      {"capture taken by the form", [](TForm* F, TcxButton*) { SetCapture(F->Handle()); },
       [](TcxButton*) { ReleaseCapture(); }},
      {"button hidden", [](TForm*, TcxButton* B) { B->Hide(); }, [](TcxButton* B) { B->Show(); }},
      {"button disabled", [](TForm*, TcxButton* B) { B->SetEnabled(false); }, [](TcxButton*) {}},
  };
  return cuts;
}

TcxButton* NewButton(TForm* AForm, int ALeft, TcxLookAndFeelKind AKind) {
  auto* button = new TcxButton(AForm);
  button->SetUseSystemPaint(false);
  button->LookAndFeel()->SetKind(AKind);
  button->SetTabStop(false);
  button->SetBounds(ALeft, 20, 100, 28);
  button->SetCaption(u"Применить");
  button->SetParent(AForm);
  return button;
}

using TShownButtonTest = CxShownFormTest;

class ButtonPressCutShort : public TShownButtonTest,
                            public testing::WithParamInterface<std::tuple<size_t, TcxLookAndFeelKind>> {};

TEST_P(ButtonPressCutShort, NoClickFollowsAndTheButtonLooksUnpressed) {
  const TCut& cut = Cuts()[std::get<0>(GetParam())];
  const TcxLookAndFeelKind kind = std::get<1>(GetParam());
  SCOPED_TRACE(cut.Name);
  TcxButton* button = NewButton(form_, 20, kind);
  int clicks = 0;
  button->OnClick = [&](TObject*) { ++clicks; };
  Pump();
  const POINT inside = At(button, 50, 14);
  SimulateMouseMove(inside);
  SimulateMouseDown(TSimButton::Left, inside);
  Pump();
  ASSERT_EQ(button->GetDrawState(), cxbsPressed);

  cut.Apply(form_, button);
  Pump();
  SimulateMouseUp(TSimButton::Left, inside);
  Pump();
  cut.Restore(button);
  // The press focused the button; the twin is compared without focus, and hot tracking lets go of
  // the button on its own timer once the cursor has left.
  SetFocus(form_->Handle());
  SimulateMouseMove(POINT{1020, 760});
  Advance(100);
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(button->Hot());
  EXPECT_NE(button->GetDrawState(), cxbsPressed);

  TcxButton* twin = NewButton(form_, 200, kind);
  twin->SetEnabled(button->Enabled());
  Pump();
  EXPECT_EQ(cxWindowPixels(button), cxWindowPixels(twin));
  delete twin;
}

INSTANTIATE_TEST_SUITE_P(EachCutAndLook, ButtonPressCutShort,
                         testing::Combine(testing::Range<size_t>(0, 3), testing::Values(lfStandard, lfUltraFlat)));

using ButtonFreedFromItsOwnClick = TShownButtonTest;

TEST_F(ButtonFreedFromItsOwnClick, LeavesNoCaptureOrHotTracking) {
  for (TcxButtonKind kind : {cxbkStandard, cxbkDropDownButton}) {
    SCOPED_TRACE(static_cast<int>(kind));
    TcxButton* button = NewButton(form_, 20, lfUltraFlat);
    button->SetKind(kind);
    bool freed = false;
    button->OnClick = [&](TObject*) {
      freed = true;
      TcxButton* doomed = std::exchange(button, nullptr);
      delete doomed;
    };
    Pump();
    const POINT inside = At(button, 30, 14);
    SimulateMouseMove(inside);
    SimulateClick(TSimButton::Left, inside);
    Pump();
    Advance(100);
    EXPECT_TRUE(freed);
    EXPECT_EQ(GetCapture(), nullptr);
    SimulateMouseMove(POINT{1020, 760});
    Advance(100);
  }
}

}  // namespace button_press_cut
