// The details site of an expanded master row, its level's frame and tabs changed on a shown grid:
// the screen at once shows what a full new layout and repaint show.
#include <functional>
#include <string>
#include <vector>

#include "cx/grid/tests/cxGridHeaderMouseTestUtil.h"

namespace master_row_site_after_show {

// Changes one option of the master level, or of its second detail, under an open row and compares
// three pixel snapshots of the view: before the change, after it, and after a forced layout and
// repaint. The first two must differ and the last two must match. Cases holds the changes, and the
// test's parameter is an index into it.
struct Case {
  const char* name;
  bool twoDetails;
  std::function<void(TcxGridLevel* AMaster)> change;
};

// The list is built on the first call, so it is ready when the suite's instantiation asks for its
// size and names during static initialization.
const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"FrameColour", false, [](TcxGridLevel* m) { m->Options()->SetDetailFrameColor(clRed); }},
      {"FrameWidth", false, [](TcxGridLevel* m) { m->Options()->SetDetailFrameWidth(5); }},
      {"TabsMovedLeft", true, [](TcxGridLevel* m) { m->Options()->SetDetailTabsPosition(dtpLeft); }},
      {"TabsRemoved", true, [](TcxGridLevel* m) { m->Options()->SetDetailTabsPosition(dtpNone); }},
      {"TabCaption", true, [](TcxGridLevel* m) { m->Items(1)->SetCaption(u"Again and \U0001F600"); }},
      {"SecondDetailHidden", true, [](TcxGridLevel* m) { m->Items(1)->SetVisible(false); }},
  };
  return cases;
}

}  // namespace master_row_site_after_show

class CxGridMasterRowDetailsSiteSetAfterShowTest : public CxGridHeaderMouseTest,
                                                   public ::testing::WithParamInterface<int> {};

TEST_P(CxGridMasterRowDetailsSiteSetAfterShowTest, ShowsWhatAFullRelayoutShows) {
  const master_row_site_after_show::Case& c = master_row_site_after_show::Cases().at(static_cast<size_t>(GetParam()));
  TcxGridDBTableView* pattern = AddEducationDetail();
  // The second level is added before the row opens, so that the tab cases start with tabs on the
  // screen.
  if (c.twoDetails) AddSecondDetail(pattern);
  grid_->SetBounds(0, 0, 360, 300);
  Pump();
  view_->ViewData()->Records(0)->SetExpanded(true);
  Pump();
  const int width = view_->Site()->ClientRect().right;
  const std::vector<TColor> before = SitePixels(view_);
  c.change(grid_->RootLevel()->Items(0));
  Pump();
  const std::vector<TColor> after = SitePixels(view_);
  // Guards the comparison below, which a change without any visible effect would also pass.
  EXPECT_NE(PixelDifference(before, after, width), "none") << "the change shows";
  view_->SizeChanged();
  view_->Site()->Invalidate();
  Pump();
  EXPECT_EQ(PixelDifference(after, SitePixels(view_), width), "none");
}

// Six cases give the parameters 0 to 5. The case's name ends the test's name, so it must be unique
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Changes, CxGridMasterRowDetailsSiteSetAfterShowTest,
                         ::testing::Range(0, static_cast<int>(master_row_site_after_show::Cases().size())),
                         [](const ::testing::TestParamInfo<int>& AInfo) {
                           return std::string(master_row_site_after_show::Cases().at(static_cast<size_t>(AInfo.param)).name);
                         });
