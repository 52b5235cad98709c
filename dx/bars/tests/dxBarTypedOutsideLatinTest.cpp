// Text outside Latin typed into a toolbar's edit item and into the toolbar-name dialog: Cyrillic
// through the Russian layout, an emoji that Backspace takes whole, kept as typed.
#include "dx/bars/dxBarEdit.h"
#include "dx/bars/dxBarNameEditor.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"

namespace {

class DxBarTypedOutsideLatinTest : public DxBarUiTest {
 protected:
  void TearDown() override {
    ActivateKeyboardLayout(HKL_US, 0);
    DxBarUiTest::TearDown();
  }
  // Typed with the Russian layout: "Цех", a blank, an emoji Backspaced away, then "ё".
  static void QueueTyping() {
    ActivateKeyboardLayout(HKL_RUSSIAN, 0);
    SimulateText(u"Цех \U0001F600");
    SimulateKeyPress(VK_BACK);
    SimulateText(u"ё");
  }
};

TEST_F(DxBarTypedOutsideLatinTest, AnEditItemTakesCyrillicTypedOnTheRussianLayout) {
  TdxBar* bar = MakeFloatingBar(150, 150, {});
  auto* edit = new TdxBarEdit(form);
  edit->SetCaption(u"Shop");
  edit->SetCategory(0);
  edit->SetWidth(160);
  bar->ItemLinks()->Add()->SetItem(edit);
  Pump();
  ClickAt(CentreOf(ScreenRectOf(bar->ItemLinks()->Items(0))));
  QueueTyping();
  Pump();
  EXPECT_EQ(String(u"Цех ё"), edit->CurText());
  Key(VK_RETURN);
  EXPECT_EQ(String(u"Цех ё"), edit->Text());
  // Typed again and left with Escape: the committed text stays.
  ClickAt(CentreOf(ScreenRectOf(bar->ItemLinks()->Items(0))));
  Type(u"Склад");
  EXPECT_EQ(String(u"Склад"), edit->CurText());
  Key(VK_ESCAPE);
  EXPECT_EQ(String(u"Цех ё"), edit->Text());
  EXPECT_TRUE(exceptions.empty());
}

TEST_F(DxBarTypedOutsideLatinTest, TheToolbarNameDialogReturnsTheCyrillicNameTyped) {
  String name = u"Custom 1";
  SimulateKeyPress(VK_HOME);
  SimulateKeyPress(VK_END, 1);
  QueueTyping();
  SimulateKeyPress(VK_RETURN);
  EXPECT_TRUE(ExecuteNameEditor(name, nkToolbar, nmNew, nullptr, manager));
  EXPECT_EQ(String(u"Цех ё"), name);
  Pump();
  FlushSimulatedInput();
}

}  // namespace
