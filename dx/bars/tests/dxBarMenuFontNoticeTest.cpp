/*
 * Sends the desktop's font notice while a menu hangs open from a main menu bar, and compares what
 * the screen shows before and after. The fixture builds the bar and reads the desktop's metrics; a
 * test opens the menu by a click, broadcasts the same or changed metrics and looks again. The
 * metrics belong to the whole desktop, so the ones read at the start are put back after each test,
 * even one that failed.
 */
#include "dx/bars/dxBarSubItem.h"
#include "dx/bars/dxBarSubItemControl.h"
#include "dx/bars/dxBarSubMenuControl.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"

namespace {

// A main menu in the desktop's menu font, its File menu open through a click.
class DxBarMenuFontNoticeTest : public DxBarUiTest {
 protected:
  void SetUp() override {
    DxBarUiTest::SetUp();
    manager->SetUseSystemFont(true);
    bar = MakeTopBar(u"Main Menu", 0, true);
    file = new TdxBarSubItem(form);
    file->SetCaption(u"&File");
    file->SetCategory(0);
    bar->ItemLinks()->Add()->SetItem(file);
    for (const char16_t* caption : {u"&Open", u"&Save as..."}) {
      auto* button = new TdxBarButton(form);
      button->SetCaption(caption);
      button->SetCategory(0);
      file->ItemLinks()->Add()->SetItem(button);
    }
    bar->SetVisible(true);
    SetForegroundWindow(form->Handle());
    Pump();
    ASSERT_TRUE(SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(saved), &saved, 0));
  }
  void TearDown() override {
    NONCLIENTMETRICS restored = saved;
    SystemParametersInfo(SPI_SETNONCLIENTMETRICS, sizeof(restored), &restored, SPIF_SENDCHANGE);
    DxBarUiTest::TearDown();
  }

  // Looked up on each call and not kept, because the control may be another one, or null, after a
  // font notice. The cast holds as long as the File sub-item is the bar's first link.
  TdxBarSubItemControl* FileControl() const {
    return static_cast<TdxBarSubItemControl*>(bar->ItemLinks()->Items(0)->Control());
  }
  void OpenFileMenu() { ClickAt(CentreOf(ScreenRectOf(bar->ItemLinks()->Items(0)))); }
  // The form and the open menu as the screen shows them.
  std::vector<unsigned> SeenFormAndMenu() const {
    RECT area;
    GetWindowRect(form->Handle(), &area);
    // With the menu open the area grows to hold both windows: a form at {100, 100, 500, 400} and a
    // menu at {110, 150, 300, 450} give {100, 100, 500, 450}. With it closed the area is the
    // form's alone.
    if (TdxBarSubMenuControl* menu = FileControl() ? FileControl()->SubMenu() : nullptr) {
      RECT shown;
      GetWindowRect(menu->Handle(), &shown);
      UnionRect(&area, &area, &shown);
    }
    return SeenPixels(area);
  }
  // Metrics is taken by value because the system call wants a writable pointer, and the caller's
  // copy stays as it was. Pumping lets the windows deal with the notice before the caller looks.
  static void Broadcast(NONCLIENTMETRICS Metrics) {
    SystemParametersInfo(SPI_SETNONCLIENTMETRICS, sizeof(Metrics), &Metrics, SPIF_SENDCHANGE);
    Pump();
  }

  TdxBar* bar = nullptr;
  TdxBarSubItem* file = nullptr;
  NONCLIENTMETRICS saved{};
};

TEST_F(DxBarMenuFontNoticeTest, AnUnchangedDesktopFontNoticeLeavesTheOpenMenuAsItIs) {
  OpenFileMenu();
  ASSERT_TRUE(FileControl()->IsOpen());
  TdxBarSubMenuControl* menu = FileControl()->SubMenu();
  const std::vector<unsigned> before = SeenFormAndMenu();

  Broadcast(saved);

  ASSERT_TRUE(FileControl() && FileControl()->IsOpen());
  // The same pointer as before shows that the menu was kept, where equal pixels alone would also
  // fit one closed and opened again.
  EXPECT_EQ(FileControl()->SubMenu(), menu);
  EXPECT_EQ(SeenFormAndMenu(), before);
}

// Changed while open, the menu shows as the same menu opened under the new font does: the bar
// and the menu grown with it, the menu still hanging from its entry.
TEST_F(DxBarMenuFontNoticeTest, AMenuOpenWhileTheDesktopFontChangesLooksAsOpenedUnderTheNewOne) {
  NONCLIENTMETRICS larger = saved;
  // A negative height gives the character height in pixels, here 20, without the internal leading.
  larger.lfMenuFont.lfHeight = -20;
  larger.lfMenuFont.lfWeight = FW_BOLD;
  OpenFileMenu();
  ASSERT_TRUE(FileControl()->IsOpen());
  // Kept as a number, since the menu control may not outlive the broadcast.
  const int narrowWidth = FileControl()->SubMenu()->Width();

  Broadcast(larger);
  ASSERT_TRUE(FileControl() && FileControl()->IsOpen());
  const RECT followed = FileControl()->SubMenu()->BoundsRect();
  const std::vector<unsigned> seen = SeenFormAndMenu();
  EXPECT_GT(followed.right - followed.left, narrowWidth);

  // The menu and then the bar are left by Escape, so the next click opens the menu from scratch
  // under the new font.
  Key(VK_ESCAPE);
  Key(VK_ESCAPE);
  Pump();
  ASSERT_FALSE(FileControl()->IsOpen());
  OpenFileMenu();
  ASSERT_TRUE(FileControl()->IsOpen());
  const RECT opened = FileControl()->SubMenu()->BoundsRect();
  // The edges are compared as numbers, so a failure prints all four of each rectangle.
  EXPECT_EQ(std::vector<LONG>({followed.left, followed.top, followed.right, followed.bottom}),
            std::vector<LONG>({opened.left, opened.top, opened.right, opened.bottom}));
  EXPECT_EQ(SeenFormAndMenu(), seen);
}

}  // namespace
