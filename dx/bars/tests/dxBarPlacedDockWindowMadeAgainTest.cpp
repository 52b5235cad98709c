// A dock control placed on a panel: when the panel moves to another parent its window and the
// dock's are made again, and the toolbar in the dock comes back with them; its buttons still click.
#include <gtest/gtest.h>

#include "dx/bars/dxBarDockControl.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"
#include "platform/forms/ExtCtrls.h"

namespace {

class DxBarPlacedDockWindowMadeAgainTest : public DxBarUiTest {
 protected:
  void SetUp() override {
    DxBarUiTest::SetUp();
    first = new TPanel(form);
    first->SetParent(form);
    first->SetBounds(10, 40, 300, 80);
    second = new TPanel(form);
    second->SetParent(form);
    second->SetBounds(10, 150, 300, 120);
    dock = new TdxBarDockControl(form);
    dock->SetParent(first);
    dock->SetBarManager(manager);
    bar = manager->Bars()->Add();
    bar->SetCaption(u"Placed");
    button = AddButton(bar, u"Print");
    button->OnClick = [this](TObject*) { ++clicks; };
    bar->SetDockControl(dock);
    bar->SetVisible(true);
    Pump();
  }

  bool BarShown() const {
    return bar->Visible() && bar->Control() && bar->Control()->HandleAllocated() &&
           IsWindowVisible(bar->Control()->Handle());
  }

  TPanel* first = nullptr;  // owned by the form
  TPanel* second = nullptr;
  TdxBarDockControl* dock = nullptr;
  TdxBar* bar = nullptr;
  TdxBarButton* button = nullptr;
  int clicks = 0;
};

TEST_F(DxBarPlacedDockWindowMadeAgainTest, TheBarComesBackWhenThePanelMovesToAnotherParent) {
  ASSERT_TRUE(BarShown());
  first->SetParent(second);
  Pump();
  ASSERT_TRUE(BarShown());
  EXPECT_EQ(bar->DockControl(), dock);
  RECT r = ScreenRectOf(bar->ItemLinks()->Items(0));
  RECT panel;
  GetWindowRect(second->Handle(), &panel);
  EXPECT_GE(r.top, panel.top) << "the bar sits in the dock at its new place";
  ClickAt(CentreOf(r));
  EXPECT_EQ(clicks, 1);
}

TEST_F(DxBarPlacedDockWindowMadeAgainTest, FreeingThePanelWithTheDockLeavesNothingBehind) {
  delete first;
  Pump();
  EXPECT_FALSE(bar->Control() && bar->Control()->HandleAllocated() && IsWindowVisible(bar->Control()->Handle()));
  // The form's own window made again afterwards shows no bar in a dock that is gone.
  form->SetBorderStyle(bsSingle);
  Pump();
  EXPECT_TRUE(exceptions.empty());
}

}  // namespace
