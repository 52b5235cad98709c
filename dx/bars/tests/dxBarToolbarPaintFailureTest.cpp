// A toolbar whose link fails to paint: the failure is reported, the rest of the bar is drawn and the
// failing link's place is left plain.
#include <memory>

#include "dx/bars/dxBarButtonControl.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"
#include "platform/rtl/ScopeExit.h"

namespace {

constexpr COLORREF kDxBarToolbarPaintFailureGreen = RGB(0, 128, 0);

// A button whose painting fails.
class TDxBarToolbarPaintFailureButton : public TdxBarButton {
  TRENVIK_CLASS(TDxBarToolbarPaintFailureButton, TdxBarButton);

 public:
  using TdxBarButton::TdxBarButton;
};
class TDxBarToolbarPaintFailureControl : public TdxBarButtonControl {
  TRENVIK_CLASS(TDxBarToolbarPaintFailureControl, TdxBarButtonControl);

 public:
  using TdxBarButtonControl::TdxBarButtonControl;
  void Paint(const RECT&, int) override { throw Exception(u"The button cannot be painted"); }
};
TRENVIK_IMPLEMENT_CLASS(TDxBarToolbarPaintFailureButton)
TRENVIK_IMPLEMENT_CLASS(TDxBarToolbarPaintFailureControl)

using DxBarToolbarPaintFailureTest = DxBarUiTest;

TEST_F(DxBarToolbarPaintFailureTest, TheLinksAfterAFailingOneAreDrawn) {
  RegisterBarItemClass(TDxBarToolbarPaintFailureButton::StaticClass(),
                       TDxBarToolbarPaintFailureControl::StaticClass(), false);
  TScopeExit unregister([] { UnregisterBarItemClass(TDxBarToolbarPaintFailureButton::StaticClass()); });
  TdxBar* bar = MakeFloatingBar(200, 150, {u"Before"});
  auto* faulty = new TDxBarToolbarPaintFailureButton(form);
  faulty->SetCaption(u"Faulty");
  bar->ItemLinks()->Add()->SetItem(faulty);
  TdxBarButton* after = AddButton(bar, u"After");
  TBitmap glyph;
  glyph.SetSize(16, 16);
  glyph.Canvas()->Brush()->SetColor(clGreen);
  glyph.Canvas()->FillRect(RECT{0, 0, 16, 16});
  after->SetGlyph(&glyph);
  bar->Control()->Invalidate();
  Pump();

  EXPECT_FALSE(exceptions.empty());
  const RECT r = ScreenRectOf(bar->ItemLinks()->Items(2));
  EXPECT_EQ(ScreenPixel(r.left + manager->ButtonWidth() / 2, (r.top + r.bottom) / 2), kDxBarToolbarPaintFailureGreen);
  // Nothing of earlier paintings is left where the failing link stands.
  const RECT failed = ScreenRectOf(bar->ItemLinks()->Items(1));
  for (int y = failed.top; y < failed.bottom; ++y)
    for (int x = failed.left; x < failed.right; ++x)
      ASSERT_EQ(ScreenPixel(x, y), GetSysColor(COLOR_BTNFACE)) << x << ", " << y;
  KeepCheckedScreen();
}

}  // namespace
