// Records dragged out of a shown people view: the cursor tells one record from several, and the
// record being edited is settled before the drag starts.
#include "cx/grid/tests/cxGridRecordGesturesTestUtil.h"

TEST_F(CxGridRecordGesturesTest, RecordsDraggedOutShowTheOneOrManyRecordsCursor) {
  form_->SetBounds(100, 100, 600, 300);
  view_->SetDragMode(dmAutomatic);
  view_->OptionsSelection()->SetMultiSelect(true);
  Pump();
  struct Case {
    int selectedBelow;  // rows selected with Shift+Down before the drag
    TCursor cursor;
  };
  for (const Case& c : {Case{0, crGridDrag}, Case{2, crGridMultiDrag}}) {
    SCOPED_TRACE(c.selectedBelow);
    Controller()->FocusRecord(0);
    Key(VK_DOWN);
    for (int i = 0; i < c.selectedBelow; ++i) Key(VK_DOWN, 1);
    ASSERT_EQ(Controller()->SelectedRecordCount(), c.selectedBelow + 1);
    DragRecordOut(1 + c.selectedBelow, true);
    ASSERT_TRUE(view_->Site()->Dragging());
    EXPECT_EQ(view_->Site()->DragCursor(), c.cursor);
    Up(form_, 500, 50);
  }
}

TEST_F(CxGridRecordGesturesTest, ADragOutOfAnEditedRecordPostsOrCancelsItFirst) {
  form_->SetBounds(100, 100, 600, 300);
  view_->SetDragMode(dmAutomatic);
  Pump();
  Key(VK_DOWN);
  Key(VK_RETURN);
  SimulateText(u"x");
  Pump();
  ASSERT_TRUE(view_->DataController()->GetEditState() & dceEdit);
  DragRecordOut(1);
  EXPECT_EQ(view_->DataController()->GetEditState(), 0);
  EXPECT_EQ(DatabaseCount(u"ID = 2 AND SURNAME = 'x'"), 1) << "the typed letter replaced the selected text and was posted";

  Key(VK_INSERT);
  ASSERT_TRUE(IsInserting());
  DragRecordOut(1);
  EXPECT_FALSE(IsInserting());
  EXPECT_EQ(view_->ViewData()->RecordCount(), 30) << "the empty new record was cancelled";
}
