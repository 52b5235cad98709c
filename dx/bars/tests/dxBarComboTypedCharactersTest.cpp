// The open list of a combo follows typed text made of characters beyond plain Latin letters: an
// accented capital is the same string ignoring case, and an emoji is one character, so an emoji
// that no string begins with matches nothing (not the strings that share its first code unit), as
// a plain letter matches nothing of a string whose first letter carries a combining mark.
#include <gtest/gtest.h>

#include "dx/bars/dxBarCombo.h"
#include "dx/bars/dxBarComboControl.h"
#include "dx/bars/dxBarDropDownListBox.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"

namespace combo_typed_characters {

struct TCase {
  const char* name;
  const char16_t* strings;
  const char16_t* typed;
  int shown;     // the string the control takes as the typed one's (-1 none)
  int selected;  // the list's selection (-1 none)
};

class DxBarComboTypedCharactersTest : public DxBarUiTest, public testing::WithParamInterface<TCase> {};

TEST_P(DxBarComboTypedCharactersTest, TheOpenListFollowsTheTypedCharacters) {
  const TCase& c = GetParam();
  TdxBar* bar = MakeFloatingBar(200, 300, {});
  auto* combo = new TdxBarCombo(form);
  combo->SetCategory(0);
  combo->Items()->SetText(c.strings);
  bar->ItemLinks()->Add()->SetItem(combo);
  Pump();
  const RECT r = ScreenRectOf(bar->ItemLinks()->Items(0));
  ClickAt(POINT{r.left + 15, (r.top + r.bottom) / 2});
  Key(VK_F4);
  auto* control = dynamic_cast<TdxBarComboControl*>(bar->ItemLinks()->Items(0)->Control());
  ASSERT_NE(nullptr, control);
  ASSERT_TRUE(control->DroppedDown());
  Type(c.typed);
  EXPECT_EQ(c.shown, control->CurItemIndex());
  EXPECT_EQ(c.selected, combo->ListBox()->ItemIndex());
  Key(VK_ESCAPE);
  Key(VK_ESCAPE);
  Key(VK_ESCAPE);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DxBarComboTypedCharactersTest,
    testing::Values(TCase{"AccentedCapital", u"Eagle\n\u00C9clair\nZed", u"\u00E9clair", 1, 1},
                    TCase{"EmojiWhole", u"\U0001F600 smile\n\U0001F63A cat", u"\U0001F63A cat", 1, 1},
                    TCase{"EmojiNoStringBeginsWith", u"\U0001F600 smile\n\U0001F63A cat", u"\U0001F60E", -1, -1},
                    TCase{"BaseLetterWithoutTheMark", u"e\u0301clair\nzed", u"ex", -1, -1}),
    [](const testing::TestParamInfo<TCase>& I) { return I.param.name; });

}  // namespace combo_typed_characters
