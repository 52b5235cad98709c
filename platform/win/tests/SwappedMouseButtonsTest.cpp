// The swapped-buttons setting: the physical left button acts as the right one in messages and
// the synchronous state, while the asynchronous state stays physical.
#include "platform/win/tests/WinTestSupport.h"

class SwappedMouseButtonsTest : public WinTest {};

TEST_F(SwappedMouseButtonsTest, PhysicalLeftButtonSendsRightButtonMessagesWhileSwapped) {
  HWND w = Top(0, 0, 200, 100, WS_POPUP | WS_VISIBLE);
  Pump();
  EXPECT_EQ(GetSystemMetrics(SM_SWAPBUTTON), 0);
  EXPECT_FALSE(SwapMouseButton(TRUE));
  EXPECT_EQ(GetSystemMetrics(SM_SWAPBUTTON), 1);
  ClearLog();
  SimulateMouseDown(TSimButton::Left, POINT{20, 20});
  EXPECT_TRUE(GetAsyncKeyState(VK_LBUTTON) & 0x8000);
  EXPECT_FALSE(GetAsyncKeyState(VK_RBUTTON) & 0x8000);
  Pump();
  ASSERT_EQ(Logged(w, WM_RBUTTONDOWN).size(), 1u);
  EXPECT_TRUE(Logged(w, WM_LBUTTONDOWN).empty());
  EXPECT_EQ(Logged(w, WM_RBUTTONDOWN)[0].wParam & (MK_LBUTTON | MK_RBUTTON), WPARAM{MK_RBUTTON});
  EXPECT_TRUE(GetKeyState(VK_RBUTTON) & 0x8000);
  SimulateMouseUp(TSimButton::Left, POINT{20, 20});
  Pump();
  EXPECT_EQ(Logged(w, WM_RBUTTONUP).size(), 1u);
  EXPECT_FALSE(GetAsyncKeyState(VK_LBUTTON) & 0x8000);
  // Unswapped again, the left button is the left one.
  EXPECT_TRUE(SwapMouseButton(FALSE));
  ClearLog();
  SimulateClick(TSimButton::Left, POINT{20, 20});
  Pump();
  EXPECT_EQ(Logged(w, WM_LBUTTONDOWN).size(), 1u);
  EXPECT_TRUE(Logged(w, WM_RBUTTONDOWN).empty());
}
