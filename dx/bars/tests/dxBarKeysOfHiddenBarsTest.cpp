// Keys and bars that are not shown: the main menu bar's shortcuts work while it is hidden (a form
// may keep its menu out of sight and its commands on keys), its accelerators and Alt do not; a
// hidden toolbar's shortcuts and accelerators do nothing.
#include <vector>

#include "dx/bars/dxBarServices.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"

namespace {

class DxBarKeysOfHiddenBarsTest : public DxBarUiTest {
 protected:
  void SetUp() override {
    DxBarUiTest::SetUp();
    menu = MakeTopBar(u"Main Menu", 0, true);
    Entry(menu, u"&File", ShortCut('K', TShiftState{ssCtrl}));
    tools = MakeTopBar(u"Tools", 1);
    Entry(tools, u"&Sort", ShortCut('J', TShiftState{ssCtrl}));
  }
  void Entry(TdxBar* Bar, const char16_t* Caption, TShortCut Key) {
    TdxBarButton* button = AddButton(Bar, Caption);
    button->SetShortCut(Key);
    button->OnClick = [this, button](TObject*) { clicked.push_back(button->Caption()); };
  }

  TdxBar *menu = nullptr, *tools = nullptr;
  std::vector<String> clicked;
};

TEST_F(DxBarKeysOfHiddenBarsTest, OnlyTheHiddenMainMenusShortcutsWork) {
  struct TCase {
    bool menuShown, toolsShown;
    UINT vk, modifiers;
    const char16_t* runs;  // none: nothing runs
  };
  const TCase cases[] = {
      {false, true, 'K', 2, u"&File"},   // the hidden main menu's shortcut
      {false, true, 'F', 4, nullptr},    // not its accelerator
      {true, false, 'J', 2, nullptr},    // a hidden toolbar's shortcut
      {true, false, 'S', 4, nullptr},    // nor its accelerator
      {true, true, 'J', 2, u"&Sort"},    // both shown: each works
      {true, true, 'F', 4, u"&File"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.menuShown << c.toolsShown << " key " << char(c.vk) << " mod " << c.modifiers);
    menu->SetVisible(c.menuShown);
    tools->SetVisible(c.toolsShown);
    Pump();
    clicked.clear();
    Key(c.vk, c.modifiers);
    EXPECT_EQ(clicked, c.runs ? std::vector<String>{c.runs} : std::vector<String>{});
    EXPECT_EQ(ActiveBarControl(), nullptr);
  }
  // Alt alone with the main menu hidden enters no menu mode anywhere.
  menu->SetVisible(false);
  tools->SetVisible(true);
  Key(VK_MENU);
  EXPECT_EQ(manager->KeyboardBarControl(), nullptr);
  EXPECT_EQ(ActiveBarControl(), nullptr);
}

}  // namespace
