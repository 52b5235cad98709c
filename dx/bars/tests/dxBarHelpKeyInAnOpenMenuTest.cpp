// F1 pressed while a menu of the bars is open (or the main menu bar is in menu mode) shows the help
// of the selected entry, or of the first item above it with a help context, and closes the menus.
#include <gtest/gtest.h>

#include "dx/bars/tests/dxBarHelpTestSupport.h"

namespace bar_help_key_open_menu {

using BarHelpKeyTest = DxBarHelpTest;

TEST_F(BarHelpKeyTest, F1AnswersForTheSelectionAndClosesTheMenus) {
  file->SetHelpContext(55);
  TdxBarItem* open = file->ItemLinks()->Items(1)->Item();
  struct Case {
    const char* name;
    std::vector<UINT> keys;  // after Alt+F opened the File menu (End: Open)
    int entryContext;
    ULONG_PTR shown;
  } cases[] = {{"the selected entry's own", {VK_END}, 66, 66},
               {"the menu's opener's", {VK_END}, 0, 55},
               {"the opener's as the menu opens (New has none)", {}, 66, 55}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open->SetHelpContext(c.entryContext);
    Key('F', 4);
    ASSERT_NE(ActiveBarControl(), nullptr);
    ASSERT_NE(ActiveBarControl(), mainBar->Control()) << "the File menu is open";
    for (UINT key : c.keys) Key(key);
    HelpRequests().clear();
    Key(VK_F1);
    ASSERT_EQ(HelpRequests().size(), 1u);
    EXPECT_EQ(HelpRequests()[0].command, static_cast<UINT>(HELP_CONTEXT));
    EXPECT_EQ(HelpRequests()[0].data, c.shown);
    EXPECT_EQ(ActiveBarControl(), nullptr) << "the menus closed";
  }
}

TEST_F(BarHelpKeyTest, F1InMenuModeAnswersForTheSelectedEntry) {
  file->SetHelpContext(55);
  Key(VK_MENU);
  ASSERT_EQ(ActiveBarControl(), mainBar->Control()) << "the main menu bar is in menu mode";
  HelpRequests().clear();
  Key(VK_F1);
  ASSERT_EQ(HelpRequests().size(), 1u);
  EXPECT_EQ(HelpRequests()[0].data, 55u);
  EXPECT_EQ(ActiveBarControl(), nullptr);
}

}  // namespace bar_help_key_open_menu
