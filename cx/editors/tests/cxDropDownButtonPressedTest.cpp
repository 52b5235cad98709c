// A drop-down edit's button looks pressed for exactly as long as its list is open, however the list
// was opened and however often the edit lays itself out again meanwhile.
#include <gtest/gtest.h>

#include "cx/editors/cxComboBox.h"
#include "cx/editors/cxEditViewInfo.h"
#include "cx/editors/tests/cxPlacedEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/win/SysColors.h"

namespace cx_drop_down_button_pressed_test {

class DropDownButtonPressed : public CxControlsTest {};

TEST_F(DropDownButtonPressed, StaysPressedWhileTheListIsOpenThroughASettingsBroadcast) {
  auto* form = MakeForm();
  auto* combo = Add<TcxComboBox>(form, 10, 10, 150, 24);
  for (const char16_t* item : {u"один", u"два"}) combo->ActiveProperties()->Items()->Add(item);
  ShowFocused(form, combo);
  SimulateMouseMove(form->ClientToScreen(POINT{300, 200}));
  Pump();
  const auto buttonState = [combo] { return combo->EditViewInfo()->Button(0)->State; };
  ASSERT_EQ(buttonState(), ebsNormal);

  // Opened from the keyboard: the mouse never touched the button.
  Key(VK_F4);
  ASSERT_TRUE(combo->DroppedDown());
  EXPECT_EQ(buttonState(), ebsPressed);

  // The colours set to what they are: every control hears of it and lays itself out again.
  const int index = COLOR_WINDOW;
  const COLORREF colour = GetSysColor(index);
  SetSysColors(1, &index, &colour);
  Pump();
  ASSERT_TRUE(combo->DroppedDown());
  EXPECT_EQ(buttonState(), ebsPressed);

  Key(VK_ESCAPE);
  ASSERT_FALSE(combo->DroppedDown());
  EXPECT_EQ(buttonState(), ebsNormal);
}

}  // namespace cx_drop_down_button_pressed_test
