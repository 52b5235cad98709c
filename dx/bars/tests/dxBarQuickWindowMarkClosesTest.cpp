// A click on the toolbar's mark closes its open quick-customizing window (and the window's open
// menu) at once, whatever was clicked in the window before; the next click on the mark opens it
// again.
#include <functional>
#include <vector>

#include "dx/bars/dxBarServices.h"
#include "dx/bars/tests/dxBarQuickWindowFixture.h"

namespace {

class DxBarQuickWindowMarkClosesTest : public DxBarQuickWindowTest {
 protected:
  static bool AddRemoveMenuOpen() {
    return OpenQuickControl()->AddRemoveItem()->ItemLinks()->BarControl() != nullptr;
  }
  static RECT WindowRect(TdxBarQuickControl* Quick) {
    RECT r;
    GetWindowRect(Quick->Handle(), &r);
    return r;
  }
};

TEST_F(DxBarQuickWindowMarkClosesTest, TheMarkClosesTheWindowAtOnceWhateverWasClickedInIt) {
  struct TCase {
    const char* name;
    std::function<void()> inWindow;  // what the user did in the open window first
    bool windowActive, menuOpen;
  };
  const TCase cases[] = {
      {"nothing clicked", [] {}, false, false},
      {"its menu open", [this] { ClickAt(AddRemoveEntry()); }, true, true},
      {"its menu opened and closed",
       [this] {
         ClickAt(AddRemoveEntry());
         Key(VK_ESCAPE);
       },
       true, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    ClickAt(MarkOf(bar));
    TdxBarQuickControl* quick = OpenQuickControl();
    ASSERT_NE(quick, nullptr);
    const RECT window = WindowRect(quick);
    const POINT inside{window.left, window.bottom - 1};  // on its frame
    const COLORREF windowPixel = ScreenPixel(inside.x, inside.y);
    c.inWindow();
    ASSERT_EQ(OpenQuickControl(), quick);
    ASSERT_EQ(ActiveBarControl() != nullptr, c.windowActive);
    ASSERT_EQ(AddRemoveMenuOpen(), c.menuOpen);

    ClickAt(MarkOf(bar));
    EXPECT_EQ(OpenQuickControl(), nullptr);
    EXPECT_EQ(ActiveBarControl(), nullptr);
    EXPECT_EQ(manager->KeyboardBarControl(), nullptr);
    EXPECT_EQ(bar->Control()->MarkState(), 1) << "hot: the mouse is still over it";
    EXPECT_NE(ScreenPixel(inside.x, inside.y), windowPixel) << "the window is off the screen";
    Pump();
    EXPECT_EQ(OpenQuickControl(), nullptr);

    // The closing click left nothing behind: the next one opens the window again.
    ClickAt(MarkOf(bar));
    ASSERT_NE(OpenQuickControl(), nullptr);
    ClickAt(MarkOf(bar));
    ASSERT_EQ(OpenQuickControl(), nullptr);
  }
}

// Its menu open, the window closes with the menu on a click anywhere else, as when nothing was
// clicked in it. (A click on the form: the cut-short tests.)
TEST_F(DxBarQuickWindowMarkClosesTest, WithItsMenuOpenAClickElsewhereClosesWindowAndMenu) {
  TdxBar* format = MakeTopBar(u"Format", 0);  // beside it, clear of the window below its mark
  AddButton(format, u"Bold");
  format->SetVisible(true);
  std::vector<String> clicks;
  bar->ItemLinks()->Items(1)->Item()->OnClick = [&](TObject*) { clicks.push_back(u"Save"); };
  Pump();
  struct TCase {
    const char* name;
    std::function<void()> click;
    std::function<void()> afterwards;
  };
  const TCase cases[] = {
      {"another toolbar's mark", [&] { ClickAt(MarkOf(format)); },
       [&] {
         // Spent on closing the menus, as a press on any other toolbar is; the next one opens.
         EXPECT_NE(format->Control()->MarkState(), 2);
         ClickAt(MarkOf(format));
         ASSERT_NE(OpenQuickControl(), nullptr);
         EXPECT_EQ(OpenQuickControl()->BarControl(), format->Control());
         ClickAt(MarkOf(format));
       }},
      {"a button of its own toolbar", [&] { ClickAt(CentreOf(ScreenRectOf(bar->ItemLinks()->Items(1)))); },
       [&] { EXPECT_EQ(clicks, std::vector<String>{u"Save"}) << "its toolbar took the click"; }},
      {"another program", [] { SetApplicationActive(false); Pump(); },
       [] {
         SetApplicationActive(true);
         Pump();
       }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    ClickAt(MarkOf(bar));
    ASSERT_NE(OpenQuickControl(), nullptr);
    ClickAt(AddRemoveEntry());
    ASSERT_TRUE(AddRemoveMenuOpen());
    c.click();
    EXPECT_EQ(OpenQuickControl(), nullptr);
    EXPECT_EQ(ActiveBarControl(), nullptr);
    EXPECT_EQ(manager->KeyboardBarControl(), nullptr);
    EXPECT_NE(bar->Control()->MarkState(), 2);
    c.afterwards();
    EXPECT_EQ(OpenQuickControl(), nullptr);
    MoveTo(POINT{900, 700});
  }
}

}  // namespace
