// Typing into masked edits as a user does, key by key through the message loop: what text each
// script leaves and how many characters were refused with a beep.
#include <string>
#include <vector>

#include "cx/editors/cxMaskEdit.h"
#include "cx/editors/tests/cxEditTestUtil.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/win/Shell.h"

namespace {

// Script keys besides the characters typed.
constexpr char16_t kMaskScriptHome = u'\x01';
// The key codes lie below the printable characters, so they cannot be mistaken for text in a
// script.
constexpr char16_t kMaskScriptLeft = u'\x02';
constexpr char16_t kMaskScriptDelete = u'\x03';
constexpr char16_t kMaskScriptEnd = u'\x04';
constexpr char16_t kMaskScriptBackspace = u'\b';

struct MaskScriptCase {
  const char* name;
  TcxEditMaskKind kind;
  std::u16string mask;
  std::u16string script;
  std::u16string text;  // '/' stands for the date separator
  // Counted from after the edit gets the focus up to the last script key.
  int beeps;
};

class CxMaskEditTypingScriptTest : public CxControlsTest {
 protected:
  void SetUp() override {
    CxControlsTest::SetUp();
    form = MakeForm(100, 100, 300, 200);
    // Takes the focus away from the edit under test before that edit is deleted.
    sink = Add<TcxMaskEdit>(form, 20, 120, 120, 21);
    form->Show();
    Pump();
  }
  // Each case gets an edit of its own, so no text, mask or caret carries over. The kind is set
  // before the mask, because switching between the standard and the expression kinds drops a mask
  // already there.
  void Run(const MaskScriptCase& c) {
    SCOPED_TRACE(c.name);
    auto* edit = Add<TcxMaskEdit>(form, 20, 20, 160, 21);
    edit->ActiveProperties()->SetBeepOnError(true);
    edit->ActiveProperties()->SetMaskKind(c.kind);
    edit->ActiveProperties()->SetEditMask(String(c.mask));
    edit->SetFocus();
    Pump();
    // Taken after the focus change, so a beep on entering would not count.
    const int beepsBefore = MessageBeepCount();
    // Goes unit by unit; a character outside the basic plane would be sent as two separate halves,
    // so scripts must not contain one.
    for (char16_t k : c.script) {
      switch (k) {
        case kMaskScriptHome: Key(VK_HOME); break;
        case kMaskScriptLeft: Key(VK_LEFT); break;
        case kMaskScriptDelete: Key(VK_DELETE); break;
        case kMaskScriptEnd: Key(VK_END); break;
        case kMaskScriptBackspace: Key(VK_BACK); break;
        default:
          SimulateText(String(std::u16string(1, k)));
          Pump();
      }
    }
    // A copy, since the case is const. With "." as the separator, "12/" is compared as "12.";
    // every slash is replaced, so an expected text cannot ask for a literal one.
    std::u16string expected = c.text;
    for (char16_t& ch : expected)
      if (ch == u'/') ch = FormatSettings().DateSeparator;
    EXPECT_EQ(edit->Text(), String(expected));
    // Compared before Esc and the focus change, which keeps any beep of theirs out of the count.
    EXPECT_EQ(MessageBeepCount() - beepsBefore, c.beeps);
    // Esc gives up the typed text, so leaving validates nothing.
    Key(VK_ESCAPE);
    // The pump lets the edit handle losing the focus while it still exists; only then is it
    // deleted.
    sink->SetFocus();
    Pump();
    delete edit;
    Pump();
  }

  TForm* form = nullptr;
  TcxMaskEdit* sink = nullptr;
};

TEST_F(CxMaskEditTypingScriptTest, RegularExpressionMasksTakeOnlyWhatStillFits) {
  // Some scripts are split into two literals because a hex escape takes every hex digit after it:
  // "\x01" directly followed by 9 would be one character. In the cut-off row, "b" typed before
  // "a1" fits [a-z], but "ba1" does not fit the mask, so the old text goes without a beep. "5" in
  // the same place cannot start the text and is refused instead.
  const std::vector<MaskScriptCase> cases = {
      {"a letter in a number is refused", emkRegExpr, u"\\d+", u"12a3", u"123", 1},
      {"a digit typed at the start", emkRegExpr, u"\\d+", u"12a3\x01" u"9", u"9123", 1},
      {"the tail that no longer fits is cut off", emkRegExpr, u"[a-z]\\d", u"a1\x01" u"b", u"b", 0},
      {"a character that cannot start the text is refused", emkRegExpr, u"[a-z]\\d", u"a1\x01" u"5", u"a1", 1},
      {"a character that breaks the text behind it is refused", emkRegExpr, u"ab|cd", u"ab\x02x", u"ab", 1},
      {"forced separators are filled in", emkRegExprEx, u"\\d\\d/\\d\\d", u"12", u"12/", 0},
      {"backspace takes the separator with the digit", emkRegExprEx, u"\\d\\d/\\d\\d", u"12\b", u"1", 0},
      {"a forced start stays", emkRegExprEx, u"\\(\\d\\d\\d\\)", u"\b", u"(", 1},
      {"backspace behind the forced start", emkRegExprEx, u"\\(\\d\\d\\d\\)", u"\x04\b", u"(", 1},
      {"a forced start is not deleted", emkRegExprEx, u"\\(\\d\\d\\d\\)", u"\x01\x03", u"(", 1},
      {"the forced end follows the last digit", emkRegExprEx, u"\\(\\d\\d\\d\\)", u"123", u"(123)", 0},
  };
  // Run checks with EXPECT only, so a failing case is reported under its name and the rest still
  // run.
  for (const MaskScriptCase& c : cases) Run(c);
}

TEST_F(CxMaskEditTypingScriptTest, StandardMasksOverwriteAndSkipLiterals) {
  // No Home is needed first: the focus already puts the caret on the first blank, so "1" lands at
  // 1. In the last row End leaves the caret behind both places, and the "5" is lost without a
  // beep.
  const std::vector<MaskScriptCase> cases = {
      {"digits fill the blanks after the literal", emkStandard, u"(999)000", u"1", u"(1__)___", 0},
      {"a letter in a digit position is refused", emkStandard, u"(999)000", u"1x", u"(1__)___", 1},
      {"typing on through the literal", emkStandard, u"(999)000", u"12345", u"(123)45_", 0},
      {"backspace blanks the digit before the caret", emkStandard, u"(999)000", u"12\b", u"(1__)___", 0},
      {"case control", emkStandard, u">LL", u"ab", u"AB", 0},
      {"end then typing overwrites nothing past the end", emkStandard, u"00", u"\x04" u"5", u"__", 0},
  };
  for (const MaskScriptCase& c : cases) Run(c);
}

}  // namespace
