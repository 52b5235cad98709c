// A column header held down in a shown table view, and the gesture cut short before the button
// comes up; and the horizontal scroll position of a shown view whose room grows.
#include "cx/grid/cxGridTableController.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"

namespace cxGridHeaderPressCutShort {

class CxGridHeaderPressCutShortTest : public CxGridDBTableViewTest {
 protected:
  void SetUp() override {
    CxGridDBTableViewTest::SetUp();
    ShowPlainRows(80, 150, 150, 300, 200);
    view_->Site()->SetFocus();
    Pump();
  }
  TcxGridTableController* Controller() { return view_->Controller(); }
  std::vector<TColor> Shown() {
    Pump();
    return SitePixels(view_);
  }
  int Width() { return view_->Site()->ClientWidth(); }
  // A point inside the surname header (the header row stands first, without a group-by box).
  POINT SurnameHeader() {
    for (int y = 1; y < 60; ++y) {
      TcxCustomGridHitTest* hit = view_->ViewInfo()->GetHitTest(POINT{130, y});
      if (hit && hit->HitTestCode() == htColumnHeader) return POINT{130, y + 3};
    }
    ADD_FAILURE() << "no header under x=130";
    return POINT{130, 5};
  }
};

TEST_F(CxGridHeaderPressCutShortTest, LostCaptureReleasesThePressedHeaderAndSortsNothing) {
  const std::vector<TColor> plain = Shown();
  const POINT p = SurnameHeader();
  Down(view_->Site(), p.x, p.y);
  ASSERT_EQ(Controller()->PressedColumn(), Column(u"SURNAME"));
  ASSERT_NE(PixelDifference(plain, Shown(), Width()), "none") << "a pressed header looks like one";

  ReleaseCapture();
  Pump();
  EXPECT_EQ(Controller()->PressedColumn(), nullptr);
  EXPECT_EQ(PixelDifference(plain, Shown(), Width()), "none");
  Up(view_->Site(), p.x, p.y);
  EXPECT_EQ(Column(u"SURNAME")->SortOrder(), soNone) << "the cut-short click sorted the column";
}

TEST_F(CxGridHeaderPressCutShortTest, LeftPosIsClampedAgainWhenTheViewGrowsWide) {
  const std::vector<TColor> atStart = Shown();
  Controller()->SetLeftPos(100000);
  const int largest = Controller()->LeftPos();
  ASSERT_GT(largest, 0);
  ASSERT_LT(largest, 380 - 200) << "three columns of 380 pixels in a grid 300 wide";
  EXPECT_NE(PixelDifference(atStart, Shown(), Width()), "none");

  grid_->SetBounds(0, 0, 500, 200);
  Pump();
  EXPECT_EQ(Controller()->LeftPos(), 0) << "everything fits, yet the view stays scrolled";
  Controller()->SetLeftPos(-5);
  EXPECT_EQ(Controller()->LeftPos(), 0);
}

}  // namespace cxGridHeaderPressCutShort
