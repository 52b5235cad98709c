// Completion in a combo box whose typed text must be an item, over items that begin with a
// character of two code units or a letter with a combining mark: typing goes on after such a
// character, and Backspace takes the letter and its mark together, never half of either.
#include <gtest/gtest.h>

#include "cx/editors/cxComboBox.h"
#include "cx/editors/tests/TypedCharsCheck.h"
#include "cx/editors/tests/cxPlacedEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"

namespace combo_completion_composed {

class ComboBoxCompletionOfComposedChars : public CxControlsTest {};

TEST_F(ComboBoxCompletionOfComposedChars, TypingGoesOnAfterAnEmojiAndBackspaceTakesAMarkedLetterWhole) {
  TForm* form = MakeForm();
  auto* combo = PlacedEdit<TcxComboBox>(form);
  combo->ActiveProperties()->SetDropDownListStyle(lsEditFixedList);
  for (const char16_t* item : {u"ecole", u"e\u0301cole", u"\U0001F600 smile", u"\U0001F600 frown"})
    combo->ActiveProperties()->Items()->Add(item);
  ShowFocused(form, combo);

  SimulateText(u"\U0001F600");
  Pump();
  EXPECT_EQ(combo->Text(), u"\U0001F600 smile");
  SimulateText(u" f");
  Pump();
  EXPECT_EQ(combo->Text(), u"\U0001F600 frown");
  EXPECT_EQ(combo->ItemIndex(), 3);

  Key(VK_ESCAPE);
  combo->SelectAll();
  SimulateText(u"e\u0301");
  Pump();
  EXPECT_EQ(combo->Text(), u"e\u0301cole");
  EXPECT_EQ(combo->ItemIndex(), 1);
  Key(VK_BACK);
  EXPECT_FALSE(HasStrayHalf(combo->Text()));
  EXPECT_EQ(combo->Text().substr(0, combo->SelStart()), u"");
}

}  // namespace combo_completion_composed
