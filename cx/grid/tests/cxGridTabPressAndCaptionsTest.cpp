// The grid's top-level tabs on a shown form: a press activates before the release, captions
// changed or cleared while shown, and a tab's style picked by the event on screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "cx/grid/cxGridDetailsSite.h"
#include "cx/grid/tests/cxGridTestUtil.h"

namespace tab_press_and_captions {

// Builds three captioned root levels, each with its own view, then works their tabs with simulated
// mouse input and reads the result from the controller state and the screen's pixels. ShowWithTabs
// has to run before the other helpers, since it fills the vectors and shows the form that gives
// the tabs their bounds. views_ and levels_ share the tab's index, and tabChanges_ collects the
// level passed to each tab change event. Tab positions are looked up anew on each call, so a
// position read after Pump follows the latest layout.
class CxGridTabPressAndCaptions : public CxGridTest {
 protected:
  void ShowWithTabs(TcxGridDetailTabsPosition APosition) {
    for (const char16_t* name : {u"One", u"Two", u"Three"}) {
      TcxGridLevel* level = nullptr;
      views_.push_back(AddTopView((String(u"View") + name).c_str(), &level));
      level->SetCaption(name);
      levels_.push_back(level);
    }
    grid_->SetBorderStyle(cxcbsNone);
    grid_->RootLevelOptions()->SetDetailTabsPosition(APosition);
    // Set after the levels are added, so an activation while they are being built is not recorded.
    grid_->OnActiveTabChanged = [this](TcxCustomGrid*, TcxGridLevel* ALevel) {
      tabChanges_.push_back(ALevel);
    };
    form_->Show();
    Pump();
  }
  TcxGridTopDetailsSiteViewInfo* SiteInfo() { return grid_->ViewInfo()->DetailsSiteViewInfo(); }
  TcxCustomGridDetailsSiteTabsViewInfo* Tabs() { return SiteInfo()->TabsViewInfo(); }
  RECT TabBounds(int AIndex) { return Tabs()->Items(AIndex)->Bounds; }
  POINT TabCentre(int AIndex) {
    const RECT r = TabBounds(AIndex);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }

  std::vector<TTestGridView*> views_;
  std::vector<TcxGridLevel*> levels_;
  std::vector<TcxGridLevel*> tabChanges_;
};

TEST_F(CxGridTabPressAndCaptions, PressingATabActivatesItsLevelBeforeTheRelease) {
  ShowWithTabs(dtpTop);
  const POINT p = TabCentre(2);
  MoveTo(grid_, p.x, p.y);
  Down(grid_, p.x, p.y);
  EXPECT_EQ(grid_->ActiveLevel(), levels_[2]);
  EXPECT_EQ(tabChanges_, std::vector<TcxGridLevel*>{levels_[2]});
  Up(grid_, p.x, p.y);
  // Still one entry: the release must not activate the tab a second time.
  EXPECT_EQ(tabChanges_.size(), 1u);
  EXPECT_EQ(grid_->FocusedView(), views_[2]);
  EXPECT_TRUE(views_[2]->Site()->Parent() == grid_ && !views_[2]->Site()->IsParked());
}

TEST_F(CxGridTabPressAndCaptions, CaptionChangedOnAShownTabRedrawsIt) {
  ShowWithTabs(dtpTop);
  const int thirdWidth = TabBounds(2).right - TabBounds(2).left;
  // Taken before the caption changes; the comparison below needs the old picture.
  const std::vector<TColor> before = ScreenPixels(grid_, grid_->ClientRect());
  levels_[2]->SetCaption(u"A much longer caption");
  Pump();
  EXPECT_GT(TabBounds(2).right - TabBounds(2).left, thirdWidth);
  EXPECT_NE(PixelDifference(before, ScreenPixels(grid_, grid_->ClientRect()), grid_->ClientWidth()), "none");
}

// A level without a caption still has a tab to press, as high as the captioned ones.
TEST_F(CxGridTabPressAndCaptions, UncaptionedLevelKeepsAFullTab) {
  struct Case {
    TcxGridDetailTabsPosition position;
    const char* name;
  };
  for (const Case& c : {Case{dtpLeft, "left"}, Case{dtpTop, "top"}}) {
    SCOPED_TRACE(c.name);
    grid_->RootLevelOptions()->SetDetailTabsPosition(c.position);
    // Only the first pass builds the levels. The second reuses them and just moves the tabs, as
    // another call would append three more.
    if (levels_.empty()) ShowWithTabs(c.position);
    Pump();
    // The same tab with its caption is the reference for the height, so no number is fixed for
    // either position.
    const RECT named = TabBounds(2);
    levels_[2]->SetCaption(u"");
    Pump();
    const RECT empty = TabBounds(2);
    EXPECT_EQ(empty.bottom - empty.top, named.bottom - named.top);
    EXPECT_GE(empty.right - empty.left, 14);
    const POINT p = TabCentre(2);
    Click(grid_, p.x, p.y);
    EXPECT_EQ(grid_->ActiveLevel(), levels_[2]);
    // Resets for the next pass: with level 0 active, the click on tab 2 has to change the level
    // again, and the reference is measured with a caption.
    levels_[0]->SetActive(true);
    levels_[2]->SetCaption(u"Three");
    Pump();
  }
}

// The event given while the tabs are shown picks one tab's style.
TEST_F(CxGridTabPressAndCaptions, TabStyleFromTheEventIsDrawnOnItsTabOnly) {
  ShowWithTabs(dtpTop);
  auto* picked = new TcxStyle(form_);
  picked->SetColor(clAqua);
  std::vector<TcxGridLevel*> asked;
  grid_->RootLevelStyles()->OnGetTabStyle = [&](TcxGridLevel* Sender, TcxGridLevel* ATabLevel,
                                                TcxStyle*& AStyle) {
    EXPECT_EQ(Sender, grid_->RootLevel());
    asked.push_back(ATabLevel);
    // For other tabs AStyle is left as it came in.
    if (ATabLevel == levels_[1]) AStyle = picked;
  };
  grid_->RequestLayout();
  Pump();
  auto contentPixel = [&](int AIndex) {
    const RECT content = Tabs()->Items(AIndex)->ContentBounds();
    // Three pixels in from the right edge at mid height: the sample must hit the tab's background,
    // as a caption glyph there would give the text colour.
    return ScreenPixel(grid_, content.right - 3, (content.top + content.bottom) / 2);
  };
  EXPECT_EQ(contentPixel(1), ColorToRGB(clAqua));
  EXPECT_NE(contentPixel(2), ColorToRGB(clAqua));
  EXPECT_NE(std::find(asked.begin(), asked.end(), levels_[2]), asked.end()) << "every tab asks";
  // The handler captures locals of this test by reference, so it is removed before they go out of
  // scope.
  grid_->RootLevelStyles()->OnGetTabStyle = nullptr;
}

}  // namespace tab_press_and_captions
