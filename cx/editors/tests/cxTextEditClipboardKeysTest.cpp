// Clipboard keys of a focused text edit pressed as the user presses them (they reach the inner window
// control first): a cut taken back by Ctrl+Z, a paste cut to MaxLength.
#include <gtest/gtest.h>

#include "cx/editors/cxTextEdit.h"
#include "cx/editors/tests/ShownEditForm.h"
#include "platform/forms/Clipboard.h"

namespace {

constexpr UINT kCtrl = 2;

class TextEditClipboardKeys : public ShownEditForm {
 protected:
  void SetUp() override {
    ShownEditForm::SetUp();
    edit_ = Place<TcxTextEdit>(10, 10, 200);
    edit_->ActiveProperties()->OnChange = [this](TObject*) { ++changes_; };
    edit_->SetFocus();
    Settle();
    Type(u"abc");
    changes_ = 0;
  }
  void Select(int AStart, int ALength) {
    edit_->SetSelStart(AStart);
    edit_->SetSelLength(ALength);
  }
  TcxTextEdit* edit_ = nullptr;
  int changes_ = 0;
};

TEST_F(TextEditClipboardKeys, CtrlZTakesBackTheLastCut) {
  Select(1, 1);
  Press('X', kCtrl);
  ASSERT_EQ(edit_->Text(), u"ac");
  Press('Z', kCtrl);
  EXPECT_EQ(edit_->Text(), u"abc");
  EXPECT_EQ(changes_, 2);
}

TEST_F(TextEditClipboardKeys, PasteIsCutToMaxLengthWithTheCaretAtTheEnd) {
  edit_->ActiveProperties()->SetMaxLength(5);
  Clipboard()->SetAsText(u"12345");
  Select(1, 1);
  Press('V', kCtrl);
  EXPECT_EQ(edit_->Text(), u"a1234");
  EXPECT_EQ(edit_->SelStart(), 5);
}

}  // namespace
