// A shown lookup grid's focused row as the screen shows it: with RowSelect the whole row is
// highlighted, without it the focused column's cell keeps the content colours; and grid lines,
// the header and the colour changed after the grid was shown change the pixels.

#include <gtest/gtest.h>

#include "cx/editors-ext/cxLookupDBGrid.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/data/DB.h"
#include "platform/data/MemoryDataSet.h"
#include "platform/forms/Colors.h"

namespace {

class LookupGridShownSelectionAndLines : public CxControlsTest {
 protected:
  void SetUp() override {
    CxControlsTest::SetUp();
    form_ = MakeForm(100, 100, 400, 300);
    auto* data = new TMemoryDataSet(form_);
    data->AddFieldDef(u"A", ftWideString, 10);
    data->AddFieldDef(u"B", ftWideString, 10);
    for (int i = 0; i < 5; ++i) data->AddRow({Variant(String(u"a")), Variant(String(u"b"))});
    data->Open();
    auto* source = new TDataSource(form_);
    source->SetDataSet(data);
    grid_ = Add<TcxLookupDBGrid>(form_, 10, 10, 300, 160);
    grid_->SetDataSource(source);
    grid_->SetColumnsByFieldNames(u"A;B");
    grid_->Columns()->Items(0)->SetWidth(120);
    grid_->Columns()->Items(1)->SetWidth(120);
    form_->Show();
    Pump();
  }
  // A pixel inside a cell, right of its text.
  TColor CellPixel(int ARow, int ACell) {
    const RECT r = grid_->ViewInfo()->FindRow(ARow)->Cells.at(ACell).ContentBounds;
    return ScreenPixel(grid_, r.right - 6, (r.top + r.bottom) / 2);
  }
  // The pixel of the vertical grid line right of the first cell.
  TColor LinePixel(int ARow) {
    const RECT r = grid_->ViewInfo()->FindRow(ARow)->Cells.at(0).Bounds;
    return ScreenPixel(grid_, r.right - 1, (r.top + r.bottom) / 2);
  }
  TColor Selection() { return ColorToRGB(grid_->ViewInfo()->GetSelectionColor()); }
  TColor Content() { return ColorToRGB(grid_->Color()); }

  TForm* form_ = nullptr;
  TcxLookupDBGrid* grid_ = nullptr;
};

TEST_F(LookupGridShownSelectionAndLines, FocusedRowHighlightFollowsRowSelectSetWhileShown) {
  Click(grid_, 10, (grid_->ViewInfo()->FindRow(0)->Bounds.top + grid_->ViewInfo()->FindRow(0)->Bounds.bottom) / 2);
  Key(VK_DOWN);
  ASSERT_EQ(grid_->FocusedRowIndex(), 1);
  ASSERT_NE(Selection(), Content());
  EXPECT_EQ(CellPixel(1, 0), Selection());
  EXPECT_EQ(CellPixel(1, 1), Selection());
  EXPECT_EQ(CellPixel(2, 1), Content());

  grid_->Options()->SetRowSelect(false);
  Pump();
  Key(VK_END);  // without RowSelect: the last column becomes the focused one
  ASSERT_EQ(grid_->FocusedColumn(), grid_->Columns()->Items(1));
  EXPECT_EQ(CellPixel(1, 0), Selection());
  EXPECT_EQ(CellPixel(1, 1), Content());

  grid_->Options()->SetRowSelect(true);
  Pump();
  EXPECT_EQ(grid_->FocusedColumn(), nullptr);
  EXPECT_EQ(CellPixel(1, 1), Selection());
}

TEST_F(LookupGridShownSelectionAndLines, LinesHeaderAndColourSetWhileShown) {
  const TColor line = ColorToRGB(grid_->ViewInfo()->GetGridLineColor());
  ASSERT_NE(line, Content());
  EXPECT_EQ(LinePixel(3), line);
  const RECT header = grid_->ViewInfo()->HeaderBand;
  ASSERT_GT(grid_->ViewInfo()->FindRow(0)->Bounds.top, header.top);

  grid_->Options()->SetGridLines(glNone);
  Pump();
  EXPECT_EQ(LinePixel(3), Content());

  grid_->Options()->SetShowHeader(false);
  Pump();
  EXPECT_EQ(grid_->ViewInfo()->FindRow(0)->Bounds.top, header.top);
  EXPECT_NE(ScreenPixel(grid_, 200, (header.top + header.bottom) / 2), ColorToRGB(clBtnFace))
      << "no header left on the screen";

  grid_->SetColor(clYellow);
  Pump();
  EXPECT_EQ(CellPixel(3, 1), ColorToRGB(clYellow));
  EXPECT_EQ(ScreenPixel(grid_, 295, grid_->ClientHeight() - 2), ColorToRGB(clYellow)) << "the empty area";
}

}  // namespace
