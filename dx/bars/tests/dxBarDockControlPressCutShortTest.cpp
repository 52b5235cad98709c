// A press on a dock control's empty place, which no window holds the mouse for, cut short before the
// button comes up (another window taking the mouse, the cancel-mode message, the form deactivated):
// the release where the press was clicks nothing, while a press held to its release clicks.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "dx/bars/dxBarDockControl.h"
#include "dx/bars/tests/ShownToolbarFixture.h"

namespace {

class BarDockControlPressCutShortTest : public ShownToolbarTest {
 protected:
  void SetUp() override {
    ShownToolbarTest::SetUp();
    dock = new TdxBarDockControl(form);
    dock->SetParent(form);
    dock->SetBarManager(manager);
    dock->SetDockAlign(dalNone);
    dock->SetBounds(20, 150, 300, 60);
    // A bar narrower than the dock: the dock's own place lies to its right.
    bar->SetDockControl(dock);
    other.reset(NewForm<TForm>(nullptr));
    other->SetBounds(650, 500, 200, 120);
    other->Show();
    SetActiveWindow(form->Handle());
    Pump();
  }

  // The clicks of a press on the dock's empty place, Cut (none: the press held) between the press
  // and the release where the press was.
  int ClicksOfAPress(const std::function<void()>& Cut) {
    int clicks = 0;
    dock->OnClick = [&clicks](TObject*) { ++clicks; };
    const POINT p = dock->ClientToScreen(POINT{dock->Width() - 10, dock->Height() / 2});
    clock->Advance(1000);
    MoveTo(p);
    SimulateMouseDown(TSimButton::Left, p);
    Pump();
    MoveTo(POINT{p.x + 2, p.y + 1});
    if (Cut) {
      Cut();
      Pump();
    }
    MoveTo(POINT{p.x + 1, p.y});
    SimulateMouseUp(TSimButton::Left, p);
    Pump();
    SetActiveWindow(form->Handle());
    Pump();
    dock->OnClick = nullptr;
    return clicks;
  }

  TdxBarDockControl* dock = nullptr;
  std::unique_ptr<TForm> other;
};

TEST_F(BarDockControlPressCutShortTest, AReleaseAfterThePressWasCutClicksNothing) {
  ASSERT_EQ(bar->Control()->Parent(), dock);
  ASSERT_LT(bar->Control()->BoundsRect().right, dock->Width() - 10);
  ASSERT_GT(dock->Height(), 0);
  struct TCut {
    const char* Name;
    std::function<void()> Cut;
  };
  const TCut cuts[] = {
      {"another window takes the mouse",
       [this] {
         SetCapture(other->Handle());
         ReleaseCapture();
       }},
      {"the cancel-mode message",
       [] {
         const HWND target = GetCapture() ? GetCapture() : GetFocus();
         ASSERT_NE(target, nullptr);
         SendMessage(target, WM_CANCELMODE, 0, 0);
       }},
      {"the form deactivated", [this] { SetActiveWindow(other->Handle()); }},
  };
  EXPECT_EQ(ClicksOfAPress(nullptr), 1) << "a press held to its release clicks";
  for (const TCut& cut : cuts) {
    SCOPED_TRACE(cut.Name);
    EXPECT_EQ(ClicksOfAPress(cut.Cut), 0);
    EXPECT_EQ(ClicksOfAPress(nullptr), 1) << "the next whole press clicks again";
  }
}

}  // namespace
