// Test support: a form shown on the headless screen, input given as a user gives it, the virtual
// clock moved on, and a control's pixels read back from the screen.
#pragma once

#include <vector>

#include "platform/display/testing/ScreenPixels.h"
#include "platform/forms/Forms.h"
#include "platform/rtl/Clock.h"
#include "platform/win/Input.h"

// Lets the queue run dry (posted messages, paints, due timers) without forcing a repaint.
inline void PumpUntilQuiet() {
  for (int i = 0; i < 4; ++i) Application->ProcessMessages();
}

// A point of a windowed control's client area in screen coordinates.
inline POINT OnScreen(TWinControl* AControl, int X, int Y) {
  POINT p{X, Y};
  ClientToScreen(AControl->Handle(), &p);
  return p;
}

inline std::vector<COLORREF> ShownPixels(TWinControl* AControl) {
  PumpUntilQuiet();
  return ReadClientPixels(AControl->Handle());
}

// Moves the virtual clock on in steps, letting the timers that come due run.
inline void LetTimePass(VirtualClock& AClock, int AMilliseconds, int AStep = 20) {
  for (int t = 0; t < AMilliseconds; t += AStep) {
    AClock.Advance(AStep);
    PumpUntilQuiet();
  }
}

// A plain form at a fixed place, shown; input starts clean and the cursor rests outside it.
class TShownForm {
 public:
  TShownForm(int AWidth = 400, int AHeight = 300) : form_(new TForm(nullptr)) {
    FlushSimulatedInput();
    ResetInputState();
    SimulateMouseMove(POINT{1000, 740});
    form_->SetBounds(40, 40, AWidth, AHeight);
    form_->Show();
    PumpUntilQuiet();
  }
  ~TShownForm() {
    delete form_;
    PumpUntilQuiet();
    ResetInputState();
  }
  TShownForm(const TShownForm&) = delete;
  TShownForm& operator=(const TShownForm&) = delete;
  TForm* operator->() const { return form_; }
  TForm* get() const { return form_; }

 private:
  TForm* form_;
};
