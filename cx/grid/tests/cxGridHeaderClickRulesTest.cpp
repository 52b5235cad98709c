// Header clicks on the laid-out view through the message queue: Ctrl+Shift is a plain click, and a
// press that moves past the drag threshold before its release sorts nothing.
#include "cx/grid/tests/cxGridHeaderMouseTestUtil.h"
#include "platform/win/Input.h"

using CxGridHeaderClickRulesTest = CxGridHeaderMouseTest;

TEST_F(CxGridHeaderClickRulesTest, CtrlShiftClicksAsAPlainClickAndAMovedPressSortsNothing) {
  auto click = [&](const char16_t* AFieldName, std::vector<UINT> AHeld) {
    const RECT r = HeaderBounds(AFieldName);
    for (UINT key : AHeld) SimulateKeyDown(key);
    Click(view_->Site(), r.left + 10, MiddleY(r));
    for (UINT key : AHeld) SimulateKeyUp(key);
    Pump();
  };
  click(u"SURNAME", {});
  click(u"CITY", {VK_SHIFT});
  ASSERT_EQ(Column(u"SURNAME")->SortOrder(), soAscending);
  ASSERT_EQ(Column(u"CITY")->SortOrder(), soAscending);
  click(u"CITY", {VK_CONTROL, VK_SHIFT});
  EXPECT_EQ(Column(u"SURNAME")->SortOrder(), soNone) << "a plain click sorts by its column alone";
  EXPECT_EQ(Column(u"CITY")->SortOrder(), soDescending);

  const RECT surname = HeaderBounds(u"SURNAME");
  const POINT press{surname.left + 10, MiddleY(surname)};
  const POINT moved{press.x + 3 * GetSystemMetrics(SM_CXDRAG) + 3, press.y};
  ASSERT_LT(moved.x, surname.right - 10) << "still over its own header";
  DragAndDrop(press, moved);
  EXPECT_EQ(Column(u"SURNAME")->SortOrder(), soNone);
  EXPECT_EQ(Column(u"CITY")->SortOrder(), soDescending);
  EXPECT_EQ(Column(u"SURNAME")->VisibleIndex(), 1) << "dropped on its own place";
}
