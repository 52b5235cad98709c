// In the flat look a drop-down menu casts a shadow of its own windows; however the menu ends, the
// screen a person sees afterwards is the screen before it opened: no shadow is left behind.
#include <gtest/gtest.h>

#include "dx/bars/tests/dxBarDropDownMenuFixture.h"

namespace {

class DxBarShadowLeftBehindTest : public DxBarDropDownMenuTest {
 protected:
  void SetUp() override {
    DxBarDropDownMenuTest::SetUp();
    manager->SetStyle(bmsFlat);
    Pump();
  }
  // What a person sees around the floating bar and its menu.
  static std::vector<unsigned> Seen() { return SeenPixels(RECT{100, 100, 600, 460}); }
};

TEST_F(DxBarShadowLeftBehindTest, EveryWayTheMenuEndsTakesItsShadowWithIt) {
  struct Case {
    const char* name;
    std::function<void()> end;
  } cases[] = {
      {"escape", [this] { Key(VK_ESCAPE); }},
      {"click elsewhere", [this] { ClickAt(form->ClientToScreen(POINT{40, 300})); }},
      {"an entry chosen", [this] { ClickAt(CentreOf(ScreenRectOf(menu->ItemLinks()->Items(1)))); }},
      {"owner form hidden and shown", [this] {
         form->Hide();
         Pump();
         form->Show();
       }},
      {"menu freed", [this] {
         delete menu;
         menu = nullptr;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pump();
    const std::vector<unsigned> before = Seen();
    Open();
    ASSERT_NE(Window(), nullptr);
    ASSERT_NE(Seen(), before) << "the open menu and its shadow are seen";
    c.end();
    Pump();
    for (int i = 0; i < 3; ++i) Key(VK_ESCAPE);
    MoveTo(POINT{1020, 760});
    Pump();
    const std::vector<unsigned> after = Seen();
    int differing = 0;
    for (size_t i = 0; i < before.size(); ++i) differing += before[i] != after[i];
    EXPECT_EQ(differing, 0);
  }
  EXPECT_TRUE(exceptions.empty());
}

}  // namespace
