// A focused column that is hidden hands the focus to the column that stood after it (wrapping to
// the first), not to the first column that can take it.
#include "cx/grid/cxGridCustomTableController.h"
#include "cx/grid/tests/cxGridShownTable.h"

namespace {

class CxGridHiddenFocusedColumnTest : public CxShownTableTest {};

TEST_F(CxGridHiddenFocusedColumnTest, TheFocusGoesToTheColumnAfterTheHiddenOne) {
  struct TCase {
    const char* what;
    int focused;
    int notFocusable;  // -1: every column may take the focus
    int expected;      // -1: no column keeps the focus
  };
  const TCase cases[] = {
      {"a middle column", 1, -1, 2},
      {"a middle column whose next column refuses the focus", 1, 2, 3},
      {"the last column wraps to the first", 3, -1, 0},
      {"the last column wraps past a first column that refuses the focus", 3, 0, 1},
      {"the first column", 0, -1, 1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    ShowTable(4, TTextRows{{u"a", u"b", u"c", u"d"}, {u"e", u"f", u"g", u"h"}}, 500, 300,
              [&] { view_->OptionsSelection()->SetCellSelect(true); });
    view_->DataController()->ChangeFocusedRowIndex(1);
    if (c.notFocusable >= 0) view_->Columns(c.notFocusable)->Options()->SetFocusing(false);
    TcxGridColumn* hidden = view_->Columns(c.focused);
    hidden->SetFocused(true);
    ASSERT_EQ(Controller()->FocusedItem(), hidden);
    hidden->SetVisible(false);
    Pump();
    EXPECT_EQ(Controller()->FocusedItem(), c.expected < 0 ? nullptr : view_->Columns(c.expected));
    EXPECT_EQ(FocusedRecord(), 1) << "the focused record stays";
    Forget(form_);
    delete form_;
  }
}

TEST_F(CxGridHiddenFocusedColumnTest, AStoredVisibleFalseMovesTheFocusOnTheSameWay) {
  ShowTable(3, TTextRows{{u"a", u"b", u"c"}}, 400, 300, [&] { view_->OptionsSelection()->SetCellSelect(true); });
  view_->Columns(1)->SetFocused(true);
  view_->Columns(1)->SetStoredPropertyValue(u"Visible", Variant(false));
  EXPECT_FALSE(view_->Columns(1)->Visible());
  EXPECT_EQ(Controller()->FocusedItem(), view_->Columns(2));
}

}  // namespace
