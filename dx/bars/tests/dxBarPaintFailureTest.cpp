// A link failing to paint in a toolbar or a menu: the failure is reported and the links after it
// are drawn; in a toolbar the failing link's place is left plain.
#include <memory>

#include "dx/bars/dxBarButtonControl.h"
#include "dx/bars/dxBarPopupMenu.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"

namespace {

constexpr COLORREF kDxBarPaintFailureGreen = RGB(0, 128, 0);

// A button whose painting fails.
class TDxBarPaintFailureButton : public TdxBarButton {
  TRENVIK_CLASS(TDxBarPaintFailureButton, TdxBarButton);

 public:
  using TdxBarButton::TdxBarButton;
};
class TDxBarPaintFailureControl : public TdxBarButtonControl {
  TRENVIK_CLASS(TDxBarPaintFailureControl, TdxBarButtonControl);

 public:
  using TdxBarButtonControl::TdxBarButtonControl;
  void Paint(const RECT&, int) override { throw Exception(u"The button cannot be painted"); }
};
TRENVIK_IMPLEMENT_CLASS(TDxBarPaintFailureButton)
TRENVIK_IMPLEMENT_CLASS(TDxBarPaintFailureControl)

// A failing button and, after it, one with a green glyph.
class DxBarPaintFailureTest : public DxBarUiTest {
 protected:
  void SetUp() override {
    DxBarUiTest::SetUp();
    RegisterBarItemClass(TDxBarPaintFailureButton::StaticClass(), TDxBarPaintFailureControl::StaticClass(),
                         false);
    faulty = new TDxBarPaintFailureButton(form);
    faulty->SetCaption(u"Faulty");
    after = new TdxBarButton(form);
    after->SetCaption(u"After");
    glyph.SetSize(16, 16);
    glyph.Canvas()->Brush()->SetColor(clGreen);
    glyph.Canvas()->FillRect(RECT{0, 0, 16, 16});
    after->SetGlyph(&glyph);
  }
  void TearDown() override {
    DxBarUiTest::TearDown();
    UnregisterBarItemClass(TDxBarPaintFailureButton::StaticClass());
  }
  void AddFaultyThenAfter(TdxBarItemLinks* Links) {
    Links->Add()->SetItem(faulty);
    Links->Add()->SetItem(after);
  }
  // The middle of a shown link's glyph cell, CellWidth wide at its left.
  static COLORREF GlyphCentre(TdxBarItemLink* Link, int CellWidth) {
    const RECT r = ScreenRectOf(Link);
    return ScreenPixel(r.left + CellWidth / 2, (r.top + r.bottom) / 2);
  }

  TDxBarPaintFailureButton* faulty = nullptr;
  TdxBarButton* after = nullptr;
  TBitmap glyph;
};

TEST_F(DxBarPaintFailureTest, AToolbarDrawsTheLinksAfterAFailingOne) {
  TdxBar* bar = MakeFloatingBar(200, 150, {u"Before"});
  AddFaultyThenAfter(bar->ItemLinks());
  bar->Control()->Invalidate();
  Pump();

  EXPECT_FALSE(exceptions.empty());
  EXPECT_EQ(GlyphCentre(bar->ItemLinks()->Items(2), manager->ButtonWidth()), kDxBarPaintFailureGreen);
  // Nothing of earlier paintings is left where the failing link stands.
  const RECT failed = ScreenRectOf(bar->ItemLinks()->Items(1));
  for (int y = failed.top; y < failed.bottom; ++y)
    for (int x = failed.left; x < failed.right; ++x)
      ASSERT_EQ(ScreenPixel(x, y), GetSysColor(COLOR_BTNFACE)) << x << ", " << y;
  KeepCheckedScreen();
}

TEST_F(DxBarPaintFailureTest, AMenuDrawsTheEntriesAfterAFailingOne) {
  auto* popup = new TdxBarPopupMenu(form);
  popup->SetNonModal(true);  // shown without its loop, so the test can look at it
  AddFaultyThenAfter(popup->ItemLinks());
  popup->Popup(300, 200);
  Pump();
  ASSERT_NE(popup->MenuControl(), nullptr);

  EXPECT_FALSE(exceptions.empty());
  TdxBarItemLink* shown = popup->ItemLinks()->Items(1);
  EXPECT_EQ(GlyphCentre(shown, shown->ItemRect().bottom - shown->ItemRect().top), kDxBarPaintFailureGreen);
  KeepCheckedScreen();
  SendMessage(popup->MenuControl()->Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
  Pump();
}

}  // namespace
