// The in-control drag and drop as a user meets it with the mouse: the cursor it shows and gives
// back, the positions its object sees, an immediate start, and a cancel from the system.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cx/foundation/cxControls.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"

namespace {

// Accepts a drop on its left half and notes what its drag object sees.
class CxDndByHandProbe : public TcxControl {
 public:
  explicit CxDndByHandProbe(TComponent* AOwner) : TcxControl(AOwner) {}
  bool StartDragAndDrop(POINT) override { return true; }
  void DragAndDrop(POINT P, bool& Accepted) override {
    Accepted = P.x < Width() / 2;
    TcxControl::DragAndDrop(P, Accepted);
    const TcxDragAndDropObject* o = DragAndDropObject();
    seen.push_back({o->PrevMousePos, o->CurMousePos});
    cursors.push_back(Screen->Cursor());
  }
  void EndDragAndDrop(bool Accepted) override {
    TcxControl::EndDragAndDrop(Accepted);
    ends.push_back(Accepted);
  }
  std::vector<std::pair<POINT, POINT>> seen;
  std::vector<TCursor> cursors;
  std::vector<bool> ends;
};

// Starts at once, without waiting for the mouse to leave the threshold.
class CxDndByHandImmediate : public TcxDragAndDropObject {
 public:
  using TcxDragAndDropObject::TcxDragAndDropObject;
  bool GetImmediateStart() override { return true; }
};

class CxDragAndDropByHand : public CxControlsTest {
 protected:
  CxDndByHandProbe* ShowProbe() {
    TForm* form = MakeForm(100, 100, 400, 300);
    auto* c = Add<CxDndByHandProbe>(form, 10, 10, 200, 150);
    form->Show();
    Pump();
    Screen->SetCursor(crHourGlass);  // what the drag must give back
    return c;
  }
};

TEST_F(CxDragAndDropByHand, TheCursorShowsAcceptanceAndIsGivenBackAfterTheDrop) {
  CxDndByHandProbe* c = ShowProbe();
  Down(c, 20, 20);
  EXPECT_EQ(c->DragAndDropState(), dndPending);
  MoveTo(c, 40, 20);
  ASSERT_EQ(c->DragAndDropState(), dndDragging);
  EXPECT_EQ(GetCapture(), c->Handle());
  MoveTo(c, 150, 30);
  ASSERT_EQ(c->seen.size(), 2u);
  EXPECT_EQ(c->seen[1].first, (POINT{40, 20})) << "the previous position";
  EXPECT_EQ(c->seen[1].second, (POINT{150, 30}));
  EXPECT_EQ(c->cursors, (std::vector<TCursor>{crDrag, crNoDrop}));

  Up(c, 150, 30);
  EXPECT_EQ(c->ends, (std::vector<bool>{true}));
  EXPECT_EQ(c->DragAndDropState(), dndNone);
  EXPECT_EQ(Screen->Cursor(), crHourGlass);
  EXPECT_EQ(GetCapture(), nullptr);
  Screen->SetCursor(crDefault);
}

TEST_F(CxDragAndDropByHand, AnImmediateObjectDragsFromThePressAndCancelModeEndsItRefused) {
  CxDndByHandProbe* c = ShowProbe();
  c->SetDragAndDropObjectClass([](TcxControl* AControl) { return new CxDndByHandImmediate(AControl); });
  Down(c, 20, 20);
  ASSERT_EQ(c->DragAndDropState(), dndDragging);
  EXPECT_EQ(c->DragAndDropObject()->CurMousePos, (POINT{20, 20}));
  MoveTo(c, 22, 21);  // inside the threshold: already dragging
  EXPECT_EQ(c->seen.size(), 1u);

  SendMessage(c->Handle(), WM_CANCELMODE, 0, 0);
  EXPECT_EQ(c->ends, (std::vector<bool>{false}));
  EXPECT_EQ(c->DragAndDropState(), dndNone);
  EXPECT_EQ(Screen->Cursor(), crHourGlass);
  EXPECT_EQ(GetCapture(), nullptr);
  Up(c, 22, 21);
  EXPECT_EQ(c->ends.size(), 1u) << "the release after a cancel ends nothing more";
  Screen->SetCursor(crDefault);
}

}  // namespace

namespace {

// A drag the control started ends with the control: freed, its form hidden or its owner freed, the
// screen cursor and the mouse come back as they were before it.
class CxDragEndedByItsControl : public CxControlsTest {};

enum class TCxDragKind { InControl, Framework };
enum class TCxDragEnding { ControlFreed, FormHidden, OwnerFreed };

// Leaves the press to the framework drag.
class CxFrameworkDragProbe : public TcxControl {
 public:
  using TcxControl::TcxControl;
};

}  // namespace

TEST_F(CxDragEndedByItsControl, TheCursorAndTheMouseComeBack) {
  const std::pair<TCxDragKind, const char*> drags[] = {{TCxDragKind::InControl, "in-control drag"},
                                                     {TCxDragKind::Framework, "framework drag"}};
  const std::pair<TCxDragEnding, const char*> endings[] = {{TCxDragEnding::ControlFreed, "control freed"},
                                                         {TCxDragEnding::FormHidden, "form hidden"},
                                                         {TCxDragEnding::OwnerFreed, "owner freed"}};
  Mouse->SetDragThreshold(5);
  for (auto [drag, dragName] : drags) {
    for (auto [ending, endingName] : endings) {
      const std::string what = std::string(dragName) + ", " + endingName;
      TForm* form = MakeForm(100, 100, 400, 300);
      auto owner = std::make_unique<TComponent>(nullptr);
      TcxControl* c = drag == TCxDragKind::InControl ? static_cast<TcxControl*>(new CxDndByHandProbe(owner.get()))
                                                     : new CxFrameworkDragProbe(owner.get());
      c->SetParent(form);
      c->SetBounds(10, 10, 200, 150);
      if (drag == TCxDragKind::Framework) c->SetDragMode(dmAutomatic);
      form->Show();
      Pump();
      Screen->SetCursor(crHourGlass);
      const HCURSOR shownBefore = GetCursor();
      clock_->Advance(1000);
      SimulateMouseDown(TSimButton::Left, At(c, 20, 20));
      SimulateMouseMove(At(c, 60, 20));
      Pump();
      MoveTo(c, 150, 30);  // over the refusing half
      if (drag == TCxDragKind::InControl)
        ASSERT_EQ(c->DragAndDropState(), dndDragging) << what;
      else
        ASSERT_TRUE(c->Dragging()) << what;
      ASSERT_NE(GetCapture(), nullptr) << what;

      const POINT release = At(c, 150, 30);
      switch (ending) {
        case TCxDragEnding::ControlFreed: delete c; break;
        case TCxDragEnding::FormHidden: form->Hide(); break;
        case TCxDragEnding::OwnerFreed: owner.reset(); break;
      }
      Pump();
      EXPECT_EQ(Screen->Cursor(), crHourGlass) << what;
      EXPECT_EQ(GetCursor(), shownBefore) << what;
      EXPECT_EQ(GetCapture(), nullptr) << what;
      EXPECT_EQ(DragObject(), nullptr) << what;
      SimulateMouseUp(TSimButton::Left, release);
      Pump();
      EXPECT_EQ(Screen->Cursor(), crHourGlass) << what;
      Forget(form);
      delete form;
      owner.reset();
      Screen->SetCursor(crDefault);
      Pump();
    }
  }
}
