// Grouping by dragging a header obeys both permissions: the view's OptionsCustomize.ColumnGrouping
// and the column's own Options.Grouping. A refused column neither enters the group-by box nor, when
// grouped by code, leaves it by a drag.
#include "cx/grid/tests/cxGridShownTable.h"

// Refuses grouping of the second column in two ways, once through the view and once through the
// column, and tries both directions each time. Each pass builds its own table, drags the header to
// the group-by box, then groups and hides the column by code and drags its cell down over the
// rows. A last table with neither permission touched repeats the first drag and does group, which
// shows that the refusals do not come from a drag that misses.
class CxGridHeaderDragGroupingRefusedTest : public CxShownTableTest {
 protected:
  void Drag(POINT From, POINT To) {
    clock_->Advance(1000);
    Down(view_->Site(), From.x, From.y);
    // Six equal steps; at i = 6 the division is exact and the pointer stands on To before the
    // release.
    for (int i = 1; i <= 6; ++i)
      MoveTo(view_->Site(), From.x + (To.x - From.x) * i / 6, From.y + (To.y - From.y) * i / 6);
    Up(view_->Site(), To.x, To.y);
  }
  static POINT Centre(const RECT& R) { return POINT{(R.left + R.right) / 2, (R.top + R.bottom) / 2}; }
  POINT IntoGroupByBox() {
    const RECT box = ViewInfo()->GroupByBoxViewInfo()->Bounds;
    return POINT{box.left + 40, (box.top + box.bottom) / 2};
  }
  POINT OverRows() {
    const RECT rows = ViewInfo()->RowsViewInfo()->Bounds;
    return POINT{rows.left + 30, rows.bottom - 10};
  }
};

TEST_F(CxGridHeaderDragGroupingRefusedTest, NeitherIntoNorOutOfTheGroupByBox) {
  const struct {
    const char* name;
    bool viewAllows;
    bool columnAllows;
  } cases[] = {{"view refuses", false, true}, {"column refuses", true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ShowTable(3, {{u"a", u"1", u"x"}, {u"b", u"2", u"y"}}, 500, 300, [&] {
      view_->OptionsCustomize()->SetColumnGrouping(c.viewAllows);
      view_->Columns(1)->Options()->SetGrouping(c.columnAllows);
    });
    int posChanges = 0;
    view_->OnColumnPosChanged = [&](TcxGridTableView*, TcxGridColumn*) { ++posChanges; };

    Drag(Centre(Header(1)->Bounds), IntoGroupByBox());
    EXPECT_EQ(view_->Columns(1)->GroupIndex(), -1);
    EXPECT_TRUE(view_->Columns(1)->Visible());
    EXPECT_EQ(posChanges, 0);

    view_->Columns(1)->SetGroupIndex(0);
    view_->Columns(1)->SetVisible(false);
    Pump();
    // Items(0) is read next, so a missing cell has to stop the test here.
    ASSERT_EQ(ViewInfo()->GroupByBoxViewInfo()->Count(), 1);
    Drag(Centre(ViewInfo()->GroupByBoxViewInfo()->Items(0)->Bounds), OverRows());
    EXPECT_EQ(view_->Columns(1)->GroupIndex(), 0);
    // Still zero, so grouping and hiding by code must not fire the event either.
    EXPECT_EQ(posChanges, 0);
    delete form_;
    Forget(form_);
  }

  // Both allowing it, the same drag groups.
  ShowTable(3, {{u"a", u"1", u"x"}, {u"b", u"2", u"y"}}, 500, 300);
  Drag(Centre(Header(1)->Bounds), IntoGroupByBox());
  EXPECT_EQ(view_->Columns(1)->GroupIndex(), 0);
  EXPECT_FALSE(view_->Columns(1)->Visible());
}
