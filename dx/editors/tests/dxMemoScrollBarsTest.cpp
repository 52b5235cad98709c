// A memo's scroll bars lie inside its border, between the border and the text: the text area gives
// them their room, and the border around them is drawn whole, as on a memo without bars.
#include <gtest/gtest.h>

#include <vector>

#include "dx/editors/dxMemoEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"

namespace {

class DxMemoScrollBarsTest : public DxEditorsTest {
 protected:
  // An open memo on a host of its own, its bars shown (disabled when there is nothing to scroll).
  TdxInplaceMemoEdit* OpenMemo(TScrollStyle Bars) {
    TTestContainer* host = MakeHost();
    auto* memo = new TdxInplaceMemoEdit(host);
    memo->SetParent(host);
    memo->SetHideScrollBars(false);
    memo->SetScrollBars(Bars);
    memo->ShowAt(RECT{10, 10, 160, 90});
    memo->SetFocus();
    memo->SetEditValue(Variant(String(u"first\r\nsecond")));
    Pump();
    return memo;
  }
  // The pixels of the window's outer ring, where the open editor draws its border.
  static std::vector<COLORREF> BorderRing(TdxInplaceMemoEdit* Memo) {
    Pump();
    RECT window;
    GetWindowRect(Memo->Handle(), &window);
    const std::vector<COLORREF> all = ReadScreenPixels(window);
    const int w = window.right - window.left, h = window.bottom - window.top;
    std::vector<COLORREF> ring;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (x < 2 || y < 2 || x >= w - 2 || y >= h - 2) ring.push_back(all[y * w + x]);
    return ring;
  }
  static SIZE ClientSize(TdxInplaceMemoEdit* Memo) {
    RECT r;
    GetClientRect(Memo->Handle(), &r);
    return SIZE{r.right, r.bottom};
  }
};

TEST_F(DxMemoScrollBarsTest, TheBarsTakeTheirRoomInsideTheBorder) {
  TdxInplaceMemoEdit* plain = OpenMemo(ssNone);
  const SIZE plainClient = ClientSize(plain);
  const std::vector<COLORREF> plainRing = BorderRing(plain);
  const int barWidth = GetSystemMetrics(SM_CXVSCROLL), barHeight = GetSystemMetrics(SM_CYHSCROLL);
  const struct {
    TScrollStyle Bars;
    SIZE Less;
  } cases[] = {
      {ssHorizontal, {0, barHeight}},
      {ssVertical, {barWidth, 0}},
      {ssBoth, {barWidth, barHeight}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Bars));
    TdxInplaceMemoEdit* memo = OpenMemo(c.Bars);
    const SIZE client = ClientSize(memo);
    EXPECT_EQ(client.cx, plainClient.cx - c.Less.cx);
    EXPECT_EQ(client.cy, plainClient.cy - c.Less.cy);
    EXPECT_EQ(BorderRing(memo), plainRing);
  }
}

}  // namespace
