// The application's own drawing of a tree list's pieces: which handler is asked, in which order,
// which stops the next, and what a changed colour, text or font does to the pixels on the screen.
#include <string>

#include "dxTreeListTestSupport.h"

// A tree list whose row footers have a cell under every column, as the data-aware grid's summaries
// give, and whose rows have a preview text.
class TCustomDrawRowFooterTreeList : public TTestTreeList {
  TRENVIK_CLASS(TCustomDrawRowFooterTreeList, TTestTreeList);

 public:
  explicit TCustomDrawRowFooterTreeList(TComponent* AOwner) : TTestTreeList(AOwner) {}
  bool IsExistRowFooterCell(TdxTreeListNode*, int, int) override { return true; }
  String GetPreviewText(TdxTreeListNode* Node) override { return u"preview of " + Node->GetString(0); }
};

TRENVIK_IMPLEMENT_CLASS(TCustomDrawRowFooterTreeList)

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

class DxTLCustomDrawOrderTest : public DxTreeListTest {
 protected:
  // Two columns of 100 pixels; rows "one", "two", "three", column 1 holding "1-one" and so on.
  TTestTreeList* MakeTwoColumns() {
    TTestTreeList* tl = MakeTreeListOf<TCustomDrawRowFooterTreeList>(400, 300);
    for (int i = 0; i < 2; ++i) {
      TdxTreeListColumn* c = tl->CreateColumn(TdxTreeListColumn::StaticClass());
      c->SetWidth(100);
      c->SetCaption(Utf8ToString("c" + std::to_string(i)));
    }
    for (const char* t : {"one", "two", "three"}) {
      TdxTreeListNode* n = AddText(tl, nullptr, t);
      n->SetString(1, Utf8ToString(std::string("1-") + t));
    }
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
};

// A column with a font of its own shows its font colour, except in a selected cell, which keeps the
// selection's text colour, also without a custom draw handler.
TEST_F(DxTLCustomDrawOrderTest, AColumnFontColourGivesWayToTheSelectionTextColour) {
  {
    TTestTreeList* tl = MakeTwoColumns();
    tl->SetHighlightTextColor(clBlue);
    auto font = std::make_unique<TFont>();
    font->Assign(tl->Font());
    font->SetColor(clRed);
    tl->GetColumn(1)->SetFont(font.get());
    tl->SetFocus();
    tl->SetFocusedNode(tl->GetAbsoluteNode(0), 1, false);
    Pump();
    ASSERT_TRUE(tl->Focused());
    EXPECT_EQ(CountColour(tl, Cell(tl, 0, 1), kRed), 0) << "the focused row's cell";
    EXPECT_GT(CountColour(tl, Cell(tl, 0, 1), kBlue), 0) << "the focused row's cell";
    EXPECT_GT(CountColour(tl, Cell(tl, 1, 1), kRed), 0) << "another row's cell";
    EXPECT_EQ(CountColour(tl, Cell(tl, 1, 0), kRed), 0) << "a cell of the other column";
  }
}

// Headers: the column's handler comes after the control's and sees the text it gave, which is what
// the header shows. Bands get their own handler with the band.
TEST_F(DxTLCustomDrawOrderTest, HeaderAndBandHandlers) {
  TTestTreeList* tl = MakeTwoColumns();
  tl->SetShowBands(true);
  Pump();
  const RECT h0 = DrawInfo(tl).FindHeader(0)->Rect;
  const int plainHeader = CountColour(tl, h0, RGB(0, 0, 0));
  std::vector<std::string> calls;
  tl->OnCustomDrawColumnHeader = [&](TObject*, TdxTreeListColumn* Column, TCanvas*, const RECT&, String& Text,
                                     TColor&, TFont*, TAlignment&, TdxTreeListColumnSort&, bool&) {
    calls.push_back("tl " + StringToUtf8(Text));
    if (Column->Index() == 0) {
      Text = u"cccccccccc";
    }
  };
  for (int i = 0; i < 2; ++i)
    tl->GetColumn(i)->OnCustomDrawColumnHeader = [&](TObject*, TdxTreeListColumn*, TCanvas*, const RECT&,
                                                     String& Text, TColor&, TFont*, TAlignment&,
                                                     TdxTreeListColumnSort&, bool&) {
      calls.push_back("col " + StringToUtf8(Text));
    };
  TdxTreeListBand* seenBand = nullptr;
  tl->OnCustomDrawBand = [&](TObject*, TdxTreeListBand* Band, TCanvas*, const RECT&, String&, TColor& Color,
                             TFont*, TAlignment&, bool&) {
    seenBand = Band;
    Color = clRed;
  };
  calls.clear();
  Repaint(tl);
  EXPECT_EQ(seenBand, tl->Bands()->Items(0));
  const TdxTreeListDrawInfo info = DrawInfo(tl);
  EXPECT_GT(CountColour(tl, info.Bands.at(0).Rect, kRed), 0);
  auto has = [&](const char* Call) { return std::find(calls.begin(), calls.end(), Call) != calls.end(); };
  EXPECT_TRUE(has("tl c0"));
  EXPECT_TRUE(has("col cccccccccc")) << "the column sees the text the control's handler gave";
  EXPECT_TRUE(has("col c1"));
  // The longer caption fills more of the header than "c0" did.
  EXPECT_GT(CountColour(tl, h0, RGB(0, 0, 0)), plainHeader);
}

// The summary footer goes to OnCustomDrawFooter, row footers to OnCustomDrawFooterNode with their
// index; a text a handler gives is drawn.
TEST_F(DxTLCustomDrawOrderTest, FooterAndRowFooterHandlers) {
  TTestTreeList* tl = MakeTwoColumns();
  AddText(tl, tl->GetAbsoluteNode(0), "child");
  tl->GetAbsoluteNode(0)->SetExpanded(true);
  tl->OnIsExistFooterCell = [](TObject*, int, bool& Exist) { Exist = true; };
  tl->RowFooterLevels = true;
  tl->SetShowFooter(true);
  tl->SetShowRowFooter(true);
  int footerCalls = 0;
  bool giveText = false;
  std::vector<int> nodeFooterIndexes;
  tl->OnCustomDrawFooter = [&](TObject*, TCanvas*, const RECT&, TdxTreeListNode*, TdxTreeListColumn* Column,
                               String& Text, TColor&, TFont*, TAlignment&, bool&) {
    ++footerCalls;
    if (giveText && Column && Column->Index() == 0) Text = u"SUMSUMSUM";
  };
  tl->OnCustomDrawFooterNode = [&](TObject*, TCanvas*, const RECT&, TdxTreeListNode*, TdxTreeListColumn*,
                                   int FooterIndex, String&, TColor&, TFont*, TAlignment&, bool&) {
    nodeFooterIndexes.push_back(FooterIndex);
  };
  Pump();
  Repaint(tl);
  EXPECT_GT(footerCalls, 0);
  ASSERT_FALSE(nodeFooterIndexes.empty());
  for (int index : nodeFooterIndexes) EXPECT_GE(index, 0);
  RECT footer0 = DrawInfo(tl).Areas.Footer;
  footer0.right = footer0.left + 100;
  const int plain = CountColour(tl, footer0, RGB(0, 0, 0));
  giveText = true;
  Repaint(tl);
  EXPECT_GT(CountColour(tl, footer0, RGB(0, 0, 0)), plain) << "the handler's footer text";
}

// The preview: OnCustomDrawPreview first, then OnCustomDrawPreviewCell for the same preview.
TEST_F(DxTLCustomDrawOrderTest, PreviewHandlersInTheirOrder) {
  TTestTreeList* tl = MakeTwoColumns();
  tl->SetOptionFlags(tl->OptionFlags() | dxtlo::Preview);
  tl->SetOptionFlagsEx(tl->OptionFlagsEx() & ~dxtlox::AutoCalcPreviewLines);  // a preview without text
  tl->SetPreviewLines(1);
  std::vector<std::string> calls;
  tl->OnCustomDrawPreview = [&](TObject*, TCanvas*, const RECT&, TdxTreeListNode*, bool, const String&,
                                bool&) { calls.push_back("preview"); };
  tl->OnCustomDrawPreviewCell = [&](TObject*, TCanvas*, const RECT&, TdxTreeListNode*, bool, String&, TColor&,
                                    TColor&, TFont*, bool&) { calls.push_back("cell"); };
  Repaint(tl);
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(calls[0], "preview");
  EXPECT_EQ(calls[1], "cell");
}

}  // namespace

namespace {

// In the outlook style the tree part of a row shows one cell per level above it, each in the colour
// the application gives that level.
TEST_F(DxTLCustomDrawOrderTest, OutlookLevelCellsTakeTheirOwnLevelsColours) {
  TTestTreeList* tl = MakeTwoColumns();
  TdxTreeListNode* child = AddText(tl, tl->GetAbsoluteNode(0), "child");
  TdxTreeListNode* grandChild = AddText(tl, child, "grandchild");
  tl->GetAbsoluteNode(0)->Expand(true);
  tl->SetPaintStyle(psOutlook);
  const TColor levels[] = {clRed, clBlue, clLime};
  tl->OnGetLevelColor = [&](TObject*, int Level, TColor& Color) {
    if (Level >= 0 && Level < 3) Color = levels[Level];
  };
  tl->SetFocusedNode(tl->GetAbsoluteNode(tl->GetAbsoluteCount() - 1), 0, false);
  Repaint(tl);
  RECT rows;
  tl->GetRowsRect(rows);
  for (TdxTreeListNode* node : {child, grandChild}) {
    SCOPED_TRACE(Text(node));
    RECT row;
    tl->GetNodeRect(node, row);
    const int y = (row.top + row.bottom) / 2 + 3;
    for (int k = 0; k < node->GetLevel(); ++k)
      EXPECT_EQ(Pixel(tl, rows.left + 16 * k + 2, y), ColorToColorRef(levels[k])) << "level cell " << k;
  }
}

}  // namespace

namespace {

// A preview is drawn in the preview font's colour, except in the selected row, which keeps the
// selection's text colour.
TEST_F(DxTLCustomDrawOrderTest, APreviewTakesThePreviewFontColourOutsideTheSelection) {
  TTestTreeList* tl = MakeTwoColumns();
  tl->SetOptionFlags(tl->OptionFlags() | dxtlo::Preview | dxtlo::RowSelect);
  tl->SetOptionFlagsEx(tl->OptionFlagsEx() & ~dxtlox::AutoCalcPreviewLines);
  tl->SetPreviewLines(1);
  tl->PreviewFont()->SetColor(clRed);
  tl->SetHighlightTextColor(clBlue);
  tl->SetFocus();
  tl->SetFocusedNode(tl->GetAbsoluteNode(0), 0, false);
  Pump();
  auto previewOf = [&](int Row) {
    RECT row;
    tl->GetNodeRect(tl->GetAbsoluteNode(Row), row);
    return RECT{row.left, row.bottom - tl->Layout().PreviewLineHeight - 2, row.left + 300, row.bottom};
  };
  EXPECT_EQ(CountColour(tl, previewOf(0), kRed), 0) << "the selected row";
  EXPECT_GT(CountColour(tl, previewOf(0), kBlue), 0) << "the selected row";
  EXPECT_GT(CountColour(tl, previewOf(1), kRed), 0) << "another row";
}

}  // namespace
