// The buttons under the BLOB editor's memo: a read-only editor offers only Close, an editable one
// Cancel and an OK that waits for a change.
#include "cx/editors-ext/cxBlobEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/win/Input.h"

// Opens the memo popup by F4 on a focused edit holding "remark" and inspects the buttons that come
// with it. SetUp leaves the popup closed, so a test can still change the properties that decide
// which buttons appear. The button pointers are null while the popup is closed, so they are asked
// for anew after each key.
class CxBlobEditPopupButtonsTest : public CxControlsTest {
 protected:
  void SetUp() override {
    CxControlsTest::SetUp();
    form_ = MakeForm(100, 100, 400, 300);
    edit_ = Add<TcxBlobEdit>(form_, 10, 10, 160, 21);
    edit_->ActiveProperties()->SetBlobEditKind(bekMemo);
    edit_->SetEditValue(Variant(String(u"remark")));
    form_->Show();
    Pump();
    edit_->SetFocus();
    Pump();
  }

  TForm* form_ = nullptr;
  TcxBlobEdit* edit_ = nullptr;
};

TEST_F(CxBlobEditPopupButtonsTest, AReadOnlyEditorOffersOnlyClose) {
  // This has to come before F4, because the popup takes its set of buttons as it opens.
  edit_->ActiveProperties()->SetReadOnly(true);
  Key(VK_F4);
  ASSERT_NE(edit_->CancelButton(), nullptr) << "F4 opens the memo";
  EXPECT_EQ(StringToUtf8(edit_->CancelButton()->Caption()), "&Close");
  EXPECT_EQ(edit_->OkButton(), nullptr);
  Key(VK_ESCAPE);
  EXPECT_EQ(edit_->CancelButton(), nullptr) << "the popup's buttons go with it";
  EXPECT_EQ(edit_->EditValue(), Variant(String(u"remark")));
}

TEST_F(CxBlobEditPopupButtonsTest, AnEditableEditorOffersCancelAndAnOKThatWaitsForAChange) {
  Key(VK_F4);
  ASSERT_NE(edit_->OkButton(), nullptr);
  EXPECT_EQ(StringToUtf8(edit_->CancelButton()->Caption()), "&Cancel");
  EXPECT_EQ(StringToUtf8(edit_->OkButton()->Caption()), "&OK");
  EXPECT_FALSE(edit_->OkButton()->Enabled());
  // The key goes to the memo, which has the focus once the popup is open, and its character is the
  // change OK waits for.
  Key('X');
  EXPECT_TRUE(edit_->OkButton()->Enabled()) << "a change enables OK";
  Key(VK_ESCAPE);
}
