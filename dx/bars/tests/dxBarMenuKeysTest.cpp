// F10 and Alt accelerators against the main menu bar, with the modifiers and options that stop them.
#include <vector>

#include "dx/bars/tests/dxBarUiTestSupport.h"

class DxBarMenuKeysTest : public DxBarUiTest {
 protected:
  void SetUp() override {
    DxBarUiTest::SetUp();
    menuBar = MakeTopBar(u"Menu", 0, true);
    file = AddButton(menuBar, u"&File");
    file->OnClick = [this](TObject*) { ++fileClicks; };
    menuBar->SetVisible(true);
    // Key preview lets the form see a key before its focused control does, so formKeys can record
    // the keys that reach the form.
    form->SetKeyPreview(true);
    form->OnKeyDown = [this](TObject*, WORD& Key, TShiftState) { formKeys.push_back(Key); };
    Pump();
  }
  bool InMenuMode() const { return manager->KeyboardBarControl() != nullptr; }

  TdxBar* menuBar = nullptr;
  TdxBarButton* file = nullptr;
  int fileClicks = 0;
  std::vector<WORD> formKeys;
};

TEST_F(DxBarMenuKeysTest, F10EntersTheMenuOnlyAloneAndOnlyWhileTheOptionIsOn) {
  // The second argument of Key is a mask of held modifiers: 2 is Ctrl, and 4 in the test below is
  // Alt.
  Key(VK_F10, 2);  // Ctrl held
  EXPECT_FALSE(InMenuMode());

  Key(VK_F10);
  EXPECT_TRUE(InMenuMode());
  Key(VK_ESCAPE);
  ASSERT_FALSE(InMenuMode());

  // Drops what the earlier presses recorded, so the list can hold only the F10 pressed with the
  // option off. That key must reach the form exactly once.
  formKeys.clear();
  manager->SetUseF10ForMenu(false);
  Key(VK_F10);
  EXPECT_FALSE(InMenuMode());
  EXPECT_EQ(formKeys, std::vector<WORD>{VK_F10});
  EXPECT_EQ(fileClicks, 0);
}

TEST_F(DxBarMenuKeysTest, AnAltAcceleratorClicksAnEnabledItemAndADisabledOneIsLeftAlone) {
  Key('F', 4);
  EXPECT_EQ(fileClicks, 1);
  EXPECT_FALSE(InMenuMode());

  // With the item disabled the count must stay at the 1 reached above, and the key must not enter
  // menu mode instead.
  file->SetEnabled(false);
  Key('F', 4);
  EXPECT_EQ(fileClicks, 1);
  EXPECT_FALSE(InMenuMode());
}
