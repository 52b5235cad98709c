// The last link of a toolbar row may sit centred, at the end of the row or stretched to it; any other
// link stays where the links before it put it.
#include "dx/bars/tests/dxBarUiTestSupport.h"

class DxBarLastLinkAlignTest : public DxBarUiTest {
 protected:
  void SetUp() override {
    DxBarUiTest::SetUp();
    menuBar = MakeTopBar(u"Menu", 0, true);
    AddButton(menuBar, u"&File");
    help = AddButton(menuBar, u"&Help");
    menuBar->SetVisible(true);
    Pump();
  }
  RECT HelpRectWith(TdxBarItemAlign Align) {
    help->SetAlign(Align);
    Pump();
    return menuBar->ItemLinks()->Items(1)->ItemRect();
  }
  TdxBar* menuBar = nullptr;
  TdxBarButton* help = nullptr;
};

TEST_F(DxBarLastLinkAlignTest, TheLastLinkIsPlacedInTheRowByItsAlignment) {
  const RECT left = HelpRectWith(iaLeft);
  const RECT right = HelpRectWith(iaRight);
  EXPECT_GT(right.left, left.left + 100) << "a right-aligned last link should move to the end of the row";
  EXPECT_EQ(right.right - right.left, left.right - left.left);
  EXPECT_GE(right.right, menuBar->Control()->ClientWidth() - 20);

  const RECT centre = HelpRectWith(iaCenter);
  EXPECT_NEAR(centre.left, left.left + (right.left - left.left) / 2, 1);

  const RECT client = HelpRectWith(iaClient);
  EXPECT_EQ(client.left, left.left);
  EXPECT_EQ(client.right, right.right);
}

TEST_F(DxBarLastLinkAlignTest, ALinkThatIsNotLastIgnoresItsAlignment) {
  const RECT leftAligned = HelpRectWith(iaLeft);
  help->SetAlign(iaRight);
  AddButton(menuBar, u"&Window");
  Pump();
  const RECT r = menuBar->ItemLinks()->Items(1)->ItemRect();
  EXPECT_EQ(r.left, leftAligned.left);
  EXPECT_EQ(r.right, leftAligned.right);
}
