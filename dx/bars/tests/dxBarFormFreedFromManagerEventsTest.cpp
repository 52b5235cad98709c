// The form, with its manager, freed by the application from a manager event the user's click fired:
// the main menu bar's lone close button, a floating bar's close button (its close and its hiding),
// an item click, a bar docked by a double click. Nothing of the form is used after and nothing holds the mouse.
#include "dx/bars/tests/dxBarUiTestSupport.h"

namespace {

class DxBarFormFreedFromManagerEventsTest : public DxBarUiTest {
 protected:
  void FreeForm() {
    delete form;
    form = nullptr;
    manager = nullptr;
  }
};

TEST_F(DxBarFormFreedFromManagerEventsTest, EachEventMayFreeTheForm) {
  enum TEvent { CloseButtonClick, BarClose, BarVisibleChange, ClickItem, DockingStyleChange };
  for (TEvent event : {CloseButtonClick, BarClose, BarVisibleChange, ClickItem, DockingStyleChange}) {
    SCOPED_TRACE(int(event));
    if (!form) {
      MakeForm();
      form->Show();
      Pump();
    }
    TdxBar* menu = MakeTopBar(u"Menu", 0, true);
    TdxBarButton* file = AddButton(menu, u"File");
    menu->SetVisible(true);
    manager->SetShowCloseButton(true);
    TdxBar* floating = MakeFloatingBar(300, 300, {u"Float"});
    Pump();

    bool fired = false;
    auto freeForm = [this, &fired] {
      fired = true;
      FreeForm();
    };
    POINT at{};
    int clicks = 1;
    switch (event) {
      case CloseButtonClick:
        manager->OnCloseButtonClick = [freeForm](TObject*) { freeForm(); };
        at = menu->Control()->ClientToScreen(CentreOf(menu->Control()->GetMDIButtonRect(0)));
        break;
      case BarClose:
        manager->OnBarClose = [freeForm](TObject*, TdxBar*) { freeForm(); };
        at = CloseButtonOf(floating);
        break;
      case BarVisibleChange:
        manager->OnBarVisibleChange = [freeForm](TObject*, TdxBar* ABar) {
          if (!ABar->Visible()) freeForm();
        };
        at = CloseButtonOf(floating);
        break;
      case ClickItem:
        manager->OnClickItem = [freeForm](TObject*, TdxBarItem*) { freeForm(); };
        at = CentreOf(ScreenRectOf(menu->ItemLinks()->Items(0)));
        break;
      case DockingStyleChange: {
        manager->OnBarDockingStyleChange = [freeForm](TObject*, TdxBar*) { freeForm(); };
        const POINT origin = floating->Control()->ClientToScreen(POINT{0, 0});
        at = POINT{origin.x + 10, origin.y - 8};
        clicks = 2;
        break;
      }
    }
    (void)file;
    clock->Advance(1000);
    for (int i = 0; i < clicks; ++i) SimulateClick(TSimButton::Left, at);
    Pump();
    EXPECT_TRUE(fired);
    EXPECT_EQ(form, nullptr);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_FALSE(dxbars_internal::BarHooksInstalled());
    EXPECT_TRUE(exceptions.empty());
  }
}

}  // namespace
