// A button lit under the pointer whose form is hidden while lit: shown again with the pointer
// elsewhere, it is not lit.
#include <gtest/gtest.h>

#include "cx/foundation/cxButtons.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "cx/foundation/tests/cxSettingAfterShowCheck.h"

namespace cx_button_hot_hidden {

using CxButtonHotWhileFormHidden = CxShownFormTest;

TEST_F(CxButtonHotWhileFormHidden, FormShownAgainWithThePointerElsewhereLeavesItUnlit) {
  auto* b = Add<TcxButton>(form_, 10, 10, 120, 40);
  auto* twin = Add<TcxButton>(form_, 10, 60, 120, 40);
  b->SetCaption(u"Go");
  twin->SetCaption(u"Go");
  Pump();
  MoveTo(b, 60, 20);
  ASSERT_TRUE(b->Hot());
  form_->Hide();
  Pump();
  SimulateMouseMove(POINT{1000, 700});  // the pointer moves off while the form is away
  Advance(300);
  form_->Show();
  Pump();
  ::SetFocus(form_->Handle());
  Advance(300);
  EXPECT_FALSE(b->Hot());
  EXPECT_EQ(setting_after_show::ShownPixels(b), setting_after_show::ShownPixels(twin));
}

}  // namespace cx_button_hot_hidden
