// A mask given to an edit already on the screen shows the value through it as one given before
// the form was shown does: the same text and the same pixels.
#include <gtest/gtest.h>

#include "cx/editors/cxMaskEdit.h"
#include "cx/editors/tests/cxPlacedEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"

namespace mask_set_while_shown {

struct MaskCase {
  TcxEditMaskKind Kind;
  const char16_t* Mask;
  const char16_t* Value;  // nullptr: no value
  const char16_t* Shown;
};

class MaskEditMaskSetWhileShown : public CxControlsTest {
 protected:
  // A form with the edit under test and a second edit that holds the focus, so that neither
  // caret nor selection is drawn in the first.
  TcxMaskEdit* EditOnForm(int ALeft, const MaskCase& ACase, bool AMaskBeforeShow) {
    TForm* form = MakeForm(ALeft, 100);
    auto* edit = PlacedEdit<TcxMaskEdit>(form);
    auto* focusHolder = PlacedEdit<TcxMaskEdit>(form);
    focusHolder->SetTop(60);
    if (ACase.Value) edit->SetEditValue(Variant(String(ACase.Value)));
    if (AMaskBeforeShow) ApplyMask(edit, ACase);
    ShowFocused(form, focusHolder);
    if (!AMaskBeforeShow) ApplyMask(edit, ACase);
    Pump();
    return edit;
  }
  static void ApplyMask(TcxMaskEdit* AEdit, const MaskCase& ACase) {
    AEdit->ActiveProperties()->SetMaskKind(ACase.Kind);
    AEdit->ActiveProperties()->SetEditMask(ACase.Mask);
  }
};

TEST_F(MaskEditMaskSetWhileShown, ShowsTheValueAsAMaskGivenBeforeShowDoes) {
  const MaskCase cases[] = {
      {emkStandard, u"(999)000", nullptr, u"(___)___"},
      {emkStandard, u"(999)000", u"123", u"(123)___"},
      {emkStandard, u">LL-00;1;*", u"ab12", u"AB-12"},
      {emkRegExpr, u"\\d+", u"12a3", u"123"},
      {emkRegExprEx, u"\\(\\d\\d\\d\\)", nullptr, u"("},
  };
  for (const MaskCase& c : cases) {
    SCOPED_TRACE(StringToUtf8(String(c.Mask) + u" / " + (c.Value ? c.Value : u"null")));
    TcxMaskEdit* before = EditOnForm(100, c, true);
    TcxMaskEdit* after = EditOnForm(520, c, false);
    EXPECT_EQ(before->Text(), String(c.Shown));
    EXPECT_EQ(after->Text(), String(c.Shown));
    const RECT inside{2, 2, before->Width() - 2, before->Height() - 2};
    EXPECT_TRUE(ScreenPixels(before, inside) == ScreenPixels(after, inside));
    TearDown();
    SetUp();
  }
}

}  // namespace mask_set_while_shown
