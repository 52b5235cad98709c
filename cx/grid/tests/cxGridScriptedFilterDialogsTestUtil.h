// The filter dialogs over the people's shown view, driven by a script of user steps while their
// modal loop runs: the loop keeps turning (and the virtual clock moving) until the script is done,
// and a dialog the steps did not close is cancelled at the end and noted.
#pragma once

#include <functional>
#include <utility>

#include "cx/grid/tests/cxGridFilterDialogsTestUtil.h"
#include "platform/win/Input.h"

class CxGridScriptedFilterDialogsTest : public CxGridFilterDialogsTest {
 protected:
  void SetUp() override {
    CxGridFilterDialogsTest::SetUp();
    // Without this an idle modal loop waits for input that only the script's next step would give.
    Application->OnIdle = [this](TObject*, bool& ADone) {
      if (!script_.empty()) ADone = false;
    };
  }
  void TearDown() override {
    Application->OnIdle = nullptr;
    CxGridFilterDialogsTest::TearDown();
  }

  // The last step of a script: a dialog still up is cancelled, so that the test goes on.
  std::pair<int, std::function<void()>> CancelLeftDialogAt(int AAt) {
    return {AAt, [this] {
              TCustomForm* active = Screen->ActiveForm();
              if (!active || active == form_) return;
              leftOpen_ = true;
              active->SetModalResult(mrCancel);
            }};
  }
  // A grid again with a SURNAME view over the people, once a case has freed the fixture's; false
  // while the fixture's still stands.
  bool RebuildFreedGrid() {
    if (view_) return false;
    view_ = new TcxGridDBTableView(form_);
    grid_ = new TcxGrid(form_);
    grid_->SetParent(form_);
    grid_->RootLevel()->AddLevel()->SetGridView(view_);
    view_->CreateColumn()->DataBinding()->SetFieldName(u"SURNAME");
    view_->DataController()->SetDataSource(source_);
    return true;
  }
  // A click in the middle of a button, through the input path.
  static void Press(TControl* AButton) {
    const POINT p = AButton->ClientToScreen(POINT{AButton->Width() / 2, AButton->Height() / 2});
    SimulateClick(TSimButton::Left, p);
    Pump();
  }

  bool leftOpen_ = false;
};
