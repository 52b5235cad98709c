// Typing into a lookup combo box one character that takes more than one code unit (an emoji, a letter
// with a combining mark) or that changes with the letter case (Cyrillic): the list filters to the
// records that begin with it, the text completes in the record's own case, and Backspace takes the
// whole character away again.
#include "cx/editors-ext/tests/cxLookupComboOnForm.h"
#include "cx/editors/tests/TypedCharsCheck.h"

namespace cx_lookup_combo_typed_character_test {

struct TypedCharacterCase {
  const char* name;
  String typed;  // what the user types: one character
  String shown;  // how the first matching record spells it
};

class CxLookupComboTypedCharacterTest : public CxLookupComboOnFormTest,
                                        public ::testing::WithParamInterface<TypedCharacterCase> {};

TEST_P(CxLookupComboTypedCharacterTest, FiltersCompletesAndBackspacesWholeCharacter) {
  const TypedCharacterCase& c = GetParam();
  const int n = static_cast<int>(c.shown.size());  // code units of the character
  // "Other" first, so that a search that ignores the typed character would land on it.
  MakeList({u"Other", c.shown + u"one", c.shown + u"two", u"x" + c.shown + u"end", u"Zed"});
  ShowCombo();

  SimulateText(c.typed);
  Pump();
  ASSERT_TRUE(combo->DroppedDown()) << "typing drops the list down";
  EXPECT_EQ(c.shown + u"one", combo->Text());
  EXPECT_EQ(n, combo->SelStart()) << "the completed tail is selected";
  EXPECT_EQ(3, combo->SelLength());
  EXPECT_EQ(2, ListRowCount()) << "the open list keeps the records that begin with the character";

  SimulateText(u"t");
  Pump();
  EXPECT_EQ(c.shown + u"two", combo->Text());
  EXPECT_EQ(1, ListRowCount());

  Key(VK_BACK);  // searches what was typed less its last character
  EXPECT_EQ(c.shown + u"one", combo->Text());
  EXPECT_EQ(n, combo->SelStart());
  EXPECT_EQ(2, ListRowCount());

  Key(VK_BACK);  // takes the typed character, all of it: nothing is left to search
  EXPECT_EQ(u"", combo->Text());
  EXPECT_EQ(5, ListRowCount()) << "an empty text shows every record again";

  // The character typed last, then taken back: the search goes back to what came before it.
  SimulateText(u"x" + c.typed);
  Pump();
  EXPECT_EQ(u"x" + c.shown + u"end", combo->Text());
  EXPECT_EQ(1 + n, combo->SelStart());
  Key(VK_BACK);
  EXPECT_EQ(u"x" + c.shown + u"end", combo->Text());
  EXPECT_EQ(1, combo->SelStart()) << "the caret stays before the whole character";
  EXPECT_EQ(n + 3, combo->SelLength());
  EXPECT_FALSE(HasStrayHalf(combo->Text()));

  Key(VK_ESCAPE);
  EXPECT_FALSE(combo->DroppedDown());
  Key(VK_ESCAPE);  // the typing is abandoned: back to the value at focus entry
  EXPECT_TRUE(VarIsNull(combo->EditValue()));
  EXPECT_EQ(u"", combo->Text());
}

INSTANTIATE_TEST_SUITE_P(
    OneCharacter, CxLookupComboTypedCharacterTest,
    ::testing::Values(TypedCharacterCase{"Emoji", u"\U0001F600", u"\U0001F600"},
                      TypedCharacterCase{"CombiningMark", u"e\u0301", u"e\u0301"},
                      TypedCharacterCase{"CyrillicInOtherCase", u"\u0436", u"\u0416"}),
    [](const ::testing::TestParamInfo<TypedCharacterCase>& info) { return std::string(info.param.name); });

// The same Cyrillic letter typed on the Russian layout reaches the edit as a key, not a packet.
TEST_F(CxLookupComboOnFormTest, CyrillicKeyOnRussianLayoutCompletesInRecordCase) {
  MakeList({u"Other", u"\u0416\u0443\u043A", u"\u0416\u0430\u0431\u0430"});
  ShowCombo();
  const HKL previous = ActivateKeyboardLayout(HKL_RUSSIAN, 0);
  Key(VK_OEM_1);  // Ж on the Russian layout, typed without Shift: ж
  ActivateKeyboardLayout(previous, 0);

  EXPECT_EQ(u"\u0416\u0443\u043A", combo->Text());
  EXPECT_EQ(1, combo->SelStart());
  EXPECT_EQ(2, ListRowCount());
  Key(VK_RETURN);
  EXPECT_EQ(Variant(2), combo->EditValue()) << "Enter takes the completed record";
}

}  // namespace cx_lookup_combo_typed_character_test
