// A check box whose style is reset to its defaults takes its parent's colour again, as a new one does.
#include <gtest/gtest.h>

#include "cx/editors/cxCheckBox.h"
#include "cx/editors/tests/ShownEditForm.h"

namespace {

class CxCheckBoxStyleReset : public ShownEditForm {
 protected:
  // A pixel of the background beside the caption.
  static COLORREF Background(TcxCheckBox* ABox) {
    return Pixels(ABox)[5 * ABox->ClientWidth() + ABox->ClientWidth() - 5];
  }
};

TEST_F(CxCheckBoxStyleReset, TheResetCheckBoxFollowsItsParentsColour) {
  Form()->SetColor(clLime);
  auto* box = Place<TcxCheckBox>(10, 10);
  box->Style()->SetColor(clRed);
  Settle();
  ASSERT_EQ(Background(box), ColorToRGB(clRed));

  box->Style()->RestoreDefaults();
  Settle();
  EXPECT_TRUE(box->ParentColor());
  EXPECT_EQ(Background(box), ColorToRGB(clLime));

  Form()->SetColor(clAqua);
  Settle();
  EXPECT_EQ(Background(box), ColorToRGB(clAqua));
}

}  // namespace
