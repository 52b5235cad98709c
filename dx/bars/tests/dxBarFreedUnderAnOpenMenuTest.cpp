// Items, sub-items and the manager freed while menus opened from a toolbar are open, or while a
// press on a toolbar button is held: nothing is left open or captured, and what stays still works.
#include <functional>
#include <memory>

#include "dx/bars/dxBarServices.h"
#include "dx/bars/dxBarSubItem.h"
#include "dx/bars/tests/dxBarMainMenuTestSupport.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"

namespace {

class DxBarFreedUnderAnOpenMenuTest : public DxBarUiTest {
 protected:
  // File ▸ (Open, Recent ▸ (One, Two), Exit) on the main menu, and an Edit entry beside it.
  void SetUp() override {
    DxBarUiTest::SetUp();
    menuBar = MakeTopBar(u"Main Menu", 0, true);
    Build();
    menuBar->SetVisible(true);
    Pump();
  }
  // The entries afresh; what an earlier case left is dropped from the bar.
  void Build() {
    while (menuBar->ItemLinks()->Count() > 0) delete menuBar->ItemLinks()->Items(0);
    file = AddMenuEntry(menuBar, form, u"&File", {u"&Open"});
    recent = AddSubItemTo(file->ItemLinks(), form, u"&Recent");
    exitButton = new TdxBarButton(form);
    exitButton->SetCaption(u"E&xit");
    file->ItemLinks()->Add()->SetItem(exitButton);
    for (const char16_t* caption : {u"One", u"Two"}) {
      auto* button = new TdxBarButton(form);
      button->SetCaption(caption);
      recent->ItemLinks()->Add()->SetItem(button);
    }
    edit = AddMenuEntry(menuBar, form, u"&Edit", {u"&Copy"});
    Pump();
  }
  // Both menus open: File by a click, Recent from the keyboard.
  void OpenBoth() {
    ClickAt(CentreOf(ScreenRectOf(menuBar->ItemLinks()->Items(0))));
    ASSERT_NE(file->ItemLinks()->BarControl(), nullptr);
    Key(VK_DOWN);
    Key(VK_DOWN);
    Key(VK_RIGHT);
    ASSERT_NE(recent->ItemLinks()->BarControl(), nullptr);
    ASSERT_TRUE(IsWindowVisible(recent->ItemLinks()->BarControl()->Handle()));
  }
  // Every visible top-level window of the process other than the form and its main menu bar.
  static int OpenPopups() {
    int count = 0;
    EnumWindows(
        [](HWND Window, LPARAM Count) {
          if (IsWindowVisible(Window) && (GetWindowLong(Window, GWL_STYLE) & WS_POPUP)) ++*reinterpret_cast<int*>(Count);
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&count));
    return count;
  }

  TdxBar* menuBar = nullptr;
  TdxBarSubItem* file = nullptr;
  TdxBarSubItem* recent = nullptr;
  TdxBarSubItem* edit = nullptr;
  TdxBarButton* exitButton = nullptr;
};

TEST_F(DxBarFreedUnderAnOpenMenuTest, FreeingWhatAnOpenMenuShowsLeavesTheMenusUsable) {
  struct Case {
    const char* name;
    std::function<void()> free;
    bool fileGone;
  };
  const Case cases[] = {
      {"an entry of the inner menu", [this] { delete recent->ItemLinks()->Items(0)->Item(); }, false},
      {"the inner menu's sub-item", [this] { delete recent; }, false},
      {"an entry of the outer menu beside the open one", [this] { delete exitButton; }, false},
      {"the outer menu's sub-item", [this] { delete file; }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build();
    const int popupsClosed = OpenPopups();
    OpenBoth();
    c.free();
    Pump();
    // The keys and the mouse still reach the menus without touching what went.
    Key(VK_DOWN);
    Key(VK_UP);
    MoveTo(POINT{300, 400});
    Key(VK_ESCAPE);
    Key(VK_ESCAPE);
    Key(VK_ESCAPE);
    EXPECT_EQ(popupsClosed, OpenPopups()) << "no menu is left open";
    EXPECT_EQ(nullptr, GetCapture());
    EXPECT_EQ(nullptr, ActiveBarControl());
    EXPECT_EQ(c.fileGone ? 1 : 2, menuBar->ItemLinks()->Count());
    // The Edit entry still opens its menu.
    ClickAt(CentreOf(ScreenRectOf(menuBar->ItemLinks()->Items(menuBar->ItemLinks()->Count() - 1))));
    ASSERT_NE(edit->ItemLinks()->BarControl(), nullptr);
    EXPECT_TRUE(IsWindowVisible(edit->ItemLinks()->BarControl()->Handle()));
    Key(VK_ESCAPE);
    Key(VK_ESCAPE);
  }
  EXPECT_TRUE(exceptions.empty()) << (exceptions.empty() ? "" : StringToUtf8(exceptions[0]));
}

TEST_F(DxBarFreedUnderAnOpenMenuTest, FreeingTheManagerUnderOpenMenusClosesThemAndLetsTheFormGoOn) {
  const int popupsClosed = OpenPopups();
  OpenBoth();
  delete manager;
  manager = nullptr;
  Pump();
  Key(VK_DOWN);
  Key(VK_ESCAPE);
  MoveTo(POINT{300, 400});
  ClickAt(form->ClientToScreen(POINT{200, 200}));
  EXPECT_EQ(popupsClosed, OpenPopups()) << "no menu is left open";
  EXPECT_EQ(nullptr, GetCapture());
  EXPECT_EQ(nullptr, ActiveBarControl());
  EXPECT_TRUE(exceptions.empty()) << (exceptions.empty() ? "" : StringToUtf8(exceptions[0]));
}

TEST_F(DxBarFreedUnderAnOpenMenuTest, AButtonFreedUnderAHeldPressReleasesTheMouseAndClicksNothing) {
  TdxBar* bar = MakeFloatingBar(150, 150, {u"Open", u"Save"});
  auto* save = static_cast<TdxBarButton*>(bar->ItemLinks()->Items(1)->Item());
  int clicks = 0;
  save->OnClick = [&clicks](TObject*) { ++clicks; };
  auto* open = static_cast<TdxBarButton*>(bar->ItemLinks()->Items(0)->Item());
  open->OnClick = [&clicks](TObject*) { ++clicks; };
  const POINT over = CentreOf(ScreenRectOf(bar->ItemLinks()->Items(1)));
  clock->Advance(1000);
  SimulateMouseDown(TSimButton::Left, over);
  Pump();
  delete save;
  Pump();
  SimulateMouseUp(TSimButton::Left, over);
  Pump();
  EXPECT_EQ(0, clicks);
  EXPECT_EQ(nullptr, GetCapture());
  EXPECT_EQ(nullptr, ActiveBarControl()) << "the release still ends the menu mode the press began";
  EXPECT_EQ(1, bar->ItemLinks()->Count());
  // The bar takes the next click on what is left.
  ClickAt(CentreOf(ScreenRectOf(bar->ItemLinks()->Items(0))));
  EXPECT_EQ(1, clicks);
  EXPECT_TRUE(exceptions.empty()) << (exceptions.empty() ? "" : StringToUtf8(exceptions[0]));
}

}  // namespace

TEST_F(DxBarFreedUnderAnOpenMenuTest, ASubItemFreedWhileItsHoverDelayRunsOpensNothing) {
  struct Case {
    const char* name;
    std::function<void()> free;
  };
  const Case cases[] = {
      {"the hovered sub-item", [this] { delete recent; }},
      {"the menu holding it", [this] { delete file; }},
      {"the manager", [this] {
         delete manager;
         manager = nullptr;
       }},
  };
  // Left alone, the delay opens the menu.
  ClickAt(CentreOf(ScreenRectOf(menuBar->ItemLinks()->Items(0))));
  MoveTo(CentreOf(ScreenRectOf(file->ItemLinks()->Items(1))));
  clock->Advance(1000);
  Pump();
  ASSERT_NE(nullptr, recent->ItemLinks()->BarControl());
  Key(VK_ESCAPE);
  Key(VK_ESCAPE);
  Key(VK_ESCAPE);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build();
    ClickAt(CentreOf(ScreenRectOf(menuBar->ItemLinks()->Items(0))));
    ASSERT_NE(file->ItemLinks()->BarControl(), nullptr);
    // The pointer rests on Recent; its menu would open once the delay is over.
    MoveTo(CentreOf(ScreenRectOf(file->ItemLinks()->Items(1))));
    clock->Advance(100);
    Pump();
    ASSERT_EQ(nullptr, recent->ItemLinks()->BarControl()) << "not open before the delay";
    c.free();
    Pump();
    clock->Advance(1000);
    Pump();
    Key(VK_ESCAPE);
    Key(VK_ESCAPE);
    EXPECT_EQ(nullptr, GetCapture());
    EXPECT_EQ(nullptr, ActiveBarControl());
  }
  EXPECT_TRUE(exceptions.empty()) << (exceptions.empty() ? "" : StringToUtf8(exceptions[0]));
}

TEST_F(DxBarFreedUnderAnOpenMenuTest, APressCutShortBeforeItsReleaseClicksNothing) {
  TdxBar* bar = MakeFloatingBar(150, 150, {u"Open", u"Save"});
  int clicks = 0;
  for (int i = 0; i < 2; ++i) bar->ItemLinks()->Items(i)->Item()->OnClick = [&clicks](TObject*) { ++clicks; };
  std::unique_ptr<TForm> other(OtherForm());
  for (const TCut& cut : EverydayCuts(other.get(), POINT{250, 250})) {
    if (cut.name == std::string("click elsewhere")) continue;  // that press is a gesture of its own
    SCOPED_TRACE(cut.name);
    const POINT over = CentreOf(ScreenRectOf(bar->ItemLinks()->Items(1)));
    clock->Advance(1000);
    SimulateMouseDown(TSimButton::Left, over);
    Pump();
    cut.cut();
    SimulateMouseUp(TSimButton::Left, over);
    Pump();
    EXPECT_EQ(0, clicks);
    EXPECT_EQ(nullptr, GetCapture());
    EXPECT_EQ(nullptr, ActiveBarControl());
    other->Hide();
    form->Show();
    SetForegroundWindow(form->Handle());
    Pump();
  }
  EXPECT_TRUE(exceptions.empty());
}
