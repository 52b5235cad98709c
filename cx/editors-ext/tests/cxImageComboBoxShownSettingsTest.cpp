// The image combo box's drawing settings given to a shown edit, focused or not, draw what the same
// settings given before Show draw, and each of them changes what the edit shows.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "cx/editors-ext/cxImageComboBox.h"
#include "cx/editors-ext/tests/cxSolidImages.h"
#include "cx/editors-ext/tests/cxShownSettingFixture.h"
#include "platform/forms/Colors.h"
#include "platform/forms/StdCtrls.h"

namespace cx_image_combo_shown_settings_test {

// Draws a combo box on a form and compares the colours of its screen area across three runs: no
// setting, the setting made before Show, and the same setting made after it. Shown() hands the
// base fixture callbacks that build the form and place the focus, and gets the colours back. The
// callbacks share two local pointers, so the form has to be built before the focus is placed. The
// fixture owns the image list, and the edits get only a raw pointer to it.
class ImageComboShownSettings : public CxShownSettingTest {
 protected:
  static constexpr int kWidth = 180, kHeight = 22;

  void SetUp() override {
    CxShownSettingTest::SetUp();
    images_ = SolidImages({clRed, clGreen, clBlue});
  }
  void TearDown() override {
    // The base fixture is torn down while the image list is still alive, since the edits hold only
    // a raw pointer to it.
    CxShownSettingTest::TearDown();
    images_.reset();
  }

  // The edit's screen with value 1 (item "one", red), ASet run before or after Show; AFocused puts
  // the focus on the edit, else on an edit beside it.
  std::vector<TColor> Shown(const std::function<void(TcxImageComboBox*)>& ASet, bool AAfterShow, bool AFocused) {
    // make fills in both pointers and focus reads them. They are captured by reference, so the
    // callbacks are valid only until Shown returns.
    TcxImageComboBox* edit = nullptr;
    TEdit* other = nullptr;
    const std::function<TcxImageComboBox*(TForm*)> make = [&](TForm* AForm) {
      edit = Add<TcxImageComboBox>(AForm, 10, 10, kWidth, kHeight);
      // At y 60 this edit lies below the captured rows 10 to 32, so its caret does not get into
      // the colours.
      other = Add<TEdit>(AForm, 10, 60, 100, 22);
      edit->Style()->SetColor(clWhite);
      edit->Properties()->SetImages(images_.get());
      // The items use images 0 and 1. Blue, index 2, is left for the cases, so that it differs
      // from the plain picture.
      edit->Properties()->Items()->Add(u"one", 1, 0);
      edit->Properties()->Items()->Add(u"two", 2, 1);
      edit->SetEditValue(1);
      return edit;
    };
    const std::function<void()> focus = [&] {
      if (AFocused)
        edit->SetFocus();
      else
        other->SetFocus();
    };
    return ShownWith(make, ASet, AAfterShow, RECT{10, 10, 10 + kWidth, 10 + kHeight}, focus);
  }

  std::unique_ptr<TCustomImageList> images_;
};

TEST_F(ImageComboShownSettings, EachDrawingSettingGivenAfterShowDrawsAsGivenBeforeShow) {
  struct Case {
    const char* name;
    std::function<void(TcxImageComboBox*)> set;
  };
  const std::vector<Case> cases = {
      {"image on the right", [](TcxImageComboBox* e) { e->Properties()->SetImageAlign(iaRight); }},
      {"no descriptions", [](TcxImageComboBox* e) { e->Properties()->SetShowDescriptions(false); }},
      {"no images", [](TcxImageComboBox* e) { e->Properties()->SetImages(nullptr); }},
      {"item's image", [](TcxImageComboBox* e) { e->Properties()->Items()->Item(0)->SetImageIndex(2); }},
      {"item's description", [](TcxImageComboBox* e) { e->Properties()->Items()->Item(0)->SetDescription(u"W"); }},
      {"item's value taken away", [](TcxImageComboBox* e) { e->Properties()->Items()->Item(0)->SetValue(7); }},
      {"defaults for a value without item",
       [](TcxImageComboBox* e) {
         // Value 1 matches item 0, so the defaults stay hidden until that item is deleted. After
         // that, blue and "none" appear.
         e->Properties()->SetDefaultImageIndex(2);
         e->Properties()->SetDefaultDescription(u"none");
         e->Properties()->Items()->Delete(0);
       }},
  };
  const std::function<void(TcxImageComboBox*)> nothing = [](TcxImageComboBox*) {};
  for (bool focused : {false, true}) {
    // The plain picture is taken anew for each focus state, so a difference from it comes from the
    // setting and not from the focus.
    const std::vector<TColor> plain = Shown(nothing, false, focused);
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.name << (focused ? ", focused" : ", unfocused"));
      const std::vector<TColor> before = Shown(c.set, false, focused);
      // Without this check, a setting that is ignored both before and after Show would still pass
      // the comparison below.
      EXPECT_NE(before, plain) << "the setting draws";
      EXPECT_EQ(Shown(c.set, true, focused), before);
    }
  }
}

}  // namespace cx_image_combo_shown_settings_test
