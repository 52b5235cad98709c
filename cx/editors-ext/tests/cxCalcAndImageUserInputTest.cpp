// The calculator edit worked through its open calculator with the keyboard, and the image editor's
// read-only state against the clipboard and erasing keys.
#include <gtest/gtest.h>

#include "cx/editors-ext/cxCalc.h"
#include "cx/editors-ext/cxImage.h"
#include "cx/editors/cxEditPopupWindow.h"
#include "cx/editors/tests/cxPlacedEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/forms/Clipboard.h"
#include "platform/forms/Graphic.h"
#include "platform/forms/Picture.h"

namespace cx_calc_and_image_user_input_test {

// Works a calculator edit and an image editor through simulated keys and checks the text, value
// and picture they end up with. The constants are modifier bits passed to Key along with a key
// code. The calculator test follows one sum from opening the pad to the stored value; the image
// test tries each erasing, cutting and pasting key while read-only, then one of them when
// editable, to show that the keys do reach the control.
constexpr UINT kShift = 1, kCtrl = 2;

class CalcAndImageUserInput : public CxControlsTest {};

TEST_F(CalcAndImageUserInput, CalculatorOpenedByF4ComputesTypedSumAndEnterTakesIt) {
  auto* form = MakeForm();
  auto* calc = Add<TcxCalcEdit>(form, 10, 10, 160, 24);
  ShowFocused(form, calc);
  Key(VK_F4);
  ASSERT_TRUE(calc->PopupWindow() && IsWindowVisible(calc->PopupWindow()->Handle()));
  SimulateText(u"12+30");
  Pump();
  Key(VK_RETURN);  // "=" in the calculator
  EXPECT_EQ(calc->Text(), u"42");
  // Enter may only compute the sum or close the calculator as well. The second Enter is sent only
  // if the window is still up, so it does not go to the edit.
  if (IsWindowVisible(calc->PopupWindow()->Handle())) Key(VK_RETURN);
  EXPECT_FALSE(IsWindowVisible(calc->PopupWindow()->Handle()));
  Key(VK_TAB);
  EXPECT_DOUBLE_EQ(calc->Value(), 42);
}

TEST_F(CalcAndImageUserInput, ReadOnlyImageRefusesClipboardAndErasingKeys) {
  // Read-only is set once before the form is shown and once on the shown, focused image, as the
  // state has to hold either way.
  for (bool afterShow : {false, true}) {
    SCOPED_TRACE(afterShow);
    auto* form = MakeForm();
    auto* image = Add<TcxImage>(form, 10, 10, 120, 120);
    TBitmap bitmap;
    bitmap.SetSize(16, 8);
    image->Picture()->Assign(&bitmap);
    if (!afterShow) image->ActiveProperties()->SetReadOnly(true);
    ShowFocused(form, image);
    ASSERT_TRUE(image->Focused());
    if (afterShow) image->ActiveProperties()->SetReadOnly(true);
    TBitmap other;
    // The sizes tell the pictures apart: a paste that got through would leave a width of 4 in
    // place of 16, while a cut or delete would leave no graphic, which is asserted before the
    // width is read.
    other.SetSize(4, 4);
    Clipboard()->Assign(&other);
    for (auto [vk, mods] : std::initializer_list<std::pair<UINT, UINT>>{
             {'X', kCtrl}, {VK_DELETE, kShift}, {VK_DELETE, 0}, {VK_BACK, 0}, {'V', kCtrl}, {VK_INSERT, kShift}}) {
      Key(vk, mods);
      ASSERT_NE(image->Picture()->Graphic(), nullptr) << vk << "/" << mods;
      EXPECT_EQ(image->Picture()->Graphic()->Width(), 16) << vk << "/" << mods;
    }
    // The same keys on an editable image do change it.
    image->ActiveProperties()->SetReadOnly(false);
    Key(VK_DELETE, kShift);
    EXPECT_TRUE(!image->Picture()->Graphic() || image->Picture()->Graphic()->Empty());
    // Each pass removes its form, so the next starts with a form and focus of its own.
    delete form;
    Forget(form);
    Pump();
  }
}

}  // namespace cx_calc_and_image_user_input_test
