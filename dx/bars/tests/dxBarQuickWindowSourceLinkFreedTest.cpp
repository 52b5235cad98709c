// The quick-customizing window shows copies of the toolbar's links that have no room; the program
// frees one of those toolbar links while the window is open. Using the copy must not reach it.
#include <gtest/gtest.h>

#include "dx/bars/dxBarQuickCustomizing.h"
#include "dx/bars/dxBarServices.h"
#include "dx/bars/tests/dxBarQuickWindowFixture.h"

namespace {

class DxBarQuickWindowSourceLinkFreedTest : public DxBarQuickWindowTest {};

TEST_F(DxBarQuickWindowSourceLinkFreedTest, ACopyWhoseToolbarLinkWasFreedStillClicksItsItem) {
  int clicks = 0;
  for (int i = 0; i < 40; ++i) AddButton(bar, u"More" + IntToStr(i))->OnClick = [&clicks](TObject*) { ++clicks; };
  Pump();
  ClickAt(MarkOf(bar));
  TdxBarQuickControl* quick = OpenQuickControl();
  ASSERT_NE(quick, nullptr);
  ASSERT_GE(quick->ItemLinks()->Count(), 2) << "some buttons have no room on the toolbar";
  TdxBarItemLink* copy = quick->ItemLinks()->Items(0);
  ASSERT_NE(copy->ContainerLink(), nullptr);
  TdxBarItem* item = copy->Item();
  const POINT copyCentre = copy->Owner()->BarControl()->ClientToScreen(CentreOf(copy->ItemRect()));

  delete copy->ContainerLink();  // the toolbar's link only: the item stays
  Pump();
  // The copy still stands for its item: a click runs the item, with nothing freed touched.
  ASSERT_EQ(OpenQuickControl(), quick);
  ClickAt(copyCentre);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(item->LinkCount(), 0) << "the copy went with the window";
  EXPECT_TRUE(exceptions.empty());
}

}  // namespace
