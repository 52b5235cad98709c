// Characters of more than one UTF-16 unit typed into a filter control's value: the first one typed
// opens the value editor, the rest of the character follows it in, and Backspace takes it whole.
#include "cx/grid/tests/cxFilterControlTestUtil.h"

namespace {

class CxFilterControlTypedValueCharactersTest : public CxFilterControlOnOneConditionTest {
 protected:
  void SetUp() override {
    CxFilterControlOnOneConditionTest::SetUp();
    FocusTheValue();
  }
  TcxConditionViewInfo* Condition() { return static_cast<TcxConditionViewInfo*>(control_->Rows(1)); }
  String ValueText() { return Condition()->Values().at(0).ValueText; }
};

TEST_F(CxFilterControlTypedValueCharactersTest, ACharacterTypedOnAValueOpensTheEditorWithAllOfIt) {
  ASSERT_EQ(control_->FocusedPart(), fhtValue);
  struct Case {
    const char16_t* typed;
  } cases[] = {{kTypedEmoji}, {kTypedEWithDiaeresis}, {u"\u0436"}};
  for (const Case& c : cases) {
    SimulateText(String(c.typed) + u"z");
    Pump();
    ASSERT_NE(control_->ValueEditor(), nullptr) << StringToUtf8(c.typed);
    Key(VK_RETURN);
    EXPECT_EQ(control_->ValueEditor(), nullptr);
    EXPECT_EQ(ValueText(), String(c.typed) + u"z") << "the typed character replaces the value whole";
  }
}

TEST_F(CxFilterControlTypedValueCharactersTest, BackspaceInTheValueEditorTakesAnEmojiWhole) {
  for (const char16_t* typed : {kTypedEmoji, u"\u0436"}) {
    SimulateText(String(u"a") + typed);
    Pump();
    ASSERT_NE(control_->ValueEditor(), nullptr);
    Key(VK_BACK);
    Key(VK_RETURN);
    EXPECT_EQ(ValueText(), u"a") << StringToUtf8(typed);
  }
}

}  // namespace
