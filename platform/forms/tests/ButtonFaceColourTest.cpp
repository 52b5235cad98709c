// The face of a push button, a bitmap button and a speed button: the button face on a parent of
// another colour, the button's own colour once set, pressed or not.
#include <functional>

#include "platform/display/testing/ScreenPixels.h"
#include "platform/forms/BitBtn.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/tests/FormsTestSupport.h"
#include "platform/win/Input.h"

namespace {

struct TButtonKind {
  const char* Name;
  std::function<TControl*(TWinControl* parent)> Make;
};

}  // namespace

class ButtonFaceColourTest : public FormsTest {
 protected:
  template <class TButtonClass>
  static TControl* MakeCaptionless(TWinControl* parent) {
    auto* button = Add<TButtonClass>(parent, "Button", 20, 20, 80, 30);
    button->SetCaption(u"");
    return button;
  }
  // The colour of the middle of the button's face, as the screen shows it.
  static COLORREF Middle(TControl* button) {
    Pump();
    const POINT p = button->ClientToScreen(POINT{button->Width() / 2, button->Height() / 2});
    return ReadScreenPixels(RECT{p.x, p.y, p.x + 1, p.y + 1}).front();
  }
};

TEST_F(ButtonFaceColourTest, TheFaceIsTheButtonFaceUntilTheButtonsColourIsSet) {
  const TButtonKind kinds[] = {
      {"push button", MakeCaptionless<TButton>},
      {"bitmap button", MakeCaptionless<TBitBtn>},
      {"speed button", MakeCaptionless<TSpeedButton>},
  };
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  for (const TButtonKind& kind : kinds) {
    SCOPED_TRACE(kind.Name);
    TForm* form = MakeForm(100, 100, 200, 120);
    form->SetColor(clWhite);
    TControl* button = kind.Make(form);
    form->Show();
    EXPECT_EQ(Middle(button), face) << "not the parent's colour";
    button->SetColor(clRed);
    EXPECT_EQ(Middle(button), RGB(255, 0, 0));
    // Held down, the face keeps the colour.
    SimulateMouseDown(TSimButton::Left, button->ClientToScreen(POINT{10, 10}));
    EXPECT_EQ(Middle(button), RGB(255, 0, 0));
    SimulateMouseUp(TSimButton::Left, button->ClientToScreen(POINT{10, 10}));
    Pump();
    form->Hide();
  }
}
