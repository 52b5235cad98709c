// Values typed into the filter control through the keyboard as a user types them: Cyrillic, an emoji
// and combining marks, the first of them opening the value editor, Backspace taking whole
// code points (a surrogate pair at once), and the value kept when the editor closes.
#include <string>

#include "cx/grid/tests/cxFilterControlFixture.h"

namespace {

struct TypingCase {
  const char* Name;
  const char16_t* Typed;
  int Backspaces;
  const char16_t* Then;
  const char16_t* Expected;
};

}  // namespace

class FilterControlTypedValuesTest : public FilterControlTest {
 protected:
  // A "Name equals" condition with its value focused and the control holding the keyboard.
  void FocusNewValue() {
    Link();
    Show();
    filter_->AddCondition(nullptr);
    filter_->SetFocusedPart(filter_->Rows(1), fhtValue, 0);
    filter_->SetFocus();
    Pump();
  }
  String StoredValue() { return VarToStr(Condition(1)->Values().at(0).Value); }
};

TEST_F(FilterControlTypedValuesTest, TypedTextOpensTheEditorAndBackspaceTakesWholeCodePoints) {
  const TypingCase cases[] = {
      {"cyrillic", u"Жёлудь", 2, u"", u"Жёлу"},
      {"emoji first", u"😀b", 0, u"", u"😀b"},
      {"emoji backspaced", u"a😀", 1, u"c", u"ac"},
      // The edit takes a code point back, as the system's edit does: the mark, not its letter.
      {"combining mark backspaced", u"xe\u0301", 1, u"y", u"xey"},
      {"combining marks kept", u"e\u0301\u0301", 0, u"", u"e\u0301\u0301"},
      {"skin tone backspaced", u"👍🏽", 1, u"!", u"👍!"},
  };
  FocusNewValue();
  for (const TypingCase& c : cases) {
    SCOPED_TRACE(c.Name);
    filter_->SetFocusedPart(filter_->Rows(1), fhtValue, 0);
    SimulateText(c.Typed);
    Pump();
    ASSERT_NE(nullptr, filter_->ValueEditor()) << "typing on a value opens its editor";
    for (int i = 0; i < c.Backspaces; ++i) Key(VK_BACK);
    SimulateText(c.Then);
    Pump();
    Key(VK_RETURN);
    EXPECT_EQ(nullptr, filter_->ValueEditor());
    EXPECT_EQ(String(c.Expected), StoredValue());
    EXPECT_EQ(String(c.Expected), Condition(1)->Values().at(0).ValueText);
  }
}

TEST_F(FilterControlTypedValuesTest, EscLeavesTheStoredValueAsItWas) {
  FocusNewValue();
  SimulateText(u"Ёж");
  Pump();
  Key(VK_RETURN);
  ASSERT_EQ(String(u"Ёж"), StoredValue());
  SimulateText(u"😀");
  Pump();
  ASSERT_NE(nullptr, filter_->ValueEditor());
  Key(VK_ESCAPE);
  EXPECT_EQ(nullptr, filter_->ValueEditor());
  EXPECT_EQ(String(u"Ёж"), StoredValue());
  EXPECT_EQ(femNone, filter_->EditingMode());
}

TEST_F(FilterControlTypedValuesTest, TheTypedValueReachesTheViewWhenApplied) {
  FocusNewValue();
  SimulateText(u"Зоя😀");
  Pump();
  Key(VK_RETURN);
  filter_->ApplyFilter();
  ASSERT_EQ(1, ViewFilter()->Root()->Count());
  auto* item = static_cast<TcxFilterCriteriaItem*>(ViewFilter()->Root()->Items(0));
  EXPECT_EQ(String(u"Зоя😀"), VarToStr(item->Value()));
  EXPECT_EQ(String(u"Зоя😀"), item->DisplayValue());
}
