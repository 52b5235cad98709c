// Which values mean which state of a check box, the values a setter refuses, the texts a cell shows
// for each state, and those settings through a form file and Assign.
#include <gtest/gtest.h>

#include <memory>

#include "cx/data/cxVariants.h"
#include "cx/editors/cxCheckBox.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/classes/testing/FormText.h"
#include "platform/rtl/String.h"

namespace check_box_value_mapping {

// The type is compared as well as the value, so a boolean true that came back as the integer 1
// fails here even if the two compare as equal.
bool SameTypeAndValue(const Variant& A, const Variant& B) {
  return VarType(A) == VarType(B) && cxVariantsEqual(A, B);
}

class CheckBoxValueMapping : public CxControlsTest {
 protected:
  // The form owns the box and the box has a name, which lets a test write the form as text and
  // find the box again with FindComponent. The form is kept in form_ for that purpose.
  TcxCheckBox* NewBox() {
    form_ = MakeForm();
    auto* b = new TcxCheckBox(form_);
    b->SetParent(form_);
    b->SetName(u"Box");
    return b;
  }
  TForm* form_ = nullptr;
};

// The defaults are the booleans and Null, and the integer 1 does not count as true. The box
// accepts a value that matches no state, shows it as grayed, and reports the mismatch through
// IsEditValueValid.
TEST_F(CheckBoxValueMapping, ValuesReadAsStatesWithTheDefaults) {
  TcxCheckBox* b = NewBox();
  struct TCase {
    Variant Value;
    TcxCheckBoxState State;
    bool Valid;
  };
  const TCase cases[] = {
      {Variant(true), cbsChecked, true}, {Variant(false), cbsUnchecked, true}, {Null(), cbsGrayed, true},
      {Variant(5), cbsGrayed, false},    {Variant(u"x"), cbsGrayed, false},    {Variant(1), cbsGrayed, false},
  };
  for (const TCase& c : cases) {
    b->SetEditValue(c.Value);
    EXPECT_EQ(b->State(), c.State) << StringToUtf8(VarToStr(c.Value));
    Variant v = c.Value;
    EXPECT_EQ(b->Properties()->IsEditValueValid(v, false), c.Valid) << StringToUtf8(VarToStr(c.Value));
  }
  // A value without a state gets the grayed text, just as Null does.
  EXPECT_EQ(b->Properties()->GetDisplayText(Variant(5)), b->Properties()->DisplayGrayed());
  EXPECT_EQ(b->Properties()->GetDisplayText(Variant(true)), b->Properties()->DisplayChecked());
}

// Each refused call names a value that another state holds at that moment: false is unchecked,
// Null is grayed and true is checked. A refusal is silent and keeps the old value. The grayed
// value can go to 2 and back to Null because neither belongs to the other two states.
TEST_F(CheckBoxValueMapping, AValueTakenByAnotherStateIsRefused) {
  TcxCheckBox* b = NewBox();
  TcxCustomCheckBoxProperties* p = b->Properties();
  p->SetValueChecked(false);
  EXPECT_TRUE(SameTypeAndValue(p->ValueChecked(), Variant(true)));
  p->SetValueChecked(Null());
  EXPECT_TRUE(SameTypeAndValue(p->ValueChecked(), Variant(true)));
  p->SetValueUnchecked(Null());
  EXPECT_TRUE(SameTypeAndValue(p->ValueUnchecked(), Variant(false)));
  p->SetValueGrayed(Variant(true));
  EXPECT_TRUE(VarIsNull(p->ValueGrayed()));
  p->SetValueGrayed(Variant(2));
  EXPECT_TRUE(SameTypeAndValue(p->ValueGrayed(), Variant(2)));
  p->SetValueGrayed(Null());
  EXPECT_TRUE(VarIsNull(p->ValueGrayed()));
}

TEST_F(CheckBoxValueMapping, NewStateValuesKeepTheStateShownWithTheNewValue) {
  TcxCheckBox* b = NewBox();
  b->SetChecked(true);
  b->Properties()->SetValueChecked(u"Y");
  EXPECT_EQ(b->State(), cbsChecked);
  EXPECT_TRUE(SameTypeAndValue(b->EditValue(), Variant(u"Y")));
  // The box is unchecked first so that the next setting concerns the state being shown; its edit
  // value then moves from false to "N".
  b->SetChecked(false);
  b->Properties()->SetValueUnchecked(u"N");
  EXPECT_EQ(b->State(), cbsUnchecked);
  EXPECT_TRUE(SameTypeAndValue(b->EditValue(), Variant(u"N")));
}

TEST_F(CheckBoxValueMapping, SettingsThroughAFormFileInEitherValueOrder) {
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
  // A text that was changed is written and one still at its default is left out, so the reader has
  // to supply DisplayChecked itself.
  EXPECT_NE(text.find(u"DisplayUnchecked"), String::npos) << StringToUtf8(text);
  EXPECT_EQ(text.find(u"DisplayChecked"), String::npos) << StringToUtf8(text);

  auto read = ReadNewFromFormText<TForm>(text);
  auto* r = dynamic_cast<TcxCheckBox*>(read->FindComponent(u"Box"));
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->Properties()->DisplayUnchecked(), u"no");
  EXPECT_EQ(r->Properties()->DisplayChecked(), p->DisplayChecked());
  EXPECT_TRUE(SameTypeAndValue(r->Properties()->ValueGrayed(), Variant(u"?")));
  EXPECT_TRUE(r->Properties()->AllowGrayed());
  EXPECT_EQ(r->Properties()->NullStyle(), nssInactive);
  EXPECT_EQ(r->Properties()->Caption(), u"Agree");
  EXPECT_EQ(r->State(), cbsChecked);
  // The edit value "Y" means checked only together with the checked value "Y" from the same text;
  // against the default true it would match no state.
  EXPECT_TRUE(SameTypeAndValue(r->EditValue(), Variant(u"Y")));
}

TEST_F(CheckBoxValueMapping, AssignCopiesValuesButNotTextsOrCaption) {
  TcxCheckBox* a = NewBox();
  // The second box gets no parent and no name; its properties object is all that Assign needs.
  auto* b = new TcxCheckBox(form_);
  a->Properties()->SetValueChecked(7);
  a->Properties()->SetAllowGrayed(true);
  a->Properties()->SetGlyphCount(3);
  a->Properties()->SetDisplayChecked(u"on");
  a->Properties()->SetCaption(u"Copied?");
  // The state values, AllowGrayed and the glyph count are copied, while the target keeps its own
  // display texts and caption. Code that needs those has to set them separately after Assign.
  b->Properties()->Assign(a->Properties());
  EXPECT_TRUE(SameTypeAndValue(b->Properties()->ValueChecked(), Variant(7)));
  EXPECT_TRUE(b->Properties()->AllowGrayed());
  EXPECT_EQ(b->Properties()->GlyphCount(), 3);
  EXPECT_NE(b->Properties()->DisplayChecked(), u"on");
  EXPECT_NE(b->Properties()->Caption(), u"Copied?");
}

// NewBox has already named the box once, so "Married" shows that the caption follows a later
// rename too. IsCaptionSet stays false while the caption comes from the name, and after SetCaption
// a rename no longer touches it.
TEST_F(CheckBoxValueMapping, TheCaptionFollowsTheNameUntilOneIsSet) {
  TcxCheckBox* b = NewBox();
  b->SetName(u"Married");
  EXPECT_EQ(b->Properties()->Caption(), u"Married");
  EXPECT_FALSE(b->Properties()->IsCaptionSet());
  b->Properties()->SetCaption(u"Is married");
  b->SetName(u"Wed");
  EXPECT_EQ(b->Properties()->Caption(), u"Is married");
}

}  // namespace check_box_value_mapping
