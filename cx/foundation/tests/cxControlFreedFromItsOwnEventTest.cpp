// A control freed by a handler of its own event while the click that fired it is still being
// handled (a form closed from a click, a list rebuilt): the rest of the handling passes it by, and
// the mouse is not left captured by a window that is gone.
#include <gtest/gtest.h>

#include <functional>

#include "cx/foundation/cxControls.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/win/Focus.h"

namespace control_freed_own_event {

// A drag object whose end runs a handler (a column dropped, its view rebuilt).
class TEndingDrag : public TcxDragAndDropObject {
 public:
  TEndingDrag(TcxControl* AControl, std::function<void()>* AOnEnd) : TcxDragAndDropObject(AControl), onEnd_(AOnEnd) {}
  void EndDragAndDrop(bool Accepted) override {
    TcxDragAndDropObject::EndDragAndDrop(Accepted);
    if (*onEnd_) (*onEnd_)();
  }

 private:
  std::function<void()>* onEnd_;
};

class TFreedProbe : public TcxControl {
 public:
  explicit TFreedProbe(TComponent* AOwner) : TcxControl(AOwner) {
    SetDragAndDropObjectClass([this](TcxControl* c) { return new TEndingDrag(c, &onDragEnd); });
  }
  std::function<void()> onDragEnd;
  bool StartDragAndDrop(POINT) override { return startsDrag; }
  bool startsDrag = false;
};

}  // namespace control_freed_own_event

using namespace control_freed_own_event;

class CxControlFreedFromItsOwnEvent : public CxControlsTest {};

TEST_F(CxControlFreedFromItsOwnEvent, FreedFromEachEventOfAClick) {
  struct Case {
    const char* name;
    std::function<void(TFreedProbe*, std::function<void()>)> hook;
    TSimButton button;
    bool drags;
  };
  const Case cases[] = {
      {"mouse down", [](TFreedProbe* c, auto free) { c->OnMouseDown = [free](auto...) { free(); }; }, TSimButton::Left, false},
      {"mouse down, drag source", [](TFreedProbe* c, auto free) { c->OnMouseDown = [free](auto...) { free(); }; }, TSimButton::Left, true},
      {"right mouse down", [](TFreedProbe* c, auto free) { c->OnMouseDown = [free](auto...) { free(); }; }, TSimButton::Right, false},
      {"middle mouse down", [](TFreedProbe* c, auto free) { c->OnMouseDown = [free](auto...) { free(); }; }, TSimButton::Middle, false},
      {"focus changed", [](TFreedProbe* c, auto free) { c->OnFocusChanged = [free](TObject*) { free(); }; }, TSimButton::Left, false},
      {"mouse up", [](TFreedProbe* c, auto free) { c->OnMouseUp = [free](auto...) { free(); }; }, TSimButton::Left, true},
      {"click", [](TFreedProbe* c, auto free) { c->OnClick = [free](TObject*) { free(); }; }, TSimButton::Left, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    TForm* f = MakeForm();
    auto* other = Add<TcxControl>(f, 250, 10, 100, 100);
    TFreedProbe* c = Add<TFreedProbe>(f, 10, 10, 200, 150);
    c->startsDrag = k.drags;
    f->Show();
    other->SetFocus();
    Pump();
    const HWND wnd = c->Handle();
    bool freed = false;
    k.hook(c, [&] {
      if (freed) return;
      freed = true;
      delete c;
    });

    Click(f, 50, 50, k.button);
    ASSERT_TRUE(freed);
    EXPECT_NE(GetCapture(), wnd);
    EXPECT_FALSE(IsWindow(wnd));
    // The form goes on taking input.
    Click(other, 20, 20);
    MoveTo(f, 100, 100);
    EXPECT_EQ(Screen->Cursor(), crDefault);
    delete f;
    Forget(f);
    Pump();
  }
}

// The drag and drop's end frees the control: dropped, or cut short by a right click.
TEST_F(CxControlFreedFromItsOwnEvent, FreedWhenItsDragAndDropEnds) {
  for (bool dropped : {true, false}) {
    SCOPED_TRACE(dropped ? "dropped" : "right click");
    TForm* f = MakeForm();
    TFreedProbe* c = Add<TFreedProbe>(f, 10, 10, 200, 150);
    c->startsDrag = true;
    f->Show();
    Pump();
    Screen->SetCursor(crDefault);
    const HWND wnd = c->Handle();
    bool freed = false;
    c->onDragEnd = [&] {
      freed = true;
      delete c;
    };
    MoveTo(c, 20, 20);
    Down(c, 20, 20);
    MoveTo(c, 80, 80);
    ASSERT_EQ(c->DragAndDropState(), dndDragging);
    ASSERT_EQ(Screen->Cursor(), crNoDrop);

    if (dropped)
      Up(f, 90, 90);
    else
      Down(f, 90, 90, TSimButton::Right);

    ASSERT_TRUE(freed);
    EXPECT_EQ(Screen->Cursor(), crDefault);
    EXPECT_NE(GetCapture(), wnd);
    if (!dropped) {
      Up(f, 90, 90, TSimButton::Right);
      Up(f, 90, 90);
    }
    delete f;
    Forget(f);
    Pump();
  }
}
