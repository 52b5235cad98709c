// The column parts of a shown table view: the areas inside a header cell, the header's drop zones,
// the group-by box's link lines and a hidden header that still places the columns.
#include <gtest/gtest.h>

#include "cx/grid/tests/cxGridHeaderMouseTestUtil.h"
#include "platform/display/testing/CheckedScreens.h"

namespace {

// These tests change a column or view option, let Pump() bring the layout up to date, and compare
// the resulting rectangles with arithmetic on painter sizes, neighbouring cells or the client
// area. View infos and bounds are therefore fetched after the pump, and rectangles needed for a
// before-and-after comparison are copied first. Some tests also drive the mouse: one drags a
// sizing edge, another holds a header down and compares screen pixels. Expected sizes come from
// the painter where it defines them, so only fixed distances appear as numbers.
class CxGridColumnPartsLayoutTest : public CxGridHeaderMouseTest {
 protected:
  // -100 stands for "no zone here"; it can't be mistaken for a zone index, which in these tests
  // runs from 0 to the column count.
  int ColumnPartsLayoutZoneAt(int X, int Y) {
    std::unique_ptr<TcxGridColumnContainerZone> zone = ViewInfo()->HeaderViewInfo()->GetZone(POINT{X, Y});
    return zone ? zone->ItemIndex : -100;
  }
};

TEST_F(CxGridColumnPartsLayoutTest, ASortedFilterableSizableHeaderHasFromTheRightEdgeButtonAndMark) {
  Column(u"SURNAME")->SetSortOrder(soAscending);
  Pump();
  TcxGridColumnHeaderViewInfo* cell = HeaderCell(u"SURNAME");
  // The count is checked before the areas are indexed, and the casts are checked together before
  // any of the three is read.
  ASSERT_EQ(cell->AreaCount(), 3);
  auto* edge = dynamic_cast<TcxGridColumnHeaderHorzSizingEdgeViewInfo*>(cell->Areas(0));
  auto* button = dynamic_cast<TcxGridColumnHeaderFilterButtonViewInfo*>(cell->Areas(1));
  auto* mark = dynamic_cast<TcxGridColumnHeaderSortingMarkViewInfo*>(cell->Areas(2));
  ASSERT_TRUE(edge && button && mark);

  const RECT b = cell->Bounds;
  const TcxLookAndFeelPainterClass painter = view_->LookAndFeelPainter();
  const int border = painter->GetHeaderBorderSize();
  // The edge straddles the right border: four pixels in, four out, the whole height.
  EXPECT_EQ(edge->Bounds.left, b.right - 4);
  EXPECT_EQ(edge->Bounds.right, b.right + 4);
  EXPECT_EQ(edge->Bounds.top, b.top);
  EXPECT_EQ(edge->Bounds.bottom, b.bottom);
  // The button ends where the text area began; the mark stands left of it; the caption keeps the rest.
  EXPECT_EQ(button->Bounds.right, b.right - border - 2);
  EXPECT_EQ(button->Bounds.right - button->Bounds.left, painter->GetDropDownButtonSize().cx);
  // The parts are chained from right to left, each starting where the previous one ends, so a
  // wrong button width would shift the mark and the caption as well.
  EXPECT_EQ(mark->Bounds.right, button->Bounds.left);
  EXPECT_EQ(mark->Bounds.right - mark->Bounds.left, painter->GetSortingMarkAreaSize().cx);
  EXPECT_EQ(cell->TextAreaBounds.right, mark->Bounds.left);

  // An unsorted header has no mark and a caption up to its button.
  TcxGridColumnHeaderViewInfo* city = HeaderCell(u"CITY");
  ASSERT_EQ(city->AreaCount(), 2);
  EXPECT_EQ(city->TextAreaBounds.right, city->FilterButton()->Bounds.left);
  EXPECT_EQ(city->SortingMark(), nullptr);
}

TEST_F(CxGridColumnPartsLayoutTest, TheItemHeightIsOneTextLineWithItsOffsetsAndBorders) {
  TcxGridHeaderViewInfo* header = ViewInfo()->HeaderViewInfo();
  TcxCanvas* canvas = view_->ViewInfo()->Canvas();
  // The text height depends on the canvas's font, so the grid's font has to be set before
  // measuring.
  canvas->Font()->Assign(grid_->Font());
  // The border counts twice, above and below the text. A text height of 13 with a border of 2
  // would give 13 + 4 + 4 = 21.
  const int expected = canvas->TextHeight(u"Qq") + 4 + 2 * view_->LookAndFeelPainter()->GetHeaderBorderSize();
  EXPECT_EQ(header->ItemHeight(), expected);
  EXPECT_EQ(header->PartHeight(), expected);
  EXPECT_EQ(HeaderCell(u"ID")->Bounds.bottom - HeaderCell(u"ID")->Bounds.top, expected);
}

// A zone's number is a place between columns: 0 is before ID, 1 between ID and SURNAME. The middle
// pixel of a cell already belongs to the place on its right. Vertically the reach is 15 rows on
// either side; because a rectangle's bottom is exclusive, the last row inside is bottom + 14,
// while at the top it is top - 15.
TEST_F(CxGridColumnPartsLayoutTest, TheHeaderZonesReachFifteenPixelsOutAndSplitAtTheCellsMiddles) {
  TcxGridHeaderViewInfo* header = ViewInfo()->HeaderViewInfo();
  const RECT h = header->Bounds;
  const RECT id = HeaderCell(u"ID")->Bounds;
  const RECT surname = HeaderCell(u"SURNAME")->Bounds;
  const int idMiddle = (id.left + id.right) / 2;
  const int surnameMiddle = (surname.left + surname.right) / 2;
  const int y = MiddleY(h);
  struct Case {
    int x, y, zone;
  } cases[] = {
      {idMiddle - 1, y, 0},
      {idMiddle, y, 1},
      {surnameMiddle - 1, y, 1},
      {surnameMiddle, y, 2},
      // Right of the last column, up to the client's right edge: after the last.
      {view_->Site()->ClientWidth() - 5, y, header->Count()},
      {idMiddle - 1, h.top - 15, 0},
      {idMiddle - 1, h.bottom + 14, 0},
      {idMiddle - 1, h.top - 16, -100},
      {idMiddle - 1, h.bottom + 15, -100},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ColumnPartsLayoutZoneAt(c.x, c.y), c.zone) << "at " << c.x << "," << c.y;
}

TEST_F(CxGridColumnPartsLayoutTest, GroupByBoxLinkLinesHangFromEachCellButTheLast) {
  Column(u"CITY")->SetGroupIndex(0);
  Column(u"SURNAME")->SetGroupIndex(1);
  Pump();
  TcxGridGroupByBoxViewInfo* box = ViewInfo()->GroupByBoxViewInfo();
  ASSERT_EQ(box->Count(), 2);
  const RECT first = box->Items(0)->Bounds;
  const RECT second = box->Items(1)->Bounds;
  RECT vert{}, horz{};
  box->GetLinkLines(0, vert, horz);
  // Both lines are one pixel thick and share their corner. For a first cell with right 100 and
  // bottom 30, the vertical line is {92, 30, 93, 34} and the horizontal one {92, 33, 104, 34},
  // meeting at pixel (92, 33).
  EXPECT_EQ(vert, (RECT{first.right - 8, first.bottom, first.right - 7, first.bottom + 4}));
  EXPECT_EQ(horz, (RECT{first.right - 8, first.bottom + 3, first.right + 4, first.bottom + 4}));
  // The horizontal line reaches the next cell.
  EXPECT_EQ(horz.right, second.left);
  const int ih = box->ItemHeight();
  // With integer division this equals one item height plus half of another, rounded down, plus 16.
  // For a height of 17 it is 8 * 3 + 1 + 16 = 41, the same as 17 + 8 + 16.
  EXPECT_EQ(box->PartHeight(), ih / 2 * 3 + ih % 2 + 16);
  EXPECT_EQ(box->GetText(), String());
}

TEST_F(CxGridColumnPartsLayoutTest, AHiddenHeaderTakesNoRoomButKeepsTheColumnsPlaces) {
  const RECT before = HeaderCell(u"CITY")->Bounds;
  const int rowsTopBefore = ViewInfo()->RowsViewInfo()->Bounds.top;
  // Read before the header is hidden, since PartHeight() answers 0 afterwards and the shift of the
  // rows could no longer be worked out.
  const int headerHeight = ViewInfo()->HeaderViewInfo()->PartHeight();
  view_->OptionsView()->SetHeader(false);
  Pump();
  TcxGridHeaderViewInfo* header = ViewInfo()->HeaderViewInfo();
  EXPECT_EQ(header->PartHeight(), 0);
  EXPECT_TRUE(IsRectEmpty(&header->Bounds));
  // The cell still exists without a visible header; only its left and right are compared, because
  // the header's own rectangle is empty now.
  const RECT after = HeaderCell(u"CITY")->Bounds;
  EXPECT_EQ(after.left, before.left);
  EXPECT_EQ(after.right, before.right);
  EXPECT_EQ(ViewInfo()->RowsViewInfo()->Bounds.top, rowsTopBefore - headerHeight);
}

TEST_F(CxGridColumnPartsLayoutTest, UnderAutoWidthASizedColumnStopsWhereTheColumnsRightOfItReachTheirMinimum) {
  view_->OptionsView()->SetColumnAutoWidth(true);
  Pump();
  const RECT client = ViewInfo()->GetClientBounds();
  const RECT id = HeaderBounds(u"ID");
  const RECT surname = HeaderBounds(u"SURNAME");
  // Makes sure that the columns fill the client exactly before the drag; the width expected below
  // is worked out from that.
  ASSERT_EQ(HeaderBounds(u"CITY").right, client.right);
  // The edge dragged far beyond the client's right edge.
  DragAndDrop(POINT{surname.right - 1, MiddleY(surname)}, POINT{client.right + 200, MiddleY(surname)});
  const RECT sized = HeaderBounds(u"SURNAME");
  EXPECT_EQ(HeaderBounds(u"ID").right - HeaderBounds(u"ID").left, id.right - id.left);
  // ID, left of the dragged edge, keeps its width and CITY shrinks to its minimum, so SURNAME gets
  // the rest. With a client 500 wide, ID at 40 and a minimum of 20 for CITY, that is 440.
  EXPECT_EQ(sized.right - sized.left, (client.right - client.left) - (id.right - id.left) - Column(u"CITY")->MinWidth());
  EXPECT_EQ(HeaderBounds(u"CITY").right, client.right);
}

TEST_F(CxGridColumnPartsLayoutTest, AutomaticWidthsFillTheClientExactlyAlsoWhenNarrowColumnsStopAtTheirMinimum) {
  view_->OptionsView()->SetColumnAutoWidth(true);
  // One very wide column squeezes the shares of the others, which brings the minimum widths into
  // play.
  Column(u"SURNAME")->SetWidth(1000);
  Pump();
  const RECT client = ViewInfo()->GetClientBounds();
  TcxGridHeaderViewInfo* header = ViewInfo()->HeaderViewInfo();
  int total = 0;
  for (int i = 0; i < header->Count(); ++i) {
    const RECT b = header->Items(i)->Bounds;
    EXPECT_GE(b.right - b.left, header->GetColumn(i)->MinWidth()) << i;
    total += b.right - b.left;
  }
  // The sum has to match to the pixel: neither rounding of the shares nor columns held at their
  // minimum may leave a gap or run over the edge.
  EXPECT_EQ(total, client.right - client.left);
  EXPECT_EQ(header->Items(header->Count() - 1)->Bounds.right, client.right);
}

TEST_F(CxGridColumnPartsLayoutTest, AHeaderHeldDownShowsPressedUntilTheButtonIsReleased) {
  const RECT city = HeaderBounds(u"CITY");
  // Ten pixels from the left border keeps clear of the neighbour's sizing edge, which reaches four
  // pixels into this cell, so the press lands on the header itself.
  const POINT p{city.left + 10, MiddleY(city)};
  // The rectangle is captured by value, but the pixels are read at each call, so the same lambda
  // serves for the released and the pressed picture.
  auto cityPixels = [this, city] { return ScreenPixels(view_->Site(), city); };
  const std::vector<TColor> released = cityPixels();
  clock_->Advance(1000);
  Down(view_->Site(), p.x, p.y);
  // The pressed state exists only between Down and Up, so both the flag and the pixels are checked
  // before the button is released.
  EXPECT_TRUE(HeaderCell(u"CITY")->IsPressed());
  EXPECT_FALSE(HeaderCell(u"ID")->IsPressed());
  EXPECT_NE(cityPixels(), released);
  EXPECT_TRUE(KeepCheckedScreen("held"));
  Up(view_->Site(), p.x, p.y);
  Pump();
  EXPECT_FALSE(HeaderCell(u"CITY")->IsPressed());
}

TEST_F(CxGridColumnPartsLayoutTest, FooterCellsStandUnderTheirHeadersInsideTheFootersBorders) {
  // A count summary is added for each column, linked by its item, before the footer is switched
  // on.
  for (const char16_t* field : {u"ID", u"SURNAME", u"CITY"}) {
    TcxDataSummaryItem* count = view_->DataController()->Summary()->FooterSummaryItems()->Add();
    count->SetItemLink(Column(field));
    count->SetKind(skCount);
  }
  view_->OptionsView()->SetFooter(true);
  Pump();
  TcxGridFooterViewInfo* footer = ViewInfo()->FooterViewInfo();
  const TcxLookAndFeelPainterClass painter = view_->LookAndFeelPainter();
  const int border = painter->GetFooterBorderSize();
  const RECT items = footer->GetItemsAreaBounds();
  const RECT header = ViewInfo()->HeaderViewInfo()->Bounds;
  EXPECT_EQ(footer->Bounds.left, header.left);
  EXPECT_EQ(footer->Bounds.right, header.right);
  // The separator line, then the border, then the cells, one item height high.
  EXPECT_EQ(footer->PartHeight(), 1 + 2 * border + footer->ItemHeight());
  struct Case {
    const char16_t* field;
    // The width a footer cell loses against its header: the outermost cells give up the footer's
    // border on their outer side, the middle one gives up nothing.
    int leftCut, rightCut;
  } cases[] = {{u"ID", border, 0}, {u"SURNAME", 0, 0}, {u"CITY", 0, border}};
  for (const Case& c : cases) {
    SCOPED_TRACE(StringToUtf8(c.field));
    const RECT h = HeaderBounds(c.field);
    // The footer's items follow the header's visible order, so the header's index finds the
    // matching cell.
    const RECT f = footer->Items(ViewInfo()->HeaderViewInfo()->VisibleIndexOf(Column(c.field)))->Bounds;
    EXPECT_EQ(f.left, c.leftCut ? items.left : h.left);
    // With a border of 1, a CITY header 80 wide has a footer cell 79 wide that still starts at the
    // header's left; the ID cell is also narrower by 1 but starts at the items area's left.
    EXPECT_EQ(f.right - f.left, (h.right - h.left) - c.leftCut - c.rightCut);
    EXPECT_EQ(f.top, items.top);
    EXPECT_EQ(f.bottom - f.top, footer->ItemHeight());
  }
}

}  // namespace
