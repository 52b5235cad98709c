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

struct DrawingSetting {
  const char* name;
  std::function<void(TcxGridDBTableView*, TcxStyleRepository*)> apply;
};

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
       v->OptionsView()->SetFooter(true);
       v->OptionsView()->SetIndicator(true);
     }},
    {"RowSeparator",
     [](auto* v, auto*) {
       v->OptionsView()->SetRowSeparatorWidth(3);
       v->OptionsView()->SetRowSeparatorColor(clFuchsia);
     }},
    {"FilterBarWithAFilter",
     [](auto* v, auto*) {
       TcxDataFilterCriteria* filter = v->DataController()->Filter();
       filter->AddItem(nullptr, v->GetColumnByFieldName(u"CITY"), foEqual, Variant(String(u"Oslo")), u"Oslo");
       filter->SetActive(true);
     }},
    {"GroupedByCity", [](auto* v, auto*) { v->GetColumnByFieldName(u"CITY")->SetGroupIndex(0); }},
};

class CxGridDrawingSetAfterShowTest : public CxGridSideBySideTest, public ::testing::WithParamInterface<int> {
 protected:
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
  setting.apply(view2_, repository_);
  ShowUnfocused();
  const std::vector<TColor> unchanged = SitePixels(view_);
  setting.apply(view_, repository_);
  Pump();
  const std::vector<TColor> after = SitePixels(view_);
  EXPECT_NE(after, unchanged) << "the setting changes what the shown grid draws";
  EXPECT_EQ(PixelDifference(after, SitePixels(view2_), view_->Site()->ClientWidth()), "none");
}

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
  for (const auto& c : changes) {
    SCOPED_TRACE(c.name);
    TcxStyle* shown = NewStyle(repository_, clYellow, clBlue);
    TcxStyle* reference = NewStyle(repository_, clYellow, clBlue);
    c.change(reference);
    for (auto [view, style] : {std::pair{view_, shown}, std::pair{view2_, reference}}) {
      view->Styles()->SetContent(style);
      view->Styles()->SetHeader(style);
      view->GetColumnByFieldName(u"CITY")->SetGroupIndex(0);
      view->DataController()->Groups()->ChangeExpanding(0, true, false);
      view->Styles()->SetGroup(style);
    }
    ShowUnfocused();
    const std::vector<TColor> before = SitePixels(view_);
    c.change(shown);
    Pump();
    EXPECT_NE(SitePixels(view_), before);
    EXPECT_EQ(PixelDifference(SitePixels(view_), SitePixels(view2_), view_->Site()->ClientWidth()), "none");
  }
}

}  // namespace
