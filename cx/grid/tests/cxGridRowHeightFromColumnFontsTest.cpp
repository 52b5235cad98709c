// The height of plain data rows comes from the fonts their cells draw in: a column whose content
// style has a larger font makes every row as high as that font needs, as the view's content style
// does for all columns.
#include "cx/grid/cxGridTableItemStyles.h"
#include "cx/grid/cxGridTableRowViewInfo.h"
#include "cx/grid/cxGridTableViewInfo.h"
#include "cx/grid/tests/cxGridSideBySideTestUtil.h"

namespace grid_row_height_from_column_fonts {

class CxGridRowHeightFromColumnFontsTest : public CxGridDBTableViewTest {
 protected:
  TcxGridRowsViewInfo* Rows() { return static_cast<TcxGridTableViewInfo*>(view_->ViewInfo())->RowsViewInfo(); }
  TcxStyle* LargeFont() {
    if (!repository_) repository_ = new TcxStyleRepository(form_);
    TcxStyle* style = NewStyle(repository_, clWindow, clWindowText);
    style->Font()->SetName(kFixedTestFontName);
    style->Font()->SetHeight(-32);
    return style;
  }
  int FirstRowHeight() { return Rows()->Items(0)->Bounds.bottom - Rows()->Items(0)->Bounds.top; }

  TcxStyleRepository* repository_ = nullptr;
};

TEST_F(CxGridRowHeightFromColumnFontsTest, ColumnContentFontSetsTheRowHeight) {
  ShowPlainRows(40, 100, 80, 360, 300);
  const int plain = Rows()->DataRowHeight();
  view_->Styles()->SetContent(LargeFont());
  Pump();
  const int large = Rows()->DataRowHeight();
  ASSERT_GT(large, plain + 10);
  EXPECT_EQ(FirstRowHeight(), large);
  view_->Styles()->SetContent(nullptr);
  Pump();
  ASSERT_EQ(Rows()->DataRowHeight(), plain);
  // One column's content font alone.
  Column(u"CITY")->Styles()->SetContent(LargeFont());
  Pump();
  EXPECT_EQ(Rows()->DataRowHeight(), large);
  EXPECT_EQ(FirstRowHeight(), large);
  // Hidden, that column no longer counts.
  Column(u"CITY")->SetVisible(false);
  Pump();
  EXPECT_EQ(Rows()->DataRowHeight(), plain);
}

}  // namespace grid_row_height_from_column_fonts
