// What a shown table view's rows put on the screen: grid lines, the group colour under an expanded
// group's button, the focus frame of a whole row or of one cell, a custom-drawn background and the
// incremental-search highlight.
#include <gtest/gtest.h>

#include <algorithm>

#include "cx/grid/cxGridTableRowViewInfo.h"
#include "cx/grid/cxStyles.h"
#include "cx/grid/tests/cxGridShownTable.h"
#include "platform/forms/StdCtrls.h"

namespace {

struct TPaintedBox {
  int Count = 0;
  RECT Box{1 << 30, 1 << 30, -1, -1};
};

class CxGridRowsPaintedTest : public CxShownTableTest {
 protected:
  TcxGridRowsViewInfo* Rows() const { return ViewInfo()->RowsViewInfo(); }
  TcxGridDataRowViewInfo* DataRow(int AIndex) const {
    return dynamic_cast<TcxGridDataRowViewInfo*>(Rows()->Items(AIndex));
  }
  TColor Pixel(int X, int Y) const { return ScreenPixel(view_->Site(), X, Y); }
  std::vector<TColor> SitePicture() const { return ScreenPixels(view_->Site(), view_->Site()->ClientRect()); }
  // The bounding box (site coordinates) of the pixels that differ between two site pictures.
  TPaintedBox Difference(const std::vector<TColor>& A, const std::vector<TColor>& B) const {
    TPaintedBox d;
    const int width = view_->Site()->ClientWidth();
    for (size_t i = 0; i < std::min(A.size(), B.size()); ++i) {
      if (A[i] == B[i]) continue;
      const int x = static_cast<int>(i) % width, y = static_cast<int>(i) / width;
      ++d.Count;
      d.Box = RECT{std::min<LONG>(d.Box.left, x), std::min<LONG>(d.Box.top, y), std::max<LONG>(d.Box.right, x + 1),
                   std::max<LONG>(d.Box.bottom, y + 1)};
    }
    return d;
  }
  int CountInRect(const RECT& R, TColor AColor) const {
    int n = 0;
    for (TColor c : ScreenPixels(view_->Site(), R))
      if (c == AColor) ++n;
    return n;
  }
};

TEST_F(CxGridRowsPaintedTest, GridLinesAreDrawnOnlyWhereTheModeAsksForThem) {
  ShowTable(2, {{u"x", u"y"}, {u"x", u"y"}, {u"x", u"y"}});
  view_->OptionsView()->SetGridLineColor(clRed);
  Pump();
  const struct {
    TcxGridLines Lines;
    bool Vertical, Horizontal;
  } cases[] = {{glBoth, true, true}, {glNone, false, false}, {glVertical, true, false}, {glHorizontal, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Lines));
    view_->OptionsView()->SetGridLines(c.Lines);
    Pump();
    const RECT cell = DataRow(0)->Cells(0)->Bounds;
    const int midY = (cell.top + cell.bottom) / 2, midX = (cell.left + cell.right) / 2;
    // The first row's first cell: its right edge and its bottom edge.
    EXPECT_EQ(Pixel(cell.right - 1, midY) == clRed, c.Vertical);
    EXPECT_EQ(Pixel(midX + 20, cell.bottom - 1) == clRed, c.Horizontal);
    EXPECT_NE(Pixel(midX + 20, midY), clRed);
  }
}

TEST_F(CxGridRowsPaintedTest, ExpandedGroupRowFillsThePieceUnderItsButtonWithTheGroupColour) {
  ShowTable(2, {{u"a", u"1"}, {u"a", u"2"}, {u"b", u"3"}});
  auto* style = new TcxStyle(form_);
  style->SetColor(clYellow);
  view_->Styles()->SetGroup(style);
  view_->OptionsView()->SetGridLineColor(clRed);
  view_->Columns(0)->SetGroupIndex(0);
  Pump();
  auto groupRow = [this] { return dynamic_cast<TcxGridGroupRowViewInfo*>(Rows()->Items(0)); };
  ASSERT_NE(groupRow(), nullptr);
  ASSERT_FALSE(view_->ViewData()->Records(0)->Expanded());
  RECT cell = groupRow()->GroupCell()->Bounds;
  const int indent = ViewInfo()->LevelIndent();
  EXPECT_EQ(Pixel(cell.left + indent / 2, cell.bottom - 1), clRed) << "collapsed: a grid line all along";
  EXPECT_EQ(Pixel(cell.left + indent + 20, cell.bottom - 1), clRed);
  // Expanded by a click on its button, as a user does.
  const RECT button = groupRow()->ExpandButtonBounds;
  Click(view_->Site(), (button.left + button.right) / 2, (button.top + button.bottom) / 2);
  ASSERT_TRUE(view_->ViewData()->Records(0)->Expanded());
  cell = groupRow()->GroupCell()->Bounds;
  EXPECT_EQ(Pixel(cell.left + indent / 2, cell.bottom - 1), clYellow) << "expanded: the indent's colour";
  EXPECT_EQ(Pixel(cell.left + indent + 20, cell.bottom - 1), clRed);
  // The data rows below show the level indent in the group colour.
  const RECT dataRow = Rows()->Items(1)->Bounds;
  EXPECT_EQ(Pixel(dataRow.left + indent / 2, (dataRow.top + dataRow.bottom) / 2), clYellow);
}

TEST_F(CxGridRowsPaintedTest, IndentOfARowClosingItsGroupReachesDownToTheGroupFooter) {
  ShowTable(2, {{u"a", u"1"}, {u"a", u"2"}, {u"b", u"3"}});
  auto* style = new TcxStyle(form_);
  style->SetColor(clYellow);
  view_->Styles()->SetGroup(style);
  view_->Columns(0)->SetGroupIndex(0);
  view_->ViewData()->Expand(true);
  view_->OptionsView()->SetGroupFooters(gfAlwaysVisible);
  Pump();
  const int indent = ViewInfo()->LevelIndent();
  for (int separator : {0, 3}) {
    SCOPED_TRACE(separator);
    view_->OptionsView()->SetRowSeparatorWidth(separator);
    Pump();
    // Rows: group a, 1, 2, group b, 3; rows 2 and 4 close their groups above their footers.
    for (int r : {1, 2, 4}) {
      auto* row = static_cast<TcxCustomGridRowViewInfo*>(Rows()->Items(r));
      const int contentBottom = row->Bounds.top + row->GetContentHeight();
      for (int y = row->Bounds.top; y < contentBottom - 1; ++y)
        ASSERT_EQ(Pixel(indent / 2, y), clYellow) << "row " << r << " y " << y - row->Bounds.top;
    }
  }
}

TEST_F(CxGridRowsPaintedTest, UnfocusedGridFramesTheFocusedRowOrCellUnlessTheFrameIsHidden) {
  ShowTable(3, {{u"a", u"b", u"c"}, {u"d", u"e", u"f"}});
  view_->OptionsData()->SetEditing(false);
  Pump();
  const RECT first = DataRow(0)->Cells(0)->Bounds;
  Click(view_->Site(), first.left + 10, (first.top + first.bottom) / 2);
  ASSERT_EQ(FocusedRecord(), 0);
  // The user moves on to another control of the form.
  auto* edit = Add<TEdit>(form_, 0, grid_->Height() + 2, 100, 22);
  Pump();
  Click(edit, 5, 5);
  ASSERT_TRUE(edit->Focused());
  for (bool invert : {true, false}) {
    SCOPED_TRACE(invert ? "whole row" : "one cell");
    view_->OptionsSelection()->SetInvertSelect(invert);
    view_->OptionsSelection()->SetHideFocusRect(true);
    Pump();
    const std::vector<TColor> hidden = SitePicture();
    view_->OptionsSelection()->SetHideFocusRect(false);
    Pump();
    const std::vector<TColor> shown = SitePicture();
    const TPaintedBox frame = Difference(hidden, shown);
    ASSERT_GT(frame.Count, 0) << "no focus frame drawn";
    TcxGridDataRowViewInfo* row = DataRow(0);
    const RECT area = row->GetCellsAreaBounds();
    const RECT cell = row->Cells(0)->ContentBounds();
    const RECT expected = invert ? area : cell;
    EXPECT_EQ(frame.Box.left, expected.left);
    EXPECT_EQ(frame.Box.top, expected.top);
    EXPECT_EQ(frame.Box.right, expected.right);
    EXPECT_EQ(frame.Box.bottom, expected.bottom);
    // A one-pixel frame: the inside of the box is untouched.
    // A one-pixel frame: nothing inside it changes. (The grid lines drawn after the rows keep their
    // colour where they cross the frame.)
    const int w = view_->Site()->ClientWidth();
    int inside = 0, onEdge = 0;
    for (int y = expected.top; y < expected.bottom; ++y)
      for (int x = expected.left; x < expected.right; ++x) {
        const bool edge = y == expected.top || y == expected.bottom - 1 || x == expected.left || x == expected.right - 1;
        if (hidden[y * w + x] != shown[y * w + x]) ++(edge ? onEdge : inside);
      }
    EXPECT_EQ(inside, 0);
    EXPECT_GE(onEdge, 2 * (expected.right - expected.left) + 2 * (expected.bottom - expected.top - 2) - 4);
  }
}

TEST_F(CxGridRowsPaintedTest, CustomDrawHandlerThatOnlyRecoloursTheBrushPaintsTheBackground) {
  ShowTable(2, {{u"a", u"b"}, {u"c", u"d"}});
  view_->OnCustomDrawCell = [this](TcxCustomGridTableView*, TcxCanvas* ACanvas, TcxGridTableDataCellViewInfo* ACell,
                                   bool&) {
    if (ACell->Item() == view_->Columns(1)) ACanvas->Brush()->SetColor(clAqua);
  };
  // Set on the shown view: the handler draws at the next paint a user's action causes.
  view_->Columns(0)->SetWidth(110);
  Pump();
  for (int r = 0; r < 2; ++r) {
    const RECT c0 = DataRow(r)->Cells(0)->Bounds, c1 = DataRow(r)->Cells(1)->Bounds;
    EXPECT_EQ(Pixel(c1.right - 10, (c1.top + c1.bottom) / 2), clAqua) << "row " << r;
    EXPECT_NE(Pixel(c0.right - 10, (c0.top + c0.bottom) / 2), clAqua) << "row " << r;
  }
}

TEST_F(CxGridRowsPaintedTest, IncrementalSearchHighlightsTheTypedPrefixInTheFocusedCellOnly) {
  ShowTable(2, {{u"Apple", u"x"}, {u"Banana", u"y"}, {u"Bandana", u"z"}});
  auto* style = new TcxStyle(form_);
  style->SetColor(clRed);
  style->SetTextColor(clWhite);
  view_->Styles()->SetIncSearch(style);
  view_->OptionsData()->SetEditing(false);
  view_->OptionsBehavior()->SetIncSearch(true);
  view_->OptionsBehavior()->SetIncSearchItem(view_->Columns(0));
  Pump();
  // With cell selection the focused column is the one searched.
  const RECT first = DataRow(0)->Cells(0)->Bounds;
  Click(view_->Site(), first.left + 10, (first.top + first.bottom) / 2);
  ASSERT_EQ(FocusedRecord(), 0);
  SimulateText(u"ba");
  Pump();
  ASSERT_EQ(FocusedRecord(), 1);
  ASSERT_EQ(Controller()->IncSearchingText().size(), 2u);
  const RECT focused = DataRow(1)->Cells(0)->Bounds;
  const int highlighted = CountInRect(focused, clRed);
  EXPECT_GT(highlighted, 0);
  // Only the prefix: the red band ends well before the cell's right edge.
  EXPECT_EQ(CountInRect(RECT{(focused.left + focused.right) / 2, focused.top, focused.right, focused.bottom}, clRed),
            0);
  EXPECT_EQ(CountInRect(DataRow(2)->Cells(0)->Bounds, clRed), 0);
  EXPECT_EQ(CountInRect(DataRow(0)->Cells(0)->Bounds, clRed), 0);
  // A third letter widens the band.
  SimulateText(u"n");
  Pump();
  EXPECT_GT(CountInRect(DataRow(1)->Cells(0)->Bounds, clRed), highlighted);
  Key(VK_ESCAPE);
  EXPECT_EQ(CountInRect(DataRow(1)->Cells(0)->Bounds, clRed), 0);
}

}  // namespace
