// The mask editor as a user types into it: each kind of mask position, literals placed and jumped,
// case directives, the text a host reads back, the refusal of an incomplete text (and what the
// host's closing does instead), Backspace, Ctrl+A, a paste, characters outside the basic plane and
// the locale's separators.
#include "dx/editors/dxMaskEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "dx/editors/tests/dxUserTextTestSupport.h"
#include "platform/forms/Clipboard.h"
#include "platform/rtl/tests/LocaleTestSupport.h"
#include "platform/win/Input.h"

namespace {

const char* const kDxMaskIncompleteText = "Invalid input value.  Use escape key to abandon changes";

class DxMaskTypingTest : public DxEditorsTest {
 protected:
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
  bool HandedOver(WORD Key) const {
    const auto& keys = shownHost_->KeysHandedOver;
    return std::find(keys.begin(), keys.end(), Key) != keys.end();
  }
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
  EXPECT_EQ(SelStart(edit), 3);
  EXPECT_EQ(Beeps(), 0);
  {
    LocaleScope en("en-US");
    TdxInplaceMaskEdit* other = ShowMasked("!99/99/00;1;_");
    EXPECT_EQ(Raw(other), "__/__/__");
    Key(VK_HOME);
    Type("3/");
    EXPECT_EQ(SelStart(other), 3);
  }
}

TEST_F(DxMaskTypingTest, NothingTypedIsAnEmptyValueNotABlankMask) {
  TdxInplaceMaskEdit* edit = ShowMasked("(000) 000;1;_");
  EXPECT_EQ(Raw(edit), "(___) ___");
  EXPECT_EQ(Editing(edit), "");
  Key(VK_HOME);
  Type("1");
  EXPECT_EQ(Editing(edit), "(1  )    ");
}

TEST_F(DxMaskTypingTest, IncompleteTextStopsTheKeyAndPutsTheCaretOnTheGap) {
  TdxInplaceMaskEdit* edit = ShowMasked("(000) 000;0;_");
  Key(VK_HOME);
  Type("1234");
  Key(VK_DOWN);
  ASSERT_EQ(exceptions_.size(), 1u);
  EXPECT_EQ(exceptions_[0], kDxMaskIncompleteText);
  EXPECT_EQ(Beeps(), 1);
  EXPECT_FALSE(HandedOver(VK_DOWN));
  EXPECT_EQ(Raw(edit), "(123) 4__");
  EXPECT_EQ(SelStart(edit), 7);
  EXPECT_TRUE(edit->Focused());
  EXPECT_THROW(edit->ValidateEdit(), EDBEditError);
  // Escape abandons the change, and the key then goes on.
  Key(VK_ESCAPE);
  EXPECT_EQ(Raw(edit), "(___) ___");
  EXPECT_TRUE(HandedOver(VK_ESCAPE));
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
  EXPECT_EQ(Editing(edit), "12_");
}

TEST_F(DxMaskTypingTest, HostClosingTheEditorPutsThePreviousTextBackInsteadOfRefusing) {
  TdxInplaceMaskEdit* edit = ShowMasked("000;0;_", "789");
  Key(VK_HOME);
  Key(VK_DELETE);
  ASSERT_EQ(Raw(edit), "_89");
  edit->SetHiding(true);
  EXPECT_NO_THROW(edit->ValidateEdit());
  EXPECT_EQ(Raw(edit), "789");
  EXPECT_EQ(Beeps(), 0);
}

TEST_F(DxMaskTypingTest, BackspaceAtTheFirstInputPositionDoesNothing) {
  TdxInplaceMaskEdit* edit = ShowMasked("(000);1;_", "(123)");
  Key(VK_HOME);
  Key(VK_BACK);
  EXPECT_EQ(Raw(edit), "(123)");
  EXPECT_FALSE(edit->GetModified());
  // Elsewhere it blanks the position before the caret and stays there.
  Key(VK_END);
  Key(VK_BACK);
  EXPECT_EQ(Raw(edit), "(12_)");
  Key(VK_BACK);
  EXPECT_EQ(Raw(edit), "(1__)");
  Type("9");
  EXPECT_EQ(Raw(edit), "(19_)");
}

TEST_F(DxMaskTypingTest, CtrlASelectsAllAndTypesNothing) {
  TdxInplaceMaskEdit* edit = ShowMasked("cccc;0;_", "ab");
  Key(VK_END);
  Key('A', 2);
  int s = 0, e = 0;
  edit->GetSelectionRange(s, e);
  EXPECT_EQ(s, 0);
  EXPECT_EQ(e, 4);
  EXPECT_EQ(Raw(edit), "ab__");
  EXPECT_FALSE(edit->GetModified());
}

TEST_F(DxMaskTypingTest, PasteTestsEachCharacterAndValidatesAtOnce) {
  TdxInplaceMaskEdit* edit = ShowMasked("000;0;_");
  Clipboard()->SetAsText(u"1a3");
  Key(VK_HOME);
  Key('V', 2);
  EXPECT_EQ(Raw(edit), "1_3");
  EXPECT_TRUE(edit->GetModified());
  ASSERT_EQ(exceptions_.size(), 1u);
  EXPECT_EQ(exceptions_[0], kDxMaskIncompleteText);
  // A fitting paste is taken whole and raises nothing.
  Clipboard()->SetAsText(u"456");
  Key('A', 2);
  Key(VK_INSERT, 1);
  EXPECT_EQ(Raw(edit), "456");
  EXPECT_EQ(exceptions_.size(), 1u);
}

TEST_F(DxMaskTypingTest, CharactersOutsideTheBasicPlaneAreNeverCutInTwo) {
  TdxInplaceMaskEdit* edit = ShowMasked("cccc;0;_");
  Key(VK_HOME);
  Type("a");
  Type(kUserEmoji);
  EXPECT_FALSE(HasLoneSurrogate(edit->GetEditText()));
  EXPECT_EQ(edit->GetEditText().size(), 4u);
  Key(VK_END);
  Key(VK_LEFT);
  Type(kUserEmoji);  // one position left: no room for the pair
  EXPECT_FALSE(HasLoneSurrogate(edit->GetEditText()));
  EXPECT_EQ(edit->GetEditText().size(), 4u);
  Key(VK_END);
  Key(VK_BACK);
  Key(VK_BACK);
  EXPECT_FALSE(HasLoneSurrogate(edit->GetEditText()));
  EXPECT_EQ(edit->GetEditText().size(), 4u);
}

// The screen point of the left edge of a character of the editor's text, one pixel in.
POINT DxMaskCharPoint(TdxInplaceMaskEdit* Edit, int Index) {
  POINT p{};
  SendMessage(Edit->Handle(), EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&p), Index);
  p.x += 1;
  p.y += 3;
  return Edit->ClientToScreen(p);
}

TEST_F(DxMaskTypingTest, ClickPutsTheCaretOnACharacterAndDraggingSelectsARange) {
  TdxInplaceMaskEdit* edit = ShowMasked("(000) 000;1;_", "(123) 456");
  clock_->Advance(1000);
  SimulateClick(TSimButton::Left, DxMaskCharPoint(edit, 2));
  Pump();
  int s = 0, e = 0;
  edit->GetSelectionRange(s, e);
  EXPECT_EQ(s, 2);
  EXPECT_EQ(e, 3);
  Type("9");
  EXPECT_EQ(Raw(edit), "(193) 456");

  clock_->Advance(1000);
  SimulateMouseDown(TSimButton::Left, DxMaskCharPoint(edit, 1));
  Pump();
  SimulateMouseMove(DxMaskCharPoint(edit, 3));
  Pump();
  SimulateMouseUp(TSimButton::Left, DxMaskCharPoint(edit, 3));
  Pump();
  edit->GetSelectionRange(s, e);
  EXPECT_EQ(s, 1);
  EXPECT_EQ(e, 3);
  Type("7");
  EXPECT_EQ(Raw(edit), "(7_3) 456");
  EXPECT_FALSE(HasLoneSurrogate(edit->GetEditText()));
}

TEST_F(DxMaskTypingTest, MaskSetOnAShownEditorReformatsItsTextAndLimitsIt) {
  TdxInplaceMaskEdit* edit = ShowMasked("", "12345");
  EXPECT_FALSE(edit->IsMasked());
  edit->SetEditMask(u"000-00;0;_");
  Pump();
  EXPECT_TRUE(edit->IsMasked());
  EXPECT_EQ(Raw(edit), "123-45");
  EXPECT_EQ(edit->MaxLength(), 6);
  Key(VK_HOME);
  Type("9");
  EXPECT_EQ(Raw(edit), "923-45");
  // Without the mask again it is a plain text editor: free length, no literals.
  edit->SetEditMask(u"");
  Pump();
  EXPECT_FALSE(edit->IsMasked());
  EXPECT_EQ(edit->MaxLength(), 0);
  Key(VK_END);
  Type("abcdefgh");
  EXPECT_EQ(Raw(edit).substr(Raw(edit).size() - 8), "abcdefgh");
}

}  // namespace
