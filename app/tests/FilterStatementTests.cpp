// The filter's texts from its settings: golden WHERE, JOIN and description texts for the rows,
// their negation and the sections, and the statements run on the demo database.
#include "app/FilterStatement.h"
#include "app/tests/AppTestSupport.h"
#include "db/Schema.h"
#include "platform/ado/DbDriver.h"
#include "platform/ado/testing/PgTestServer.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/StrUtils.h"

namespace {

// Fills TFilterSettings by hand, passes them to BuildFilterTexts and compares the WHERE, JOIN and
// description texts, the FilterSet flag and the Failure text with exact expected values. These
// first tests give an empty base condition and need neither window nor database. The parameterised
// suite then goes one step further: it hands the built texts to ComposeListStatement, reopens
// OPEOPLE_LIST with the result and checks how many people remain. Spaces and brackets in the
// expected texts count, since nearly all comparisons are of whole strings.
const String kExists = u"EXISTS (SELECT * FROM O_EDU WHERE O_EDU.O_PEOPLEID = O_PEOPLE.O_PEOPLEID)";

// Ticks only the person section, since its rows are ignored while that box is clear; the tests add
// rows to what this returns.
TFilterSettings Person() {
  TFilterSettings s;
  s.Person = TFilterCheck::Ticked;
  return s;
}

TEST(FilterStatement, PersonRowsTickedAndGrayed) {
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas below can capture nothing; the check comes in as an
    // argument, which lets one case serve the ticked, grayed and clear states.
    void (*set)(TFilterSettings&, TFilterCheck);
    const char16_t *where, *whereNot, *entry, *entryNot;
  };
  const Case cases[] = {
      {"surname starts",
       [](TFilterSettings& s, TFilterCheck c) {
         // The operator text ends in a space and the description adds its own, hence the two
         // spaces before the quoted value. The value is upper-cased for the comparison but quoted
         // as typed: Ив gives LIKE 'ИВ%' and "Ив".
         s.Surname = {c, u"Ив", u"начинается с "};
       },
       u"( UPPER(O_PEOPLE.FSTNAME) LIKE 'ИВ%')", u"( not( UPPER(O_PEOPLE.FSTNAME) LIKE 'ИВ%'))",
       u"фамилия начинается с  \"Ив\"", u"фамилия  не начинается с  \"Ив\""},
      {"surname exact, apostrophe doubled",
       [](TFilterSettings& s, TFilterCheck c) {
         // The outer spaces are dropped from the SQL value but stay in the description, and an
         // exact match is a LIKE without a percent sign.
         s.Surname = {c, u" O'Нил ", u"точное совпадение"};
       },
       u"( UPPER(O_PEOPLE.FSTNAME) LIKE 'O''НИЛ')", u"( not( UPPER(O_PEOPLE.FSTNAME) LIKE 'O''НИЛ'))",
       u"фамилия точное совпадение \" O'Нил \"", u"фамилия  не точное совпадение \" O'Нил \""},
      {"age between",
       [](TFilterSettings& s, TFilterCheck c) {
         s.Age = {c, u"в пределах", u"30", u"40"};
       },
       u"( O_PEOPLE.AGE between 30 and 40)", u"( not( O_PEOPLE.AGE between 30 and 40))",
       u"возраст в пределах с 30 по 40, лет", u"возраст не в пределах с 30 по 40, лет"},
      {"age up to",
       [](TFilterSettings& s, TFilterCheck c) {
         // With "по" only the second bound is read: 30 is ignored and the condition becomes AGE <=
         // 45.
         s.Age = {c, u"по", u"30", u"45"};
       },
       u"( O_PEOPLE.AGE <= 45)", u"( not( O_PEOPLE.AGE <= 45))", u"возраст по 45, лет",
       u"возраст не по 45, лет"},
      {"sex", [](TFilterSettings& s, TFilterCheck c) { s.SexApply = c, s.SexItem = 1; },
       u"( O_PEOPLE.M_SEXID = 2)", u"( not( O_PEOPLE.M_SEXID = 2))", u"пол \"Ж\"", u"пол не \"Ж\""},
      {"category",
       [](TFilterSettings& s, TFilterCheck c) {
         // The key goes into the WHERE text and the name into the description only.
         s.Category = {c, Variant(3), u"специалисты"};
       },
       u"( O_PEOPLE.M_KATID = 3)", u"( not( O_PEOPLE.M_KATID = 3))", u"кат. должности \"специалисты\"",
       u"кат. должности не \"специалисты\""},
      {"position contains",
       [](TFilterSettings& s, TFilterCheck c) {
         s.Position = {c, u"спец", u"содержит "};
       },
       u"( UPPER(O_PEOPLE.DOLGNAME) LIKE '%СПЕЦ%')", u"( not( UPPER(O_PEOPLE.DOLGNAME) LIKE '%СПЕЦ%'))",
       u"должность содержит  \"спец\"", u"должность не содержит  \"спец\""},
  };
  for (const Case& c : cases) {
    for (TFilterCheck check : {TFilterCheck::Ticked, TFilterCheck::Grayed}) {
      TFilterSettings s = Person();
      c.set(s, check);
      const TFilterTexts t = BuildFilterTexts(s, String());
      // Grayed means the negated condition, so it selects the second text of each pair.
      const bool negated = check == TFilterCheck::Grayed;
      EXPECT_EQ(StringToUtf8(t.WhereText), StringToUtf8(negated ? c.whereNot : c.where)) << c.what;
      EXPECT_EQ(StringToUtf8(t.FilterDescription), StringToUtf8(negated ? c.entryNot : c.entry)) << c.what;
      EXPECT_TRUE(t.JoinText.empty());
      EXPECT_TRUE(t.FilterSet);
    }
    TFilterSettings off = Person();
    c.set(off, TFilterCheck::Clear);
    EXPECT_TRUE(BuildFilterTexts(off, String()).WhereText.empty()) << c.what << ": a clear box drops the row";
  }
}

TEST(FilterStatement, ConditionsCombineLeftToRightAndARegistrationSectionWithoutConditionsSetsNothing) {
  // Each further condition is joined to the bracketed result so far: surname and sex are paired
  // first, then that pair is joined with the negated position. The descriptions are simply strung
  // together with "; ".
  TFilterSettings s = Person();
  s.Surname = {TFilterCheck::Ticked, u"а", u"содержит"};
  s.SexApply = TFilterCheck::Ticked;
  // The item index counts from 0 and the key from 1, so item 0 gives M_SEXID = 1, as item 1 gives
  // 2 in the case above.
  s.SexItem = 0;
  s.Position = {TFilterCheck::Grayed, u"x", u"точное совпадение"};
  const TFilterTexts t = BuildFilterTexts(s, String());
  EXPECT_EQ(StringToUtf8(t.WhereText),
            "((( UPPER(O_PEOPLE.FSTNAME) LIKE '%А%') and ( O_PEOPLE.M_SEXID = 1)) and ( not( "
            "UPPER(O_PEOPLE.DOLGNAME) LIKE 'X')))");
  EXPECT_EQ(StringToUtf8(t.FilterDescription),
            "фамилия содержит \"а\"; пол \"М\"; должность не точное совпадение \"x\"");
  const TFilterTexts none = BuildFilterTexts(Person(), String());
  EXPECT_TRUE(none.WhereText.empty());
  EXPECT_FALSE(none.FilterSet) << "no condition, no filter and no indicator";
  // Off, the section's rows are ignored.
  s.Person = TFilterCheck::Clear;
  EXPECT_TRUE(BuildFilterTexts(s, String()).WhereText.empty());
}

TEST(FilterStatement, TerritoryIncludedExcludedAndWithoutNodes) {
  TFilterSettings s;
  s.Territory = TFilterCheck::Ticked;
  s.SelectedNodes = {{u"5", u"Заречный район"}};
  // Spells out the expected condition for one node; the prefix is empty for inclusion or " NOT "
  // with its own spaces for exclusion.
  auto term = [](const char* prefix, const char* id) {
    return std::string("(") + prefix + " EXISTS (SELECT * FROM [DBO].[GETDESCENDANTDEP](" + id +
           ", 1) AS G  WHERE G.ID = O_PEOPLE.M_RAYON_DEPID))";
  };
  TFilterTexts t = BuildFilterTexts(s, String());
  EXPECT_EQ(StringToUtf8(t.WhereText), "(" + term("", "5") + ")");
  EXPECT_EQ(StringToUtf8(t.FilterDescription), "терр./орг-ция- Заречный район");
  s.SelectedNodes.push_back({u"9", u"г. Северск"});
  t = BuildFilterTexts(s, String());
  EXPECT_EQ(StringToUtf8(t.WhereText), "(" + term("", "5") + " or " + term("", "9") + ")");
  // Exclusion turns "or" into "and": a person must lie under neither node 5 nor node 9, whereas
  // inclusion is met by either one.
  s.Territory = TFilterCheck::Grayed;
  t = BuildFilterTexts(s, String());
  EXPECT_EQ(StringToUtf8(t.WhereText), "(" + term(" NOT ", "5") + " and " + term(" NOT ", "9") + ")");
  EXPECT_EQ(StringToUtf8(t.FilterDescription), "терр./орг-ция: НЕ Заречный район, г. Северск");
  EXPECT_TRUE(t.Failure.empty());
  // No node chosen: no territory condition at all, never "()", and the reason why.
  s.SelectedNodes.clear();
  t = BuildFilterTexts(s, String());
  EXPECT_EQ(StringToUtf8(t.WhereText), "");
  // Unlike a person section without conditions, this leaves FilterSet true beside an empty WHERE
  // text, so Failure is what tells the two apart.
  EXPECT_TRUE(t.FilterSet);
  EXPECT_EQ(t.Failure, kNoTerritoryNodeText);
}

TEST(FilterStatement, TrainingSectionJoinsAndDatesAreWrittenForStyle104) {
  // The format settings are shared by the whole program, so they are saved before SetLocale and
  // put back when the scope ends, even if the test leaves early.
  const TFormatSettings saved = FormatSettings();
  TScopeExit restore([&saved] { SetFormatSettings(saved); });
  SetLocale("en-US");  // a short date of month/day/year
  TFilterSettings s;
  s.Edu = TFilterCheck::Ticked;
  TFilterTexts t = BuildFilterTexts(s, String());
  EXPECT_EQ(t.WhereText, u"(" + kExists + u")");
  EXPECT_TRUE(t.JoinText.empty()) << "no condition, no join";

  // 5 March shows up a swapped day and month, as both orders would be valid dates. The last field
  // is false here, so the condition falls on O_EDU.DATEFINISH.
  s.EndDate = {TFilterCheck::Ticked, u"в пределах", EncodeDate(2024, 3, 5), EncodeDate(2025, 11, 30), false};
  s.Institution = {TFilterCheck::Grayed, Variant(2), u"Академия"};
  t = BuildFilterTexts(s, String());
  EXPECT_EQ(StringToUtf8(t.JoinText), " inner join O_EDU on O_EDU.O_PEOPLEID=O_PEOPLE.O_PEOPLEID ");
  EXPECT_EQ(StringToUtf8(t.WhereText),
            StringToUtf8(u"(" + kExists + u")") +
                " AND (( O_EDU.DATEFINISH between  convert(datetime,'05.03.2024',104)  and  "
                "convert(datetime,'30.11.2025',104) ) and ( not( O_EDU.M_COLLAGEID = 2)))");

  // The last field is now true, which moves the condition to MaxDateFinishEdu and adds its join.
  // "с" needs no upper date, so that one is 0.
  s.EndDate = {TFilterCheck::Ticked, u"с", EncodeDate(2024, 3, 5), 0, true};
  s.Institution = {};
  t = BuildFilterTexts(s, String());
  EXPECT_EQ(StringToUtf8(t.JoinText),
            " inner join O_EDU on O_EDU.O_PEOPLEID=O_PEOPLE.O_PEOPLEID  INNER JOIN MaxDateFinishEdu ON "
            "O_PEOPLE.O_PEOPLEID = MaxDateFinishEdu.O_PEOPLEID ");
  EXPECT_NE(StringToUtf8(t.WhereText)
                .find(" MaxDateFinishEdu.MaxDateFinish >= CONVERT(DATETIME,'05.03.2024',104) "),
            std::string::npos);
  // A search from the end limited to position 0 finds the text only at the very start, so this
  // checks the beginning and leaves the date's format open.
  EXPECT_EQ(StringToUtf8(t.FilterDescription).rfind("(последнее из пройденных обучений) дата оконч. с ", 0),
            0u);

  // The end date row is still ticked, yet a grayed section drops it together with both joins:
  // people without training have no dates to compare.
  s.Edu = TFilterCheck::Grayed;
  t = BuildFilterTexts(s, String());
  EXPECT_EQ(t.WhereText, u"(NOT " + kExists + u")");
  EXPECT_TRUE(t.JoinText.empty());
}

// The program's database on SQLite or on the tests' own PostgreSQL server.
class FilterOnDatabaseTest : public AppTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void StartOnServer(int People) {
    if (std::string(GetParam()) == "SQLite") return StartShowingList(People);
    StartOnPostgres(People);
  }
};

INSTANTIATE_TEST_SUITE_P(Drivers, FilterOnDatabaseTest, ::testing::Values("SQLite", "PostgreSQL"));

TEST_P(FilterOnDatabaseTest, BuiltStatementsRunAndSelectTheRightPeople) {
  StartOnServer(60);
  // A skip raised inside the start-up helper ends only that helper, so the test has to leave by
  // itself.
  if (IsSkipped()) return;
  ASSERT_TRUE(DataModule2->OPEOPLE_LIST->Active());
  TDataModule2* dm = DataModule2;
  // The list is closed before its statement changes and stays open on the new result, which the
  // loop over the surnames below relies on.
  auto run = [&](const TFilterSettings& s) {
    const TFilterTexts t = BuildFilterTexts(s, dm->BaseWhere);
    dm->OPEOPLE_LIST->Close();
    dm->OPEOPLE_LIST->SetCommandText(
        ComposeListStatement(dm->BaseSelect, t.JoinText, t.WhereText, dm->BaseOrderBy));
    dm->OPEOPLE_LIST->Open();
    return dm->OPEOPLE_LIST->RecordCount();
  };
  // The first two letters of someone's surname, typed in lower case.
  const String prefix =
      Utf8ToString(Scalar("select substring(FSTNAME, 1, 2) from O_PEOPLE order by O_PEOPLEID"));
  TFilterSettings s = Person();
  // Lower-case letters find the capitalised surnames only if both sides of the comparison are
  // upper-cased, Cyrillic included, on either database.
  s.Surname = {TFilterCheck::Ticked, AnsiLowerCase(prefix), u"начинается с "};
  const int ivs = run(s);
  EXPECT_GT(ivs, 0);
  EXPECT_EQ(std::to_string(ivs), Scalar(("select count(*) from O_PEOPLE where substring(FSTNAME, 1, 2) = '" +
                                         StringToUtf8(prefix) + "'")
                                            .c_str()));
  for (dm->OPEOPLE_LIST->First(); !dm->OPEOPLE_LIST->Eof(); dm->OPEOPLE_LIST->Next())
    EXPECT_EQ(dm->OPEOPLE_LIST->FieldByName(u"FSTNAME")->AsString().substr(0, 2), prefix);
  s.Surname.Apply = TFilterCheck::Grayed;
  // The negation must select exactly the rest; a null surname would satisfy neither form and break
  // the sum.
  EXPECT_EQ(run(s), 60 - ivs);

  TFilterSettings edu;
  edu.Edu = TFilterCheck::Grayed;
  const int without = run(edu);
  edu.Edu = TFilterCheck::Ticked;
  EXPECT_EQ(run(edu) + without, 60);
  // The lower date of 0 is not read with "по"; a bound of 2100 keeps everyone who has training,
  // and 1900 below keeps no one.
  edu.EndDate = {TFilterCheck::Ticked, u"по", 0, EncodeDate(2100, 1, 1), true};
  EXPECT_EQ(run(edu) + without, 60) << "every latest end date lies before 2100";
  edu.EndDate.To = EncodeDate(1900, 1, 1);
  EXPECT_EQ(run(edu), 0);

  TFilterSettings place;
  place.Territory = TFilterCheck::Ticked;
  // The node's key is looked up by name, so the test does not depend on how the demo data numbers
  // its nodes.
  place.SelectedNodes = {
      {Utf8ToString(Scalar("select M_RAYON_DEPID from M_RAYON_DEP where SHORTNAME = 'г. Северск'")),
       u"г. Северск"}};
  const int inCity = run(place);
  EXPECT_GT(inCity, 0);
  place.Territory = TFilterCheck::Grayed;
  EXPECT_EQ(run(place) + inCity,
            60 - std::stoi(Scalar("select count(*) from O_PEOPLE where M_RAYON_DEPID is null")));
}

}  // namespace
