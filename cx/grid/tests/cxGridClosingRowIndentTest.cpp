// The level indents of grouped rows on screen: the indent of a row that closes its group is the
// group's colour down to the group footer under it, and the separator piece under an expanded group's
// button continues the indent below it.
#include <gtest/gtest.h>

#include "cx/grid/cxGridRows.h"
#include "cx/grid/cxGridTableRowViewInfo.h"
#include "cx/grid/cxStyles.h"
#include "cx/grid/tests/cxGridShownTable.h"

namespace {

class CxGridClosingRowIndentTest : public CxShownTableTest {
 protected:
  TcxGridRowsViewInfo* Rows() const { return ViewInfo()->RowsViewInfo(); }
  TColor Pixel(int X, int Y) const { return ScreenPixel(view_->Site(), X, Y); }
};

TEST_F(CxGridClosingRowIndentTest, IndentOfARowClosingItsGroupReachesDownToTheGroupFooter) {
  ShowTable(2, {{u"a", u"1"}, {u"a", u"2"}, {u"b", u"3"}});
  auto* style = new TcxStyle(form_);
  style->SetColor(clYellow);
  view_->Styles()->SetGroup(style);
  view_->Columns(0)->SetGroupIndex(0);
  view_->ViewData()->Expand(true);
  view_->OptionsView()->SetGroupFooters(gfAlwaysVisible);
  Pump();
  const int indent = ViewInfo()->LevelIndent();
  for (int separator : {0, 3}) {
    SCOPED_TRACE(separator);
    view_->OptionsView()->SetRowSeparatorWidth(separator);
    Pump();
    // Rows: group a, 1, 2, group b, 3; rows 2 and 4 close their groups above their footers.
    for (int r : {1, 2, 4}) {
      auto* row = static_cast<TcxCustomGridRowViewInfo*>(Rows()->Items(r));
      const int contentBottom = row->Bounds.top + row->GetContentHeight();
      for (int y = row->Bounds.top; y < contentBottom - 1; ++y)
        ASSERT_EQ(Pixel(indent / 2, y), clYellow) << "row " << r << " y " << y - row->Bounds.top;
    }
  }
}

// The separator of an expanded group row leaves a piece under its button; the indent of the group's
// rows goes on through it, lines included.
TEST_F(CxGridClosingRowIndentTest, SeparatorPieceUnderAnExpandedGroupsButtonLooksLikeTheIndentBelow) {
  ShowTable(2, {{u"a", u"1"}, {u"a", u"2"}, {u"b", u"3"}});
  auto* style = new TcxStyle(form_);
  style->SetColor(clYellow);
  view_->Styles()->SetGroup(style);
  view_->OptionsView()->SetGridLineColor(clRed);
  view_->OptionsView()->SetRowSeparatorWidth(3);
  view_->Columns(0)->SetGroupIndex(0);
  view_->ViewData()->Expand(true);
  Pump();
  const int indent = ViewInfo()->LevelIndent();
  for (TcxGridLines lines : {glBoth, glHorizontal, glVertical, glNone}) {
    SCOPED_TRACE(static_cast<int>(lines));
    view_->OptionsView()->SetGridLines(lines);
    Pump();
    // Rows: group a, 1, 2, group b, 3.
    const RECT group = Rows()->Items(0)->Bounds;
    const RECT data = Rows()->Items(1)->Bounds;
    const int middle = (data.top + data.bottom) / 2;
    for (int y = group.bottom - 3; y < group.bottom; ++y)
      for (int x = group.left; x < group.left + indent; ++x)
        ASSERT_EQ(Pixel(x, y), Pixel(x, middle)) << "x " << x - group.left << " y " << y - group.top;
  }
}

}  // namespace
