// Where a pop-up goes on the work area, which corner its size grip takes, and the frame, shadow and
// dither drawn around and over it.

#include <string>
#include <vector>

#include "dx/editors/dxDrawUtils.h"
#include "dx/editors/dxPickEdit.h"
#include "dxEditorsTestSupport.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Draw.h"
#include "platform/gdi/Objects.h"
#include "platform/gdi/Region.h"
#include "platform/win/WindowTree.h"

namespace {

// A white memory surface to draw on, released with the scope.
class TMemorySurface {
 public:
  TMemorySurface(int Width, int Height) {
    HDC screen = GetDC(nullptr);
    dc_ = CreateCompatibleDC(screen);
    bitmap_ = CreateCompatibleBitmap(screen, Width, Height);
    ReleaseDC(nullptr, screen);
    old_ = SelectObject(dc_, bitmap_);
    const RECT all{0, 0, Width, Height};
    FillRect(dc_, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  }
  ~TMemorySurface() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  TMemorySurface(const TMemorySurface&) = delete;
  TMemorySurface& operator=(const TMemorySurface&) = delete;
  HDC DC() const { return dc_; }
  COLORREF At(int X, int Y) const { return GetPixel(dc_, X, Y); }

 private:
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
};

std::string RectText(const RECT& R) {
  return std::to_string(R.left) + "," + std::to_string(R.top) + "," + std::to_string(R.right) + "," +
         std::to_string(R.bottom);
}

}  // namespace

class DxPopupPlacementAndFrameTest : public DxEditorsTest {
 protected:
  RECT WorkArea() {
    RECT w{};
    GetMonitorWorkArea(POINT{10, 10}, w);
    return w;
  }
};

// The sides are decided by strict comparisons: touching the owner's edge is not passing it.
TEST_F(DxPopupPlacementAndFrameTest, GripCornerAtTheOwnersEdges) {
  const RECT owner{100, 100, 300, 120};
  struct TCase {
    RECT Popup;
    TdxSizeGripCorner Corner;
  } cases[] = {
      {{0, 120, 100, 200}, 2},   // below, ending at the owner's left edge
      {{0, 120, 101, 200}, 3},   // one pixel past the owner's left edge is already right
      {{100, 21, 300, 120}, 1},  // ending at the owner's bottom is not below
      {{100, 21, 300, 121}, 3},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(RectText(c.Popup));
    EXPECT_EQ(GetPopupSizeGripCorner(owner, c.Popup), c.Corner);
  }
}

// The list of a pick editor at the bottom of the screen opens above it, its left edge on the editor's.
TEST_F(DxPopupPlacementAndFrameTest, DropDownAtTheScreenBottomOpensAboveTheEditor) {
  TForm* form = MakeForm(100, WorkArea().bottom - 140, 400, 130);
  auto* host = new TTestContainer(form);
  host->SetParent(form);
  host->SetBounds(0, 0, 380, 90);
  form->Show();
  Pump();
  auto* pick = new TdxInplacePickEdit(host);
  for (const char16_t* item : {u"один", u"два", u"три", u"четыре", u"пять", u"шесть", u"семь"})
    pick->Items()->Add(item);
  pick->SetParent(host);
  pick->ShowAt(RECT{10, 60, 200, 80});
  pick->SetFocus();
  Pump();
  Key(VK_DOWN, 4);  // Alt+Down
  ASSERT_TRUE(pick->IsDroppedDown());
  TWinControl* list = pick->DropDownWindow;
  ASSERT_NE(list, nullptr);
  RECT listRect{}, editRect{};
  GetWindowRect(list->Handle(), &listRect);
  GetWindowRect(pick->Handle(), &editRect);
  EXPECT_LE(listRect.bottom, editRect.top + 1) << "list " << RectText(listRect) << ", editor " << RectText(editRect);
  EXPECT_GE(listRect.top, WorkArea().top);
  Key(VK_ESCAPE);
  EXPECT_FALSE(pick->IsDroppedDown());
}

// With both scroll bars the square where they meet is filled, in the inner area's corner moved
// in by the shadow.
TEST_F(DxPopupPlacementAndFrameTest, PopupFrameFillsTheCornerBetweenTwoScrollBars) {
  const COLORREF face = ColorToColorRef(clBtnFace);
  const COLORREF white = ColorToColorRef(clWhite);
  const int sx = GetSystemMetrics(SM_CXVSCROLL), sy = GetSystemMetrics(SM_CYHSCROLL);
  for (TdxPopupBorder border : {pbDefault, pbSingle, pbFrame3D, pbFlat}) {
    for (bool withShadow : {false, true}) {
      SCOPED_TRACE(std::to_string(static_cast<int>(border)) + (withShadow ? " shadow" : ""));
      TMemorySurface surface(120, 100);
      RECT r{10, 10, 110, 90};
      DrawPopupFrameOnDC(surface.DC(), r, border, 3, withShadow, true);
      const int in = withShadow ? 3 : 0;
      EXPECT_EQ(surface.At(r.right - in - 1, r.bottom - in - 1), face);
      EXPECT_EQ(surface.At(r.right - in - sx, r.bottom - in - sy), face);
      EXPECT_EQ(surface.At(r.right - in - sx - 1, r.bottom - in - sy - 1), white);
    }
  }
}

TEST_F(DxPopupPlacementAndFrameTest, ShadowRegionCutsTheCornersTheShadowLeavesOpen) {
  TForm* form = MakeForm(100, 100, 200, 150);
  form->Show();
  Pump();
  HWND window = form->Handle();
  RECT wr{};
  GetWindowRect(window, &wr);
  const int w = wr.right - wr.left, h = wr.bottom - wr.top;
  SetShadowRegion(window, true, 4);
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(GetWindowRgn(window, region), ERROR);
  EXPECT_TRUE(PtInRegion(region, 0, 0));
  EXPECT_TRUE(PtInRegion(region, w - 1, h - 1)) << "the shadow's corner";
  EXPECT_FALSE(PtInRegion(region, w - 2, 1)) << "above the shadow at the top right";
  EXPECT_FALSE(PtInRegion(region, 1, h - 2)) << "left of the shadow at the bottom left";
  EXPECT_TRUE(PtInRegion(region, w - 2, 5));
  SetShadowRegion(window, false, 4);
  EXPECT_EQ(GetWindowRgn(window, region), ERROR) << "no region without a shadow";
  DeleteObject(region);
}
