// A short cut given to an entry while its menu is open widens the menu at once, so the key's text
// has its column beside the captions.
#include <gtest/gtest.h>

#include <algorithm>

#include "dx/bars/tests/dxBarDropDownMenuFixture.h"

namespace short_cut_set_in_an_open_menu {

class DxBarShortCutSetInAnOpenMenuTest : public DxBarDropDownMenuTest {
 protected:
  TdxBarButton* Entry(int Index) const {
    return static_cast<TdxBarButton*>(menu->ItemLinks()->Items(Index)->Item());
  }
};

TEST_F(DxBarShortCutSetInAnOpenMenuTest, TheMenuIsLaidOutAgainAndShowsTheKey) {
  // "Archive" stays open on its click and gives "Mail" its key.
  Entry(3)->SetCloseSubMenuOnClick(false);
  Entry(3)->OnClick = [this](TObject*) { Entry(0)->SetShortCut(scCtrl | 'M'); };
  Open();
  ASSERT_TRUE(menu->IsOpen());
  RECT before = WindowRect();
  RECT mail = ScreenRectOf(menu->ItemLinks()->Items(0));

  ClickAt(CentreOf(ScreenRectOf(menu->ItemLinks()->Items(3))));
  ASSERT_TRUE(menu->IsOpen());
  RECT after = WindowRect();
  EXPECT_GT(after.right - after.left, before.right - before.left);
  RECT mailAfter = ScreenRectOf(menu->ItemLinks()->Items(0));
  EXPECT_GT(mailAfter.right - mailAfter.left, mail.right - mail.left);
  // The key's text is drawn to the right of the caption's part of the row.
  RECT keyColumn{mail.left + (mail.right - mail.left) / 2, mail.top, mailAfter.right, mail.bottom};
  std::vector<COLORREF> keyPixels = Pixels(keyColumn);
  const COLORREF text = GetSysColor(COLOR_BTNTEXT);
  EXPECT_GT(std::count(keyPixels.begin(), keyPixels.end(), text), 10);
  CloseMenuAndLeaveToolbar();
  EXPECT_TRUE(exceptions.empty());
}

}  // namespace short_cut_set_in_an_open_menu
