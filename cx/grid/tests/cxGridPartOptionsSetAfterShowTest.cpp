// The filter bar, indicator and group footer options changed on a shown view: the screen shows
// what a twin view given the same options before it was shown draws.
#include <functional>
#include <string>
#include <vector>

#include "cx/grid/cxGridTableView.h"
#include "cx/grid/tests/cxGridSideBySideTestUtil.h"

namespace part_options_after_show_test {

struct TPartOptionCase {
  // Used as the suffix of the generated test's name, so it must be unique among the cases and hold
  // only letters, digits and underscores.
  const char* name;
  // Settings both views have from the start.
  std::function<void(TcxGridDBTableView*)> common;
  // The option under test: the twin gets it before Show, the first view after.
  std::function<void(TcxGridDBTableView*)> option;
};

// Serves both as a common setting and as an option under test, so it has to work on a view before
// and after showing. It adds the condition CITY = Oslo under the filter's root and then switches
// the filter on.
void FilterOslo(TcxGridDBTableView* AView) {
  TcxGridDBDataController* dc = AView->DataController();
  dc->Filter()->AddItem(dc->Filter()->Root(), AView->GetColumnByFieldName(u"CITY"), foEqual,
                        Variant(String(u"Oslo")), u"Oslo");
  dc->Filter()->SetActive(true);
}
void Nothing(TcxGridDBTableView*) {}

const std::vector<TPartOptionCase>& Cases() {
  // The common settings bring up the part the option then changes: IndicatorWidth turns the
  // indicator on before setting 30, and CustomizeButtonOff keeps the filter bar visible without a
  // filter. A case whose option changes nothing on screen fails the test's first comparison.
  static const std::vector<TPartOptionCase> cases = {
      {"FilterBarAlways", Nothing, [](TcxGridDBTableView* v) { v->Filtering()->SetVisible(fvAlways); }},
      {"FilterBarNever", FilterOslo, [](TcxGridDBTableView* v) { v->Filtering()->SetVisible(fvNever); }},
      {"FilterAddedUnderNonEmpty", Nothing, FilterOslo},
      {"FilterDeactivated", FilterOslo,
       [](TcxGridDBTableView* v) { v->DataController()->Filter()->SetActive(false); }},
      {"FilterCleared", FilterOslo, [](TcxGridDBTableView* v) { v->DataController()->Filter()->Clear(); }},
      {"CustomizeButtonOff",
       [](TcxGridDBTableView* v) { v->Filtering()->SetVisible(fvAlways); },
       [](TcxGridDBTableView* v) { v->Filtering()->SetCustomizeDialog(false); }},
      {"CustomizeButtonOffWithFilter",
       [](TcxGridDBTableView* v) { FilterOslo(v); },
       [](TcxGridDBTableView* v) { v->Filtering()->SetCustomizeDialog(false); }},
      {"IndicatorOn", Nothing, [](TcxGridDBTableView* v) { v->OptionsView()->SetIndicator(true); }},
      {"IndicatorWidth",
       [](TcxGridDBTableView* v) { v->OptionsView()->SetIndicator(true); },
       [](TcxGridDBTableView* v) { v->OptionsView()->SetIndicatorWidth(30); }},
      {"IndicatorWithFooter",
       [](TcxGridDBTableView* v) { v->OptionsView()->SetIndicator(true); },
       [](TcxGridDBTableView* v) { v->OptionsView()->SetFooter(true); }},
      {"GroupFootersWhileGrouped",
       [](TcxGridDBTableView* v) {
         // Grouping comes first because the next call expands a group by its index, and an
         // ungrouped view has no group 0.
         v->GetColumnByFieldName(u"CITY")->SetGroupIndex(0);
         v->DataController()->Groups()->ChangeExpanding(0, true, true);
       },
       [](TcxGridDBTableView* v) { v->OptionsView()->SetGroupFooters(gfAlwaysVisible); }},
  };
  return cases;
}

class CxGridPartOptionsSetAfterShowTest : public CxGridSideBySideTest,
                                          public ::testing::WithParamInterface<TPartOptionCase> {};

// Both views get the same common settings and end with the same option; only the moment of setting
// it differs. A difference left at the end is therefore something the shown view did not update.
TEST_P(CxGridPartOptionsSetAfterShowTest, ShownViewDrawsWhatTheOptionSetBeforeShowDraws) {
  const TPartOptionCase& c = GetParam();
  TcxGridDBTableView* twin = AddTwin();
  c.common(view_);
  c.common(twin);
  c.option(twin);
  ShowUnfocused();
  const std::vector<TColor> before = SitePixels(view_);
  const int width = view_->Site()->ClientWidth();
  // Guards the last check: if the option changed no pixels, the two views would match even when
  // the shown one ignored it. For IndicatorWidth, the twin already has width 30 here and the first
  // view still the default.
  ASSERT_NE(PixelDifference(before, SitePixels(twin), width), "none") << "the option draws nothing";

  c.option(view_);
  Pump();
  // Both sites are read anew after the messages are pumped, so the repaint that the option caused
  // is included.
  EXPECT_EQ(PixelDifference(SitePixels(view_), SitePixels(twin), width), "none");
}

INSTANTIATE_TEST_SUITE_P(Options, CxGridPartOptionsSetAfterShowTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<TPartOptionCase>& info) { return info.param.name; });

}  // namespace part_options_after_show_test
