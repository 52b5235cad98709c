// A group switched off while one of its items is the selected entry of an open menu: neither
// Enter nor a click runs it, and switched on again it runs.
#include <gtest/gtest.h>

#include "dx/bars/dxBarGroup.h"
#include "dx/bars/dxBarSubItem.h"
#include "dx/bars/dxBarSubItemControl.h"
#include "dx/bars/tests/ShownToolbarFixture.h"

namespace group_switched_under_an_open_menu {

class DxBarGroupSwitchedUnderAnOpenMenuTest : public ShownToolbarTest {
 protected:
  void SetUp() override {
    ShownToolbarTest::SetUp();
    file = AddItem<TdxBarSubItem>(u"&File");
    open = AddItem<TdxBarButton>(file->ItemLinks(), u"&Open");
    open->OnClick = [this](TObject*) { ++opened; };
    group = new TdxBarGroup(form);
    group->SetParentComponent(manager);
    group->Add(open);
    Pump();
  }
  bool FileOpen() const {
    auto* control = static_cast<TdxBarSubItemControl*>(file->Links(0)->Control());
    return control && control->IsOpen();
  }
  void OpenFileAndSelectOpen() {
    ClickAt(Centre(file->Links(0)));
    ASSERT_TRUE(FileOpen());
    Key(VK_DOWN);
  }

  TdxBarSubItem* file = nullptr;
  TdxBarButton* open = nullptr;
  TdxBarGroup* group = nullptr;
  int opened = 0;
};

TEST_F(DxBarGroupSwitchedUnderAnOpenMenuTest, ADisabledSelectionRunsNothing) {
  OpenFileAndSelectOpen();
  group->SetEnabled(false);
  Pump();
  Key(VK_RETURN);
  EXPECT_EQ(opened, 0);
  if (FileOpen()) {
    ClickAt(Centre(open->Links(0)));
    EXPECT_EQ(opened, 0) << "clicked while disabled";
  }
  Key(VK_ESCAPE);
  Key(VK_ESCAPE);

  group->SetEnabled(true);
  Pump();
  OpenFileAndSelectOpen();
  Key(VK_RETURN);
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(exceptions.empty());
}

}  // namespace group_switched_under_an_open_menu
