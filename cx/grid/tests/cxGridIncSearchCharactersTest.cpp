// The grid's typed search takes a typed character whole: an emoji (two UTF-16 units) and a Cyrillic
// letter are searched for and taken back with Backspace, and no half of a pair stays in the search.
#include "cx/editors/cxTextEdit.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"

class CxGridIncSearchCharactersTest : public CxGridDBTableViewTest {
 protected:
  void SetUp() override {
    CxGridDBTableViewTest::SetUp();
    people_->Close();
    connection_->DbConnection().ExecuteScript(Utf8ToString(
        "INSERT INTO PEOPLE VALUES (6, '😀 smile', 'Oslo'), (7, 'жук', 'Omsk'), (8, 'e\u0301clair', 'Oslo'), "
        "(9, 'eclipse', 'Oslo');"));
    people_->Open();
    Column(u"SURNAME")->SetPropertiesClass(TcxTextEditProperties::StaticClass());
    view_->OptionsBehavior()->SetIncSearch(true);
    view_->OptionsBehavior()->SetIncSearchItem(Column(u"SURNAME"));
    form_->Show();
    Pump();
    view_->Site()->SetFocus();
    view_->Controller()->SetFocusedItem(Column(u"SURNAME"));  // the search is in the focused cell's column
    Pump();
  }
  std::string Searched() { return StringToUtf8(view_->Controller()->IncSearchingText()); }
  std::string FocusedSurname() {
    TcxCustomDataController* dc = view_->DataController();
    Variant value;
    dc->GetValue(dc->GetFocusedRecordIndex(), Column(u"SURNAME")->Index(), value);
    return StringToUtf8(VarToStr(value));
  }
  struct Step {
    const char* typed;  // nullptr: Backspace
    const char* searched;
    const char* focused;
  };
  template <size_t N>
  void TypeSteps(const Step (&steps)[N]) {
    for (const Step& s : steps) {
      if (s.typed)
        SimulateText(Utf8ToString(s.typed));
      else
        SimulateKeyPress(VK_BACK, 0);
      Pump();
      EXPECT_EQ(Searched(), s.searched) << (s.typed ? s.typed : "Backspace");
      EXPECT_EQ(FocusedSurname(), s.focused) << (s.typed ? s.typed : "Backspace");
    }
  }
};

TEST_F(CxGridIncSearchCharactersTest, TypedCharactersAreSearchedAndTakenBackWhole) {
  const Step steps[] = {
      {"ж", "ж", "жук"},           // a Cyrillic letter
      {nullptr, "", "жук"},        // Backspace takes it back
      {"😀", "😀", "😀 smile"},       // an emoji, two units
      {" s", "😀 s", "😀 smile"},    // then a space and a letter
      {nullptr, "😀 ", "😀 smile"},  // Backspace drops the letter
      {nullptr, "😀", "😀 smile"},   // then the space
      {nullptr, "", "😀 smile"},    // the emoji goes whole
  };
  TypeSteps(steps);
}

// A letter and the combining mark typed after it are one character that Backspace takes back
// whole, and the precomposed capital finds the letter written with a mark.
TEST_F(CxGridIncSearchCharactersTest, ALetterAndItsCombiningMarkAreOneCharacter) {
  const Step steps[] = {
      {"e", "e", "e\u0301clair"},       {"\u0301", "e\u0301", "e\u0301clair"},
      {nullptr, "", "e\u0301clair"},    {"\u00C9", "\u00C9", "e\u0301clair"},
      {"C", "\u00C9C", "e\u0301clair"}, {nullptr, "\u00C9", "e\u0301clair"},
  };
  TypeSteps(steps);
}
