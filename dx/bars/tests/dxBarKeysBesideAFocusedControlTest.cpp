// Keys of the bars while the focus is in an ordinary control of the form, and keyboard navigation
// in a toolbar docked at the side.
#include <gtest/gtest.h>

#include <vector>

#include "dx/bars/dxBarServices.h"
#include "dx/bars/dxBarSubItem.h"
#include "dx/bars/tests/dxBarMainMenuTestSupport.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"
#include "platform/forms/StdCtrls.h"

namespace {

class DxBarKeysBesideAFocusedControlTest : public DxBarUiTest {
 protected:
  void SetUp() override {
    DxBarUiTest::SetUp();
    menuBar = MakeTopBar(u"Menu", 0, true);
    file = AddMenuEntry(menuBar, form, u"&File", {u"Open"});
    menuBar->SetVisible(true);
    edit = new TEdit(form);
    edit->SetParent(form);
    edit->SetBounds(150, 150, 150, 24);
    edit->OnKeyDown = [this](TObject*, WORD& Key, TShiftState) { editKeys.push_back(Key); };
    edit->OnKeyUp = [this](TObject*, WORD& Key, TShiftState) { editKeys.push_back(Key | 0x10000); };
    Pump();
    edit->SetFocus();
    Pump();
  }
  TdxBar* menuBar = nullptr;
  TdxBarSubItem* file = nullptr;
  TEdit* edit = nullptr;
  std::vector<unsigned> editKeys;
};

// Alt alone takes the keys to the menu bar; what is pressed there, and the release of the Escape
// that ends it, never reach the focused edit, which types again afterwards.
TEST_F(DxBarKeysBesideAFocusedControlTest, MenuModeKeysNeverReachTheFocusedEdit) {
  Type(u"ab");
  editKeys.clear();
  Key(VK_MENU);
  ASSERT_EQ(ActiveBarControl(), menuBar->Control());
  Key('X');  // no caption has it
  Key(VK_RIGHT);
  Key(VK_ESCAPE);
  EXPECT_EQ(ActiveBarControl(), nullptr);
  for (unsigned k : editKeys) EXPECT_NE(k & 0xFFFF, static_cast<unsigned>(VK_ESCAPE)) << "key " << k;
  for (unsigned k : editKeys) EXPECT_NE(k & 0xFFFF, static_cast<unsigned>('X')) << "key " << k;
  EXPECT_EQ(edit->Text(), u"ab");
  Type(u"c");
  EXPECT_EQ(edit->Text(), u"abc");
  // An Escape that closes an open menu is swallowed whole too.
  ClickAt(CentreOf(ScreenRectOf(menuBar->ItemLinks()->Items(0))));
  ASSERT_NE(file->ItemLinks()->BarControl(), nullptr);
  editKeys.clear();
  Key(VK_ESCAPE);
  Key(VK_ESCAPE);
  for (unsigned k : editKeys) EXPECT_NE(k & 0xFFFF, static_cast<unsigned>(VK_ESCAPE)) << "key " << k;
}

// In a toolbar docked at the left Down and Up step through the links, and Right opens the
// selected sub item's menu; an accelerator two links share only selects.
TEST_F(DxBarKeysBesideAFocusedControlTest, AToolbarAtTheSideStepsWithDownAndUpAndOpensWithRight) {
  TdxBar* side = manager->Bars()->Add();
  side->SetCaption(u"Side");
  side->SetDockingStyle(dsLeft);
  std::vector<String> clicked;
  for (const char16_t* caption : {u"&Alpha", u"&Another"}) {
    TdxBarButton* button = AddButton(side, caption);
    button->OnClick = [&clicked, button](TObject*) { clicked.push_back(button->Caption()); };
  }
  TdxBarSubItem* more = AddMenuEntry(side, form, u"&More", {u"Deep"});
  side->SetVisible(true);
  Pump();
  Key('A', 4);
  ASSERT_EQ(ActiveBarControl(), side->Control());
  EXPECT_EQ(side->Control()->SelectedControl(), side->ItemLinks()->Items(0)->Control());
  Key(VK_DOWN);
  EXPECT_EQ(side->Control()->SelectedControl(), side->ItemLinks()->Items(1)->Control());
  Key(VK_DOWN);
  EXPECT_EQ(side->Control()->SelectedControl(), side->ItemLinks()->Items(2)->Control());
  Key(VK_RIGHT);
  ASSERT_NE(more->ItemLinks()->BarControl(), nullptr);
  EXPECT_TRUE(IsWindowVisible(more->ItemLinks()->BarControl()->Handle()));
  Key(VK_ESCAPE);
  EXPECT_EQ(more->ItemLinks()->BarControl(), nullptr);
  Key(VK_UP);
  EXPECT_EQ(side->Control()->SelectedControl(), side->ItemLinks()->Items(1)->Control());
  Key(VK_RETURN);
  EXPECT_EQ(clicked, (std::vector<String>{u"&Another"}));
  EXPECT_EQ(ActiveBarControl(), nullptr);
  EXPECT_EQ(edit->Text(), u"");
}


// A caption whose accelerator is an emoji accelerates no key and leaves the other accelerators of
// the bar unique; typing in the edit still types.
TEST_F(DxBarKeysBesideAFocusedControlTest, AnEmojiAcceleratorTakesNoKeyFromTheOthers) {
  std::vector<String> clicked;
  for (const char16_t* caption : {u"&\U0001F600 Smile", u"&Open", u"S&\u0435\u0308lect"}) {
    TdxBarButton* button = AddButton(menuBar, caption);
    button->OnClick = [&clicked, button](TObject*) { clicked.push_back(button->Caption()); };
  }
  Pump();
  Key('O', 4);
  EXPECT_EQ(clicked, (std::vector<String>{u"&Open"}));
  Key('S', 4);  // no caption is accelerated by S
  Key(VK_ESCAPE);
  EXPECT_EQ(clicked.size(), 1u);
  EXPECT_EQ(ActiveBarControl(), nullptr);
  edit->SetFocus();
  Type(u"s\U0001F600");
  EXPECT_EQ(edit->Text(), u"s\U0001F600");
  EXPECT_TRUE(exceptions.empty());
}

}  // namespace
