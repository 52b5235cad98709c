// Scrolling moves the pixels already on screen and repaints only what it uncovers: whatever the
// tree list shows beside its rows (footer, fixed bands, indicator, dotted tree lines, scroll
// bars), the screen after each scroll is what a repaint of the whole form gives.
#include "dx/treelist/tests/dxTreeListTestSupport.h"

namespace {

class DxTLScrolledPixelsTest : public DxTreeListTest {
 protected:
  // Three bands of 150 pixels in a 300 x 200 list, forty rows, every fourth with an expanded child.
  TTestTreeList* MakeScrollable(const std::function<void(TTestTreeList*)>& Setup) {
    auto* tl = MakeThreeBands(300, 200);
    for (int i = 0; i < 40; ++i) {
      TdxTreeListNode* n = AddText(tl, nullptr, ("row" + std::to_string(i)).c_str());
      for (int c = 1; c < 5; ++c) n->SetString(c, Utf8ToString("v" + std::to_string(i * 10 + c)));
      if (i % 4 == 0) {
        AddText(tl, n, ("child" + std::to_string(i)).c_str());
        n->SetExpanded(true);
      }
    }
    Setup(tl);
    Pump();
    return tl;
  }
};

}  // namespace

TEST_F(DxTLScrolledPixelsTest, EachScrollLeavesWhatAFullRepaintShows) {
  struct Config {
    const char* name;
    std::function<void(TTestTreeList*)> setup;
  } configs[] = {
      {"plain", [](TTestTreeList*) {}},
      {"footer", [](TTestTreeList* tl) { tl->SetShowFooter(true); }},
      {"left fixed band", [](TTestTreeList* tl) { tl->Bands()->Items(0)->SetFixed(bfLeft); }},
      {"right fixed band", [](TTestTreeList* tl) { tl->Bands()->Items(2)->SetFixed(bfRight); }},
      {"indicator and grid", [](TTestTreeList* tl) {
         tl->SetShowIndicator(true);
         tl->SetShowGrid(true);
       }},
      {"dotted tree lines", [](TTestTreeList* tl) {
         tl->SetPaintStyle(psStandard);
         tl->SetTreeLineStyle(tlDot);
         tl->SetShowLines(true);
       }},
      {"scroll bars", [](TTestTreeList* tl) { tl->SetScrollBars(ssBoth); }},
  };
  struct Step {
    const char* name;
    std::function<void(TTestTreeList*)> act;
  } steps[] = {
      {"left 7", [](TTestTreeList* tl) { tl->SetLeftCoord(7); }},
      {"left to the end", [](TTestTreeList* tl) { tl->SetLeftCoord(1000); }},
      {"left back 3", [](TTestTreeList* tl) { tl->SetLeftCoord(tl->LeftCoord() - 3); }},
      {"down one row", [](TTestTreeList* tl) { tl->SetTopIndex(1); }},
      {"a jump", [](TTestTreeList* tl) { tl->SetTopIndex(30); }},
      {"up one row", [](TTestTreeList* tl) { tl->SetTopIndex(29); }},
      {"left home", [](TTestTreeList* tl) { tl->SetLeftCoord(0); }},
      {"top", [](TTestTreeList* tl) { tl->SetTopIndex(0); }},
  };
  for (const Config& c : configs) {
    auto* tl = MakeScrollable(c.setup);
    for (const Step& s : steps) {
      s.act(tl);
      Pump();
      EXPECT_TRUE(ScreenIsRepainted(tl)) << c.name << ", " << s.name;
    }
    EXPECT_EQ(tl->GetTopIndex(), 0) << c.name;
    EXPECT_EQ(tl->LeftCoord(), 0) << c.name;
  }
}
