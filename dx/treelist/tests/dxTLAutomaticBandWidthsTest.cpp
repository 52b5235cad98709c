// Automatic width shares the client among the bands by their natural widths, except for a band
// that cannot be sized (it keeps its width) and a band whose minimum is above its share (it gets its
// minimum); the others share what is left, and the last band takes every rounding remainder. The
// header cells and the screen follow.
#include <vector>

#include "dx/treelist/tests/dxTreeListTestSupport.h"

TEST_F(DxTreeListTest, AutomaticBandWidthsHonourFixedSizesAndMinimums) {
  struct Band {
    int width, minWidth;
    bool sizing;
  };
  struct Case {
    const char* name;
    int client;
    std::vector<Band> bands;
    std::vector<int> want;
  } cases[] = {
      {"shares", 800, {{100, 20, true}, {100, 20, true}, {200, 20, true}}, {200, 200, 400}},
      // 800 - (100 + 20 + 20) = 660 shared by 100 : 200 over the minimums.
      {"first cannot be sized", 800, {{100, 20, true}, {100, 20, true}, {200, 20, true}}, {}},
      // In 400 pixels the middle band's share (200) is below its minimum 300: the 60 left over the
      // minimums goes to the others by 100 : 200.
      {"minimum above the share", 400, {{100, 20, true}, {300, 300, true}, {200, 20, true}}, {40, 300, 60}},
      // The minimums together exceed the client: the bands get their minimums.
      {"minimums wider than the client", 800, {{300, 300, true}, {300, 300, true}, {300, 300, true}}, {300, 300, 300}},
  };
  cases[1].bands[0].sizing = false;
  cases[1].want = {100, 20 + 660 * 100 / 300, 800 - 100 - 240};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TTestTreeList* tl = MakeThreeBands(c.client, 200);
    for (int i = 0; i < tl->GetColumnCount(); ++i) tl->GetColumn(i)->SetMinWidth(0);
    for (int b = 0; b < 3; ++b) {
      TdxTreeListBand* band = tl->Bands()->Items(b);
      band->SetMinWidth(c.bands[b].minWidth);
      band->SetWidth(c.bands[b].width);
      band->SetSizing(c.bands[b].sizing);
    }
    tl->SetOptionFlags(tl->OptionFlags() | dxtlo::AutoWidth);
    Pump();
    int sum = 0;
    for (int b = 0; b < 3; ++b) {
      EXPECT_EQ(tl->GetBandWidth(b), c.want[b]) << "band " << b;
      sum += tl->GetBandWidth(b);
    }
    EXPECT_EQ(tl->GetBandsWidth(), sum);
    // The header cells of each band fill it exactly.
    auto info = DrawInfo(tl);
    const int lastOf[] = {1, 3, 4};
    int left = 0;
    for (int b = 0; b < 3; ++b) {
      const auto* h = info.FindHeader(lastOf[b]);
      ASSERT_NE(h, nullptr);
      left += c.want[b];
      EXPECT_EQ(h->Rect.right, left) << "band " << b;
    }
    EXPECT_TRUE(ScreenIsRepainted(tl));
    delete tl->Owner();
    forms_.pop_back();
  }
}
