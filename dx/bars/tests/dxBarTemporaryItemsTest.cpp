// Temporary items (those of context menus and the system menu) are freed only when no shown link
// uses them any more.
#include <gtest/gtest.h>

#include <algorithm>

#include "dx/bars/dxBarServices.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"

namespace bar_temporary_items {

// Registers buttons as temporary items and calls the freeing routine twice: once while a floating
// bar shows one of them, and again after that bar is hidden. A flag set on destruction tells what
// was freed, so the test need not look inside an item that may be gone.
class BarTemporaryItemsTest : public DxBarUiTest {
 protected:
  TdxBarButton* Temporary(const String& Caption, bool* Freed) {
    auto* item = new TdxBarButton(form);
    item->SetCaption(Caption);
    item->SetCategory(-1);
    item->OnDestroy = [Freed](TObject*) { *Freed = true; };
    AddTemporaryItem(item);
    return item;
  }
  static bool Listed(const TdxBarItem* Item) {
    // Compares addresses without following them, so it can be asked about an item already freed.
    return std::find(TemporaryItems().begin(), TemporaryItems().end(), Item) != TemporaryItems().end();
  }
};

TEST_F(BarTemporaryItemsTest, AShownOneStaysUntilItsBarHides) {
  TdxBar* bar = MakeFloatingBar(200, 200, {u"Keep"});
  bool shownFreed = false, unusedFreed = false;
  TdxBarButton* shown = Temporary(u"Shown", &shownFreed);
  bar->ItemLinks()->Add()->SetItem(shown);
  TdxBarButton* unused = Temporary(u"Unused", &unusedFreed);
  Pump();
  // Link 0 is Keep. The added link needs a control here, or the item would not count as shown.
  ASSERT_NE(bar->ItemLinks()->Items(1)->Control(), nullptr);

  FreeTemporaryItems();
  EXPECT_TRUE(unusedFreed);
  EXPECT_FALSE(Listed(unused));
  EXPECT_FALSE(shownFreed);
  EXPECT_TRUE(Listed(shown));
  EXPECT_EQ(bar->ItemLinks()->Items(1)->Item(), shown);

  bar->SetVisible(false);
  Pump();
  FreeTemporaryItems();
  EXPECT_TRUE(shownFreed);
  EXPECT_FALSE(Listed(shown));
  EXPECT_EQ(bar->ItemLinks()->Count(), 1) << "the freed item's link went with it";
  EXPECT_TRUE(exceptions.empty());
}

}  // namespace bar_temporary_items
