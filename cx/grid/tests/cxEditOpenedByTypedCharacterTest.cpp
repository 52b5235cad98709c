// A character typed on a focused cell opens its editor and is typed into it: a character of two
// units (an emoji) or with a combining mark arrives whole, and Backspace takes it whole.
#include <gtest/gtest.h>

#include "cx/editors/cxMemo.h"
#include "cx/editors/cxTextEdit.h"
#include "cx/editors/tests/TypedCharsCheck.h"
#include "cx/grid/tests/cxGridControllerTestUtil.h"

// Runs each case in the SURNAME cell of record 1 with no editor open at the start, so the typed
// text itself has to open one. The table switches the column between text and memo properties, and
// OpenEditor casts to the base class that both editors share, giving null when nothing is open or
// the editor is of another kind.
class CxEditOpenedByTypedCharacterTest : public CxGridControllerTest {
 protected:
  void SetUp() override {
    CxGridControllerTest::SetUp();
    Controller()->SetFocusedItem(Column(u"SURNAME"));
    Controller()->FocusRecord(1);
    Pump();
  }
  TcxCustomTextEdit* OpenEditor() { return dynamic_cast<TcxCustomTextEdit*>(Editing()->Edit()); }
};

TEST_F(CxEditOpenedByTypedCharacterTest, TypedCharacterOfSeveralUnitsOpensTheEditorWhole) {
  struct Case {
    const char* name;
    TClass properties;
    String typed;
    // One Backspace takes both units of an emoji, but of "e" followed by U+0301 it takes the mark
    // alone and leaves the "e".
    String afterBackspace;
  };
  const Case cases[] = {
      {"text, emoji", TcxTextEditProperties::StaticClass(), u"\U0001F600", u""},
      {"memo, emoji", TcxMemoProperties::StaticClass(), u"\U0001F600", u""},
      {"text, emoji then letter", TcxTextEditProperties::StaticClass(), u"\U0001F600x", u"\U0001F600"},
      {"memo, letter then emoji", TcxMemoProperties::StaticClass(), u"x\U0001F600", u"x"},
      {"text, combining mark", TcxTextEditProperties::StaticClass(), u"e\u0301", u"e"},
      {"memo, combining mark", TcxMemoProperties::StaticClass(), u"e\u0301", u"e"},
  };
  const std::string surname = FocusedSurname();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Column(u"SURNAME")->SetPropertiesClass(c.properties);
    Pump();
    SimulateText(c.typed);
    Pump();
    TcxCustomTextEdit* edit = OpenEditor();
    ASSERT_NE(edit, nullptr) << "a typed character opens the focused cell";
    EXPECT_EQ(edit->Text(), c.typed);
    SimulateKeyPress(VK_BACK, 0);
    Pump();
    EXPECT_EQ(edit->Text(), c.afterBackspace);
    EXPECT_FALSE(HasStrayHalf(edit->Text()));
    // The cell has to be closed again before the next case changes the properties class, and
    // nothing typed may reach the record, or the surname read before the loop would no longer
    // match.
    SimulateKeyPress(VK_ESCAPE, 0);
    Pump();
    SimulateKeyPress(VK_ESCAPE, 0);
    Pump();
    EXPECT_EQ(FocusedSurname(), surname) << "Esc left the record as it was";
  }
}
