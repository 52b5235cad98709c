// A shown text edit whose OnEditing handler refuses the change, and Esc in a text edit on a form
// with a cancel button: what the user's keys change and where Esc goes.
#include <gtest/gtest.h>

#include <utility>

#include "cx/editors/cxTextEdit.h"
#include "cx/editors/tests/cxPlacedEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/forms/Clipboard.h"
#include "platform/forms/StdCtrls.h"

namespace cx_text_edit_editing_refused_test {

constexpr UINT kShift = 1, kCtrl = 2;

class TextEditEditingRefused : public CxControlsTest {
 protected:
  TcxTextEdit* ShownEdit() {
    form_ = MakeForm();
    auto* edit = Add<TcxTextEdit>(form_, 10, 10, 200, 24);
    cancel_ = Add<TButton>(form_, 10, 60, 80, 25);
    cancel_->SetCancel(true);
    cancel_->OnClick = [this](TObject*) { ++cancelClicks_; };
    edit->SetText(u"abcdef");
    ShowFocused(form_, edit);
    return edit;
  }
  TForm* form_ = nullptr;
  TButton* cancel_ = nullptr;
  int cancelClicks_ = 0;
};

TEST_F(TextEditEditingRefused, ARefusingOnEditingKeepsTheTextFromEveryModifyingKey) {
  auto* edit = ShownEdit();
  edit->ActiveProperties()->SetClearKey(scCxCtrl | 'L');
  bool allow = false;
  int asked = 0;
  edit->OnEditing = [&](TObject*, bool& ACanEdit) {
    ++asked;
    ACanEdit = allow;
  };
  const std::pair<UINT, UINT> keys[] = {{'X', kCtrl},  {VK_DELETE, kShift}, {'V', kCtrl}, {VK_INSERT, kShift},
                                        {VK_BACK, 0},  {VK_DELETE, 0},      {'Z', kCtrl}, {'L', kCtrl}};
  for (auto [vk, mods] : keys) {
    SCOPED_TRACE(testing::Message() << vk << "/" << mods);
    Clipboard()->SetAsText(u"ZZ");
    edit->SetSelStart(1);
    edit->SetSelLength(2);
    Key(vk, mods);
    EXPECT_EQ(edit->Text(), u"abcdef");
    EXPECT_EQ(VarToStr(edit->EditValue()), u"abcdef");
  }
  SimulateText(u"\U0001F600\u0435\u0308");
  Pump();
  EXPECT_EQ(edit->Text(), u"abcdef") << "typed characters";
  EXPECT_FALSE(edit->ModifiedAfterEnter());
  EXPECT_GT(asked, 0) << "the handler was asked";
  // Copying changes nothing and is not refused.
  edit->SetSelStart(0);
  edit->SetSelLength(3);
  Key('C', kCtrl);
  EXPECT_EQ(Clipboard()->AsText(), u"abc");

  // Once the handler allows it, the same keys edit.
  allow = true;
  edit->SetSelStart(1);
  edit->SetSelLength(2);
  Key(VK_DELETE);
  EXPECT_EQ(edit->Text(), u"adef");
  Key('L', kCtrl);
  EXPECT_EQ(edit->Text(), u"") << "the clear key";
}

TEST_F(TextEditEditingRefused, EscOnAnUnchangedEditReachesTheCancelButtonAndOnAChangedOneRevertsIt) {
  auto* edit = ShownEdit();
  Key(VK_ESCAPE);
  EXPECT_EQ(cancelClicks_, 1) << "nothing changed: the form's cancel button takes Esc";
  EXPECT_TRUE(edit->Focused());

  Key(VK_END);
  SimulateText(u"\U0001F600");
  Pump();
  ASSERT_EQ(edit->Text(), u"abcdef\U0001F600");
  Key(VK_ESCAPE);
  EXPECT_EQ(edit->Text(), u"abcdef") << "Esc takes the typed text back";
  EXPECT_EQ(cancelClicks_, 1) << "and is not passed on";
  EXPECT_EQ(edit->SelLength(), 6) << "the restored text is selected";

  // Changed, left and entered again: nothing was changed since, so Esc is the form's again.
  Key(VK_END);
  SimulateText(u"g");
  Pump();
  cancel_->SetFocus();
  edit->SetFocus();
  Pump();
  Key(VK_ESCAPE);
  EXPECT_EQ(edit->Text(), u"abcdefg");
  EXPECT_EQ(cancelClicks_, 2);
}

}  // namespace cx_text_edit_editing_refused_test
