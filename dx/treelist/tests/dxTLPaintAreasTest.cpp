// Painting of whole areas on a shown tree list: the focused row while a drag from another control is
// over the unfocused list, the lines beside fixed bands through the panels and rows, and a list
// without a visible band.
#include "dx/treelist/tests/dxTreeListTestSupport.h"
#include "platform/forms/StdCtrls.h"
#include "platform/win/Input.h"

namespace {

class DxTLPaintAreasTest : public DxTreeListTest {
 public:
  // Turns client coordinates of any control into the screen coordinates that the simulated mouse
  // works with.
  static POINT ScreenPointOf(TWinControl* Control, int X, int Y) {
    POINT p{X, Y};
    ClientToScreen(Control->Handle(), &p);
    return p;
  }
  // Pumps after the move, so that drag events and repainting have happened before the next check.
  static void MoveTo(POINT P) {
    SimulateMouseMove(P);
    Pump();
  }
  // Number of pixels in a rectangle, right and bottom edges excluded, for comparison with
  // CountColour: equal values mean that the whole rectangle has that colour.
  static int Area(const RECT& R) { return (R.right - R.left) * (R.bottom - R.top); }
};

TEST_F(DxTLPaintAreasTest, AForeignDragOverAnUnfocusedListHighlightsItsFocusedRowUntilItLeaves) {
  auto* tl = MakeTreeList(300, 120);
  tl->SetShowIndicator(false);
  tl->CreateColumn(TdxTreeListColumn::StaticClass())->SetWidth(200);
  TdxTreeListNode* a = AddText(tl, nullptr, "A");
  TdxTreeListNode* b = AddText(tl, nullptr, "B");
  AddText(tl, nullptr, "C");
  tl->SetFocusedNode(b, 0, true);
  tl->OnDragOver = [](TObject*, TObject*, int, int, TDragState, bool& Accept) { Accept = true; };
  tl->SetOptionFlagsEx(tl->OptionFlagsEx() & ~dxtlox::DragScroll);  // the focus stays where it is
  auto* form = static_cast<TForm*>(tl->Owner());
  form->SetBounds(50, 50, 340, 260);
  // The edit lies below the list on the same form. It is the source of the drag and also holds the
  // focus, which is what leaves the list unfocused.
  auto* source = new TEdit(form);
  source->SetParent(form);
  source->SetBounds(0, 150, 120, 24);
  source->SetDragMode(dmAutomatic);
  source->SetFocus();
  Pump();
  ASSERT_FALSE(tl->Focused());
  const COLORREF highlight = ColorToColorRef(clHighlight);
  RECT cellA, cellB;
  tl->GetCellRect(a, 0, cellA);
  tl->GetCellRect(b, 0, cellB);
  // The starting point for the later counts: any highlight found during the drag must come from
  // the drag.
  EXPECT_EQ(CountColour(tl, cellB, highlight), 0) << "an unfocused list hides its selection";

  const POINT start = ScreenPointOf(source, 5, 5);
  SimulateMouseDown(TSimButton::Left, start);
  Pump();
  // Aims at row A while B is focused, so the checks can tell the focused row from the row under
  // the pointer.
  const POINT over = ToScreen(tl, 100, (cellA.top + cellA.bottom) / 2);
  // Goes there in four steps, at a quarter, a half, three quarters and the full distance, so that
  // the drag gets several moves, as from a real mouse, and not a single jump.
  for (int i = 1; i <= 4; ++i)
    MoveTo(POINT{start.x + (over.x - start.x) * i / 4, start.y + (over.y - start.y) * i / 4});
  KeepCheckedWindow(tl->Handle(), "drag over");
  EXPECT_EQ(tl->FocusedNode(), b);
  // More than half is enough, since the cell's text takes some of the pixels.
  EXPECT_GT(CountColour(tl, cellB, highlight), Area(cellB) / 2) << "the focused row, while the drag is over";
  EXPECT_EQ(CountColour(tl, cellA, highlight), 0) << "the row under the pointer";

  // The button is still down, so the drag goes on over its source; leaving the list alone has to
  // remove the highlight.
  MoveTo(ScreenPointOf(source, 20, 5));
  KeepCheckedWindow(tl->Handle(), "drag left");
  EXPECT_EQ(CountColour(tl, cellB, highlight), 0) << "the drag has left the list";
  SimulateMouseUp(TSimButton::Left, ScreenPointOf(source, 20, 5));
  Pump();
}

TEST_F(DxTLPaintAreasTest, FixedBandLinesRunThroughThePanelsAndTheRows) {
  auto* tl = MakeThreeBands(600, 200);
  tl->Bands()->Items(0)->SetFixed(bfLeft);
  tl->Bands()->Items(2)->SetFixed(bfRight);
  tl->SetFixedBandLineColor(clRed);
  tl->SetShowGrid(true);
  tl->SetShowNewItemRow(true);
  tl->SetOptionFlags(tl->OptionFlags() | dxtlo::HideFocusRect);  // no dotted mark across the lines
  Pump();
  KeepCheckedWindow(tl->Handle());
  const TdxTreeListDrawInfo info = DrawInfo(tl);
  ASSERT_TRUE(info.HasLeftFixed);
  ASSERT_TRUE(info.HasRightFixed);
  ASSERT_EQ(info.Rows.size(), 3u);
  const int width = tl->FixedBandLineWidth();
  const int rowsBottom = info.Rows.back().Top + info.Rows.back().Height;
  const int top = info.Areas.BandPanel.top;
  ASSERT_LT(top, info.Areas.HeaderPanel.top) << "the band panel is shown";
  const COLORREF red = ColorToColorRef(clRed);
  // Each line lies on the inner edge of its fixed area: the last pixels of the left one and the
  // first pixels of the right one. With a width of 2 and a left area ending at 150, the strip
  // would be 148 to 150.
  const struct {
    const char* side;
    int left;
  } strips[] = {{"left", info.LeftFixedArea.right - width}, {"right", info.RightFixedArea.left}};
  const RECT& newItemRow = info.Areas.NewItemRow;
  ASSERT_LT(newItemRow.top, newItemRow.bottom);
  // The line through the panels stops here, above the bottom of the new-item row, and starts again
  // at the first row.
  const int gapTop = info.LeftFixedArea.bottom;
  ASSERT_LT(gapTop, newItemRow.bottom);
  for (const auto& s : strips) {
    SCOPED_TRACE(s.side);
    // Band panel, header panel and the new-item row down to its gap; then every row, separators
    // included.
    const RECT panels{s.left, top, s.left + width, gapTop};
    // The count must equal the full area, so a single pixel of another colour, such as a grid line
    // crossing the strip, fails the test.
    EXPECT_EQ(CountColour(tl, panels, red), Area(panels));
    EXPECT_EQ(CountColour(tl, RECT{s.left, gapTop, s.left + width, newItemRow.bottom}, red), 0) << "the gap";
    const RECT rows{s.left, info.Areas.Rows.top, s.left + width, rowsBottom};
    EXPECT_EQ(CountColour(tl, rows, red), Area(rows));
    EXPECT_EQ(CountColour(tl, RECT{s.left, rowsBottom, s.left + width, info.Areas.Rows.bottom}, red), 0)
        << "no line below the last row";
  }
}

TEST_F(DxTLPaintAreasTest, WithoutAVisibleBandTheRowsAreaIsTheEmptyAreaInColor) {
  const struct {
    const char* name;
    bool clearBands;
  } cases[] = {{"the only band hidden", false}, {"no band at all", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* tl = MakeTreeList(300, 150);
    tl->SetShowIndicator(true);
    tl->CreateColumn(TdxTreeListColumn::StaticClass())->SetWidth(200);
    for (const char* t : {"one", "two", "three"}) AddText(tl, nullptr, t);
    // A focused row would show up in another colour if the rows were still painted.
    tl->SetFocusedNode(tl->GetFirstNode(), 0, true);
    tl->SetColor(clYellow);
    // Two ways to the same state: a list with no bands left, and one whose only band still exists
    // but is hidden.
    if (c.clearBands)
      tl->Bands()->Clear();
    else
      tl->Bands()->Items(0)->SetVisible(false);
    Pump();
    KeepCheckedWindow(tl->Handle(), c.name);
    ASSERT_EQ(tl->GetVisibleBandCount(), 0);
    const TdxTreeListDrawInfo info = DrawInfo(tl);
    // Takes its sides from the client area and not from the rows, so that the indicator's strip,
    // switched on above, is covered too.
    const RECT rows{info.Areas.Client.left, info.Areas.Rows.top, info.Areas.Client.right, info.Areas.Rows.bottom};
    ASSERT_GT(Area(rows), 0);
    EXPECT_EQ(CountColour(tl, rows, ColorToColorRef(clYellow)), Area(rows))
        << "no row, no indicator cell: all of it the control's colour";
  }
}

// Nothing is erased behind the rows: a band without columns paints its part of every row itself, so
// what the screen showed there before (red, drawn straight into the window here) does not stay.
TEST_F(DxTLPaintAreasTest, ABandWithoutColumnsPaintsItsPartOfEveryRow) {
  const struct {
    const char* name;
    bool columnInFirstBand;
  } cases[] = {{"no column at all", false}, {"a second band without columns", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* tl = MakeTreeList(400, 150);
    tl->SetShowIndicator(false);
    tl->SetColor(clYellow);
    // The column goes into the first band, and the band added after it stays empty. Without this
    // block the list has one band and no column.
    if (c.columnInFirstBand) {
      tl->SetDefaultLayout(false);
      tl->SetShowBands(true);
      tl->Bands()->Items(0)->SetWidth(150);
      tl->CreateColumn(TdxTreeListColumn::StaticClass())->SetWidth(150);
      tl->Bands()->Add()->SetWidth(150);
    }
    for (const char* t : {"one", "two", "three"}) AddText(tl, nullptr, t);
    Pump();
    const TdxTreeListDrawInfo info = DrawInfo(tl);
    ASSERT_EQ(info.Rows.size(), 3u);
    // Makes sure that the layout really holds a band without columns, the state this test is
    // about.
    ASSERT_FALSE(info.EmptyHeaders.empty());
    const RECT rows{info.Areas.Rows.left, info.Rows.front().Top, info.Areas.Rows.right,
                    info.Rows.back().Top + info.Rows.back().Height};
    const COLORREF red = RGB(255, 0, 0);
    HDC dc = GetDC(tl->Handle());
    HBRUSH brush = CreateSolidBrush(red);
    FillRect(dc, &rows, brush);
    DeleteObject(brush);
    ReleaseDC(tl->Handle(), dc);
    // Proves that the red reached the window; otherwise finding none at the end would say nothing.
    ASSERT_EQ(CountColour(tl, rows, red), Area(rows));
    // FALSE asks for no background erase, so the red can only vanish if the paint code covers it.
    // UpdateWindow then paints at once, without waiting for the message loop.
    InvalidateRect(tl->Handle(), nullptr, FALSE);
    UpdateWindow(tl->Handle());
    KeepCheckedWindow(tl->Handle(), c.name);
    EXPECT_EQ(CountColour(tl, rows, red), 0);
  }
}

}  // namespace
