// Settings that change how rows are drawn, set on a shown view that is grouped and filtered, must
// draw what the same settings give a twin view that had them before it was shown.

#include <functional>
#include <string>
#include <vector>

#include "cx/grid/tests/cxGridSideBySideTestUtil.h"

namespace {

// Draws two table views side by side and compares their pixels, where the only difference is
// whether a step came before or after showing. DrawnSettings feeds a parameterised test that runs
// once per entry, and a plain test that applies the whole list and groups last. A third test moves
// records between rows of different heights. Both views must end with the same grouping, filter
// and open groups, and Pump must run before the pixels are read.
struct TDrawnSetting {
  // Also becomes part of the test's name once spaces are turned into underscores, so it must be
  // unique and otherwise hold only letters, digits and underscores.
  const char* Name;
  std::function<void(TcxGridDBTableView*)> Apply;
};

// Grouped by city, people of Omsk filtered out, every group expanded.
void GroupAndFilter(TcxGridDBTableView* AView) {
  AView->GetColumnByFieldName(u"CITY")->SetGroupIndex(0);
  TcxDataFilterCriteria* filter = AView->DataController()->Filter();
  filter->Root()->AddItem(AView->GetColumnByFieldName(u"CITY"), foNotEqual, Variant(String(u"Omsk")), u"Omsk");
  filter->SetActive(true);
}

// GroupAndFilter does not open groups, so this has to follow it. Groups already open are skipped,
// so calling it again is harmless.
void ExpandGroups(TcxGridDBTableView* AView) {
  TcxCustomGridTableViewData* data = AView->ViewData();
  // RecordCount is read on each pass because opening a group inserts its rows behind it. With two
  // closed groups of two people each, the count starts at 2, opening index 0 makes it 4, and the
  // second group is then found at index 3.
  for (int i = 0; i < data->RecordCount(); ++i)
    if (!data->Records(i)->IsData() && !data->Records(i)->Expanded()) data->Records(i)->SetExpanded(true);
}

// The list is built on the first call and shared afterwards, so an index means the same entry to
// the test and to the name generator.
const std::vector<TDrawnSetting>& DrawnSettings() {
  static const std::vector<TDrawnSetting> settings = {
      {"no grid lines", [](TcxGridDBTableView* v) { v->OptionsView()->SetGridLines(glNone); }},
      {"vertical grid lines", [](TcxGridDBTableView* v) { v->OptionsView()->SetGridLines(glVertical); }},
      {"horizontal grid lines", [](TcxGridDBTableView* v) { v->OptionsView()->SetGridLines(glHorizontal); }},
      {"grid line colour", [](TcxGridDBTableView* v) { v->OptionsView()->SetGridLineColor(clRed); }},
      {"row separator",
       [](TcxGridDBTableView* v) {
         v->OptionsView()->SetRowSeparatorWidth(3);
         v->OptionsView()->SetRowSeparatorColor(clBlue);
       }},
      {"group footers always",
       [](TcxGridDBTableView* v) { v->OptionsView()->SetGroupFooters(gfAlwaysVisible); }},
      {"group footers when expanded",
       [](TcxGridDBTableView* v) { v->OptionsView()->SetGroupFooters(gfVisibleWhenExpanded); }},
      {"indicator", [](TcxGridDBTableView* v) { v->OptionsView()->SetIndicator(true); }},
      {"footer", [](TcxGridDBTableView* v) { v->OptionsView()->SetFooter(true); }},
      {"new item row", [](TcxGridDBTableView* v) { v->OptionsView()->SetNewItemRow(true); }},
      {"preview on top",
       [](TcxGridDBTableView* v) {
         v->Preview()->SetColumn(v->GetColumnByFieldName(u"SURNAME"));
         v->Preview()->SetPlace(ppTop);
         v->Preview()->SetVisible(true);
       }},
      {"cell end ellipsis",
       [](TcxGridDBTableView* v) {
         // Narrow enough to cut longer surnames, as an ellipsis is drawn only where text does not
         // fit.
         v->GetColumnByFieldName(u"SURNAME")->SetWidth(40);
         v->OptionsView()->SetCellEndEllipsis(true);
       }},
      {"invert select", [](TcxGridDBTableView* v) { v->OptionsSelection()->SetInvertSelect(false); }},
      {"auto height",
       [](TcxGridDBTableView* v) {
         // Text has to wrap for auto height to make a row taller than usual.
         v->GetColumnByFieldName(u"SURNAME")->SetWidth(30);
         v->OptionsView()->SetCellAutoHeight(true);
       }},
  };
  return settings;
}

class CxGridRowDrawingSetOnGroupedFilteredViewTest : public CxGridSideBySideTest {
 protected:
  // Takes the grid's whole client area, so a wrong header or footer fails the test as well as a
  // wrong row.
  std::vector<TColor> GridPixels(TcxGridDBTableView* AView) {
    TControl* grid = AView->Control();
    return ScreenPixels(grid, grid->ClientRect());
  }
};

// The parameter is an index into DrawnSettings.
class CxGridRowDrawingSetAfterShowTest : public CxGridRowDrawingSetOnGroupedFilteredViewTest,
                                         public ::testing::WithParamInterface<size_t> {};

TEST_P(CxGridRowDrawingSetAfterShowTest, DrawsAsTwinThatHadItBeforeShow) {
  const TDrawnSetting& setting = DrawnSettings()[GetParam()];
  TcxGridDBTableView* twin = AddTwin();
  GroupAndFilter(view_);
  GroupAndFilter(twin);
  setting.Apply(twin);
  ShowUnfocused();
  ExpandGroups(view_);
  ExpandGroups(twin);
  Pump();
  setting.Apply(view_);
  // Opens again any group that applying the setting may have closed, as the twin's groups are all
  // open.
  ExpandGroups(view_);
  Pump();
  // Differing record counts would mean the views show different rows, and the pixel comparison
  // would say little about drawing.
  ASSERT_EQ(view_->ViewData()->RecordCount(), twin->ViewData()->RecordCount());
  // The last argument is the width of one pixel line, so 360 has to match the width of the area
  // read.
  EXPECT_EQ(PixelDifference(GridPixels(view_), GridPixels(twin), 360), "none");
}

INSTANTIATE_TEST_SUITE_P(Settings, CxGridRowDrawingSetAfterShowTest,
                         ::testing::Range<size_t>(0, DrawnSettings().size()),
                         [](const ::testing::TestParamInfo<size_t>& AInfo) {
                           std::string name = DrawnSettings()[AInfo.param].Name;
                           for (char& c : name)
                             if (c == ' ') c = '_';
                           return name;
                         });

// The same settings first, then the grouping and the filter: the order a stored form or layout can
// give them in.
TEST_F(CxGridRowDrawingSetOnGroupedFilteredViewTest, GroupingAndFilterAfterSettingsDrawAsTwinGroupedBefore) {
  TcxGridDBTableView* twin = AddTwin();
  // Later entries override earlier ones on the same property: grid lines end as glHorizontal,
  // group footers as gfVisibleWhenExpanded and the SURNAME width as 30.
  for (const TDrawnSetting& setting : DrawnSettings()) {
    setting.Apply(view_);
    setting.Apply(twin);
  }
  GroupAndFilter(twin);
  ShowUnfocused();
  GroupAndFilter(view_);
  ExpandGroups(view_);
  ExpandGroups(twin);
  Pump();
  EXPECT_EQ(PixelDifference(GridPixels(view_), GridPixels(twin), 360), "none");
}

// Row heights are kept per row between layouts: a filter that moves records to other rows must not
// leave a row the height of the record that stood there before.
TEST_F(CxGridRowDrawingSetOnGroupedFilteredViewTest, AutoHeightRowsAfterTheFilterMovesRecords) {
  // The long surname wraps over more lines than the others, giving one row a height that shows if
  // it stays behind at the wrong index.
  people_->AppendRecord({Variant(), Variant(String(u"Konstantinopolskaya Vasilievna")), Variant(String(u"Tver"))});
  TcxGridDBTableView* twin = AddTwin();
  auto filterBelovOut = [](TcxGridDBTableView* AView) {
    TcxDataFilterCriteria* filter = AView->DataController()->Filter();
    filter->Root()->AddItem(AView->GetColumnByFieldName(u"SURNAME"), foNotEqual, Variant(String(u"Belov")), u"Belov");
    filter->SetActive(true);
  };
  // Both views get auto height and grouping before showing, so only the moment of filtering
  // differs.
  for (TcxGridDBTableView* view : {view_, twin}) {
    view->OptionsView()->SetCellAutoHeight(true);
    view->GetColumnByFieldName(u"CITY")->SetGroupIndex(0);
  }
  filterBelovOut(twin);
  ShowUnfocused();
  ExpandGroups(view_);
  ExpandGroups(twin);
  Pump();
  // Row heights have been worked out with Belov present. Removing that record shifts the ones
  // after it up, onto rows measured for other records.
  filterBelovOut(view_);
  ExpandGroups(view_);
  Pump();
  EXPECT_EQ(PixelDifference(GridPixels(view_), GridPixels(twin), 360), "none");

  // And back: both unfiltered, the tall record in its first row again.
  for (TcxGridDBTableView* view : {view_, twin}) view->DataController()->Filter()->SetActive(false);
  ExpandGroups(view_);
  ExpandGroups(twin);
  Pump();
  EXPECT_EQ(PixelDifference(GridPixels(view_), GridPixels(twin), 360), "none");
}

}  // namespace
