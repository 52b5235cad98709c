// The widths a band row's header cells get: a column that cannot be sized keeps its own width and
// the others share the rest; the last cell takes what remains; switching sizing on a shown list
// shares the band again.
#include "dx/treelist/tests/dxTreeListTestSupport.h"

namespace {

class DxTLHeaderCellWidthsTest : public DxTreeListTest {
 protected:
  // One band of 300 pixels holding columns of 100 (fixed size), 200 and 50 (at least 40) pixels.
  TTestTreeList* MakeBandRow() {
    auto* tl = MakeTreeList(400, 200);
    tl->SetShowIndicator(false);
    tl->SetDefaultLayout(false);
    tl->SetOptionFlagsEx(tl->OptionFlagsEx() & ~dxtlox::BandHeaderWidth);
    tl->Bands()->Items(0)->SetWidth(300);
    const int widths[] = {100, 200, 50};
    for (int w : widths) tl->CreateColumn(TdxTreeListColumn::StaticClass())->SetWidth(w);
    tl->GetColumn(0)->SetSizing(false);
    tl->GetColumn(2)->SetMinWidth(40);
    Pump();
    return tl;
  }
  static std::vector<int> HeaderWidths(TTestTreeList* tl) {
    std::vector<int> widths;
    for (const auto& h : DrawInfo(tl).Headers) widths.push_back(h.Rect.right - h.Rect.left);
    return widths;
  }
};

}  // namespace

TEST_F(DxTLHeaderCellWidthsTest, AColumnThatCannotBeSizedKeepsItsWidthAndTheOthersShareTheRest) {
  auto* tl = MakeBandRow();
  // 200 left for 200 + 50: the second gets 200 x 200 / 250, the last the remainder.
  EXPECT_EQ(HeaderWidths(tl), (std::vector<int>{100, 160, 40}));
  for (int c = 0; c < 3; ++c) EXPECT_EQ(tl->GetColumnHeaderWidth(c), HeaderWidths(tl)[c]) << c;

  tl->GetColumn(0)->SetSizing(true);
  Pump();
  // All three share 300 by 100 : 200 : 50.
  EXPECT_EQ(HeaderWidths(tl), (std::vector<int>{300 * 100 / 350, 300 * 200 / 350, 300 - 85 - 171}));
  EXPECT_TRUE(ScreenIsRepainted(tl));
}
