// A popup edit's popup when what it shows goes away under it: its control freed, or its form hidden.
#include <gtest/gtest.h>

#include <algorithm>

#include "cx/editors/tests/cxPopupEditFixture.h"

namespace popup_edit_cut_short_test {

using PopupEditCutShortTest = CxPopupEditTest;

// The popup control is freed while it is shown in the popup: the edit forgets it, a click elsewhere
// closes the empty popup, and F4 no longer opens anything.
TEST_F(PopupEditCutShortTest, ThePopupControlFreedWhileShownIsForgotten) {
  bool wasOpen = false;
  OpenAndRun({{20, [&] {
                 wasOpen = edit->DroppedDown();
                 delete panel;
                 panel = nullptr;
               }},
              {40, [&] { ClickAt(other->ClientToScreen(POINT{5, 5})); }}});
  EXPECT_TRUE(wasOpen);
  EXPECT_EQ(Props()->PopupControl(), nullptr);
  EXPECT_FALSE(edit->DroppedDown());

  log.clear();
  Key(VK_F4);
  EXPECT_FALSE(edit->DroppedDown());
  EXPECT_EQ(std::count(log.begin(), log.end(), "popup"), 0);
}

// The form of the edit is hidden while the popup is shown: the popup closes and the control is back
// on its own parent, hidden, with its bounds.
TEST_F(PopupEditCutShortTest, HidingTheFormClosesThePopupAndPutsTheControlBack) {
  bool wasOpen = false;
  OpenAndRun({{20, [&] {
                 wasOpen = edit->DroppedDown();
                 form->Hide();
               }},
              {40, [] {}}});
  EXPECT_TRUE(wasOpen);
  EXPECT_FALSE(edit->DroppedDown());
  EXPECT_EQ(panel->Parent(), form);
  EXPECT_FALSE(panel->Visible());
  EXPECT_EQ(panel->BoundsRect(), (RECT{250, 60, 430, 180}));
  EXPECT_EQ(panel->Align(), alNone);
}

}  // namespace popup_edit_cut_short_test
