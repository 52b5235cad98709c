// An OnFocusedRecordChanged handler, fired by a key, that filters away both records it was given.
#include <string>
#include <vector>

#include "cx/grid/tests/cxGridHeaderMouseTestUtil.h"

class CxGridFocusedRecordHandlerFiltersTest : public CxGridHeaderMouseTest {
};

TEST_F(CxGridFocusedRecordHandlerFiltersTest, HandlerThatFiltersTheRowsAwayLeavesASoundFocus) {
  FocusCell(0, u"SURNAME");
  int fired = 0;
  view_->OnFocusedRecordChanged = [&](TcxCustomGridTableView*, TcxCustomGridRecord*, TcxCustomGridRecord*, bool) {
    if (++fired > 1) return;
    // Only Zotov stays: both records of this change leave the rows.
    Column(u"CITY")->DataBinding()->AddToFilter(nullptr, foEqual, Variant(String(u"Omsk")), u"Omsk", true);
    view_->DataController()->Filter()->SetActive(true);
  };
  Key(VK_DOWN);
  Pump();
  EXPECT_EQ(RowTexts(u"SURNAME"), (std::vector<std::string>{"Zotov"}));
  EXPECT_LE(view_->DataController()->GetFocusedRowIndex(), 0);
  // The grid still takes keys.
  Key(VK_DOWN);
  Key(VK_UP);
  EXPECT_EQ(view_->DataController()->GetRowCount(), 1);
}
