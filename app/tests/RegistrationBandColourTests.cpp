// The registration band of the filter window is one colour: the band behind its section box and the
// condition panel that a ticked section shows are both drawn light cream (255, 248, 230), as the
// screen shows them.
#include "app/tests/FilterWindowFixture.h"
#include "platform/display/testing/ScreenPixels.h"

namespace {

class RegistrationBandColourTest : public FilterWindowTest {
 protected:
  // The colour the screen shows at client point (X, Y) of Control.
  static COLORREF ShownAt(TControl* Control, int X, int Y) {
    const POINT p = Control->ClientToScreen(POINT{X, Y});
    return ReadScreenPixels(RECT{p.x, p.y, p.x + 1, p.y + 1}).at(0);
  }
};

TEST_F(RegistrationBandColourTest, BandAndTickedConditionPanelShowTheBandColour) {
  StartWithFilterWindow(10);
  COLORREF band = 0, conditions = 0;
  WhenModal<TFilterForm>([&](TFilterForm* f) {
    Click(f->dxCheckEdit2);
    ASSERT_EQ(TFilterForm::CheckOf(f->dxCheckEdit2), TFilterCheck::Ticked);
    ASSERT_TRUE(f->Panel3->Visible());
    f->Repaint();
    Settle();
    // Below the section box nothing covers the band; right of the comparison lists nothing covers
    // the condition panel.
    band = ShownAt(f->Panel2, 10, f->Panel2->Height() - 10);
    conditions = ShownAt(f->Panel3, f->Panel3->Width() - 30, f->Panel3->Height() / 2);
    f->ACancelFilter->Execute();
  });
  MainForm->ASetFilter->Execute();
  RunUntilIdle();
  EXPECT_EQ(conditions, RGB(255, 248, 230));
  EXPECT_EQ(band, RGB(255, 248, 230));
}

}  // namespace
