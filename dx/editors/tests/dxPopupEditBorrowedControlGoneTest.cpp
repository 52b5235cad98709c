// The popup editor's pop-up ended from outside while it is open: its borrowed control freed, or
// the editor hidden by its host; the form closes without accepting and nothing gone is touched.
#include <string>
#include <vector>

#include "dx/editors/tests/dxPopupEditTestSupport.h"

namespace popup_control_gone {

class PopupEndedFromOutside : public DxPopupEditTestBase {
 protected:
  void SetUp() override {
    DxPopupEditTestBase::SetUp();
    edit_->SetText(u"before");
    edit_->OnPopupCloseUp = [this](TObject*, String& Text, bool& Accept) {
      closeUps_.push_back(Accept);
      Text = u"supplied";
    };
  }
  std::vector<bool> closeUps_;
};

TEST_F(PopupEndedFromOutside, TheBorrowedControlFreedWhileShownIsForgottenAndTheNextOpeningShowsNothingOfIt) {
  WhileOpen([this](TdxPopupEditForm*) {
    delete panel_;
    panel_ = nullptr;
    return true;
  });
  Pump();
  EXPECT_EQ(edit_->PopupControl(), nullptr);
  EXPECT_EQ(closeUps_, std::vector<bool>{false});
  EXPECT_EQ(StringToUtf8(edit_->Text()), "before");
  // Opened again without a control: an empty pop-up of the editor's own size.
  bool shown = false;
  WhileOpen([&](TdxPopupEditForm* Form) {
    shown = true;
    EXPECT_EQ(Form->ControlCount(), 0);
    return true;
  });
  EXPECT_TRUE(shown);
}

TEST_F(PopupEndedFromOutside, TheHostHidingTheEditorClosesThePopupWithoutAccepting) {
  WhileOpen([this](TdxPopupEditForm* Form) {
    Form->SetModalResult(mrNone);
    edit_->HideEdit();
    return false;  // the hiding closed it
  });
  Pump();
  EXPECT_FALSE(edit_->PopupOpen());
  EXPECT_EQ(closeUps_, std::vector<bool>{false});
  EXPECT_EQ(StringToUtf8(edit_->Text()), "before");
  EXPECT_EQ(panel_->Parent(), form_) << "the control is back";
  EXPECT_TRUE(panel_->Visible());
}

}  // namespace popup_control_gone
