// Completion in an MRU edit typed with characters of more than one UTF-16 unit: an emoji (a
// surrogate pair), a letter with a combining mark, Cyrillic in the other letter case. The completed
// tail is selected from the end of what was typed, a Backspace takes a whole character, and what
// the edit adds to its list on leaving is the whole text.
#include <vector>

#include "cx/editors-ext/cxMRUEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/forms/StdCtrls.h"
#include "platform/rtl/TextChars.h"
#include "platform/win/Input.h"

namespace {

class CxMRUEditTypedCharactersTest : public CxControlsTest {
 protected:
  // A fresh focused MRU edit whose list is AItems, newest first.
  void MakeEdit(const std::vector<String>& AItems) {
    form_ = MakeForm();
    edit_ = Add<TcxMRUEdit>(form_, 10, 10, 160, 21);
    edit_->ActiveProperties()->SetImmediateDropDown(false);
    for (const String& item : AItems) edit_->ActiveProperties()->LookupItems()->Add(item);
    other_ = Add<TEdit>(form_, 10, 100, 100, 21);
    form_->Show();
    Pump();
    edit_->SetFocus();
    Pump();
  }
  void Drop(TForm* AForm) {
    delete AForm;
    Forget(AForm);
    Pump();
  }
  // Each character of AKeys typed on its own; '\b' is the Backspace key.
  static void Type(const String& AKeys) {
    for (size_t i = 0; i < AKeys.size(); ++i) {
      if (AKeys[i] == u'\b') {
        Key(VK_BACK);
        continue;
      }
      size_t n = 1;
      if (IsPairFirstHalf(AKeys[i]) && i + 1 < AKeys.size()) n = 2;
      SimulateText(AKeys.substr(i, n));
      Pump();
      i += n - 1;
    }
  }
  std::vector<String> List() const {
    TStrings* items = edit_->ActiveProperties()->LookupItems();
    std::vector<String> result;
    for (int i = 0; i < items->Count(); ++i) result.push_back(items->Strings(i));
    return result;
  }

  TForm* form_ = nullptr;
  TcxMRUEdit* edit_ = nullptr;
  TEdit* other_ = nullptr;
};

struct TCompletionCase {
  const char16_t* typed;
  const char16_t* text;
  int selStart;
  int selLength;
};

TEST_F(CxMRUEditTypedCharactersTest, CompletionSelectsFromTheEndOfWhatWasTypedAndNeverCutsACharacter) {
  const std::vector<String> items = {u"Жук", u"x😀ab", u"e\u0301te", u"ёлка", u"ßa"};
  const TCompletionCase cases[] = {
      {u"ж", u"Жук", 1, 2},
      {u"жУ", u"Жук", 2, 1},
      {u"жУ\b", u"Жук", 1, 2},
      {u"x", u"x😀ab", 1, 4},
      {u"x😀", u"x😀ab", 3, 2},
      {u"x😀\b", u"x😀ab", 1, 4},
      {u"x😀a\b\b", u"x😀ab", 1, 4},
      // The letter comes before its mark: the tail is selected from right after the letter.
      {u"e", u"e\u0301te", 1, 3},
      {u"e\u0301", u"e\u0301te", 2, 2},
      {u"e\u0301t\b", u"e\u0301te", 2, 2},
      // The decomposed spelling typed finds the precomposed item and shows the item's own letters.
      {u"е\u0308", u"ёлка", 1, 3},
      {u"ЁЛ", u"ёлка", 2, 2},
      {u"ß", u"ßa", 1, 1},
  };
  for (const TCompletionCase& c : cases) {
    SCOPED_TRACE(StringToUtf8(c.typed));
    MakeEdit(items);
    Type(c.typed);
    EXPECT_EQ(StringToUtf8(edit_->Text()), StringToUtf8(c.text));
    EXPECT_EQ(edit_->SelStart(), c.selStart);
    EXPECT_EQ(edit_->SelLength(), c.selLength);
    Drop(form_);
  }
}

TEST_F(CxMRUEditTypedCharactersTest, BackspaceAfterTheOnlyTypedCharacterLeavesNoPartOfIt) {
  // Typed e then the mark: Backspace takes the whole letter; typed the emoji alone: the whole pair.
  for (const char16_t* typed : {u"e\u0301\b", u"😀\b", u"ж\b"}) {
    SCOPED_TRACE(StringToUtf8(typed));
    MakeEdit({u"e\u0301te", u"😀ab", u"жук"});
    Type(typed);
    const String text = edit_->Text();
    EXPECT_EQ(StringToUtf8(text), "");
    EXPECT_EQ(edit_->SelLength(), 0);
    Drop(form_);
  }
}

TEST_F(CxMRUEditTypedCharactersTest, LeavingTheEditPutsTheWholeTypedTextOnTopOfTheList) {
  MakeEdit({u"old", u"x😀ab"});
  Type(u"new😀ё");
  Key(VK_TAB);
  ASSERT_TRUE(other_->Focused());
  EXPECT_EQ(List(), (std::vector<String>{u"new😀ё", u"old", u"x😀ab"}));

  // A completed known text moves up with its own letters.
  edit_->SetFocus();
  Pump();
  Key('A', 2);
  Type(u"X😀");
  Key(VK_END);
  Key(VK_TAB);
  EXPECT_EQ(List(), (std::vector<String>{u"x😀ab", u"new😀ё", u"old"}));
}

}  // namespace
