// The control a popup edit shows, through what happens to it while the popup is open: settings
// changed and the control freed.
#include <gtest/gtest.h>

#include "cx/editors/tests/cxPopupEditFixture.h"

namespace editors_outside_popup_edit_control_test {

// Opens a popup edit that shows a panel and acts on it through numbered steps run while the popup
// is open. What holds only during that time is recorded inside a step and checked after OpenAndRun
// returns. The last step clicks another control to close the popup.
class EditorsPopupEditControl : public CxPopupEditTest {
 protected:
  bool PopupShownNow() { return Popup() && Popup()->HandleAllocated() && IsWindowVisible(Popup()->Handle()); }
};

TEST_F(EditorsPopupEditControl, SettingChangedWhileOpenStillPutsTheControlBack) {
  // Taken before opening, because the panel leaves the form while the popup shows it and must come
  // back to this place.
  const RECT bounds = panel->BoundsRect();
  bool shown = false;
  OpenAndRun({{20, [&] { shown = PopupShownNow(); }},
              {30, [&] { Props()->SetPopupAlignment(taRightJustify); }},
              {40, [&] { Props()->SetPopupClientEdge(true); }},
              {60, [&] { ClickAt(At(other, 5, 5)); }}});
  EXPECT_TRUE(shown);
  EXPECT_FALSE(PopupShownNow());
  EXPECT_EQ(panel->Parent(), form);
  EXPECT_EQ(panel->BoundsRect().left, bounds.left);
  EXPECT_EQ(panel->BoundsRect().top, bounds.top);
  EXPECT_EQ(panel->Width(), 180);
  EXPECT_EQ(panel->Height(), 120);
  EXPECT_EQ(panel->Align(), alNone);
  EXPECT_FALSE(panel->Visible());
}

TEST_F(EditorsPopupEditControl, ControlFreedWhileOpenIsForgotten) {
  bool shown = false;
  OpenAndRun({{20, [&] { shown = PopupShownNow(); }},
              {30, [&] {
                 // The fixture's pointers are cleared along with the delete, so that later code
                 // finds null and not a freed control.
                 delete panel;
                 panel = nullptr;
                 inside = nullptr;
               }},
              {60, [&] { ClickAt(At(other, 5, 5)); }}});
  EXPECT_TRUE(shown);
  EXPECT_EQ(Props()->PopupControl(), nullptr);
  edit->SetFocus();
  Pump();
  // Emptied so that the first entry comes from the F4 press below: the init event still fires,
  // though no popup appears.
  log.clear();
  Key(VK_F4);
  Pump();
  EXPECT_FALSE(PopupShownNow());
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.front(), "init");
}

}  // namespace editors_outside_popup_edit_control_test
