// The modal loop of a popup menu: a quit request ends it and stays for the application's loop, and
// a message that arrives behind the key closing the menu still reaches its window.
#include <gtest/gtest.h>

#include "dx/bars/dxBarPopupMenu.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"

namespace popup_menu_loop_endings {

constexpr UINT kLateMessage = WM_USER + 77;

class DxBarPopupMenuLoopEndingsTest : public DxBarUiTest {
 protected:
  void SetUp() override {
    DxBarUiTest::SetUp();
    popup = new TdxBarPopupMenu(form);
    auto* open = new TdxBarButton(form);
    open->SetCaption(u"&Open");
    open->OnClick = [this](TObject*) { ++clicks; };
    popup->ItemLinks()->Add()->SetItem(open);
    popup->OnCloseUp = [this](TObject*) { ++closeUps; };
    // Should the loop miss its ending, the menu is closed the way a user would.
    OnIdleSteps({[] { SimulateKeyPress(VK_ESCAPE); }, [] { SimulateKeyPress(VK_ESCAPE); }});
  }
  TdxBarPopupMenu* popup = nullptr;
  int clicks = 0;
  int closeUps = 0;
};

TEST_F(DxBarPopupMenuLoopEndingsTest, AQuitRequestEndsTheLoopAndIsLeftForTheApplication) {
  PostQuitMessage(3);
  popup->Popup(300, 200);
  MSG msg{};
  ASSERT_TRUE(PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "the quit request was swallowed";
  EXPECT_EQ(msg.wParam, 3u);
  EXPECT_EQ(clicks, 0);
  // Whether it closed at once or not, the menu goes with a key and leaves nothing behind.
  if (popup->IsOpen()) Key(VK_ESCAPE);
  Pump();
  EXPECT_FALSE(popup->IsOpen());
  EXPECT_EQ(popup->MenuControl(), nullptr);
}

TEST_F(DxBarPopupMenuLoopEndingsTest, AMessageBehindTheClosingKeyReachesItsWindow) {
  int late = 0;
  TWndMethod previous = form->WindowProc;
  form->WindowProc = [&](TMessage& m) {
    if (m.Msg == kLateMessage) ++late;
    previous(m);
  };
  SimulateKeyPress(VK_ESCAPE);
  PostMessage(form->Handle(), kLateMessage, 0, 0);
  popup->Popup(300, 200);
  Pump();
  form->WindowProc = previous;
  EXPECT_EQ(closeUps, 1);
  EXPECT_EQ(late, 1);
}

}  // namespace popup_menu_loop_endings
