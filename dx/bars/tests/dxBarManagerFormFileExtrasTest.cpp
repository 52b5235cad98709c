// What the manager adds to its form file besides its properties (the built-in docks' sizes), and
// the renaming of its items when it is renamed in the designer.
#include <regex>
#include <string>

#include "dx/bars/dxBarDockControl.h"
#include "dx/bars/tests/dxBarFormText.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"

namespace {

using DxBarManagerFormFileExtrasTest = DxBarUiTest;

// The four numbers are matched by their place in the text: the widths of the left and right docks,
// then the heights of the top and bottom ones.
TEST_F(DxBarManagerFormFileExtrasTest, TheDockSizesAreWrittenLeftRightTopBottom) {
  form->SetName(u"CardsForm");
  manager->SetName(u"BarManager1");
  for (TdxBarDockingStyle side : {dsLeft, dsTop}) {
    TdxBar* bar = manager->Bars()->Add();
    bar->SetCaption(side == dsLeft ? u"Left" : u"Top");
    bar->SetDockingStyle(side);
    AddButton(bar, u"Open");
    bar->SetVisible(true);
  }
  Pump();
  const int left = manager->Bars()->DockControls(dsLeft)->Width();
  const int top = manager->Bars()->DockControls(dsTop)->Height();
  ASSERT_GT(left, 0);
  ASSERT_GT(top, 0);
  // Two equal sizes would let a swapped order pass unnoticed.
  ASSERT_NE(left, top);

  const std::string text = StringToUtf8(FormText(form));
  std::smatch m;
  ASSERT_TRUE(std::regex_search(text, m, std::regex(R"(DockControlHeights = \(\s*(-?\d+)\s+(-?\d+)\s+(-?\d+)\s+(-?\d+)\s*\))")))
      << text;
  EXPECT_EQ(std::stoi(m[1]), left);
  // No bar is docked at the right or the bottom, and an empty dock is written as 0.
  EXPECT_EQ(std::stoi(m[2]), 0);
  EXPECT_EQ(std::stoi(m[3]), top);
  EXPECT_EQ(std::stoi(m[4]), 0);
}

TEST_F(DxBarManagerFormFileExtrasTest, ARenameSkipsAnItemWhoseNewNameIsTakenAndRenamesTheRest) {
  manager->SetName(u"BarMgr");
  // The form owns each button, so all of them share one set of names with the manager.
  auto named = [this](const char16_t* Name) {
    auto* button = new TdxBarButton(form);
    button->SetName(Name);
    return button;
  };
  TdxBarButton* open = named(u"BarMgrOpen");
  TdxBarButton* save = named(u"barmgrSave");
  TdxBarButton* other = named(u"OtherBarMgr");
  named(u"ToolsOpen");  // takes the name BarMgrOpen would get
  // Items follow the manager's name only while designing, so the state is on just for the rename.
  manager->SetDesigning(true, false);
  manager->SetName(u"Tools");
  manager->SetDesigning(false, false);

  EXPECT_EQ(manager->Name(), u"Tools");
  // Only a leading manager name is replaced, in any case: barmgrSave becomes ToolsSave, while
  // OtherBarMgr merely ends with it and stays.
  EXPECT_EQ(open->Name(), u"BarMgrOpen");
  EXPECT_EQ(save->Name(), u"ToolsSave");
  EXPECT_EQ(other->Name(), u"OtherBarMgr");
}

}  // namespace
