// Test support of the popup editor: an editor on a shown host whose pop-up control is a panel of the
// host's form, opened by F4 and driven from inside the pop-up form's own message loop.
#pragma once

#include <functional>

#include "dx/editors/dxPopupEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/win/Backend.h"

class DxPopupEditTestBase : public DxEditorsTest {
 protected:
  void SetUp() override {
    DxEditorsTest::SetUp();
    host_ = MakeHost();
    form_ = GetParentForm(host_);
    panel_ = new TPanel(form_);
    panel_->SetParent(form_);
    panel_->SetBounds(320, 100, 120, 80);
    panel_->SetAlign(alNone);
    edit_ = new TdxInplacePopupEdit(host_);
    edit_->SetParent(host_);
    edit_->SetPopupControl(panel_);
    edit_->ShowAt(RECT{10, 10, 160, 30});
    edit_->SetFocus();
    Pump();
  }
  void TearDown() override {
    SetMessagePumpHook(nullptr);
    DxEditorsTest::TearDown();
  }
  // Opens the pop-up with F4; While runs inside the message loops until it answers false. One that
  // never lets go fails the test, and every open pop-up is cancelled.
  void OpenWhile(const std::function<bool()>& While) {
    int looks = 0;
    bool inHook = false, done = false;
    SetMessagePumpHook([&] {
      if (inHook || done) return;
      TValueScope<bool> guard(inHook, true);
      if (++looks <= 500) {
        done = !While();
        return;
      }
      ADD_FAILURE() << "the pop-up was never done with";
      done = true;
      for (TdxPopupEditForm* form : OpenPopupEditForms()) Cancel(form);
    });
    Key(VK_F4);
    SetMessagePumpHook(nullptr);
  }
  // Step runs while the pop-up is shown until it answers true; the pop-up is then cancelled unless
  // Step closed it.
  void WhileOpen(const std::function<bool(TdxPopupEditForm*)>& Step) {
    bool seen = false;
    OpenWhile([&] {
      if (!Shown()) return !seen;  // not open yet, or closed by Step
      seen = true;
      if (!Step(edit_->PopupForm())) return true;
      Cancel(edit_->PopupForm());
      return false;
    });
    EXPECT_FALSE(edit_->PopupOpen());
  }
  bool Shown() const {
    TdxPopupEditForm* f = edit_->PopupForm();
    return f && f->HandleAllocated() && IsWindowVisible(f->Handle());
  }
  static void Cancel(TdxPopupEditForm* Form) {
    Form->SetModalResult(mrCancel);
    PostMessage(Form->Handle(), WM_NULL, 0, 0);  // the loop looks at the result after a message
  }

  TTestContainer* host_ = nullptr;
  TCustomForm* form_ = nullptr;
  TPanel* panel_ = nullptr;
  TdxInplacePopupEdit* edit_ = nullptr;
};
