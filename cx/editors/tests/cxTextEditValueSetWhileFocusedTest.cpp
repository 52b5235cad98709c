// A value given to a focused text edit (the clear key, Esc, code) is the value it holds: the text
// shown for it is not read back as a new value of another type.
#include <gtest/gtest.h>

#include "ShownEditForm.h"
#include "cx/editors/cxTextEdit.h"

class TextEditValueSetWhileFocused : public ShownEditForm {
 protected:
  void SetUp() override {
    ShownEditForm::SetUp();
    edit_ = Place<TcxTextEdit>(10, 10);
    edit_->SetEditValue(Variant(String(u"abc")));
    edit_->SetFocus();
    Settle();
  }
  TcxTextEdit* edit_ = nullptr;
};

TEST_F(TextEditValueSetWhileFocused, ClearKeySetsNull) {
  edit_->ActiveProperties()->SetClearKey(16384 | VK_DELETE);  // Ctrl+Del
  Press(VK_DELETE, 2);
  EXPECT_EQ(edit_->Text(), u"");
  EXPECT_TRUE(edit_->ModifiedAfterEnter());
  EXPECT_EQ(VarType(edit_->EditValue()), varNull);
}

TEST_F(TextEditValueSetWhileFocused, ValueSetByCodeKeepsItsType) {
  const Variant values[] = {Variant(5), Variant(2.5), Null()};
  for (const Variant& value : values) {
    int changes = 0;
    edit_->ActiveProperties()->OnEditValueChanged = [&](TObject*) { ++changes; };
    edit_->SetEditValue(value);
    Settle();
    EXPECT_EQ(VarType(edit_->EditValue()), VarType(value)) << VarType(value);
    EXPECT_EQ(changes, 1) << VarType(value);
  }
}
