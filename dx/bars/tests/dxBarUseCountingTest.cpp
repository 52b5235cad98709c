// A command run from a menu counts as used: its link and the menu entry it came from move to the
// front of their recency lists.
#include "dx/bars/dxBarPopupMenu.h"
#include "dx/bars/dxBarSubItem.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"

using DxBarUseCountingTest = DxBarUiTest;

TEST_F(DxBarUseCountingTest, ACommandRunFromAMenuCountsAUseAndComesFirstWithItsMenuEntry) {
  TdxBar* menuBar = MakeTopBar(u"Menu", 0, true);
  AddButton(menuBar, u"&Edit");
  auto* file = new TdxBarSubItem(form);
  file->SetCaption(u"&File");
  file->SetCategory(0);
  TdxBarItemLink* fileLink = menuBar->ItemLinks()->Add();
  fileLink->SetItem(file);
  for (const char16_t* caption : {u"Open", u"Save", u"Close"}) {
    auto* button = new TdxBarButton(form);
    button->SetCaption(caption);
    button->SetCategory(0);
    file->ItemLinks()->Add()->SetItem(button);
  }
  menuBar->SetVisible(true);
  Pump();
  TdxBarItemLink* open = file->ItemLinks()->Items(0);  // placed first, so last in recency
  // Kept so that the check below measures the one use added, whatever count a new link starts
  // with.
  const int before = open->UseCount();
  // If Open already led the list, its move to the front could not be seen.
  ASSERT_NE(file->ItemLinks()->RecencyList().front(), open);

  ClickAt(CentreOf(ScreenRectOf(fileLink)));
  // Also a precondition: ScreenRectOf goes through the menu's BarControl, which must exist before
  // the position of Open can be worked out.
  ASSERT_NE(file->ItemLinks()->BarControl(), nullptr) << "the menu did not open";
  ClickAt(CentreOf(ScreenRectOf(open)));

  EXPECT_EQ(open->UseCount(), before + 1);
  // One click counts on both levels: Open leads its menu's list, and the File link that the menu
  // was opened from leads the menu bar's.
  EXPECT_EQ(file->ItemLinks()->RecencyList().front(), open);
  EXPECT_EQ(menuBar->ItemLinks()->RecencyList().front(), fileLink);
}

TEST_F(DxBarUseCountingTest, ACommandRunFromADropDownMenuCountsForItsButton) {
  TdxBar* bar = MakeTopBar(u"Tools", 0);
  AddButton(bar, u"Plain");
  TdxBarButton* dropDown = AddButton(bar, u"Paste");
  auto* menu = new TdxBarPopupMenu(form);
  auto* special = new TdxBarButton(form);
  special->SetCaption(u"Special");
  special->SetCategory(0);
  menu->ItemLinks()->Add()->SetItem(special);
  dropDown->SetButtonStyle(bsDropDown);
  dropDown->SetDropDownMenu(menu);
  bar->SetVisible(true);
  Pump();
  TdxBarItemLink* dropDownLink = bar->ItemLinks()->Items(1);
  // Same guard as above, here for the drop-down button's link on the bar.
  ASSERT_NE(bar->ItemLinks()->RecencyList().front(), dropDownLink);

  const RECT button = ScreenRectOf(dropDownLink);
  // Aims 3 pixels inside the right edge, at the part that drops the menu down, instead of the
  // centre used for ordinary clicks.
  ClickAt(POINT{button.right - 3, (button.top + button.bottom) / 2});
  ASSERT_NE(menu->MenuControl(), nullptr) << "the drop-down menu did not open";
  ClickAt(CentreOf(ScreenRectOf(menu->ItemLinks()->Items(0))));

  EXPECT_EQ(menu->MenuControl(), nullptr);
  // The command belongs to the pop-up menu's own links, yet the use is also credited to the bar
  // link whose button opened that menu.
  EXPECT_EQ(bar->ItemLinks()->RecencyList().front(), dropDownLink);
}
