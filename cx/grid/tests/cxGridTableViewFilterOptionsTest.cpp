// The table view's filtering switches: header filter buttons against the filter builder's list of
// columns, the drop-down's row count, and a view copied from another with its filtering settings.
#include <gtest/gtest.h>

#include "cx/grid/tests/cxGridHeaderMouseTestUtil.h"

namespace {

// The header's buttons and the view's column list are read separately here, so a test can change
// one switch and see which of the two answers follows it. Both helpers ask the view afresh on each
// call, so a layout change needs Pump before the buttons are counted.
class CxGridTableViewFilterOptionsTest : public CxGridHeaderMouseTest {
 protected:
  int FilterOptionsButtons() {
    TcxGridHeaderViewInfo* header = ViewInfo()->HeaderViewInfo();
    int buttons = 0;
    for (int i = 0; i < header->Count(); ++i) buttons += header->Items(i)->FilterButton() != nullptr;
    return buttons;
  }
  bool FilterOptionsListed(const char16_t* AFieldName) {
    for (int i = 0; i < view_->GetCount(); ++i)
      if (view_->GetFieldName(i) == AFieldName) return true;
    return false;
  }
};

TEST_F(CxGridTableViewFilterOptionsTest, WithoutColumnFilteringNoHeaderHasAButtonButTheBuilderListsTheColumns) {
  EXPECT_EQ(FilterOptionsButtons(), 3);
  // The count is kept before any switch is touched, which makes the later checks relative: equal
  // after column filtering goes off, one less after SURNAME is hidden.
  const int listed = view_->GetCount();
  view_->OptionsCustomize()->SetColumnFiltering(false);
  Pump();
  EXPECT_EQ(FilterOptionsButtons(), 0);
  EXPECT_EQ(view_->GetCount(), listed);
  EXPECT_TRUE(FilterOptionsListed(u"SURNAME"));
  // A column hidden for good is left out of the builder's list.
  Column(u"SURNAME")->SetHidden(true);
  // No Pump comes between hiding the column and this check, so the list has to follow the column's
  // state without waiting for a new layout.
  EXPECT_FALSE(FilterOptionsListed(u"SURNAME"));
  EXPECT_EQ(view_->GetCount(), listed - 1);
}

TEST_F(CxGridTableViewFilterOptionsTest, TheDropDownCountIsCappedByMaxDropDownCountUnlessItIsZero) {
  TcxGridTableFiltering* filtering = view_->Filtering();
  // A positive max is an upper bound: 40 values under a max of 15 give 15 rows, while 3 values
  // stay 3. With -1 or 0 there is no bound, so 40 and 7 come back unchanged.
  struct Case {
    int max, count, expected;
  } cases[] = {{15, 40, 15}, {15, 3, 3}, {-1, 40, 40}, {0, 7, 7}, {5, 5, 5}};
  for (const Case& c : cases) {
    filtering->SetMaxDropDownCount(c.max);
    EXPECT_EQ(filtering->GetDropDownCount(c.count), c.expected) << c.max << " " << c.count;
  }
  // The setter stores a negative count as 0, which is why -1 behaved as no limit above. The width
  // setter below treats -3 the same way.
  filtering->SetMaxDropDownCount(-1);
  EXPECT_EQ(filtering->MaxDropDownCount(), 0);
  filtering->SetDropDownWidth(-3);
  EXPECT_EQ(filtering->DropDownWidth(), 0);
}

TEST_F(CxGridTableViewFilterOptionsTest, AViewCopiedFromAnotherTakesItsFilteringCustomizingHandlersAndPreviewColumn) {
  auto* source = new TcxGridTableView(form_);
  for (const char16_t* caption : {u"A", u"B", u"C"}) source->CreateColumn()->SetCaption(caption);
  source->Filtering()->SetMaxDropDownCount(4);
  source->Filtering()->SetVisible(fvAlways);
  source->Filtering()->SetCustomizeDialog(false);
  source->OptionsCustomize()->SetColumnHiding(true);
  source->OptionsCustomize()->SetColumnFiltering(false);
  int clicks = 0;
  // The handler counts in a local of this test. Calling it later through the copy raises that same
  // counter, so clicks == 1 proves that the copy received this very handler.
  source->OnColumnHeaderClick = [&clicks](TcxGridTableView*, TcxGridColumn*) { ++clicks; };
  source->Preview()->SetColumn(source->Columns(1));
  source->Preview()->SetVisible(true);

  auto* copy = new TcxGridTableView(form_);
  copy->Assign(source);
  EXPECT_EQ(copy->Filtering()->MaxDropDownCount(), 4);
  EXPECT_EQ(copy->Filtering()->Visible(), fvAlways);
  EXPECT_FALSE(copy->Filtering()->CustomizeDialog());
  EXPECT_TRUE(copy->OptionsCustomize()->ColumnHiding());
  EXPECT_FALSE(copy->OptionsCustomize()->ColumnFiltering());
  ASSERT_EQ(copy->ColumnCount(), 3);
  ASSERT_TRUE(copy->OnColumnHeaderClick);
  copy->OnColumnHeaderClick(copy, copy->Columns(0));
  EXPECT_EQ(clicks, 1);
  // A plain copy is offered the source's own column, which is no column of the copy's: none.
  EXPECT_TRUE(copy->Preview()->Visible());
  EXPECT_EQ(copy->Preview()->Column(), nullptr);
  // The column in the place of the source's preview column stays an ordinary visible column in the
  // copy.
  EXPECT_TRUE(copy->Columns(1)->Visible());
}

}  // namespace
