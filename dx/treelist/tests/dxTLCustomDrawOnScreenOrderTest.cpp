// The custom-draw events of bands, headers and cells name the piece that is being painted where it
// stands on screen, when bands are hidden or reordered and columns stand in another order than in
// the column list.
#include <gtest/gtest.h>

#include <map>

#include "dx/treelist/tests/dxTLShownSelectingList.h"

namespace {

// Bands X (hidden), Y, Z in the collection; Z is moved before Y. Columns in list order: A in Z,
// B in Y, C in Z. On screen: Z (A C), then Y (B).
struct TCustomDrawnBands : TShownSelectingList {
  TCustomDrawnBands() : TShownSelectingList(3) {
    LayOutReorderedBands({u"A", u"B", u"C"}, {2, 1, 2}, 110, 55);
    const char16_t* names[] = {u"A", u"B", u"C"};
    TdxTreeListNode* node = list->Add();
    for (int i = 0; i < 3; ++i) node->SetString(i, String(names[i]) + u"0");
    RunUntilIdle();
  }
  void Repaint() {
    list->Invalidate();
    RunUntilIdle();
  }
};

// Names by the left edge they were painted at.
String ByLeft(const std::map<int, String>& Painted) {
  String names;
  for (const auto& [left, name] : Painted) names += name;
  return names;
}

TEST(dxTLCustomDrawOnScreenOrder, BandEventNamesTheBandPaintedThere) {
  TCustomDrawnBands s;
  std::map<int, String> painted;
  s.list->OnCustomDrawBand = [&](TObject*, TdxTreeListBand* Band, TCanvas*, const RECT& Rect, String& Text,
                                 TColor&, TFont*, TAlignment&, bool&) {
    EXPECT_EQ(Text, Band->Caption());
    painted[Rect.left] = Band->Caption();
  };
  s.Repaint();
  EXPECT_EQ(ByLeft(painted), u"ZY");
}

TEST(dxTLCustomDrawOnScreenOrder, HeaderAndCellEventsNameTheColumnPaintedThere) {
  TCustomDrawnBands s;
  std::map<int, String> headers, cells;
  s.list->OnCustomDrawColumnHeader = [&](TObject*, TdxTreeListColumn* Column, TCanvas*, const RECT& Rect,
                                         String& Text, TColor&, TFont*, TAlignment&, TdxTreeListColumnSort&,
                                         bool&) {
    EXPECT_EQ(Text, Column->Caption());
    headers[Rect.left] = Column->Name();
  };
  s.list->OnCustomDrawCell = [&](TObject*, TCanvas*, const RECT& Rect, TdxTreeListNode* Node,
                                 TdxTreeListColumn* Column, bool, bool, bool, String& Text, TColor&, TFont*,
                                 TAlignment&, bool&) {
    EXPECT_EQ(Text, Node->GetString(Column->GetDataIndex()));
    cells[Rect.left] = Column->Name();
  };
  s.Repaint();
  EXPECT_EQ(ByLeft(headers), u"ACB");
  EXPECT_EQ(ByLeft(cells), u"ACB");
}

// A handler's colour and text change only what is painted, in the cell it was asked for.
TEST(dxTLCustomDrawOnScreenOrder, HandlerColourPaintsTheCellItNames) {
  TCustomDrawnBands s;
  s.list->OnCustomDrawCell = [&](TObject*, TCanvas*, const RECT&, TdxTreeListNode*, TdxTreeListColumn* Column,
                                 bool, bool, bool, String& Text, TColor& Color, TFont*, TAlignment&, bool&) {
    if (Column->Name() == u"C") {
      Color = clLime;
      Text = u"";
    }
  };
  s.Repaint();
  TdxTreeListNode* node = s.list->GetItem(0);
  const char16_t* names[] = {u"A", u"B", u"C"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const String name = names[i];
    int visible = s.list->GetVisibleColumnIndex(s.list->FindColumnByName(name)->GetDataIndex());
    RECT cell{};
    s.list->GetCellRect(node, visible, cell);
    POINT inside = s.list->ClientToScreen({cell.right - 6, (cell.top + cell.bottom) / 2});
    HDC dc = GetDC(nullptr);
    COLORREF pixel = GetPixel(dc, inside.x, inside.y);
    ReleaseDC(nullptr, dc);
    EXPECT_EQ(pixel == ColorToColorRef(clLime), name == u"C");
  }
  EXPECT_EQ(node->GetString(2), u"C0");
}

}  // namespace
