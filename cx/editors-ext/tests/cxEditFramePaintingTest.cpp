// An edit's border and button styles given after Show draw as when given before it.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "cx/editors-ext/cxButtonEdit.h"
#include "cx/editors/cxEditStyle.h"
#include "cx/editors-ext/tests/cxShownSettingFixture.h"
#include "platform/forms/Colors.h"

namespace cx_edit_frame_painting_test {

// Builds the same button edit twice, applies one setting before Show in one run and after Show in
// the other, and compares the screen pixels of both. A difference means that the late change did
// not fully reach the layout or the drawing. The yellow form and the white edit keep the two areas
// apart in the picture.
class EditFramePainting : public CxShownSettingTest {
 protected:
  static constexpr int kWidth = 160, kHeight = 24;

  // The screen around a button edit (a margin of 4 pixels), ASet run before or after Show.
  std::vector<TColor> Shown(const std::function<void(TcxButtonEdit*)>& ASet, bool AAfterShow) {
    const std::function<TcxButtonEdit*(TForm*)> make = [](TForm* AForm) {
      AForm->SetColor(clYellow);
      auto* edit = Add<TcxButtonEdit>(AForm, 10, 10, kWidth, kHeight);
      edit->Style()->SetColor(clWhite);
      return edit;
    };
    // With the edit at 10, 10 and 160 by 24 in size, the captured area runs from 6, 6 to 174, 38,
    // so a frame drawn outside the bounds is compared too.
    return ShownWith(make, ASet, AAfterShow, RECT{6, 6, 14 + kWidth, 14 + kHeight});
  }
};

TEST_F(EditFramePainting, EachBorderAndButtonStyleGivenAfterShowDrawsAsGivenBeforeShow) {
  struct Case {
    const char* name;
    std::function<void(TcxButtonEdit*)> set;
  };
  std::vector<Case> cases = {
      {"border colour",
       [](TcxButtonEdit* e) {
         e->Style()->SetBorderStyle(ebsSingle);
         e->Style()->SetBorderColor(clRed);
       }},
      {"ultra-flat look", [](TcxButtonEdit* e) { e->Style()->LookAndFeel()->SetKind(lfUltraFlat); }},
  };
  // Each lambda captures the style by value, because it runs after the loop variable is gone.
  for (TcxEditBorderStyle border : {ebsNone, ebsSingle, ebsThick, ebsFlat, ebsUltraFlat})
    cases.push_back({"border", [border](TcxButtonEdit* e) { e->Style()->SetBorderStyle(border); }});
  for (TcxEditButtonStyle button : {bts3D, btsFlat, btsSimple, btsHotFlat, btsUltraFlat})
    cases.push_back({"button", [button](TcxButtonEdit* e) { e->Style()->SetButtonStyle(button); }});
  int index = 0;
  for (const Case& c : cases) {
    // The names "border" and "button" repeat, so the index tells the cases apart: 2 to 6 are
    // borders, 7 to 11 buttons.
    SCOPED_TRACE(testing::Message() << c.name << " #" << index++);
    EXPECT_EQ(Shown(c.set, true), Shown(c.set, false));
  }
}

}  // namespace cx_edit_frame_painting_test
