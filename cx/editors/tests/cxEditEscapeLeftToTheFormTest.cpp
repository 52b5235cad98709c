// Esc in an editor: it takes back what the user typed, and only an editor with nothing to take back
// leaves Esc to the form (its Cancel button).
#include <gtest/gtest.h>

#include "cx/editors/cxTextEdit.h"
#include "cx/editors/tests/ShownEditForm.h"
#include "platform/forms/StdCtrls.h"

namespace cx_edit_escape_left_to_the_form_test {

class EditEscape : public ShownEditForm {};

TEST_F(EditEscape, EscapeRevertsTypingBeforeItReachesTheCancelButton) {
  auto* cancel = new TButton(Form());
  cancel->SetParent(Form());
  cancel->SetBounds(200, 150, 80, 25);
  cancel->SetCancel(true);
  int cancels = 0;
  cancel->OnClick = [&](TObject*) { ++cancels; };
  auto* edit = Place<TcxTextEdit>(10, 10);
  edit->SetEditValue(u"abc");
  int changes = 0;
  edit->Properties()->OnChange = [&](TObject*) { ++changes; };
  ClickAt(ScreenCentre(edit));

  Press(VK_ESCAPE);
  EXPECT_EQ(cancels, 1) << "nothing typed: Esc is the form's";

  Press(VK_END);
  Type(u"x");
  ASSERT_EQ(edit->Text(), u"abcx");
  changes = 0;
  Press(VK_ESCAPE);
  EXPECT_EQ(edit->Text(), u"abc");
  EXPECT_EQ(VarToStr(edit->EditValue()), u"abc");
  EXPECT_GE(changes, 1);
  EXPECT_EQ(cancels, 1) << "the Esc that took the typing back is the editor's";
  EXPECT_TRUE(edit->Focused());

  Press(VK_ESCAPE);
  EXPECT_EQ(cancels, 2);
}

}  // namespace cx_edit_escape_left_to_the_form_test
