// A drag inside a control whose form loses the activation ends not accepted, once, and gives back
// the screen cursor and the mouse: later moves and the release do nothing more.
#include "cx/foundation/cxControls.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"

namespace cx_drag_cut_short_test {

class TDraggingControl : public TcxControl {
 public:
  using TcxControl::TcxControl;
  bool StartDragAndDrop(POINT) override { return true; }
  void EndDragAndDrop(bool Accepted) override {
    TcxControl::EndDragAndDrop(Accepted);
    ++Ended;
    LastAccepted = Accepted;
  }
  int Ended = 0;
  bool LastAccepted = true;
};

class DragCutShort : public CxControlsTest {
 protected:
  TDraggingControl* StartDrag() {
    form_ = MakeForm(100, 100, 400, 300);
    control_ = Add<TDraggingControl>(form_, 10, 10, 200, 150);
    form_->Show();
    Pump();
    Down(control_, 20, 20);
    MoveTo(control_, 60, 60);
    return control_;
  }
  TForm* form_ = nullptr;
  TDraggingControl* control_ = nullptr;
};

// The other cuts are covered beside; this one comes from the window manager, not from the control.
TEST_F(DragCutShort, AFormLosingTheActivationEndsTheDragUnacceptedAndGivesBackCursorAndMouse) {
  Screen->SetCursor(crDefault);
  TDraggingControl* control = StartDrag();
  ASSERT_EQ(control->DragAndDropState(), dndDragging);
  ASSERT_NE(Screen->Cursor(), crDefault);
  ASSERT_EQ(GetCapture(), control->Handle());

  MakeForm(600, 400, 200, 150)->Show();
  Pump();
  ASSERT_NE(Screen->ActiveForm(), form_);
  EXPECT_EQ(control->DragAndDropState(), dndNone);
  EXPECT_EQ(control->Ended, 1);
  EXPECT_FALSE(control->LastAccepted);
  EXPECT_EQ(Screen->Cursor(), crDefault);
  EXPECT_EQ(GetCapture(), nullptr);

  SimulateMouseMove(At(form_, 80, 80));
  Pump();
  SimulateMouseUp(TSimButton::Left, At(form_, 80, 80));
  Pump();
  EXPECT_EQ(control->Ended, 1) << "the release after the cut ends nothing";
  EXPECT_EQ(Screen->Cursor(), crDefault);
}

}  // namespace cx_drag_cut_short_test
