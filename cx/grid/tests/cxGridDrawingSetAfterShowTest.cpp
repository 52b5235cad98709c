// A drawing property set on a grid that is already shown draws what the same property set before
// the form was shown draws: two grids over the same people side by side, one set before Show and
// the other after, compared pixel by pixel.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cx/editors/cxTextEdit.h"
#include "cx/grid/cxStyles.h"
#include "cx/grid/tests/cxGridSideBySideTestUtil.h"

namespace {

// Applies drawing settings to a grid already on the screen and expects the same pixels as from a
// twin that had them before it was shown. Each table entry pairs a change with an optional
// starting state: the starting state goes to both views, the change to the twin before Show and to
// the first view after it. A further test keeps the views' styles in place and changes the style
// objects themselves. Both tests also require the first view's picture to change, since two grids
// that ignored a setting would match as well.
struct DrawingSetting {
  // Becomes the suffix of the test's name, so it must be unique and hold only letters, digits and
  // underscores, as googletest demands.
  const char* name;
  // Runs once for each view, so an entry that calls NewStyle gives each view a style object of its
  // own; the repository is passed for those entries.
  std::function<void(TcxGridDBTableView*, TcxStyleRepository*)> apply;
  // What both grids have before Show, so that the setting has something to change.
  std::function<void(TcxGridDBTableView*)> prepare = [](TcxGridDBTableView*) {};
};

// A caption long enough for its column gives the ellipsis and auto-height settings something to
// cut or wrap.
void LongCityCaption(TcxGridDBTableView* v) {
  v->GetColumnByFieldName(u"CITY")->SetCaption(u"Town of birth and residence");
}
// The indents and the place of the preview can only show once a preview has a column and is
// visible.
void CityPreview(TcxGridDBTableView* v) {
  v->Preview()->SetColumn(v->GetColumnByFieldName(u"CITY"));
  v->Preview()->SetVisible(true);
}
// Used in two roles: as the change itself in FilterBarWithAFilter, and as the starting state of
// entries that hide, deactivate, clear or relabel an existing filter.
void OsloFilter(TcxGridDBTableView* v) {
  TcxDataFilterCriteria* filter = v->DataController()->Filter();
  filter->AddItem(nullptr, v->GetColumnByFieldName(u"CITY"), foEqual, Variant(String(u"Oslo")), u"Oslo");
  filter->SetActive(true);
}
// The footer needs a text under SURNAME, here the record count, or changing the footer alignment
// would move nothing.
void CountFooter(TcxGridDBTableView* v) {
  TcxDataSummaryItem* count = v->DataController()->Summary()->FooterSummaryItems()->Add();
  count->SetItemLink(v->GetColumnByFieldName(u"SURNAME"));
  count->SetKind(skCount);
  v->OptionsView()->SetFooter(true);
}

// An entry's position is its test parameter, and the suite's range follows the array's size, so a
// new entry is run without further changes. Where the last member is left out, the empty default
// prepare applies and both grids start plain.
const DrawingSetting kSettings[] = {
    {"GridLineColor", [](auto* v, auto*) { v->OptionsView()->SetGridLineColor(clRed); }},
    {"GridLinesNone", [](auto* v, auto*) { v->OptionsView()->SetGridLines(glNone); }},
    {"ContentStyle", [](auto* v, auto* r) { v->Styles()->SetContent(NewStyle(r, clYellow, clBlue)); }},
    {"HeaderStyle", [](auto* v, auto* r) { v->Styles()->SetHeader(NewStyle(r, clAqua, clMaroon)); }},
    {"ColumnContentStyle",
     [](auto* v, auto* r) { v->GetColumnByFieldName(u"SURNAME")->Styles()->SetContent(NewStyle(r, clLime, clBlack)); }},
    {"ColumnHeaderAlignment",
     [](auto* v, auto*) { v->GetColumnByFieldName(u"SURNAME")->SetHeaderAlignmentHorz(taRightJustify); }},
    {"EditorAlignment",
     [](auto* v, auto*) { v->GetColumnByFieldName(u"SURNAME")->Properties()->Alignment()->SetHorz(taRightJustify); }},
    {"ColumnCaption", [](auto* v, auto*) { v->GetColumnByFieldName(u"CITY")->SetCaption(u"Town of birth"); }},
    {"Footer", [](auto* v, auto*) { v->OptionsView()->SetFooter(true); }},
    {"Indicator", [](auto* v, auto*) { v->OptionsView()->SetIndicator(true); }},
    {"FooterAndIndicator",
     [](auto* v, auto*) {
       // Both parts are switched on before the single Pump, so the shown grid has to take in two
       // layout changes together.
       v->OptionsView()->SetFooter(true);
       v->OptionsView()->SetIndicator(true);
     }},
    {"RowSeparator",
     [](auto* v, auto*) {
       v->OptionsView()->SetRowSeparatorWidth(3);
       v->OptionsView()->SetRowSeparatorColor(clFuchsia);
     }},
    {"FilterBarWithAFilter", [](auto* v, auto*) { OsloFilter(v); }},
    {"FilterBarNever", [](auto* v, auto*) { v->Filtering()->SetVisible(fvNever); }, OsloFilter},
    {"FilterDeactivated", [](auto* v, auto*) { v->DataController()->Filter()->SetActive(false); }, OsloFilter},
    {"FilterCleared", [](auto* v, auto*) { v->DataController()->Filter()->Clear(); }, OsloFilter},
    {"FilterBarWithAFilterWithoutCustomize", [](auto* v, auto*) { v->Filtering()->SetCustomizeDialog(false); },
     OsloFilter},
    // Texts the view keeps for display name the column: the filter bar's, the group row's (the test
    // font draws every letter alike: the new caption is longer).
    {"CaptionInTheFilterBar", [](auto* v, auto*) { v->GetColumnByFieldName(u"CITY")->SetCaption(u"Town of birth"); },
     OsloFilter},
    {"CaptionInTheGroupRow", [](auto* v, auto*) { v->GetColumnByFieldName(u"CITY")->SetCaption(u"Town of birth"); },
     [](auto* v) {
       // Grouping puts the caption into the group rows, so changing it later has to renew a text
       // that was already built for display.
       v->GetColumnByFieldName(u"CITY")->SetGroupIndex(0);
       v->DataController()->Groups()->ChangeExpanding(0, true, true);
     }},
    {"GroupFooterSummaryFormat",
     [](auto* v, auto*) {
       // Item 0 exists because prepare added it; prepare runs on a view before apply does, and
       // this line depends on that order.
       v->DataController()->Summary()->DefaultGroupSummaryItems()->GetItem(0)->SetFormat(u"Count: 0");
     },
     [](auto* v) {
       TcxDataSummaryItem* count = v->DataController()->Summary()->DefaultGroupSummaryItems()->Add();
       count->SetItemLink(v->GetColumnByFieldName(u"SURNAME"));
       count->SetKind(skCount);
       // The count is sent to the group footers, which are made visible and whose first group is
       // opened, so that a new format has a place to appear.
       count->SetPosition(spFooter);
       v->OptionsView()->SetGroupFooters(gfAlwaysVisible);
       v->GetColumnByFieldName(u"CITY")->SetGroupIndex(0);
       v->DataController()->Groups()->ChangeExpanding(0, true, true);
     }},
    {"GroupFooters", [](auto* v, auto*) { v->OptionsView()->SetGroupFooters(gfAlwaysVisible); },
     [](auto* v) {
       // Group footers need groups, so the grouping belongs to the starting state and the footers
       // alone are the change under test.
       v->GetColumnByFieldName(u"CITY")->SetGroupIndex(0);
       v->DataController()->Groups()->ChangeExpanding(0, true, true);
     }},
    {"GroupedByCity", [](auto* v, auto*) { v->GetColumnByFieldName(u"CITY")->SetGroupIndex(0); }},
    {"HeaderEndEllipsis", [](auto* v, auto*) { v->OptionsView()->SetHeaderEndEllipsis(true); },
     LongCityCaption},
    {"HeaderAutoHeight", [](auto* v, auto*) { v->OptionsView()->SetHeaderAutoHeight(true); },
     LongCityCaption},
    {"CellEndEllipsis", [](auto* v, auto*) { v->OptionsView()->SetCellEndEllipsis(true); },
     [](auto* v) { v->GetColumnByFieldName(u"SURNAME")->SetWidth(36); }},
    {"NewItemRowSeparatorColor",
     [](auto* v, auto*) { v->OptionsView()->SetNewItemRowSeparatorColor(clFuchsia); },
     [](auto* v) { v->OptionsView()->SetNewItemRow(true); }},
    {"NewItemRowSeparatorWidth", [](auto* v, auto*) { v->OptionsView()->SetNewItemRowSeparatorWidth(12); },
     [](auto* v) { v->OptionsView()->SetNewItemRow(true); }},
    {"IndicatorWidth", [](auto* v, auto*) { v->OptionsView()->SetIndicatorWidth(30); },
     [](auto* v) { v->OptionsView()->SetIndicator(true); }},
    {"PreviewIndents",
     [](auto* v, auto*) {
       v->Preview()->SetLeftIndent(60);
       v->Preview()->SetRightIndent(40);
     },
     CityPreview},
    {"PreviewOnTop", [](auto* v, auto*) { v->Preview()->SetPlace(ppTop); }, CityPreview},
    {"FooterAlignment",
     [](auto* v, auto*) { v->GetColumnByFieldName(u"SURNAME")->SetFooterAlignmentHorz(taRightJustify); },
     CountFooter},
    {"ColumnFilteringOff", [](auto* v, auto*) { v->OptionsCustomize()->SetColumnFiltering(false); }},
    {"ColumnsOwnFilteringOff",
     [](auto* v, auto*) { v->GetColumnByFieldName(u"SURNAME")->Options()->SetFiltering(false); }},
    {"FilterBarAlways", [](auto* v, auto*) { v->Filtering()->SetVisible(fvAlways); }},
    {"FilterBarWithoutCustomize", [](auto* v, auto*) { v->Filtering()->SetCustomizeDialog(false); },
     [](auto* v) { v->Filtering()->SetVisible(fvAlways); }},
    {"GroupByBoxOff", [](auto* v, auto*) { v->OptionsView()->SetGroupByBox(false); }},
    {"HeaderOff", [](auto* v, auto*) { v->OptionsView()->SetHeader(false); }},
    {"SortedBySurname",
     [](auto* v, auto*) { v->GetColumnByFieldName(u"SURNAME")->SetSortOrder(soDescending); }},
    {"InvertSelectOff", [](auto* v, auto*) { v->OptionsSelection()->SetInvertSelect(false); }},
};

class CxGridDrawingSetAfterShowTest : public CxGridSideBySideTest, public ::testing::WithParamInterface<int> {
 protected:
  // Also runs for the TEST_F further down, which has no parameter, so GetParam() must not be
  // called here.
  void SetUp() override {
    CxGridSideBySideTest::SetUp();
    repository_ = new TcxStyleRepository(form_);
    view2_ = AddTwin();
  }

  TcxStyleRepository* repository_ = nullptr;
  TcxGridDBTableView* view2_ = nullptr;
};

TEST_P(CxGridDrawingSetAfterShowTest, SetAfterShowDrawsAsSetBeforeShow) {
  const DrawingSetting& setting = kSettings[GetParam()];
  // Both views get the starting state before either gets the setting: FilterCleared, for example,
  // needs a filter to clear.
  setting.prepare(view_);
  setting.prepare(view2_);
  setting.apply(view2_, repository_);
  // Only one of two grids could hold the focus, and a focused grid can draw its rows differently,
  // so neither gets it.
  ShowUnfocused();
  // Taken after Show but before the change, as proof that the setting alters the picture; without
  // it a setting ignored by both grids would pass.
  const std::vector<TColor> unchanged = SitePixels(view_);
  setting.apply(view_, repository_);
  Pump();
  const std::vector<TColor> after = SitePixels(view_);
  EXPECT_NE(after, unchanged) << "the setting changes what the shown grid draws";
  EXPECT_EQ(PixelDifference(after, SitePixels(view2_), view_->Site()->ClientWidth()), "none");
}

// Range leaves out its upper bound, so the last parameter is the last index of kSettings. The cast
// is needed because both bounds must have one type and std::size returns an unsigned one.
INSTANTIATE_TEST_SUITE_P(Settings, CxGridDrawingSetAfterShowTest,
                         ::testing::Range(0, static_cast<int>(std::size(kSettings))),
                         [](const auto& info) { return std::string(kSettings[info.param].name); });

}  // namespace

namespace {

// A style already in use, changed on a shown grid: its watchers redraw with the new values.
TEST_F(CxGridDrawingSetAfterShowTest, StyleInUseChangedAfterShowDrawsAsTheNewValues) {
  const struct {
    const char* name;
    std::function<void(TcxStyle*)> change;
  } changes[] = {
      {"Color", [](TcxStyle* s) { s->SetColor(clAqua); }},
      {"TextColor", [](TcxStyle* s) { s->SetTextColor(clRed); }},
      {"FontStyle", [](TcxStyle* s) { s->Font()->SetStyle(TFontStyles{fsBold}); }},
  };
  // The same two views serve all three passes. Each pass makes a fresh pair of equal styles, so
  // the colour changed in the first pass does not carry over into the next.
  for (const auto& c : changes) {
    SCOPED_TRACE(c.name);
    TcxStyle* shown = NewStyle(repository_, clYellow, clBlue);
    TcxStyle* reference = NewStyle(repository_, clYellow, clBlue);
    // The reference style is changed before view2_ receives it, so that view never has to react to
    // a change in a style it already uses.
    c.change(reference);
    // One style goes into content, header and group rows, so a single change must reach three
    // places in the view; the grouping is there to give the group style a row to draw.
    for (auto [view, style] : {std::pair{view_, shown}, std::pair{view2_, reference}}) {
      view->Styles()->SetContent(style);
      view->Styles()->SetHeader(style);
      view->GetColumnByFieldName(u"CITY")->SetGroupIndex(0);
      view->DataController()->Groups()->ChangeExpanding(0, true, false);
      view->Styles()->SetGroup(style);
    }
    ShowUnfocused();
    const std::vector<TColor> before = SitePixels(view_);
    // Nothing is called on the view here: it can only learn of the new value from the style it
    // uses.
    c.change(shown);
    Pump();
    EXPECT_NE(SitePixels(view_), before);
    EXPECT_EQ(PixelDifference(SitePixels(view_), SitePixels(view2_), view_->Site()->ClientWidth()), "none");
  }
}

}  // namespace
