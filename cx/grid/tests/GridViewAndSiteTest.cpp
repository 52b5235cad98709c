// A view's site as a user meets it: the scroll-bar option set on the shown view acts on the site,
// and the cursor over the header follows the hit test under the mouse.
#include <gtest/gtest.h>

#include "cx/grid/tests/cxGridShownTable.h"

namespace {

class GridViewAndSiteTest : public CxShownTableTest {
 protected:
  TTextRows ManyRows(int ACount) {
    TTextRows rows;
    for (int i = 0; i < ACount; ++i) rows.push_back({String(u"r") + String(1, char16_t(u'a' + i % 26))});
    return rows;
  }
  POINT RowCentre(int ARow) {
    const RECT h = Header(0)->Bounds;
    const int rowTop = h.bottom + 2 + ARow * 18;
    return POINT{(h.left + h.right) / 2, rowTop};
  }
};

TEST_F(GridViewAndSiteTest, ScrollBarsOptionSetOnShownViewActsOnTheSite) {
  ShowTable(1, ManyRows(60), 400, 200);
  TcxGridSite* site = view_->Site();
  EXPECT_TRUE(site->VScrollBarVisible());
  const std::vector<TColor> before = ScreenPixels(site, site->ClientRect());
  view_->OptionsView()->SetScrollBars(ssNone);
  Pump();
  EXPECT_EQ(site->ScrollBars(), ssNone);
  EXPECT_FALSE(site->VScrollBarVisible());
  EXPECT_NE(ScreenPixels(site, site->ClientRect()), before);
  // The wheel still scrolls the rows without the bar.
  const int top = view_->Controller()->TopRecordIndex();
  SimulateWheel(-120, CentreOnScreen(site->ClientRect()));
  Pump();
  EXPECT_GT(view_->Controller()->TopRecordIndex(), top);
  view_->OptionsView()->SetScrollBars(ssBoth);
  Pump();
  EXPECT_TRUE(site->VScrollBarVisible());
}

TEST_F(GridViewAndSiteTest, HeaderEdgeShowsTheSizingCursorAndCellsTheDefault) {
  ShowTable(2, OneColumn({u"a", u"b"}));
  const RECT h = Header(0)->Bounds;
  MoveTo(view_->Site(), h.right - 1, (h.top + h.bottom) / 2);
  EXPECT_EQ(GetCursor(), Screen->Cursors(crGridHorzSize));
  const POINT p = RowCentre(0);
  MoveTo(view_->Site(), p.x, p.y);
  EXPECT_EQ(GetCursor(), Screen->Cursors(crDefault));
}

}  // namespace
