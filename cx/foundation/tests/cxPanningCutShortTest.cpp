// Middle-button panning ended by whatever cuts it short (Esc, another window taking the mouse, the
// control freed from inside the loop): the loop returns, the mouse is given back and the origin
// marker is gone.
#include <functional>

#include "cx/foundation/cxControls.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/classes/WeakComponent.h"
#include "platform/forms/StdCtrls.h"

namespace cx_panning_cut_short_test {

// Starts a middle-button pan on a scrollable control and, from inside the panning loop, cuts it
// short in one of three ways. A scripted step first records that the pan is really running, then
// makes the cut. Once the loop has returned, the test checks that no window holds the mouse and no
// marker is left. The control overrides its scroll range and counts scroll calls, and each cut
// gets a form and control of its own.
class TPannedControl : public TcxControl {
 public:
  using TcxControl::TcxControl;
  void InitScrollBarsParameters() override { SetScrollBarInfo(sbVertical, 0, 1000, 1, 10, 500, true, true); }
  void Scroll(TScrollBarKind, TScrollCode, int&) override { ++Scrolled; }
  int Scrolled = 0;
};

// The origin marker is a pop-up window of the system's "STATIC" class.
int VisibleMarkers() {
  // Walks the top-level windows in z-order; hidden windows of the same class don't count.
  int count = 0;
  for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT)) {
    WCHAR name[16] = {};
    GetClassName(w, name, 16);
    if (String(name) == u"STATIC" && IsWindowVisible(w)) ++count;
  }
  return count;
}

class PanningCutShort : public CxControlsTest {};

TEST_F(PanningCutShort, EachCutEndsTheLoopAndGivesBackTheMouse) {
  struct Cut {
    const char* Name;
    std::function<void(TPannedControl*)> Take;
    // True when the cut destroys the control, so the weak reference must end up empty.
    bool Frees;
  };
  const Cut cuts[] = {
      {"Esc", [](TPannedControl*) { SimulateKeyPress(VK_ESCAPE, 0); }, false},
      {"capture taken",
       [](TPannedControl* c) {
         auto* other = new TButton(c->Parent());
         other->SetParent(c->Parent());
         other->SetBounds(300, 250, 60, 20);
         SetCapture(other->Handle());
         // Letting go at once leaves the mouse with nobody, so the final null capture check holds
         // for this cut too.
         ReleaseCapture();
       },
       false},
      {"control freed", [](TPannedControl* c) { delete c; }, true},
  };
  for (const Cut& cut : cuts) {
    SCOPED_TRACE(cut.Name);
    TForm* form = MakeForm(100, 100, 400, 300);
    auto* control = Add<TPannedControl>(form, 10, 10, 300, 200);
    control->SetScrollBars(ssVertical);
    form->Show();
    Pump();
    ASSERT_TRUE(control->VScrollBarVisible());
    // The raw pointer dangles after the freeing cut, so survival is read through this reference.
    const TWeakComponent<TPannedControl> alive(control);
    bool panning = false;
    int markers = 0;
    bool stuck = false;
    ScriptModalLoop({{20,
                      [&] {
                        // Both readings come before the cut, which may delete the control.
                        panning = GetCapture() == control->Handle();
                        markers = VisibleMarkers();
                        cut.Take(control);
                      }},
                     {500, [&] {
                        // Fallback if the cut fails: a click at (380, 280), clear of the control,
                        // which ends at (310, 210), is meant to end the loop so the test fails
                        // instead of hanging.
                        stuck = true;
                        SimulateClick(TSimButton::Left, At(form, 380, 280));
                      }}});
    SimulateMouseDown(TSimButton::Middle, At(control, 100, 100));
    Pump();
    EndScript();
    EXPECT_TRUE(panning);
    EXPECT_EQ(markers, 1);
    EXPECT_FALSE(stuck) << "the loop outlived the cut";
    EXPECT_EQ(static_cast<bool>(alive), !cut.Frees);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(VisibleMarkers(), 0);
    // Pairs with the earlier press; it is aimed at the form because the control may be gone.
    SimulateMouseUp(TSimButton::Middle, At(form, 100, 100));
    Pump();
    ResetInputState();
  }
}

}  // namespace cx_panning_cut_short_test
