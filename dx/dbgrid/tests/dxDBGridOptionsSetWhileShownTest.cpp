// An option or setting changed on a grid already shown draws what the grid shows when it had the
// setting from the start.
#include <functional>

#include "StaffGridTestSupport.h"
#include "platform/display/testing/ScreenPixels.h"

namespace options_set_while_shown {

class OptionsSetWhileShownTest : public StaffGridTest {
 protected:
  // A grid of DEPT and SAL keyed by ID in dataset-window mode (Mode adds its own load options),
  // with Setting given before the data arrives or once the grid is shown; its client pixels.
  std::vector<COLORREF> Shown(const std::function<void(TdxDBGrid*)>& Setting, bool AfterShow) {
    grid = NewBoundGrid(staff, {u"DEPT", u"SAL"}, [&](TdxDBGrid* g) {
      g->SetKeyField(u"ID");
      g->Columns(1)->SetSummaryFooterType(cstSum);
      if (!AfterShow) Setting(g);
    });
    if (AfterShow) {
      Setting(grid);
      Pump();
    }
    return ReadClientPixels(grid->Handle());
  }
};

TEST_F(OptionsSetWhileShownTest, SettingAfterShowDrawsAsTheSettingFromTheStart) {
  OpenStaff(kStaffTwoDepartments);
  struct Case {
    const char* Name;
    std::function<void(TdxDBGrid*)> Set;
  } cases[] = {
      {"indicator", [](TdxDBGrid* g) { g->SetOptionsView(g->OptionsView() + TdxDBGridOptionsView{edgoIndicator}); }},
      {"legacy indicator", [](TdxDBGrid* g) { g->SetOptions(g->Options() + TdxDBGridOptions{egoIndicator}); }},
      {"row select", [](TdxDBGrid* g) { g->SetOptionsView(g->OptionsView() + TdxDBGridOptionsView{edgoRowSelect}); }},
      {"invert select over row select",
       [](TdxDBGrid* g) {
         g->SetOptionsView(g->OptionsView() + TdxDBGridOptionsView{edgoRowSelect, edgoInvertSelect});
       }},
      {"auto width", [](TdxDBGrid* g) { g->SetOptionsView(g->OptionsView() + TdxDBGridOptionsView{edgoAutoWidth}); }},
      {"group panel colours",
       [](TdxDBGrid* g) {
         g->SetShowGroupPanel(true);
         g->SetGroupPanelColor(clMaroon);
         g->SetGroupPanelFontColor(clYellow);
       }},
      {"group panel colour before showing it",
       [](TdxDBGrid* g) {
         g->SetGroupPanelColor(clNavy);
         g->SetShowGroupPanel(true);
       }},
      {"grid line colour", [](TdxDBGrid* g) { g->SetGridLineColor(clRed); }},
      {"summary footer", [](TdxDBGrid* g) { g->SetShowSummaryFooter(true); }},
      {"load all records",
       [](TdxDBGrid* g) { g->SetOptionsDB(g->OptionsDB() + TdxDBGridOptionsDB{edgoLoadAllRecords}); }},
      {"load all records by the legacy set",
       [](TdxDBGrid* g) { g->SetOptions(g->Options() + TdxDBGridOptions{egoLoadAllRecords}); }},
      {"partial load", [](TdxDBGrid* g) { g->SetPartialLoad(true); }},
      {"default fields", [](TdxDBGrid* g) { g->SetDefaultFields(true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::vector<COLORREF> fromStart = Shown(c.Set, false);
    const std::vector<COLORREF> afterShow = Shown(c.Set, true);
    ASSERT_EQ(fromStart.size(), afterShow.size());
    size_t differing = 0, first = 0;
    for (size_t i = 0; i < fromStart.size(); ++i)
      if (fromStart[i] != afterShow[i] && differing++ == 0) first = i;
    const int width = grid->ClientWidth();
    EXPECT_EQ(differing, 0u) << "first at x " << first % width << ", y " << first / width;
  }
}

}  // namespace options_set_while_shown
