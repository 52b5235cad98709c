// Manager options that ignore or clamp bad values, lookups by name and caption, and who may dock.
#include <vector>

#include "dx/bars/dxBarBars.h"
#include "dx/bars/tests/dxBarTestSupport.h"

using DxBarManagerOptionsTest = DxBarTest;

TEST_F(DxBarManagerOptionsTest, OutOfRangeSettingsAreIgnoredOrClamped) {
  manager->SetLargeButtonArrowWidth(1);
  EXPECT_EQ(manager->LargeButtonArrowWidth(), 13);
  // Two is the smallest arrow width accepted, and the 1 before it left the 13 untouched.
  manager->SetLargeButtonArrowWidth(2);
  EXPECT_EQ(manager->LargeButtonArrowWidth(), 2);

  manager->SetWaitForDockingTime(-5);
  EXPECT_EQ(manager->WaitForDockingTime(), 21);
  // Zero lies just inside the range, while -5 was ignored and kept 21.
  manager->SetWaitForDockingTime(0);
  EXPECT_EQ(manager->WaitForDockingTime(), 0);

  manager->SetButtonArrowWidth(1);
  EXPECT_EQ(manager->ButtonArrowWidth(), 11);
  EXPECT_EQ(manager->ArrowWidth(), 11);

  // Percentages are clamped and not ignored: 250 becomes 100, whose threshold is 0. Then 90 gives
  // 100 / 10 = 10.
  manager->SetMostRecentItemsPercents(250);
  EXPECT_EQ(manager->MostRecentItemsPercents(), 100);
  EXPECT_EQ(manager->RecentUseThreshold(), 0);
  manager->SetMostRecentItemsPercents(90);
  EXPECT_EQ(manager->RecentUseThreshold(), 10);
}

TEST_F(DxBarManagerOptionsTest, ItemsAreFoundByNameInAnyCaseButBarsOnlyByTheExactCaption) {
  TdxBarItem* item = MakeItem(u"Open");
  item->SetName(u"OpenCommand");
  EXPECT_EQ(manager->ItemByName(u"opencommand"), item);
  EXPECT_EQ(manager->ItemByName(u"Missing"), nullptr);

  TdxBar* bar = manager->Bars()->Add();
  bar->SetCaption(u"Standard");
  EXPECT_EQ(manager->BarByCaption(u"Standard"), bar);
  // The lookup of bars compares case as well, unlike that of items above.
  EXPECT_EQ(manager->BarByCaption(u"standard"), nullptr);
}

TEST_F(DxBarManagerOptionsTest, DockingIsRefusedByTheBarOrTheManagerAndTheEventHasTheLastWord) {
  TdxBar* bar = manager->Bars()->Add();
  EXPECT_TRUE(manager->CanDock(bar, dsLeft));

  // The bar's own refusal covers only the sides it names, so the right stays open until the
  // manager refuses it for all bars.
  bar->SetNotDocking({dsLeft});
  EXPECT_FALSE(manager->CanDock(bar, dsLeft));
  EXPECT_TRUE(manager->CanDock(bar, dsRight));

  manager->SetNotDocking({dsRight});
  EXPECT_FALSE(manager->CanDock(bar, dsRight));

  std::vector<TdxBarDockingStyle> asked;
  manager->OnDocking = [&](TObject* Sender, TdxBarDockingStyle Style, bool& CanDocking) {
    EXPECT_EQ(Sender, bar);
    asked.push_back(Style);
    CanDocking = Style == dsRight;  // overrules the manager and refuses what it would allow
  };
  // The right is still refused by the manager here, so the true answer can only come from the
  // handler.
  EXPECT_TRUE(manager->CanDock(bar, dsRight));
  EXPECT_FALSE(manager->CanDock(bar, dsTop));
  // The handler was asked once for each call, also for the side already refused.
  EXPECT_EQ(asked, (std::vector<TdxBarDockingStyle>{dsRight, dsTop}));
}
