// Sizing the divider, a band or a row with the mouse and having the gesture cut short (the right
// button, the capture taken by another window, the control hidden): nothing the drag applied
// stays, the control is idle again and later mouse moves size nothing.
#include <functional>

#include "InspectorTestSupport.h"
#include "platform/win/Input.h"

namespace {

struct TSizingKind {
  const char* name;
  WORD flags;
  TdxInspectorState state;
};

class SizingCutShortTest : public InspectorTest {
 protected:
  TTestInspector* Filled(WORD flags) {
    auto* insp = MakeInspector(300, 200);
    insp->SetOptionFlags(flags);
    for (int i = 0; i < 12; ++i) insp->Add(("Row " + std::to_string(i)).c_str(), "v");
    Pump();
    return insp;
  }
  // The first client point (scanning the first row's height, then its width) of the given kind.
  static POINT Find(TTestInspector* insp, TdxInspectorHitKind kind) {
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < insp->ClientWidth(); ++x)
        if (insp->GetHitKindAt(x, y) == kind) return POINT{x, y};
    ADD_FAILURE() << "no point of kind " << int(kind);
    return POINT{0, 0};
  }
  // What the sizing kind changes: the divider, the band width, or the first row's height.
  static int Measure(TTestInspector* insp, TdxInspectorState state) {
    switch (state) {
      case insDividerSizing:
        return insp->DividerPos();
      case insBandSizing:
        return insp->BandWidth();
      default: {
        RECT r = insp->GetNodeRect(insp->Items(0));
        return r.bottom - r.top;
      }
    }
  }
};

TEST_F(SizingCutShortTest, EveryInterruptionRestoresTheSizeAndLeavesTheControlIdle) {
  const WORD base = (1 << inoAutoWidth) | (1 << inoColumnSizing) | (1 << inoDynamicColumnSizing);
  const TSizingKind kinds[] = {
      {"divider", base, insDividerSizing},
      {"band", WORD(base | (1 << inoAutoBandCount) | (1 << inoBandSizing)), insBandSizing},
      {"row", WORD(base | (1 << inoRowSizing)), insRowSizing},
  };
  struct TInterruption {
    const char* name;
    std::function<void(TTestInspector*, POINT)> cut;
    std::function<void(TTestInspector*)> undo;
  };
  HWND other = nullptr;
  const TInterruption interruptions[] = {
      {"right button",
       [](TTestInspector*, POINT p) {
         SimulateClick(TSimButton::Right, p);
         Pump();
       },
       [](TTestInspector*) {}},
      {"capture taken",
       [&](TTestInspector*, POINT) {
         SetCapture(other);
         Pump();
       },
       [](TTestInspector*) {
         ReleaseCapture();
         Pump();
       }},
      {"control hidden",
       [](TTestInspector* insp, POINT) {
         insp->Hide();
         Pump();
       },
       [](TTestInspector* insp) {
         insp->Show();
         Pump();
       }},
  };
  for (const TSizingKind& kind : kinds) {
    for (const TInterruption& cut : interruptions) {
      SCOPED_TRACE(std::string(kind.name) + ", " + cut.name);
      TTestInspector* insp = Filled(kind.flags);
      auto* otherForm = NewForm<TForm>(nullptr);
      otherForm->SetBounds(600, 500, 100, 100);
      otherForm->Show();
      other = otherForm->Handle();
      SetActiveWindow(form_->Handle());
      Pump();
      const POINT edge = Find(insp, kind.state == insDividerSizing ? ihkDivider
                                    : kind.state == insBandSizing  ? ihkBandSeparator
                                                                   : ihkRowBottom);
      const int before = Measure(insp, kind.state);
      clock_->Advance(1000);
      const POINT start = At(insp, edge.x, edge.y);
      SimulateMouseMove(start);
      SimulateMouseDown(TSimButton::Left, start);
      Pump();
      ASSERT_EQ(insp->State(), kind.state);
      const POINT moved{start.x + 40, start.y + 30};
      SimulateMouseMove(moved);
      Pump();
      cut.cut(insp, moved);
      EXPECT_EQ(insp->State(), insIdle);
      cut.undo(insp);
      SimulateMouseMove(POINT{moved.x + 20, moved.y + 10});
      Pump();
      SimulateMouseUp(TSimButton::Left, POINT{moved.x + 20, moved.y + 10});
      Pump();
      EXPECT_EQ(insp->State(), insIdle);
      EXPECT_EQ(Measure(insp, kind.state), before);
      EXPECT_NE(GetCapture(), insp->Handle());
      delete otherForm;
      delete form_;
      form_ = nullptr;
      Pump();
      ResetInputState();
      FlushSimulatedInput();
    }
  }
}

}  // namespace
