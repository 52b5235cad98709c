// A close-up handler may free the popup editor, alone or with the form that owns it, whichever way
// the user closes the pop-up: nothing of the editor or its pop-up form is read afterwards (the
// sanitizers watch) and no pop-up stays open.
#include "dx/editors/tests/dxPopupEditTestSupport.h"
#include "platform/forms/StdCtrls.h"

namespace {

class DxPopupCloseUpFreeTest : public DxPopupEditTestBase {
 protected:
  void SetUp() override {
    DxPopupEditTestBase::SetUp();
    ok_ = new TButton(panel_);
    ok_->SetParent(panel_);
    ok_->SetBounds(4, 4, 50, 24);
    ok_->SetDefault(true);
    ok_->SetModalResult(mrOk);
    auto* cancel = new TButton(panel_);
    cancel->SetParent(panel_);
    cancel->SetBounds(60, 4, 50, 24);
    cancel->SetCancel(true);
    cancel->SetModalResult(mrCancel);
  }
  // Opens the pop-up and, once it shows, closes it by Close; a handler may free the editor meanwhile.
  void OpenAndClose(const std::function<void(TdxPopupEditForm* Popup)>& Close) {
    const TWeakComponent<TdxInplacePopupEdit> alive(edit_);
    bool sent = false;
    OpenWhile([&] {
      if (!alive) return false;
      TdxPopupEditForm* popup = edit_->PopupForm();
      const bool shown = popup && popup->HandleAllocated() && IsWindowVisible(popup->Handle());
      if (!shown) return !sent;
      if (!sent) {
        sent = true;
        clock_->Advance(1000);
        Close(popup);
      }
      return true;
    });
    Pump();
  }

  TButton* ok_ = nullptr;
};

struct CloseWay {
  const char* name;
  bool accepts;
  void (*close)(TdxPopupEditForm* Popup, TCustomForm* HostForm);
};

const CloseWay kCloseWays[] = {
    {"Esc", false, [](TdxPopupEditForm*, TCustomForm*) { SimulateKeyPress(VK_ESCAPE); }},
    {"Enter", true, [](TdxPopupEditForm*, TCustomForm*) { SimulateKeyPress(VK_RETURN); }},
    {"a click outside", false,
     [](TdxPopupEditForm*, TCustomForm* HostForm) {
       SimulateClick(TSimButton::Left, HostForm->ClientToScreen(POINT{350, 250}));
     }},
    {"its close command", false,
     [](TdxPopupEditForm* Popup, TCustomForm*) { PostMessage(Popup->Handle(), WM_CLOSE, 0, 0); }},
};

TEST_F(DxPopupCloseUpFreeTest, TheCloseUpHandlerMayFreeTheEditorOrItsForm) {
  for (const CloseWay& way : kCloseWays) {
    for (bool wholeForm : {false, true}) {
      SCOPED_TRACE(std::string(way.name) + (wholeForm ? ", freeing the owning form" : ", freeing the editor"));
      TWeakComponent<TdxInplacePopupEdit> alive(edit_);
      TWeakComponent<TCustomForm> hostForm(form_);
      std::vector<bool> closeUps;
      edit_->OnPopupCloseUp = [&](TObject*, String&, bool& Accept) {
        closeUps.push_back(Accept);
        FreeEditorOrItsForm(alive.Get(), wholeForm);
      };
      OpenAndClose([&](TdxPopupEditForm* Popup) { way.close(Popup, form_); });
      EXPECT_EQ(closeUps, std::vector<bool>{way.accepts});
      EXPECT_EQ(alive.Get(), nullptr);
      EXPECT_EQ(hostForm.Get() == nullptr, wholeForm);
      EXPECT_TRUE(OpenPopupEditForms().empty());
      TearDown();  // a fresh editor on a fresh form for the next way
      SetUp();
    }
  }
}

// The text a close-up handler gives is taken as the pop-up closes with OK, by Enter or a click on the
// button: the change's handler may free the editor or its form while the pop-up is still closing.
TEST_F(DxPopupCloseUpFreeTest, TheChangeOfTheAcceptedTextMayFreeTheEditorOrItsForm) {
  for (bool click : {false, true}) {
    for (bool wholeForm : {false, true}) {
      SCOPED_TRACE(std::string(click ? "a click on OK" : "Enter") +
                   (wholeForm ? ", freeing the owning form" : ", freeing the editor"));
      ResetInputState();
      TWeakComponent<TdxInplacePopupEdit> alive(edit_);
      TWeakComponent<TCustomForm> hostForm(form_);
      edit_->OnPopupCloseUp = [](TObject*, String& Text, bool&) { Text = u"picked"; };
      int changes = 0;
      edit_->OnChange = [&](TObject*) {
        ++changes;
        FreeEditorOrItsForm(alive.Get(), wholeForm);
      };
      OpenAndClose([&](TdxPopupEditForm*) {
        if (click)
          SimulateClick(TSimButton::Left, ok_->ClientToScreen(POINT{25, 12}));
        else
          SimulateKeyPress(VK_RETURN);
      });
      EXPECT_EQ(changes, 1);
      EXPECT_EQ(alive.Get(), nullptr);
      EXPECT_EQ(hostForm.Get() == nullptr, wholeForm);
      EXPECT_TRUE(OpenPopupEditForms().empty());
      TearDown();  // a fresh editor on a fresh form for the next way
      SetUp();
    }
  }
}

}  // namespace
