// A shown form with a container that lets its in-place editor change values, for tests that type
// into an editor through the input queue and read back what it shows.
#pragma once

#include <memory>

#include "dx/editors/dxContainer.h"
#include "platform/forms/Forms.h"
#include "platform/forms/testing/IdleStep.h"
#include "platform/win/Input.h"

class TEditingHostForTests : public TCustomdxContainer {
 public:
  using TCustomdxContainer::TCustomdxContainer;
  bool CanEditModify() override { return true; }
  bool CanEditAcceptChar(Char) override { return true; }
};

struct TEditorHostOnForm {
  TEditorHostOnForm() {
    ResetInputState();
    FlushSimulatedInput();
    form->SetBounds(100, 100, 400, 300);
    host = new TEditingHostForTests(form.get());
    host->SetParent(form.get());
    host->SetBounds(10, 10, 360, 240);
    form->Show();
    RunUntilIdle();
  }
  ~TEditorHostOnForm() { ResetInputState(); }

  // Types as a user does and lets the loop deliver it.
  static void Type(const String& Text) {
    SimulateText(Text);
    RunUntilIdle();
  }
  static void Press(UINT Key, UINT Modifiers = 0) {
    SimulateKeyPress(Key, Modifiers);
    RunUntilIdle();
  }

  std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
  TEditingHostForTests* host = nullptr;
};
