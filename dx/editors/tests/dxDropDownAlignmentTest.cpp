// A drop-down list wider than its editor opens under it on the side its alignment names.

#include <cstdlib>

#include "dx/editors/dxPickEdit.h"
#include "dxEditorsTestSupport.h"

// The editor is 120 pixels wide and the list 260, so only one side, or the middle, can line up.
// With the editor at 100..220, the list belongs at 100..360 for left, -40..220 for right and
// 30..290 for centre.
TEST_F(DxEditorsTest, WideListOpensOnTheSideItsAlignmentNames) {
  struct TCase {
    const char* Name;
    TPopupAlignment Alignment;
  } cases[] = {{"left", paLeft}, {"right", paRight}, {"centre", paCenter}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    auto* pick = ShowOnNewHost<TdxInplacePickEdit>(
        [&](TdxInplacePickEdit* E) {
          for (const char16_t* item : {u"один", u"два", u"три"}) E->Items()->Add(item);
          E->DropDownWidth = 260;
          E->PopupAlignment = c.Alignment;
        },
        RECT{100, 40, 220, 60});
    Key(VK_DOWN, 4);  // Alt+Down
    ASSERT_TRUE(pick->IsDroppedDown());
    RECT list{}, editor{};
    // Both rectangles come back in screen coordinates, so they compare directly.
    GetWindowRect(pick->DropDownWindow->Handle(), &list);
    GetWindowRect(pick->Handle(), &editor);
    EXPECT_EQ(list.right - list.left, 260);
    EXPECT_NEAR(list.top, editor.bottom, 2) << "under the editor";
    switch (c.Alignment) {
      case paLeft: EXPECT_NEAR(list.left, editor.left, 2); break;
      case paRight: EXPECT_NEAR(list.right, editor.right, 2); break;
      // Stands for paCenter, the one alignment left; integer halving can shift a middle slightly,
      // which the tolerance of 2 absorbs.
      default: EXPECT_NEAR((list.left + list.right) / 2, (editor.left + editor.right) / 2, 2); break;
    }
    Key(VK_ESCAPE);
    EXPECT_FALSE(pick->IsDroppedDown());
  }
}
