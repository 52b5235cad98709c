// A placed dock control with a bar in it on a shown form: its window made again, and its manager
// freed before it.
#include <gtest/gtest.h>

#include "dx/bars/dxBarDockControl.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"

namespace {

class DockControlShownTest : public DxBarUiTest {
 protected:
  void SetUp() override {
    DxBarUiTest::SetUp();
    dock = new TdxBarDockControl(form);
    dock->SetParent(form);
    dock->SetBarManager(manager);
    bar = manager->Bars()->Add();
    bar->SetCaption(u"Docked");
    for (const char16_t* caption : {u"One", u"Two", u"Three"}) AddButton(bar, caption);
    bar->SetDockControl(dock);
    bar->SetVisible(true);
    Pump();
  }
  bool BarIsInTheDock() const {
    return bar->Control() && bar->Control()->HandleAllocated() && IsWindowVisible(bar->Control()->Handle()) &&
           GetParent(bar->Control()->Handle()) == dock->Handle() && dock->RowCount() == 1;
  }

  TdxBarDockControl* dock = nullptr;  // owned by the form
  TdxBar* bar = nullptr;
};

// The form's window made again (a border style changed while shown) destroys and makes the dock's
// window again: its bar, and a bar on a built-in dock, hide with them and come back in their docks.
TEST_F(DockControlShownTest, FormWindowMadeAgainShowsTheDockedBarsAgain) {
  TdxBar* top = MakeTopBar(u"Top", 0);
  AddButton(top, u"Four");
  top->SetVisible(true);
  Pump();
  const int height = dock->Height();
  for (TFormBorderStyle style : {bsSingle, bsSizeable}) {
    form->SetBorderStyle(style);
    form->HandleNeeded();
    Pump();
    EXPECT_TRUE(bar->Visible());
    EXPECT_TRUE(BarIsInTheDock());
    EXPECT_EQ(dock->Height(), height);
    EXPECT_TRUE(top->Visible());
    EXPECT_EQ(top->DockingStyle(), dsTop);
    ASSERT_NE(top->Control(), nullptr);
    EXPECT_TRUE(IsWindowVisible(top->Control()->Handle()));
  }
  EXPECT_TRUE(exceptions.empty());
}

// The manager freed first: the dock stays, empty, and may still be laid out and changed.
TEST_F(DockControlShownTest, ManagerFreedBeforeItsDock) {
  delete manager;
  manager = nullptr;
  Pump();
  EXPECT_EQ(dock->BarManager(), nullptr);
  EXPECT_EQ(dock->RowCount(), 0);
  form->SetBounds(100, 100, 420, 300);
  dock->SetDockAlign(dalLeft);
  dock->SetSunkenBorder(true);
  Pump();
  EXPECT_TRUE(exceptions.empty());
}

}  // namespace
