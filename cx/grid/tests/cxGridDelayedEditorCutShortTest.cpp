// The editor that a click on the focused cell opens after the double-click time, when something
// comes first: a press on another record, the form hidden, or the grid freed.
#include <functional>

#include "cx/grid/cxGridEditingController.h"
#include "cx/grid/cxGridTableController.h"
#include "cx/grid/cxGridTableRowViewInfo.h"
#include "cx/grid/cxGridTableViewInfo.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"
#include "platform/win/Input.h"

class CxGridDelayedEditorCutShortTest : public CxGridDBTableViewTest {
 protected:
  void SetUp() override {
    CxGridDBTableViewTest::SetUp();
    view_->OptionsBehavior()->SetImmediateEditor(false);
    ShowPlainRows(100, 100, 100, 400, 240);
    view_->Site()->SetFocus();
    Pump();
  }

  TcxGridTableController* Controller() { return view_->Controller(); }
  POINT CellCentre(int ARow, const char16_t* AField) {
    auto* rows = static_cast<TcxGridTableViewInfo*>(view_->ViewInfo())->RowsViewInfo();
    const RECT r = rows->Items(ARow)->GetBoundsForItem(Column(AField));
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  void ClickCell(int ARow, const char16_t* AField) {
    const POINT p = CellCentre(ARow, AField);
    Click(view_->Site(), p.x, p.y);
  }
  // Starts the delay on row 1's surname, which already has the focus.
  void StartDelay() {
    ClickCell(1, u"SURNAME");
    ClickCell(1, u"SURNAME");
    ASSERT_TRUE(Controller()->EditingController()->IsShowTimerRunning());
  }
};

TEST_F(CxGridDelayedEditorCutShortTest, APressOnAnotherRecordStopsTheDelay) {
  StartDelay();
  // Down and up, within the delay, on another record's cell.
  const POINT p = CellCentre(3, u"CITY");
  Down(view_->Site(), p.x, p.y);
  Up(view_->Site(), p.x, p.y);
  Advance(static_cast<int>(GetDoubleClickTime()) + 50);
  EXPECT_EQ(Controller()->FocusedRecordIndex(), 3);
  EXPECT_FALSE(Controller()->EditingController()->IsEditing()) << "the delay of the first click was stopped";
}

TEST_F(CxGridDelayedEditorCutShortTest, AHiddenFormOrAFreedGridGetsNoEditorAfterTheDelay) {
  StartDelay();
  form_->Hide();
  Pump();
  Advance(static_cast<int>(GetDoubleClickTime()) + 50);
  EXPECT_FALSE(Controller()->EditingController()->IsEditing()) << "no editor on a hidden form";

  form_->Show();
  view_->Site()->SetFocus();
  Pump();
  StartDelay();
  delete grid_;
  grid_ = nullptr;
  Advance(static_cast<int>(GetDoubleClickTime()) + 50);
  EXPECT_EQ(form_->ControlCount(), 0) << "no editor was made for the freed grid";
}
