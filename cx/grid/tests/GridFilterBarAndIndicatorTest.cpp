// The filter bar's text when a column with a condition goes, and the indicator column beside the
// rows (the glyph each row shows while the user edits and inserts, the cells beside the header and
// the footer), as a user sees them on a shown grid.
#include <gtest/gtest.h>

#include "cx/grid/cxGridTableIndicatorViewInfo.h"
#include "cx/grid/cxGridTableRowViewInfo.h"
#include "cx/grid/tests/cxGridShownTable.h"

namespace {

class GridFilterBarTest : public CxShownTableTest {
 protected:
  TcxDataFilterCriteria* Filter() { return view_->DataController()->Filter(); }
  TcxGridFilterViewInfo* Bar() { return ViewInfo()->FilterViewInfo(); }
};

TEST_F(GridFilterBarTest, AFreedColumnTakesItsConditionOutOfTheShownBar) {
  ShowTable(2, {{u"a", u"x"}, {u"b", u"y"}});
  view_->Columns(0)->SetCaption(u"Surname");
  Filter()->BeginUpdate();
  Filter()->AddItem(nullptr, view_->Columns(0), foEqual, Variant(String(u"a")), u"a");
  Filter()->AddItem(nullptr, view_->Columns(1), foEqual, Variant(String(u"x")), u"x");
  Filter()->EndUpdate();
  Filter()->SetActive(true);
  Pump();
  ASSERT_TRUE(Bar()->Visible());
  ASSERT_NE(Bar()->GetText().find(u"Surname"), String::npos) << StringToUtf8(Bar()->GetText());
  const RECT bar = Bar()->Bounds;

  // The column goes with its condition; the other column's stays.
  delete view_->Columns(0);
  Pump();
  ASSERT_EQ(Filter()->Root()->Count(), 1);
  EXPECT_EQ(Bar()->GetText().find(u"Surname"), String::npos) << StringToUtf8(Bar()->GetText());
  EXPECT_NE(Bar()->GetText().find(u"C1"), String::npos);
  EXPECT_EQ(view_->DataController()->GetRowCount(), 1);
  const std::vector<TColor> shown = ScreenPixels(view_->Site(), bar);
  view_->Site()->Invalidate();
  view_->Site()->Update();
  EXPECT_EQ(ScreenPixels(view_->Site(), bar), shown);
}

class GridIndicatorTest : public CxShownTableTest {
 protected:
  TcxGridIndicatorViewInfo* Indicator() { return ViewInfo()->IndicatorViewInfo(); }
  // The kind shown beside the row of record ARecordIndex; -1 when the record has no cell.
  int KindOf(int ARecordIndex) {
    for (int i = 0; i < Indicator()->Count(); ++i) {
      auto* cell = dynamic_cast<TcxGridIndicatorRowItemViewInfo*>(Indicator()->Items(i));
      if (cell && cell->GridRecord() && !cell->GridRecord()->IsNewItemRecord() &&
          cell->GridRecord()->RecordIndex() == ARecordIndex)
        return cell->GetIndicatorKind();
    }
    return -1;
  }
  int NewItemRowKind() {
    for (int i = 0; i < Indicator()->Count(); ++i) {
      auto* cell = dynamic_cast<TcxGridIndicatorRowItemViewInfo*>(Indicator()->Items(i));
      if (cell && cell->GridRecord() && cell->GridRecord()->IsNewItemRecord())
        return cell->GetIndicatorKind();
    }
    return -1;
  }
  RECT IndicatorBounds() { return Indicator()->Bounds; }
  // What the screen shows over the indicator equals what a full repaint draws there.
  void ExpectIndicatorUpToDate() {
    const RECT r = IndicatorBounds();
    const std::vector<TColor> shown = ScreenPixels(view_->Site(), r);
    view_->Site()->Invalidate();
    view_->Site()->Update();
    EXPECT_EQ(ScreenPixels(view_->Site(), r), shown);
  }
};

TEST_F(GridIndicatorTest, GlyphsFollowFocusEditingInsertingAndSelection) {
  ShowTable(2, {{u"a", u"1"}, {u"b", u"2"}, {u"c", u"3"}}, 400, 300, [&] {
    view_->OptionsView()->SetIndicator(true);
    view_->OptionsView()->SetNewItemRow(true);
  });
  ASSERT_TRUE(Indicator()->Visible());
  EXPECT_EQ(NewItemRowKind(), ikInsert);
  // A click on the third row's first cell focuses that cell.
  const RECT row = ViewInfo()->RowsViewInfo()->Items(2)->Bounds;
  Click(view_->Site(), (Header(0)->Bounds.left + Header(0)->Bounds.right) / 2, (row.top + row.bottom) / 2);
  Advance(1000);
  const int focused = FocusedRecord();
  ASSERT_GE(focused, 0);
  EXPECT_EQ(KindOf(focused), ikArrow);
  ExpectIndicatorUpToDate();

  // Typing opens the editor and changes the record: the pencil.
  Key('X');
  EXPECT_TRUE((view_->DataController()->GetEditState() & dceEdit) != 0);
  EXPECT_EQ(KindOf(focused), ikEdit);
  ExpectIndicatorUpToDate();
  Key(VK_ESCAPE);
  Key(VK_ESCAPE);
  EXPECT_EQ(KindOf(focused), ikArrow);
  ExpectIndicatorUpToDate();

  // Without the new-item row, Insert adds a record in place of the focused row.
  view_->OptionsView()->SetNewItemRow(false);
  Pump();
  EXPECT_EQ(NewItemRowKind(), -1);
  Key(VK_INSERT);
  ASSERT_TRUE((view_->DataController()->GetEditState() & dceInsert) != 0);
  EXPECT_EQ(KindOf(FocusedRecord()), ikInsert);
  ExpectIndicatorUpToDate();
  Key(VK_ESCAPE);
  Key(VK_ESCAPE);
  EXPECT_EQ(view_->DataController()->GetRecordCount(), 3);
}

TEST_F(GridIndicatorTest, HeaderAndFooterCellsStandBesideTheirParts) {
  ShowTable(1, OneColumn({u"a", u"b"}), 400, 300, [&] {
    view_->OptionsView()->SetIndicator(true);
    view_->OptionsView()->SetFooter(true);
  });
  int headerCells = 0, footerCells = 0;
  for (int i = 0; i < Indicator()->Count(); ++i) {
    TcxCustomGridIndicatorItemViewInfo* cell = Indicator()->Items(i);
    if (dynamic_cast<TcxGridIndicatorHeaderItemViewInfo*>(cell)) {
      ++headerCells;
      EXPECT_EQ(cell->Bounds.top, Header(0)->Bounds.top);
      EXPECT_EQ(cell->Bounds.bottom, Header(0)->Bounds.bottom);
    }
    if (dynamic_cast<TcxGridIndicatorFooterItemViewInfo*>(cell)) {
      ++footerCells;
      EXPECT_EQ(cell->Bounds.bottom, IndicatorBounds().bottom);
    }
  }
  EXPECT_EQ(headerCells, 1);
  EXPECT_EQ(footerCells, 1);
  // The footer switched off on the shown grid takes its indicator cell along.
  view_->OptionsView()->SetFooter(false);
  Pump();
  footerCells = 0;
  for (int i = 0; i < Indicator()->Count(); ++i)
    if (dynamic_cast<TcxGridIndicatorFooterItemViewInfo*>(Indicator()->Items(i))) ++footerCells;
  EXPECT_EQ(footerCells, 0);
  ExpectIndicatorUpToDate();
}

}  // namespace
