// The mask editor as a user types into it: each kind of mask position with its literals and case
// directives, the separators of two locales, the refusal of an incomplete text with the caret put
// on the gap, blanks ignored, and the caret a click or a drag leaves.
#include "dx/editors/dxMaskEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "dx/editors/tests/dxUserTextTestSupport.h"
#include "platform/rtl/tests/LocaleTestSupport.h"
#include "platform/win/Input.h"

namespace {

// Compared character for character, including the two spaces after the full stop.
const char* const kDxMaskIncompleteText = "Invalid input value.  Use escape key to abandon changes";

class DxMaskTypingTest : public DxEditorsTest {
 protected:
  // The mask is set before the value, so the value is laid into the mask; an empty value leaves
  // every input position blank.
  TdxInplaceMaskEdit* ShowMasked(const char* Mask, const char* Value = "") {
    return ShowOnNewHost<TdxInplaceMaskEdit>([&](TdxInplaceMaskEdit* e) {
      e->SetEditMask(Utf8ToString(Mask));
      e->SetEditValue(Variant(Utf8ToString(Value)));
      e->SetModified(false);
      e->SetActive(true);
    });
  }
  static std::string Raw(TdxInplaceMaskEdit* Edit) { return StringToUtf8(Edit->GetEditText()); }
  static std::string Editing(TdxInplaceMaskEdit* Edit) {
    String t;
    Edit->GetEditingText(t);
    return StringToUtf8(t);
  }
  static int SelStart(TdxInplaceMaskEdit* Edit) {
    int s = 0, e = 0;
    Edit->GetSelectionRange(s, e);
    return s;
  }
  // Searches all the keys the current host has collected, so an earlier press of the same key also
  // counts.
  bool HandedOver(WORD Key) const {
    const auto& keys = shownHost_->KeysHandedOver;
    return std::find(keys.begin(), keys.end(), Key) != keys.end();
  }
  // As a member it is constructed before SetUp runs, so each editor is created under the Russian
  // locale unless a test opens an inner scope.
  LocaleScope locale_{"ru-RU"};
};

TEST_F(DxMaskTypingTest, TypedCharactersFillTheirPositions) {
  struct Case {
    const char* mask;
    const char* typed;
    const char* raw;
    const char* text;
    int beeps;
  };
  // A refused character beeps and leaves the caret where it is: in "1x2" the "x" is dropped and
  // "2" takes the second position, giving "12_". In "1.1205" the dot jumps to the second field
  // without a beep, and the gap it leaves is "_" in the raw text but a space in Text, because that
  // mask saves its literals.
  const Case cases[] = {
      {"000;0;_", "123", "123", "123", 0},
      {"000;0;_", "1x2", "12_", "12", 1},
      {"(000) 000;0;_", "123456", "(123) 456", "123456", 0},
      {"(000) 000;1;_", "123456", "(123) 456", "(123) 456", 0},
      {">LL<ll;0;_", "abCD", "ABcd", "ABcd", 0},
      {"LL;0;_", "a1b", "ab", "ab", 1},
      {"AAA;0;*", "a-1", "a1*", "a1", 1},
      {"###;0;_", "+ 5", "+ 5", "+ 5", 0},
      {"!99/99/00;1;_", "1.1205", "1_.12.05", "1 .12.05", 0},
      {"ccc;0;_", "я!1", "я!1", "я!1", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mask << " typed " << c.typed);
    TdxInplaceMaskEdit* edit = ShowMasked(c.mask);
    // Beeps add up over the cases, so only the difference belongs to this one.
    const int beepsBefore = Beeps();
    Key(VK_HOME);
    Type(c.typed);
    EXPECT_EQ(Raw(edit), c.raw);
    EXPECT_EQ(StringToUtf8(edit->Text()), c.text);
    EXPECT_EQ(Beeps() - beepsBefore, c.beeps);
    EXPECT_FALSE(HasLoneSurrogate(edit->GetEditText()));
  }
}

TEST_F(DxMaskTypingTest, SeparatorsFollowTheLocaleAndJumpToTheNextField) {
  TdxInplaceMaskEdit* edit = ShowMasked("!99/99/00;1;_");
  EXPECT_EQ(Raw(edit), "__.__.__");
  Key(VK_HOME);
  Type("3.");
  // Index 0 holds the "3", index 1 is blank and index 2 is the separator, so 3 is the start of the
  // next field.
  EXPECT_EQ(SelStart(edit), 3);
  EXPECT_EQ(Beeps(), 0);
  {
    // The separator comes from the locale in force when the editor gets its mask, so the second
    // editor has to be created inside this scope.
    LocaleScope en("en-US");
    TdxInplaceMaskEdit* other = ShowMasked("!99/99/00;1;_");
    EXPECT_EQ(Raw(other), "__/__/__");
    Key(VK_HOME);
    Type("3/");
    EXPECT_EQ(SelStart(other), 3);
  }
}

TEST_F(DxMaskTypingTest, IncompleteTextStopsTheKeyAndPutsTheCaretOnTheGap) {
  TdxInplaceMaskEdit* edit = ShowMasked("(000) 000;0;_");
  Key(VK_HOME);
  Type("1234");
  // Down would leave the cell, so the text is validated first. The failure is recorded, the host
  // does not get the key, and the caret moves to index 7, the first blank of "(123) 4__".
  Key(VK_DOWN);
  ASSERT_EQ(exceptions_.size(), 1u);
  EXPECT_EQ(exceptions_[0], kDxMaskIncompleteText);
  EXPECT_EQ(Beeps(), 1);
  EXPECT_FALSE(HandedOver(VK_DOWN));
  EXPECT_EQ(Raw(edit), "(123) 4__");
  EXPECT_EQ(SelStart(edit), 7);
  EXPECT_TRUE(edit->Focused());
  // A direct call throws to its caller and adds nothing to exceptions_, which is why the count is
  // still 1 at the end.
  EXPECT_THROW(edit->ValidateEdit(), EDBEditError);
  // Escape abandons the change, and the key then goes on.
  Key(VK_ESCAPE);
  EXPECT_EQ(Raw(edit), "(___) ___");
  EXPECT_TRUE(HandedOver(VK_ESCAPE));
  // Escape has restored the text of entering, so nothing incomplete is left to hold the key back.
  Key(VK_DOWN);
  EXPECT_TRUE(HandedOver(VK_DOWN));
  EXPECT_EQ(exceptions_.size(), 1u);
}

TEST_F(DxMaskTypingTest, IgnoringBlanksAcceptsAPartlyFilledTextAsItIs) {
  TdxInplaceMaskEdit* edit = ShowOnNewHost<TdxInplaceMaskEdit>([](TdxInplaceMaskEdit* e) {
    e->SetEditMask(u"000;0;_");
    e->SetIgnoreMaskBlank(true);
  });
  Key(VK_HOME);
  Type("12");
  Key(VK_DOWN);
  EXPECT_TRUE(exceptions_.empty());
  EXPECT_TRUE(HandedOver(VK_DOWN));
  // The accepted text keeps its blank character: "12_", not "12".
  EXPECT_EQ(Editing(edit), "12_");
}

// The screen point of the left edge of a character of the editor's text, one pixel in.
POINT DxMaskCharPoint(TdxInplaceMaskEdit* Edit, int Index) {
  POINT p{};
  // The message fills the POINT whose address is passed in wParam, the form rich edit controls
  // use. The result is in client coordinates, while the mouse simulation needs a screen point.
  SendMessage(Edit->Handle(), EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&p), Index);
  p.x += 1;
  p.y += 3;
  return Edit->ClientToScreen(p);
}

TEST_F(DxMaskTypingTest, ClickPutsTheCaretOnACharacterAndDraggingSelectsARange) {
  TdxInplaceMaskEdit* edit = ShowMasked("(000) 000;1;_", "(123) 456");
  clock_->Advance(1000);
  // The click selects the single character at index 2, the "2", so typing "9" overwrites just that
  // digit.
  SimulateClick(TSimButton::Left, DxMaskCharPoint(edit, 2));
  Pump();
  int s = 0, e = 0;
  edit->GetSelectionRange(s, e);
  EXPECT_EQ(s, 2);
  EXPECT_EQ(e, 3);
  Type("9");
  EXPECT_EQ(Raw(edit), "(193) 456");

  clock_->Advance(1000);
  // Messages are pumped after each mouse step, so the press, the move and the release are handled
  // one by one as a drag.
  SimulateMouseDown(TSimButton::Left, DxMaskCharPoint(edit, 1));
  Pump();
  SimulateMouseMove(DxMaskCharPoint(edit, 3));
  Pump();
  SimulateMouseUp(TSimButton::Left, DxMaskCharPoint(edit, 3));
  Pump();
  edit->GetSelectionRange(s, e);
  EXPECT_EQ(s, 1);
  EXPECT_EQ(e, 3);
  // The selection 1..3 covers two digits: "7" takes the first place and the second becomes blank,
  // while the "3" does not shift left.
  Type("7");
  EXPECT_EQ(Raw(edit), "(7_3) 456");
  EXPECT_FALSE(HasLoneSurrogate(edit->GetEditText()));
}

}  // namespace
