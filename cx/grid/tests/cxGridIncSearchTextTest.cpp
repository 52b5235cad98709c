// The incremental search over a plain text column compares the stored texts in place; a case setting
// or a display-text handler keeps it on the display texts. Both must stop at the same records.
#include "cx/editors/cxTextEdit.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"

// The tests query the data controller directly, without showing a form or typing. SetUp adds
// surnames that are Null, empty, a single letter or Cyrillic in mixed case, and gives the column
// text edit properties. Matches collects every surname a prefix stops at, and the first test
// compares those lists on each text path; the second reads the stored text view itself.
class CxGridIncSearchTextTest : public CxGridDBTableViewTest {
 protected:
  void SetUp() override {
    CxGridDBTableViewTest::SetUp();
    people_->Close();
    connection_->DbConnection().ExecuteScript(
        Utf8ToString("INSERT INTO PEOPLE VALUES (10, NULL, 'Oslo'), (11, '', 'Oslo'), (12, 'Ёлкина', 'Omsk'),"
                     " (13, 'ёжиков', 'Omsk'), (14, 'orlov', 'Tver'), (15, 'Жуков', 'Omsk'), (16, 'O', 'Tver');"));
    people_->Open();
    Column(u"SURNAME")->SetPropertiesClass(TcxTextEditProperties::StaticClass());
  }

  TcxCustomDataController* DC() { return view_->DataController(); }
  int SurnameItem() { return Column(u"SURNAME")->Index(); }
  TcxTextEditProperties* SurnameProperties() {
    return static_cast<TcxTextEditProperties*>(Column(u"SURNAME")->GetProperties());
  }

  // The surnames the search stops at from the first record on: the first match, then every next one.
  std::vector<std::string> Matches(const String& APrefix) {
    // The call before this one leaves the focus on its last match, so the search is dropped and
    // the focus put back on record 0 to give each prefix the same start.
    DC()->Search()->Cancel();
    DC()->ChangeFocusedRecordIndex(0);
    std::vector<std::string> surnames;
    auto focusedSurname = [&] {
      Variant value;
      DC()->GetValue(DC()->GetFocusedRecordIndex(), SurnameItem(), value);
      return StringToUtf8(VarToStr(value));
    };
    if (!DC()->Search()->Locate(SurnameItem(), APrefix)) return surnames;
    // The loop ends only when LocateNext returns false, so the search must stop after the last
    // match and not wrap round to the first.
    surnames.push_back(focusedSurname());
    while (DC()->Search()->LocateNext(true)) surnames.push_back(focusedSurname());
    return surnames;
  }
};

TEST_F(CxGridIncSearchTextTest, StoredAndDisplayTextPathsStopAtTheSameRecords) {
  struct Case {
    const char16_t* prefix;
    std::vector<std::string> surnames;
  };
  // The prefix "or" takes Orlova and orlov but not O, which is shorter than the prefix; "o" takes
  // all three. "orlovaa" runs one letter past Orlova and finds nothing, and the empty prefix
  // matches no record, not even the empty surname.
  const std::vector<Case> cases{
      {u"or", {"Orlova", "orlov"}},
      {u"OR", {"Orlova", "orlov"}},
      {u"o", {"Orlova", "orlov", "O"}},
      {u"orlova", {"Orlova"}},
      {u"orlovaa", {}},
      {u"ё", {"Ёлкина", "ёжиков"}},
      {u"ЁЖ", {"ёжиков"}},
      {u"жук", {"Жуков"}},
      {u"x", {}},
      {u"", {}},
  };
  struct Path {
    const char* name;
    std::function<void()> setUp;
    bool inPlace;
  };
  // The paths run in this order on one column, so the third sets the case back to normal, leaving
  // the handler as the only thing that rules out the in-place path. The handler changes no text:
  // being assigned is enough.
  const std::vector<Path> paths{
      {"plain text", [] {}, true},
      {"upper case", [&] { SurnameProperties()->SetCharCase(ecUpperCase); }, false},
      {"display-text handler",
       [&] {
         SurnameProperties()->SetCharCase(ecNormal);
         Column(u"SURNAME")->OnGetDisplayText = [](TcxCustomGridTableItem*, int, String&) {};
       },
       false},
  };
  for (const Path& path : paths) {
    path.setUp();
    // This proves that the intended path is in use; otherwise the lists could agree because the
    // same path ran each time.
    ASSERT_EQ(DC()->IsDisplayTextStoredText(SurnameItem()), path.inPlace) << path.name;
    for (const Case& c : cases)
      EXPECT_EQ(Matches(c.prefix), c.surnames) << path.name << ": " << StringToUtf8(c.prefix);
  }
}

TEST_F(CxGridIncSearchTextTest, TheStoredTextIsReadInPlaceOnlyForAWideTextField) {
  TcxCustomDataField* surname = DC()->GetItemField(SurnameItem());
  std::u16string_view text = u"unset";
  ASSERT_TRUE(DC()->GetStoredTextView(0, surname, text));
  EXPECT_EQ(text, u"Orlova");
  int nullRecord = -1;
  for (int record = 0; record < DC()->GetRecordCount(); ++record) {
    Variant value;
    DC()->GetValue(record, SurnameItem(), value);
    if (VarIsNull(value)) nullRecord = record;
  }
  ASSERT_GE(nullRecord, 0);
  // The marker is set again so that an empty result must have been written by the call and not
  // left over.
  text = u"unset";
  ASSERT_TRUE(DC()->GetStoredTextView(nullRecord, surname, text));
  EXPECT_TRUE(text.empty()) << "Null reads as no text";
  EXPECT_FALSE(DC()->GetStoredTextView(0, DC()->GetItemField(Column(u"ID")->Index()), text)) << "a number is no text";
}
