// An emoji that a regular-expression mask takes is one character: typed, stepped over and erased
// whole, never leaving half of its pair in the text.
#include <gtest/gtest.h>

#include "cx/editors/cxMaskEdit.h"
#include "cx/editors/tests/TypedCharsCheck.h"
#include "cx/editors/tests/cxPlacedEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"

namespace mask_typed_emoji {

const String kEmoji = u"\U0001F600";

class MaskEditTypedEmoji : public CxControlsTest {
 protected:
  TcxMaskEdit* ShownEdit(TcxEditMaskKind AKind, const String& AMask) {
    TForm* form = MakeForm();
    auto* edit = PlacedEdit<TcxMaskEdit>(form);
    edit->ActiveProperties()->SetMaskKind(AKind);
    edit->ActiveProperties()->SetEditMask(AMask);
    ShowFocused(form, edit);
    Key(VK_HOME);
    return edit;
  }
  static void Type(const String& AText) {
    SimulateText(AText);
    Pump();
  }
};

TEST_F(MaskEditTypedEmoji, RegularExpressionStepsAndErasesThePairWhole) {
  for (const TcxEditMaskKind kind : {emkRegExpr, emkRegExprEx}) {
    SCOPED_TRACE(static_cast<int>(kind));
    TcxMaskEdit* edit = ShownEdit(kind, u".*");
    Type(u"a" + kEmoji + u"b");
    ASSERT_EQ(edit->Text(), u"a" + kEmoji + u"b");
    Key(VK_LEFT);
    Key(VK_LEFT);
    Type(u"x");
    EXPECT_EQ(edit->Text(), u"ax" + kEmoji + u"b");
    Key(VK_END);
    Key(VK_BACK);
    Key(VK_BACK);
    EXPECT_FALSE(HasStrayHalf(edit->Text()));
    EXPECT_EQ(edit->Text(), String(u"ax"));
  }
}

}  // namespace mask_typed_emoji
