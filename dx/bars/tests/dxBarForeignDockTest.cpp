// A bar docks only at the dock controls of its own manager: one of no manager, or of another,
// is ignored, and nothing of it is kept to be read once it is freed.
#include <memory>

#include "dx/bars/dxBarDockControl.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"

namespace {

class DxBarForeignDockTest : public DxBarUiTest {
 protected:
  TdxBar* ShownBar() {
    TdxBar* bar = manager->Bars()->Add();
    bar->SetCaption(u"Tools");
    AddButton(bar, u"Open");
    bar->SetDockingStyle(dsTop);
    bar->SetVisible(true);
    Pump();
    return bar;
  }
  // The bar is used every way that reads its dock controls: moved, hidden and shown, docked again.
  void UseBar(TdxBar* Bar) {
    Bar->SetDockingStyle(dsBottom);
    Bar->SetVisible(false);
    Bar->SetVisible(true);
    Pump();
    EXPECT_EQ(Bar->DockingStyle(), dsBottom);
    EXPECT_EQ(Bar->DockControl(), nullptr);
    EXPECT_EQ(Bar->Control()->DockControl(), manager->Bars()->DockControls(dsBottom));
  }
};

TEST_F(DxBarForeignDockTest, ADockControlOfNoManagerOrOfAnotherIsIgnoredAndMayBeFreed) {
  std::unique_ptr<TForm> otherForm(NewForm<TForm>(nullptr));
  auto* otherManager = new TdxBarManager(otherForm.get());
  for (TdxBarManager* dockManager : {static_cast<TdxBarManager*>(nullptr), otherManager}) {
    SCOPED_TRACE(dockManager ? "a dock control of another manager" : "a dock control of no manager");
    TdxBar* bar = ShownBar();
    auto* dock = new TdxBarDockControl(form);
    dock->SetParent(form);
    dock->SetDockAlign(dalLeft);
    if (dockManager) dock->SetBarManager(dockManager);
    bar->SetDockControl(dock);
    bar->SetDockedDockControl(dock);
    EXPECT_EQ(bar->DockControl(), nullptr);
    EXPECT_EQ(bar->DockedDockControl(), nullptr);
    EXPECT_EQ(bar->DockingStyle(), dsTop);
    EXPECT_EQ(bar->Control()->DockControl(), manager->Bars()->DockControls(dsTop));
    delete dock;
    Pump();
    UseBar(bar);
    delete bar;
  }
}

}  // namespace
