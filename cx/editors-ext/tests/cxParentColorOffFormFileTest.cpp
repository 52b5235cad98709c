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
  template <class TEdit>
  void ExpectFormTextSettles();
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

// An edit with a colour of its own reads back the form text it was read from: writing it (which
// reads its colour and asks whether to store it) changes nothing that is stored.
template <class TEdit>
void CxParentColorOffFormFile::ExpectFormTextSettles() {
  TForm* source = MakeForm();
  source->SetName(S("ColourForm"));
  auto* edit = Add<TEdit>(source, 10, 10, 150, 60);
  edit->SetName(S("Edit"));
  edit->SetParentColor(false);
  source->Show();
  Pump();
  const String first = FormText(source);
  TForm* copy = MakeForm();
  ReadFormText(first, copy);
  const String second = FormText(copy);
  TForm* again = MakeForm();
  ReadFormText(second, again);
  EXPECT_EQ(StringToUtf8(FormText(again)), StringToUtf8(second));
  EXPECT_EQ(StringToUtf8(second), StringToUtf8(first));
}

TEST_F(CxParentColorOffFormFile, OwnColourFormTextSettlesAfterOneRoundTrip) {
  ExpectFormTextSettles<TcxCheckBox>();
  ExpectFormTextSettles<TcxRadioGroup>();
}

TEST_F(CxParentColorOffFormFile, RadioGroupKeepsTheColourItTookFromItsParent) {
  ExpectParentsColourKept<TcxRadioGroup>();
}

TEST_F(CxParentColorOffFormFile, CheckBoxKeepsTheColourItTookFromItsParent) {
  ExpectParentsColourKept<TcxCheckBox>();
}

}  // namespace
