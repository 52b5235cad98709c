// A press on a radio button whose capture another window takes leaves the button neither drawn
// pressed nor checked by the later release.

#include <gtest/gtest.h>

#include "cx/editors-ext/cxRadioGroup.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/win/Focus.h"

namespace {

class CxRadioButtonPressCutShortTest : public CxControlsTest {};

TEST_F(CxRadioButtonPressCutShortTest, CaptureTakenAwayLeavesNoPressedGlyphAndNoCheck) {
  TForm* form = MakeForm();
  auto* button = Add<TcxRadioButton>(form, 20, 20, 120, 30);
  button->SetCaption(u"Option");
  auto* other = Add<TcxRadioButton>(form, 20, 80, 120, 30);
  other->SetCaption(u"Other");
  form->Show();
  Pump();

  Down(button, 8, 15);
  ASSERT_EQ(button->State(), rbsPressed);
  ReleaseCapture();
  Pump();
  EXPECT_NE(button->State(), rbsPressed);
  // The release comes elsewhere on the form.
  Up(other, 60, 15);
  MoveTo(other, 60, 15);
  EXPECT_FALSE(button->Checked());
  EXPECT_EQ(button->State(), rbsNormal);
}

}  // namespace
