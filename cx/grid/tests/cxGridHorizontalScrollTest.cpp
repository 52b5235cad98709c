// A view wider than its site: bringing a column into sight, and a header held near the site's right
// edge scrolling the view on the virtual clock.
#include <gtest/gtest.h>

#include "cx/grid/tests/cxGridHeaderMouseTestUtil.h"

// Widens two columns past the site's width and checks the horizontal position through LeftPos and
// the header bounds. One test scrolls by MakeItemVisible and reads the result after Pump; the
// other holds a dragged header near the edge and lets Advance drive the scrolling. The client
// rectangle is taken once in SetUp and serves as the fixed frame for both.
class CxGridHorizontalScrollTest : public CxGridHeaderMouseTest {
 protected:
  void SetUp() override {
    CxGridHeaderMouseTest::SetUp();
    view_->BeginUpdate();
    Column(u"SURNAME")->SetWidth(200);
    Column(u"CITY")->SetWidth(200);
    view_->EndUpdate();
    Pump();
    client_ = ViewInfo()->GetClientBounds();
    // 440 is ID's 40 plus twice 200.
    ASSERT_GT(440, client_.right - client_.left) << "the columns are wider than the site";
  }
  int LeftPos() { return view_->Controller()->LeftPos(); }
  RECT client_{};
};

TEST_F(CxGridHorizontalScrollTest, MakingAColumnVisibleScrollsJustEnoughAndAWideOneToItsLeftEdge) {
  view_->Controller()->MakeItemVisible(Column(u"CITY"));
  Pump();
  EXPECT_EQ(HeaderBounds(u"CITY").right, client_.right) << "the right edge comes into sight";
  EXPECT_GT(LeftPos(), 0);

  // SURNAME is cut at the left now.
  view_->Controller()->MakeItemVisible(Column(u"SURNAME"));
  Pump();
  EXPECT_EQ(HeaderBounds(u"SURNAME").left, client_.left);
  const int scrolled = LeftPos();
  view_->Controller()->MakeItemVisible(Column(u"SURNAME"));
  Pump();
  EXPECT_EQ(LeftPos(), scrolled) << "a column already in sight moves nothing";

  view_->Controller()->MakeItemVisible(Column(u"ID"));
  Pump();
  EXPECT_EQ(LeftPos(), 0);
  EXPECT_EQ(HeaderBounds(u"ID").left, client_.left);

  Column(u"SURNAME")->SetWidth(600);
  // At 200 the 600 wide header, which starts at 40, is cut on both sides, so neither edge is in
  // sight beforehand.
  view_->Controller()->SetLeftPos(200);
  Pump();
  view_->Controller()->MakeItemVisible(Column(u"SURNAME"));
  Pump();
  EXPECT_EQ(HeaderBounds(u"SURNAME").left, client_.left) << "a header wider than the site shows its left edge";
}

TEST_F(CxGridHorizontalScrollTest, AHeaderHeldNearTheRightEdgeScrollsTenPixelsEvery35Milliseconds) {
  const RECT id = HeaderBounds(u"ID");
  // Gripping the middle keeps the press off the sizing edges, so the header itself is dragged.
  const POINT grip{(id.left + id.right) / 2, MiddleY(id)};
  DragTo(grip, POINT{client_.right - 5, grip.y});
  ASSERT_EQ(view_->Site()->DragAndDropState(), dndDragging);
  ASSERT_EQ(LeftPos(), 0);
  // The checks fall at 30, 40 and 75 ms, around the ticks at 35 and 70, which gives 0, 10 and 20
  // pixels.
  Advance(30, 5);
  EXPECT_EQ(LeftPos(), 0) << "not before the first tick";
  Advance(10, 5);
  EXPECT_EQ(LeftPos(), 10);
  Advance(35, 5);
  EXPECT_EQ(LeftPos(), 20);
  // About 57 more ticks could move some 570 pixels, more than the 440 of all the columns, so the
  // end is surely reached.
  Advance(2000, 5);
  const int last = LeftPos();
  EXPECT_EQ(HeaderBounds(u"CITY").right, client_.right) << "it stops where the last column ends";
  Advance(100, 5);
  EXPECT_EQ(LeftPos(), last);

  MoveTo(view_->Site(), client_.left + 80, grip.y);
  Advance(100, 5);
  EXPECT_EQ(LeftPos(), last) << "away from the edges nothing scrolls";
  Key(VK_ESCAPE);
  Pump();
  EXPECT_NE(view_->Site()->DragAndDropState(), dndDragging);
  EXPECT_EQ(LimePixels(), 0);
}
