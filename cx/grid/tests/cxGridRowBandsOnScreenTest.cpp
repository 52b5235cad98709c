// Bands the rows area draws beside its rows, read from the screen: the footer under a row cut by the
// bottom edge, the new-item row's separator band, and the strip down the left of an open master
// row with its line between strip and details.
#include "cx/grid/cxGridMasterRowViewInfo.h"
#include "cx/grid/cxGridTableFiltering.h"
#include "cx/grid/cxGridTableIndicatorViewInfo.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"

namespace grid_row_bands_on_screen {

class CxGridRowBandsOnScreenTest : public CxGridDBTableViewTest {
 protected:
  TcxGridTableViewInfo* Layout() { return static_cast<TcxGridTableViewInfo*>(view_->ViewInfo()); }
  TcxGridRowsViewInfo* Rows() { return Layout()->RowsViewInfo(); }
  int CountOf(const RECT& R, TColor AColor) {
    int n = 0;
    for (TColor c : ScreenPixels(view_->Site(), R)) n += c == ColorToRGB(AColor);
    return n;
  }
};

// A row cut by the footer does not draw over it: the footer looks the same above many rows as
// above two.
TEST_F(CxGridRowBandsOnScreenTest, FooterStaysOverACutRow) {
  AddNumberedPeople();
  view_->OptionsView()->SetFooter(true);
  view_->Filtering()->SetVisible(fvNever);
  ShowPlainRows(40, 100, 80, 360, 300);
  // Leave half a row above the footer.
  const int rows = Rows()->ContentBounds.bottom - Rows()->ContentBounds.top;
  const int h = Rows()->DataRowHeight();
  grid_->SetBounds(0, 0, 360, grid_->Height() + (rows / h) * h + h / 2 - rows);
  Pump();
  ASSERT_EQ(Rows()->RowCount(), Rows()->VisibleCount() + 1);
  const RECT footer = Layout()->FooterViewInfo()->Bounds;
  const std::vector<TColor> many = ScreenPixels(view_->Site(), footer);
  view_->DataController()->Filter()->Root()->AddItem(Column(u"CITY"), foEqual, Variant(String(u"Tver")), u"Tver");
  view_->DataController()->Filter()->SetActive(true);
  Pump();
  ASSERT_EQ(view_->ViewData()->RecordCount(), 1);
  EXPECT_EQ(PixelDifference(many, ScreenPixels(view_->Site(), footer), footer.right - footer.left), "none");
}

// The new-item row's separator band takes its colour and width when they change on the shown grid.
TEST_F(CxGridRowBandsOnScreenTest, NewItemRowSeparatorBand) {
  view_->OptionsView()->SetNewItemRow(true);
  ShowPlainRows(40, 100, 80, 360, 300);
  ASSERT_NE(Rows()->NewItemRow(), nullptr);
  view_->OptionsView()->SetNewItemRowSeparatorWidth(10);
  view_->OptionsView()->SetNewItemRowSeparatorColor(clFuchsia);
  Pump();
  const RECT band = Rows()->NewItemRow()->GetNewItemRowSeparatorBounds();
  EXPECT_EQ(band.bottom - band.top, 10);
  EXPECT_EQ(band.bottom, Rows()->ContentBounds.top);
  const RECT middle{band.left + 4, band.top + 3, band.right - 4, band.bottom - 3};
  EXPECT_EQ(CountOf(middle, clFuchsia), (middle.right - middle.left) * (middle.bottom - middle.top));
  // The first data row starts right under it.
  EXPECT_EQ(Rows()->Items(0)->Bounds.top, band.bottom);
}

// Grouped, the new-item row has no level indent: its first cell starts where the header cell does,
// under the group indent, and ends where the data rows' cell ends.
TEST_F(CxGridRowBandsOnScreenTest, NewItemRowCellsSpanTheGroupIndent) {
  view_->OptionsView()->SetNewItemRow(true);
  ShowPlainRows(40, 100, 80, 360, 300);
  Column(u"CITY")->SetGroupIndex(0);
  view_->ViewData()->Expand(true);
  Pump();
  ASSERT_TRUE(view_->ViewData()->Records(1)->IsData());
  const int indent = Layout()->LevelIndent();
  for (const char16_t* field : {u"ID", u"SURNAME"}) {
    SCOPED_TRACE(StringToUtf8(field));
    const RECT newItem = Rows()->NewItemRow()->GetBoundsForItem(Column(field));
    const RECT data = Rows()->Items(1)->GetBoundsForItem(Column(field));
    EXPECT_EQ(newItem.right, data.right);
    EXPECT_EQ(newItem.left + (field == std::u16string(u"ID") ? indent : 0), data.left);
  }
}

// An open master row's strip: grid line between strip and details, none beside the data part;
// a closed row has no line at the strip's right edge.
TEST_F(CxGridRowBandsOnScreenTest, MasterStripLineOnlyBesideTheDetails) {
  AddEducationDetail();
  view_->OptionsView()->SetGridLineColor(clRed);
  ShowPlainRows(40, 100, 80, 360, 300);
  auto* row = dynamic_cast<TcxGridMasterDataRowViewInfo*>(Rows()->Items(0));
  ASSERT_NE(row, nullptr);
  const auto rightEdge = [&](int ATop, int ABottom) {
    const int x = row->ExpandButtonCell()->Bounds.right - 1;
    return CountOf(RECT{x, ATop, x + 1, ABottom}, clRed);
  };
  const int contentBottom = row->Bounds.top + row->GetContentHeight();
  EXPECT_EQ(rightEdge(row->Bounds.top, contentBottom - 1), 0);
  view_->ViewData()->Records(0)->SetExpanded(true);
  Pump();
  row = dynamic_cast<TcxGridMasterDataRowViewInfo*>(Rows()->Items(0));
  ASSERT_NE(row, nullptr);
  ASSERT_TRUE(row->DetailsSiteVisible());
  const RECT details = row->DetailsSite()->Bounds;
  ASSERT_GT(details.bottom - details.top, 10);
  EXPECT_EQ(details.left, row->ExpandButtonCell()->Bounds.right);
  EXPECT_EQ(rightEdge(row->Bounds.top, row->Bounds.top + row->GetContentHeight() - 1), 0);
  EXPECT_EQ(rightEdge(details.top + 1, details.bottom - 1), details.bottom - details.top - 2);
}

}  // namespace grid_row_bands_on_screen
