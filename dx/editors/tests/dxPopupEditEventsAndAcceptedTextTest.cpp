// The popup editor's events in the order a user's opening and OK give them, with their arguments,
// and the text the close-up handler supplies: taken only by an editor that may change its text.
#include <string>
#include <vector>

#include "dx/editors/tests/dxPopupEditTestSupport.h"

namespace popup_events {

class PopupEvents : public DxPopupEditTestBase {
 protected:
  void SetUp() override {
    DxPopupEditTestBase::SetUp();
    edit_->SetText(u"before");
    edit_->OnInitPopup = [this](TObject* Sender) {
      EXPECT_EQ(Sender, edit_);
      log_.push_back("init");
    };
    edit_->OnPopup = [this](TObject* Sender, const String& Text) {
      EXPECT_EQ(Sender, edit_);
      log_.push_back("popup " + StringToUtf8(Text));
      EXPECT_EQ(panel_->Parent(), edit_->PopupForm()) << "the control is in the form when it shows";
    };
    edit_->OnPopupCloseQuery = [this](TObject* Sender, bool& CanClose) {
      EXPECT_EQ(Sender, edit_);
      EXPECT_TRUE(CanClose);
      log_.push_back("query");
    };
    edit_->OnPopupCloseUp = [this](TObject* Sender, String& Text, bool& Accept) {
      EXPECT_EQ(Sender, edit_);
      log_.push_back("closeup " + StringToUtf8(Text) + (Accept ? " accept" : " refuse"));
      Text = u"chosen";
    };
  }
  // Opens the pop-up with F4 and presses its OK (modal result mrOk) from inside its loop.
  void OpenAndOk() {
    WhileOpen([](TdxPopupEditForm* Form) {
      Form->SetModalResult(mrOk);
      PostMessage(Form->Handle(), WM_NULL, 0, 0);
      return false;
    });
    Pump();
  }
  std::vector<std::string> log_;
};

TEST_F(PopupEvents, OpeningAndOkFireEachEventOnceInOrderAndTheAcceptedTextIsTaken) {
  int changes = 0;
  edit_->OnChange = [&](TObject*) { ++changes; };
  OpenAndOk();
  EXPECT_EQ(log_, (std::vector<std::string>{"init", "popup before", "query", "closeup before accept"}));
  EXPECT_EQ(StringToUtf8(edit_->Text()), "chosen");
  EXPECT_TRUE(edit_->GetModified());
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(panel_->Parent(), form_) << "the control is back";
}

TEST_F(PopupEvents, TheSuppliedTextIsRefusedByAReadOnlyEditorAndByAHostThatRefusesChanges) {
  for (bool ownReadOnly : {true, false}) {
    SCOPED_TRACE(ownReadOnly ? "read-only editor" : "host refuses");
    edit_->SetReadOnly(ownReadOnly);
    host_->AllowModify = ownReadOnly;
    log_.clear();
    OpenAndOk();
    ASSERT_EQ(log_.size(), 4u);
    EXPECT_EQ(log_[3], "closeup before accept");
    EXPECT_EQ(StringToUtf8(edit_->Text()), "before");
    EXPECT_FALSE(edit_->GetModified());
  }
}

}  // namespace popup_events
