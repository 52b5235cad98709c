// With AlwaysMerge a child's commands stay merged while it is maximized and restored again and
// again: each maximizing adds only the icon entry, each restoring takes only that away.
#include <gtest/gtest.h>

#include <vector>

#include "dx/bars/tests/dxBarDemoMDIUiTest.h"
#include "dx/bars/tests/dxBarMDITestSupport.h"

namespace {

class MDIAlwaysMergeRoundsTest : public DxBarDemoMDIUiTest {
 protected:
  // The children still open go before their parent form does.
  void TearDown() override {
    while (TCustomForm* child = form ? form->ActiveMDIChild() : nullptr) delete child;
    DxBarDemoMDIUiTest::TearDown();
  }
};

TEST_F(MDIAlwaysMergeRoundsTest, CommandsAreMergedOnceWhateverTheRounds) {
  const std::vector<String> parentMenu = ShownMainMenu(manager);
  manager->SetAlwaysMerge(true);
  TdxBarsDemoChildForm* child = NewBarsDemoChildForm(u"Card");
  child->Show();
  Pump();
  std::vector<String> merged = parentMenu;
  for (const String& caption : ShownMainMenu(child->BarManager)) merged.push_back(caption);
  std::vector<String> mergedWithIcon{u"[icon]"};
  mergedWithIcon.insert(mergedWithIcon.end(), merged.begin(), merged.end());

  EXPECT_EQ(ShownMainMenu(manager), merged);
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    child->SetWindowState(wsMaximized);
    Pump();
    EXPECT_EQ(ShownMainMenu(manager), mergedWithIcon);
    child->SetWindowState(wsNormal);
    Pump();
    EXPECT_EQ(ShownMainMenu(manager), merged);
    EXPECT_FALSE(child->BarManager->MainMenuBar()->Visible());
  }
  delete child;
  Pump();
  EXPECT_EQ(ShownMainMenu(manager), parentMenu);
  EXPECT_TRUE(exceptions.empty());
}

}  // namespace
