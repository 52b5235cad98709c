// An inspector freed while the mouse is still down on it (sizing the divider, pressing a row with
// the auto-scroll timer running): the capture is given back and the timers,
// the release and later input do not reach the freed control.
#include "InspectorTestSupport.h"
#include "platform/win/Input.h"

TEST_F(InspectorTest, FreedWhileTheMouseIsDownOnItReleasesTheCaptureAndHearsNothingMore) {
  struct Case {
    const char* name;
    TdxInspectorHitKind pressOn;
    TdxInspectorState during;
  };
  for (const Case& c : {Case{"divider sizing", ihkDivider, insDividerSizing},
                        Case{"row pressed", ihkCaption, insRowPressed}}) {
    SCOPED_TRACE(c.name);
    TTestInspector* insp = MakeInspector(300, 200);
    for (int i = 0; i < 20; ++i) insp->Add(("Row " + std::to_string(i)).c_str(), "v");
    Pump();
    POINT press{-1, -1};
    for (int x = 0; x < insp->ClientWidth() && press.x < 0; ++x)
      if (insp->GetHitKindAt(x, RowMiddleOf(insp, 1)) == c.pressOn) press = POINT{x, RowMiddleOf(insp, 1)};
    ASSERT_GE(press.x, 0);
    clock_->Advance(1000);
    SimulateMouseMove(At(insp, press.x, press.y));
    SimulateMouseDown(TSimButton::Left, At(insp, press.x, press.y));
    Pump();
    ASSERT_EQ(insp->State(), c.during);
    // Below the control: a pressed row scrolls on the timer.
    const POINT below = At(insp, press.x, insp->ClientHeight() + 20);
    SimulateMouseMove(below);
    Pump();
    delete insp;
    Pump();
    EXPECT_EQ(GetCapture(), nullptr);
    clock_->Advance(500);
    Pump();
    SimulateMouseUp(TSimButton::Left, below);
    Pump();
    Key(VK_DOWN);
    delete form_;
    form_ = nullptr;
    Pump();
  }
}
