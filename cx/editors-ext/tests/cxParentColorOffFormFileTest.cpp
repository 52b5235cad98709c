// An edit that took its colour from its parent and then turned ParentColor off keeps that colour
// through a form file: the colour is its own from then on.
#include "cx/editors-ext/cxRadioGroup.h"
#include "cx/editors/cxCheckBox.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "cx/foundation/tests/cxFormTextTestUtil.h"

namespace {

class CxParentColorOffFormFile : public CxControlsTest {
 protected:
  template <class TEdit>
  void ExpectParentsColourKept();
};

template <class TEdit>
void CxParentColorOffFormFile::ExpectParentsColourKept() {
  TForm* source = MakeForm();
  source->SetName(S("ColourForm"));
  source->SetColor(clTeal);
  auto* edit = Add<TEdit>(source, 10, 10, 150, 60);
  edit->SetName(S("Edit"));
  ASSERT_TRUE(edit->ParentColor());
  ASSERT_EQ(edit->Color(), clTeal);
  source->Show();
  edit->SetParentColor(false);
  const String text = FormText(source);

  TForm* copy = MakeForm();
  ReadFormText(text, copy);
  copy->SetColor(clYellow);
  auto* read = dynamic_cast<TEdit*>(copy->FindComponent(u"Edit"));
  ASSERT_NE(read, nullptr);
  EXPECT_FALSE(read->ParentColor()) << StringToUtf8(text);
  EXPECT_EQ(read->Color(), clTeal) << StringToUtf8(text);
}

TEST_F(CxParentColorOffFormFile, RadioGroupKeepsTheColourItTookFromItsParent) {
  ExpectParentsColourKept<TcxRadioGroup>();
}

TEST_F(CxParentColorOffFormFile, CheckBoxKeepsTheColourItTookFromItsParent) {
  ExpectParentsColourKept<TcxCheckBox>();
}

}  // namespace
