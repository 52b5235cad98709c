// The outlook look's expand buttons are shared glyphs painted from the system colours: a colour
// change while the tree list is shown repaints them in the new colours.
#include "dx/treelist/tests/dxTreeListTestSupport.h"
#include "platform/win/SysColors.h"

namespace dxtl_expand_glyph_colours {

struct SysColorsRestorer {
  ~SysColorsRestorer() { ResetSysColors(); }
};

class DxTLExpandGlyphsAfterColourChangeTest : public DxTreeListTest {
 protected:
  SysColorsRestorer restorer_;
};

TEST_F(DxTLExpandGlyphsAfterColourChangeTest, ButtonFaceChangeRepaintsTheGlyphs) {
  constexpr COLORREF kTeal = RGB(0, 128, 128);
  constexpr COLORREF kOlive = RGB(128, 128, 0);
  auto* tl = MakeTreeListOf<TTestTreeList>(300, 200, [](TTestTreeList* tl) {
    tl->SetShowIndicator(false);
    tl->SetPaintStyle(psOutlook);
    tl->SetLookAndFeel(lfStandard);
    tl->SetShowButtons(true);
    tl->CreateColumn(TdxTreeListColumn::StaticClass())->SetWidth(200);
    TdxTreeListNode* collapsed = AddText(tl, nullptr, "collapsed");
    AddText(tl, collapsed, "kid");
    TdxTreeListNode* expanded = AddText(tl, nullptr, "expanded");
    AddText(tl, expanded, "kid");
    expanded->SetExpanded(true);
  });
  const TdxTreeListDrawInfo info = DrawInfo(tl);
  ASSERT_GE(info.Rows.size(), 3u);
  // The button cells: the first 16 pixels of the rows of "collapsed" and "expanded".
  auto buttonCell = [&](size_t Row) {
    const TdxTreeListRowItem& r = info.Rows[Row];
    return RECT{info.Areas.Rows.left, r.Top, info.Areas.Rows.left + 16, r.Top + r.Height};
  };
  const RECT plus = buttonCell(0), minus = buttonCell(1);
  ASSERT_EQ(CountColour(tl, plus, kTeal), 0);

  const int indexes[] = {COLOR_BTNFACE, COLOR_BTNTEXT};
  const COLORREF colours[] = {kTeal, kOlive};
  SetSysColors(2, indexes, colours);
  Pump();
  for (const RECT& cell : {plus, minus}) {
    EXPECT_GT(CountColour(tl, cell, kTeal), 20);  // the glyph's face
    EXPECT_GT(CountColour(tl, cell, kOlive), 3);  // its bar
  }
  // The plus has the vertical bar the minus has not.
  EXPECT_GT(CountColour(tl, plus, kOlive), CountColour(tl, minus, kOlive));
}

}  // namespace dxtl_expand_glyph_colours
