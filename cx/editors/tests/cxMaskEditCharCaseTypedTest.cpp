// The editor's CharCase on a masked editor: letters typed through the screen's input path take
// the editor's case in the text shown and in what a regular-expression mode keeps of it.
#include "cx/editors/tests/cxShownMaskEdit.h"

namespace shown_mask_edit {
namespace {

using MaskEditCharCaseTyped = ShownMaskEdit;

TEST_F(MaskEditCharCaseTyped, StandardMaskShowsTypedLettersInTheEditorsCase) {
  Props()->SetEditMask(u"CCCC;1;_");
  Props()->SetCharCase(ecUpperCase);
  ShowAndFocus();
  Type("a\u00FF\u0436b");
  EXPECT_EQ(Text(), "A\u0178\u0416B");
}

TEST_F(MaskEditCharCaseTyped, RegExprSplitKeepsTheCaseShown) {
  for (TcxEditMaskKind kind : {emkRegExpr, emkRegExprEx}) {
    SCOPED_TRACE(static_cast<int>(kind));
    TearDown();
    SetUp();
    Props()->SetMaskKind(kind);
    Props()->SetEditMask(u"\\w+'-'\\w*");
    Props()->SetCharCase(ecLowerCase);
    ShowAndFocus();
    Type("AbC-D");
    EXPECT_EQ(Text(), "abc-d");
    ExpectSplitIsText();
    Press(VK_LEFT);
    Press(VK_LEFT);
    Type("E");
    EXPECT_EQ(Text(), "abce-d");
    ExpectSplitIsText();
  }
}

// Letters the pattern forces are inserted by the completing mode and converted by the inner edit.
TEST_F(MaskEditCharCaseTyped, ForcedLettersKeepTheCaseShown) {
  Props()->SetMaskKind(emkRegExprEx);
  Props()->SetEditMask(u"\\d'XY'\\d");
  Props()->SetCharCase(ecLowerCase);
  ShowAndFocus();
  Type("1");
  EXPECT_EQ(Text(), "1xy");
  ExpectSplitIsText();
  Type("2");
  EXPECT_EQ(Text(), "1xy2");
  ExpectSplitIsText();
  Press(VK_HOME);
  Press(VK_RIGHT);
  Press(VK_DELETE);
  ExpectSplitIsText();
  Type("3");
  EXPECT_EQ(Text().substr(0, 3), "1xy");
  ExpectSplitIsText();
}

TEST_F(MaskEditCharCaseTyped, CaseSetWhileTypingConvertsTheTextAndTheSplit) {
  for (TcxEditMaskKind kind : {emkRegExpr, emkRegExprEx}) {
    SCOPED_TRACE(static_cast<int>(kind));
    TearDown();
    SetUp();
    Props()->SetMaskKind(kind);
    Props()->SetEditMask(u"\\w+");
    ShowAndFocus();
    Type("abÿ");
    Type("c");
    Props()->SetCharCase(ecUpperCase);
    Settle();
    EXPECT_EQ(Text(), "ABC");
    ExpectSplitIsText();
    Press(VK_END);
    Type("d");
    EXPECT_EQ(Text(), "ABCD");
    ExpectSplitIsText();
    Props()->SetCharCase(ecNormal);
    Settle();
    Press(VK_END);
    Type("e");
    EXPECT_EQ(Text(), "ABCDe");
    ExpectSplitIsText();
  }
}

// Without a mask the editor is a plain text editor: the case set back while typing keeps the text.
TEST_F(MaskEditCharCaseTyped, CaseSetBackToNormalWhileTypingKeepsTheTextOfAnUnmaskedEdit) {
  ShowAndFocus();
  Type("abc");
  Props()->SetCharCase(ecUpperCase);
  Settle();
  EXPECT_EQ(Text(), "ABC");
  Props()->SetCharCase(ecNormal);
  Settle();
  EXPECT_EQ(Text(), "ABC");
  Press(VK_END);
  Type("d");
  EXPECT_EQ(Text(), "ABCd");
}

}  // namespace
}  // namespace shown_mask_edit
