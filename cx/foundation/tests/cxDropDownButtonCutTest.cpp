// A drop-down button's menu request cut short: the menu freed while the request waits in the queue, or the
// button freed while its menu is open; the button (or the form) keeps working afterwards.
#include "cx/foundation/cxButtons.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/forms/Menus.h"

namespace {

class DropDownButtonCut : public CxControlsTest {
 protected:
  TcxButton* MakeButton(TForm*& AForm) {
    AForm = MakeForm(100, 100, 300, 200);
    TcxButton* button = Add<TcxButton>(AForm, 20, 20, 120, 30);
    button->SetUseSystemPaint(false);
    button->SetKind(cxbkDropDown);
    AForm->Show();
    Pump();
    return button;
  }
  TPopupMenu* MakeMenu(TForm* AForm) {
    auto* menu = new TPopupMenu(AForm);
    auto* item = new TMenuItem(menu);
    item->SetCaption(S("Export"));
    menu->Items()->Add(item);
    menu->OnPopup = [this](TObject*) { ++popups; };
    return menu;
  }
  int popups = 0;
};

TEST_F(DropDownButtonCut, MenuFreedWhileItsRequestWaitsThenANewMenuOpens) {
  TForm* form = nullptr;
  TcxButton* button = MakeButton(form);
  TPopupMenu* first = MakeMenu(form);
  button->SetDropDownMenu(first);
  clock_->Advance(1000);
  SimulateClick(TSimButton::Left, At(button, 60, 15));
  delete first;  // before the queued request is taken
  ScriptModalLoop({{20, [] { SimulateKeyPress(VK_ESCAPE, 0); }}});
  Pump();
  EndScript();
  EXPECT_EQ(button->DropDownMenu(), nullptr);
  EXPECT_EQ(popups, 0);
  EXPECT_FALSE(button->MenuShowing());

  button->SetDropDownMenu(MakeMenu(form));
  ScriptModalLoop({{20, [] { SimulateKeyPress(VK_ESCAPE, 0); }}});
  Click(button, 60, 15);
  Pump();
  EndScript();
  EXPECT_EQ(popups, 1);
  EXPECT_FALSE(button->MenuShowing());
  EXPECT_FALSE(button->DropDownPending());
}

TEST_F(DropDownButtonCut, ButtonFreedWhileItsMenuIsOpen) {
  TForm* form = nullptr;
  TcxButton* button = MakeButton(form);
  button->SetDropDownMenu(MakeMenu(form));
  TcxButton* freed = button;
  ScriptModalLoop({{20, [freed] { delete freed; }}, {40, [] { SimulateKeyPress(VK_ESCAPE, 0); }}});
  Click(button, 60, 15);
  Pump();
  EndScript();
  EXPECT_EQ(popups, 1);
  EXPECT_EQ(form->ControlCount(), 0);
  Advance(100);
}

}  // namespace
