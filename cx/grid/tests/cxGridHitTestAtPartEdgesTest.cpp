// What lies under the mouse at the edges of the table view's parts, as the shown layout places them:
// header cells and their sizing edges, the group-by box, the footer and the indicator, also with the
// view scrolled sideways. A hit at a part's last pixel belongs to the part, the next pixel to its
// neighbour.
#include <string>
#include <vector>

#include "cx/grid/cxGridTableHitTests.h"
#include "cx/grid/cxGridTableIndicatorViewInfo.h"
#include "cx/grid/tests/cxGridHeaderMouseTestUtil.h"

namespace {

// Asks the view's hit test about single pixels computed from the rectangles of the current layout,
// so the probes follow the real positions of the parts. Each test sets up a layout, reads the
// bounds and hands a table of probes to Check, which compares the hit's code, its position and,
// for column hits, the column. After an option, width or scroll change the bounds must be read
// only after Pump, or they would describe the earlier layout.
class CxGridHitTestAtPartEdgesTest : public CxGridHeaderMouseTest {
 protected:
  struct Probe {
    const char* where;
    POINT point;
    int code;
    const char16_t* column;  // the column a column hit names; nullptr when none is expected
  };

  // A fatal assertion returns from this helper only: the remaining probes are skipped, but the
  // calling test goes on. The trace names the probe and its coordinates, since all failures come
  // from the same few lines.
  void Check(const std::vector<Probe>& AProbes) {
    for (const Probe& p : AProbes) {
      SCOPED_TRACE(std::string(p.where) + " at (" + std::to_string(p.point.x) + "," + std::to_string(p.point.y) + ")");
      TcxCustomGridHitTest* hit = view_->ViewInfo()->GetHitTest(p.point);
      ASSERT_NE(hit, nullptr);
      EXPECT_EQ(hit->HitTestCode(), p.code);
      EXPECT_EQ(hit->Pos.x, p.point.x);
      EXPECT_EQ(hit->Pos.y, p.point.y);
      // A null column only skips this check; it does not assert that the hit carries no column.
      if (p.column) {
        // A hit of another class gives null here and fails the assertion below, instead of being
        // read as a column hit.
        auto* columnHit = dynamic_cast<TcxCustomGridColumnHitTest*>(hit);
        ASSERT_NE(columnHit, nullptr);
        EXPECT_EQ(columnHit->Column, Column(p.column));
      }
    }
  }
  RECT FooterBounds() { return ViewInfo()->FooterViewInfo()->Bounds; }
  RECT IndicatorBounds() { return ViewInfo()->IndicatorViewInfo()->Bounds; }
};

TEST_F(CxGridHitTestAtPartEdgesTest, HeaderCellsAndTheirSizingEdges) {
  const RECT id = HeaderBounds(u"ID"), surname = HeaderBounds(u"SURNAME"), city = HeaderBounds(u"CITY");
  const RECT box = GroupByBoxBounds();
  const int y = MiddleY(id);
  // The headers must touch, because the probes at id.right + 3 and id.right + 4 count on landing
  // inside SURNAME.
  ASSERT_EQ(id.right, surname.left);
  ASSERT_EQ(box.bottom, id.top);
  // The sizing zone runs from right - 4 to right + 3, eight pixels across the border. If ID ended
  // at 50, pixels 46 to 53 would size ID, 45 would be its filter button and 54 would already be
  // SURNAME's header. After the last column the zone still reaches 3 pixels beyond the cell, where
  // no neighbour stands.
  Check({
      {"ID's first pixel", {id.left, y}, htColumnHeader, u"ID"},
      {"ID's filter button left of its sizing edge", {id.right - 5, y}, htColumnHeaderFilterButton, u"ID"},
      {"ID's caption", {id.left + 5, y}, htColumnHeader, u"ID"},
      {"ID's sizing edge inside", {id.right - 4, y}, htColumnHeaderHorzSizingEdge, u"ID"},
      {"ID's last pixel", {id.right - 1, y}, htColumnHeaderHorzSizingEdge, u"ID"},
      {"ID's sizing edge over Surname", {id.right + 3, y}, htColumnHeaderHorzSizingEdge, u"ID"},
      {"past ID's sizing edge", {id.right + 4, y}, htColumnHeader, u"SURNAME"},
      {"City's sizing edge outside the last cell", {city.right + 3, y}, htColumnHeaderHorzSizingEdge, u"CITY"},
      {"header's top row", {surname.left + 10, id.top}, htColumnHeader, u"SURNAME"},
      {"header's bottom row", {surname.left + 10, id.bottom - 1}, htColumnHeader, u"SURNAME"},
      {"group-by box's bottom row", {surname.left + 10, box.bottom - 1}, htGroupByBox, nullptr},
      {"group-by box's corner", {box.left, box.top}, htGroupByBox, nullptr},
      {"group-by box's far corner", {box.right - 1, box.bottom - 1}, htGroupByBox, nullptr},
      {"first row under the header", {surname.left + 10, id.bottom}, htRecordCell, nullptr},
  });
}

TEST_F(CxGridHitTestAtPartEdgesTest, FooterAndIndicatorSetAfterShow) {
  view_->OptionsView()->SetFooter(true);
  view_->OptionsView()->SetIndicator(true);
  Pump();
  const RECT id = HeaderBounds(u"ID"), footer = FooterBounds(), indicator = IndicatorBounds();
  ASSERT_GT(footer.bottom, footer.top);
  ASSERT_GT(indicator.right, indicator.left);
  ASSERT_LE(indicator.right, id.left) << "the indicator stands left of the first header";
  const int x = (id.left + id.right) / 2;
  // The pixel above the footer is expected to be htNone, so the records must end before they reach
  // it. The indicator answers with two codes: htIndicator beside the header, and htRowIndicator
  // from the row just below it.
  Check({
      {"footer's separator row", {x, footer.top}, htFooter, nullptr},
      {"footer's bottom row", {x, footer.bottom - 1}, htFooter, nullptr},
      {"row area above the footer", {x, footer.top - 1}, htNone, nullptr},
      {"indicator beside the header", {indicator.left, MiddleY(id)}, htIndicator, nullptr},
      {"indicator's last pixel beside the header", {indicator.right - 1, MiddleY(id)}, htIndicator, nullptr},
      {"indicator beside the first row", {indicator.left + 1, id.bottom + 1}, htRowIndicator, nullptr},
  });
}

// Scrolled sideways, the header cells move under the indicator, the group-by box stays.
TEST_F(CxGridHitTestAtPartEdgesTest, ScrolledViewHeadersMoveAndFixedPartsStay) {
  view_->OptionsView()->SetIndicator(true);
  // Makes the columns wider than the site, so that there is something to scroll.
  Column(u"CITY")->SetWidth(400);
  Pump();
  const RECT boxBefore = GroupByBoxBounds(), idBefore = HeaderBounds(u"ID");
  view_->Controller()->SetLeftPos(30);
  Pump();
  // Confirms that the full 30 was accepted; a position cut short would upset the header comparison
  // below.
  ASSERT_EQ(view_->Controller()->LeftPos(), 30);
  const RECT id = HeaderBounds(u"ID"), surname = HeaderBounds(u"SURNAME"), indicator = IndicatorBounds();
  const RECT box = GroupByBoxBounds();
  EXPECT_EQ(id.left, idBefore.left - 30);
  EXPECT_EQ(box.left, boxBefore.left);
  const int y = MiddleY(surname);
  // The first pixel is claimed by both the indicator and the shifted ID header, and the indicator
  // must win. ID's sizing edge still answers because its right end remains clear of the indicator.
  Check({
      {"indicator over the scrolled-away ID", {indicator.right - 1, y}, htIndicator, nullptr},
      {"ID's scrolled sizing edge", {id.right - 1, y}, htColumnHeaderHorzSizingEdge, u"ID"},
      {"Surname past ID's edge", {id.right + 4, y}, htColumnHeader, u"SURNAME"},
      {"group-by box's corner", {box.left, box.top}, htGroupByBox, nullptr},
  });
}

}  // namespace
