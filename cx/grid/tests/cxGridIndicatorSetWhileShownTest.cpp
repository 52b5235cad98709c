// The indicator switched on a shown grid, with multi-selection switched on too: its cells show the
// glyph of each row's state as the user selects with Ctrl+click, and its width follows the options.
#include <gtest/gtest.h>

#include <vector>

#include "cx/grid/cxGridTableHeaderViewInfo.h"
#include "cx/grid/cxGridTableIndicatorViewInfo.h"
#include "cx/grid/cxGridTableRowViewInfo.h"
#include "cx/grid/cxGridTableViewInfo.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"

namespace indicator_while_shown {

class CxGridIndicatorSetWhileShownTest : public CxGridDBTableViewTest {
 protected:
  void SetUp() override {
    CxGridDBTableViewTest::SetUp();
    ShowPlainRows(40, 100, 80, 300, 240);
    FocusCell(1, u"SURNAME");
  }
  TcxGridTableViewInfo* ViewInfo() { return static_cast<TcxGridTableViewInfo*>(view_->ViewInfo()); }
  TcxCustomGridRecord* Row(int AIndex) { return view_->ViewData()->Records(AIndex); }
  RECT CellBounds(int ARow, const char16_t* AFieldName) {
    return ViewInfo()->RecordsViewInfo()->Items(ARow)->GetCellViewInfoByItem(Column(AFieldName))->Bounds;
  }
  TcxGridIndicatorRowItemViewInfo* IndicatorCell(int ARow) {
    TcxGridIndicatorViewInfo* indicator = ViewInfo()->IndicatorViewInfo();
    for (int i = 0; i < indicator->Count(); ++i)
      if (auto* cell = dynamic_cast<TcxGridIndicatorRowItemViewInfo*>(indicator->Items(i)))
        if (cell->GridRecord() == Row(ARow)) return cell;
    return nullptr;
  }
  std::vector<TColor> IndicatorPixels(int ARow) {
    return ScreenPixels(view_->Site(), ViewInfo()->IndicatorViewInfo()->GetRowItemBounds(Row(ARow)));
  }
  int IdHeaderLeft() {
    TcxGridHeaderViewInfo* header = ViewInfo()->HeaderViewInfo();
    return header->Items(header->VisibleIndexOf(Column(u"ID")))->Bounds.left;
  }
};

TEST_F(CxGridIndicatorSetWhileShownTest, GlyphsFollowCtrlClicksAfterBothOptionsAreSet) {
  const int plainLeft = IdHeaderLeft();
  view_->OptionsView()->SetIndicator(true);
  view_->OptionsSelection()->SetMultiSelect(true);
  Pump();
  EXPECT_EQ(IdHeaderLeft(), plainLeft + view_->OptionsView()->IndicatorWidth());
  for (int row : {3, 4}) {
    const RECT target = CellBounds(row, u"SURNAME");
    SimulateKeyDown(VK_CONTROL);
    Click(view_->Site(), (target.left + target.right) / 2, (target.top + target.bottom) / 2);
    SimulateKeyUp(VK_CONTROL);
    Pump();
  }
  ASSERT_EQ(view_->DataController()->GetFocusedRowIndex(), 4);
  ASSERT_TRUE(IndicatorCell(2) && IndicatorCell(3) && IndicatorCell(4));
  EXPECT_EQ(IndicatorCell(2)->GetIndicatorKind(), ikNone);
  EXPECT_EQ(IndicatorCell(3)->GetIndicatorKind(), ikMultiDot);
  EXPECT_EQ(IndicatorCell(4)->GetIndicatorKind(), ikMultiArrow);
  // Three states, three different pictures on the screen.
  EXPECT_NE(IndicatorPixels(3), IndicatorPixels(2));
  EXPECT_NE(IndicatorPixels(4), IndicatorPixels(2));
  EXPECT_NE(IndicatorPixels(3), IndicatorPixels(4));
  EXPECT_EQ(IndicatorPixels(2), IndicatorPixels(0));
}

TEST_F(CxGridIndicatorSetWhileShownTest, WidthZeroTakesNoRoom) {
  const int plainLeft = IdHeaderLeft();
  view_->OptionsView()->SetIndicator(true);
  view_->OptionsView()->SetIndicatorWidth(0);
  Pump();
  EXPECT_EQ(IdHeaderLeft(), plainLeft);
  view_->OptionsView()->SetIndicatorWidth(20);
  Pump();
  EXPECT_EQ(IdHeaderLeft(), plainLeft + 20);
  view_->OptionsView()->SetIndicator(false);
  Pump();
  EXPECT_EQ(IdHeaderLeft(), plainLeft);
}

}  // namespace indicator_while_shown
