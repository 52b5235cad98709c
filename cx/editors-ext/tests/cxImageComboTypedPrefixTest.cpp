// The image combo box's typed search over its descriptions, with the list closed and open: characters
// extend a searched prefix and Backspace shortens it, a character of several code units (an emoji, a
// letter with a combining mark) or of another letter case (Cyrillic) counting as one.
#include "cx/editors-ext/cxImageComboBox.h"
#include "cx/editors/tests/TypedCharsCheck.h"
#include "cx/editors/tests/cxPlacedEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"

namespace cx_image_combo_typed_prefix_test {

struct ImageComboPrefixCase {
  const char* name;
  String typed;  // one character
  String shown;  // how the descriptions spell it
};

class CxImageComboTypedPrefixTest : public CxControlsTest,
                                    public ::testing::WithParamInterface<ImageComboPrefixCase> {};

TEST_P(CxImageComboTypedPrefixTest, PrefixGrowsAndShrinksByWholeCharacters) {
  const ImageComboPrefixCase& c = GetParam();
  const int n = static_cast<int>(c.shown.size());
  TForm* form = MakeForm();
  auto* combo = PlacedEdit<TcxImageComboBox>(form);
  TcxImageComboBoxItems* items = combo->Properties()->Items();
  items->Add(u"Other", 1, -1);
  items->Add(c.shown + u"one", 2, -1);
  items->Add(c.shown + u"two", 3, -1);
  items->Add(u"x" + c.shown + u"end", 4, -1);
  ShowFocused(form, combo);

  SimulateText(c.typed + u"t");
  Pump();
  EXPECT_EQ(Variant(3), combo->EditValue());
  EXPECT_EQ(c.shown + u"two", combo->Text());

  Key(VK_BACK);  // the prefix is the character alone again
  EXPECT_EQ(Variant(2), combo->EditValue());
  EXPECT_EQ(n, combo->SelStart());
  EXPECT_EQ(3, combo->SelLength());

  Key(VK_ESCAPE);
  combo->SetEditValue(1);
  Pump();
  SimulateText(u"x" + c.typed);
  Pump();
  EXPECT_EQ(Variant(4), combo->EditValue());
  EXPECT_EQ(1 + n, combo->SelStart());
  Key(VK_BACK);  // the prefix loses the whole character, not a part of it
  EXPECT_EQ(Variant(4), combo->EditValue());
  EXPECT_EQ(1, combo->SelStart());
  EXPECT_EQ(n + 3, combo->SelLength());
  EXPECT_FALSE(HasStrayHalf(combo->Text()));
}

TEST_P(CxImageComboTypedPrefixTest, OpenListFollowsThePrefixAndEnterTakesItsRow) {
  const ImageComboPrefixCase& c = GetParam();
  TForm* form = MakeForm();
  auto* combo = PlacedEdit<TcxImageComboBox>(form);
  TcxImageComboBoxItems* items = combo->Properties()->Items();
  items->Add(u"Other", 1, -1);
  items->Add(c.shown + u"one", 2, -1);
  items->Add(c.shown + u"two", 3, -1);
  combo->SetEditValue(1);
  ShowFocused(form, combo);
  Key(VK_DOWN, 4);
  ASSERT_TRUE(combo->DroppedDown());
  TcxComboBoxListBox* list = combo->ComboListBox();
  ASSERT_NE(nullptr, list);

  SimulateText(c.typed + u"t");
  Pump();
  EXPECT_TRUE(combo->DroppedDown());
  EXPECT_EQ(2, list->ItemIndex()) << "the list shows the row the prefix found";
  Key(VK_BACK);
  EXPECT_EQ(1, list->ItemIndex());
  Key(VK_RETURN);
  EXPECT_FALSE(combo->DroppedDown());
  EXPECT_EQ(Variant(2), combo->EditValue());
  EXPECT_EQ(c.shown + u"one", combo->Text());
}

INSTANTIATE_TEST_SUITE_P(
    OneCharacter, CxImageComboTypedPrefixTest,
    ::testing::Values(ImageComboPrefixCase{"Emoji", u"\U0001F600", u"\U0001F600"},
                      ImageComboPrefixCase{"CombiningMark", u"e\u0301", u"e\u0301"},
                      ImageComboPrefixCase{"CyrillicInOtherCase", u"\u0436", u"\u0416"}),
    [](const ::testing::TestParamInfo<ImageComboPrefixCase>& info) { return std::string(info.param.name); });

}  // namespace cx_image_combo_typed_prefix_test
