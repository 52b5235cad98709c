// While a menu chain is open, the mouse over another bar's window is not the chain's: that bar
// neither hot-tracks nor reacts to a press and release.
#include <vector>

#include "dx/bars/dxBarSubItem.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"

class DxBarChainMouseTest : public DxBarUiTest {
 protected:
  void SetUp() override {
    DxBarUiTest::SetUp();
    menuBar = MakeTopBar(u"Menu", 0, true);
    file = new TdxBarSubItem(form);
    file->SetCaption(u"File");
    file->SetCategory(0);
    menuBar->ItemLinks()->Add()->SetItem(file);
    auto* open = new TdxBarButton(form);
    open->SetCaption(u"Open");
    file->ItemLinks()->Add()->SetItem(open);
    menuBar->SetVisible(true);
    tools = MakeFloatingBar(300, 300, {u"Go"});
    tools->ItemLinks()->Items(0)->Item()->OnClick = [this](TObject*) { clicks.push_back(u"Go"); };
    Pump();
  }
  bool FileOpen() const { return file->ItemLinks()->BarControl() != nullptr; }
  TCustomdxBarControl* Tools() const { return tools->Control(); }

  TdxBar* menuBar = nullptr;
  TdxBarSubItem* file = nullptr;
  TdxBar* tools = nullptr;
  std::vector<String> clicks;
};

TEST_F(DxBarChainMouseTest, AnotherToolbarKeepsStillUnderTheMouseWhileAMenuIsOpen) {
  const RECT go = ScreenRectOf(tools->ItemLinks()->Items(0));
  MoveTo(CentreOf(go));
  ASSERT_NE(Tools()->SelectedControl(), nullptr) << "with no menu open the toolbar hot-tracks";
  MoveTo(POINT{go.right + 200, go.bottom + 200});
  ASSERT_EQ(Tools()->SelectedControl(), nullptr);

  ClickAt(CentreOf(ScreenRectOf(menuBar->ItemLinks()->Items(0))));
  ASSERT_TRUE(FileOpen());
  MoveTo(CentreOf(go));
  EXPECT_EQ(Tools()->SelectedControl(), nullptr);
  // A press and release that reach the window itself while the chain is open.
  const POINT client = Tools()->ScreenToClient(CentreOf(go));
  SendMessage(Tools()->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(client.x, client.y));
  SendMessage(Tools()->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(client.x, client.y));
  Pump();
  EXPECT_TRUE(clicks.empty());
  EXPECT_TRUE(FileOpen());
  EXPECT_EQ(manager->KeyboardBarControl(), menuBar->Control());
}

// What a user does: the pointer moved onto another toolbar's button, pressed and released there
// through the screen. The press may close the chain; the button still does not run.
TEST_F(DxBarChainMouseTest, AClickThroughTheScreenOnAnotherToolbarRunsNothingWhileAMenuIsOpen) {
  TdxBar* docked = MakeTopBar(u"Docked", 1);
  AddButton(docked, u"Run")->OnClick = [this](TObject*) { clicks.push_back(u"Run"); };
  docked->SetVisible(true);
  Pump();
  for (TdxBar* bar : {docked, tools, docked}) {
    SCOPED_TRACE(StringToUtf8(bar->Caption()));
    ClickAt(CentreOf(ScreenRectOf(menuBar->ItemLinks()->Items(0))));
    ASSERT_TRUE(FileOpen());
    const POINT button = CentreOf(ScreenRectOf(bar->ItemLinks()->Items(0)));
    MoveTo(button);
    ClickAt(button);
    EXPECT_TRUE(clicks.empty());
    for (int i = 0; i < 2 && manager->KeyboardBarControl(); ++i) Key(VK_ESCAPE);
    ASSERT_FALSE(FileOpen());
  }
  // With no menu open the same click runs the button.
  ClickAt(CentreOf(ScreenRectOf(docked->ItemLinks()->Items(0))));
  EXPECT_EQ(clicks, std::vector<String>{u"Run"});
}
