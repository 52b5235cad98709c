// The program frees a command while the customizing form lists it (selected, its description
// shown): the list and the description follow, and the keys and presses on the list that come next
// reach only commands that exist.
#include <gtest/gtest.h>

#include "dx/bars/dxBarCustomizingForm.h"
#include "dx/bars/tests/dxBarCustomizingTestSupport.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"

namespace {

class DxBarCustomizingCommandFreedTest : public DxBarUiTest {
 protected:
  void SetUp() override {
    DxBarUiTest::SetUp();
    tools = MakeFloatingBar(20, 20, {u"Open", u"Save", u"Print"});
    for (int i = 0; i < tools->ItemLinks()->Count(); ++i)
      tools->ItemLinks()->Items(i)->Item()->SetDescription(u"About " + tools->ItemLinks()->Items(i)->Item()->Caption());
    manager->SetCustomizing(true);
    Pump();
    cf = GetCustomizingForm();
    ASSERT_NE(cf, nullptr);
    cf->PageControl->SetActivePage(cf->TabSheet2);
    Pump();
  }
  void TearDown() override {
    manager->SetCustomizing(false);
    Pump();
    DxBarUiTest::TearDown();
  }
  POINT CommandOnScreen(int Index) { return cf->LCommands->ClientToScreen(CentreOf(cf->LCommands->ItemRect(Index))); }

  TdxBar* tools = nullptr;
  TdxBarCustomizingForm* cf = nullptr;
};

TEST_F(DxBarCustomizingCommandFreedTest, TheListAndTheDescriptionFollowAndTheNextInputReachesOnlyLiveCommands) {
  ASSERT_EQ(ListedCommands(cf), (std::vector<String>{u"Open", u"Save", u"Print"}));
  ClickAt(CommandOnScreen(1));
  ASSERT_EQ(cf->DescriptionLabel->Caption(), u"About Save");

  delete tools->ItemLinks()->Items(1)->Item();
  Pump();
  EXPECT_EQ(ListedCommands(cf), (std::vector<String>{u"Open", u"Print"}));
  EXPECT_NE(cf->DescriptionLabel->Caption(), u"About Save");

  // Drawn, stepped through by keys and pressed: each shows a command that is there.
  InvalidateRect(cf->LCommands->Handle(), nullptr, TRUE);
  Pump();
  Key(VK_DOWN);
  Key(VK_UP);
  ClickAt(CommandOnScreen(1));
  EXPECT_EQ(cf->DescriptionLabel->Caption(), u"About Print");
  EXPECT_TRUE(exceptions.empty());
}

}  // namespace
