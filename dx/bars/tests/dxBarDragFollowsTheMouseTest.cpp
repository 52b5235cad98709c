// Every drag a bar starts, driven as a user drives it: each step of input read by whichever loop
// looks at the queue (the drag's own loop included), the loop idling in between. The bar's window
// follows each move, a floating bar docks once the mouse rests over a dock (never with Ctrl held),
// a docked bar's grip floats it, and a link dragged while customizing moves to where it is dropped.
#include <functional>
#include <utility>
#include <vector>

#include "dx/bars/dxBarDockControl.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"
#include "platform/win/Backend.h"

namespace {

// Steps run one at each look at the message queue, whichever loop looks.
class TBarInputScript {
 public:
  explicit TBarInputScript(std::vector<std::function<void()>> Steps) : steps_(std::move(Steps)) {
    SetMessagePumpHook([this] {
      if (inStep_ || next_ >= steps_.size()) return;
      inStep_ = true;
      steps_[next_++]();
      inStep_ = false;
      if (next_ < steps_.size()) WakeMessageLoop();
    });
  }
  ~TBarInputScript() { SetMessagePumpHook(nullptr); }
  TBarInputScript(const TBarInputScript&) = delete;
  TBarInputScript& operator=(const TBarInputScript&) = delete;
  void Run() {
    while (next_ < steps_.size()) {
      inStep_ = true;
      steps_[next_++]();
      inStep_ = false;
      Application->ProcessMessages();
    }
    Application->ProcessMessages();
  }

 private:
  std::vector<std::function<void()>> steps_;
  size_t next_ = 0;
  bool inStep_ = false;
};

class DxBarDragFollowsTheMouseTest : public DxBarUiTest {
 protected:
  // A step of input, the idling a waiting loop does once it is read, and a few more looks.
  void Input(std::function<void()> Step) {
    steps_.push_back(std::move(Step));
    steps_.push_back([] { Application->DoMouseIdle(); });
    for (int i = 0; i < 4; ++i) steps_.push_back([] {});
  }
  void Check(std::function<void()> Step) { steps_.push_back(std::move(Step)); }
  void Run() {
    TBarInputScript(std::move(steps_)).Run();
    steps_.clear();
    Pump();
  }
  static POINT TopLeftOf(TdxBar* Bar) {
    RECT r{};
    GetWindowRect(Bar->Control()->Handle(), &r);
    return POINT{r.left, r.top};
  }
  // A press at Grab and moves by each of Offsets in turn; after each move the bar's window has
  // moved with the mouse, its top left kept at the same distance from the cursor.
  void DragFollowing(TdxBar* Bar, POINT Grab, const std::vector<POINT>& Offsets, bool HoldCtrl = false) {
    const POINT start = TopLeftOf(Bar);
    clock->Advance(1000);
    Input([Grab] { SimulateMouseMove(Grab); });
    if (HoldCtrl) Input([] { SimulateKeyDown(VK_CONTROL); });
    Input([Grab] { SimulateMouseDown(TSimButton::Left, Grab); });
    for (const POINT& d : Offsets) {
      const POINT to{Grab.x + d.x, Grab.y + d.y};
      Input([to] { SimulateMouseMove(to); });
      Check([this, Bar, start, d] {
        const POINT now = TopLeftOf(Bar);
        EXPECT_EQ(now.x, start.x + d.x) << "after a move by " << d.x << ", " << d.y;
        EXPECT_EQ(now.y, start.y + d.y) << "after a move by " << d.x << ", " << d.y;
      });
    }
  }

  std::vector<std::function<void()>> steps_;
};

TEST_F(DxBarDragFollowsTheMouseTest, AFloatingBarFollowsItsCaptionAndDocksOnceTheMouseRestsOverADock) {
  for (bool ctrl : {false, true}) {
    SCOPED_TRACE(ctrl ? "Ctrl held" : "no key held");
    TdxBar* bar = MakeFloatingBar(250, 300, {u"Open", u"Save"});
    // The middle of the caption: clear of the mark at its left end and the close button at its right.
    RECT window{};
    GetWindowRect(bar->Control()->Handle(), &window);
    const POINT grab{(window.left + window.right) / 2, window.top + GetSystemMetrics(SM_CYFRAME) + 4};
    ASSERT_EQ(bar->Control()->Handle(), WindowFromPoint(grab));
    // The pointer comes over the caption from its left end, crossing the mark.
    const POINT mark{window.left + GetSystemMetrics(SM_CXFRAME) + 5, grab.y};
    Input([mark] { SimulateMouseMove(mark); });
    DragFollowing(bar, grab, {{10, 5}, {40, 20}, {-30, 60}}, ctrl);
    const POINT overDock = form->ClientToScreen(POINT{40, 5});
    Input([overDock] { SimulateMouseMove(overDock); });
    for (int i = 0; i < 3; ++i) Input([this] { clock->Advance(manager->WaitForDockingTime()); });
    Check([bar, ctrl] { EXPECT_EQ(bar->Control()->Floating(), ctrl); });
    Input([overDock] { SimulateMouseUp(TSimButton::Left, overDock); });
    if (ctrl) Input([] { SimulateKeyUp(VK_CONTROL); });
    Run();
    EXPECT_EQ(bar->DockingStyle(), ctrl ? dsNone : dsTop);
    EXPECT_EQ(GetCapture(), nullptr);
    KeepCheckedScreen(ctrl ? "ctrl" : "docked");
    bar->SetVisible(false);
    Pump();
  }
}

TEST_F(DxBarDragFollowsTheMouseTest, ADockedBarsGripFloatsItAndItFollowsTheMouse) {
  TdxBar* bar = manager->Bars()->Add();
  bar->SetCaption(u"Standard");
  bar->SetDockingStyle(dsTop);
  AddButton(bar, u"Open");
  bar->SetVisible(true);
  Pump();
  const POINT origin = bar->Control()->ClientToScreen(POINT{0, 0});
  const POINT grip{origin.x - 5, origin.y + 8};
  const POINT drop{grip.x + 150, grip.y + 200};
  clock->Advance(1000);
  Input([grip] { SimulateMouseMove(grip); });
  Input([grip] { SimulateMouseDown(TSimButton::Left, grip); });
  Input([drop] { SimulateMouseMove(POINT{drop.x - 20, drop.y - 20}); });
  Check([bar] { EXPECT_TRUE(bar->Control()->Floating()); });
  Input([drop] { SimulateMouseMove(drop); });
  POINT dragged{};
  Check([&dragged, bar] { dragged = TopLeftOf(bar); });
  Input([drop] { SimulateMouseUp(TSimButton::Left, drop); });
  Run();
  EXPECT_TRUE(bar->Control()->Floating());
  EXPECT_EQ(TopLeftOf(bar).x, dragged.x);
  EXPECT_EQ(TopLeftOf(bar).y, dragged.y);
  EXPECT_GT(dragged.y, origin.y + 150);
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(DxBarDragFollowsTheMouseTest, ALinkDraggedWhileCustomizingMovesToTheBarItIsDroppedOn) {
  TdxBar* tools = MakeFloatingBar(20, 20, {u"Aa", u"Bb"});
  TdxBar* other = MakeFloatingBar(20, 500, {u"Xx", u"Yy"});
  other->SetCaption(u"Other");
  manager->SetCustomizing(true);
  Pump();
  const POINT from = CentreOf(ScreenRectOf(tools->ItemLinks()->Items(0)));
  const RECT xx = ScreenRectOf(other->ItemLinks()->Items(0));
  const POINT to{xx.right - 2, (xx.top + xx.bottom) / 2};
  clock->Advance(1000);
  Input([from] { SimulateMouseMove(from); });
  Input([from] { SimulateMouseDown(TSimButton::Left, from); });
  Input([from, to] { SimulateMouseMove(POINT{(from.x + to.x) / 2, (from.y + to.y) / 2}); });
  Input([to] { SimulateMouseMove(to); });
  Input([to] { SimulateMouseUp(TSimButton::Left, to); });
  Run();
  ASSERT_EQ(tools->ItemLinks()->Count(), 1);
  EXPECT_EQ(tools->ItemLinks()->Items(0)->Item()->Caption(), u"Bb");
  ASSERT_EQ(other->ItemLinks()->Count(), 3);
  EXPECT_EQ(other->ItemLinks()->Items(1)->Item()->Caption(), u"Aa");
  EXPECT_EQ(GetCapture(), nullptr);
  manager->SetCustomizing(false);
  Pump();
}

}  // namespace
