// The custom filter dialog opened from the drop-down over conditions it did not make and closed
// with OK unchanged: the column's conditions, the others' and the rows shown stay as they were.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "CustomFilterDialogScript.h"
#include "StaffGridTestSupport.h"
#include "dx/dbgrid/dxDBGridFilter.h"

namespace dx_dialog_unchanged_ok {

// Sets a filter on SAL in several ways from code, opens the custom dialog from the drop-down,
// presses OK without editing and checks that nothing moved. Readable gives the filter's display
// text, which is compared before and after together with the rows of both columns. Each case
// activates the filter, applies its own conditions and deactivates the filter again at the end.
std::string Readable(TdxDBGrid* Grid) {
  String s;
  Grid->Filter()->GetDisplayText(s);
  return StringToUtf8(s);
}

}  // namespace dx_dialog_unchanged_ok

using namespace dx_dialog_unchanged_ok;

class DxGrFDlgUnchangedOkTest : public StaffGridTest {
 protected:
  // The pump hook goes before the base teardown, so a script holding references to a finished
  // test's locals cannot run during it.
  void TearDown() override {
    SetMessagePumpHook(nullptr);
    StaffGridTest::TearDown();
  }
};

TEST_F(DxGrFDlgUnchangedOkTest, OkOnAnUnchangedDialogKeepsEachKindOfCondition) {
  struct Case {
    const char* name;
    std::function<void(TdxDBGrid*, TdxDBTreeListColumn* Dept, TdxDBTreeListColumn* Sal)> set;
  };
  // The value 7 occurs in no record, so the first case also covers a filter that leaves no rows.
  const Case cases[] = {
      {"value from the list", [](TdxDBGrid* g, auto*, auto* sal) { g->Filter()->SetColumnValue(sal, 7, u"7"); }},
      {"non-blanks", [](TdxDBGrid* g, auto*, auto* sal) { g->Filter()->SetColumnBlanks(sal, true); }},
      {"greater or equal",
       [](TdxDBGrid* g, auto*, auto* sal) {
         g->Filter()->Criteria()->AddColumnCondition(nullptr, sal, fokGreaterEqual, 10, u"10", false);
         // Conditions added straight to the criteria are followed by Changed(), as the criteria
         // are edited behind the filter's back here.
         g->Filter()->Changed();
       }},
      {"two joined by Or after another column's condition",
       [](TdxDBGrid* g, auto* dept, auto* sal) {
         TdxDBGridCriteria* c = g->Filter()->Criteria();
         c->AddColumnCondition(nullptr, dept, fokEqual, u"A", u"A", false);
         // The Or list keeps the SAL pair apart from the DEPT condition. Together they mean DEPT A
         // and SAL over 20 or under 6, which fits the records with SAL 30 and 3 but not 10.
         TdxCriteriaItemList* group = c->Root()->AddList(fboOr);
         c->AddColumnCondition(group, sal, fokGreater, 20, u"20", false);
         c->AddColumnCondition(group, sal, fokLess, 6, u"6", false);
         g->Filter()->Changed();
       }},
  };
  OpenStaff(R"(
CREATE TABLE STAFF (ID INTEGER PRIMARY KEY, DEPT NVARCHAR(10), SAL INTEGER);
INSERT INTO STAFF VALUES (1, 'A', 10), (2, 'A', 30), (3, 'B', 5), (4, 'B', NULL), (5, 'A', 3);
)");
  NewStaffGrid({u"DEPT", u"SAL"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    grid->Filter()->SetActive(true);
    c.set(grid, grid->Columns(0), grid->Columns(1));
    Pump();
    const std::string before = Readable(grid);
    const std::string rowsBefore = Rows(grid, 0) + "|" + Rows(grid, 1);

    // Without this flag the comparisons below would also pass if the dialog never opened.
    bool shown = false;
    WhenCustomFilterDialogShows(clock_, [&shown](TfmCustomDialog* Dialog) {
      shown = true;
      SimulateClick(TSimButton::Left, Dialog->btnOK->ClientToScreen(POINT{10, 10}));
    });
    ASSERT_NO_FATAL_FAILURE(OpenFilterList(1));
    TakeFilterEntry(1);  // (Custom...)
    EXPECT_TRUE(shown);
    EXPECT_EQ(Readable(grid), before);
    EXPECT_EQ(Rows(grid, 0) + "|" + Rows(grid, 1), rowsBefore);
    grid->Filter()->SetActive(false);
    Pump();
  }
}
