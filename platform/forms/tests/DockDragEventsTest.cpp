// A control holding the dock events: a drag of kind dkDock given by the mouse answers through
// OnStartDock and OnEndDock, an ordinary drag through OnStartDrag and OnEndDrag.
#include "platform/forms/DockDragEvents.h"
#include "platform/forms/tests/FormsTestSupport.h"

// Checks which handlers a mouse drag raises when a control layers dock events over the ordinary
// ones. The box offers each start and end to the docking part first and goes to its base class
// only when that returns false. Handlers set up by the fixture write all four events into one
// shared log, DragAway performs the gesture, and each test compares the log with what it expects.
class TDockDragTestBox : public TTestBox, public TDockDragEvents {
  TRENVIK_CLASS(TDockDragTestBox, TTestBox);

 public:
  using TTestBox::TTestBox;

 protected:
  void DoStartDrag(TDragObject*& DragObject) override {
    if (!StartDockDrag(this, DragObject)) TTestBox::DoStartDrag(DragObject);
  }
  // The end has to be decided the same way as the start, or a gesture could log "start dock" and
  // then "end drag".
  void DoEndDragInternal(TObject* Target, int X, int Y) override {
    if (!EndDockDrag(this, Target, X, Y)) TTestBox::DoEndDragInternal(Target, X, Y);
  }
};

TRENVIK_IMPLEMENT_CLASS(TDockDragTestBox)

class DockDragEventsTest : public FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    form = MakeForm(50, 50, 400, 200);
    box = Add<TDockDragTestBox>(form, "Box", 10, 10, 80, 30);
    box->SetDragMode(dmAutomatic);
    box->OnStartDrag = [](TObject* Sender, TDragObject*&) { Note("start drag " + Name(Sender)); };
    box->OnEndDrag = [](TObject* Sender, TObject* Target, int, int) {
      Note("end drag " + Name(Sender) + " on " + (Target ? Name(Target) : "nil"));
    };
    box->OnStartDock = [](TObject* Sender, TDragObject*&) { Note("start dock " + Name(Sender)); };
    box->OnEndDock = [](TObject* Sender, TObject* Target, int, int) {
      Note("end dock " + Name(Sender) + " on " + (Target ? Name(Target) : "nil"));
    };
    form->Show();
    Pump();
  }

  // Presses on the box, moves the mouse well past the threshold in steps, then ends the gesture:
  // a release, or Esc with the button still down.
  void DragAway(bool cancel) {
    const POINT start = At(box, 5, 5);
    SimulateMouseDown(TSimButton::Left, start);
    Pump();
    for (int i = 1; i <= 4; ++i) {
      SimulateMouseMove(POINT{start.x + 40 * i, start.y + 20 * i});
      Pump();
    }
    if (cancel) Key(VK_ESCAPE);
    // This is the point the fourth step reached (40 * 4, 20 * 4). After Esc the release is still
    // sent, so the button is not left down for the next case.
    SimulateMouseUp(TSimButton::Left, POINT{start.x + 160, start.y + 80});
    Pump();
  }

  TForm* form = nullptr;
  TDockDragTestBox* box = nullptr;
};

TEST_F(DockDragEventsTest, TheDragKindChoosesTheEventsAMouseDragRaises) {
  struct Case {
    TDragKind kind;
    bool cancel;
    std::vector<std::string> heard;
  };
  const Case cases[] = {
      {dkDock, false, {"start dock Box", "end dock Box on nil"}},
      {dkDock, true, {"start dock Box", "end dock Box on nil"}},
      {dkDrag, false, {"start drag Box", "end drag Box on nil"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind == dkDock ? "dock" : "drag") + (c.cancel ? ", cancelled" : ""));
    box->SetDragKind(c.kind);
    // All cases share one box and one log, so the previous gesture's lines must go first.
    EventLog().clear();
    DragAway(c.cancel);
    EXPECT_EQ(EventLog(), c.heard);
    EXPECT_EQ(DragControl(), nullptr);
    EXPECT_EQ(GetCapture(), nullptr);
  }
}

// SetUp's OnStartDrag and OnEndDrag stay assigned here, so an empty log proves that a docking drag
// does not fall back to them.
TEST_F(DockDragEventsTest, ADockingDragWithoutHandlersLeavesTheDragEventsAlone) {
  box->OnStartDock = nullptr;
  box->OnEndDock = nullptr;
  box->SetDragKind(dkDock);
  DragAway(false);
  EXPECT_EQ(EventLog(), std::vector<std::string>{});
  EXPECT_EQ(DragControl(), nullptr);
}
