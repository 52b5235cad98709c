// A drag of records from a DB table view: a record being inserted is settled before the drag starts
// (posted when something was typed into it, dropped when not), and the drag cursor tells one
// dragged record from several.
#include "cx/grid/cxGridTableController.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"

namespace {

class CxGridRecordDragStartTest : public CxGridDBTableViewTest {
 protected:
  void SetUp() override {
    CxGridDBTableViewTest::SetUp();
    ShowPlainRows(40, 100, 80, 360, 300);
    view_->Site()->SetFocus();
    Pump();
  }
  TcxGridTableController* Controller() { return view_->Controller(); }
  bool IsInserting() { return (view_->DataController()->GetEditState() & dceInsert) != 0; }
};

TEST_F(CxGridRecordDragStartTest, AnInsertedRecordIsPostedWhenTypedIntoAndDroppedWhenNot) {
  const int count = people_->RecordCount();
  Key(VK_INSERT);
  ASSERT_TRUE(IsInserting());
  Controller()->BeforeStartDrag();
  EXPECT_FALSE(IsInserting());
  EXPECT_EQ(count, people_->RecordCount());

  Key(VK_INSERT);
  ASSERT_TRUE(IsInserting());
  view_->DataController()->SetEditValue(Column(u"SURNAME")->Index(), Variant(String(u"Dragged")), evsValue);
  Controller()->BeforeStartDrag();
  EXPECT_FALSE(IsInserting());
  EXPECT_EQ(count + 1, people_->RecordCount());
}

TEST_F(CxGridRecordDragStartTest, TheDragCursorTellsOneRecordFromSeveral) {
  view_->OptionsSelection()->SetMultiSelect(true);
  view_->DataController()->ChangeFocusedRowIndex(1);
  Pump();
  TDragObject* dragObject = nullptr;
  Controller()->StartDrag(dragObject);
  EXPECT_EQ(4005, view_->Site()->DragCursor());
  ASSERT_GT(2, view_->DataController()->GetSelectedCount());
  Key(VK_DOWN, 1);  // Shift+Down selects a range
  ASSERT_LE(2, view_->DataController()->GetSelectedCount());
  Controller()->StartDrag(dragObject);
  EXPECT_EQ(4006, view_->Site()->DragCursor());
}

}  // namespace
