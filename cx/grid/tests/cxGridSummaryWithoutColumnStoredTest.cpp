// A footer summary and a group summary link without a column, their stored "Column" read and written
// back as a layout restore does: they stay without a column, though the view has unnamed columns.
#include <string>

#include "cx/grid/cxGridTableSummaryItems.h"
#include "cx/grid/tests/cxGridHeaderMouseTestUtil.h"

class CxGridSummaryWithoutColumnStoredTest : public CxGridHeaderMouseTest {};

TEST_F(CxGridSummaryWithoutColumnStoredTest, EmptyNameRestoresNoColumn) {
  // Columns made in code have no name; the first one is the trap.
  Column(u"ID")->SetName(String());
  Column(u"SURNAME")->SetName(u"ColumnSurname");
  view_->OptionsView()->SetFooter(true);
  TcxDataSummary* summary = view_->DataController()->Summary();
  auto* total = static_cast<TcxGridDBTableSummaryItem*>(summary->FooterSummaryItems()->Add());
  total->SetKind(skCount);
  auto* named = static_cast<TcxGridDBTableSummaryItem*>(summary->FooterSummaryItems()->Add());
  named->SetKind(skCount);
  named->SetColumn(Column(u"SURNAME"));
  TcxDataSummaryGroup* group = summary->SummaryGroups()->Add();
  auto* link = dynamic_cast<TcxGridTableSummaryGroupItemLink*>(group->Links()->Add());
  ASSERT_NE(link, nullptr);
  Pump();

  for (IcxStoredPropertiesObject* stored :
       {static_cast<IcxStoredPropertiesObject*>(total), static_cast<IcxStoredPropertiesObject*>(link),
        static_cast<IcxStoredPropertiesObject*>(named)}) {
    Variant value;
    stored->GetStoredPropertyValue(u"Column", value);
    stored->SetStoredPropertyValue(u"Column", value);
  }
  Pump();
  EXPECT_EQ(total->Column(), nullptr);
  EXPECT_EQ(link->Column(), nullptr);
  EXPECT_EQ(named->Column(), Column(u"SURNAME"));
  // The footer shows no summary under the unnamed column.
  TcxGridFooterViewInfo* footer = ViewInfo()->FooterViewInfo();
  const int id = ViewInfo()->HeaderViewInfo()->VisibleIndexOf(Column(u"ID"));
  EXPECT_FALSE(footer->Items(id)->GetVisible());
}
