// A shown grid's scroll bars follow its rows and columns as they are added or sized in code, not
// only as the grid is resized or scrolled.
#include <functional>

#include "platform/forms/Grids.h"
#include "platform/forms/tests/FormsTestSupport.h"
#include "platform/win/ScrollBars.h"

namespace {

class GridScrollBarsTest : public FormsTest {
 protected:
  static bool BarShown(TWinControl* control, LONG bar) {
    SCROLLBARINFO info;
    return GetScrollBarInfo(control->Handle(), bar, &info) && !(info.rgstate[0] & STATE_SYSTEM_INVISIBLE);
  }
  static int RangeEnd(TWinControl* control, int bar) {
    SCROLLINFO info;
    info.fMask = SIF_RANGE;
    GetScrollInfo(control->Handle(), bar, &info);
    return info.nMax;
  }
};

// Each change is made on a grid of 3 x 3 cells that fits and shows no bar, then undone.
TEST_F(GridScrollBarsTest, BarsFollowRowsAndColumnsChangedWhileShown) {
  struct Case {
    const char* name;
    LONG bar;
    std::function<void(TCustomGrid*)> grow, shrink;
  };
  const Case cases[] = {
      {"RowCount", OBJID_VSCROLL, [](TCustomGrid* g) { g->SetRowCount(40); }, [](TCustomGrid* g) { g->SetRowCount(3); }},
      {"ColCount", OBJID_HSCROLL, [](TCustomGrid* g) { g->SetColCount(20); }, [](TCustomGrid* g) { g->SetColCount(3); }},
      {"ColWidths", OBJID_HSCROLL, [](TCustomGrid* g) { g->SetColWidths(1, 600); },
       [](TCustomGrid* g) { g->SetColWidths(1, 64); }},
      {"RowHeights", OBJID_VSCROLL, [](TCustomGrid* g) { g->SetRowHeights(1, 400); },
       [](TCustomGrid* g) { g->SetRowHeights(1, 24); }},
      {"DefaultRowHeight", OBJID_VSCROLL, [](TCustomGrid* g) { g->SetDefaultRowHeight(120); },
       [](TCustomGrid* g) { g->SetDefaultRowHeight(24); }},
      {"DefaultColWidth", OBJID_HSCROLL, [](TCustomGrid* g) { g->SetDefaultColWidth(300); },
       [](TCustomGrid* g) { g->SetDefaultColWidth(64); }},
  };
  TForm* form = MakeForm(100, 100, 560, 400);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* grid = Add<TCustomGrid>(form, "", 10, 10, 500, 300);
    grid->SetColCount(3);
    grid->SetRowCount(3);
    grid->SetDefaultColWidth(64);
    grid->SetDefaultRowHeight(24);
    form->Show();
    Pump();
    ASSERT_FALSE(BarShown(grid, c.bar));
    c.grow(grid);
    Pump();
    EXPECT_TRUE(BarShown(grid, c.bar));
    c.shrink(grid);
    Pump();
    EXPECT_FALSE(BarShown(grid, c.bar));
    delete grid;
  }
}

// The ranges end at the last row and column, whether they were there before the grid showed (as
// a form file makes it) or added once it is shown.
TEST_F(GridScrollBarsTest, TheRangesEndAtTheLastRowAndColumn) {
  TForm* form = MakeForm(100, 100, 560, 400);
  auto* madeLong = Add<TCustomGrid>(form, "", 10, 10, 500, 150);
  madeLong->SetRowCount(50);
  madeLong->SetColCount(30);
  auto* grown = Add<TCustomGrid>(form, "", 10, 170, 500, 150);
  form->Show();
  Pump();
  grown->SetRowCount(50);
  grown->SetColCount(30);
  Pump();
  for (TCustomGrid* grid : {madeLong, grown}) {
    SCOPED_TRACE(grid == madeLong ? "made with its rows" : "rows added while shown");
    EXPECT_EQ(RangeEnd(grid, SB_VERT), 49);
    EXPECT_EQ(RangeEnd(grid, SB_HORZ), 29);
  }
}

}  // namespace
