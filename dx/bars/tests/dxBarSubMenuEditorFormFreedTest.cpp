// The form of the manager freed while the sub-menu editor shows its links' menu.
#include <gtest/gtest.h>

#include "dx/bars/dxBarCustomizingForm.h"
#include "dx/bars/dxBarSubMenuEditor.h"
#include "dx/bars/tests/dxBarMainMenuTestSupport.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"

namespace sub_menu_editor_form_freed {

// Opens the sub-menu editor on the links of a File entry in a main menu, then deletes the form
// while that editor is up. The test passes when neither the editor nor a customizing form remains
// after the messages are pumped. Teardown frees the editor first and then goes by the form
// pointer.
class DxBarSubMenuEditorFormFreedTest : public DxBarUiTest {
 protected:
  void SetUp() override {
    DxBarUiTest::SetUp();
    TdxBar* bar = MakeTopBar(u"Menu", 0, /*MainMenu=*/true);
    file = AddMenuEntry(bar, form, u"File", {u"Open", u"Save", u"Close"});
    bar->SetVisible(true);
    Pump();
  }
  void TearDown() override {
    FreeSubMenuEditor();
    if (form && manager->IsCustomizing()) manager->SetCustomizing(false);
    Pump();
    DxBarUiTest::TearDown();
  }
  TdxBarSubItem* file = nullptr;
};

TEST_F(DxBarSubMenuEditorFormFreedTest, TheFormFreedWithTheEditorOpenLeavesNothingBehind) {
  ShowSubMenuEditor(file->ItemLinks());
  Pump();
  ASSERT_TRUE(GetSubMenuEditor());
  delete form;
  // TearDown asks the manager about customizing only while this pointer is set.
  form = nullptr;
  Pump();
  EXPECT_EQ(GetSubMenuEditor(), nullptr);
  EXPECT_EQ(GetCustomizingForm(), nullptr);
}

}  // namespace sub_menu_editor_form_freed
