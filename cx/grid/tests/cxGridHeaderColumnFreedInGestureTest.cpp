// A column freed while the user holds its header (pressed, dragged to move, dragged by its sizing
// edge): the gesture ends with nothing dropped and nothing left pointing at the column.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "cx/grid/cxGridTableController.h"
#include "cx/grid/tests/cxGridHeaderMouseTestUtil.h"

namespace header_column_freed_in_gesture {

class CxGridHeaderColumnFreedInGestureTest : public CxGridHeaderMouseTest {};

TEST_F(CxGridHeaderColumnFreedInGestureTest, TheGestureEndsWithoutTheColumn) {
  struct TCase {
    const char* name;
    // Holds the surname's header with the button down; answers where the mouse is.
    std::function<POINT(const RECT&)> hold;
  };
  const std::vector<TCase> cases = {
      {"pressed",
       [this](const RECT& h) {
         const POINT p{(h.left + h.right) / 2, MiddleY(h)};
         clock_->Advance(1000);
         Down(view_->Site(), p.x, p.y);
         return p;
       }},
      {"dragged to move",
       [this](const RECT& h) {
         const POINT p{h.right + 40, MiddleY(h)};
         DragTo(POINT{(h.left + h.right) / 2, MiddleY(h)}, p);
         return p;
       }},
      {"dragged by its sizing edge",
       [this](const RECT& h) {
         const POINT p{h.right + 20, MiddleY(h)};
         DragTo(POINT{h.right - 1, MiddleY(h)}, p);
         return p;
       }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(Column(u"SURNAME"), nullptr);
    const POINT p = c.hold(HeaderBounds(u"SURNAME"));
    delete Column(u"SURNAME");
    Pump();
    EXPECT_EQ(view_->Site()->DragAndDropState(), dndNone);
    EXPECT_EQ(view_->Controller()->MovingColumn(), nullptr);
    MoveTo(view_->Site(), p.x + 10, p.y);
    Up(view_->Site(), p.x + 10, p.y);
    ASSERT_EQ(view_->VisibleItemCount(), 2);
    EXPECT_EQ(view_->VisibleItems(0), Column(u"ID"));
    EXPECT_EQ(view_->VisibleItems(1), Column(u"CITY"));
    EXPECT_EQ(view_->Controller()->PressedColumn(), nullptr);
    // The next column for the next case.
    view_->CreateColumn()->DataBinding()->SetFieldName(u"SURNAME");
    Column(u"SURNAME")->SetPropertiesClassName(u"TcxTextEditProperties");
    Column(u"SURNAME")->SetWidth(100);
    Column(u"SURNAME")->SetIndex(1);
    Pump();
  }
}

}  // namespace header_column_freed_in_gesture
