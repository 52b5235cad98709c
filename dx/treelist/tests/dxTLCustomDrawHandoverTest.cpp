// What an application's drawing handler hands back to the painter: a handler that takes over a cell,
// header or preview keeps the handlers after it unasked; its colour, text and alignment change only
// the pixels; the search highlight stays on the search column of the focused row.
#include <string>

#include "dx/treelist/tests/dxTreeListTestSupport.h"

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);

class DxTLCustomDrawHandoverTest : public DxTreeListTest {
 protected:
  // Two 150-pixel columns, no indicator; rows "one", "two", "three", column 1 holding "1-one" and so on.
  TTestTreeList* MakeTwoColumns() {
    TTestTreeList* tl = MakeTreeList(400, 200);
    tl->SetShowIndicator(false);
    for (int i = 0; i < 2; ++i) {
      TdxTreeListColumn* c = tl->CreateColumn(TdxTreeListColumn::StaticClass());
      c->SetWidth(150);
      c->SetCaption(Utf8ToString("c" + std::to_string(i)));
    }
    for (const char* t : {"one", "two", "three"}) AddText(tl, nullptr, t)->SetString(1, Utf8ToString(std::string("1-") + t));
    Pump();
    return tl;
  }
  static RECT Cell(TCustomdxTreeList* tl, int Row, int Column) {
    RECT r;
    tl->GetCellRect(tl->GetAbsoluteNode(Row), Column, r);
    return r;
  }
  static void Repaint(TCustomdxTreeList* tl) {
    tl->Invalidate();
    Pump();
  }
  // The leftmost and rightmost x of a colour inside a rectangle (-1 when absent).
  static std::pair<int, int> Extent(TCustomdxTreeList* tl, const RECT& r, COLORREF Colour) {
    int lo = -1, hi = -1;
    for (int x = r.left; x < r.right; ++x)
      if (CountColour(tl, RECT{x, r.top, x + 1, r.bottom}, Colour) > 0) {
        if (lo < 0) lo = x;
        hi = x;
      }
    return {lo, hi};
  }
};

// A control handler that takes over a cell leaves the column's handler unasked, and the engine paints
// no text of its own there; the hook descendants assign is asked first and can stop the control's.
TEST_F(DxTLCustomDrawHandoverTest, AHandlerThatTakesOverACellStopsTheHandlersAfterIt) {
  TTestTreeList* tl = MakeTwoColumns();
  const RECT cell = Cell(tl, 1, 0);
  ASSERT_GT(CountColour(tl, cell, kBlack), 0) << "the plain cell shows its text";
  std::vector<std::string> calls;
  bool internalDone = false;
  tl->InternalCustomDrawCell = [&](TObject*, TCanvas*, const RECT&, TdxTreeListNode* Node, TdxTreeListColumn* Column,
                                   bool, bool, bool, String&, TColor&, TFont*, TAlignment&, bool& Done) {
    if (Node == tl->GetAbsoluteNode(1) && Column->Index() == 0) {
      calls.push_back("internal");
      Done = internalDone;
    }
  };
  tl->OnCustomDrawCell = [&](TObject*, TCanvas* Canvas, const RECT& Rect, TdxTreeListNode* Node,
                             TdxTreeListColumn* Column, bool, bool, bool, String&, TColor&, TFont*, TAlignment&,
                             bool& Done) {
    if (Node == tl->GetAbsoluteNode(1) && Column->Index() == 0) {
      calls.push_back("control");
      Canvas->Brush()->SetColor(clWhite);
      Canvas->FillRect(Rect);
      Done = true;
    }
  };
  tl->GetColumn(0)->OnCustomDrawCell = [&](TObject*, TCanvas*, const RECT&, TdxTreeListNode* Node,
                                           TdxTreeListColumn*, bool, bool, bool, String&, TColor&, TFont*,
                                           TAlignment&, bool&) {
    if (Node == tl->GetAbsoluteNode(1)) calls.push_back("column");
  };
  Repaint(tl);
  EXPECT_EQ(calls, (std::vector<std::string>{"internal", "control"}));
  EXPECT_EQ(CountColour(tl, RECT{cell.left + 1, cell.top + 1, cell.right - 1, cell.bottom - 1}, kBlack), 0)
      << "the engine drew its text over the handler's drawing";
  EXPECT_GT(CountColour(tl, Cell(tl, 1, 1), kBlack), 0) << "the other column is painted as before";

  calls.clear();
  internalDone = true;
  Repaint(tl);
  EXPECT_EQ(calls, (std::vector<std::string>{"internal"}));
}

// A handler's colour fills the cell; its text and alignment change what is painted, never the data.
TEST_F(DxTLCustomDrawHandoverTest, AHandlersColourTextAndAlignmentChangeOnlyThePixels) {
  TTestTreeList* tl = MakeTwoColumns();
  const RECT cell = Cell(tl, 2, 0);
  const auto plain = Extent(tl, cell, kBlack);
  ASSERT_GE(plain.first, 0);
  TAlignment alignment = taLeftJustify;
  tl->OnCustomDrawCell = [&](TObject*, TCanvas*, const RECT&, TdxTreeListNode* Node, TdxTreeListColumn* Column,
                             bool, bool, bool, String& Text, TColor& Color, TFont*, TAlignment& Alignment, bool&) {
    if (Node != tl->GetAbsoluteNode(2) || Column->Index() != 0) return;
    Color = clYellow;
    Text = u"a much longer text";
    Alignment = alignment;
  };
  Repaint(tl);
  const int area = (cell.right - cell.left) * (cell.bottom - cell.top);
  EXPECT_GT(CountColour(tl, cell, ColorToColorRef(clYellow)), area / 2);
  EXPECT_EQ(CountColour(tl, Cell(tl, 2, 1), ColorToColorRef(clYellow)), 0);
  const auto longer = Extent(tl, cell, kBlack);
  EXPECT_GT(longer.second - longer.first, plain.second - plain.first) << "the handler's text is painted";
  EXPECT_EQ(Text(tl->GetAbsoluteNode(2)), "three") << "the node keeps its own text";

  alignment = taRightJustify;
  Repaint(tl);
  const auto right = Extent(tl, cell, kBlack);
  EXPECT_GT(right.first, longer.first);
  EXPECT_GT(right.second, cell.right - 10) << "right-aligned text ends at the cell's right edge";
}

// A control header handler that takes over leaves the column's handler unasked; a sort mark a handler
// asks for is drawn on a column that is not sorted.
TEST_F(DxTLCustomDrawHandoverTest, HeaderHandlersTakeOverAndDrawTheSortMarkTheyAskFor) {
  TTestTreeList* tl = MakeTwoColumns();
  const RECT h1 = DrawInfo(tl).FindHeader(1)->Rect;
  const int plainDark = CountColour(tl, h1, ColorToColorRef(clBtnShadow)) + CountColour(tl, h1, kBlack);
  int columnCalls = 0;
  bool take = true;
  tl->OnCustomDrawColumnHeader = [&](TObject*, TdxTreeListColumn* Column, TCanvas*, const RECT&, String&, TColor&,
                                     TFont*, TAlignment&, TdxTreeListColumnSort& Sorted, bool& Done) {
    if (Column->Index() != 1) return;
    Sorted = csDown;
    Done = take;
  };
  tl->GetColumn(1)->OnCustomDrawColumnHeader = [&](TObject*, TdxTreeListColumn*, TCanvas*, const RECT&, String&,
                                                   TColor&, TFont*, TAlignment&, TdxTreeListColumnSort&,
                                                   bool&) { ++columnCalls; };
  Repaint(tl);
  EXPECT_EQ(columnCalls, 0);
  take = false;
  Repaint(tl);
  EXPECT_GT(columnCalls, 0);
  EXPECT_EQ(tl->GetColumn(1)->Sorted(), csNone) << "the mark is only drawn";
  EXPECT_GT(CountColour(tl, h1, ColorToColorRef(clBtnShadow)) + CountColour(tl, h1, kBlack), plainDark)
      << "the sort mark the handler asked for";
}

// OnCustomDrawPreview taking over keeps OnCustomDrawPreviewCell from firing.
TEST_F(DxTLCustomDrawHandoverTest, APreviewHandlerThatTakesOverStopsThePreviewCellHandler) {
  TTestTreeList* tl = MakeTwoColumns();
  tl->SetOptionFlags(tl->OptionFlags() | dxtlo::Preview);
  tl->SetOptionFlagsEx(tl->OptionFlagsEx() & ~dxtlox::AutoCalcPreviewLines);
  tl->SetPreviewLines(1);
  int cellCalls = 0, previewCalls = 0;
  tl->OnCustomDrawPreview = [&](TObject*, TCanvas*, const RECT&, TdxTreeListNode*, bool, const String&, bool& Done) {
    ++previewCalls;
    Done = true;
  };
  tl->OnCustomDrawPreviewCell = [&](TObject*, TCanvas*, const RECT&, TdxTreeListNode*, bool, String&, TColor&,
                                    TColor&, TFont*, bool&) { ++cellCalls; };
  Repaint(tl);
  EXPECT_GT(previewCalls, 0);
  EXPECT_EQ(cellCalls, 0);
}

// With two columns and the search on the second, only the second column's cell of the focused row
// shows the search colours; a column handler that recolours the cell does not hide the highlight.
TEST_F(DxTLCustomDrawHandoverTest, TheSearchHighlightStaysOnTheSearchColumnUnderACustomDrawnCell) {
  TTestTreeList* tl = MakeTwoColumns();
  tl->SetOptionFlags(tl->OptionFlags() & ~dxtlo::RowSelect);
  tl->SetOptionFlagsEx(tl->OptionFlagsEx() | dxtlox::AutoSearch);
  tl->SetAutoSearchColor(clRed);
  tl->SetAutoSearchTextColor(clYellow);
  tl->GetColumn(1)->OnCustomDrawCell = [&](TObject*, TCanvas*, const RECT&, TdxTreeListNode*, TdxTreeListColumn*,
                                           bool, bool, bool, String&, TColor& Color, TFont*, TAlignment&,
                                           bool&) { Color = clLime; };
  tl->SetFocus();
  tl->SetFocusedNode(tl->GetAbsoluteNode(0), 1, false);
  Pump();
  ASSERT_EQ(tl->GetFocusedColumn(), 1);
  Type(u"1-t");
  ASSERT_TRUE(tl->IsSearching());
  ASSERT_EQ(tl->SearchColumn(), 1);
  ASSERT_EQ(Text(tl->FocusedNode()), "two");
  const COLORREF red = ColorToColorRef(clRed);
  EXPECT_GT(CountColour(tl, Cell(tl, 1, 1), red), 10) << "the searched cell";
  EXPECT_GT(CountColour(tl, Cell(tl, 1, 1), ColorToColorRef(clLime)), 10) << "the handler's colour past the match";
  EXPECT_EQ(CountColour(tl, Cell(tl, 1, 0), red), 0) << "the other column of the focused row";
  EXPECT_EQ(CountColour(tl, Cell(tl, 0, 1), red), 0) << "the search column of another row";
}

}  // namespace
