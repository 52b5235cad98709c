// A shown toolbar while the user customizes: items kept for customizing come into view and go
// again, and a disabled command is drawn like an enabled one so that it can be dragged.
#include "dx/bars/tests/dxBarUiTestSupport.h"

namespace {

class DxBarItemsWhileCustomizingTest : public DxBarUiTest {
 protected:
  void TearDown() override {
    if (manager && manager->IsCustomizing()) manager->SetCustomizing(false);
    DxBarUiTest::TearDown();
  }
  // What the screen shows inside a link's rectangle, row by row.
  static std::vector<unsigned> LinkPixels(TdxBarItemLink* Link) { return SeenPixels(ScreenRectOf(Link)); }
};

TEST_F(DxBarItemsWhileCustomizingTest, ADisabledCommandDrawsEnabledOnlyWhileCustomizing) {
  TdxBar* bar = MakeFloatingBar(150, 150, {u"Save", u"Save"});
  TdxBarItem* disabled = bar->ItemLinks()->Items(1)->Item();
  disabled->SetEnabled(false);
  Pump();
  ASSERT_NE(LinkPixels(bar->ItemLinks()->Items(0)), LinkPixels(bar->ItemLinks()->Items(1)));
  manager->SetCustomizing(true);
  Pump();
  EXPECT_TRUE(disabled->Enabled());
  EXPECT_EQ(LinkPixels(bar->ItemLinks()->Items(0)), LinkPixels(bar->ItemLinks()->Items(1)));
  manager->SetCustomizing(false);
  Pump();
  EXPECT_FALSE(disabled->Enabled());
  EXPECT_NE(LinkPixels(bar->ItemLinks()->Items(0)), LinkPixels(bar->ItemLinks()->Items(1)));
}

TEST_F(DxBarItemsWhileCustomizingTest, AnItemKeptForCustomizingShowsOnlyWhileCustomizing) {
  TdxBar* bar = MakeFloatingBar(150, 150, {u"Open", u"Tune", u"Print"});
  TdxBarItem* tune = bar->ItemLinks()->Items(1)->Item();
  tune->SetVisible(ivInCustomizing);
  Pump();
  auto shown = [bar] {
    std::vector<String> captions;
    for (TdxBarItemLink* link : bar->ItemLinks()->VisibleItems()) captions.push_back(link->Caption());
    return captions;
  };
  EXPECT_EQ((std::vector<String>{u"Open", u"Print"}), shown());
  EXPECT_TRUE(IsRectEmpty(&bar->ItemLinks()->Items(1)->ItemRect()));
  manager->SetCustomizing(true);
  Pump();
  EXPECT_EQ((std::vector<String>{u"Open", u"Tune", u"Print"}), shown());
  EXPECT_FALSE(IsRectEmpty(&bar->ItemLinks()->Items(1)->ItemRect())) << "the toolbar makes room for it";
  manager->SetCustomizing(false);
  Pump();
  EXPECT_EQ((std::vector<String>{u"Open", u"Print"}), shown());
  EXPECT_EQ(nullptr, bar->ItemLinks()->Items(1)->Control());
  EXPECT_TRUE(exceptions.empty());
}

}  // namespace
