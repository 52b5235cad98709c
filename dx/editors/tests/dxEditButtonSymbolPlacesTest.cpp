// The symbols on an edit button as the class paints a cell: the three dots and the triangle sit
// where the button's width and height put them, dots 2 pixels square on a button wider than 15.
#include <memory>
#include <string>
#include <vector>

#include "dx/editors/dxButtonEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "platform/forms/Graphic.h"

namespace {

class DxEditButtonSymbolPlaces : public DxEditorsTest {
 protected:
  // A button editor cell W x H with one button of Kind, ButtonWidth wide, painted by the class; the
  // button's rectangle in the cell.
  std::unique_ptr<TBitmap> Paint(TdxEditButtonKind Kind, int ButtonWidth, int W, int H, TdxEditButtonViewStyle Style,
                                 RECT& Button, bool Pressed = false) {
    TdxInplaceButtonEdit edit(nullptr);
    edit.Style()->SetBorderStyle(xbsNone);
    edit.Style()->SetButtonStyle(Style);
    edit.Buttons()->GetItem(0)->SetKind(Kind);
    edit.Buttons()->GetItem(0)->SetWidth(ButtonWidth);
    auto data = edit.CreateViewData(false);
    data->Bounds = RECT{0, 0, W, H};
    if (Pressed) {
      auto* dd = static_cast<TdxDropDownEditViewData*>(data.get());
      dd->HotButtonIndex = 0;
      dd->PushedButtonIndex = 0;
    }
    auto b = std::make_unique<TBitmap>();
    b->SetSize(W, H);
    edit.EditClass()->Draw(b->Canvas()->Handle(), data->Bounds, nullptr, data.get());
    TdxEditViewInfo info;
    edit.EditClass()->CalcViewInfo(data.get(), false, info);
    Button = TdxDropDownEditMetaClass::ButtonRects(info, static_cast<TdxDropDownEditViewData*>(data.get()))[0];
    return b;
  }
  static bool Ink(TBitmap& B, int X, int Y) { return B.Canvas()->Pixels(X, Y) == ColorToRGB(clBtnText); }
};

TEST_F(DxEditButtonSymbolPlaces, EllipsisDotsByWidthAndHeight) {
  struct Row {
    const char* name;
    int buttonWidth, height;
    TdxEditButtonViewStyle style;
    bool pressed;
  };
  const Row rows[] = {
      {"3-D, wide, even height", 20, 22, bts3D, false},
      {"3-D, wide, odd height", 20, 21, bts3D, false},
      {"3-D, narrow", 14, 22, bts3D, false},
      {"3-D pressed: a 1-pixel frame, the face moved right and down", 20, 22, bts3D, true},
      {"flat, 15 wide counts as 16", 15, 20, btsFlat, false},
      {"flat, narrow", 13, 19, btsFlat, false},
      {"flat pressed", 20, 22, btsFlat, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    RECT button{};
    auto b = Paint(bkEllipsis, row.buttonWidth, 120, row.height, row.style, button, row.pressed);
    ASSERT_EQ(button.right - button.left, row.buttonWidth);
    // The face left after the frame: 3-D loses 2 on each side (1 pressed); flat loses its 1-pixel
    // strip and then 1 on each side; a pressed face moves 1 right and down.
    RECT r = button;
    if (row.style == bts3D) {
      InflateRect(&r, row.pressed ? -1 : -2, row.pressed ? -1 : -2);
    } else {
      r.left += 1;
      InflateRect(&r, -1, -1);
    }
    if (row.pressed) OffsetRect(&r, 1, 1);
    const int full = row.buttonWidth + (row.style == btsFlat ? 1 : 0);
    const int s = full > 15 ? 2 : 1;
    const int x = (r.left + r.right - s) / 2;
    const int y = (r.top + r.bottom - s / 2) / 2 - ((r.bottom - r.top) % 2 ? 1 : 0);
    for (int dot = -1; dot <= 1; ++dot) {
      const int dx = x + dot * 2 * s;
      SCOPED_TRACE(dot);
      for (int py = y; py < y + s; ++py)
        for (int px = dx; px < dx + s; ++px) EXPECT_TRUE(Ink(*b, px, py)) << px << "," << py;
      EXPECT_FALSE(Ink(*b, dx, y - 1));
      EXPECT_FALSE(Ink(*b, dx, y + s));
      EXPECT_FALSE(Ink(*b, dx + s, y));
    }
    EXPECT_FALSE(Ink(*b, x - 2 * s - 1, y));
  }
}

TEST_F(DxEditButtonSymbolPlaces, DownTriangleByWidthAndHeight) {
  struct Row {
    const char* name;
    int buttonWidth, height;
  };
  const Row rows[] = {
      {"even base made odd", 20, 22},
      {"odd height", 20, 21},
      {"odd base", 22, 22},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    RECT button{};
    auto b = Paint(bkDown, row.buttonWidth, 120, row.height, bts3D, button);
    RECT r = button;
    InflateRect(&r, -2, -2);
    int w = (r.right - r.left) / 2;
    if (w % 2 == 0) ++w;
    const int x = (r.left + r.right - w) / 2;
    const int y = (r.top + r.bottom - w / 2) / 2 - ((r.bottom - r.top) % 2 ? 1 : 0);
    // The three corners are inked; the pixels just beyond them are not.
    EXPECT_TRUE(Ink(*b, x, y));
    EXPECT_TRUE(Ink(*b, x + w - 1, y));
    EXPECT_TRUE(Ink(*b, x + w / 2, y + w / 2));
    EXPECT_FALSE(Ink(*b, x - 1, y));
    EXPECT_FALSE(Ink(*b, x + w, y));
    EXPECT_FALSE(Ink(*b, x + w / 2, y - 1));
    EXPECT_FALSE(Ink(*b, x + w / 2, y + w / 2 + 1));
  }
}

}  // namespace
