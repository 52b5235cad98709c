// Undo and Esc in a masked edit: what they bring back is a text of the mask's shape, shown as the
// mask shows it, and typing goes on from there through the mask.
#include <gtest/gtest.h>

#include "cx/editors/cxMaskEdit.h"
#include "cx/editors/tests/cxPlacedEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"

namespace mask_undo_escape {

constexpr UINT kCtrl = 2;
constexpr UINT kAlt = 4;

struct MaskCase {
  TcxEditMaskKind Kind;
  const char16_t* Mask;
  const char16_t* Value;
  const char16_t* Shown;       // the value through the mask
  const char16_t* AfterTyped;  // Home, then "9" typed
};

const MaskCase kCases[] = {
    {emkStandard, u"(999)000", u"123", u"(123)___", u"(923)___"},
    {emkRegExpr, u"\\d+", u"123", u"123", u"9123"},
    {emkRegExprEx, u"\\d\\d-\\d\\d", u"12-34", u"12-34", u"9"},
};

class MaskEditUndoAndEscape : public CxControlsTest {
 protected:
  TcxMaskEdit* ShownEdit(const MaskCase& ACase) {
    TForm* form = MakeForm();
    auto* edit = PlacedEdit<TcxMaskEdit>(form);
    edit->ActiveProperties()->SetMaskKind(ACase.Kind);
    edit->ActiveProperties()->SetEditMask(ACase.Mask);
    edit->SetEditValue(Variant(String(ACase.Value)));
    ShowFocused(form, edit);
    return edit;
  }
  // A text the mask could have made: accepted blanks and all, and as long as a standard mask's.
  static bool FitsTheMask(TcxMaskEdit* AEdit, const MaskCase& ACase) {
    const String text = AEdit->Text();
    if (ACase.Kind == emkStandard && text.size() != String(ACase.Shown).size()) return false;
    return AEdit->Mode()->IsFullValid(text);
  }
  static void TypeNineAtHome() {
    Key(VK_HOME);
    SimulateText(u"9");
    Pump();
  }
};

TEST_F(MaskEditUndoAndEscape, EscBringsBackTheValueThroughTheMask) {
  for (const MaskCase& c : kCases) {
    SCOPED_TRACE(StringToUtf8(c.Mask));
    TcxMaskEdit* edit = ShownEdit(c);
    ASSERT_EQ(edit->Text(), String(c.Shown));
    Key(VK_END);
    Key(VK_BACK);
    Key(VK_BACK);
    Key(VK_ESCAPE);
    EXPECT_EQ(edit->Text(), String(c.Shown));
    TypeNineAtHome();
    EXPECT_EQ(edit->Text(), String(c.AfterTyped));
  }
}

TEST_F(MaskEditUndoAndEscape, UndoKeysLeaveATextOfTheMasksShape) {
  for (const UINT undoKey : {UINT('Z'), UINT(VK_BACK)}) {
    for (const MaskCase& c : kCases) {
      SCOPED_TRACE(StringToUtf8(c.Mask) + (undoKey == 'Z' ? " Ctrl+Z" : " Alt+Backspace"));
      TcxMaskEdit* edit = ShownEdit(c);
      edit->ActiveProperties()->SetIgnoreMaskBlank(true);
      Key(VK_END);
      Key(VK_BACK);
      Key(VK_HOME);
      Key(VK_DELETE);
      Key(undoKey, undoKey == 'Z' ? kCtrl : kAlt);
      EXPECT_TRUE(FitsTheMask(edit, c)) << StringToUtf8(edit->Text());
      TypeNineAtHome();
      EXPECT_TRUE(FitsTheMask(edit, c)) << StringToUtf8(edit->Text());
      EXPECT_NE(edit->Text().find(u'9'), String::npos) << StringToUtf8(edit->Text());
    }
  }
}

}  // namespace mask_undo_escape
