// An emoji (any character outside the basic plane) that a regular-expression mask takes is one
// character: typed, stepped over and erased whole, never leaving half of its pair in the text.
#include <gtest/gtest.h>

#include "cx/editors/cxMaskEdit.h"
#include "cx/editors/tests/TypedCharsCheck.h"
#include "cx/editors/tests/cxPlacedEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"

namespace mask_typed_emoji {

struct Glyph {
  const char* What;
  const char16_t* Units;
};

// A letter with a combining mark is two caret stops inside the text editors (as in their inner
// edit), so only characters outside the basic plane are checked here.
const Glyph kGlyphs[] = {{"emoji", u"\U0001F600"}, {"letter outside the basic plane", u"\U0001D400"}};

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

TEST_F(MaskEditTypedEmoji, RegularExpressionStepsAndErasesTheCharacterWhole) {
  for (const Glyph& glyph : kGlyphs) {
    for (const TcxEditMaskKind kind : {emkRegExpr, emkRegExprEx}) {
      SCOPED_TRACE(std::string(glyph.What) + " " + std::to_string(static_cast<int>(kind)));
      const String g = glyph.Units;
      TcxMaskEdit* edit = ShownEdit(kind, u".*");
      Type(u"a" + g + u"b");
      ASSERT_EQ(edit->Text(), u"a" + g + u"b");
      Key(VK_LEFT);
      Key(VK_LEFT);
      Type(u"x");
      EXPECT_EQ(edit->Text(), u"ax" + g + u"b");
      Key(VK_END);
      Key(VK_BACK);
      Key(VK_BACK);
      EXPECT_FALSE(HasStrayHalf(edit->Text()));
      EXPECT_EQ(edit->Text(), String(u"ax"));
    }
  }
}

}  // namespace mask_typed_emoji
