// Header clicks on the laid-out view through the message queue: the press tells the column's and the
// view's handlers, Ctrl+Shift is a plain click, and a press that moves past the drag threshold before
// its release sorts nothing.
#include <string>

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

TEST_F(CxGridHeaderClickRulesTest, APressTellsTheColumnThenTheViewAndTheReleaseSorts) {
  std::vector<std::string> events;
  auto sortOrderNow = [&] { return std::to_string(static_cast<int>(Column(u"SURNAME")->SortOrder())); };
  Column(u"SURNAME")->OnHeaderClick = [&](TObject* Sender) {
    events.push_back(Sender == Column(u"SURNAME") ? "column, sorted " + sortOrderNow() : "another sender");
  };
  view_->OnColumnHeaderClick = [&](TcxGridTableView* Sender, TcxGridColumn* AColumn) {
    events.push_back(Sender == view_ ? "view " + StringToUtf8(AColumn->Caption()) : "another view");
  };
  const RECT r = HeaderBounds(u"SURNAME");
  clock_->Advance(1000);
  Down(view_->Site(), r.left + 10, MiddleY(r));
  EXPECT_EQ(events, (std::vector<std::string>{"column, sorted 0", "view Surname"})) << "on the press, unsorted";
  Up(view_->Site(), r.left + 10, MiddleY(r));
  EXPECT_EQ(Column(u"SURNAME")->SortOrder(), soAscending) << "the release sorts";
  EXPECT_EQ(events.size(), 2u);

  // The second press of a double click and a right press tell no one, and the double click sorts
  // once.
  Down(view_->Site(), r.left + 10, MiddleY(r));
  Up(view_->Site(), r.left + 10, MiddleY(r));
  EXPECT_EQ(events.size(), 2u);
  EXPECT_EQ(Column(u"SURNAME")->SortOrder(), soAscending);
  clock_->Advance(1000);
  Down(view_->Site(), r.left + 10, MiddleY(r), TSimButton::Right);
  Up(view_->Site(), r.left + 10, MiddleY(r), TSimButton::Right);
  EXPECT_EQ(events.size(), 2u);

  // A header in the group-by box is a column header too.
  events.clear();
  Column(u"CITY")->SetGroupIndex(0);
  Pump();
  const RECT grouped = ViewInfo()->GroupByBoxViewInfo()->Items(0)->Bounds;
  Click(view_->Site(), grouped.left + 10, MiddleY(grouped));
  EXPECT_EQ(events, (std::vector<std::string>{"view CITY"}));
}
