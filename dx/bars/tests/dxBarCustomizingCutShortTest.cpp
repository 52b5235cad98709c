// Customizing ended from outside: the owner form freed while its customizing form is open, and a
// drag of a link ended by another window taking the mouse.
#include <gtest/gtest.h>

#include "dx/bars/dxBarCustomizingForm.h"
#include "dx/bars/tests/dxBarCustomizingTestSupport.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"

namespace {

class DxBarCustomizingCutShortTest : public DxBarUiTest {
 protected:
  void SetUp() override {
    DxBarUiTest::SetUp();
    tools = MakeFloatingBar(200, 200, {u"Open", u"Save", u"Print"});
  }
  TdxBar* tools = nullptr;
};

// Every form with a manager is disabled while the customizing form is open; freeing the form that
// customizes takes the customizing form away and enables the others again.
TEST_F(DxBarCustomizingCutShortTest, TheOwnerFreedWhileCustomizingEnablesTheOtherFormsAgain) {
  auto* other = NewForm<TForm>(nullptr);
  other->SetBounds(650, 100, 200, 150);
  new TdxBarManager(other);
  other->Show();
  Pump();
  manager->SetCustomizing(true);
  Pump();
  ASSERT_NE(GetCustomizingForm(), nullptr);
  EXPECT_FALSE(IsWindowEnabled(other->Handle()));
  delete form;
  form = nullptr;
  Pump();
  EXPECT_EQ(GetCustomizingForm(), nullptr);
  EXPECT_TRUE(IsWindowEnabled(other->Handle()));
  ClickAt(other->ClientToScreen(POINT{50, 50}));
  EXPECT_TRUE(exceptions.empty());
  form = other;  // freed by the fixture
}

// A link dragged in customizing mode, the mouse taken by another window before the drop: the drag
// ends, the link stays where it was and the bars answer the mouse again.
TEST_F(DxBarCustomizingCutShortTest, ADragWhoseMouseIsTakenLeavesTheLinkInPlace) {
  manager->SetCustomizing(true);
  Pump();
  ASSERT_NE(GetCustomizingForm(), nullptr);
  const POINT from = CentreOf(ScreenRectOf(tools->ItemLinks()->Items(0)));
  TdxBarItem* first = tools->ItemLinks()->Items(0)->Item();
  bool dragging = false;
  OnIdleSteps({[&] {
                 dragging = manager->Dragging();
                 SimulateMouseMove(POINT{from.x + 10, from.y + 40});
               },
               [&] { SimulateMouseMove(POINT{from.x + 20, from.y + 120}); },
               [&] { SetCapture(form->Handle()); },
               [] {}, [] {}});
  SimulateMouseDown(TSimButton::Left, from);
  SimulateMouseMove(POINT{from.x + 8, from.y + 8});
  RunIdleDrivenDrag(manager);
  ReleaseCapture();
  SimulateMouseUp(TSimButton::Left, POINT{from.x + 20, from.y + 120});
  Pump();
  EXPECT_TRUE(dragging);
  EXPECT_FALSE(manager->Dragging());
  ASSERT_EQ(tools->ItemLinks()->Count(), 3);
  EXPECT_EQ(tools->ItemLinks()->Items(0)->Item(), first);
  EXPECT_EQ(GetCapture(), nullptr);
  manager->SetCustomizing(false);
  Pump();
  EXPECT_TRUE(exceptions.empty());
}

}  // namespace
