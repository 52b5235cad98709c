// What a user's header drags leave behind: the width a sizing drag stops at, and which drops tell the
// view that a column moved or was sized.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cx/grid/tests/cxGridHeaderMouseTestUtil.h"

class CxGridHeaderDropEventsTest : public CxGridHeaderMouseTest {
 protected:
  void SetUp() override {
    CxGridHeaderMouseTest::SetUp();
    view_->OnColumnPosChanged = [this](TcxGridTableView*, TcxGridColumn* AColumn) {
      events_.push_back("pos " + FieldOf(AColumn));
    };
    view_->OnColumnSizeChanged = [this](TcxGridTableView*, TcxGridColumn* AColumn) {
      events_.push_back("size " + FieldOf(AColumn));
    };
  }
  static std::string FieldOf(TcxCustomGridTableItem* AColumn) {
    return StringToUtf8(static_cast<TcxGridDBColumn*>(AColumn)->DataBinding()->FieldName());
  }
  std::vector<std::string> VisibleFieldNames() {
    std::vector<std::string> names;
    for (int i = 0; i < view_->VisibleItemCount(); ++i) names.push_back(FieldOf(view_->VisibleItems(i)));
    return names;
  }
  std::vector<std::string> events_;
};

TEST_F(CxGridHeaderDropEventsTest, SizingFarLeftStopsAtTheMinimumWidthAndTellsTheViewOnce) {
  Column(u"SURNAME")->SetMinWidth(30);
  const RECT surname = HeaderBounds(u"SURNAME");
  const POINT edge{surname.right - 1, MiddleY(surname)};
  DragAndDrop(edge, POINT{surname.left - 40, edge.y});
  EXPECT_EQ(Column(u"SURNAME")->Width(), 30);
  EXPECT_EQ(events_, std::vector<std::string>{"size SURNAME"});
  EXPECT_EQ(view_->Controller()->SizingColumn(), nullptr);

  events_.clear();
  const RECT narrowed = HeaderBounds(u"SURNAME");
  DragAndDrop(POINT{narrowed.right - 1, edge.y}, POINT{narrowed.right + 24, edge.y});
  EXPECT_EQ(Column(u"SURNAME")->Width(), 55) << "widened by the distance dragged";
  EXPECT_EQ(HeaderBounds(u"CITY").left, HeaderBounds(u"SURNAME").right) << "the next header follows the edge";
  EXPECT_EQ(events_, std::vector<std::string>{"size SURNAME"});
}

TEST_F(CxGridHeaderDropEventsTest, OnlyADropThatMovesTheColumnTellsTheViewItsPositionChanged) {
  const RECT id = HeaderBounds(u"ID");
  const RECT surname = HeaderBounds(u"SURNAME");
  const RECT city = HeaderBounds(u"CITY");
  const POINT grip{(surname.left + surname.right) / 2, MiddleY(surname)};

  // Dropped just inside its own header, before or after itself: nothing moves and nothing is told.
  for (const POINT to : {POINT{surname.left + 6, grip.y}, POINT{surname.right - 6, grip.y}}) {
    DragAndDrop(grip, to);
    EXPECT_EQ(VisibleFieldNames(), (std::vector<std::string>{"ID", "SURNAME", "CITY"})) << to.x;
  }
  EXPECT_TRUE(events_.empty());
  EXPECT_EQ(LimePixels(), 0) << "no arrows are left on the screen";

  // Dropped on the right half of the last header: after it.
  DragAndDrop(grip, POINT{city.right - 4, grip.y});
  EXPECT_EQ(VisibleFieldNames(), (std::vector<std::string>{"ID", "CITY", "SURNAME"}));
  EXPECT_EQ(events_, std::vector<std::string>{"pos SURNAME"});

  // And back before the first.
  events_.clear();
  const RECT moved = HeaderBounds(u"SURNAME");
  DragAndDrop(POINT{(moved.left + moved.right) / 2, grip.y}, POINT{id.left + 4, grip.y});
  EXPECT_EQ(VisibleFieldNames(), (std::vector<std::string>{"SURNAME", "ID", "CITY"}));
  EXPECT_EQ(events_, std::vector<std::string>{"pos SURNAME"});
  EXPECT_EQ(LimePixels(), 0);
}
