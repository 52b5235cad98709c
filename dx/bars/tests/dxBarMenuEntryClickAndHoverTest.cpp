// Entries of a menu opened from a toolbar: a check button that keeps the menu open on its click and
// shows its check at once, and a disabled entry drawn selected only when the keyboard reaches it.
#include "dx/bars/tests/ShownToolbarFixture.h"

#include "dx/bars/dxBarSubItem.h"

namespace {

class BarMenuEntryClickAndHover : public ShownToolbarTest {
 protected:
  // The sub-item goes onto the shown toolbar once that toolbar exists. Both tests reach it as the
  // bar's link 0, so an item placed before it would make OpenView click something else.
  void SetUp() override {
    ShownToolbarTest::SetUp();
    view = AddItem<TdxBarSubItem>(u"View");
  }
  // An ASSERT in a helper ends only the helper, so a test goes on after a menu that failed to
  // open.
  void OpenView() {
    ClickAt(Centre(bar->ItemLinks()->Items(0)));
    ASSERT_TRUE(IsOpen());
  }
  bool IsOpen() const { return view->ItemLinks()->BarControl() != nullptr; }
  TdxBarSubItem* view = nullptr;
};

TEST_F(BarMenuEntryClickAndHover, ACheckEntryThatKeepsTheMenuOpenShowsItsCheckAtOnce) {
  auto* grid = AddItem<TdxBarButton>(view->ItemLinks(), u"Grid");
  grid->SetButtonStyle(bsChecked);
  grid->SetCloseSubMenuOnClick(false);
  auto* ruler = AddItem<TdxBarButton>(view->ItemLinks(), u"Ruler");
  int rulerClicks = 0;
  ruler->OnClick = [&](TObject*) { ++rulerClicks; };
  OpenView();

  TdxBarItemLink* gridLink = view->ItemLinks()->Items(0);
  // The mouse rests on the entry before the first picture is taken, so the hover look is in both
  // pictures and only the check can make them differ.
  MoveTo(Centre(gridLink));
  const RECT row = ScreenRectOf(gridLink);
  const auto unchecked = ReadScreenPixels(row);
  ClickAt(Centre(gridLink));
  EXPECT_TRUE(grid->Down());
  ASSERT_TRUE(IsOpen());
  const auto checked = ReadScreenPixels(ScreenRectOf(gridLink));
  EXPECT_NE(checked, unchecked);
  ClickAt(Centre(gridLink));
  EXPECT_FALSE(grid->Down());
  ASSERT_TRUE(IsOpen());
  EXPECT_EQ(ReadScreenPixels(ScreenRectOf(gridLink)), unchecked);

  // Ruler was not told to keep the menu open, so its click both counts and closes the menu.
  ClickAt(Centre(view->ItemLinks()->Items(1)));
  EXPECT_EQ(rulerClicks, 1);
  EXPECT_FALSE(IsOpen());
}

TEST_F(BarMenuEntryClickAndHover, ADisabledEntryIsDrawnSelectedOnlyWhenTheKeyboardReachesIt) {
  auto* locked = AddItem<TdxBarButton>(view->ItemLinks(), u"Locked");
  locked->SetEnabled(false);
  AddItem<TdxBarButton>(view->ItemLinks(), u"Ruler");
  OpenView();
  TdxBarItemLink* lockedLink = view->ItemLinks()->Items(0);
  const auto plain = ReadScreenPixels(ScreenRectOf(lockedLink));
  MoveTo(Centre(lockedLink));
  EXPECT_EQ(ReadScreenPixels(ScreenRectOf(lockedLink)), plain);

  // One Escape is for the menu and one for the bar, so that the click in OpenView starts from a
  // closed menu.
  Key(VK_ESCAPE);
  Key(VK_ESCAPE);
  OpenView();
  // Down lands on the first entry although it is disabled.
  Key(VK_DOWN);
  ASSERT_TRUE(IsOpen());
  EXPECT_EQ(view->ItemLinks()->BarControl()->SelectedControl(), lockedLink->Control());
  EXPECT_NE(ReadScreenPixels(ScreenRectOf(lockedLink)), plain);
}

}  // namespace
