// A column's own horizontal sizing switch: its minimum width, the header's sizing edge and its share
// of automatic widths.
#include <gtest/gtest.h>

#include "cx/grid/tests/cxGridHeaderMouseTestUtil.h"

namespace {

// The sizing switch exists on the column and on the view, and these tests turn each off and watch
// the effect. Widths and minimums are read from the column at once, while edges and cell bounds
// belong to the laid-out header, so Pump() runs before those are read. MinWidth() ties the parts
// together: for a column that can't be sized it answers with the current width.
class CxGridColumnHorzSizingTest : public CxGridHeaderMouseTest {
 protected:
  // Searches by type, not by position, since a cell's areas are of several kinds.
  bool HorzSizingHasEdge(const char16_t* AFieldName) {
    TcxGridColumnHeaderViewInfo* cell = HeaderCell(AFieldName);
    for (int i = 0; i < cell->AreaCount(); ++i)
      if (dynamic_cast<TcxGridColumnHeaderHorzSizingEdgeViewInfo*>(cell->Areas(i))) return true;
    return false;
  }
};

TEST_F(CxGridColumnHorzSizingTest, ColumnOptionsDefaultOnAndAssignCopiesThem) {
  TcxGridColumnOptions* options = Column(u"SURNAME")->Options();
  EXPECT_TRUE(options->HorzSizing());
  EXPECT_TRUE(options->Grouping());
  EXPECT_TRUE(options->Moving());
  EXPECT_TRUE(options->Sorting());
  options->SetHorzSizing(false);
  options->SetMoving(false);
  Column(u"CITY")->Options()->Assign(options);
  EXPECT_FALSE(Column(u"CITY")->Options()->HorzSizing());
  EXPECT_FALSE(Column(u"CITY")->Options()->Moving());
}

TEST_F(CxGridColumnHorzSizingTest, MinWidthClampsAndPushesTheWidth) {
  TcxGridColumn* column = Column(u"SURNAME");
  // Three rules in turn: -5 is stored as 0, a minimum of 80 lifts the width of 50 to 80, and a
  // later request for 30 is held at 80.
  column->SetMinWidth(-5);
  EXPECT_EQ(column->MinWidth(), 0);
  column->SetWidth(50);
  column->SetMinWidth(80);
  EXPECT_EQ(column->Width(), 80);
  column->SetWidth(30);
  EXPECT_EQ(column->Width(), 80);
}

TEST_F(CxGridColumnHorzSizingTest, AColumnThatCannotBeSizedHasNoEdgeAndItsWidthIsItsMinimum) {
  TcxGridColumn* surname = Column(u"SURNAME");
  EXPECT_TRUE(HorzSizingHasEdge(u"SURNAME"));
  EXPECT_EQ(surname->MinWidth(), 20);
  surname->Options()->SetHorzSizing(false);
  Pump();
  EXPECT_FALSE(HorzSizingHasEdge(u"SURNAME"));
  EXPECT_TRUE(HorzSizingHasEdge(u"CITY"));
  // 100 is the column's width; the minimum was 20 while sizing was allowed.
  EXPECT_EQ(surname->MinWidth(), 100);
  // Turned back on so that the missing edges below can only come from the view's switch.
  surname->Options()->SetHorzSizing(true);
  // The view's switch is read at the next layout; it asks for none itself.
  view_->OptionsCustomize()->SetColumnHorzSizing(false);
  view_->SizeChanged();
  Pump();
  EXPECT_FALSE(HorzSizingHasEdge(u"SURNAME"));
  EXPECT_FALSE(HorzSizingHasEdge(u"CITY"));
  EXPECT_EQ(Column(u"CITY")->MinWidth(), 80);
}

TEST_F(CxGridColumnHorzSizingTest, UnderAutoWidthAColumnThatCannotBeSizedKeepsItsWidth) {
  Column(u"SURNAME")->Options()->SetHorzSizing(false);
  view_->OptionsView()->SetColumnAutoWidth(true);
  Pump();
  TcxGridHeaderViewInfo* header = ViewInfo()->HeaderViewInfo();
  const RECT surname = HeaderCell(u"SURNAME")->Bounds;
  EXPECT_EQ(surname.right - surname.left, 100);
  // The others take the rest of the client width.
  const RECT last = header->Items(header->Count() - 1)->Bounds;
  EXPECT_EQ(last.right, ViewInfo()->GetClientBounds().right);
  const RECT city = HeaderCell(u"CITY")->Bounds;
  // 80 is the width CITY has without automatic widths, so it must have grown to fill the room that
  // SURNAME leaves.
  EXPECT_GT(city.right - city.left, 80);
}

}  // namespace
