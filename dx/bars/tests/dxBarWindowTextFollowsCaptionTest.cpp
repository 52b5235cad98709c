// A toolbar's window carries the bar's caption as its text, docked and floating, after a rename
// while shown and after the window is made again for a new docking.
#include <gtest/gtest.h>

#include "dx/bars/tests/dxBarUiTestSupport.h"
#include "platform/win/WindowTree.h"

namespace {

class DxBarWindowTextFollowsCaptionTest : public DxBarUiTest {};

TEST_F(DxBarWindowTextFollowsCaptionTest, RenamedWhileShownDockedAndFloating) {
  TdxBar* docked = MakeTopBar(u"Standard", 0);
  AddButton(docked, u"One");
  docked->SetVisible(true);
  TdxBar* floating = MakeFloatingBar(300, 300, {u"Two"});
  for (TdxBar* bar : {docked, floating}) {
    SCOPED_TRACE(StringToUtf8(bar->Caption()));
    ASSERT_TRUE(bar->Control());
    EXPECT_EQ(GetWindowTextString(bar->Control()->Handle()), bar->Caption());
    bar->SetCaption(bar->Caption() + u" renamed");
    Pump();
    EXPECT_EQ(GetWindowTextString(bar->Control()->Handle()), bar->Caption());
  }
  floating->SetDockingStyle(dsBottom);
  docked->SetDockingStyle(dsNone);
  Pump();
  EXPECT_EQ(GetWindowTextString(floating->Control()->Handle()), u"Tools renamed");
  EXPECT_EQ(GetWindowTextString(docked->Control()->Handle()), u"Standard renamed");
}

}  // namespace
