// A floating toolbar's caption text: the system small-caption font, or, when the manager keeps a font
// of its own, that font's face at the small-caption height and never lower than 11 pixels.
#include <gtest/gtest.h>

#include "dx/bars/tests/dxBarUiTestSupport.h"
#include "platform/rtl/ScopeExit.h"

namespace floating_caption_font {

class DxBarFloatingCaptionFontTest : public DxBarUiTest {
 protected:
  struct Ink {
    RECT box{0, 0, 0, 0};
    int inked = 0;
    bool Solid() const { return inked > 0 && inked == (box.right - box.left) * (box.bottom - box.top); }
  };

  // The caption-text pixels of the caption left of the close button (the bar shows no mark).
  static Ink CaptionTextInk(TdxBarControl* Control) {
    RECT window;
    GetWindowRect(Control->Handle(), &window);
    NONCLIENTMETRICS metrics;
    SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    const int left = window.left + GetSystemMetrics(SM_CXFRAME);
    const int top = window.top + GetSystemMetrics(SM_CYFRAME);
    const int right = window.right - GetSystemMetrics(SM_CXFRAME) - metrics.iSmCaptionHeight - 1;
    const COLORREF text = GetSysColor(COLOR_CAPTIONTEXT);
    Ink ink;
    ink.box = RECT{right, top + metrics.iSmCaptionHeight, left, top};
    for (int y = top; y < top + metrics.iSmCaptionHeight; ++y)
      for (int x = left; x < right; ++x)
        if (ScreenPixel(x, y) == text) {
          ++ink.inked;
          ink.box = RECT{std::min<LONG>(ink.box.left, x), std::min<LONG>(ink.box.top, y),
                         std::max<LONG>(ink.box.right, x + 1), std::max<LONG>(ink.box.bottom, y + 1)};
        }
    return ink;
  }

  TdxBarControl* ShowFloatingBar() {
    manager->SetStyle(bmsStandard);
    TdxBar* bar = MakeFloatingBar(200, 250, {u"Cut", u"Copy", u"Paste"});
    bar->SetShowMark(false);
    bar->SetCaption(u"M");
    Pump();
    return static_cast<TdxBarControl*>(bar->Control());
  }
};

TEST_F(DxBarFloatingCaptionFontTest, TheManagersOwnFontFaceDrawsTheCaptionAtTheSmallCaptionHeightAtLeast11) {
  NONCLIENTMETRICS saved;
  SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(saved), &saved, 0);
  TScopeExit restore([&] { SystemParametersInfo(SPI_SETNONCLIENTMETRICS, sizeof(saved), &saved, 0); });
  TdxBarControl* control = ShowFloatingBar();
  // The caption's ink height with the system's small-caption font at Height. The fixture's manager
  // draws in the fixed test font, whose glyph is a solid box that grows with the font's height.
  auto inkHeightAt = [&](LONG Height) {
    NONCLIENTMETRICS metrics = saved;
    metrics.lfSmCaptionFont.lfHeight = Height;
    SystemParametersInfo(SPI_SETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    RedrawWindow(control->Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    Pump();
    const Ink ink = CaptionTextInk(control);
    EXPECT_TRUE(ink.Solid()) << "the caption is not in the bar's font, small caption " << Height;
    return ink.box.bottom - ink.box.top;
  };
  const int at11 = inkHeightAt(-11);
  EXPECT_GT(at11, 0);
  EXPECT_EQ(inkHeightAt(-8), at11) << "a small caption below 11 pixels shrinks the caption text";
  EXPECT_GT(inkHeightAt(-13), at11) << "the caption text does not follow the small-caption height";
}

TEST_F(DxBarFloatingCaptionFontTest, TheSystemFontManagerDrawsTheCaptionInTheSmallCaptionFont) {
  manager->SetUseSystemFont(true);
  const Ink ink = CaptionTextInk(ShowFloatingBar());
  EXPECT_GT(ink.inked, 0) << "no caption text drawn";
  EXPECT_FALSE(ink.Solid()) << "the caption is drawn in the manager's own font";
}

}  // namespace floating_caption_font
