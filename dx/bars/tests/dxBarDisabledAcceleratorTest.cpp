// Alt with the accelerator of a disabled toolbar button neither runs it nor enters menu mode.
#include <gtest/gtest.h>

#include "dx/bars/dxBarServices.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"

namespace bar_disabled_accelerator {

class BarDisabledAcceleratorTest : public DxBarUiTest {};

TEST_F(BarDisabledAcceleratorTest, TheKeyDoesNothing) {
  TdxBar* tools = MakeTopBar(u"Tools", 0);
  TdxBarButton* other = AddButton(tools, u"&Other");
  AddButton(tools, u"&Save");
  tools->SetVisible(true);
  Pump();
  int clicks = 0;
  other->OnClick = [&clicks](TObject*) { ++clicks; };
  other->SetEnabled(false);
  Pump();
  Key('O', 4);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(manager->KeyboardBarControl(), nullptr);
  EXPECT_EQ(ActiveBarControl(), nullptr);

  // Enabled again, the same key runs it at once.
  other->SetEnabled(true);
  Pump();
  Key('O', 4);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(ActiveBarControl(), nullptr);
}

}  // namespace bar_disabled_accelerator
