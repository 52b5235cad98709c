// The graphic editor's tool window beside an editor at each edge of the screen: placed on the side
// its alignment names, on the other side where that side has no room, and pushed into the work area.
#include <string>
#include <vector>

#include "dx/editors/tests/dxGraphicEditToolWindowTestSupport.h"

namespace tool_window_edges {

struct EdgeCase {
  const char* name;
  TdxPopupToolBarAlignment alignment;
  POINT formAt;
  bool flips;  // the named side has no room (ptaBottom: the window is pushed up instead)
};

const std::vector<EdgeCase> kEdges{
    {"LeftInTheMiddle", ptaLeft, {400, 200}, false},
    {"LeftAtTheLeftEdge", ptaLeft, {-30, 200}, true},
    {"RightInTheMiddle", ptaRight, {200, 200}, false},
    {"RightAtTheRightEdge", ptaRight, {1024 - 160, 200}, true},
    {"TopInTheMiddle", ptaTop, {200, 300}, false},
    {"TopAtTheTopEdge", ptaTop, {200, -40}, true},
    {"BottomInTheMiddle", ptaBottom, {200, 200}, false},
    {"BottomAtTheBottomEdge", ptaBottom, {200, 768 - 140}, true},
};

class ToolWindowAtEdges : public DxGraphicEditToolWindowPlacesTest,
                          public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(ToolWindowAtEdges, TheWindowGoesToItsSideOrTheOtherAndStaysInTheWorkArea) {
  const EdgeCase& k = GetParam();
  TdxInplaceGraphicEdit* edit = MakeToolWindowEditor([&](TdxInplaceGraphicEdit* e) {
    e->PopupToolBar()->Alignment = k.alignment;
    e->SetPopupToolbarPosStored(false);
  });
  // The form moved to its edge, the editor focused again: the window is placed anew.
  GetParentForm(edit)->SetBounds(k.formAt.x, k.formAt.y, 400, 300);
  host_->SetFocus();
  Pump();
  edit->SetFocus();
  Pump();
  TdxPopupToolBar* bar = edit->ToolBar();
  ASSERT_TRUE(IsWindowVisible(bar->Handle()));
  const RECT e = WindowOf(edit), b = WindowOf(bar);
  const int w = b.right - b.left, h = b.bottom - b.top;
  RECT work{};
  GetMonitorWorkArea(POINT{e.left, e.top}, work);
  int x = e.left, y = e.top;
  switch (k.alignment) {
    case ptaLeft:
      ASSERT_EQ(e.left - w < work.left, k.flips);
      x = k.flips ? e.right : e.left - w;
      break;
    case ptaRight:
      ASSERT_EQ(e.right + w > work.right, k.flips);
      x = k.flips ? e.left - w : e.right;
      break;
    case ptaTop:
      ASSERT_EQ(e.top - h < work.top, k.flips);
      y = k.flips ? e.bottom : e.top - h;
      break;
    case ptaBottom:
      ASSERT_EQ(e.bottom + h > work.bottom, k.flips);
      y = e.bottom;
      break;
  }
  x = std::max(std::min(x, static_cast<int>(work.right) - w), static_cast<int>(work.left));
  y = std::max(std::min(y, static_cast<int>(work.bottom) - h), static_cast<int>(work.top));
  EXPECT_EQ(b.left, x);
  EXPECT_EQ(b.top, y);
}

INSTANTIATE_TEST_SUITE_P(Edges, ToolWindowAtEdges, ::testing::ValuesIn(kEdges),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace tool_window_edges
