// Open menus (a main-menu entry's menu with a cascaded sub-menu, and a free-standing popup menu)
// ended without choosing: a click elsewhere, Escape, another window activated, the owner form
// hidden, and the opener or the menu freed while it is shown. None of them runs the highlighted
// entry, and nothing is left open or dangling.
#include <gtest/gtest.h>

#include <string>

#include "dx/bars/dxBarPopupMenu.h"
#include "dx/bars/dxBarServices.h"
#include "dx/bars/dxBarSubItem.h"
#include "dx/bars/dxBarSubMenuControl.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"

namespace {

class DxBarMenuCutShortTest : public DxBarUiTest {
 protected:
  void SetUp() override {
    DxBarUiTest::SetUp();
    menuBar = MakeTopBar(u"Menu", 0, true);
    file = new TdxBarSubItem(form);
    file->SetCaption(u"&File");
    menuBar->ItemLinks()->Add()->SetItem(file);
    file->ItemLinks()->Add()->SetItem(Entry(u"Open"));
    recent = new TdxBarSubItem(form);
    recent->SetCaption(u"&Recent");
    file->ItemLinks()->Add()->SetItem(recent);
    recent->ItemLinks()->Add()->SetItem(Entry(u"One"));
    recent->ItemLinks()->Add()->SetItem(Entry(u"Two"));
    menuBar->SetVisible(true);
    Pump();
  }

  TdxBarButton* Entry(const String& Caption) {
    auto* button = new TdxBarButton(form);
    button->SetCaption(Caption);
    button->OnClick = [this](TObject*) { ++clicks; };
    return button;
  }

  // File's menu open with Recent's menu cascaded from it and its first entry highlighted.
  void OpenCascade() {
    ClickAt(CentreOf(ScreenRectOf(menuBar->ItemLinks()->Items(0))));
    ASSERT_TRUE(MenuShown(file));
    Key(VK_DOWN);
    Key(VK_DOWN);
    Key(VK_RIGHT);
    ASSERT_TRUE(MenuShown(recent));
    ASSERT_NE(recent->ItemLinks()->BarControl()->SelectedControl(), nullptr);
  }
  static bool MenuShown(TdxBarSubItem* Item) {
    TCustomdxBarControl* window = Item->ItemLinks()->BarControl();
    return window && window->HandleAllocated() && IsWindowVisible(window->Handle());
  }
  void ExpectAllClosed() {
    EXPECT_FALSE(MenuShown(recent));
    EXPECT_FALSE(MenuShown(file));
    EXPECT_EQ(ActiveBarControl(), nullptr);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(exceptions.empty());
  }

  TdxBar* menuBar = nullptr;
  TdxBarSubItem* file = nullptr;
  TdxBarSubItem* recent = nullptr;
  int clicks = 0;
};

// Escape closes one level at a time; every other everyday cut closes the whole chain at once.
TEST_F(DxBarMenuCutShortTest, EachCutClosesEveryMenuWithoutRunningTheHighlightedEntry) {
  TForm* other = OtherForm();
  for (const TCut& c : EverydayCuts(other, POINT{200, 250})) {
    if (c.name == std::string("escape")) continue;
    SCOPED_TRACE(c.name);
    OpenCascade();
    c.cut();
    Pump();
    ExpectAllClosed();
    other->Hide();
    form->Show();
    Pump();
    // The bar works again: a click on the entry opens its menu.
    ClickAt(CentreOf(ScreenRectOf(menuBar->ItemLinks()->Items(0))));
    EXPECT_TRUE(MenuShown(file));
    Key(VK_ESCAPE);
    Key(VK_ESCAPE);
  }
  delete other;
}

TEST_F(DxBarMenuCutShortTest, FreeingTheOpenerOfAShownMenuClosesItSafely) {
  OpenCascade();
  delete recent;  // the opener of the deepest open menu
  recent = nullptr;
  Pump();
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(file->ItemLinks()->Count(), 1);
  Key(VK_ESCAPE);
  Key(VK_ESCAPE);
  Key(VK_ESCAPE);
  EXPECT_FALSE(MenuShown(file));
  EXPECT_EQ(ActiveBarControl(), nullptr);

  ClickAt(CentreOf(ScreenRectOf(menuBar->ItemLinks()->Items(0))));
  ASSERT_TRUE(MenuShown(file));
  delete file;  // the menu bar's own entry, its menu shown
  file = nullptr;
  Pump();
  EXPECT_EQ(ActiveBarControl() == nullptr || ActiveBarControl() == menuBar->Control(), true);
  Key(VK_ESCAPE);
  Key(VK_ESCAPE);
  EXPECT_EQ(ActiveBarControl(), nullptr);
  EXPECT_TRUE(exceptions.empty());
}

// A popup menu runs its own loop while shown; each cut ends that loop and runs nothing.
class DxBarPopupMenuCutShortTest : public DxBarMenuCutShortTest {
 protected:
  void SetUp() override {
    DxBarMenuCutShortTest::SetUp();
    popup = new TdxBarPopupMenu(form);
    popup->ItemLinks()->Add()->SetItem(Entry(u"Cut"));
    popup->ItemLinks()->Add()->SetItem(Entry(u"Copy"));
    popup->OnCloseUp = [this](TObject*) { ++closeUps; };
  }
  // Shows the popup at the form's (100, 100) with its first entry highlighted, runs the cut in
  // the popup's loop and returns when the loop has ended.
  void PopupAndCut(std::function<void()> Cut) {
    const POINT at = form->ClientToScreen(POINT{100, 100});
    OnIdleSteps({[this] { Key(VK_DOWN); }, std::move(Cut), [] {}, [] {}});
    popup->Popup(at.x, at.y);
    Application->OnIdle = nullptr;
    Pump();
  }
  TdxBarPopupMenu* popup = nullptr;
  int closeUps = 0;
};

TEST_F(DxBarPopupMenuCutShortTest, EachCutEndsThePopupLoopWithoutRunningAnEntry) {
  TForm* other = OtherForm();
  int expectedCloseUps = 0;
  for (const TCut& c : EverydayCuts(other, POINT{400, 280})) {
    SCOPED_TRACE(c.name);
    PopupAndCut(c.cut);
    ++expectedCloseUps;
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_EQ(popup->MenuControl(), nullptr);
    EXPECT_EQ(closeUps, expectedCloseUps);
    EXPECT_EQ(clicks, 0);
    other->Hide();
    form->Show();
    Pump();
  }
  delete other;
  EXPECT_TRUE(exceptions.empty());
}

TEST_F(DxBarPopupMenuCutShortTest, ThePopupMenuFreedWhileShownEndsItsLoop) {
  PopupAndCut([this] {
    delete popup;
    popup = nullptr;
  });
  EXPECT_EQ(ActiveBarControl(), nullptr);
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(exceptions.empty());
}

}  // namespace
