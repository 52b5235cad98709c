// Keys in a bar in menu mode: the arrows along the bar (turned in a bar docked at a side), Tab,
// Home and End, the caption accelerators (shared ones only move, a unique one runs its item), and
// the keys that leave menu mode.
#include <gtest/gtest.h>

#include "dx/bars/dxBarSubItem.h"
#include "dx/bars/dxBarSubItemControl.h"
#include "dx/bars/tests/dxBarMainMenuTestSupport.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"

namespace {

class DxBarMenuModeNavigationTest : public DxBarUiTest {
 protected:
  // A main menu bar docked at Side with buttons of the given captions (clicks counted per caption).
  TdxBar* MakeMenuBar(TdxBarDockingStyle Side, std::initializer_list<const char16_t*> Captions) {
    TdxBar* bar = MakeTopBar(u"Menu", 0, true);
    bar->SetDockingStyle(Side);
    for (const char16_t* caption : Captions) {
      TdxBarButton* button = AddButton(bar, caption);
      button->OnClick = [this, caption](TObject*) { clicked.push_back(caption); };
    }
    bar->SetVisible(true);
    Pump();
    return bar;
  }

  static int SelectedIndex(TdxBar* Bar) {
    TdxBarItemControl* selected = Bar->Control()->SelectedControl();
    if (!selected) return -1;
    return selected->ItemLink()->Index();
  }

  std::vector<String> clicked;
};

TEST_F(DxBarMenuModeNavigationTest, ArrowsTabHomeAndEndMoveAlongTheBarAndSideBarsTurnTheArrows) {
  struct Step {
    UINT vk;
    UINT modifiers;
    int expected;
  };
  struct Case {
    TdxBarDockingStyle side;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {dsTop,
       {{VK_RIGHT, 0, 1}, {VK_RIGHT, 0, 2}, {VK_LEFT, 0, 1}, {VK_END, 0, 3}, {VK_HOME, 0, 0},
        {VK_TAB, 0, 1}, {VK_TAB, 1, 0}, {VK_LEFT, 0, 3}, {VK_RIGHT, 0, 0}}},
      // At a side Down is next and Up previous; Left and Right go to the bar as Up and Down would
      // in a horizontal one, which a button does not take.
      {dsLeft,
       {{VK_DOWN, 0, 1}, {VK_DOWN, 0, 2}, {VK_UP, 0, 1}, {VK_RIGHT, 0, 1}, {VK_LEFT, 0, 1},
        {VK_END, 0, 3}, {VK_HOME, 0, 0}, {VK_TAB, 0, 1}, {VK_TAB, 1, 0}}},
      {dsRight, {{VK_DOWN, 0, 1}, {VK_UP, 0, 0}, {VK_UP, 0, 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.side));
    TdxBar* bar = MakeMenuBar(c.side, {u"One", u"Two", u"Three", u"Four"});
    Key(VK_F10);
    ASSERT_TRUE(bar->Control()->Active());
    ASSERT_EQ(SelectedIndex(bar), 0);
    for (const Step& s : c.steps) {
      Key(s.vk, s.modifiers);
      EXPECT_EQ(SelectedIndex(bar), s.expected) << "key " << s.vk << " modifiers " << s.modifiers;
    }
    EXPECT_TRUE(bar->Control()->Active());
    EXPECT_TRUE(clicked.empty());
    Key(VK_ESCAPE);
    EXPECT_FALSE(bar->Control()->Active());
    delete bar;
    Pump();
  }
}

TEST_F(DxBarMenuModeNavigationTest, OnABarAtTheSideRightOpensTheSelectedSubItemsMenu) {
  TdxBar* bar = MakeTopBar(u"Menu", 0, true);
  bar->SetDockingStyle(dsLeft);
  AddMenuEntry(bar, form, u"File", {u"Open", u"Save"});
  AddMenuEntry(bar, form, u"Edit", {u"Cut", u"Copy"});
  bar->SetVisible(true);
  Pump();
  Key(VK_F10);
  Key(VK_DOWN);
  auto* edit = dynamic_cast<TdxBarSubItemControl*>(bar->Control()->SelectedControl());
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->ItemLink()->Index(), 1);
  EXPECT_FALSE(edit->IsOpen());
  Key(VK_RIGHT);
  ASSERT_TRUE(edit->IsOpen());
  // The keys now go to the menu: Down moves in it and leaves the bar's selection alone.
  Key(VK_DOWN);
  EXPECT_EQ(bar->Control()->SelectedControl(), edit);
  Key(VK_ESCAPE);
  Key(VK_ESCAPE);
  EXPECT_FALSE(bar->Control()->Active());
}

TEST_F(DxBarMenuModeNavigationTest, AcceleratorsSharedOnlyMoveAndUniqueOnesRun) {
  TdxBar* bar = MakeMenuBar(dsTop, {u"&Alpha", u"&Beta", u"A&pple", u"&Another", u"&7 Seven", u"&Quit"});
  // Quit is disabled: its accelerator is no match at all.
  static_cast<TdxBarButton*>(bar->ItemLinks()->Items(5)->Item())->SetEnabled(false);
  Key(VK_F10);
  ASSERT_EQ(SelectedIndex(bar), 0);

  // "A" is shared by Alpha and Another: it steps between them, cyclically, and runs nothing.
  Key('A');
  EXPECT_EQ(SelectedIndex(bar), 3);
  EXPECT_TRUE(bar->Control()->Active());
  Key('A');
  EXPECT_EQ(SelectedIndex(bar), 0);
  EXPECT_TRUE(clicked.empty());

  // A disabled item's accelerator and a key no caption has do nothing.
  Key('Q');
  Key('Z');
  Key(VK_F2);  // a function key (F1 asks for help instead, which closes the menus)
  EXPECT_EQ(SelectedIndex(bar), 0);
  EXPECT_TRUE(bar->Control()->Active());
  EXPECT_TRUE(clicked.empty());

  // A unique letter (also within the caption) and a unique digit run their items and end menu mode.
  Key('P');
  ASSERT_EQ(clicked.size(), 1u);
  EXPECT_EQ(clicked[0], u"A&pple");
  EXPECT_FALSE(bar->Control()->Active());
  Key(VK_F10);
  Key('7');
  ASSERT_EQ(clicked.size(), 2u);
  EXPECT_EQ(clicked[1], u"&7 Seven");
  EXPECT_FALSE(bar->Control()->Active());
  EXPECT_TRUE(exceptions.empty());
}

TEST_F(DxBarMenuModeNavigationTest, F10WhenAskedAndAltLeaveMenuMode) {
  TdxBar* bar = MakeMenuBar(dsTop, {u"One", u"Two"});
  manager->SetUseF10ForMenu(true);
  Key(VK_F10);
  ASSERT_TRUE(bar->Control()->Active());
  Key(VK_RIGHT);
  Key(VK_F10);
  EXPECT_FALSE(bar->Control()->Active());
  EXPECT_EQ(ActiveBarControl(), nullptr);

  Key(VK_F10);
  ASSERT_TRUE(bar->Control()->Active());
  Key(VK_MENU);
  EXPECT_FALSE(bar->Control()->Active());
  EXPECT_EQ(ActiveBarControl(), nullptr);
  EXPECT_TRUE(clicked.empty());
}

}  // namespace
