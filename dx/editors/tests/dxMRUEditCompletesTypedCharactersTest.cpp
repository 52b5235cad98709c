// Characters a user types that are more than one code unit or more than one code point, and a
// Cyrillic letter in the other case, completed from the recent entries of an MRU editor: the tail
// is selected right after the whole typed character, and Backspace never leaves half a pair.
#include <gtest/gtest.h>

#include <string>

#include "dx/editors/dxMRUEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "dx/editors/tests/dxUserTextTestSupport.h"

namespace {

class DxMRUEditCompletionTest : public DxEditorsTest {
 protected:
  TdxInplaceMRUEdit* ShowMRU(std::initializer_list<const char*> Items) {
    return ShowOnNewHost<TdxInplaceMRUEdit>([&](TdxInplaceMRUEdit* e) {
      e->ImmediateDropDown = false;
      for (const char* item : Items) e->Items()->Add(Utf8ToString(item));
    });
  }
};

TEST_F(DxMRUEditCompletionTest, ATypedCharacterCompletesARecentEntryAndBackspaceKeepsPairsWhole) {
  const std::string emojiItem = std::string(kUserEmoji) + " smile";
  const std::string combinedItem = std::string(kUserCombined) + "ж";
  struct Case {
    const char* what;
    std::string typed;       // one user character
    std::string completed;   // the entry it completes to
    std::string backspaced;  // what a Backspace leaves once the tail is gone
  };
  const Case cases[] = {
      {"emoji", kUserEmoji, emojiItem, ""},
      // The text field's own Backspace takes a mark off its letter, as the platform's edit does.
      {"letter with a combining mark", kUserCombined, combinedItem, "е"},
      {"lower-case Cyrillic for an upper-case entry", "п", "Привет", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* edit = ShowMRU({"Привет", emojiItem.c_str(), combinedItem.c_str()});
    Type(c.typed.c_str());
    const int typed = static_cast<int>(Utf8ToString(c.typed).size());
    EXPECT_FALSE(HasLoneSurrogate(edit->Text()));
    EXPECT_EQ(StringToUtf8(edit->Text()).size(), c.completed.size());
    EXPECT_EQ(edit->GetSelectionStart(), typed);
    EXPECT_EQ(edit->GetSelectionStart() + edit->GetSelectionLength(),
              static_cast<int>(Utf8ToString(c.completed).size()));
    Key(VK_BACK);  // the completed tail
    EXPECT_EQ(static_cast<int>(edit->Text().size()), typed);
    Key(VK_BACK);
    EXPECT_EQ(StringToUtf8(edit->Text()), c.backspaced);
    FreeForm(GetParentForm(shownHost_));
  }
}

}  // namespace
