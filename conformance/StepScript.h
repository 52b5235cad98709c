// Steps run one at each look at the message queue, whichever loop looks: the form's, or a modal
// loop a step opened (a drop-down or a menu with a loop of its own), so that a scripted user
// reaches such a loop as a real one does.
//
//   TStepScript({[] { SimulateKeyPress(VK_DOWN, 4); }, [] {}, [&] { delete edit; }}).Run();
//
// A loop that opens after the last step (a message posted earlier is handled at last) would wait
// for a user that is not there: Closing, when given, runs at each look from then on until Run
// returns, to leave it.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "platform/forms/Forms.h"
#include "platform/win/Backend.h"

class TStepScript {
 public:
  explicit TStepScript(std::vector<std::function<void()>> steps, std::function<void()> closing = {})
      : steps_(std::move(steps)), closing_(std::move(closing)) {
    SetMessagePumpHook([this] {
      if (inStep_) return;
      if (next_ < steps_.size()) {
        RunStep();
        // The next step is due at the next look: a modal loop's idle wait would only sleep.
        if (next_ < steps_.size()) WakeMessageLoop();
      } else if (closing_)
        RunGuarded(closing_);
    });
  }
  ~TStepScript() { SetMessagePumpHook(nullptr); }
  TStepScript(const TStepScript&) = delete;
  TStepScript& operator=(const TStepScript&) = delete;

  void Run() {
    while (next_ < steps_.size()) {
      RunStep();
      Application->ProcessMessages();
    }
    Application->ProcessMessages();
  }

 private:
  void RunStep() { RunGuarded(steps_[next_++]); }
  void RunGuarded(std::function<void()> step) {
    inStep_ = true;
    step();
    inStep_ = false;
  }
  std::vector<std::function<void()>> steps_;
  std::function<void()> closing_;
  size_t next_ = 0;
  bool inStep_ = false;
};
