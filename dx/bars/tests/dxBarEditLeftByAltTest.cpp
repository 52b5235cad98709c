// A lone Alt pressed in a toolbar's edit field: the editing ends the way a click elsewhere ends it
// (the text kept only when the manager always saves it) and the main menu bar takes the keyboard,
// whether the text came as keys of the Russian layout or as characters the US layout has no key for.
#include <tuple>

#include "dx/bars/tests/ShownToolbarFixture.h"

#include "dx/bars/dxBarEdit.h"
#include "dx/bars/dxBarSubItem.h"
#include "dx/bars/dxBarWinControl.h"

namespace {

// A layout for the test's typing; US again afterwards.
struct LayoutScope {
  explicit LayoutScope(HKL Layout) { ActivateKeyboardLayout(Layout, 0); }
  ~LayoutScope() { ActivateKeyboardLayout(HKL_US, 0); }
  LayoutScope(const LayoutScope&) = delete;
  LayoutScope& operator=(const LayoutScope&) = delete;
};

// Whether the manager always saves the text; the layout the text is typed in.
class BarEditLeftByAlt : public ShownToolbarTest, public testing::WithParamInterface<std::tuple<bool, HKL>> {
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
  const auto [alwaysSave, layout] = GetParam();
  manager->SetAlwaysSaveText(alwaysSave);
  const RECT r = ScreenRectOf(bar->ItemLinks()->Items(0));
  ClickAt(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  ASSERT_TRUE(FindControl()->Focused());
  const LayoutScope typing(layout);
  Type(u"новое");
  Key(VK_MENU);
  EXPECT_FALSE(FindControl()->Focused());
  EXPECT_EQ(find->Text(), alwaysSave ? u"новое" : u"old");
  ASSERT_EQ(manager->KeyboardBarControl(), menuBar->Control());
  EXPECT_EQ(menuBar->Control()->SelectedControl(), menuBar->ItemLinks()->Items(0)->Control());
  Key(VK_DOWN);
  EXPECT_NE(file->ItemLinks()->BarControl(), nullptr);
  Key(VK_ESCAPE);
  Key(VK_ESCAPE);
  EXPECT_EQ(file->ItemLinks()->BarControl(), nullptr);
  EXPECT_TRUE(exceptions.empty());
}

INSTANTIATE_TEST_SUITE_P(AlwaysSaveTextAndLayout, BarEditLeftByAlt,
                         testing::Combine(testing::Bool(), testing::Values(HKL_RUSSIAN, HKL_US)));

}  // namespace
