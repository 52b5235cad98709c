// A lone Alt pressed in a toolbar's edit field: the editing ends the way a click elsewhere ends it
// (the text kept only when the manager always saves it) and the main menu bar takes the keyboard.
#include "dx/bars/tests/ShownToolbarFixture.h"

#include "dx/bars/dxBarEdit.h"
#include "dx/bars/dxBarSubItem.h"
#include "dx/bars/dxBarWinControl.h"

namespace {

// The Russian layout for the test's typing, as a Russian user types; US again afterwards.
struct RussianLayout {
  RussianLayout() { ActivateKeyboardLayout(HKL_RUSSIAN, 0); }
  ~RussianLayout() { ActivateKeyboardLayout(HKL_US, 0); }
  RussianLayout(const RussianLayout&) = delete;
  RussianLayout& operator=(const RussianLayout&) = delete;
};

class BarEditLeftByAlt : public ShownToolbarTest, public testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    ShownToolbarTest::SetUp();
    menuBar = MakeTopBar(u"Menu", 1, true);
    file = AddItem<TdxBarSubItem>(menuBar->ItemLinks(), u"&File");
    AddItem<TdxBarButton>(file->ItemLinks(), u"&Open");
    menuBar->SetVisible(true);
    find = AddItem<TdxBarEdit>(u"Find");
    find->SetText(u"old");
    Pump();
  }
  TdxBarWinControl* FindControl() const {
    return static_cast<TdxBarWinControl*>(bar->ItemLinks()->Items(0)->Control());
  }
  TdxBar* menuBar = nullptr;
  TdxBarSubItem* file = nullptr;
  TdxBarEdit* find = nullptr;
};

TEST_P(BarEditLeftByAlt, TheMenuBarTakesTheKeyboard) {
  manager->SetAlwaysSaveText(GetParam());
  const RECT r = ScreenRectOf(bar->ItemLinks()->Items(0));
  ClickAt(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  ASSERT_TRUE(FindControl()->Focused());
  RussianLayout russian;
  Type(u"новое");
  Key(VK_MENU);
  EXPECT_FALSE(FindControl()->Focused());
  EXPECT_EQ(find->Text(), GetParam() ? u"новое" : u"old");
  ASSERT_EQ(manager->KeyboardBarControl(), menuBar->Control());
  EXPECT_EQ(menuBar->Control()->SelectedControl(), menuBar->ItemLinks()->Items(0)->Control());
  Key(VK_DOWN);
  EXPECT_NE(file->ItemLinks()->BarControl(), nullptr);
  Key(VK_ESCAPE);
  Key(VK_ESCAPE);
  EXPECT_EQ(file->ItemLinks()->BarControl(), nullptr);
  EXPECT_TRUE(exceptions.empty());
}

INSTANTIATE_TEST_SUITE_P(AlwaysSaveText, BarEditLeftByAlt, testing::Bool());

}  // namespace
