// A toolbar in menu mode whose bar goes away: the manager lets go of the window.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "dx/bars/tests/dxBarMainMenuTestSupport.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"

namespace {

class ToolbarWindowCutShortTest : public DxBarUiTest {
 protected:
  TdxBar* ShownMainMenuBar() {
    TdxBar* menu = MakeTopBar(u"Menu", 0, true);
    AddMenuEntry(menu, form, u"File", {u"Open", u"Save"});
    AddMenuEntry(menu, form, u"Edit", {u"Cut", u"Copy"});
    menu->SetVisible(true);
    Pump();
    return menu;
  }
};

// Menu mode entered from the keyboard, then the bar in it hidden, freed, or its form hidden: the
// manager lets go of it, and the keys that follow reach nothing freed.
TEST_F(ToolbarWindowCutShortTest, MenuModeEndsWithTheBarGone) {
  struct TCase {
    const char* name;
    std::function<void(TdxBar*)> cut;
  };
  const std::vector<TCase> cases = {
      {"bar hidden", [](TdxBar* Menu) { Menu->SetVisible(false); }},
      {"bar freed", [](TdxBar* Menu) { delete Menu; }},
      {"form hidden", [this](TdxBar*) { form->Hide(); }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TdxBar* menu = ShownMainMenuBar();
    Key(VK_F10);
    ASSERT_NE(manager->KeyboardBarControl(), nullptr);
    ASSERT_EQ(manager->KeyboardBarControl(), menu->Control());
    c.cut(menu);
    Pump();
    EXPECT_EQ(manager->KeyboardBarControl(), nullptr);
    for (UINT key : {VK_RIGHT, VK_DOWN, VK_RETURN, VK_ESCAPE, VK_ESCAPE}) Key(key);
    EXPECT_EQ(manager->KeyboardBarControl(), nullptr);
    EXPECT_TRUE(exceptions.empty());
    // The next case starts from a shown form with no main menu bar.
    if (manager->MainMenuBar()) delete manager->MainMenuBar();
    form->Show();
    Pump();
  }
}

}  // namespace
