// A record inserted with the Insert key on a row of a group takes the group's values before
// anything is typed, also while a filter is active; Esc takes the new row away and leaves the rest.
#include <gtest/gtest.h>

#include "ShownFilterGrid.h"
#include "dx/treelist/dxTLNode.h"
#include "platform/data/DataSet.h"
#include "platform/win/Input.h"

namespace {

TdxTreeListNode* RowOfKey(TdxDBGrid* Grid, int Key) {
  return Grid->FindNodeInTreeOrder(
      [&](TdxTreeListNode* Node) { return !Node->HasChildren() && GridNode(Node)->KeyValue == Variant(Key); });
}

class GridInsertInGroup : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    ResetInputState();
    FlushSimulatedInput();
    shown.Grid->SetOptions(shown.Grid->Options() + TdxDBGridOptions{egoCanInsert, egoEditing});
    shown.Column(u"CITY")->SetGroupIndex(0);
    if (GetParam()) {
      shown.Grid->Filter()->SetActive(true);
      shown.Grid->Filter()->SetColumnValue(shown.Column(u"NAME"), Ansi("Berta"), u"Berta");
      ASSERT_EQ(shown.ShownKeys(), (std::vector<int>{5}));
    }
    TdxTreeListNode* berta = RowOfKey(shown.Grid, 5);
    ASSERT_NE(berta, nullptr);
    shown.Grid->SetFocus();
    shown.Grid->SetFocusedNode(berta, 0, true);
    HandleQueuedMessages();
    ASSERT_EQ(shown.DataSet->FieldByName(u"ID")->AsVariant(), Variant(5));
  }
  TShownFilterGrid shown;
};

TEST_P(GridInsertInGroup, NewRecordTakesItsGroupsValueAndEscTakesOnlyItsRowAway) {
  const auto before = shown.ShownKeys();
  SimulateKeyPress(VK_INSERT);
  HandleQueuedMessages();
  ASSERT_EQ(shown.DataSet->State(), dsInsert);
  EXPECT_EQ(shown.DataSet->FieldByName(u"CITY")->AsString(), u"Oslo");

  SimulateKeyPress(VK_ESCAPE);
  SimulateKeyPress(VK_ESCAPE);
  HandleQueuedMessages();
  EXPECT_EQ(shown.DataSet->State(), dsBrowse);
  EXPECT_EQ(shown.ShownKeys(), before);
  EXPECT_EQ(shown.DataSet->RecordCount(), 5);
}

INSTANTIATE_TEST_SUITE_P(FilterOffAndOn, GridInsertInGroup, ::testing::Bool());

}  // namespace
