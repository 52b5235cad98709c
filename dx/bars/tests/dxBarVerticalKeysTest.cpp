// Arrow keys in a toolbar entered from the keyboard follow the direction the bar runs in.
#include "dx/bars/dxBarSubItem.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"

class DxBarVerticalKeysTest : public DxBarUiTest {
 protected:
  // A bar docked at the given side whose first two links share the accelerator A.
  TdxBar* MakeBar(TdxBarDockingStyle Side) {
    TdxBar* bar = manager->Bars()->Add();
    bar->SetCaption(u"Fruit");
    bar->SetDockingStyle(Side);
    for (const char16_t* caption : {u"&Apple", u"&Avocado", u"&Cherry"}) AddButton(bar, caption);
    bar->SetVisible(true);
    Pump();
    return bar;
  }
  static int SelectedIndex(TdxBar* Bar) {
    for (int i = 0; i < Bar->ItemLinks()->Count(); ++i)
      if (Bar->Control()->SelectedControl() == Bar->ItemLinks()->Items(i)->Control()) return i;
    return -1;
  }
};

TEST_F(DxBarVerticalKeysTest, DownAndUpStepAlongAVerticalBarAndRightAndLeftAlongAHorizontalOne) {
  struct Case {
    TdxBarDockingStyle side;
    UINT next, previous;
  };
  for (const Case& c : {Case{dsLeft, VK_DOWN, VK_UP}, Case{dsTop, VK_RIGHT, VK_LEFT}}) {
    SCOPED_TRACE(c.side == dsLeft ? "left" : "top");
    TdxBar* bar = MakeBar(c.side);
    Key('A', 4);  // shared accelerator: the bar is entered with the first of them selected
    ASSERT_NE(manager->KeyboardBarControl(), nullptr);
    EXPECT_EQ(SelectedIndex(bar), 0);
    Key(c.next);
    EXPECT_EQ(SelectedIndex(bar), 1);
    Key(c.next);
    EXPECT_EQ(SelectedIndex(bar), 2);
    Key(c.previous);
    EXPECT_EQ(SelectedIndex(bar), 1);
    Key(VK_ESCAPE);
    EXPECT_EQ(manager->KeyboardBarControl(), nullptr);
    bar->SetVisible(false);
    Pump();
  }
}

TEST_F(DxBarVerticalKeysTest, TheKeyAcrossTheBarOpensASelectedSubItemAndTheKeysAlongItOnlyMove) {
  struct Case {
    TdxBarDockingStyle side;
    UINT next, previous, open;
  };
  for (const Case& c : {Case{dsLeft, VK_DOWN, VK_UP, VK_RIGHT}, Case{dsRight, VK_DOWN, VK_UP, VK_LEFT},
                        Case{dsTop, VK_RIGHT, VK_LEFT, VK_DOWN}}) {
    SCOPED_TRACE(c.side == dsTop ? "top" : c.side == dsLeft ? "left" : "right");
    TdxBar* bar = MakeBar(c.side);
    auto* more = new TdxBarSubItem(form);
    more->SetCaption(u"&More");
    more->SetCategory(0);
    bar->ItemLinks()->Add()->SetItem(more);
    more->ItemLinks()->Add()->SetItem(new TdxBarButton(form));
    Pump();
    auto isOpen = [&] { return more->ItemLinks()->BarControl() != nullptr; };
    Key('A', 4);
    ASSERT_EQ(SelectedIndex(bar), 0);
    for (int i = 0; i < 3; ++i) Key(c.next);
    ASSERT_EQ(SelectedIndex(bar), 3);
    EXPECT_FALSE(isOpen());
    Key(c.previous);  // a step back along the bar, not an opening
    EXPECT_EQ(SelectedIndex(bar), 2);
    EXPECT_FALSE(isOpen());
    Key(c.next);
    Key(c.open);
    EXPECT_TRUE(isOpen());
    Key(VK_ESCAPE);
    Key(VK_ESCAPE);
    bar->SetVisible(false);
    Pump();
  }
}
