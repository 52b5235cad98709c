// The grid's top-level tabs changed on a shown grid draw what the same change made before Show
// draws: two grids with two top levels side by side, one changed before Show and one after,
// compared over the whole grid window, where the tabs are drawn.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cx/grid/cxGridDetailsSite.h"
#include "cx/grid/cxStyles.h"
#include "cx/grid/tests/cxGridSideBySideTestUtil.h"

namespace {

struct TabsSetting {
  const char* name;
  std::function<void(TcxGrid*, TcxGridLevel*, TcxStyleRepository*)> apply;
};

const TabsSetting kTabsSettings[] = {
    {"CaptionWithEmojiAndCombiningMark",
     [](auto*, auto* second, auto*) { second->SetCaption(String(kTypedEmoji) + kTypedEWithDiaeresis + u"Courses"); }},
    {"TabsOnTheLeft", [](auto* grid, auto*, auto*) { grid->RootLevelOptions()->SetDetailTabsPosition(dtpLeft); }},
    {"NoTabs", [](auto* grid, auto*, auto*) { grid->RootLevelOptions()->SetDetailTabsPosition(dtpNone); }},
    {"SecondLevelHidden", [](auto*, auto* second, auto*) { second->SetVisible(false); }},
    {"SecondLevelActive", [](auto*, auto* second, auto*) { second->SetActive(true); }},
    {"FrameWidthAndColor",
     [](auto* grid, auto*, auto*) {
       grid->RootLevelOptions()->SetDetailFrameWidth(4);
       grid->RootLevelOptions()->SetDetailFrameColor(clRed);
     }},
    {"TabStyle", [](auto* grid, auto*, auto* r) { grid->RootLevelStyles()->SetTab(NewStyle(r, clYellow, clBlue)); }},
    {"TabsBackgroundStyle",
     [](auto* grid, auto*, auto* r) { grid->RootLevelStyles()->SetTabsBackground(NewStyle(r, clLime, clBlack)); }},
};

class CxGridTopTabsSetAfterShowTest : public CxGridSideBySideTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    CxGridSideBySideTest::SetUp();
    repository_ = new TcxStyleRepository(form_);
    twinView_ = AddTwin();
    twinGrid_ = static_cast<TcxGrid*>(twinView_->Site()->Parent());
    second_ = AddSecondTopLevel(grid_, view_);
    twinSecond_ = AddSecondTopLevel(twinGrid_, twinView_);
  }

  // A second top level listing the cities, the tabs on top, the first level captioned "People".
  TcxGridLevel* AddSecondTopLevel(TcxGrid* AGrid, TcxGridDBTableView* AFirst) {
    auto* cities = new TcxGridDBTableView(form_);
    cities->CreateColumn()->DataBinding()->SetFieldName(u"CITY");
    cities->DataController()->SetKeyFieldNames(u"ID");
    cities->DataController()->SetDataSource(source_);
    TcxGridLevel* level = AGrid->RootLevel()->AddLevel();
    level->SetGridView(cities);
    level->SetCaption(u"Cities");
    AFirst->Level()->SetCaption(u"People");
    AGrid->RootLevelOptions()->SetDetailTabsPosition(dtpTop);
    return level;
  }
  static std::vector<TColor> GridPixels(TcxGrid* AGrid) { return ScreenPixels(AGrid, AGrid->ClientRect()); }

  TcxStyleRepository* repository_ = nullptr;
  TcxGridDBTableView* twinView_ = nullptr;
  TcxGrid* twinGrid_ = nullptr;
  TcxGridLevel* second_ = nullptr;
  TcxGridLevel* twinSecond_ = nullptr;
};

TEST_P(CxGridTopTabsSetAfterShowTest, SetAfterShowDrawsAsSetBeforeShow) {
  const TabsSetting& setting = kTabsSettings[GetParam()];
  setting.apply(twinGrid_, twinSecond_, repository_);
  ShowUnfocused();
  const std::vector<TColor> unchanged = GridPixels(grid_);
  setting.apply(grid_, second_, repository_);
  Pump();
  const std::vector<TColor> after = GridPixels(grid_);
  EXPECT_NE(after, unchanged) << "the setting changes what the shown grid draws";
  EXPECT_EQ(PixelDifference(after, GridPixels(twinGrid_), grid_->ClientWidth()), "none");
}

INSTANTIATE_TEST_SUITE_P(Settings, CxGridTopTabsSetAfterShowTest,
                         ::testing::Range(0, static_cast<int>(std::size(kTabsSettings))),
                         [](const auto& info) { return std::string(kTabsSettings[info.param].name); });

// A press on a tab switches at once, before the button is released; pressing the active tab again
// changes nothing and tells nobody.
TEST_F(CxGridTopTabsSetAfterShowTest, APressOnATabActivatesItsLevelOnceAndTheActiveTabIsLeftAlone) {
  std::vector<TcxGridLevel*> changes;
  grid_->OnActiveTabChanged = [&](TcxCustomGrid*, TcxGridLevel* ALevel) { changes.push_back(ALevel); };
  ShowUnfocused();
  // The second tab stands right of the first on the tab row, two pixels below the top.
  const int tabY = 8;
  int secondTabX = -1;
  for (int x = 4; x < grid_->ClientWidth() && secondTabX < 0; ++x) {
    auto* hit = dynamic_cast<TcxGridDetailsSiteTabHitTest*>(grid_->ViewInfo()->GetHitTest(x, tabY));
    if (hit && hit->Level == second_) secondTabX = x + 3;
  }
  ASSERT_GE(secondTabX, 0) << "the second tab is found on the tab row";
  Down(grid_, secondTabX, tabY);
  EXPECT_EQ(grid_->ActiveLevel(), second_) << "active on the press";
  Up(grid_, secondTabX, tabY);
  Click(grid_, secondTabX, tabY);
  EXPECT_EQ(grid_->ActiveLevel(), second_);
  EXPECT_EQ(changes, std::vector<TcxGridLevel*>{second_});
}

}  // namespace
