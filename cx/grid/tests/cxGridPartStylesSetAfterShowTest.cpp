// A style put into a slot of a shown table view (its parts, its even and odd rows, its group rows,
// a column's header) paints the screen as the same view painted with the style there
// before it was shown: the slot's change reaches the shown view by itself.
#include <functional>
#include <algorithm>
#include <string>

#include "cx/grid/cxStyles.h"
#include "cx/grid/tests/cxGridShownTable.h"
#include "platform/forms/Colors.h"

namespace {

struct SlotCase {
  const char* name;
  // Options the slot needs on screen (a footer, an indicator, a group, a filter), set before showing.
  std::function<void(TcxGridTableView*)> prepare;
  std::function<void(TcxGridTableView*, TcxStyle*)> put;
};

class CxGridPartStylesSetAfterShowTest : public CxShownTableTest, public ::testing::WithParamInterface<SlotCase> {
 protected:
  // The site's pixels with the slot filled before or after the form was shown.
  std::vector<TColor> Shown(bool AAfterShow) {
    const SlotCase& c = GetParam();
    TcxStyle* style = nullptr;
    auto put = [this, &c, &style] {
      auto* repository = new TcxStyleRepository(form_);
      style = static_cast<TcxStyle*>(repository->CreateStyle(TcxStyle::StaticClass()));
      style->SetColor(clYellow);
      style->SetTextColor(clBlue);
      c.put(view_, style);
    };
    ShowTable(2, {{u"Oslo", u"Orlova"}, {u"Tver", u"Belov"}, {u"Oslo", u"Kim"}, {u"Omsk", u"Zotov"}}, 400, 300,
              [this, &c, &put, AAfterShow] {
                view_->OptionsView()->SetScrollBars(ssNone);
                c.prepare(view_);
                if (!AAfterShow) put();
              });
    view_->DataController()->ChangeFocusedRowIndex(0);
    view_->Columns(1)->SetFocused(true);
    Pump();
    Key(VK_DOWN);
    if (AAfterShow) put();
    Pump();
    std::vector<TColor> pixels = SitePixels(view_);
    Forget(form_);
    delete form_;
    Pump();
    return pixels;
  }
  static std::vector<TColor> SitePixels(TcxCustomGridView* AView) {
    return ScreenPixels(AView->Site(), AView->Site()->ClientRect());
  }
};

TEST_P(CxGridPartStylesSetAfterShowTest, PaintsAsTheViewStyledBeforeShowing) {
  const std::vector<TColor> before = Shown(false);
  const std::vector<TColor> after = Shown(true);
  ASSERT_EQ(before.size(), after.size());
  size_t differing = 0;
  for (size_t i = 0; i < before.size(); ++i) differing += before[i] != after[i];
  EXPECT_EQ(differing, 0u);
  EXPECT_NE(std::count(before.begin(), before.end(), ColorToRGB(clYellow)), 0) << "the style shows at all";
}

auto Nothing = [](TcxGridTableView*) {};

INSTANTIATE_TEST_SUITE_P(
    Slots, CxGridPartStylesSetAfterShowTest,
    ::testing::Values(
        SlotCase{"ContentEven", Nothing, [](TcxGridTableView* v, TcxStyle* s) { v->Styles()->SetContentEven(s); }},
        SlotCase{"ContentOdd", Nothing, [](TcxGridTableView* v, TcxStyle* s) { v->Styles()->SetContentOdd(s); }},
        SlotCase{"Background", Nothing, [](TcxGridTableView* v, TcxStyle* s) { v->Styles()->SetBackground(s); }},
        SlotCase{"GroupByBox", Nothing, [](TcxGridTableView* v, TcxStyle* s) { v->Styles()->SetGroupByBox(s); }},
        SlotCase{"Group", [](TcxGridTableView* v) { v->Columns(0)->SetGroupIndex(0); },
                 [](TcxGridTableView* v, TcxStyle* s) { v->Styles()->SetGroup(s); }},
        SlotCase{"Footer", [](TcxGridTableView* v) { v->OptionsView()->SetFooter(true); },
                 [](TcxGridTableView* v, TcxStyle* s) { v->Styles()->SetFooter(s); }},
        SlotCase{"Indicator", [](TcxGridTableView* v) { v->OptionsView()->SetIndicator(true); },
                 [](TcxGridTableView* v, TcxStyle* s) { v->Styles()->SetIndicator(s); }},
        SlotCase{"FilterBox",
                 [](TcxGridTableView* v) {
                   v->DataController()->Filter()->AddItem(nullptr, v->Columns(0), foEqual,
                                                          Variant(String(u"Oslo")), u"Oslo");
                   v->DataController()->Filter()->SetActive(true);
                 },
                 [](TcxGridTableView* v, TcxStyle* s) { v->Styles()->SetFilterBox(s); }},
        SlotCase{"ColumnHeader", Nothing,
                 [](TcxGridTableView* v, TcxStyle* s) { v->Columns(1)->Styles()->SetHeader(s); }}),
    [](const ::testing::TestParamInfo<SlotCase>& info) { return std::string(info.param.name); });

}  // namespace
