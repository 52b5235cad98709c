// A check box's state values and texts through a form file: only the texts that differ from their
// defaults are written, and values that swap the defaults' meanings come back as they were.
#include <gtest/gtest.h>

#include "cx/data/cxVariants.h"
#include "cx/editors/cxCheckBox.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/classes/testing/FormText.h"
#include "platform/rtl/String.h"

namespace check_box_form_file_values {

// Equality of value alone is not enough here: a value that came back as another type, such as a
// number in place of a Boolean, must count as changed.
bool SameTypeAndValue(const Variant& A, const Variant& B) {
  return VarType(A) == VarType(B) && cxVariantsEqual(A, B);
}

class CheckBoxFormFileValues : public CxControlsTest {
 protected:
  // The name is needed for the way back, because ReadBack finds the box in the new form by it.
  TcxCheckBox* NewBox() {
    form_ = MakeForm();
    auto* b = new TcxCheckBox(form_);
    b->SetParent(form_);
    b->SetName(u"Box");
    return b;
  }
  // Writes the form to text and builds a second form from it. That form is owned by read_, so the
  // returned box lives until the next ReadBack or the end of the test; it is null if no check box
  // of that name was read.
  TcxCheckBox* ReadBack() {
    read_ = ReadNewFromFormText<TForm>(FormText(form_));
    return dynamic_cast<TcxCheckBox*>(read_->FindComponent(u"Box"));
  }
  TForm* form_ = nullptr;
  std::unique_ptr<TForm> read_;
};

TEST_F(CheckBoxFormFileValues, ChangedTextsAndValuesComeBackAndDefaultsAreNotWritten) {
  TcxCheckBox* b = NewBox();
  TcxCustomCheckBoxProperties* p = b->Properties();
  p->SetDisplayUnchecked(u"no");
  p->SetValueChecked(u"Y");
  p->SetValueUnchecked(u"N");
  p->SetValueGrayed(u"?");
  p->SetAllowGrayed(true);
  p->SetNullStyle(nssInactive);
  p->SetCaption(u"Agree");
  b->SetChecked(true);
  const String text = FormText(form_);
  EXPECT_NE(text.find(u"DisplayUnchecked"), String::npos) << StringToUtf8(text);
  // This search cannot hit the changed property by accident, since "DisplayChecked" is not a part
  // of "DisplayUnchecked".
  EXPECT_EQ(text.find(u"DisplayChecked"), String::npos) << StringToUtf8(text);

  TcxCheckBox* r = ReadBack();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->Properties()->DisplayUnchecked(), u"no");
  EXPECT_EQ(r->Properties()->DisplayChecked(), p->DisplayChecked());
  EXPECT_TRUE(SameTypeAndValue(r->Properties()->ValueGrayed(), Variant(u"?")));
  EXPECT_TRUE(r->Properties()->AllowGrayed());
  EXPECT_EQ(r->Properties()->NullStyle(), nssInactive);
  EXPECT_EQ(r->Properties()->Caption(), u"Agree");
  EXPECT_EQ(r->State(), cbsChecked);
  // The checked state is carried by the value assigned to it, so the edit value is the string "Y"
  // and not True.
  EXPECT_TRUE(SameTypeAndValue(r->EditValue(), Variant(u"Y")));
}

// False checked and True unchecked: each value, read alone, clashes with the other's default.
TEST_F(CheckBoxFormFileValues, ValuesSwappingTheDefaultsComeBackSwapped) {
  TcxCheckBox* b = NewBox();
  TcxCustomCheckBoxProperties* p = b->Properties();
  // The 2 is a stopover that keeps the two values apart at each step: checked leaves True,
  // unchecked can then take it, and checked finally takes the False that unchecked gave up.
  p->SetValueChecked(2);
  p->SetValueUnchecked(true);
  p->SetValueChecked(false);
  b->SetChecked(true);
  // Confirms the swap before anything is written; otherwise a failure after reading could come
  // from the setters.
  ASSERT_TRUE(SameTypeAndValue(b->EditValue(), Variant(false)));

  TcxCheckBox* r = ReadBack();
  ASSERT_NE(r, nullptr);
  EXPECT_TRUE(SameTypeAndValue(r->Properties()->ValueChecked(), Variant(false)));
  EXPECT_TRUE(SameTypeAndValue(r->Properties()->ValueUnchecked(), Variant(true)));
  // The state must be worked out from the swapped values: an edit value of False means checked
  // here.
  EXPECT_EQ(r->State(), cbsChecked);
}

}  // namespace check_box_form_file_values
