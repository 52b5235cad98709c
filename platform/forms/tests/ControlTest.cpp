// TControl: message-handler tables and WindowProc replacement, parent colour and font, mouse
// events of controls without a window, mouse enter and leave.
#include <functional>
#include <limits>
#include <utility>
#include <vector>

#include "platform/classes/Filer.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/tests/FormsTestSupport.h"

namespace {
// A control with its own handlers: one that stops a message, one that passes it on.
class TLoggingShape : public TTestShape {
  TRENVIK_CLASS(TLoggingShape, TTestShape);
  TRENVIK_MESSAGES(TLoggingShape);

 public:
  explicit TLoggingShape(TComponent* AOwner) : TTestShape(AOwner) {}

 private:
  void CMColorChanged(TMessage&) { Note("own colour handler"); }
  void CMParentColorChanged(TMessage& Message) {
    Note("before inherited");
    inherited::Dispatch(Message);  // the framework's inherited handler
    Note("after inherited: " + std::to_string(Color()));
  }
  void CMMouseEnter(TMessage& Message) {
    Note("enter " + ::Name(this));
    inherited::Dispatch(Message);
  }
  void CMMouseLeave(TMessage& Message) {
    Note("leave " + ::Name(this));
    inherited::Dispatch(Message);
  }
};

// Controls whose own release handling clicks them, as a grid's does for a press on a row, while the
// framework's click on the button-up stays on (csClickEvents): with and without a window.
class TSelfClickingShape : public TTestShape {
  TRENVIK_CLASS(TSelfClickingShape, TTestShape);

 public:
  explicit TSelfClickingShape(TComponent* AOwner) : TTestShape(AOwner) {}
  void ClickNow() { Click(); }

 protected:
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override {
    Click();
    inherited::MouseUp(Button, Shift, X, Y);
  }
};

class TSelfClickingBox : public TTestBox {
  TRENVIK_CLASS(TSelfClickingBox, TTestBox);

 public:
  explicit TSelfClickingBox(TComponent* AOwner) : TTestBox(AOwner) {
    SetControlStyle(ControlStyle() + TControlStyle{csClickEvents, csCaptureMouse});
  }
  void ClickNow() { Click(); }

 protected:
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override {
    Click();
    inherited::MouseUp(Button, Shift, X, Y);
  }
};
}  // namespace

TRENVIK_IMPLEMENT_CLASS(TSelfClickingShape)
TRENVIK_IMPLEMENT_CLASS(TSelfClickingBox)
TRENVIK_IMPLEMENT_CLASS(TLoggingShape)
TRENVIK_MESSAGE_MAP(TLoggingShape) {
  M.On(CM_COLORCHANGED, &TLoggingShape::CMColorChanged);
  M.On(CM_PARENTCOLORCHANGED, &TLoggingShape::CMParentColorChanged);
  M.On(CM_MOUSEENTER, &TLoggingShape::CMMouseEnter);
  M.On(CM_MOUSELEAVE, &TLoggingShape::CMMouseLeave);
}

using ControlTest = FormsTest;

TEST_F(ControlTest, HandlerTablesAndInheritedAndWindowProcReplacement) {
  auto* f = MakeForm();
  auto* shape = Add<TLoggingShape>(f, "Shape", 10, 10, 40, 20);
  EventLog().clear();
  f->SetColor(clRed);  // the form tells its children
  EXPECT_EQ(EventLog(), (std::vector<std::string>{"before inherited", "own colour handler",
                                                  "after inherited: " + std::to_string(clRed)}));
  // A replaced WindowProc sees messages first and hands on what it does not take.
  TWndMethod old = shape->WindowProc;
  int seen = 0;
  shape->WindowProc = [&](TMessage& m) {
    if (m.Msg == CM_COLORCHANGED) {
      ++seen;
      return;  // swallowed
    }
    old(m);
  };
  EventLog().clear();
  shape->SetColor(clBlue);
  EXPECT_EQ(seen, 1);
  EXPECT_TRUE(EventLog().empty());
  EXPECT_EQ(shape->Perform(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(u"abc")), 1);
  EXPECT_EQ(shape->Caption(), u"abc");
  shape->WindowProc = old;
}

TEST_F(ControlTest, ColourAndFontFollowTheParentUntilSetOwn) {
  auto* f = MakeForm();
  auto* panel = Add<TTestPanel>(f, "Panel", 0, 0, 200, 100);
  auto* box = Add<TTestBox>(panel, "Box", 10, 10, 50, 20);
  EXPECT_EQ(box->Color(), f->Color());
  f->Font()->SetName(u"Arial");
  f->Font()->SetStyle({fsBold});
  EXPECT_EQ(box->Font()->Name(), u"Arial");
  EXPECT_TRUE(box->Font()->Style().Contains(fsBold));
  EXPECT_TRUE(box->ParentFont());
  box->Font()->SetColor(clBlue);  // its own font from now on
  EXPECT_FALSE(box->ParentFont());
  f->Font()->SetName(u"Tahoma");
  EXPECT_EQ(box->Font()->Name(), u"Arial");
  EXPECT_EQ(panel->Font()->Name(), u"Tahoma");
  panel->SetColor(clYellow);
  EXPECT_EQ(box->Color(), clYellow);
  EXPECT_FALSE(panel->ParentColor());
  box->SetParentFont(true);  // back to the parent's
  EXPECT_EQ(box->Font()->Name(), u"Tahoma");
  // ShowHint the same way.
  f->SetShowHint(true);
  EXPECT_TRUE(box->ShowHint());
}

// Every change of the form's font, whole or through its font object, reaches the controls that take
// their parent's font, however deep.
TEST_F(ControlTest, EachFontChangeOfTheFormReachesParentFontChildren) {
  auto* f = MakeForm();
  auto* panel = Add<TTestPanel>(f, "Panel", 0, 0, 200, 100);
  auto* box = Add<TTestBox>(panel, "Box", 10, 10, 50, 20);
  for (const char16_t* name : {u"Arial", u"Tahoma", u"Verdana"}) {
    TFont font;
    font.SetName(name);
    font.SetSize(11);
    f->SetFont(&font);
    EXPECT_EQ(panel->Font()->Name(), name);
    EXPECT_EQ(box->Font()->Name(), name);
    EXPECT_EQ(box->Font()->Size(), 11);
    EXPECT_TRUE(box->ParentFont());
  }
}

TEST_F(ControlTest, AControlWithoutWindowGetsItsMouseEventsThroughTheParent) {
  auto* f = MakeForm();
  auto* panel = Add<TTestPanel>(f, "Panel", 20, 20, 200, 100);
  auto* shape = Add<TLoggingShape>(panel, "Shape", 30, 10, 40, 20);
  std::vector<std::string> events;
  shape->OnMouseDown = [&](TObject*, TMouseButton b, TShiftState s, int x, int y) {
    events.push_back("down " + std::to_string(b) + " " + std::to_string(x) + "," + std::to_string(y) +
                     (s.Contains(ssLeft) ? " left" : ""));
  };
  shape->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int x, int y) {
    events.push_back("up " + std::to_string(x) + "," + std::to_string(y));
  };
  shape->OnClick = [&](TObject*) { events.push_back("click"); };
  shape->OnDblClick = [&](TObject*) { events.push_back("dblclick"); };
  panel->OnClick = [&](TObject*) { events.push_back("panel click"); };
  f->Show();
  Pump();
  SimulateMouseDown(TSimButton::Left, At(shape, 5, 6));
  Pump();
  EXPECT_TRUE(shape->MouseCapture());
  // Released outside: no click, the mouse stayed captured for the shape.
  SimulateMouseMove(At(shape, 100, 60));
  SimulateMouseUp(TSimButton::Left, At(shape, 100, 60));
  Pump();
  EXPECT_FALSE(shape->MouseCapture());
  EXPECT_EQ(events, (std::vector<std::string>{"down 0 5,6 left", "up 100,60"}));
  events.clear();
  clock_->Advance(1000);
  SimulateClick(TSimButton::Left, At(shape, 1, 1));
  SimulateClick(TSimButton::Left, At(shape, 1, 1));
  Pump();
  // Click comes before OnMouseUp; the second press is a double click, which is no click.
  EXPECT_EQ(events, (std::vector<std::string>{"down 0 1,1 left", "click", "up 1,1", "dblclick",
                                              "down 0 1,1 left", "up 1,1"}));
  // A disabled graphic control lets the parent have the mouse.
  events.clear();
  clock_->Advance(1000);
  shape->SetEnabled(false);
  Click(shape, 2, 2);
  EXPECT_EQ(events, (std::vector<std::string>{"panel click"}));
}

// The framework clicks on the button-up, and the control's release clicks it too: one click of the
// mouse is one OnClick, before OnMouseUp. A click asked for outside a release is a click each time.
TEST_F(ControlTest, AControlThatClicksItselfOnTheReleaseFiresOneClickPerMouseClick) {
  auto* f = MakeForm();
  auto* shape = Add<TSelfClickingShape>(f, "Shape", 10, 10, 60, 30);
  auto* box = Add<TSelfClickingBox>(f, "Box", 100, 10, 60, 30);
  const std::pair<TControl*, std::function<void()>> controls[] = {{shape, [shape] { shape->ClickNow(); }},
                                                                  {box, [box] { box->ClickNow(); }}};
  f->Show();
  Pump();
  for (const auto& [c, clickNow] : controls) {
    SCOPED_TRACE(StringToUtf8(c->ClassName()));
    std::vector<std::string> events;
    c->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { events.push_back("down"); };
    c->OnClick = [&](TObject*) { events.push_back("click"); };
    c->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) { events.push_back("up"); };
    Click(c, 5, 5);
    Click(c, 5, 5);
    EXPECT_EQ(events, (std::vector<std::string>{"down", "click", "up", "down", "click", "up"}));
    events.clear();
    clickNow();
    clickNow();
    EXPECT_EQ(events, (std::vector<std::string>{"click", "click"}));
    c->OnMouseDown = nullptr;
    c->OnClick = nullptr;
    c->OnMouseUp = nullptr;
  }
}

TEST_F(ControlTest, MouseEnterAndLeaveComeFromTheApplicationsIdle) {
  auto* f = MakeForm();
  auto* a = Add<TLoggingShape>(f, "A", 10, 10, 40, 20);
  auto* b = Add<TLoggingShape>(f, "B", 100, 10, 40, 20);
  f->Show();
  Pump();
  EventLog().clear();
  SetCursorPos(At(a, 5, 5).x, At(a, 5, 5).y);
  Application->DoMouseIdle();
  SetCursorPos(At(b, 5, 5).x, At(b, 5, 5).y);
  Application->DoMouseIdle();
  Application->DoMouseIdle();  // no change: nothing sent
  EXPECT_EQ(EventLog(), (std::vector<std::string>{"enter A", "leave A", "enter B"}));
}

TEST_F(ControlTest, TheWheelGoesToOnMouseWheelThenToTheDirectionEvents) {
  auto* f = MakeForm();
  auto* box = Add<TTestBox>(f, "Box", 10, 10, 100, 40);
  std::vector<std::string> got;
  bool handleFirst = true;
  box->OnMouseWheel = [&](TObject*, TShiftState, int delta, POINT pos, bool& handled) {
    POINT local = box->ScreenToClient(pos);
    got.push_back("wheel " + std::to_string(delta) + " at " + std::to_string(local.x) + "," +
                  std::to_string(local.y));
    handled = handleFirst;
  };
  box->OnMouseWheelDown = [&](TObject*, TShiftState, POINT, bool& handled) {
    got.push_back("down");
    handled = true;
  };
  f->Show();
  Pump();
  box->SetFocus();
  SimulateWheel(-WHEEL_DELTA, At(box, 5, 6));
  Pump();
  handleFirst = false;
  SimulateWheel(-WHEEL_DELTA, At(box, 5, 6));
  Pump();
  EXPECT_EQ(got, (std::vector<std::string>{"wheel -120 at 5,6", "wheel -120 at 5,6", "down"}));
}

// A handler may free its control (a wheel that closes a panel); nothing of the control is used after.
TEST_F(ControlTest, AControlFreedByItsWheelHandlerIsNotUsedAfter) {
  auto* f = MakeForm();
  auto* box = Add<TTestBox>(f, "Box", 10, 10, 100, 40);
  bool downCalled = false;
  box->OnMouseWheel = [&](TObject*, TShiftState, int, POINT, bool& handled) {
    delete box;
    handled = false;
  };
  box->OnMouseWheelDown = [&](TObject*, TShiftState, POINT, bool&) { downCalled = true; };
  f->Show();
  Pump();
  box->SetFocus();
  SimulateWheel(-WHEEL_DELTA, At(box, 5, 6));
  Pump();
  EXPECT_FALSE(downCalled);
  EXPECT_EQ(f->FindComponent(String(u"Box")), nullptr);
}

// A form file holds a control's size before its constraints (the order the writer uses): the size
// read is held to the constraints once the control is read.
TEST_F(ControlTest, ASizeReadBeforeItsConstraintsIsHeldToThemOnceRead) {
  TForm* form = MakeForm();
  form->Show();
  auto* panel = new TPanel(form);
  panel->SetParent(form);
  TMemoryStream binary;
  ObjectTextToBinary(String(u"object Panel1: TPanel\n  Width = 90\n  Height = 80\n  Constraints.MaxHeight = 50\n"
                            u"  Constraints.MinWidth = 120\nend\n"),
                     &binary);
  binary.SetPosition(0);
  TReader(&binary).ReadRootComponent(panel);
  Pump();
  EXPECT_EQ(panel->Height(), 50);
  EXPECT_EQ(panel->Width(), 120);
}

// Bounds at the int range's edges read from a file are held to half the range: a Left of INT_MIN
// is not the window system's default position (the control keeps its Top), and no edge overflows.
TEST_F(ControlTest, BoundsAtTheIntEdgesReadFromAFileAreBroughtIntoRange) {
  constexpr int kMin = std::numeric_limits<int>::min() / 2, kMax = std::numeric_limits<int>::max() / 2;
  struct Case {
    const char16_t* text;
    RECT bounds;
  };
  const Case cases[] = {
      {u"Left = -2147483648\n  Top = 30\n  Width = 50\n  Height = 40\n", RECT{kMin, 30, kMin + 50, 70}},
      {u"Left = 10\n  Top = 20\n  Width = 2147483647\n  Height = 2147483647\n", RECT{10, 20, kMax, kMax}},
      {u"Left = 2147483647\n  Top = -2147483648\n  Width = 0\n  Height = -1\n", RECT{kMax, kMin, kMax, kMin}},
  };
  TForm* form = MakeForm();
  form->Show();
  for (const Case& c : cases) {
    SCOPED_TRACE(StringToUtf8(c.text));
    auto* panel = new TPanel(form);
    panel->SetParent(form);
    TMemoryStream binary;
    ObjectTextToBinary(String(u"object Panel1: TPanel\n  ") + c.text + u"end\n", &binary);
    binary.SetPosition(0);
    TReader(&binary).ReadRootComponent(panel);
    Pump();
    const RECT r = panel->BoundsRect();
    EXPECT_EQ((std::vector<LONG>{r.left, r.top, r.right, r.bottom}),
              (std::vector<LONG>{c.bounds.left, c.bounds.top, c.bounds.right, c.bounds.bottom}));
    delete panel;
  }
}
