// The cells of a shown tree list: a column's own font as the custom-draw handler sees it, and the
// incremental search's matched part painted over the focused cell.
#include <map>

#include "dx/treelist/tests/dxTreeListTestSupport.h"
#include "platform/win/Input.h"

namespace {

class DxTLCellPaintTest : public DxTreeListTest {
 public:
  // A focused list with one 200-pixel column and the given rows, the first one focused.
  TTestTreeList* Focused(std::initializer_list<const char*> Texts) {
    auto* tl = MakeTreeList(300, 150);
    tl->SetShowIndicator(false);
    column_ = tl->CreateColumn(TdxTreeListColumn::StaticClass());
    column_->SetWidth(200);
    for (const char* t : Texts) AddText(tl, nullptr, t);
    tl->SetFocus();
    tl->SetFocusedNode(tl->GetFirstNode(), 0, true);
    Pump();
    return tl;
  }
  static void Repaint(TCustomdxTreeList* tl) {
    tl->Invalidate();
    UpdateWindow(tl->Handle());
  }
  static RECT CellOf(TCustomdxTreeList* tl, TdxTreeListNode* Node) {
    RECT r;
    tl->GetCellRect(Node, 0, r);
    return r;
  }
  // The width of one glyph of the fixed-metrics font in the list's font.
  static int GlyphWidth(TCustomdxTreeList* tl) {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, tl->Font()->Handle());
    SIZE size{};
    GetTextExtentPoint32(dc, u"W", 1, &size);
    SelectObject(dc, old);
    DeleteDC(dc);
    return size.cx;
  }
  static COLORREF Inverted(TColor Color) {
    const COLORREF c = ColorToColorRef(Color);
    return RGB(255 - GetRValue(c), 255 - GetGValue(c), 255 - GetBValue(c));
  }
  TdxTreeListColumn* column_ = nullptr;
};

TEST_F(DxTLCellPaintTest, TheHandlerDrawsOnTheColumnsFontInTheCellsTextColour) {
  auto* tl = Focused({"Alpha", "Beta"});
  TdxTreeListNode *alpha = tl->GetItem(0), *beta = tl->GetItem(1);
  column_->Font()->SetSize(14);
  column_->Font()->SetColor(clRed);
  struct TSeen {
    int size = 0;
    TColor color = clNone;
    bool canvasFont = false;
  };
  std::map<TdxTreeListNode*, TSeen> seen;
  tl->OnCustomDrawCell = [&](TObject*, TCanvas* Canvas, const RECT&, TdxTreeListNode* Node, TdxTreeListColumn*,
                             bool, bool, bool, String&, TColor&, TFont* AFont, TAlignment&, bool&) {
    seen[Node] = TSeen{AFont->Size(), AFont->Color(), AFont == Canvas->Font()};
    if (Node == beta) AFont->SetColor(clLime);
  };
  Repaint(tl);
  KeepCheckedWindow(tl->Handle());
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_TRUE(seen[beta].canvasFont);
  EXPECT_EQ(seen[beta].size, 14);
  EXPECT_EQ(seen[beta].color, clRed) << "an unselected cell: the column font's colour";
  EXPECT_EQ(seen[alpha].size, 14);
  EXPECT_EQ(seen[alpha].color, tl->HighlightTextColor()) << "a selected cell keeps the selection's text colour";
  // The colour the handler gave the font is the colour the text is painted in.
  EXPECT_GT(CountColour(tl, CellOf(tl, beta), ColorToColorRef(clLime)), 20);
  EXPECT_EQ(CountColour(tl, CellOf(tl, beta), ColorToColorRef(clRed)), 0);
  EXPECT_GT(CountColour(tl, CellOf(tl, alpha), ColorToColorRef(clHighlightText)), 20);
}

TEST_F(DxTLCellPaintTest, TheSearchedPrefixIsPaintedInTheSearchColours) {
  const struct {
    const char* name;
    TColor color, textColor;
    COLORREF back, ink;  // expected over the matched characters
    bool rowSelect;      // the cell gets a focus rectangle of its own
  } cases[] = {
      {"own colours", clRed, clYellow, ColorToColorRef(clRed), ColorToColorRef(clYellow), false},
      {"inverted", clNone, clNone, Inverted(clHighlight), Inverted(clHighlightText), false},
      {"row select", clRed, clYellow, ColorToColorRef(clRed), ColorToColorRef(clYellow), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* tl = Focused({"Apple", "Banana", "Cherry"});
    tl->SetOptionFlags(c.rowSelect ? tl->OptionFlags() | dxtlo::RowSelect : tl->OptionFlags() & ~dxtlo::RowSelect);
    tl->SetOptionFlagsEx(tl->OptionFlagsEx() | dxtlox::AutoSearch);
    tl->SetAutoSearchColor(c.color);
    tl->SetAutoSearchTextColor(c.textColor);
    SimulateText(u"ba");
    Pump();
    ASSERT_TRUE(tl->IsSearching());
    TdxTreeListNode* banana = tl->FocusedNode();
    ASSERT_EQ(Text(banana), "Banana");
    KeepCheckedWindow(tl->Handle(), c.name);
    const RECT cell = CellOf(tl, banana);
    const int textLeft = cell.left + 2;  // where the editor class starts a cell's text
    const int matchedRight = textLeft + 2 * GlyphWidth(tl);
    const RECT matched{cell.left, cell.top, matchedRight, cell.bottom};
    // Inside the cell's edges, where the focus marks go.
    const RECT rest{matchedRight, cell.top + 2, cell.right - 2, cell.bottom - 2};
    EXPECT_GT(CountColour(tl, matched, c.back), 10);
    EXPECT_GT(CountColour(tl, matched, c.ink), 20);
    EXPECT_EQ(CountColour(tl, rest, c.back), 0) << "only the two typed characters";
    EXPECT_GT(CountColour(tl, rest, ColorToColorRef(clHighlightText)), 20) << "the rest of the text as before";
    EXPECT_EQ(CountColour(tl, CellOf(tl, tl->GetItem(0)), c.back), 0);
    // The dotted rectangle one pixel inside the cell, drawn over the highlight.
    const RECT dots{matchedRight, cell.top + 1, cell.right - 2, cell.top + 2};
    const int dotted = CountColour(tl, dots, Inverted(clHighlight));
    if (c.rowSelect)
      EXPECT_GT(dotted, (dots.right - dots.left) / 3);
    else
      EXPECT_EQ(dotted, 0);
    SimulateKeyPress(VK_DOWN, 0);  // a move ends the search
    Pump();
    EXPECT_FALSE(tl->IsSearching());
    EXPECT_EQ(CountColour(tl, cell, c.back), 0);
  }
}

}  // namespace
