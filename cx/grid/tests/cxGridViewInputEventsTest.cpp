// A view's own key, mouse, wheel and drag handlers on a shown grid: what the user does on the view's
// site reaches them through the screen's input path, with the site as Sender.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "cx/grid/tests/cxGridTestUtil.h"
#include "platform/win/Input.h"

namespace {

// Shared set-up for the input tests: one top view, shown and focused, whose handlers write to
// log_. A test acts on the site, pumps the message queue, then compares Heard() with the names it
// expects.
class CxGridViewInputEventsTest : public CxGridTest {
 protected:
  void SetUp() override {
    CxGridTest::SetUp();
    view_ = AddTopView(u"V1");
    form_->Show();
    Pump();
    view_->Site()->SetFocus();
    Pump();
    // Comes last, after the form is shown, the site focused and the queue pumped, so that events
    // raised by those steps don't land in the log.
    ListenToEveryInputEvent();
  }

  // Each handler notes its name; one heard from anything but the site is noted as such.
  void ListenToEveryInputEvent() {
    // Later handlers copy this lambda by value, so it may go out of scope here; it reaches view_
    // and log_ through the fixture. A wrong Sender changes the logged name, which makes the list
    // comparison in the test fail.
    auto heard = [this](const char* AName, TObject* Sender) {
      log_.push_back(Sender == view_->Site() ? std::string(AName) : std::string(AName) + " from elsewhere");
    };
    // The handlers leave their reference parameters as they came, so a key isn't swallowed and a
    // wheel turn isn't marked as handled.
    view_->OnKeyDown = [=](TObject* S, WORD&, TShiftState) { heard("KeyDown", S); };
    view_->OnKeyPress = [=](TObject* S, Char&) { heard("KeyPress", S); };
    view_->OnKeyUp = [=](TObject* S, WORD&, TShiftState) { heard("KeyUp", S); };
    view_->OnMouseDown = [=](TObject* S, TMouseButton, TShiftState, int, int) { heard("MouseDown", S); };
    view_->OnMouseMove = [=](TObject* S, TShiftState, int, int) { heard("MouseMove", S); };
    view_->OnMouseUp = [=](TObject* S, TMouseButton, TShiftState, int, int) { heard("MouseUp", S); };
    view_->OnDblClick = [=](TObject* S) { heard("DblClick", S); };
    view_->OnMouseWheel = [=](TObject* S, TShiftState, int, POINT, bool&) { heard("MouseWheel", S); };
    view_->OnMouseWheelDown = [=](TObject* S, TShiftState, POINT, bool&) { heard("MouseWheelDown", S); };
    view_->OnMouseWheelUp = [=](TObject* S, TShiftState, POINT, bool&) { heard("MouseWheelUp", S); };
    view_->OnStartDrag = [=](TObject* S, TDragObject*&) { heard("StartDrag", S); };
    view_->OnDragOver = [=](TObject* S, TObject*, int, int, TDragState, bool&) { heard("DragOver", S); };
    view_->OnDragDrop = [=](TObject* S, TObject*, int, int) { heard("DragDrop", S); };
    view_->OnEndDrag = [=](TObject* S, TObject*, int, int) { heard("EndDrag", S); };
  }

  // The names heard, each once, in the order first heard; the pointer's moves to where a click
  // or a wheel turn happens only when asked for.
  std::vector<std::string> Heard(bool AWithMoves = false) const {
    // A linear search keeps the first-heard order, which a set would lose. MouseMove, MouseDown,
    // MouseUp, MouseDown, MouseUp comes out as MouseDown, MouseUp.
    std::vector<std::string> once;
    for (const std::string& name : log_)
      if ((AWithMoves || name != "MouseMove") && std::find(once.begin(), once.end(), name) == once.end())
        once.push_back(name);
    return once;
  }

  TTestGridView* view_ = nullptr;
  std::vector<std::string> log_;
};

TEST_F(CxGridViewInputEventsTest, WhatTheUserDoesOnTheSiteReachesTheViewsHandlers) {
  struct Case {
    const char* what;
    std::function<void()> act;
    std::vector<std::string> heard;
  };
  const std::vector<Case> cases = {
      {"a key typed", [] { Key('A'); }, {"KeyDown", "KeyPress", "KeyUp"}},
      {"an arrow key", [] { Key(VK_DOWN); }, {"KeyDown", "KeyUp"}},
      {"the mouse moved over the site", [this] { MoveTo(view_->Site(), 40, 40); }, {"MouseMove"}},
      {"a click", [this] { Click(view_->Site(), 30, 30); }, {"MouseDown", "MouseUp"}},
      {"a double click",
       [this] {
         // Both clicks hit the same point, and the queue is pumped after the second. The repeated
         // MouseDown and MouseUp are folded away by Heard(), leaving DblClick as the one new name.
         Click(view_->Site(), 30, 30);
         SimulateClick(TSimButton::Left, At(view_->Site(), 30, 30));
         Pump();
       },
       {"MouseDown", "MouseUp", "DblClick"}},
      {"the wheel turned down",
       [this] {
         // A negative delta turns the wheel down, a positive one up. The general MouseWheel
         // handler is heard first and, as it leaves the turn unhandled, the handler for the
         // direction follows.
         SimulateWheel(-120, At(view_->Site(), 30, 30));
         Pump();
       },
       {"MouseWheel", "MouseWheelDown"}},
      {"the wheel turned up",
       [this] {
         SimulateWheel(120, At(view_->Site(), 30, 30));
         Pump();
       },
       {"MouseWheel", "MouseWheelUp"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one view and one log, so names from the case before must go first.
    log_.clear();
    c.act();
    // Moves count only in a case that lists MouseMove; elsewhere the pointer's way to the click
    // point would put an extra name in the list.
    const bool withMoves = std::find(c.heard.begin(), c.heard.end(), "MouseMove") != c.heard.end();
    EXPECT_EQ(Heard(withMoves), c.heard);
  }
}

TEST_F(CxGridViewInputEventsTest, AWheelHandlerThatTakesTheTurnKeepsTheSiteFromItsOwnSteps) {
  // Replaces only the general wheel handler. The MouseWheelDown one from SetUp stays attached, so
  // it would show up in the log if setting Handled didn't end the turn here.
  view_->OnMouseWheel = [this](TObject*, TShiftState, int, POINT, bool& Handled) {
    log_.push_back("MouseWheel");
    Handled = true;
  };
  SimulateWheel(-120, At(view_->Site(), 30, 30));
  Pump();
  EXPECT_EQ(Heard(), std::vector<std::string>{"MouseWheel"});
}

}  // namespace
