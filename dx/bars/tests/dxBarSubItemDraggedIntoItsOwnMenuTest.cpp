// While customizing, a sub-item's link dragged down to where its own menu hangs: the menu does not
// open for the item that may not go into it, so the release lies off every bar; no link of the
// sub-item ever holds the sub-item itself.
#include <gtest/gtest.h>

#include "dx/bars/dxBarSubItem.h"
#include "dx/bars/dxBarSubItemControl.h"
#include "dx/bars/tests/ShownToolbarFixture.h"
#include "dx/bars/tests/dxBarCustomizingTestSupport.h"

namespace sub_item_dragged_into_its_own_menu {

// Param: Ctrl is held at the release (a copy).
class SubItemDraggedIntoItsOwnMenu : public ShownToolbarTest, public testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    ShownToolbarTest::SetUp();
    manager->Categories()->Add(u"Main");
    file = AddItem<TdxBarSubItem>(u"&File");
    file->SetCategory(0);
    AddItem<TdxBarButton>(file->ItemLinks(), u"Open")->SetCategory(0);
    AddItem<TdxBarButton>(file->ItemLinks(), u"Close")->SetCategory(0);
    manager->SetCustomizing(true);
    Pump();
  }
  void TearDown() override {
    manager->SetCustomizing(false);
    ShownToolbarTest::TearDown();
  }
  bool FileMenuOpen() const {
    auto* control = static_cast<TdxBarSubItemControl*>(file->Links(0)->Control());
    return control && control->IsOpen();
  }
  TdxBarSubItem* file = nullptr;
};

TEST_P(SubItemDraggedIntoItsOwnMenu, ItsMenuStaysClosedAndTheReleaseIsOffEveryBar) {
  const bool ctrl = GetParam();
  const RECT f = ScreenRectOf(file->Links(0));
  const POINT press = CentreOf(f);
  const POINT inMenu{f.left + 14, f.bottom + 7};  // where the menu's first entry hangs
  bool openWhileDragged = true;
  bool dragging = false;
  clock->Advance(1000);
  SimulateMouseMove(press);
  SimulateMouseDown(TSimButton::Left, press);
  SimulateMouseMove(POINT{press.x + 3, press.y});
  SimulateMouseMove(POINT{press.x + 6, press.y});  // over its own control
  SimulateMouseMove(POINT{inMenu.x - 2, inMenu.y - 1});
  SimulateMouseMove(inMenu);
  OnIdleSteps({[&] {
                 dragging = manager->Dragging();
                 openWhileDragged = FileMenuOpen();
               },
               [&] {
                 if (ctrl) SimulateKeyDown(VK_CONTROL);
                 SimulateMouseUp(TSimButton::Left, inMenu);
                 if (ctrl) SimulateKeyUp(VK_CONTROL);
               }});
  RunIdleDrivenDrag(manager);
  EXPECT_TRUE(dragging);
  EXPECT_FALSE(openWhileDragged);
  EXPECT_TRUE(exceptions.empty()) << StringToUtf8(exceptions.empty() ? String() : exceptions[0]);
  ASSERT_EQ(file->ItemLinks()->Count(), 2);
  for (int i = 0; i < 2; ++i) EXPECT_NE(file->ItemLinks()->Items(i)->Item(), file);
  EXPECT_EQ(bar->ItemLinks()->Count(), ctrl ? 1 : 0) << "released off every bar: removed unless copied";
  EXPECT_FALSE(manager->Dragging());
  EXPECT_EQ(GetCapture(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(MovedOrCopied, SubItemDraggedIntoItsOwnMenu, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& Info) { return Info.param ? "Copied" : "Moved"; });

}  // namespace sub_item_dragged_into_its_own_menu
