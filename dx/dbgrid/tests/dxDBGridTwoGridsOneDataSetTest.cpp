// Two load-all grids on one dataset: the rows the user moves through in one are followed by the
// other's focus alone, without a reload, also when the other's filter hides the record.
#include <gtest/gtest.h>

#include "ShownFilterGrid.h"
#include "dx/treelist/dxTLNode.h"
#include "platform/win/Input.h"

namespace {

TEST(TwoGridsOneDataSet, KeysMovingOneGridMoveTheOthersFocusWithoutAReload) {
  TShownFilterGrid shown;
  ResetInputState();
  FlushSimulatedInput();
  auto* other = new TdxDBGrid(shown.Form.get());
  other->SetParent(shown.Form.get());
  other->SetBounds(0, 330, 540, 20);
  other->SetKeyField(u"ID");
  other->SetOptionsDB(kDefaultOptionsDB + TdxDBGridOptionsDB{edgoLoadAllRecords});
  auto* city = other->CreateColumnEx(TdxDBGridColumn::StaticClass(), shown.Form.get());
  city->SetName(u"otherCITY");
  city->SetFieldName(u"CITY");
  other->SetDataSource(shown.Source);
  other->Filter()->SetActive(true);
  other->Filter()->SetColumnValue(city, Ansi("Oslo"), u"Oslo");
  HandleQueuedMessages();
  const auto made = other->NodesMade();
  const auto shownBefore = other->GetFirstNode();

  shown.Grid->SetFocus();
  for (int expected : {2, 3, 4, 5}) {
    SimulateKeyPress(VK_DOWN);
    HandleQueuedMessages();
    EXPECT_EQ(shown.DataSet->FieldByName(u"ID")->AsVariant(), Variant(expected));
  }
  ASSERT_NE(other->FocusedNode(), nullptr);
  EXPECT_EQ(GridNode(other->FocusedNode())->KeyValue, Variant(5));
  EXPECT_EQ(other->NodesMade(), made);
  EXPECT_EQ(other->GetFirstNode(), shownBefore);
  EXPECT_EQ(GridNode(other->GetFirstNode())->KeyValue, Variant(1)) << "the row of record 1 kept its record";
}

}  // namespace
