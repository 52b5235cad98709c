// Edit and combo fields disabled on a shown toolbar: the standard look leaves the field empty in the
// bar's colour, the flat look shows the text in grey; enabled again, the text is back on the window
// colour.
#include "dx/bars/tests/ShownToolbarFixture.h"

#include <algorithm>

#include "dx/bars/dxBarCombo.h"
#include "dx/bars/dxBarEditControl.h"
#include "platform/win/SysColors.h"

namespace {

struct LookCase {
  const char* name;
  bool combo;
  TdxBarManagerStyle style;
};

class BarDisabledFieldLook : public ShownToolbarTest, public testing::WithParamInterface<LookCase> {
 protected:
  void SetUp() override {
    ShownToolbarTest::SetUp();
    manager->SetStyle(GetParam().style);
    if (GetParam().combo)
      field = AddItem<TdxBarCombo>(u"Pick");
    else
      field = AddItem<TdxBarEdit>(u"Find");
    field->SetText(u"WWWW");
    Pump();
  }
  // The pixels inside the field's frames (two pixels in from the edit part's edges).
  std::vector<COLORREF> Interior() const {
    auto* control = static_cast<TdxBarEditControl*>(bar->ItemLinks()->Items(0)->Control());
    RECT r = ScreenRectOf(bar->ItemLinks()->Items(0));
    r.left += control->CaptionWidth() + 3;
    r.right = r.left + 30;
    InflateRect(&r, 0, -4);
    return ReadScreenPixels(r);
  }
  static long CountOf(const std::vector<COLORREF>& Pixels, COLORREF Colour) {
    return std::count(Pixels.begin(), Pixels.end(), Colour);
  }
  // A pixel of the bar's own background, right of its controls.
  COLORREF BarColour() const {
    RECT r = ScreenRectOf(bar->ItemLinks()->Items(0));
    return ScreenPixel(r.right + 40, (r.top + r.bottom) / 2);
  }
  TdxBarEdit* field = nullptr;
};

TEST_P(BarDisabledFieldLook, DisabledAfterShowThenEnabledAgain) {
  const auto enabled = Interior();
  EXPECT_GT(CountOf(enabled, GetSysColor(COLOR_WINDOW)), 0);
  EXPECT_GT(CountOf(enabled, GetSysColor(COLOR_WINDOWTEXT)), 0);

  field->SetEnabled(false);
  Pump();
  const auto disabled = Interior();
  const COLORREF barColour = BarColour();
  if (GetParam().style == bmsFlat) {
    EXPECT_GT(CountOf(disabled, GetSysColor(COLOR_GRAYTEXT)), 0);
    EXPECT_EQ(CountOf(disabled, GetSysColor(COLOR_GRAYTEXT)) + CountOf(disabled, barColour),
              static_cast<long>(disabled.size()));
  } else {
    EXPECT_EQ(CountOf(disabled, barColour), static_cast<long>(disabled.size()));
  }

  field->SetEnabled(true);
  Pump();
  EXPECT_EQ(Interior(), enabled);
}

INSTANTIATE_TEST_SUITE_P(Looks, BarDisabledFieldLook,
                         testing::Values(LookCase{"EditStandard", false, bmsStandard},
                                         LookCase{"EditFlat", false, bmsFlat},
                                         LookCase{"ComboStandard", true, bmsStandard},
                                         LookCase{"ComboFlat", true, bmsFlat}),
                         [](const testing::TestParamInfo<LookCase>& info) { return std::string(info.param.name); });

}  // namespace
