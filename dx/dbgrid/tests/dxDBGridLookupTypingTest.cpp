// Typing into the open lookup editor of a grid cell: a first character that finds nothing, Backspace
// and Delete clearing the key only when the column allows it, and a letter with a combining mark
// counting as one character.

#include <string>

#include "DbColumnKindsTestSupport.h"
#include "dx/dbgrid/dxDBColumnDropDown.h"
#include "dx/editors/dxLookupEdit.h"
#include "dx/editors/tests/dxUserTextTestSupport.h"
#include "platform/data/Field.h"
#include "platform/win/Input.h"

class DxDBGridLookupTypingTest : public DxDBLookupGridTest {
 protected:
  // STAFF row 1 (ID 2) has category 1; the lookup rows are in key order.
  void SetUp() override {
    DxDBLookupGridTest::SetUp();
    Execute(
        "CREATE TABLE KAT (M_KATID INTEGER PRIMARY KEY, NAME NVARCHAR(50));"
        "INSERT INTO KAT VALUES (1, 'Руководители'), (2, 'Специалисты'), (3, 'Рабочие'),"
        " (4, '\xF0\x9F\x98\x80 Улыбка'), (5, '\xD0\xB5\xCC\x88лка');"
        "CREATE TABLE STAFF (ID INTEGER NOT NULL UNIQUE, M_KATID INTEGER);"
        "INSERT INTO STAFF VALUES (1, 2), (2, 1), (3, 3);");
  }
  // The editor open on row 1's category, as F2 opens it.
  void OpenLookup(bool CanDeleteText) {
    MakeLookupGrid("SELECT M_KATID, NAME FROM KAT ORDER BY M_KATID")->SetCanDeleteText(CanDeleteText);
    grid->SetFocusedNode(grid->GetAbsoluteNode(1), 1, true);
    grid->SetFocus();
    Pump();
    Press(VK_F2);
    lookup_ = dynamic_cast<TdxInplaceLookupEdit*>(grid->InplaceEditor());
    ASSERT_NE(lookup_, nullptr);
    ASSERT_EQ(Shown(), "|Руководители");  // opened with the whole text selected
  }
  static void Press(UINT Vk, UINT Modifiers = 0) {
    SimulateKeyPress(Vk, Modifiers);
    Pump();
  }
  static void Type(const char* Utf8) {
    SimulateText(Utf8ToString(Utf8));
    Pump();
  }
  // The editor's text with "|" where the selection starts, the selected rest following it.
  std::string Shown() {
    int start = 0, end = 0;
    lookup_->GetSelectionRange(start, end);
    const String text = lookup_->Text();
    EXPECT_FALSE(HasLoneSurrogate(text));
    if (end != static_cast<int>(text.size()))
      return StringToUtf8(text) + " (selection " + std::to_string(start) + ".." + std::to_string(end) + ")";
    return StringToUtf8(text.substr(0, start)) + "|" + StringToUtf8(text.substr(start));
  }
  std::string Key() {
    const Variant key = kinds->FieldByName(u"M_KATID")->Value();
    return VarIsNull(key) ? "null" : std::to_string(key.AsInteger());
  }

  TdxInplaceLookupEdit* lookup_ = nullptr;
};

TEST_F(DxDBGridLookupTypingTest, AFirstCharacterMatchingNothingChangesNothing) {
  OpenLookup(false);
  Type("q");
  EXPECT_EQ(Key(), "1");
  EXPECT_FALSE(lookup_->Searching() && !lookup_->SearchText().empty());
  Type("ра");
  EXPECT_EQ(Shown(), "Ра|бочие") << "the next character starts a search";
  EXPECT_EQ(Key(), "3");
}

TEST_F(DxDBGridLookupTypingTest, ALetterWithACombiningMarkIsTypedMatchedAndBackspacedWhole) {
  OpenLookup(false);
  Type("\xD0\xB5\xCC\x88");  // е + U+0308
  EXPECT_EQ(Shown(), "\xD0\xB5\xCC\x88|лка");
  EXPECT_EQ(Key(), "5");
  Press(VK_BACK);
  // The letter goes with its mark; without CanDeleteText the empty prefix finds the first row.
  EXPECT_EQ(Shown(), "|Руководители");
  EXPECT_EQ(Key(), "1");
}

// The mark makes the typed letter another character, which as a first character finds nothing: the
// search ends and the value found for the letter stays.
TEST_F(DxDBGridLookupTypingTest, AMarkThatMakesTheFirstLetterMatchNothingEndsTheSearch) {
  OpenLookup(false);
  Type("с\xCC\x88");
  EXPECT_EQ(StringToUtf8(lookup_->Text()), "Специалисты");
  EXPECT_EQ(Key(), "2");
  EXPECT_TRUE(lookup_->SearchText().empty());
  EXPECT_FALSE(HasLoneSurrogate(lookup_->Text()));
}

TEST_F(DxDBGridLookupTypingTest, BackspaceAndDeleteClearTheKeyOnlyWhenTheColumnAllows) {
  struct TCase {
    bool CanDeleteText;
    UINT Vk;
    bool TypeFirst;
    const char* Key;
  } cases[] = {
      {true, VK_BACK, true, "null"},   // Backspace past the last typed character
      {false, VK_BACK, true, "1"},     // the empty prefix finds the first row
      {true, VK_DELETE, false, "null"},  // Delete over the whole text
      {false, VK_DELETE, false, "1"},
      {true, VK_BACK, false, "null"},  // Backspace over the whole text
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.CanDeleteText) + " " + std::to_string(c.Vk) + " " + std::to_string(c.TypeFirst));
    OpenLookup(c.CanDeleteText);
    if (HasFatalFailure()) return;
    if (c.TypeFirst) {
      Type("с");
      ASSERT_EQ(Key(), "2");
    } else {
      Press('A', 2);  // the whole text selected
    }
    Press(c.Vk);
    EXPECT_EQ(Key(), c.Key);
    Press(VK_ESCAPE);
    kinds->Cancel();
  }
}
