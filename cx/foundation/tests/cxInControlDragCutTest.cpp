// An in-control drag and drop cut short: Esc, a mouse-down elsewhere, the mouse capture taken by another
// window, the form deactivated, or the control freed mid-drag; the drag ends not accepted, the screen
// cursor comes back and the control lets go of the mouse.
#include <functional>

#include "cx/foundation/cxControls.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/win/Focus.h"

namespace {

class TDraggingControl : public TcxControl {
 public:
  using TcxControl::TcxControl;
  bool StartDragAndDrop(POINT) override { return true; }
  void EndDragAndDrop(bool Accepted) override {
    TcxControl::EndDragAndDrop(Accepted);
    ++ends;
    lastAccepted = Accepted;
  }
  int ends = 0;
  bool lastAccepted = true;
};

class InControlDragCut : public CxControlsTest {
 protected:
  void SetUp() override {
    CxControlsTest::SetUp();
    form = MakeForm(100, 100, 400, 300);
    control = Add<TDraggingControl>(form, 10, 10, 300, 200);
    control->SetKeys(TcxWantedKeys{wkAll});
    form->Show();
    Pump();
    Screen->SetCursor(crDefault);
  }
  void StartDrag() {
    control->SetFocus();
    clock_->Advance(1000);  // a press of its own, not the second half of a double click
    Down(control, 50, 50);
    MoveTo(control, 70, 60);
    MoveTo(control, 90, 70);
    ASSERT_EQ(control->DragAndDropState(), dndDragging);
    ASSERT_EQ(GetCapture(), control->Handle());
    ASSERT_EQ(Screen->Cursor(), crNoDrop);
  }

 public:
  TForm* form = nullptr;
  TDraggingControl* control = nullptr;
};

TEST_F(InControlDragCut, DragEndsNotAcceptedAndGivesBackCursorAndMouse) {
  const std::pair<const char*, std::function<void(InControlDragCut*)>> cuts[] = {
      {"Esc", [](InControlDragCut*) { Key(VK_ESCAPE); }},
      {"right button down", [](InControlDragCut* t) { Down(t->control, 100, 80, TSimButton::Right); }},
      {"capture taken", [](InControlDragCut*) {
         ReleaseCapture();
         Pump();
       }},
  };
  for (const auto& [name, cut] : cuts) {
    SCOPED_TRACE(name);
    control->ends = 0;
    StartDrag();
    cut(this);
    EXPECT_EQ(control->DragAndDropState(), dndNone);
    EXPECT_EQ(control->ends, 1);
    EXPECT_FALSE(control->lastAccepted);
    EXPECT_EQ(Screen->Cursor(), crDefault);
    EXPECT_NE(GetCapture(), control->Handle());
    // The rest of the gesture does nothing more.
    MoveTo(control, 150, 120);
    SimulateMouseUp(TSimButton::Left, At(control, 150, 120));
    SimulateMouseUp(TSimButton::Right, At(control, 150, 120));
    Pump();
    EXPECT_EQ(control->ends, 1);
    EXPECT_EQ(control->DragAndDropState(), dndNone);
  }
}

TEST_F(InControlDragCut, ControlFreedMidDragGivesBackCursorAndMouse) {
  StartDrag();
  Forget(form);
  delete form;
  Pump();
  EXPECT_EQ(Screen->Cursor(), crDefault);
  EXPECT_EQ(GetCapture(), HWND{});
  SimulateMouseUp(TSimButton::Left, POINT{200, 200});
  Pump();
}

// The cut that comes from the window manager, not from the control: its form loses the activation.
TEST_F(InControlDragCut, AFormLosingTheActivationEndsTheDragUnacceptedAndGivesBackCursorAndMouse) {
  StartDrag();
  MakeForm(600, 400, 200, 150)->Show();
  Pump();
  ASSERT_NE(Screen->ActiveForm(), form);
  EXPECT_EQ(control->DragAndDropState(), dndNone);
  EXPECT_EQ(control->ends, 1);
  EXPECT_FALSE(control->lastAccepted);
  EXPECT_EQ(Screen->Cursor(), crDefault);
  EXPECT_EQ(GetCapture(), nullptr);

  SimulateMouseMove(At(form, 80, 80));
  Pump();
  SimulateMouseUp(TSimButton::Left, At(form, 80, 80));
  Pump();
  EXPECT_EQ(control->ends, 1) << "the release after the cut ends nothing";
  EXPECT_EQ(Screen->Cursor(), crDefault);
}

}  // namespace
