// A grid disabled while a native header is hot under the resting pointer: the header cools at once,
// not only when the pointer moves away, and stays cool when the grid is enabled again elsewhere.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "cx/foundation/dxThemeManager.h"
#include "cx/grid/tests/cxGridHeaderMouseTestUtil.h"
#include "platform/gdi/VsStyle.h"
#include "platform/gdi/testing/TestThemeProvider.h"

namespace {

class CxGridDisabledKeepsNoHotHeaderTest : public CxGridHeaderMouseTest {
 protected:
  void TearDown() override {
    if (native_) {
      grid_->LookAndFeel()->SetNativeStyle(false);
      dxCloseAllThemes();
      native_.reset();
    }
    CxGridHeaderMouseTest::TearDown();
  }
  int HotPixels(const char16_t* AFieldName) {
    const TColor hot = static_cast<TColor>(provider_.FillColor(u"Header", HP_HEADERITEM, HIS_HOT));
    const std::vector<TColor> pixels = ScreenPixels(view_->Site(), HeaderBounds(AFieldName));
    return static_cast<int>(std::count(pixels.begin(), pixels.end(), hot));
  }

  TestThemeProvider provider_;
  std::unique_ptr<ScopedThemeProvider> native_;
};

TEST_F(CxGridDisabledKeepsNoHotHeaderTest, TheHotHeaderCoolsWhenTheGridIsDisabled) {
  native_ = std::make_unique<ScopedThemeProvider>(&provider_);
  dxCloseAllThemes();
  grid_->LookAndFeel()->SetNativeStyle(true);
  Pump();
  const RECT surname = HeaderBounds(u"SURNAME");
  MoveTo(view_->Site(), surname.left + 10, MiddleY(surname));
  ASSERT_EQ(HeaderCell(u"SURNAME")->State(), gcsSelected);
  ASSERT_GT(HotPixels(u"SURNAME"), 0);

  grid_->SetEnabled(false);
  Advance(30);
  EXPECT_EQ(HeaderCell(u"SURNAME")->State(), gcsNone);
  EXPECT_EQ(HotPixels(u"SURNAME"), 0);

  // Enabled again with the pointer elsewhere: nothing is hot.
  MoveTo(form_, form_->ClientWidth() - 5, form_->ClientHeight() - 5);
  grid_->SetEnabled(true);
  Advance(30);
  EXPECT_EQ(HotPixels(u"SURNAME"), 0);
  // And the header lights up again under the pointer.
  MoveTo(view_->Site(), surname.left + 12, MiddleY(surname));
  EXPECT_EQ(HeaderCell(u"SURNAME")->State(), gcsSelected);
}

}  // namespace
