// The manager's life (one per form, the hooks with the first and gone with the last) and the
// settings it clamps or ignores, with the metrics they give.
#include <gtest/gtest.h>

#include <memory>

#include "dx/bars/dxBarBars.h"
#include "dx/bars/dxBarManager.h"
#include "dx/bars/dxBarServices.h"
#include "dx/bars/dxBarStrs.h"
#include "platform/forms/Forms.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StringTable.h"

namespace {

// Makes forms and managers directly, without a fixture, and checks first who may own a manager and
// then what its settings store and yield. A form owns its manager, so the managers are never
// deleted here: they go when the form leaves its scope or its pointer is reset. The life tests
// read state shared by the whole process, the list of managers and the installed hooks, so a
// manager left behind by one test would disturb another. The settings tests set a value, then read
// back both what was stored and the metric derived from it.
TEST(dxBarManagerLife, ASecondManagerOnAFormIsRefusedAndTheFirstKeepsWorking) {
  TForm form(nullptr);
  auto* first = new TdxBarManager(&form);
  // Counted after the first manager was made, so the later comparison shows only what the refused
  // one left behind.
  const int managers = BarManagers()->Count();
  try {
    // The constructor throws, so there is no pointer to keep or free.
    new TdxBarManager(&form);
    ADD_FAILURE() << "a second manager was made";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), LoadResString(dxSBAR_ONEMANAGERPERFORM));
  }
  EXPECT_EQ(BarManagers()->Count(), managers);
  EXPECT_EQ(BarManagerByForm(&form), first);
  EXPECT_TRUE(dxbars_internal::BarHooksInstalled());
  first->Bars()->Add()->SetCaption(u"Still");
  EXPECT_EQ(first->BarByCaption(u"Still"), first->Bars()->Items(0));
}

TEST(dxBarManagerLife, AManagerOwnedByAnythingButAFormIsRefused) {
  TComponent owner(nullptr);
  try {
    new TdxBarManager(&owner);
    ADD_FAILURE() << "a manager was made without a form";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), LoadResString(dxSBAR_MANAGEROWNERNOTFORM));
  }
  // The refused manager must not stay behind among its owner's components.
  EXPECT_EQ(owner.ComponentCount(), 0);
}

// In each order of freeing: the hooks stay while one manager is left and go with the last.
TEST(dxBarManagerLife, TheHooksGoWithTheLastManagerInEitherOrder) {
  // The hooks belong to the process, so the checks below mean something only if no manager exists
  // yet.
  ASSERT_FALSE(dxbars_internal::BarHooksInstalled()) << "a manager of another test is still alive";
  for (bool firstGoesFirst : {true, false}) {
    SCOPED_TRACE(firstGoesFirst);
    auto a = std::make_unique<TForm>(nullptr);
    auto b = std::make_unique<TForm>(nullptr);
    new TdxBarManager(a.get());
    new TdxBarManager(b.get());
    EXPECT_TRUE(dxbars_internal::BarHooksInstalled());
    (firstGoesFirst ? a : b).reset();
    // One form has taken its manager with it, but the other manager still needs the hooks.
    EXPECT_TRUE(dxbars_internal::BarHooksInstalled());
    (firstGoesFirst ? b : a).reset();
    EXPECT_FALSE(dxbars_internal::BarHooksInstalled());
    EXPECT_EQ(BarManagers()->Count(), 0);
  }
}

TEST(dxBarManagerSettings, RecentPercentsAboveAHundredAreClampedAndGiveTheThreshold) {
  TForm form(nullptr);
  auto* manager = new TdxBarManager(&form);
  EXPECT_EQ(manager->RecentUseThreshold(), 20);
  struct Case {
    int set, stored, threshold;
  };
  // The threshold is 100 / (100 - percents): 90 gives 100 / 10 = 10, 95 gives 20 and 0 gives 1. At
  // 100 the divisor would be zero, and the threshold is 0 instead; 250 is stored as 100 and ends
  // there too.
  for (Case c : {Case{250, 100, 0}, Case{90, 90, 10}, Case{0, 0, 1}, Case{100, 100, 0}, Case{95, 95, 20}}) {
    SCOPED_TRACE(c.set);
    manager->SetMostRecentItemsPercents(c.set);
    EXPECT_EQ(manager->MostRecentItemsPercents(), c.stored);
    EXPECT_EQ(manager->RecentUseThreshold(), c.threshold);
  }
}

TEST(dxBarManagerSettings, ArrowWidthsFollowIconsAndStyleAndIgnoreTooSmallValues) {
  TForm form(nullptr);
  auto* manager = new TdxBarManager(&form);
  EXPECT_EQ(manager->ArrowWidth(), 11);
  // A width of 1 is ignored and not raised to some minimum: the 11 from before stays. The large
  // arrow's 13 and the docking time's 21 below are kept in the same way.
  manager->SetButtonArrowWidth(1);
  EXPECT_EQ(manager->ButtonArrowWidth(), 11);
  manager->SetLargeButtonArrowWidth(1);
  EXPECT_EQ(manager->LargeButtonArrowWidth(), 13);
  manager->SetWaitForDockingTime(-5);
  EXPECT_EQ(manager->WaitForDockingTime(), 21);

  // An even width shows the rounding: enhanced and standard make 12 into 13, and with large icons
  // 24 into 25, while flat takes one off again and gives 12 and 24.
  manager->SetButtonArrowWidth(12);
  struct Case {
    bool large;
    TdxBarManagerStyle style;
    int arrow, glyph, width, height;
  };
  for (Case c : {Case{false, bmsEnhanced, 13, 16, 23, 22}, Case{true, bmsEnhanced, 25, 32, 39, 38},
                 Case{true, bmsFlat, 24, 32, 39, 38}, Case{false, bmsFlat, 12, 16, 23, 22},
                 Case{false, bmsStandard, 13, 16, 23, 22}}) {
    SCOPED_TRACE(testing::Message() << c.large << " " << int(c.style));
    // Icons first, then the style, and the other way round: the metrics do not depend on the order.
    manager->SetLargeIcons(c.large);
    manager->SetStyle(c.style);
    EXPECT_EQ(manager->ArrowWidth(), c.arrow);
    // Moves both settings away from the case and then back in the opposite order. The style chosen
    // here always differs from the case's own, so a metric left over from it would show up.
    manager->SetStyle(c.style == bmsFlat ? bmsEnhanced : bmsFlat);
    manager->SetLargeIcons(!c.large);
    manager->SetStyle(c.style);
    manager->SetLargeIcons(c.large);
    EXPECT_EQ(manager->ArrowWidth(), c.arrow);
    EXPECT_EQ(manager->GlyphSize(), c.glyph);
    // The button is 7 wider and 6 higher than its glyph: 16 gives 23 by 22, and 32 gives 39 by 38.
    EXPECT_EQ(manager->ButtonWidth(), c.width);
    EXPECT_EQ(manager->ButtonHeight(), c.height);
  }
}

TEST(dxBarManagerSettings, StyleMetricsFollowTheStyle) {
  TForm form(nullptr);
  auto* manager = new TdxBarManager(&form);
  struct Case {
    TdxBarManagerStyle style;
    int gripOffset, gripSize, separatorIndent;
  };
  // One manager passes through all three styles, so a value kept from the style before would fail
  // the next row.
  for (Case c : {Case{bmsStandard, 2, 9, 2}, Case{bmsFlat, 1, 6, 8}, Case{bmsEnhanced, 1, 6, 12}}) {
    SCOPED_TRACE(int(c.style));
    manager->SetStyle(c.style);
    EXPECT_EQ(manager->GripOffset(), c.gripOffset);
    EXPECT_EQ(manager->GripSize(), c.gripSize);
    EXPECT_EQ(manager->SeparatorIndent(), c.separatorIndent);
  }
}

TEST(dxBarManagerSettings, FlatColoursOnAWhiteOrBlackFaceAreTheHighlight) {
  const COLORREF highlight = RGB(10, 36, 106);
  for (COLORREF face : {RGB(255, 255, 255), RGB(0, 0, 0)}) {
    const TdxBarFlatColors colors = CalcFlatColors(face, RGB(128, 128, 128), highlight, RGB(255, 255, 255));
    EXPECT_EQ(colors.Down, highlight);
    EXPECT_EQ(colors.Selected, highlight);
    EXPECT_EQ(colors.Highlight, highlight);
  }
  const TdxBarFlatColors grey =
      CalcFlatColors(RGB(212, 208, 200), RGB(128, 128, 128), highlight, RGB(255, 255, 255));
  EXPECT_EQ(grey.Border, RGB(102, 102, 102));
  // On an ordinary grey face the selected colour is not the plain highlight, so the equality above
  // belongs to the two extreme faces.
  EXPECT_NE(grey.Selected, highlight);
}

TEST(dxBarManagerSettings, AFontSetByTheProgramTurnsTheSystemFontOff) {
  TForm form(nullptr);
  auto* manager = new TdxBarManager(&form);
  ASSERT_TRUE(manager->UseSystemFont());
  // Applying the system font changes the font too, but must not count as a change by the program.
  manager->ApplySystemFont();
  EXPECT_TRUE(manager->UseSystemFont());
  // Adding to the current size makes it a real change whatever the system font is. It goes through
  // the font object itself, so the manager has to notice it without a setter of its own being
  // called.
  manager->Font()->SetSize(manager->Font()->Size() + 3);
  EXPECT_FALSE(manager->UseSystemFont());
  manager->SetUseSystemFont(true);
  EXPECT_TRUE(manager->UseSystemFont());
}

TEST(dxBarManagerSettings, SettingTheDockColourEndsTheAutomaticOne) {
  TForm form(nullptr);
  auto* manager = new TdxBarManager(&form);
  // The form is coloured after the manager was made, and the automatic dock colour has to follow.
  form.SetColor(clYellow);
  EXPECT_TRUE(manager->AutoDockColor());
  EXPECT_EQ(manager->DockColor(), clYellow);
  // An automatic colour is not stored; only one set explicitly is.
  EXPECT_FALSE(manager->IsDockColorStored());
  manager->SetDockColor(clRed);
  EXPECT_FALSE(manager->AutoDockColor());
  EXPECT_EQ(manager->DockColor(), clRed);
  EXPECT_TRUE(manager->IsDockColorStored());
}

}  // namespace
