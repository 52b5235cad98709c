// A bar's sub-menu, and the one opened inside it, close when the bar they were opened from can no
// longer be used: its dock disabled or hidden, the dock's panel or its form hidden.

#include "dx/bars/dxBarDockControl.h"
#include "dx/bars/dxBarSubItem.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"
#include "platform/forms/ExtCtrls.h"

namespace {

class DxBarSubMenuOpenerGoneTest : public DxBarUiTest {
 protected:
  void SetUp() override {
    DxBarUiTest::SetUp();
    panel = new TPanel(form);
    panel->SetParent(form);
    panel->SetAlign(alClient);
    dock = new TdxBarDockControl(form);
    dock->SetParent(panel);
    dock->SetBarManager(manager);
    TdxBar* bar = manager->Bars()->Add();
    bar->SetCaption(u"Tools");
    outer = new TdxBarSubItem(form);
    outer->SetCaption(u"Outer");
    outer->SetCategory(0);
    inner = new TdxBarSubItem(form);
    inner->SetCaption(u"Inner");
    inner->SetCategory(0);
    auto* entry = new TdxBarButton(form);
    entry->SetCaption(u"Entry");
    entry->SetCategory(0);
    inner->ItemLinks()->Add()->SetItem(entry);
    outer->ItemLinks()->Add()->SetItem(inner);
    bar->ItemLinks()->Add()->SetItem(outer);
    bar->SetDockControl(dock);
    bar->SetVisible(true);
    SetForegroundWindow(form->Handle());
    Pump();
  }

  // Opens the outer menu with a click on its link and the inner one with the keys.
  void OpenBothMenus() {
    ClickAt(CentreOf(ScreenRectOf(dock->BarManager()->Bars()->Items(0)->ItemLinks()->Items(0))));
    Key(VK_DOWN);
    Key(VK_RIGHT);
  }
  bool Shown(TCustomdxBarSubItem* Item) {
    TWinControl* menu = Item->ItemLinks()->BarControl();
    return menu && menu->HandleAllocated() && IsWindowVisible(menu->Handle());
  }

  TPanel* panel = nullptr;
  TdxBarDockControl* dock = nullptr;
  TdxBarSubItem* outer = nullptr;
  TdxBarSubItem* inner = nullptr;
};

}  // namespace

TEST_F(DxBarSubMenuOpenerGoneTest, BothMenusCloseWhenTheirBarCanNoLongerBeUsed) {
  struct Case {
    const char* name;
    TWinControl* control;
    bool disable;  // else hidden
  };
  const Case cases[] = {
      {"the dock disabled", dock, true},
      {"the dock hidden", dock, false},
      {"the dock's panel hidden", panel, false},
      {"the form hidden", form, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenBothMenus();
    ASSERT_TRUE(Shown(outer));
    ASSERT_TRUE(Shown(inner));
    c.disable ? c.control->SetEnabled(false) : c.control->SetVisible(false);
    Pump();
    EXPECT_FALSE(Shown(inner));
    EXPECT_FALSE(Shown(outer));
    c.disable ? c.control->SetEnabled(true) : c.control->SetVisible(true);
    SetForegroundWindow(form->Handle());
    Pump();
    EXPECT_FALSE(Shown(outer)) << "nor does it come back with the bar";
  }
  EXPECT_TRUE(exceptions.empty());
}
