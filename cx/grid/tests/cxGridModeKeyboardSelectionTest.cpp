// Shift with the arrow keys selects record after record in grid mode too, where only a window of
// records is loaded and the rows keep their indexes while the window scrolls.
#include "cx/grid/cxGridTableController.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"
#include "platform/win/Input.h"

class CxGridModeKeyboardSelectionTest : public CxGridDBTableViewTest {
 protected:
  // The IDs of the selected records, read through their bookmarks.
  std::vector<int> SelectedIds() {
    TcxGridDBDataController* dc = view_->DataController();
    std::vector<int> ids;
    const TBookmarkStr current = people_->Bookmark();
    for (int i = 0; i < dc->GetSelectedCount(); ++i) {
      people_->GotoBookmark(dc->GetSelectedBookmark(i));
      ids.push_back(people_->FieldByName(u"ID")->AsInteger());
    }
    people_->GotoBookmark(current);
    return ids;
  }
};

TEST_F(CxGridModeKeyboardSelectionTest, ShiftDownSelectsPastTheLoadedWindow) {
  view_->OptionsSelection()->SetMultiSelect(true);
  view_->DataController()->DataModeController()->SetGridMode(true);
  view_->DataController()->DataModeController()->SetGridModeBufferCount(2);
  ShowPlainRows(100, 100, 100, 400, 240);
  grid_->SetFocus();
  Pump();
  Key(VK_HOME, 2);
  ASSERT_EQ(people_->FieldByName(u"ID")->AsInteger(), 1);
  for (int press = 0; press < 3; ++press) Key(VK_DOWN, 1);
  EXPECT_EQ(people_->FieldByName(u"ID")->AsInteger(), 4);
  EXPECT_EQ(SelectedIds(), (std::vector<int>{1, 2, 3, 4}));
  Key(VK_UP, 1);
  EXPECT_EQ(SelectedIds(), (std::vector<int>{1, 2, 3})) << "back by one record";
  Key(VK_DOWN);
  EXPECT_EQ(SelectedIds(), (std::vector<int>{4})) << "without Shift the focused record alone";
}
