// A header press or a header drag cut short by Esc while the button is still down, the pointer then
// coming back and the button released where it was pressed: nothing sorts and nothing moves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cx/grid/tests/cxGridHeaderMouseTestUtil.h"
#include "platform/win/Input.h"

namespace {

class CxGridHeaderPressCutByEscTest : public CxGridHeaderMouseTest {
 protected:
  std::vector<std::string> Order() {
    std::vector<std::string> order;
    for (int i = 0; i < view_->VisibleItemCount(); ++i)
      order.push_back(StringToUtf8(static_cast<TcxGridDBColumn*>(view_->VisibleItems(i))->DataBinding()->FieldName()));
    return order;
  }
  std::vector<TcxDataSortOrder> Sorting() {
    return {Column(u"ID")->SortOrder(), Column(u"SURNAME")->SortOrder(), Column(u"CITY")->SortOrder()};
  }
};

TEST_F(CxGridHeaderPressCutByEscTest, TheReleaseWhereThePressWasSortsAndMovesNothing) {
  const RECT id = HeaderBounds(u"ID");
  const RECT surname = HeaderBounds(u"SURNAME");
  const POINT pressed{(surname.left + surname.right) / 2, MiddleY(surname)};
  struct Case {
    const char* name;
    POINT away;  // where the pointer is when Esc comes
  };
  const Case cases[] = {
      {"held still", pressed},
      {"moved within the drag threshold", POINT{pressed.x + 1, pressed.y + 1}},
      {"dragged onto another header", POINT{id.left + 3, MiddleY(id)}},
  };
  const std::vector<TcxDataSortOrder> sorting = Sorting();
  const std::vector<std::string> order = Order();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DragTo(pressed, c.away);
    Key(VK_ESCAPE);
    MoveInSteps(c.away, pressed);
    Up(view_->Site(), pressed.x, pressed.y);
    Pump();
    EXPECT_EQ(Sorting(), sorting);
    EXPECT_EQ(Order(), order);
    EXPECT_EQ(GetCapture(), nullptr);
  }
  // A whole press still sorts.
  DragTo(pressed, pressed);
  Up(view_->Site(), pressed.x, pressed.y);
  Pump();
  EXPECT_EQ(Column(u"SURNAME")->SortOrder(), soAscending);
}

}  // namespace
