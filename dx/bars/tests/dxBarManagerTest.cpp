/*
 * Each test drives the manager that the DxBarTest fixture has already made for its form, and
 * checks it through getters and through process-wide state such as BarManagers() and the installed
 * hooks. Ownership runs through the form: a manager needs a form as its owner, and a form accepts
 * one manager. A test that deletes the fixture's manager must therefore assign a new one or null
 * to the shared pointer before it ends. Font tests also read or change the system's own metrics,
 * so a change made there has to be put back.
 */
#include "dx/bars/tests/dxBarTestSupport.h"
#include "platform/rtl/StringTable.h"
#include "platform/win/MessageIds.h"
#include "platform/win/Messages.h"
#include "platform/win/NonClientMetrics.h"
#include "platform/win/SysColors.h"

namespace {

class DxBarManagerTest : public DxBarTest {};

TEST_F(DxBarManagerTest, ASecondManagerOrANonFormOwnerIsRefused) {
  try {
    new TdxBarManager(form.get());
    FAIL() << "a second manager was made";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), u"A Form should contain only a single TdxBarManager");
  }
  TComponent plain(nullptr);
  try {
    new TdxBarManager(&plain);
    FAIL() << "a manager without a form was made";
  } catch (const Exception& e) {
    // Comparing with the resource and then with the literal pins both the id used and the text
    // stored under it.
    EXPECT_EQ(e.Message(), LoadResString(39004));
    EXPECT_EQ(e.Message(), u"TdxBarManager should have as its Owner - TForm (TCustomForm)");
  }
  // Nothing half-made stays behind, and the first manager still serves the form.
  EXPECT_EQ(form->ComponentCount(), 1);
  EXPECT_EQ(plain.ComponentCount(), 0);
  EXPECT_EQ(BarManagerByForm(form.get()), manager);
  EXPECT_EQ(BarManagers()->Count(), 1);
}

TEST_F(DxBarManagerTest, HooksLiveFromTheFirstManagerToTheLast) {
  EXPECT_TRUE(dxbars_internal::BarHooksInstalled());
  TForm other(nullptr);
  auto* second = new TdxBarManager(&other);
  EXPECT_EQ(BarManagers()->Count(), 2);
  // Deleting the older of two managers shows that the hooks belong to the group, not to the
  // manager that installed them. The manager pointer dangles from here until it is assigned again
  // below.
  delete manager;
  EXPECT_TRUE(dxbars_internal::BarHooksInstalled());
  delete second;
  EXPECT_EQ(BarManagers()->Count(), 0);
  EXPECT_FALSE(dxbars_internal::BarHooksInstalled());
  manager = new TdxBarManager(form.get());
  EXPECT_TRUE(dxbars_internal::BarHooksInstalled());
}

TEST_F(DxBarManagerTest, DefaultsAndStyleMetrics) {
  EXPECT_EQ(manager->Style(), bmsEnhanced);
  EXPECT_EQ(manager->Categories()->Count(), 1);
  EXPECT_EQ(manager->Categories()->Strings(0), u"Default");
  EXPECT_EQ(manager->RecentUseThreshold(), 20);
  EXPECT_EQ(manager->WaitForDockingTime(), 21);
  EXPECT_TRUE(manager->UseSystemFont());
  struct TCase {
    TdxBarManagerStyle style;
    int gripOffset, gripSize, separatorIndent, arrowWidth;
  };
  // The style moves the grip, separator and arrow sizes but not the buttons: a 16 pixel glyph
  // gives 16 + 7 = 23 wide and 16 + 6 = 22 high in all three.
  for (TCase c : {TCase{bmsStandard, 2, 9, 2, 11}, TCase{bmsEnhanced, 1, 6, 12, 11}, TCase{bmsFlat, 1, 6, 8, 10}}) {
    manager->SetStyle(c.style);
    EXPECT_EQ(manager->GripOffset(), c.gripOffset);
    EXPECT_EQ(manager->GripSize(), c.gripSize);
    EXPECT_EQ(manager->SeparatorIndent(), c.separatorIndent);
    EXPECT_EQ(manager->ArrowWidth(), c.arrowWidth);
    EXPECT_EQ(manager->GlyphSize(), 16);
    EXPECT_EQ(manager->ButtonWidth(), 23);
    EXPECT_EQ(manager->ButtonHeight(), 22);
  }
}

TEST_F(DxBarManagerTest, ArrowWidthIsMadeOddAndFollowsLargeIcons) {
  manager->SetButtonArrowWidth(1);
  EXPECT_EQ(manager->ButtonArrowWidth(), 11);
  // An even width goes up to the next odd one, 12 to 13.
  manager->SetButtonArrowWidth(12);
  EXPECT_EQ(manager->ArrowWidth(), 13);
  manager->SetLargeIcons(true);
  EXPECT_EQ(manager->ArrowWidth(), 25);
  EXPECT_EQ(manager->GlyphSize(), 32);
  // The same margins as with small glyphs: 32 + 7 = 39 and 32 + 6 = 38.
  EXPECT_EQ(manager->ButtonWidth(), 39);
  EXPECT_EQ(manager->ButtonHeight(), 38);
  manager->SetStyle(bmsFlat);
  // The flat style takes one pixel off the arrow, 25 to 24, just as it shows 10 where the other
  // styles show 11.
  EXPECT_EQ(manager->ArrowWidth(), 24);
  manager->SetLargeButtonArrowWidth(1);
  EXPECT_EQ(manager->LargeButtonArrowWidth(), 13);
  manager->SetWaitForDockingTime(-1);
  EXPECT_EQ(manager->WaitForDockingTime(), 21);
}

TEST_F(DxBarManagerTest, RecentUseThresholdFollowsThePercentage) {
  struct TCase {
    int percents, stored, threshold;
  };
  // The threshold is 100 / (100 - percents): 95 gives 100 / 5 = 20 and 99 gives 100 / 1 = 100. At
  // 100 the divisor would be zero, so the threshold is 0 instead, and 250 is stored as 100 and
  // ends the same way.
  for (TCase c : {TCase{95, 95, 20}, TCase{90, 90, 10}, TCase{0, 0, 1}, TCase{100, 100, 0}, TCase{250, 100, 0},
                  TCase{99, 99, 100}}) {
    manager->SetMostRecentItemsPercents(c.percents);
    EXPECT_EQ(manager->MostRecentItemsPercents(), c.stored);
    EXPECT_EQ(manager->RecentUseThreshold(), c.threshold) << c.percents;
  }
}

TEST_F(DxBarManagerTest, FlatColoursMixTheSystemColours) {
  TdxBarFlatColors c = CalcFlatColors(RGB(192, 192, 192), RGB(128, 128, 128), RGB(0, 0, 128), RGB(255, 255, 255));
  EXPECT_EQ(c.Border, RGB(102, 102, 102));
  EXPECT_EQ(c.Background, RGB(202, 202, 202));
  // Each share is rounded to the nearest: 192*11/100 = 21.12 and 255*73/100 = 186.15 give 21 + 186;
  // blue adds 128*9/100 = 11.52, 12.
  EXPECT_EQ(c.Down, RGB(207, 207, 219));
  // 192*14/100 = 26.88 is 27.
  EXPECT_EQ(c.Selected, RGB(27 + 102, 27 + 102, 27 + 56 + 102));
  // A negative share of the face rounds away from zero (-3.84 is -4).
  EXPECT_EQ(c.Highlight, RGB(-4 + 184, -4 + 184, -4 + 38 + 184));
  // With a black or white face nothing is mixed and the third colour comes back unchanged. For
  // black, the usual 73 percent of 255 would already put 186 into the red of Down, not 10.
  for (COLORREF face : {RGB(0, 0, 0), RGB(255, 255, 255)}) {
    TdxBarFlatColors extreme = CalcFlatColors(face, RGB(128, 128, 128), RGB(10, 20, 30), RGB(255, 255, 255));
    EXPECT_EQ(extreme.Down, RGB(10, 20, 30));
    EXPECT_EQ(extreme.Selected, RGB(10, 20, 30));
    EXPECT_EQ(extreme.Highlight, RGB(10, 20, 30));
  }
  EXPECT_NE(manager->FlatDownBrush(), nullptr);
}

TEST_F(DxBarManagerTest, OnlyAFontChangeFromOutsideTurnsTheSystemFontOff) {
  NONCLIENTMETRICS metrics;
  ASSERT_TRUE(SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0));
  EXPECT_EQ(manager->Font()->Height(), metrics.lfMenuFont.lfHeight);
  // Applying the system font changes the Font object too, yet must not be taken for a change from
  // outside, or the flag would clear itself.
  manager->ApplySystemFont();
  EXPECT_TRUE(manager->UseSystemFont());
  EXPECT_NE(manager->FontHandle(), nullptr);

  manager->SetScaled(false);
  manager->Font()->SetHeight(-20);
  EXPECT_FALSE(manager->UseSystemFont());
  EXPECT_EQ(manager->Font()->Height(), -20);
  // Switching the flag back on reloads the menu font at once, replacing the height of -20.
  manager->SetUseSystemFont(true);
  EXPECT_EQ(manager->Font()->Height(), metrics.lfMenuFont.lfHeight);
  EXPECT_TRUE(manager->UseSystemFont());
}

TEST_F(DxBarManagerTest, TheOwnerFormsSettingChangeReachesTheManagerThroughTheHook) {
  form->Handle();  // the broadcast reaches top-level windows
  NONCLIENTMETRICS saved;
  ASSERT_TRUE(SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(saved), &saved, 0));
  NONCLIENTMETRICS changed = saved;
  changed.lfMenuFont.lfHeight = -17;
  // SPIF_SENDCHANGE broadcasts the setting change, and no call is made on the manager itself. The
  // checks that follow are non-fatal, so the saved metrics are restored even when one fails.
  SystemParametersInfo(SPI_SETNONCLIENTMETRICS, sizeof(changed), &changed, SPIF_SENDCHANGE);
  EXPECT_EQ(manager->Font()->Height(), -17);
  EXPECT_TRUE(manager->UseSystemFont());
  SystemParametersInfo(SPI_SETNONCLIENTMETRICS, sizeof(saved), &saved, SPIF_SENDCHANGE);
  EXPECT_EQ(manager->Font()->Height(), saved.lfMenuFont.lfHeight);
}

TEST_F(DxBarManagerTest, ItemsAreKeptInOrderAndFoundByName) {
  TdxBarItem* a = MakeItem(u"A");
  TdxBarItem* b = MakeItem(u"B");
  a->SetName(u"ItemA");
  b->SetName(u"ItemB");
  EXPECT_EQ(manager->ItemCount(), 2);
  EXPECT_EQ(manager->ItemByName(u"itemb"), b);
  // The order goes from A, B to B, A here, and moving index 0 to 1 then brings back A, B.
  manager->ExchangeItems(0, 1);
  EXPECT_EQ(manager->Items(0), b);
  manager->MoveItem(0, 1);
  EXPECT_EQ(manager->Items(0), a);
  // An index past the end answers null rather than throwing.
  EXPECT_EQ(manager->Items(5), nullptr);
  delete a;
  EXPECT_EQ(manager->ItemCount(), 1);
  // The manager frees the items still registered with it.
  delete manager;
  manager = nullptr;
  EXPECT_EQ(form->ComponentCount(), 0);
}

TEST_F(DxBarManagerTest, RenamedInTheDesignerItRenamesTheItemsNamedAfterIt) {
  manager->SetName(u"BarManager1");
  auto named = [&](const char16_t* Name) {
    TdxBarItem* item = MakeItem(Name);
    item->SetName(Name);
    return item;
  };
  TdxBarItem* open = named(u"BarManager1Open");
  TdxBarItem* lower = named(u"barmanager1Save");
  TdxBarItem* unrelated = named(u"Other");
  TdxBarItem* clash = named(u"BarManager1Print");
  named(u"MainPrint");  // the name the clash would take
  // The designing state is set on the form, and the manager's rename behaves according to it.
  form->SetDesigning(true);
  // The old name is replaced as a prefix: BarManager1Open loses BarManager1 and gains Main, giving
  // MainOpen.
  manager->SetName(u"Main");
  EXPECT_EQ(open->Name(), u"MainOpen");
  EXPECT_EQ(lower->Name(), u"MainSave") << "the old name is matched without regard to case";
  EXPECT_EQ(unrelated->Name(), u"Other");
  EXPECT_EQ(clash->Name(), u"BarManager1Print") << "a taken name leaves the item alone";
  // Outside the designer a rename is only the manager's.
  form->SetDesigning(false);
  manager->SetName(u"Bars");
  EXPECT_EQ(open->Name(), u"MainOpen");
}

}  // namespace
