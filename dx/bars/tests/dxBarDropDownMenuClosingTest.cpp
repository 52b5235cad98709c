// Closing a drop-down button's menu with the button itself: a press on its arrow only closes the
// menu, a press on the button part closes it and clicks the button.
#include <gtest/gtest.h>

#include "dx/bars/tests/dxBarDropDownMenuFixture.h"

// Adds the other half of the button to the fixture, whose Open() clicks 3 pixels inside the right
// edge, on the arrow. ButtonPart() is 4 pixels inside the left edge. Both helpers rely on "Send"
// being the bar's first link.
class DxBarDropDownMenuClosingTest : public DxBarDropDownMenuTest {
 protected:
  TdxBarButton* Send() const { return static_cast<TdxBarButton*>(bar->ItemLinks()->Items(0)->Item()); }
  POINT ButtonPart() const {
    RECT r = ScreenRectOf(bar->ItemLinks()->Items(0));
    return POINT{r.left + 4, (r.top + r.bottom) / 2};
  }
};

TEST_F(DxBarDropDownMenuClosingTest, APressOnTheOpenArrowClosesTheMenuForGood) {
  int clicks = 0;
  Send()->OnClick = [&](TObject*) { ++clicks; };
  int popups = 0, closeUps = 0;
  menu->OnPopup = [&](TObject*) { ++popups; };
  menu->OnCloseUp = [&](TObject*) { ++closeUps; };
  Open();
  ASSERT_NE(nullptr, Window());
  // The same click on the arrow as before, now with the menu open. The popup count staying at 1
  // shows that it did not close and reopen the menu.
  Open();
  EXPECT_EQ(1, popups);
  EXPECT_EQ(1, closeUps);
  EXPECT_EQ(nullptr, Window());
  // Gives a late reopening time to show itself, and keeps the next press from pairing with this
  // one as a double click.
  clock->Advance(1000);
  Pump();
  EXPECT_EQ(nullptr, Window()) << "the press that closed the menu does not open it again";
  EXPECT_EQ(0, clicks);
  Open();
  EXPECT_NE(nullptr, Window()) << "the next press opens it";
  Key(VK_ESCAPE);
  EXPECT_TRUE(exceptions.empty());
}

TEST_F(DxBarDropDownMenuClosingTest, APressOnTheButtonPartClosesTheMenuAndClicksTheButton) {
  int clicks = 0;
  Send()->OnClick = [&](TObject*) { ++clicks; };
  Open();
  ASSERT_NE(nullptr, Window());
  ClickAt(ButtonPart());
  EXPECT_EQ(nullptr, Window());
  EXPECT_EQ(1, clicks);
  EXPECT_TRUE(exceptions.empty());
}

TEST_F(DxBarDropDownMenuClosingTest, RightAndLeftFromTheMenuMoveAlongItsToolbar) {
  // "Print" becomes the second link and has no menu, so Right has a neighbour to select and no
  // window should be left open.
  TdxBarButton* print = AddButton(bar, u"Print");
  Pump();
  Open();
  ASSERT_NE(nullptr, Window());
  TCustomdxBarControl* toolbar = bar->ItemLinks()->BarControl();
  Key(VK_RIGHT);
  EXPECT_EQ(nullptr, Window());
  ASSERT_NE(nullptr, toolbar->SelectedControl());
  EXPECT_EQ(print, toolbar->SelectedControl()->Item());

  Key(VK_LEFT);
  ASSERT_NE(nullptr, toolbar->SelectedControl());
  EXPECT_EQ(Send(), toolbar->SelectedControl()->Item());
  // The menu was closed by moving away, so this also shows that the button can still drop down
  // afterwards.
  Key(VK_DOWN);
  ASSERT_NE(nullptr, Window()) << "Down opens the menu of the selected drop-down button";
  Key(VK_ESCAPE);
  EXPECT_EQ(nullptr, Window());
  Key(VK_ESCAPE);
  EXPECT_TRUE(exceptions.empty());
}
