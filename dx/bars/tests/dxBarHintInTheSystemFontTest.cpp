// With UseSystemFont (turned on while the bar is shown) the hint is measured and drawn in the
// system's status font, otherwise in the manager's font.
#include <gtest/gtest.h>

#include "dx/bars/dxBarHint.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"

namespace bar_hint_system_font {

class BarHintSystemFontTest : public DxBarUiTest {
 protected:
  static SIZE Measured(HFONT Font, const String& Text) {
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, Font);
    RECT r{0, 0, 1024, 0};
    DrawText(dc, Text.c_str(), -1, &r, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return SIZE{r.right - r.left, r.bottom - r.top};
  }
};

TEST_F(BarHintSystemFontTest, TheStatusFontOrTheManagersFont) {
  TdxBar* bar = MakeFloatingBar(200, 300, {u"Open", u"Save"});
  bar->ItemLinks()->Items(0)->Item()->SetHint(u"Open a card from the cards of the year");
  NONCLIENTMETRICS metrics;
  ASSERT_TRUE(SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0));
  HFONT status = CreateFontIndirect(&metrics.lfStatusFont);
  const SIZE inStatus = Measured(status, u"Open a card from the cards of the year");
  DeleteObject(status);
  const SIZE inManagers = Measured(manager->Font()->Handle(), u"Open a card from the cards of the year");
  ASSERT_NE(inStatus.cx, inManagers.cx) << "the test tells the fonts apart by the width";

  // The manager's own font first: the system font, once on, becomes the manager's font.
  for (bool system : {false, true}) {
    SCOPED_TRACE(system ? "system font" : "manager's font");
    manager->SetUseSystemFont(system);
    MoveTo(POINT{5, 5});
    clock->Advance(1000);
    Pump();
    MoveTo(CentreOf(ScreenRectOf(bar->ItemLinks()->Items(0))));
    clock->Advance(1010);
    Pump();
    TdxBarHintWindow* hint = BarHintWindow();
    ASSERT_TRUE(hint && hint->Showing());
    const SIZE expected = system ? inStatus : inManagers;
    EXPECT_EQ(hint->Width(), expected.cx + 6);
    EXPECT_EQ(hint->Height(), expected.cy + 6);
  }
}

}  // namespace bar_hint_system_font
