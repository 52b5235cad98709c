// A drop-down button's state colours while its menu is open and after Esc closes it: the part that
// opened the menu shows the pressed look while it is open, the button shows its hot colour again once
// it is closed, and its focused colour once the pointer leaves; no click is reported.
#include <gtest/gtest.h>

#include "cx/foundation/cxButtons.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/forms/Menus.h"
#include "platform/win/Input.h"

namespace cx_button_menu_colours_test {

class ButtonMenuColours : public CxControlsTest {
 protected:
  TcxButton* MakeButton(TcxButtonKind AKind) {
    TForm* form = MakeForm();
    form->Show();
    auto* b = new TcxButton(form);
    b->SetParent(form);
    b->SetBounds(20, 20, 120, 25);
    b->SetKind(AKind);
    b->SetUseSystemPaint(false);
    b->LookAndFeel()->SetKind(lfUltraFlat);
    b->Colors()->SetNormal(clYellow);
    b->Colors()->SetHot(clLime);
    b->Colors()->SetPressed(clRed);
    b->Colors()->SetDefault(clAqua);
    auto* menu = new TPopupMenu(form);
    auto* item = new TMenuItem(menu);
    item->SetCaption(u"One");
    menu->Items()->Add(item);
    b->SetDropDownMenu(menu);
    b->OnClick = [this](TObject*) { ++clicks; };
    Pump();
    return b;
  }
  int clicks = 0;
};

struct MenuCase {
  TcxButtonKind kind;
  int mainX;         // a point on the main part
  TColor mainOpen;   // its colour while the menu is open
  int arrowX;        // a point on the arrow part (the main part for a plain drop-down)
  TColor arrowOpen;  // its colour while the menu is open
};

TEST_F(ButtonMenuColours, TheOpeningPartIsPressedWhileTheMenuIsOpenAndEscGivesTheColoursBack) {
  const MenuCase cases[] = {
      {cxbkDropDown, 6, clRed, 60, clRed},
      // The main part is drawn in the button's state, hot with the pointer over it; the arrow part
      // is framed pressed on the background of that state.
      {cxbkDropDownButton, 6, clLime, 112, clLime},
  };
  for (const MenuCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    clicks = 0;
    TcxButton* b = MakeButton(c.kind);
    ASSERT_EQ(ScreenPixel(b, c.mainX, 4), ColorToRGB(clYellow));
    MoveTo(b, c.arrowX, 12);
    ASSERT_TRUE(b->Hot());
    TColor mainWhileOpen = clNone, arrowWhileOpen = clNone;
    bool showing = false;
    ScriptModalLoop({{150,
                      [&] {
                        showing = b->MenuShowing();
                        mainWhileOpen = ScreenPixel(b, c.mainX, 4);
                        arrowWhileOpen = ScreenPixel(b, c.arrowX, 4);
                      }},
                     {200, [] { SimulateKeyPress(VK_ESCAPE); }}});
    Click(b, c.arrowX, 12);
    Pump();
    EndScript();
    EXPECT_TRUE(showing);
    EXPECT_EQ(mainWhileOpen, ColorToRGB(c.mainOpen));
    EXPECT_EQ(arrowWhileOpen, ColorToRGB(c.arrowOpen));
    EXPECT_FALSE(b->MenuShowing());
    EXPECT_FALSE(b->DropDownPending());
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(b->Hot()) << "the pointer stayed over the button";
    EXPECT_EQ(ScreenPixel(b, c.mainX, 4), ColorToRGB(clLime));
    EXPECT_EQ(ScreenPixel(b, c.arrowX, 4), ColorToRGB(clLime));
    MoveTo(b, 300, 200);
    Advance(30);  // the mouse-leave tracking notices
    EXPECT_FALSE(b->Hot());
    // The click left the focus on the button: it shows the default button's colour.
    ASSERT_TRUE(b->Focused());
    EXPECT_EQ(ScreenPixel(b, c.mainX, 4), ColorToRGB(clAqua));
    EXPECT_EQ(ScreenPixel(b, c.arrowX, 4), ColorToRGB(clAqua));
  }
}

}  // namespace cx_button_menu_colours_test
