// A press on a docked bar's button cut short before the button comes up (the mouse taken by another
// window, the cancel-mode message, the form deactivated): the release where the press was clicks
// nothing and checks nothing.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "dx/bars/tests/ShownToolbarFixture.h"

namespace {

class BarPressCutShortTest : public ShownToolbarTest {
 protected:
  void SetUp() override {
    ShownToolbarTest::SetUp();
    other.reset(NewForm<TForm>(nullptr));
    other->SetBounds(650, 500, 200, 120);
    other->Show();
    SetActiveWindow(form->Handle());
    Pump();
  }

  // A press at P, the pointer moving, Cut (none: the press held), the pointer moving back and the
  // release at P.
  void PressAt(POINT P, const std::function<void()>& Cut) {
    clock->Advance(1000);
    MoveTo(P);
    SimulateMouseDown(TSimButton::Left, P);
    Pump();
    MoveTo(POINT{P.x + 2, P.y + 1});
    if (Cut) {
      Cut();
      Pump();
    }
    MoveTo(POINT{P.x + 1, P.y});
    SimulateMouseUp(TSimButton::Left, P);
    Pump();
    SetActiveWindow(form->Handle());
    Pump();
  }

  struct TCut {
    const char* Name;
    std::function<void()> Cut;
  };
  std::vector<TCut> Cuts() {
    return {
        {"another window takes the mouse",
         [this] {
           SetCapture(other->Handle());
           ReleaseCapture();
         }},
        {"the cancel-mode message",
         [] {
           HWND target = GetCapture() ? GetCapture() : GetFocus();
           if (target) SendMessage(target, WM_CANCELMODE, 0, 0);
         }},
        {"the form deactivated", [this] { SetActiveWindow(other->Handle()); }},
    };
  }

  std::unique_ptr<TForm> other;
};

TEST_F(BarPressCutShortTest, ACheckableButtonPressedAndCutShortStaysAsItWas) {
  auto* check = AddItem<TdxBarButton>(u"Жирный");
  check->SetButtonStyle(bsChecked);
  Pump();
  int clicks = 0;
  check->OnClick = [&clicks](TObject*) { ++clicks; };
  const POINT centre = Centre(check->Links(0));
  PressAt(centre, nullptr);
  ASSERT_EQ(clicks, 1) << "a press held to its release clicks";
  ASSERT_TRUE(check->Down());
  for (const TCut& cut : Cuts()) {
    SCOPED_TRACE(cut.Name);
    clicks = 0;
    PressAt(centre, cut.Cut);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(check->Down()) << "the cut press unchecked the button";
    EXPECT_EQ(GetCapture(), nullptr);
  }
}

}  // namespace
