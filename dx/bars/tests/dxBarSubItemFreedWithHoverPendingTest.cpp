// A cascading sub-item freed while a hover delay of its menu is still pending (to open it, or to
// close it after the mouse moved to another entry): the timer must not reach the freed control.
#include <gtest/gtest.h>

#include "dx/bars/dxBarSubItem.h"
#include "dx/bars/dxBarSubItemControl.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"

namespace sub_item_freed_with_hover {

class DxBarSubItemFreedWithHoverPendingTest : public DxBarUiTest,
                                              public testing::WithParamInterface<bool> {
 protected:
  template <class T>
  T* Add(TdxBarItemLinks* Links, const String& Caption) {
    auto* item = new T(form);
    item->SetCaption(Caption);
    item->SetCategory(0);
    Links->Add()->SetItem(item);
    return item;
  }
  void Wait(UINT Milliseconds) {
    clock->Advance(Milliseconds);
    Pump();
  }
  static bool IsOpen(TCustomdxBarSubItem* Item) { return Item->ItemLinks()->BarControl() != nullptr; }
};

TEST_P(DxBarSubItemFreedWithHoverPendingTest, TheDelayEndsWithoutTheFreedSubItem) {
  const bool whileOpen = GetParam();
  TdxBar* menuBar = MakeTopBar(u"Menu", 0, true);
  auto* file = Add<TdxBarSubItem>(menuBar->ItemLinks(), u"File");
  Add<TdxBarButton>(file->ItemLinks(), u"Open");
  auto* recent = Add<TdxBarSubItem>(file->ItemLinks(), u"Recent");
  Add<TdxBarButton>(recent->ItemLinks(), u"One");
  menuBar->SetVisible(true);
  Pump();

  ClickAt(CentreOf(ScreenRectOf(menuBar->ItemLinks()->Items(0))));
  ASSERT_TRUE(IsOpen(file));
  MoveTo(CentreOf(ScreenRectOf(file->ItemLinks()->Items(1))));
  if (whileOpen) {
    Wait(500);
    ASSERT_TRUE(IsOpen(recent));
    MoveTo(CentreOf(ScreenRectOf(file->ItemLinks()->Items(0))));
  }
  Wait(100);
  ASSERT_TRUE(TdxBarSubItemControl::HasPendingTimer());
  delete recent;
  Pump();
  Wait(1000);
  EXPECT_FALSE(TdxBarSubItemControl::HasPendingTimer());
  EXPECT_TRUE(IsOpen(file));
  EXPECT_EQ(1, file->ItemLinks()->Count());
  // The menu still answers the keys and closes as usual.
  Key(VK_DOWN);
  Key(VK_ESCAPE);
  Key(VK_ESCAPE);
  EXPECT_FALSE(IsOpen(file));
  EXPECT_TRUE(exceptions.empty());
}

INSTANTIATE_TEST_SUITE_P(Pending, DxBarSubItemFreedWithHoverPendingTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& I) {
                           return I.param ? "ToClose" : "ToOpen";
                         });

}  // namespace sub_item_freed_with_hover
