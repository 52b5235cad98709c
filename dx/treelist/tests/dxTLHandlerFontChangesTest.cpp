// A drawing handler that changes the font or colour of one piece (a cell, a footer cell, a row
// footer, a preview, a column header, a band): the change shows in that piece and in no piece drawn
// after it.
#include <functional>
#include <string>
#include <vector>

#include "dx/treelist/tests/dxTreeListTestSupport.h"

namespace dxtl_handler_fonts {

// Preview texts, footer texts and row footers on every level.
class TAllPiecesTreeList : public TTestTreeList {
 public:
  using TTestTreeList::TTestTreeList;
  // Gives every node a preview that is not empty, such as "about one".
  String GetPreviewText(TdxTreeListNode* Node) override { return u"about " + Node->GetString(0); }
  // True for every node, column and level, so each row footer has cells for the handler to colour.
  bool IsExistRowFooterCell(TdxTreeListNode*, int, int) override { return true; }
  String GetFooterCellText(TdxTreeListNode*, int Column, int FooterIndex) override {
    // Column 0 at footer index 1 reads "sum0/1", so there is always text whose pixels can take the
    // font colour.
    return Utf8ToString("sum" + std::to_string(Column) + "/" + std::to_string(FooterIndex));
  }
};

// Full red, the same colour as the clRed the handlers set, so the text pixels can be counted by
// exact match.
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kYellow = RGB(255, 255, 0);

// Which piece the handler changes, and the rectangle of a piece of the same kind drawn after it.
struct Piece {
  const char* what;
  // Installs the handler; Make calls it while building the list.
  std::function<void(TAllPiecesTreeList*)> wire;
  // Where the colour must appear at least once.
  std::function<RECT(TAllPiecesTreeList*, const TdxTreeListDrawInfo&)> changed;
  // Where the colour must not appear, although the same kind of piece is drawn there after the
  // changed one.
  std::function<RECT(TAllPiecesTreeList*, const TdxTreeListDrawInfo&)> later;
};

// Row counts the nodes in order with the expanded child included: 0 is "one", 1 is "kid".
RECT CellOf(TCustomdxTreeList* Tl, int Row, int Column) {
  RECT r;
  Tl->GetCellRect(Tl->GetAbsoluteNode(Row), Column, r);
  return r;
}
RECT HeaderOf(const TdxTreeListDrawInfo& Info, int Column) { return Info.FindHeader(Column)->Clip; }
// The preview line at the bottom of a row, above its row footers.
RECT PreviewOf(TCustomdxTreeList* Tl, const TdxTreeListDrawInfo& Info, int Row) {
  const TdxTreeListRowItem& r = Info.Rows.at(Row);
  // The row's height includes its footers, so they are taken off first. With Top 40, Height 60 and
  // FootersHeight 20 the preview ends at 80.
  const int bottom = r.Top + r.Height - r.FootersHeight;
  // One preview line and 4 pixels more: with a line height of 13 and a bottom of 80 the rectangle
  // starts at 63. It fits a single line, which is why Make sets the preview to one.
  return RECT{Info.Areas.Rows.left, bottom - Tl->Layout().PreviewLineHeight - 4, Info.ContentRight, bottom};
}
// The footer cell under a column.
RECT FooterOf(const TdxTreeListDrawInfo& Info, int Column) {
  // The sides come from the column's header and the top and bottom from the footer area.
  const RECT h = HeaderOf(Info, Column);
  return RECT{h.left, Info.Areas.Footer.top, h.right, Info.Areas.Footer.bottom};
}
// The row footers under a row (rows in order: one, kid, two).
RECT RowFootersOf(const TdxTreeListDrawInfo& Info, int Row) {
  const TdxTreeListRowItem& r = Info.Rows.at(Row);
  // The lowest FootersHeight pixels of the row: with Top 40, Height 60 and FootersHeight 20, from
  // 80 to 100.
  return RECT{Info.Areas.Rows.left, r.Top + r.Height - r.FootersHeight, Info.ContentRight, r.Top + r.Height};
}

class DxTLHandlerFontChangesTest : public DxTreeListTest {
 protected:
  // Two columns of 150 in one band; "one" with a child "kid", then "two"; everything shown.
  TAllPiecesTreeList* Make(const std::function<void(TAllPiecesTreeList*)>& Wire) {
    return MakeTreeListOf<TAllPiecesTreeList>(400, 360, [&](TAllPiecesTreeList* tl) {
      tl->SetShowIndicator(false);
      tl->SetShowBands(true);
      tl->SetShowFooter(true);
      tl->SetShowRowFooter(true);
      tl->RowFooterLevels = true;
      // Without a restriction by column, both columns get a footer cell, one to change and one to
      // compare.
      tl->OnIsExistFooterCell = [](TObject*, int, bool& Exist) { Exist = true; };
      tl->SetOptionFlags((tl->OptionFlags() | dxtlo::Preview) & ~dxtlo::RowSelect);
      // Switched off so that the fixed count of one line set next is what PreviewOf can rely on.
      tl->SetOptionFlagsEx(tl->OptionFlagsEx() & ~dxtlox::AutoCalcPreviewLines);
      tl->SetPreviewLines(1);
      for (int i = 0; i < 2; ++i) {
        TdxTreeListColumn* c = tl->CreateColumn(TdxTreeListColumn::StaticClass());
        c->SetWidth(150);
        c->SetCaption(Utf8ToString("Col" + std::to_string(i)));
      }
      TdxTreeListNode* one = AddText(tl, nullptr, "one");
      one->SetString(1, u"first");
      AddText(tl, one, "kid")->SetString(1, u"second");
      AddText(tl, nullptr, "two")->SetString(1, u"third");
      // Puts "kid" between "one" and "two", the row order that the rectangle helpers and the
      // pieces count on.
      one->SetExpanded(true);
      // Runs last, when the columns, nodes and first band exist, so a caller can also rearrange
      // them.
      Wire(tl);
    });
  }
};

// Each piece gets its own list, whose handler turns the font red for one piece. Red pixels are
// then counted in that piece, in a later one of the same kind and in the whole client area.
TEST_F(DxTLHandlerFontChangesTest, FontAndColourChangesStayInTheirPiece) {
  auto redFont = [](TFont* Font) { Font->SetColor(clRed); };
  const Piece pieces[] = {
      {"cell",
       [&](TAllPiecesTreeList* tl) {
         // The list pointer is captured by value, because the handler is called after the wiring
         // function and its parameter are gone.
         tl->OnCustomDrawCell = [&, tl](TObject*, TCanvas*, const RECT&, TdxTreeListNode* Node,
                                        TdxTreeListColumn* Column, bool, bool, bool, String&, TColor&,
                                        TFont* Font, TAlignment&, bool&) {
           // Changes the second cell of "one"; the cell below it, in the row of "kid", has to stay
           // as it was.
           if (Text(Node) == "one" && tl->IndexOfColumn(Column) == 1) redFont(Font);
         };
       },
       [](TAllPiecesTreeList* tl, const TdxTreeListDrawInfo&) { return CellOf(tl, 0, 1); },
       [](TAllPiecesTreeList* tl, const TdxTreeListDrawInfo&) { return CellOf(tl, 1, 1); }},
      {"footer cell",
       [&](TAllPiecesTreeList* tl) {
         tl->OnCustomDrawFooter = [&, tl](TObject*, TCanvas*, const RECT&, TdxTreeListNode*,
                                          TdxTreeListColumn* Column, String&, TColor&, TFont* Font,
                                          TAlignment&, bool&) {
           if (tl->IndexOfColumn(Column) == 0) redFont(Font);
         };
       },
       [](TAllPiecesTreeList*, const TdxTreeListDrawInfo& I) { return FooterOf(I, 0); },
       [](TAllPiecesTreeList*, const TdxTreeListDrawInfo& I) { return FooterOf(I, 1); }},
      {"row footer",
       [&](TAllPiecesTreeList* tl) {
         tl->OnCustomDrawFooterNode = [&](TObject*, TCanvas*, const RECT&, TdxTreeListNode* Node,
                                          TdxTreeListColumn*, int, String&, TColor&, TFont* Font, TAlignment&,
                                          bool&) {
           // The footers under "two" are drawn later and must not take the red from those under
           // "kid".
           if (Text(Node) == "kid") redFont(Font);
         };
       },
       [](TAllPiecesTreeList*, const TdxTreeListDrawInfo& I) { return RowFootersOf(I, 1); },
       [](TAllPiecesTreeList*, const TdxTreeListDrawInfo& I) { return RowFootersOf(I, 2); }},
      {"preview",
       [&](TAllPiecesTreeList* tl) {
         tl->OnCustomDrawPreviewCell = [&](TObject*, TCanvas*, const RECT&, TdxTreeListNode* Node, bool,
                                           String&, TColor&, TColor& TextColor, TFont* Font, bool&) {
           if (Text(Node) == "one") {
             redFont(Font);
             // A preview has a text colour of its own beside the font, so both are set.
             TextColor = clRed;
           }
         };
       },
       [](TAllPiecesTreeList* tl, const TdxTreeListDrawInfo& I) { return PreviewOf(tl, I, 0); },
       [](TAllPiecesTreeList* tl, const TdxTreeListDrawInfo& I) { return PreviewOf(tl, I, 1); }},
      {"column header",
       [&](TAllPiecesTreeList* tl) {
         tl->OnCustomDrawColumnHeader = [&, tl](TObject*, TdxTreeListColumn* Column, TCanvas*, const RECT&,
                                                String&, TColor&, TFont* Font, TAlignment&,
                                                TdxTreeListColumnSort&, bool&) {
           if (tl->IndexOfColumn(Column) == 0) redFont(Font);
         };
       },
       [](TAllPiecesTreeList*, const TdxTreeListDrawInfo& I) { return HeaderOf(I, 0); },
       [](TAllPiecesTreeList*, const TdxTreeListDrawInfo& I) { return HeaderOf(I, 1); }},
  };
  for (const Piece& p : pieces) {
    SCOPED_TRACE(p.what);
    TAllPiecesTreeList* tl = Make(p.wire);
    const TdxTreeListDrawInfo info = DrawInfo(tl);
    EXPECT_GT(CountColour(tl, p.changed(tl, info), kRed), 0);
    EXPECT_EQ(CountColour(tl, p.later(tl, info), kRed), 0);
    // Nothing else of the control took the red either.
    RECT client{0, 0, tl->ClientWidth(), tl->ClientHeight()};
    // Equal counts mean that all the red lies inside the changed piece. With 40 red pixels there
    // and 45 in the client area, 5 have leaked and the check fails.
    EXPECT_EQ(CountColour(tl, client, kRed), CountColour(tl, p.changed(tl, info), kRed));
    // Each case takes its form away before the next, so that forms_.back() is the one just made.
    delete forms_.back();
    forms_.pop_back();
  }
}

// A colour given to one footer cell or one band fills it and not the next.
TEST_F(DxTLHandlerFontChangesTest, BackgroundColourStaysInItsFooterCellAndBand) {
  TAllPiecesTreeList* tl = Make([](TAllPiecesTreeList* tl) {
    // Make leaves both columns in one band; a second band with the second column gives a neighbour
    // to compare.
    tl->Bands()->Add()->SetCaption(u"Second");
    tl->GetColumn(1)->SetBandIndex(1);
    tl->OnCustomDrawFooter = [tl](TObject*, TCanvas*, const RECT&, TdxTreeListNode*,
                                  TdxTreeListColumn* Column, String&, TColor& Color, TFont*, TAlignment&,
                                  bool&) {
      if (tl->IndexOfColumn(Column) == 0) Color = clYellow;
    };
    tl->OnCustomDrawBand = [tl](TObject*, TdxTreeListBand* Band, TCanvas*, const RECT&, String&,
                                TColor& Color, TFont*, TAlignment&, bool&) {
      // Compared by identity with the first band, so the second keeps the colour it was given.
      if (Band == tl->Bands()->Items(0)) Color = clYellow;
    };
  });
  const TdxTreeListDrawInfo info = DrawInfo(tl);
  // Stops the test before Bands[1] is read if the second band is not drawn.
  ASSERT_EQ(info.Bands.size(), 2u);
  EXPECT_GT(CountColour(tl, FooterOf(info, 0), kYellow), 0);
  EXPECT_EQ(CountColour(tl, FooterOf(info, 1), kYellow), 0);
  EXPECT_GT(CountColour(tl, info.Bands[0].Clip, kYellow), 0);
  EXPECT_EQ(CountColour(tl, info.Bands[1].Clip, kYellow), 0);
}

}  // namespace dxtl_handler_fonts
