// The bars' keys with the Russian keyboard layout active: Alt with the key that types a Cyrillic
// accelerator opens that entry, a Latin accelerator is not reached by the key that types a Cyrillic
// letter there, and short cuts keep to their keys whatever the layout types.
#include <gtest/gtest.h>

#include <vector>

#include "dx/bars/dxBarServices.h"
#include "dx/bars/dxBarSubItem.h"
#include "dx/bars/tests/dxBarMainMenuTestSupport.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/win/Input.h"

namespace {

class DxBarRussianLayoutKeysTest : public DxBarUiTest {
 protected:
  void SetUp() override {
    DxBarUiTest::SetUp();
    menuBar = MakeTopBar(u"Menu", 0, true);
    file = AddMenuEntry(menuBar, form, u"&\u0424\u0430\u0439\u043B", {u"Open"});  // &Файл: the A key
    view = AddMenuEntry(menuBar, form, u"&View", {u"Zoom"});                        // V types м
    menuBar->SetVisible(true);
    tools = MakeTopBar(u"Tools", 1);
    save = AddButton(tools, u"Save");
    save->SetShortCut(ShortCut('S', TShiftState{ssCtrl}));
    save->OnClick = [this](TObject*) { ++saves; };
    tools->SetVisible(true);
    SetForegroundWindow(form->Handle());
    Pump();
  }
  TdxBar *menuBar = nullptr, *tools = nullptr;
  TdxBarSubItem *file = nullptr, *view = nullptr;
  TdxBarButton* save = nullptr;
  int saves = 0;
};

TEST_F(DxBarRussianLayoutKeysTest, AcceleratorsFollowTheLayoutAndShortCutsTheKeys) {
  const HKL previous = GetKeyboardLayout(0);
  TScopeExit restore([previous] { ActivateKeyboardLayout(previous, 0); });
  ActivateKeyboardLayout(HKL_RUSSIAN, 0);

  Key('V', 4);
  EXPECT_EQ(view->ItemLinks()->BarControl(), nullptr) << "V types a Cyrillic letter here";
  Key(VK_ESCAPE);
  Key(VK_ESCAPE);
  Key('A', 4);
  ASSERT_NE(file->ItemLinks()->BarControl(), nullptr) << "the A key types the accelerator";
  Key(VK_ESCAPE);
  Key(VK_ESCAPE);
  EXPECT_EQ(ActiveBarControl(), nullptr);

  Key('S', 2);
  EXPECT_EQ(saves, 1) << "Ctrl+S on the key that types a Cyrillic letter";

  ActivateKeyboardLayout(HKL_US, 0);
  Key('A', 4);
  EXPECT_EQ(file->ItemLinks()->BarControl(), nullptr) << "the US layout types a Latin a there";
  Key(VK_ESCAPE);
  Key(VK_ESCAPE);
  Key('V', 4);
  EXPECT_NE(view->ItemLinks()->BarControl(), nullptr);
}

}  // namespace
