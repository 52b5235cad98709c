// Horizontal scrolling of a data-aware control goes from column edge to column edge.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "StaffGridTestSupport.h"

namespace {

const char* const kColumnScrollStaff = R"(
CREATE TABLE STAFF (ID INTEGER PRIMARY KEY, DEPT NVARCHAR(10), SAL INTEGER, A INTEGER, B INTEGER, C INTEGER);
INSERT INTO STAFF VALUES (1, 'A', 10, 1, 1, 1), (2, 'B', 30, 2, 2, 2);
)";

class DxDBCtrlColumnScrollTest : public StaffGridTest {
 protected:
  // Six columns of the given widths in one band, wider together than the grid.
  void MakeGrid(std::initializer_list<int> Widths) {
    OpenStaff(kColumnScrollStaff);
    NewStaffGrid({u"ID", u"DEPT", u"SAL", u"A", u"B", u"C"}, [&](TdxDBGrid* g) {
      int i = 0;
      for (int w : Widths) g->Columns(i++)->SetWidth(w);
    });
    grid->SetFocus();
    Pump();
  }
  int Scroll(WORD Code, int Pos = 0) {
    SendMessage(grid->Handle(), WM_HSCROLL, MAKEWPARAM(Code, static_cast<WORD>(Pos)), 0);
    Pump();
    return grid->LeftCoord();
  }
};

TEST_F(DxDBCtrlColumnScrollTest, TheLineCodesStepToTheNextOrPreviousColumnEdge) {
  MakeGrid({100, 150, 120, 130, 110, 140});
  ASSERT_EQ(grid->LeftCoord(), 0);
  EXPECT_EQ(Scroll(SB_LINERIGHT), 100);
  EXPECT_EQ(Scroll(SB_LINERIGHT), 250);
  EXPECT_EQ(Scroll(SB_LINELEFT), 100);
  EXPECT_EQ(Scroll(SB_LINELEFT), 0);
  EXPECT_EQ(Scroll(SB_LINELEFT), 0);
}

TEST_F(DxDBCtrlColumnScrollTest, TheThumbLandsOnAColumnEdge) {
  MakeGrid({300, 250, 320, 330, 310, 290});
  const std::vector<int> edges{0, 300, 550, 870, 1200, 1510, 1800};
  const int area = grid->GetScrollableAreaWidth();
  const int last = grid->GetScrollableBandsWidth() - area;
  ASSERT_EQ(grid->GetScrollableBandsWidth(), 1800);
  ASSERT_LT(area + 320, 900) << "positions up to 320 lie in the first half";
  for (int pos = 1; pos < 1800; pos += 37) {
    SCOPED_TRACE(pos);
    Scroll(SB_LEFT);
    const int left = Scroll(SB_THUMBTRACK, pos);
    EXPECT_TRUE(left == last || std::find(edges.begin(), edges.end(), left) != edges.end()) << left;
  }
  // While the visible width and the position stay in the first half, back to the column's left
  // edge; further on, on to the next column's; below 1 the start, past the end the end.
  struct Case {
    int pos, left;
  };
  const Case cases[] = {{0, 0}, {299, 0}, {320, 300}, {1000, 1200}, {1300, 1510}, {1900, last}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pos);
    Scroll(SB_LEFT);
    EXPECT_EQ(Scroll(SB_THUMBPOSITION, c.pos), std::min(c.left, last));
  }
}

}  // namespace
