// Changes made to a grid already on the screen: drawing properties and options repaint what they
// draw, and a record the dataset moves to while a filter hides it leaves the grid usable.
#include "DbGridTestSupport.h"
#include "dx/dbgrid/dxDBGrid.h"
#include "dx/dbgrid/dxDBGridFilter.h"
#include "platform/gdi/Surface.h"
#include "platform/win/Backend.h"
#include "platform/win/Input.h"

namespace {

// Uses five people, of whom 1, 3 and 5 live in X and 2 and 4 in Y. Painting is checked by
// comparing copies of the whole screen, so the grid has to be visible and its messages handled
// before a copy is taken.
class DxDBGridShownChangesTest : public DbGridTest {
 protected:
  void SetUp() override {
    OpenDatabase(
        "CREATE TABLE PEOPLE (ID INTEGER PRIMARY KEY, NAME VARCHAR(20), CITY VARCHAR(20), AGE INTEGER);"
        "INSERT INTO PEOPLE VALUES (1, 'a', 'X', 10), (2, 'b', 'Y', 20), (3, 'c', 'X', 30),"
        " (4, 'd', 'Y', 40), (5, 'e', 'X', 50);");
    people = Query("SELECT * FROM PEOPLE ORDER BY ID");
    people->Open();
    // Input state is cleared before each test so that keys or clicks left from an earlier one
    // cannot reach the new grid.
    ResetInputState();
    FlushSimulatedInput();
  }
  // Grouped by CITY (its groups collapsed), or not grouped at all.
  TdxDBGrid* Grid(bool Grouped = true) {
    auto* g = NewBoundGrid(people, {u"NAME", u"CITY", u"AGE"}, [](TdxDBGrid* g) {
      g->SetKeyField(u"ID");
      g->SetOptionsDB(g->OptionsDB() + TdxDBGridOptionsDB{edgoLoadAllRecords, edgoCanNavigation});
      g->SetShowGroupPanel(true);
    });
    if (Grouped) g->Columns(1)->SetGroupIndex(0);
    g->SetFocus();
    Pump();
    return g;
  }
  // Copies the pixels row by row into a vector of its own, so later painting does not alter a copy
  // that has been taken.
  static std::vector<std::uint32_t> Screen() {
    const TSurface* s = ScreenSurface();
    std::vector<std::uint32_t> all;
    for (int y = 0; y < s->Height(); ++y) all.insert(all.end(), s->Row(y), s->Row(y) + s->Width());
    return all;
  }
  // Compares the screen with what a forced redraw of the entire top-level window gives, frame and
  // children included. If they match, the screen was already up to date; a difference means some
  // part still showed the old state.
  static bool IsRepainted(TWinControl* Control) {
    auto now = Screen();
    RedrawWindow(GetAncestor(Control->Handle(), GA_ROOT), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Pump();
    return Screen() == now;
  }
  TADOQuery* people = nullptr;
};

TEST_F(DxDBGridShownChangesTest, DrawingPropertiesAndViewOptionsRepaintTheShownGrid) {
  const struct {
    const char* Name;
    std::function<void(TdxDBGrid*)> Set;
    // Cases that leave this out run on an ungrouped grid. The group node colour, for one, needs
    // group rows to be seen.
    bool Grouped = false;
  } cases[] = {
      {"GroupPanelColor", [](TdxDBGrid* g) { g->SetGroupPanelColor(clRed); }, true},
      {"GroupPanelFontColor", [](TdxDBGrid* g) { g->SetGroupPanelFontColor(clRed); }},
      {"GroupNodeColor", [](TdxDBGrid* g) { g->SetGroupNodeColor(clRed); }, true},
      {"ShowGroupPanel", [](TdxDBGrid* g) { g->SetShowGroupPanel(false); }, true},
      {"indicator", [](TdxDBGrid* g) { g->SetOptionsView(g->OptionsView() + TdxDBGridOptionsView{edgoIndicator}); }},
      {"row select",
       [](TdxDBGrid* g) {
         // The option is switched to the opposite of its present state, so the case makes a real
         // change whatever the grid starts with.
         const TdxDBGridOptionsView rowSelect{edgoRowSelect};
         g->SetOptionsView(g->OptionsView().Contains(edgoRowSelect) ? g->OptionsView() - rowSelect
                                                                    : g->OptionsView() + rowSelect);
       }},
      {"summary footer", [](TdxDBGrid* g) { g->SetShowSummaryFooter(true); }},
      {"column colour", [](TdxDBGrid* g) { g->Columns(0)->SetColor(clRed); }},
      {"filter status", [](TdxDBGrid* g) { g->Filter()->SetFilterStatus(fsAlways); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    auto* g = Grid(c.Grouped);
    auto before = Screen();
    c.Set(g);
    Pump();
    // The two checks complement each other: this one fails if nothing was repainted, the next if
    // only part of it was. A setter that repaints just the grid's upper half would pass here and
    // fail there.
    EXPECT_NE(Screen(), before);
    EXPECT_TRUE(IsRepainted(g));
    // The case's form is removed before the next one opens, so that one window cannot affect the
    // screen copies of another. Its pointer leaves forms_ at once, because it no longer points to
    // a live form.
    delete forms_.back();
    forms_.pop_back();
    Pump();
  }
}

TEST_F(DxDBGridShownChangesTest, TheDatasetMovedToARecordTheFilterHidesLeavesTheGridUsable) {
  auto* g = Grid();
  g->Filter()->SetColumnValue(g->Columns(1), Variant(String(u"X")), u"X");
  Pump();
  // Record 4 lives in Y, so the filter on X leaves it without a row while the dataset stands on
  // it.
  ASSERT_TRUE(people->Locate(u"ID", Variant(4), {}));
  Pump();
  // The focus is on a row the grid shows, or on none; the keys go on working.
  if (TdxTreeListNode* n = g->FocusedNode()) {
    EXPECT_GE(g->GetAbsoluteIndex(n), 0);
  }
  // No result is checked for the two keys themselves; the grid only has to get through them with
  // the current record hidden.
  SimulateKeyPress(VK_DOWN);
  SimulateKeyPress(VK_UP);
  Pump();
  g->Filter()->Clear();
  Pump();
  // The keys may have moved the dataset, so record 4 is located again. With the filter gone it has
  // a row, and the focus must reach it even though its group started out collapsed.
  people->Locate(u"ID", Variant(4), {});
  Pump();
  EXPECT_EQ(FocusedNodeKey(g), 4);
}

}  // namespace
