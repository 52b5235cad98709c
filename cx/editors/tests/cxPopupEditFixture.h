// A popup edit on a form whose popup shows a panel holding an edit, with another edit beside it to
// click into; the popup runs its own loop, so a test acts inside it on a script of times.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "cx/editors/cxPopupEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/StdCtrls.h"

class CxPopupEditTest : public CxControlsTest {
 protected:
  void SetUp() override {
    CxControlsTest::SetUp();
    form = MakeForm(100, 100, 500, 400);
    panel = Add<TPanel>(form, 250, 60, 180, 120);
    panel->SetVisible(false);
    inside = Add<TEdit>(panel, 10, 10, 100, 21);
    edit = Add<TcxPopupEdit>(form, 10, 10, 200, 21);
    other = Add<TEdit>(form, 10, 300, 150, 21);
    Props()->SetPopupControl(panel);
    Props()->OnInitPopup = [this](TObject*) { log.push_back("init"); };
    Props()->OnPopup = [this](TObject*) { log.push_back("popup"); };
    Props()->OnCloseUp = [this](TObject*) { log.push_back("closeup"); };
    form->Show();
    Pump();
    edit->SetFocus();
    Pump();
  }

  TcxCustomPopupEditProperties* Props() { return edit->ActiveProperties(); }
  TcxCustomEditPopupWindow* Popup() { return edit->PopupWindow(); }
  // Opens the popup by F4 and runs AActions inside its modal loop (times in milliseconds).
  // The loop looks at its queue again only when something arrives: every few milliseconds up to
  // the last action a message is left for it.
  void OpenAndRun(std::vector<std::pair<int, std::function<void()>>> AActions) {
    const int last = AActions.empty() ? 0 : AActions.back().first;
    std::vector<std::pair<int, std::function<void()>>> script;
    size_t next = 0;
    for (int t = 0; t <= last; t += 5) {
      while (next < AActions.size() && AActions[next].first <= t) script.push_back(std::move(AActions[next++]));
      // Input, not a posted message: it waits behind the input the actions made.
      script.emplace_back(t, [this] { SimulateMouseMove(lastPoint); });
    }
    AActions = std::move(script);
    ScriptModalLoop(std::move(AActions));
    Key(VK_F4);
    EndScript();
  }

  TForm* form = nullptr;
  TPanel* panel = nullptr;
  TEdit* inside = nullptr;
  TcxPopupEdit* edit = nullptr;
  TEdit* other = nullptr;
  std::vector<std::string> log;
  // Where the simulated mouse was last sent.
  POINT lastPoint{1020, 760};

  void MoveMouse(POINT P) {
    lastPoint = P;
    SimulateMouseMove(P);
  }
  void ClickAt(POINT P) {
    MoveMouse(P);
    SimulateClick(TSimButton::Left, P);
  }
};
