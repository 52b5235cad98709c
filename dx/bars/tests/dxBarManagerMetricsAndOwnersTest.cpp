// The manager's owner rules, its metrics from style, icon size and arrow width, the recent-use
// threshold, the flat colours and the font's UseSystemFont switch.
#include <gtest/gtest.h>

#include "dx/bars/tests/dxBarTestSupport.h"
#include "platform/classes/Component.h"
#include "platform/rtl/Exceptions.h"

using DxBarManagerMetricsTest = DxBarTest;

// The fixture's form already has its manager, so one more on it must throw, and so must one on a
// plain component.
TEST_F(DxBarManagerMetricsTest, OneManagerPerFormAndOnlyOnAForm) {
  EXPECT_THROW(new TdxBarManager(form.get()), Exception);
  EXPECT_EQ(manager->ParentForm(), form.get());
  // The first one goes on working: a bar and an item of its own.
  TdxBar* bar = manager->Bars()->Add();
  bar->SetCaption(u"Still");
  EXPECT_EQ(manager->BarByCaption(u"Still"), bar);
  auto owner = std::make_unique<TComponent>(nullptr);
  EXPECT_THROW(new TdxBarManager(owner.get()), Exception);
  // Freeing the form with the manager leaves no manager behind for a new form.
  form.reset();
  // The manager pointer dangles once the old form is gone, so it is given the new form's manager
  // before anything uses it again.
  form = std::make_unique<TForm>(nullptr);
  EXPECT_NO_THROW(manager = new TdxBarManager(form.get()));
}

TEST_F(DxBarManagerMetricsTest, MetricsFollowStyleIconsAndArrowWidth) {
  struct TCase {
    TdxBarManagerStyle style;
    bool large;
    int arrowSetting;
    int grip, separator, glyph, width, height, arrow;
  };
  // The arrow setting is made odd, doubled first for large icons, and flat takes one off: 11 gives
  // 11, or 10 in flat; 12 gives 13; a large 12 gives 24 and so 25, or 24 in flat.
  const TCase cases[] = {
      {bmsEnhanced, false, 11, 6, 12, 16, 23, 22, 11}, {bmsStandard, false, 11, 9, 2, 16, 23, 22, 11},
      {bmsFlat, false, 11, 6, 8, 16, 23, 22, 10},     {bmsEnhanced, false, 12, 6, 12, 16, 23, 22, 13},
      {bmsEnhanced, true, 12, 6, 12, 32, 39, 38, 25}, {bmsFlat, true, 12, 6, 8, 32, 39, 38, 24},
      {bmsStandard, true, 1, 9, 2, 32, 39, 38, 23},  // 1 is ignored: 11 stays, doubled and made odd
  };
  for (const TCase& c : cases) {
    // Every row starts from 11. Without this the last row, whose setting of 1 is ignored, would
    // keep the 12 of the row before it.
    manager->SetButtonArrowWidth(11);
    manager->SetStyle(c.style);
    manager->SetLargeIcons(c.large);
    // Set after the style and the icon size, so the arrow width has to be worked out anew from
    // this change alone.
    manager->SetButtonArrowWidth(c.arrowSetting);
    SCOPED_TRACE(testing::Message() << int(c.style) << " large " << c.large << " arrow " << c.arrowSetting);
    EXPECT_EQ(manager->ButtonArrowWidth(), c.arrowSetting < 2 ? 11 : c.arrowSetting);
    EXPECT_EQ(manager->GripSize(), c.grip);
    EXPECT_EQ(manager->SeparatorIndent(), c.separator);
    EXPECT_EQ(manager->GlyphSize(), c.glyph);
    EXPECT_EQ(manager->ButtonWidth(), c.width);
    EXPECT_EQ(manager->ButtonHeight(), c.height);
    EXPECT_EQ(manager->ArrowWidth(), c.arrow);
  }
  manager->SetLargeButtonArrowWidth(1);
  EXPECT_EQ(manager->LargeButtonArrowWidth(), 13);
  manager->SetWaitForDockingTime(-5);
  EXPECT_EQ(manager->WaitForDockingTime(), 21);
  // Zero is a valid time and is stored; only the negative value before it was ignored.
  manager->SetWaitForDockingTime(0);
  EXPECT_EQ(manager->WaitForDockingTime(), 0);
}

TEST_F(DxBarManagerMetricsTest, RecentUseThresholdFromThePercentage) {
  // The threshold is 100 / (100 - percents), so 99 gives 100 and 50 gives 2. From 100 upwards it
  // is 0, which avoids dividing by zero.
  const std::pair<int, int> cases[] = {{95, 20}, {90, 10}, {0, 1}, {100, 0}, {250, 0}, {99, 100}, {50, 2}};
  for (auto [percents, threshold] : cases) {
    manager->SetMostRecentItemsPercents(percents);
    EXPECT_EQ(manager->MostRecentItemsPercents(), std::min(percents, 100)) << percents;
    EXPECT_EQ(manager->RecentUseThreshold(), threshold) << percents;
  }
}

TEST_F(DxBarManagerMetricsTest, FlatColoursOfAWhiteOrBlackFaceAreTheHighlight) {
  const COLORREF highlight = RGB(10, 36, 106);
  for (COLORREF face : {RGB(255, 255, 255), RGB(0, 0, 0)}) {
    // With a white or black face all three colours must be exactly the highlight passed in, with
    // nothing of the face mixed in.
    TdxBarFlatColors colors = CalcFlatColors(face, RGB(128, 128, 128), highlight, RGB(255, 255, 255));
    EXPECT_EQ(colors.Down, highlight);
    EXPECT_EQ(colors.Selected, highlight);
    EXPECT_EQ(colors.Highlight, highlight);
  }
  TdxBarFlatColors colors = CalcFlatColors(RGB(212, 208, 200), RGB(128, 128, 128), highlight, RGB(255, 255, 255));
  EXPECT_EQ(colors.Border, RGB(102, 102, 102));
}

TEST_F(DxBarManagerMetricsTest, FontChangedByTheProgramEndsUseSystemFont) {
  EXPECT_TRUE(manager->UseSystemFont());
  manager->ApplySystemFont();
  EXPECT_TRUE(manager->UseSystemFont());
  TdxBar* bar = manager->Bars()->Add();
  // The change is made on the font object, not through the manager, and still has to end the use
  // of the system font.
  manager->Font()->SetName(u"Courier New");
  EXPECT_FALSE(manager->UseSystemFont());
  // The bars without a font of their own follow.
  EXPECT_EQ(bar->Font()->Name(), u"Courier New");
  // Following the manager's font must not turn it into the bar's own, or the bar would miss the
  // next change.
  EXPECT_FALSE(bar->UseOwnFont());
  manager->SetUseSystemFont(true);
  EXPECT_TRUE(manager->UseSystemFont());
  // The bar goes back to the system font together with the manager.
  EXPECT_EQ(bar->Font()->Name(), manager->Font()->Name());
}
