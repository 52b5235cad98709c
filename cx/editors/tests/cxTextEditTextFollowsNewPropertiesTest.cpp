// The text of an edit already shown follows properties set afterwards (the letter case), as the text
// of one that had them first; and a memo's lines written by code are its value, kept through a
// properties change.
#include <gtest/gtest.h>

#include "cx/editors/cxMemo.h"
#include "cx/editors/cxTextEdit.h"
#include "cx/editors/tests/ShownEditForm.h"

namespace {

class TextFollowsNewProperties : public ShownEditForm {};

TEST_F(TextFollowsNewProperties, CaseSetAfterTheTextConvertsTheLatinLetters) {
  auto* first = Place<TcxTextEdit>(10, 10);
  first->ActiveProperties()->SetCharCase(ecUpperCase);
  first->SetText(u"abc ёж");
  auto* after = Place<TcxTextEdit>(10, 50);
  after->SetText(u"abc ёж");
  after->ActiveProperties()->SetCharCase(ecUpperCase);
  Settle();
  // The window control converts every letter it knows; the Latin ones at least.
  EXPECT_EQ(first->Text().substr(0, 4), u"ABC ");
  EXPECT_EQ(after->Text(), first->Text());
}

TEST_F(TextFollowsNewProperties, TypedTextIsNotShownAgainOnAPropertiesChange) {
  auto* edit = Place<TcxTextEdit>(10, 10);
  edit->SetText(u"old");
  edit->SetFocus();
  Settle();
  Type(u"new");
  edit->ActiveProperties()->SetHideSelection(false);
  Settle();
  EXPECT_EQ(edit->Text(), u"new");
  EXPECT_TRUE(edit->ModifiedAfterEnter());
}

class MemoLinesByCode : public ShownEditForm {};

TEST_F(MemoLinesByCode, AreItsValueAndSurviveAPropertiesChange) {
  auto* memo = Place<TcxMemo>(10, 10, 200);
  int valueChanges = 0;
  memo->ActiveProperties()->OnEditValueChanged = [&](TObject*) { ++valueChanges; };
  memo->Lines()->Add(u"first");
  memo->Lines()->Add(u"второй \U0001F600");
  EXPECT_EQ(VarToStr(memo->EditValue()), memo->Text());
  EXPECT_EQ(valueChanges, 0) << "a line put in is stored without an event";

  memo->ActiveProperties()->SetMaxLength(5);
  memo->ActiveProperties()->SetWordWrap(false);
  Settle();
  EXPECT_EQ(memo->Lines()->Count(), 2);
  EXPECT_EQ(memo->Lines()->Strings(1), u"второй \U0001F600");
  EXPECT_EQ(VarToStr(memo->EditValue()), memo->Text());

  memo->Lines()->SetText(u"one\r\ntwo");
  EXPECT_EQ(VarToStr(memo->EditValue()), memo->Text());
  EXPECT_EQ(valueChanges, 1) << "a new text is a new value";
  memo->Lines()->Clear();
  EXPECT_EQ(VarToStr(memo->EditValue()), u"");
}

}  // namespace
