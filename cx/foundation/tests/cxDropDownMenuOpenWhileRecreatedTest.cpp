// A drop-down button whose window is made anew while its menu is open: the system's visual style
// arriving, its look or its paint mode changed from a timer while the menu runs. Once the menu is
// closed the button must be out of its menu state and look like a twin made with the new settings.
#include <functional>
#include <optional>
#include <vector>

#include "cx/foundation/cxButtons.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "cx/foundation/tests/cxWindowPixels.h"
#include "platform/forms/Menus.h"
#include "platform/gdi/testing/TestThemeProvider.h"

namespace dropdown_recreated {

struct TChange {
  const char* Name;
  std::function<void(TcxButton*)> Apply;
  bool Themed;
};

const std::vector<TChange>& Changes() {
  static const std::vector<TChange> changes = {
      {"visual style installed", [](TcxButton*) {}, true},
      {"native style switched on", [](TcxButton* B) { B->LookAndFeel()->SetNativeStyle(true); }, true},
      {"kind changed", [](TcxButton* B) { B->LookAndFeel()->SetKind(lfFlat); }, false},
      {"paint mode changed", [](TcxButton* B) { B->SetUseSystemPaint(true); }, false},
  };
  return changes;
}

class DropDownMenuOpenWhileRecreated : public CxControlsTest, public testing::WithParamInterface<size_t> {
 protected:
  TestThemeProvider theme_;
  std::optional<ScopedThemeProvider> themed_;

  TcxButton* MakeButton(TForm* AForm, int ALeft) {
    TcxButton* button = Add<TcxButton>(AForm, ALeft, 20, 120, 30);
    button->SetUseSystemPaint(false);
    button->SetTabStop(false);
    button->SetKind(cxbkDropDownButton);
    button->LookAndFeel()->SetKind(lfStandard);
    button->SetCaption(u"Экспорт");
    return button;
  }
};

TEST_P(DropDownMenuOpenWhileRecreated, EndsItsMenuStateAndLooksAsATwin) {
  const TChange& change = Changes()[GetParam()];
  SCOPED_TRACE(change.Name);
  TForm* form = MakeForm(100, 100, 350, 200);
  TcxButton* button = MakeButton(form, 20);
  auto* menu = new TPopupMenu(form);
  auto* item = new TMenuItem(menu);
  item->SetCaption(u"В книгу");
  menu->Items()->Add(item);
  button->SetDropDownMenu(menu);
  form->Show();
  Pump();

  ScriptModalLoop({{20,
                    [&] {
                      if (change.Themed) themed_.emplace(&theme_);
                      change.Apply(button);
                    }},
                   {40, [] { SimulateKeyPress(VK_ESCAPE, 0); }}});
  Click(button, 120 - 7, 15);
  Pump();
  EndScript();
  SetFocus(form->Handle());
  SimulateMouseMove(POINT{1020, 760});
  Advance(100);
  EXPECT_FALSE(button->MenuShowing());
  EXPECT_FALSE(button->DropDownPending());
  EXPECT_FALSE(button->Hot()) << "hot after the cursor left";

  TcxButton* twin = MakeButton(form, 180);
  change.Apply(twin);
  Pump();
  EXPECT_EQ(cxWindowPixels(button), cxWindowPixels(twin));
}

INSTANTIATE_TEST_SUITE_P(EachChange, DropDownMenuOpenWhileRecreated, testing::Range<size_t>(0, 4));

}  // namespace dropdown_recreated
