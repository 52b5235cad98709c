// The editing and clipboard keys pressed through the inner edit on a masked editor, with a
// selection and without: Ctrl+X/C/V, Shift+Del, Shift+Ins, Ctrl+Ins, Backspace and Delete.
#include "cx/editors/tests/cxShownMaskEdit.h"

#include "platform/forms/Clipboard.h"

namespace shown_mask_edit {

constexpr UINT kShift = 1;
constexpr UINT kCtrl = 2;

class MaskEditClipboardKeys : public ShownMaskEdit {
 protected:
  void SetUp() override {
    ShownMaskEdit::SetUp();
    Clipboard()->SetAsText(u"");
  }
  std::string ClipboardText() { return U8(Clipboard()->AsText()); }
};

TEST_F(MaskEditClipboardKeys, StandardMaskCopyLeavesTheTextAndPasteOverwrites) {
  Props()->SetEditMask(u"(999)000;1;_");
  ShowAndFocus();
  edit_->SetEditValue(u"(123)456");
  Settle();
  Select(1, 3);
  Press(VK_INSERT, kCtrl);
  EXPECT_EQ(ClipboardText(), "123");
  EXPECT_EQ(Text(), "(123)456");
  Select(5, 0);
  Press(VK_INSERT, kShift);
  EXPECT_EQ(Text(), "(123)123");
  Clipboard()->SetAsText(u"98");
  Select(1, 0);
  Press('V', kCtrl);
  EXPECT_EQ(Text(), "(983)123");
  // The pasted text is overwritten through the mask: letters do not land in digit positions.
  Clipboard()->SetAsText(u"ab");
  Select(1, 0);
  Press('V', kCtrl);
  EXPECT_TRUE(edit_->Mode()->IsFullValid(edit_->Text())) << Text();
}

TEST_F(MaskEditClipboardKeys, StandardMaskBackspaceAndDeleteWithAndWithoutSelection) {
  Props()->SetEditMask(u"(999)000;1;_");
  ShowAndFocus();
  Type("12");
  ASSERT_EQ(Text(), "(12_)___");
  Press(VK_BACK);
  EXPECT_EQ(Text(), "(1__)___");
  EXPECT_EQ(edit_->SelStart(), 2);
  Type("2345");
  ASSERT_EQ(Text(), "(123)45_");
  Select(0, 3);
  Press(VK_DELETE);
  EXPECT_EQ(Text(), "(__3)45_");
  Select(4, 2);
  Press(VK_BACK);
  EXPECT_EQ(Text(), "(__3)_5_");
}

TEST_F(MaskEditClipboardKeys, RegularExpressionCutCopyPasteKeepTheSplitOnTheText) {
  for (auto kind : {emkRegExpr, emkRegExprEx}) {
    SCOPED_TRACE(kind == emkRegExpr ? "RegExpr" : "RegExprEx");
    Props()->SetMaskKind(kind);
    Props()->SetEditMask(u"\\d+");
    ShowAndFocus();
    Type("12345");
    ASSERT_EQ(Text(), "12345");
    Select(1, 2);
    Press('X', kCtrl);
    EXPECT_EQ(ClipboardText(), "23");
    EXPECT_EQ(Text(), "145");
    ExpectSplitIsText();
    Press(VK_END);
    Press('V', kCtrl);
    EXPECT_EQ(Text(), "14523");
    Select(0, 2);
    Press(VK_INSERT, kCtrl);
    EXPECT_EQ(ClipboardText(), "14");
    Select(2, 1);
    Press(VK_DELETE, kShift);
    EXPECT_EQ(Text(), "1423");
    EXPECT_EQ(ClipboardText(), "5");
    ExpectSplitIsText();
    // A paste the expression refuses leaves the text alone.
    Clipboard()->SetAsText(u"ab");
    Select(1, 0);
    Press(VK_INSERT, kShift);
    EXPECT_EQ(Text(), "1423");
    ExpectSplitIsText();
    Type("7");
    EXPECT_TRUE(Text() == "17423") << Text();
    ExpectSplitIsText();
    Props()->SetEditMask(String());
    edit_->SetEditValue(Variant());
  }
}

TEST_F(MaskEditClipboardKeys, RegularExpressionBackspaceAndDeleteOnASelection) {
  Props()->SetMaskKind(emkRegExpr);
  Props()->SetEditMask(u"[a-z]\\d*");
  ShowAndFocus();
  Type("a1234");
  Select(2, 2);
  Press(VK_BACK);
  EXPECT_EQ(Text(), "a14");
  ExpectSplitIsText();
  // Deleting the letter leaves digits that cannot start the text: they are cut off.
  Select(0, 1);
  Press(VK_DELETE);
  EXPECT_EQ(Text(), "");
  ExpectSplitIsText();
  Type("b9");
  EXPECT_EQ(Text(), "b9");
}

}  // namespace shown_mask_edit
