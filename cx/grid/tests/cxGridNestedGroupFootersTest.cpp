// Group footers of a view grouped on two levels: a row that closes both groups shows both footers,
// the inner one indented further; a filter that removes the closing row moves the footers to the
// row that closes the groups now, with the counts of the rows left.
#include <gtest/gtest.h>

#include <string>

#include "cx/grid/cxGridTableIndicatorViewInfo.h"
#include "cx/grid/cxGridTableRowViewInfo.h"
#include "cx/grid/cxGridTableViewInfo.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"

namespace cx_grid_nested_group_footers_test {

class CxGridNestedGroupFootersTest : public CxGridDBTableViewTest {
 protected:
  void SetUp() override {
    CxGridDBTableViewTest::SetUp();
    TcxDataSummaryItem* count = view_->DataController()->Summary()->DefaultGroupSummaryItems()->Add();
    count->SetItemLink(Column(u"ID"));
    count->SetKind(skCount);
    count->SetPosition(spFooter);
    view_->OptionsView()->SetScrollBars(ssNone);
    view_->OptionsView()->SetGroupFooters(gfVisibleWhenExpanded);
    Column(u"CITY")->SetGroupIndex(0);
    Column(u"SURNAME")->SetGroupIndex(1);
    form_->SetBounds(0, 0, 520, 740);
    ShowLaidOut(500, 700);
    view_->ViewData()->Expand(true);
    Pump();
  }
  TcxGridTableViewInfo* ViewInfo() { return static_cast<TcxGridTableViewInfo*>(view_->ViewInfo()); }
  // The shown data row of the person with that surname.
  TcxCustomGridRowViewInfo* DataRowOf(const char16_t* ASurname) {
    TcxGridRowsViewInfo* rows = ViewInfo()->RowsViewInfo();
    for (int i = 0; i < rows->Count(); ++i) {
      auto* row = static_cast<TcxCustomGridRowViewInfo*>(rows->Items(i));
      if (row->GridRecord()->IsData() && row->GridRecord()->DisplayTexts(Column(u"SURNAME")->Index()) == ASurname)
        return row;
    }
    return nullptr;
  }
  std::string CountIn(TcxGridRowFooterViewInfo* AFooter) {
    return StringToUtf8(AFooter->Items(ViewInfo()->HeaderViewInfo()->VisibleIndexOf(Column(u"ID")))->Text());
  }
};

TEST_F(CxGridNestedGroupFootersTest, ARowClosingTwoGroupsShowsBothFootersTheInnerOneIndentedFurther) {
  // Oslo: Abramov, Kim, Orlova; Orlova's row closes her surname's group and Oslo's.
  TcxCustomGridRowViewInfo* orlova = DataRowOf(u"Orlova");
  ASSERT_NE(orlova, nullptr);
  EXPECT_EQ(orlova->GridRecord()->Level(), 2);
  TcxGridRowFootersViewInfo* footers = orlova->FootersViewInfo();
  ASSERT_EQ(footers->Count(), 2);
  TcxGridRowFooterViewInfo* inner = footers->GetFooter(0);
  TcxGridRowFooterViewInfo* outer = footers->GetFooter(1);
  ASSERT_TRUE(inner && outer);
  const int indent = ViewInfo()->LevelIndent();
  EXPECT_EQ(inner->Bounds.left - outer->Bounds.left, indent);
  EXPECT_EQ((outer->Bounds.right - outer->Bounds.left) - (inner->Bounds.right - inner->Bounds.left), indent);
  EXPECT_EQ(outer->Bounds.top, inner->Bounds.bottom) << "the outer footer under the inner one";
  EXPECT_EQ(inner->SummaryLevel(), 1);
  EXPECT_EQ(outer->SummaryLevel(), 0);
  EXPECT_EQ(CountIn(inner), "1");
  EXPECT_EQ(CountIn(outer), "3");
  // Kim's row closes only its surname's group.
  ASSERT_NE(DataRowOf(u"Kim"), nullptr);
  EXPECT_EQ(DataRowOf(u"Kim")->FootersViewInfo()->Count(), 1);
}

TEST_F(CxGridNestedGroupFootersTest, AFilterOnTheClosingRowMovesTheFootersToTheRowLeftLast) {
  auto* filter = view_->DataController()->Filter();
  filter->BeginUpdate();
  filter->AddItem(nullptr, Column(u"SURNAME"), foNotEqual, Variant(String(u"Orlova")), u"Orlova");
  filter->EndUpdate();
  filter->SetActive(true);
  Pump();
  ASSERT_EQ(DataRowOf(u"Orlova"), nullptr);
  TcxCustomGridRowViewInfo* kim = DataRowOf(u"Kim");
  ASSERT_NE(kim, nullptr);
  ASSERT_EQ(kim->FootersViewInfo()->Count(), 2);
  EXPECT_EQ(CountIn(kim->FootersViewInfo()->GetFooter(1)), "2") << "Oslo's count of the rows left";

  // Switched off by the filter bar's box, the footers go back to Orlova.
  filter->SetActive(false);
  view_->ViewData()->Expand(true);  // Orlova's group is a new one, collapsed
  Pump();
  ASSERT_NE(DataRowOf(u"Orlova"), nullptr);
  EXPECT_EQ(DataRowOf(u"Kim")->FootersViewInfo()->Count(), 1);
  EXPECT_EQ(CountIn(DataRowOf(u"Orlova")->FootersViewInfo()->GetFooter(1)), "3");
}

}  // namespace cx_grid_nested_group_footers_test
