// Column sizing by mouse combined with other state of the control: header cells that do not start
// at the client's left (a scrolled band area, the indicator, a fixed band) and a cell editor.
#include "dx/treelist/tests/dxTreeListTestSupport.h"

namespace dxtl_sizing_scrolled {

// Presses at client point From, moves to To in a few steps and releases there.
void Drag(TCustomdxTreeList* tl, POINT From, POINT To) {
  const POINT a = DxTreeListTest::ToScreen(tl, From.x, From.y);
  const POINT b = DxTreeListTest::ToScreen(tl, To.x, To.y);
  SimulateMouseDown(TSimButton::Left, a);
  DxTreeListTest::Pump();
  for (int step = 1; step <= 4; ++step) {
    SimulateMouseMove({a.x + (b.x - a.x) * step / 4, a.y + (b.y - a.y) * step / 4});
    DxTreeListTest::Pump();
  }
  SimulateMouseUp(TSimButton::Left, b);
  DxTreeListTest::Pump();
}

// The client point just left of a column header's right edge, where sizing starts.
POINT HeaderEdge(TCustomdxTreeList* tl, int Column) {
  const auto info = DxTreeListTest::DrawInfo(tl);
  const TdxTreeListHeaderItem* h = info.FindHeader(Column);
  if (!h) return POINT{-1, -1};
  return POINT{h->Rect.right - 2, (h->Rect.top + h->Rect.bottom) / 2};
}

// The width of a column's header cell on screen, -1 when it is not shown.
int HeaderWidth(TCustomdxTreeList* tl, int Column) {
  const auto info = DxTreeListTest::DrawInfo(tl);
  const TdxTreeListHeaderItem* h = info.FindHeader(Column);
  return h ? h->Rect.right - h->Rect.left : -1;
}

}  // namespace dxtl_sizing_scrolled

namespace tlss = dxtl_sizing_scrolled;

// The new width is measured from the cell's left on screen: a scrolled band area or an indicator
// column in front of the bands must not add to it or take from it.
TEST_F(DxTreeListTest, ColumnSizedByMouseTakesTheWidthShownOnScreenWhenScrolledOrIndented) {
  struct Case {
    bool indicator;
    bool fixedFirstBand;
    int leftCoord;
  };
  for (const Case c : {Case{false, false, 0}, Case{false, false, 60}, Case{true, false, 0},
                       Case{true, false, 60}, Case{false, true, 60}, Case{true, true, 60}}) {
    SCOPED_TRACE(testing::Message() << "indicator " << c.indicator << " fixed " << c.fixedFirstBand
                                    << " left " << c.leftCoord);
    TTestTreeList* tl = MakeThreeBands(c.fixedFirstBand ? 360 : 300, 200);
    tl->SetShowIndicator(c.indicator);
    if (c.fixedFirstBand) tl->Bands()->Items(0)->SetFixed(bfLeft);
    tl->SetLeftCoord(c.leftCoord);
    Pump();
    ASSERT_EQ(tl->LeftCoord(), c.leftCoord);
    const POINT edge = tlss::HeaderEdge(tl, 2);
    ASSERT_EQ(tl->GetHitKindAt(edge.x, edge.y), tlhHeaderEdge);
    tlss::Drag(tl, edge, {edge.x - 20, edge.y});
    EXPECT_EQ(tl->State(), tsNormal);
    // The line starts at the press, 2 pixels inside the edge: line - cell left + 1 = 73 - 20 + 1.
    EXPECT_EQ(tl->GetColumn(2)->Width(), 54);
    EXPECT_EQ(tl->GetColumn(3)->Width(), 96);  // the column after it gives the difference back
    EXPECT_EQ(tl->Bands()->Items(1)->Width(), 150);
    // On screen (the narrowed column may now lie behind the fixed band).
    EXPECT_EQ(tlss::HeaderWidth(tl, 3), 96);
    delete tl->Owner();
    forms_.clear();
  }
}

// Sizing meets editing in both orders: a press on a header edge first closes an open editor (its
// text kept), and a character typed while sizing opens no editor and changes no cell.
TEST_F(DxTreeListTest, ColumnSizingAndCellEditingCombinedInEitherOrder) {
  for (bool editFirst : {true, false}) {
    SCOPED_TRACE(editFirst ? "editor open, then sizing" : "sizing, then typing");
    TTestTreeList* tl = MakeThreeBands(600, 200);
    tl->SetOptionFlags(tl->OptionFlags() & ~dxtlo::RowSelect);
    tl->SetFocus();
    tl->SetFocusedNode(tl->GetItem(0), 0, true);
    Pump();
    const POINT edge = tlss::HeaderEdge(tl, 2);
    const POINT a = ToScreen(tl, edge.x, edge.y);
    if (editFirst) {
      tl->ShowEditor();
      Pump();
      ASSERT_EQ(tl->State(), tsEditing);
      Type(u"abc");
    }
    SimulateMouseDown(TSimButton::Left, a);
    Pump();
    SimulateMouseMove({a.x - 10, a.y});
    Pump();
    SimulateMouseMove({a.x - 20, a.y});
    Pump();
    EXPECT_EQ(tl->State(), tsColumnSizing);
    if (!editFirst) Type(u"x");
    EXPECT_EQ(tl->State(), tsColumnSizing);
    SimulateMouseUp(TSimButton::Left, {a.x - 20, a.y});
    Pump();
    EXPECT_EQ(tl->State(), tsNormal);
    EXPECT_EQ(tl->GetColumn(2)->Width(), 54);
    EXPECT_EQ(Text(tl->GetItem(0)), editFirst ? "abc" : "one");
    TdxInplaceEdit* editor = tl->InplaceEditor();
    EXPECT_FALSE(editor && editor->HandleAllocated() && IsWindowVisible(editor->Handle()));
    EXPECT_TRUE(ScreenIsRepainted(tl));
    delete tl->Owner();
    forms_.clear();
    Pump();
    clock_->Advance(GetDoubleClickTime() + 1);
  }
}
