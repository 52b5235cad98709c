// A floating bar switched on while its form is in the background waits hidden until the form is
// active again.
#include "dx/bars/tests/dxBarUiTestSupport.h"

using DxBarFloatingWhileInactiveTest = DxBarUiTest;

TEST_F(DxBarFloatingWhileInactiveTest, ABarShownWhileTheFormIsInactiveAppearsWhenTheFormComesBack) {
  TdxBar* bar = MakeFloatingBar(650, 150, {u"Open"});
  // Hidden while the form is still active, so the later switch-on is a real change made in the
  // background.
  bar->SetVisible(false);
  Pump();

  TForm* other = NewForm<TForm>(nullptr);
  other->SetBounds(600, 400, 200, 150);
  other->Show();
  Pump();
  ASSERT_EQ(GetActiveWindow(), other->Handle());

  bar->SetVisible(true);
  Pump();
  ASSERT_NE(bar->Control(), nullptr);
  // The window already exists at this point; only its showing waits for the form.
  EXPECT_TRUE(bar->Control()->HandleAllocated());
  EXPECT_FALSE(IsWindowVisible(bar->Control()->Handle()));

  SetActiveWindow(form->Handle());
  Pump();
  EXPECT_TRUE(IsWindowVisible(bar->Control()->Handle()));

  // With the option off, the same loss of activation must leave the bar on screen.
  manager->SetHideFloatingBarsWhenInactive(false);
  SetActiveWindow(other->Handle());
  Pump();
  EXPECT_TRUE(IsWindowVisible(bar->Control()->Handle()));
  // Created without an owner, so the test frees it.
  delete other;
}

TEST_F(DxBarFloatingWhileInactiveTest, MinimizingTheFormHidesItsFloatingBarsAndRestoringShowsThem) {
  TdxBar* bar = MakeFloatingBar(650, 150, {u"Open"});
  // The handle is read once, so the checks below need this same window to outlast the minimizing.
  HWND window = bar->Control()->Handle();
  ASSERT_TRUE(IsWindowVisible(window));

  SendMessage(form->Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
  Pump();
  EXPECT_FALSE(IsWindowVisible(window));

  SendMessage(form->Handle(), WM_SYSCOMMAND, SC_RESTORE, 0);
  Pump();
  EXPECT_TRUE(IsWindowVisible(window));
}
