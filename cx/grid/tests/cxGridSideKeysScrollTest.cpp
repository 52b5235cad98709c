// Left and Right typed on a grid wider than its site: moving to a cell scrolls its header into
// view, and a key that has no cell to go to scrolls the rows 10 pixels instead.
#include <gtest/gtest.h>

#include <vector>

#include "cx/grid/cxGridTableController.h"
#include "cx/grid/cxGridTableHeaderViewInfo.h"
#include "cx/grid/cxGridTableViewInfo.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"

namespace side_keys_scroll {

// A right or left arrow moves the focused cell when there is a neighbour and otherwise scrolls the
// rows, and these tests read the outcome from the controller's LeftPos and from header bounds.
// SetUp lays out columns wider than the site and focuses the ID cell, the first stop for Left.
// Positions are counted in pixels from the left end of the content.
class CxGridSideKeysScrollTest : public CxGridDBTableViewTest {
 protected:
  void SetUp() override {
    CxGridDBTableViewTest::SetUp();
    ShowPlainRows(200, 200, 200, 300, 240);
    FocusCell(0, u"ID");
  }
  TcxGridTableViewInfo* ViewInfo() { return static_cast<TcxGridTableViewInfo*>(view_->ViewInfo()); }
  RECT Header(const char16_t* AFieldName) {
    TcxGridHeaderViewInfo* header = ViewInfo()->HeaderViewInfo();
    return header->Items(header->VisibleIndexOf(Column(AFieldName)))->Bounds;
  }
  int LeftPos() { return view_->Controller()->LeftPos(); }
  std::vector<TColor> Shown() { return SitePixels(view_); }
  int SiteWidth() { return static_cast<int>(view_->Site()->ClientRect().right); }
};

TEST_F(CxGridSideKeysScrollTest, RightToAHiddenCellBringsItsHeaderIn) {
  const RECT client = ViewInfo()->GetClientBounds();
  Key(VK_RIGHT);
  ASSERT_EQ(view_->Controller()->FocusedItem(), Column(u"SURNAME"));
  EXPECT_EQ(Header(u"SURNAME").right, client.right);
  // SURNAME ends 400 pixels into the content, so the scroll is 400 less the client width, for
  // example 120 for a client 280 wide, and not a whole column.
  EXPECT_EQ(LeftPos(), client.left + 400 - client.right);
  Key(VK_LEFT);
  ASSERT_EQ(view_->Controller()->FocusedItem(), Column(u"ID"));
  EXPECT_EQ(LeftPos(), 0);
  EXPECT_EQ(Header(u"ID").left, client.left);
}

TEST_F(CxGridSideKeysScrollTest, SideKeyWithNoCellToGoToScrollsTenPixels) {
  struct TCase {
    const char* name;
    const char16_t* focused;
    int startLeftPos;
    UINT key;
    int expected;
  };
  const int maxLeftPos = ViewInfo()->DataWidth() - (ViewInfo()->GetClientBounds().right - ViewInfo()->GetClientBounds().left);
  ASSERT_GT(maxLeftPos, 20);
  // A step that would overshoot is cut at the end of the range: 4 - 10 gives 0, and maxLeftPos - 4
  // + 10 gives maxLeftPos.
  const TCase cases[] = {
      {"Left at the first cell", u"ID", 50, VK_LEFT, 40},
      {"Left at the first cell, nearly at 0", u"ID", 4, VK_LEFT, 0},
      {"Right at the last cell", u"CITY", maxLeftPos - 30, VK_RIGHT, maxLeftPos - 20},
      {"Right at the last cell, nearly at the end", u"CITY", maxLeftPos - 4, VK_RIGHT, maxLeftPos},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    Column(c.focused)->SetFocused(true);
    // Set after the focus, because focusing a cell can itself scroll.
    view_->Controller()->SetLeftPos(c.startLeftPos);
    Pump();
    ASSERT_EQ(LeftPos(), c.startLeftPos);
    Key(c.key);
    EXPECT_EQ(view_->Controller()->FocusedItem(), Column(c.focused));
    EXPECT_EQ(LeftPos(), c.expected);
    const std::vector<TColor> afterKey = Shown();
    // Going back to the start makes the next call a real move, so the picture left by the key is
    // compared with one reached by setting the position directly.
    view_->Controller()->SetLeftPos(c.startLeftPos);
    view_->Controller()->SetLeftPos(c.expected);
    Pump();
    EXPECT_EQ(PixelDifference(afterKey, Shown(), SiteWidth()), "none");
  }
}

}  // namespace side_keys_scroll
