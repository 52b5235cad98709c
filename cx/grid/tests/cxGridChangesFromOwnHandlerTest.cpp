// The change queue meets its own event handlers: a view changed, or freed, from the handler of its own
// layout change, and a grid freed while changes wait in its queue.
#include <algorithm>
#include <string>

#include "cx/grid/tests/cxGridStyledTableTestUtil.h"

namespace {

class CxGridChangesFromOwnHandlerTest : public CxGridStyledTableTest {};

TEST_F(CxGridChangesFromOwnHandlerTest, ViewRestyledFromItsOwnLayoutChangePaintsTheNewStyle) {
  std::vector<TColor> expected;
  {
    StyledTable t = MakeTable();
    TcxStyle* style = t.NewStyle(u"Content");
    style->SetColor(clYellow);
    t.View->Styles()->SetContent(style);
    Show(t);
    expected = SitePixels(t.View);
    Forget(t.Form);
    delete t.Form;
    Pump();
  }
  for (bool locked : {false, true}) {
    SCOPED_TRACE(locked ? "inside an update bracket" : "at once");
    StyledTable t = MakeTable();
    TcxStyle* style = t.NewStyle(u"Content");
    t.View->Styles()->SetContent(style);
    Show(t);
    int calls = 0;
    t.Grid->OnLayoutChanged = [&](TcxCustomGrid*, TcxCustomGridView* AView) {
      ++calls;
      // Inside the bracket the view's own change gives way to the whole grid's.
      if ((AView == t.View || !AView) && style->Color() != clYellow) style->SetColor(clYellow);
    };
    if (locked) t.Grid->BeginUpdate();
    t.View->LayoutChanged();
    t.View->LayoutChanged(false);
    if (locked) t.Grid->EndUpdate();
    Pump();
    EXPECT_GE(calls, 2);
    EXPECT_LT(calls, 10) << "a change made from the handler must not feed itself";
    EXPECT_EQ(expected, SitePixels(t.View));
    t.Grid->OnLayoutChanged = nullptr;
    Forget(t.Form);
    delete t.Form;
    Pump();
  }
}

// The view goes away in the handler of its first queued change; the later changes for it that the
// same pass holds must not run, those of the other view must.
TEST_F(CxGridChangesFromOwnHandlerTest, ViewFreedFromItsOwnQueuedChangeDropsItsLaterChanges) {
  StyledTable t = MakeTable();
  auto* other = new TcxGridTableView(t.Form);
  other->SetName(S("OtherView"));
  t.Grid->RootLevel()->AddLevel()->SetGridView(other);
  Show(t);
  TcxCustomGridView* doomed = t.View;
  std::vector<std::string> seen;
  t.Grid->OnLayoutChanged = [&](TcxCustomGrid*, TcxCustomGridView* AView) {
    seen.push_back(!AView ? "grid" : AView == doomed ? "doomed" : AView == other ? "other" : "?");
    if (AView == doomed && doomed) {
      TcxCustomGridView* v = doomed;
      doomed = nullptr;
      delete v;
    }
  };
  t.Grid->BeginUpdate();
  t.View->LayoutChanged();
  t.View->SizeChanged(true);
  t.View->ViewChanged(RECT{0, 0, 50, 50});
  other->LayoutChanged();
  t.Grid->EndUpdate();
  Pump();
  EXPECT_EQ(nullptr, doomed);
  // Whole-grid passes the freeing itself asks for may come between; a freed view never does.
  std::string order;
  for (const std::string& s : seen) order += s + " ";
  SCOPED_TRACE(order);
  EXPECT_EQ(1, std::count(seen.begin(), seen.end(), "doomed"));
  EXPECT_EQ(1, std::count(seen.begin(), seen.end(), "other"));
  EXPECT_EQ(0, std::count(seen.begin(), seen.end(), "?"));
  t.Grid->OnLayoutChanged = nullptr;
}

// The grid itself goes away in the handler of the first change of its pass: the pass ends there, and
// the changes still waiting in it are freed without running.
TEST_F(CxGridChangesFromOwnHandlerTest, GridFreedFromItsOwnQueuedChangeEndsThePass) {
  StyledTable t = MakeTable();
  auto* other = new TcxGridTableView(t.Form);
  other->SetName(S("OtherView"));
  t.Grid->RootLevel()->AddLevel()->SetGridView(other);
  Show(t);
  TcxCustomGrid* grid = t.Grid;
  int calls = 0;
  grid->OnLayoutChanged = [&](TcxCustomGrid* AGrid, TcxCustomGridView*) {
    ++calls;
    EXPECT_EQ(grid, AGrid) << "a handler heard of a freed grid";
    grid = nullptr;
    delete AGrid;
  };
  t.Grid->BeginUpdate();
  t.View->LayoutChanged();
  other->LayoutChanged();
  t.Grid->EndUpdate();
  EXPECT_EQ(nullptr, grid);
  EXPECT_EQ(1, calls);
  Pump();
  Forget(t.Form);
  delete t.Form;
  Pump();
}

// Freed with its queue full and its lock held: nothing runs and no handler hears of it.
TEST_F(CxGridChangesFromOwnHandlerTest, GridFreedWithChangesPendingRunsNone) {
  for (bool viewFirst : {false, true}) {
    SCOPED_TRACE(viewFirst ? "view freed, then grid" : "grid freed with its views");
    StyledTable t = MakeTable();
    TcxStyle* style = t.NewStyle(u"Content");
    t.View->Styles()->SetContent(style);
    Show(t);
    int calls = 0;
    t.Grid->OnLayoutChanged = [&](TcxCustomGrid*, TcxCustomGridView*) { ++calls; };
    t.Grid->BeginUpdate();
    t.Grid->BeginUpdate();
    t.View->LayoutChanged();
    style->SetColor(clYellow);
    t.View->ViewChanged(RECT{0, 0, 20, 20});
    t.View->LayoutChanged(false);
    t.Grid->EndUpdate();
    EXPECT_EQ(0, calls);
    if (viewFirst) {
      delete t.View;
      EXPECT_EQ(0, calls);
    }
    delete t.Grid;
    EXPECT_EQ(0, calls);
    delete style;  // the repository's style outlives the view that held it
    Pump();
    Forget(t.Form);
    delete t.Form;
    Pump();
  }
}

}  // namespace
