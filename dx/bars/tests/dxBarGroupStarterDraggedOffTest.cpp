// A link dragged off every bar in customizing mode leaves its group boundary to the link after it.
#include <gtest/gtest.h>

#include "dx/bars/dxBarCustomizingForm.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"

namespace group_starter_dragged_off {

class DxBarGroupStarterDraggedOffTest : public DxBarUiTest {
 protected:
  // A floating bar "One Two Three" with the group flags given, in customizing mode.
  TdxBar* MakeBar(bool TwoBegins, bool ThreeBegins) {
    TdxBar* bar = MakeFloatingBar(150, 300, {u"One", u"Two", u"Three"});
    bar->ItemLinks()->Items(1)->SetBeginGroup(TwoBegins);
    bar->ItemLinks()->Items(2)->SetBeginGroup(ThreeBegins);
    Pump();
    manager->SetCustomizing(true);
    Pump();
    return bar;
  }
  // Presses on the link, drags it to the form's lower left corner (no bar there) and releases.
  void DragOff(TdxBarItemLink* Link) {
    const POINT from = CentreOf(ScreenRectOf(Link));
    const POINT away = form->ClientToScreen(POINT{20, form->ClientHeight() - 20});
    SimulateMouseDown(TSimButton::Left, from);
    SimulateMouseMove(POINT{from.x + 10, from.y + 10});
    SimulateMouseMove(POINT{(from.x + away.x) / 2, (from.y + away.y) / 2});
    SimulateMouseMove(away);
    SimulateMouseUp(TSimButton::Left, away);
    Pump();
    Pump();
  }
  void TearDown() override {
    if (manager->IsCustomizing()) manager->SetCustomizing(false);
    Pump();
    DxBarUiTest::TearDown();
  }
};

TEST_F(DxBarGroupStarterDraggedOffTest, TheGroupBoundariesStayWhereTheyWere) {
  struct TCase {
    const char* name;
    bool twoBegins, threeBegins;
    int dragged;
    // Whether the two links left begin a group once a link stands in front of them.
    bool firstLeftBegins, secondLeftBegins;
  };
  const TCase cases[] = {
      {"a group starter before a plain link", true, false, 1, false, true},
      {"the first link before a group starter", true, false, 0, false, false},
      {"a group starter before another", true, true, 1, false, true},
      {"a plain link", false, true, 1, false, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TdxBar* bar = MakeBar(c.twoBegins, c.threeBegins);
    if (TdxBarCustomizingForm* custom = GetCustomizingForm()) custom->SetBounds(600, 20, 380, 300);
    Pump();
    DragOff(bar->ItemLinks()->Items(c.dragged));
    ASSERT_EQ(bar->ItemLinks()->Count(), 2) << "the link was not dragged off";
    manager->SetCustomizing(false);
    Pump();
    // What the links left keep of their own shows once a link stands in front of them.
    TdxBarItemLink* front = bar->ItemLinks()->Add();
    auto* zero = new TdxBarButton(form);
    zero->SetCaption(u"Zero");
    front->SetItem(zero);
    front->SetIndex(0);
    EXPECT_EQ(bar->ItemLinks()->Items(1)->BeginGroup(), c.firstLeftBegins);
    EXPECT_EQ(bar->ItemLinks()->Items(2)->BeginGroup(), c.secondLeftBegins);
    delete bar;
    Pump();
  }
}

}  // namespace group_starter_dragged_off
