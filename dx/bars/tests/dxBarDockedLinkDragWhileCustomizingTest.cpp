// While the bars are customized the owner form is disabled; a press on a bar docked in it still
// reaches the bar, so its links are picked and dragged like those of a floating bar.
#include <gtest/gtest.h>

#include "dx/bars/dxBarCustomizingForm.h"
#include "dx/bars/dxBarServices.h"
#include "dx/bars/tests/dxBarCustomizingTestSupport.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"

namespace bar_docked_link_drag {

class BarDockedLinkDragTest : public DxBarUiTest {
 protected:
  static std::vector<String> Captions(TdxBar* Bar) {
    std::vector<String> captions;
    for (int i = 0; i < Bar->ItemLinks()->Count(); ++i)
      captions.push_back(Bar->ItemLinks()->Items(i)->Item()->Caption());
    return captions;
  }
};

TEST_F(BarDockedLinkDragTest, ALinkOfADockedBarMovesToTheEnd) {
  TdxBar* docked = MakeTopBar(u"Tools", 0);
  for (const char16_t* caption : {u"Aa", u"Bb", u"Cc"}) AddButton(docked, caption);
  docked->SetVisible(true);
  Pump();
  manager->SetCustomizing(true);
  Pump();
  ASSERT_TRUE(manager->IsCustomizing());
  ASSERT_FALSE(IsWindowEnabled(form->Handle())) << "the owner form waits while customizing";

  const RECT a = ScreenRectOf(docked->ItemLinks()->Items(0));
  const RECT c = ScreenRectOf(docked->ItemLinks()->Items(2));
  const POINT from = CentreOf(a);
  const POINT to{c.right - 3, (c.top + c.bottom) / 2};
  OnIdleSteps({[to] { SimulateMouseMove(to); }, [to] { SimulateMouseUp(TSimButton::Left, to); }});
  clock->Advance(1000);
  SimulateMouseMove(from);
  SimulateMouseDown(TSimButton::Left, from);
  SimulateMouseMove(POINT{from.x + 8, from.y});
  RunIdleDrivenDrag(manager);
  Pump();
  EXPECT_FALSE(manager->Dragging());
  EXPECT_EQ(Captions(docked), (std::vector<String>{u"Bb", u"Cc", u"Aa"}));
  EXPECT_TRUE(exceptions.empty());

  manager->SetCustomizing(false);
  Pump();
}

}  // namespace bar_docked_link_drag
