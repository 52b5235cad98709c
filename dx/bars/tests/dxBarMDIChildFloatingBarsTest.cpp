// The floating bars of MDI children follow which child is active: an MDI child hears of another
// child taking over only through WM_MDIACTIVATE, not through its own activation.
#include "dx/bars/tests/dxBarMDIParentFixture.h"

namespace {

class DxBarMDIChildFloatingBarsTest : public DxBarMDIParentTest {
 protected:
  // A shown MDI child at Left with one floating bar below the parent's client area.
  TForm* ShowChildWithFloatingBar(int Left, TdxBar*& Floating) {
    TForm* child = ShowChild(Left);
    Floating = BarManagerByForm(child)->Bars()->Add();
    Floating->SetCaption(u"Tools");
    Floating->SetFloatLeft(Left + 400);
    Floating->SetFloatTop(500);
    auto* button = new TdxBarButton(child);
    button->SetCaption(u"Go");
    Floating->ItemLinks()->Add()->SetItem(button);
    Floating->SetVisible(true);
    Pump();
    return child;
  }
  static bool Shown(TdxBar* Bar) { return IsWindowVisible(Bar->Control()->Handle()); }
};

TEST_F(DxBarMDIChildFloatingBarsTest, OnlyTheActiveChildShowsItsFloatingBars) {
  TdxBar *first = nullptr, *second = nullptr;
  TForm* firstChild = ShowChildWithFloatingBar(10, first);
  ASSERT_TRUE(Shown(first));
  TForm* secondChild = ShowChildWithFloatingBar(50, second);
  ASSERT_EQ(form->ActiveMDIChild(), secondChild);
  EXPECT_TRUE(Shown(second));
  EXPECT_FALSE(Shown(first));

  ClickAt(firstChild->ClientToScreen(POINT{10, 150}));
  ASSERT_EQ(form->ActiveMDIChild(), firstChild);
  EXPECT_TRUE(Shown(first));
  EXPECT_FALSE(Shown(second));

  // Kept on the screen while inactive, they stay when another child takes over.
  second->BarManager()->SetHideFloatingBarsWhenInactive(false);
  ClickAt(secondChild->ClientToScreen(POINT{280, 150}));
  ASSERT_EQ(form->ActiveMDIChild(), secondChild);
  ClickAt(firstChild->ClientToScreen(POINT{10, 150}));
  ASSERT_EQ(form->ActiveMDIChild(), firstChild);
  EXPECT_TRUE(Shown(second));
  EXPECT_TRUE(Shown(first));
}

}  // namespace
