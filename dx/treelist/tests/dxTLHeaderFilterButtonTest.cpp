// A header's filter button: drawn at the right of a header wide enough for it, in the colours of its
// state, and left out of a header too narrow to hold it.
#include <string>

#include "dx/treelist/tests/dxTreeListTestSupport.h"

namespace dxtl_header_filter_button {

// Every column's filter button in the state the test sets.
class TFilterButtonTreeList : public TTestTreeList {
 public:
  using TTestTreeList::TTestTreeList;
  int ButtonState = 0;
  int GetHeaderFilterButtonState(int) override { return ButtonState; }
};

class DxTLHeaderFilterButtonTest : public DxTreeListTest {};

// Captions are empty and the look flat, so the only blue or black ink of a header is its button's.
TEST_F(DxTLHeaderFilterButtonTest, ButtonNeedsMoreThanFourteenPixels) {
  auto* tl = MakeTreeListOf<TFilterButtonTreeList>(400, 200, [](TFilterButtonTreeList* tl) {
    tl->SetShowIndicator(false);
    tl->SetLookAndFeel(lfFlat);
    tl->ButtonState = 8;  // the column's filter is active: a blue triangle
    for (int width : {14, 60}) {
      TdxTreeListColumn* c = tl->CreateColumn(TdxTreeListColumn::StaticClass());
      c->SetMinWidth(4);
      c->SetWidth(width);
    }
    AddText(tl, nullptr, "row");
  });
  const TdxTreeListDrawInfo info = DrawInfo(tl);
  const RECT narrow = info.FindHeader(0)->Rect, wide = info.FindHeader(1)->Rect;
  ASSERT_EQ(narrow.right - narrow.left, 14);
  const COLORREF blue = RGB(0, 0, 255);
  EXPECT_EQ(CountColour(tl, narrow, blue), 0);
  EXPECT_GT(CountColour(tl, wide, blue), 0);
  // The button sits in the last 15 pixels of the header.
  RECT left = wide;
  left.right -= 16;
  EXPECT_EQ(CountColour(tl, left, blue), 0);

  // Not active: the triangle in the button-text colour.
  tl->ButtonState = 1;
  tl->Invalidate();
  Pump();
  EXPECT_EQ(CountColour(tl, wide, blue), 0);
  EXPECT_GT(CountColour(tl, wide, ColorToColorRef(clBtnText)), 0);
  EXPECT_EQ(CountColour(tl, narrow, ColorToColorRef(clBtnText)), 0);

  // Pressed: filled in the button-text colour, the triangle in the window colour.
  tl->ButtonState = 5;
  tl->Invalidate();
  Pump();
  RECT button = wide;
  button.left = button.right - 16;
  EXPECT_GT(CountColour(tl, button, ColorToColorRef(clBtnText)), 60);
  EXPECT_GT(CountColour(tl, button, ColorToColorRef(clWindow)), 3);
}

}  // namespace dxtl_header_filter_button
