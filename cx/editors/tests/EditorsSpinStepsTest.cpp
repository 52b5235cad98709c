// A spin edit stepped from a text the user emptied or left unreadable, and integer bounds wider than
// the integer type.
#include <gtest/gtest.h>

#include "cx/editors/cxSpinEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/rtl/FormatSettings.h"

namespace editors_outside_spin_steps_test {

// Steps a focused integer spin edit after its text was emptied or left as a lone minus sign, and
// with bounds too wide for the integer type. ShownSpin makes a new form for each call, so a loop
// must delete the previous one before asking again.
class EditorsSpinSteps : public CxControlsTest {
 protected:
  TcxSpinEdit* ShownSpin() {
    form_ = MakeForm();
    auto* edit = Add<TcxSpinEdit>(form_, 10, 10, 120, 24);
    form_->Show();
    edit->SetFocus();
    Pump();
    return edit;
  }
  TForm* form_ = nullptr;
};

TEST_F(EditorsSpinSteps, StepFromAnEmptyOrUnreadableTextStartsAtTheMinimum) {
  for (const char16_t* typed : {u"", u"-"}) {
    SCOPED_TRACE(StringToUtf8(String(typed)));
    auto* edit = ShownSpin();
    edit->ActiveProperties()->SetMinValue(5);
    edit->ActiveProperties()->SetMaxValue(10);
    edit->SelectAll();
    Key(VK_DELETE);
    SimulateText(typed);
    Pump();
    EXPECT_EQ(edit->Text(), String(typed));
    // The unreadable text stands for the minimum of 5, and one step up gives 6.
    Key(VK_UP);
    EXPECT_EQ(edit->Text(), String(u"6"));
    delete form_;
    Forget(form_);
  }
}

TEST_F(EditorsSpinSteps, IntegerBoundsBeyondTheTypeGiveNoWrappedValue) {
  auto* edit = ShownSpin();
  auto* p = edit->ActiveProperties();
  p->SetMinValue(-1e12);
  p->SetMaxValue(1e12);
  edit->SelectAll();
  Key(VK_DELETE);
  EXPECT_EQ(edit->Text(), String());
  const Variant value = edit->GetValue();
  ASSERT_TRUE(VarIsNumeric(value));
  // Zero or a negative value is accepted; a positive one would mean that the minimum of -1e12 had
  // wrapped round in the conversion.
  EXPECT_LE(value.AsDouble(), 0);
  Key(VK_UP);
  const String shown = edit->Text();
  // After the step the text may be empty or negative, but it must not show a positive number.
  EXPECT_TRUE(shown.empty() || shown[0] == u'-') << StringToUtf8(shown);
}

}  // namespace editors_outside_spin_steps_test
