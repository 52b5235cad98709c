// Typed search in a lookup combo box takes whole characters: an emoji, a letter with a combining
// mark and a Cyrillic letter are one character each when typed, completed, Backspaced and Deleted,
// in the shown text, in the open list's incremental filter and in the key taken.

#include <gtest/gtest.h>

#include "cx/editors-ext/tests/cxLookupComboOverNamesFixture.h"
#include "cx/editors/tests/TypedCharsCheck.h"

namespace {

struct WholeCharacterCase {
  const char* what;
  TcxEditDropDownListStyle style;
  const char16_t* keys;  // u'\b' Backspace, u'\x7f' Delete
  const char16_t* shown;
  int typedPart;  // SelStart: the units the user typed (or kept), the rest selected
  int listRows;   // records the open list shows
  Variant key;    // the edit value once Enter took the text and the focus left
};

class LookupComboTypedWholeCharacters : public LookupComboOverNamesTest,
                                        public testing::WithParamInterface<WholeCharacterCase> {};

// ID:  1      2 (ё decomposed)  3            4                5 (é decomposed)  6        7
const std::initializer_list<const char16_t*> kNames = {u"Ель",     u"Е\u0308лка",  u"\U0001F600 smile",
                                                       u"\U0001F600\U0001F60E pair", u"e\u0301clair",
                                                       u"eagle",   u"Омск"};

TEST_P(LookupComboTypedWholeCharacters, ShowsFiltersAndTakesWholeCharacters) {
  const WholeCharacterCase& c = GetParam();
  ShowOver(kNames);
  combo_->Properties()->SetDropDownListStyle(c.style);
  Settle();

  Perform(c.keys);

  const String shown = combo_->Text();
  EXPECT_EQ(StringToUtf8(shown), StringToUtf8(c.shown));
  EXPECT_FALSE(HasStrayHalf(shown));
  EXPECT_EQ(combo_->SelStart(), c.typedPart);
  EXPECT_EQ(combo_->SelStart() + combo_->SelLength(), static_cast<int>(shown.size()));
  ASSERT_TRUE(combo_->DroppedDown());
  EXPECT_EQ(List()->DataController()->GetRowCount(), c.listRows);

  Key(VK_RETURN);
  Settle();
  EXPECT_FALSE(combo_->DroppedDown());
  ClickElsewhere();
  EXPECT_EQ(combo_->EditValue(), c.key);
  EXPECT_FALSE(HasStrayHalf(combo_->Text()));
}

const WholeCharacterCase kWholeCharacterCases[] = {
    {"precomposed yo finds the decomposed one", lsEditFixedList, u"ё", u"Е\u0308лка", 2, 1, 2},
    // A letter typed before its mark still finds the records that carry one, in the list.
    {"plain Cyrillic e: the e with diaeresis stays listed", lsEditFixedList, u"е", u"Ель", 1, 2, 1},
    {"two Cyrillic letters", lsEditFixedList, u"ел", u"Ель", 2, 1, 1},
    {"upper-case Cyrillic in the record's case", lsEditFixedList, u"ОМ", u"Омск", 2, 1, 7},
    {"combining diaeresis typed after e", lsEditFixedList, u"е\u0308", u"Е\u0308лка", 2, 1, 2},
    {"emoji", lsEditFixedList, u"\U0001F600", u"\U0001F600 smile", 2, 2, 3},
    {"two emoji", lsEditFixedList, u"\U0001F600\U0001F60E", u"\U0001F600\U0001F60E pair", 4, 1, 4},
    {"Backspace drops the second emoji whole", lsEditFixedList, u"\U0001F600\U0001F60E\b",
     u"\U0001F600 smile", 2, 2, 3},
    {"Latin e and a", lsEditFixedList, u"ea", u"eagle", 2, 1, 6},
    {"precomposed e acute", lsEditFixedList, u"\u00e9", u"e\u0301clair", 2, 1, 5},
    {"combining acute typed over the completion", lsEditFixedList, u"e\u0301", u"e\u0301clair", 2, 1, 5},
    {"free text: Delete takes the completed tail", lsEditList, u"\U0001F600\x7f", u"\U0001F600", 2, 2, Null()},
    {"free text: Backspace after Delete erases the emoji whole", lsEditList, u"\U0001F600\x7f\b", u"", 0, 7,
     Null()},
};

INSTANTIATE_TEST_SUITE_P(Cases, LookupComboTypedWholeCharacters, testing::ValuesIn(kWholeCharacterCases),
                         [](const testing::TestParamInfo<WholeCharacterCase>& info) {
                           return "Case" + std::to_string(info.index);
                         });

}  // namespace
