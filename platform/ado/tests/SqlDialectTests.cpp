/*
 * Pins the rewriting of the server's SQL dialect into SQLite's and PostgreSQL's, and the
 * tokenizer's handling of parameters and literals. A translation takes the statement and a schema
 * whose callbacks answer questions about columns and keys; the PostgreSQL one also takes a list
 * for parameters. Tests start from TestSchema and set further callbacks to turn on the rewrites
 * that depend on them. Expected texts are compared whole, so spacing and letter case outside a
 * rewrite must survive too.
 */
#include <gtest/gtest.h>

#include "platform/ado/SqlDialect.h"
#include "platform/ado/SqlTokens.h"
#include "platform/rtl/String.h"

namespace {

// Answers for date columns alone. The text-column and sole-key callbacks stay unset, and with them
// unset the text comparisons stay as written; a test that wants those rewrites sets the callback
// on its own copy.
TSqlDialectSchema TestSchema() {
  TSqlDialectSchema s;
  s.IsDateColumn = [](const String& c) { return SameName(c, u"BIRTHDATE") || SameName(c, u"DATEFINISH"); };
  return s;
}

// Both texts are UTF-8, converted on the way in and out of the translator.
struct Case {
  const char* input;
  const char* expected;
};

TEST(SqlDialect, TranslatesTheServerDialect) {
  // Places and values matter here. LIMIT goes before the statement's trailing blank or the
  // subselect's closing bracket, not at the very end of the text. A midnight time is dropped, so
  // '00:00:00' becomes '1900-01-01', while 10:30 gains its seconds. The same '00:00:00' against
  // NAME stays, since the schema does not call NAME a date column.
  const Case cases[] = {
      // Qualifiers go, names inside literals and comments stay.
      {"select dbo.[GetfullParentNameDep](M_RAYON_DEPID,1) as FullDepName from M_RAYON_DEP",
       "select GetfullParentNameDep(M_RAYON_DEPID,1) as FullDepName from M_RAYON_DEP"},
      {"select [dbo].[GetfullParentNameDep] (M_RAYON_DEPID,0) from T",
       "select GetfullParentNameDep (M_RAYON_DEPID,0) from T"},
      {"select 'dbo.x [dbo].y TOP 5' -- dbo.z TOP 1\n from T",
       "select 'dbo.x [dbo].y TOP 5' -- dbo.z TOP 1\n from T"},
      {"select N'Иванов', 'it''s' from T", "select 'Иванов', 'it''s' from T"},
      // TOP n becomes LIMIT n at the end of its own select.
      {"select TOP 1 M_SEXID from M_SEX  order by M_SEXID ",
       "select M_SEXID from M_SEX  order by M_SEXID LIMIT 1 "},
      {"select DISTINCT top 1 RTRIM(LTRIM(COLLAGE_NAME)) from BUFFER  where [USER] = :U ",
       "select DISTINCT RTRIM(LTRIM(COLLAGE_NAME)) from BUFFER  where [USER] = :U LIMIT 1 "},
      {"select * from (select top 2 A from T order by A) x",
       "select * from (select A from T order by A LIMIT 2) x"},
      // CONVERT in both spellings and any spacing.
      {"where D = convert(datetime,'01.02.2003',104)", "where D = CONVERT_DATETIME('01.02.2003',104)"},
      {"where D >=  CONVERT( DATETIME , '01.02.2003' , 104 ) ",
       "where D >=  CONVERT_DATETIME( '01.02.2003' , 104 ) "},
      {"select CONVERT(int, '12')", "select CAST( '12' AS int)"},
      // A text compared with a date column is the date the server reads in it.
      {"where ((BIRTHDATE = '00:00:00')or(BIRTHDATE is null))",
       "where ((BIRTHDATE = '1900-01-01')or(BIRTHDATE is null))"},
      {"where '31.12.2003' < O_EDU.DATEFINISH", "where '2003-12-31' < O_EDU.DATEFINISH"},
      {"where DATEFINISH = '31.12.2003 10:30'", "where DATEFINISH = '2003-12-31 10:30:00'"},
      {"where NAME = '00:00:00'", "where NAME = '00:00:00'"},
      // DISTINCT stays: rows carrying a nullable key need not be distinct.
      {"SELECT DISTINCT O_PEOPLE.O_PEOPLEID, O_PEOPLE.FSTNAME\r\nFROM O_PEOPLE   \r\nORDER BY  "
       "O_PEOPLE.FSTNAME",
       "SELECT DISTINCT O_PEOPLE.O_PEOPLEID, O_PEOPLE.FSTNAME\r\nFROM O_PEOPLE   \r\nORDER BY  "
       "O_PEOPLE.FSTNAME"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(StringToUtf8(TranslateToSqlite(Utf8ToString(c.input), TestSchema())), c.expected) << c.input;
}

// PostgreSQL folds unquoted names to lower case but takes quoted ones literally, so a bracketed or
// quoted name must be lowered to reach the same column as its unquoted spelling. USER needs its
// quotes, being a reserved word there.
TEST(SqlDialect, PostgresNamesAreFoldedAndQuotedSafely) {
  std::vector<String> params;
  EXPECT_EQ(StringToUtf8(TranslateToPostgres(u"select [USER], [A\"B] from [O_FILTER] where \"X\"\"Y\" = :P",
                                             TestSchema(), params)),
            "select \"user\", \"a\"\"b\" from \"o_filter\" where \"x\"\"y\" = $1");
  // The inner quote is doubled, so the semicolon and all after it remain part of one identifier.
  EXPECT_EQ(StringToUtf8(QuotePostgresName(u"Bad\"; DROP TABLE x; --")), "\"bad\"\"; drop table x; --\"");
}

TEST(SqlDialect, PostgresTextComparisonsIgnoreTrailingBlanks) {
  TSqlDialectSchema schema = TestSchema();
  // Setting this callback is what turns on the server_like and server_key rewrites; the last check
  // of the test runs the same kind of condition without it.
  schema.IsServerTextColumn = [](const String& c) {
    return SameName(c, u"FSTNAME") || SameName(c, u"NAME") || SameName(c, u"USER");
  };
  // In the update, NAME = :NAME in the SET list is an assignment and must stay bare, though NAME
  // is a text column; the same sign after WHERE is a comparison and gets server_key on both sides.
  // With 'a' || 'b', || binds tighter than =, so wrapping 'a' alone would change what is compared.
  // Placeholders are numbered by their place in the statement: :FSTNAME gives $1 and :N gives $2.
  const Case cases[] = {
      // The filter's conditions, plain and negated.
      {"where ( UPPER(O_PEOPLE.FSTNAME) LIKE 'ИВ%') AND x = 1",
       "where ( server_like(UPPER(O_PEOPLE.FSTNAME), 'ИВ%')) AND x = 1"},
      {"where not( UPPER(O_PEOPLE.FSTNAME) LIKE 'ИВАНОВ')",
       "where not( server_like(UPPER(O_PEOPLE.FSTNAME), 'ИВАНОВ'))"},
      {"where Upper(NAME) like '%ГОС%'", "where server_like(Upper(NAME), '%ГОС%')"},
      {"where NAME NOT LIKE :P", "where NOT server_like(NAME, $1)"},
      // "=" with a text column and a value, either way round; other columns stay.
      {"where FSTNAME = :FSTNAME and N = :N", "where server_key(FSTNAME) = server_key($1) and N = $2"},
      {"where 'x' <> M_COLLAGE.NAME", "where server_key('x') <> server_key(M_COLLAGE.NAME)"},
      {"where [USER] = :U", "where server_key(\"user\") = server_key($1)"},
      // Left alone: an ESCAPE, a stronger operator, a column against a column.
      {"where NAME LIKE 'a!%' ESCAPE '!'", "where NAME LIKE 'a!%' ESCAPE '!'"},
      {"where NAME = 'a' || 'b'", "where NAME = 'a' || 'b'"},
      {"where a.NAME = b.NAME", "where a.NAME = b.NAME"},
      {"update T set N = :N, NAME = :NAME where NAME = 'a'",
       "update T set N = $1, NAME = $2 where server_key(NAME) = server_key('a')"},
  };
  for (const Case& c : cases) {
    // A fresh list for each statement, as the expected texts number their placeholders from $1.
    std::vector<String> params;
    EXPECT_EQ(StringToUtf8(TranslateToPostgres(Utf8ToString(c.input), schema, params)), c.expected)
        << c.input;
  }
  // A database without the server's text functions gets its statements as written.
  std::vector<String> params;
  EXPECT_EQ(StringToUtf8(TranslateToPostgres(u"where NAME LIKE 'a'", TestSchema(), params)),
            "where NAME LIKE 'a'");
}

// The people list's DISTINCT keeps the server from walking the name index; the key of the one table
// makes every row distinct anyway. Where rows may repeat, it stays.
TEST(SqlDialect, PostgresDropsADistinctTheTablesKeyGuarantees) {
  TSqlDialectSchema schema = TestSchema();
  // Says whether the column by itself is the table's key. The aliased case, p.O_PEOPLEID from
  // [dbo].O_PEOPLE p, loses its DISTINCT only if the alias is resolved to O_PEOPLE before asking.
  schema.IsSoleKey = [](const String& table, const String& column) {
    return SameName(table, u"O_PEOPLE") && SameName(column, u"O_PEOPLEID");
  };
  // The SQLite test above keeps the DISTINCT of this same statement. The expected text also gains
  // NULLS FIRST, because PostgreSQL sorts NULLs last in ascending order unless told otherwise.
  const char* const list =
      "SELECT DISTINCT O_PEOPLE.O_PEOPLEID, O_PEOPLE.FSTNAME\r\nFROM O_PEOPLE   \r\nORDER BY  "
      "O_PEOPLE.FSTNAME";
  // A table inside the EXISTS subquery cannot multiply the outer rows, so it does not save the
  // DISTINCT, while a second table in the outer FROM does, even O_PEOPLE itself under another
  // alias. The key has to be selected bare: O_PEOPLEID + 0 does not count. DISTINCT ON picks one
  // row per FSTNAME, so dropping it would change the result even with the key selected.
  const Case cases[] = {
      {list,
       "SELECT O_PEOPLE.O_PEOPLEID, O_PEOPLE.FSTNAME\r\nFROM O_PEOPLE   \r\nORDER BY  O_PEOPLE.FSTNAME "
       "NULLS FIRST"},
      {"select distinct FSTNAME, O_PEOPLEID from O_PEOPLE where EXISTS (SELECT * FROM O_EDU WHERE "
       "O_EDU.O_PEOPLEID = O_PEOPLE.O_PEOPLEID)",
       "select FSTNAME, O_PEOPLEID from O_PEOPLE where EXISTS (SELECT * FROM O_EDU WHERE O_EDU.O_PEOPLEID = "
       "O_PEOPLE.O_PEOPLEID)"},
      {"select distinct p.O_PEOPLEID as ID from [dbo].O_PEOPLE p",
       "select p.O_PEOPLEID as ID from O_PEOPLE p"},
      // Rows that may repeat: joined, without the key, the key of another table, grouped, a union.
      {"SELECT DISTINCT O_PEOPLE.O_PEOPLEID FROM O_PEOPLE  inner join O_EDU on "
       "O_EDU.O_PEOPLEID=O_PEOPLE.O_PEOPLEID",
       "SELECT DISTINCT O_PEOPLE.O_PEOPLEID FROM O_PEOPLE  inner join O_EDU on "
       "O_EDU.O_PEOPLEID=O_PEOPLE.O_PEOPLEID"},
      {"select distinct O_PEOPLE.O_PEOPLEID from O_PEOPLE, O_EDU",
       "select distinct O_PEOPLE.O_PEOPLEID from O_PEOPLE, O_EDU"},
      {"select distinct FSTNAME from O_PEOPLE", "select distinct FSTNAME from O_PEOPLE"},
      {"select distinct O_PEOPLEID from O_EDU", "select distinct O_PEOPLEID from O_EDU"},
      {"select distinct x.O_PEOPLEID from O_PEOPLE p, O_PEOPLE x",
       "select distinct x.O_PEOPLEID from O_PEOPLE p, O_PEOPLE x"},
      {"select distinct O_PEOPLEID + 0 from O_PEOPLE", "select distinct O_PEOPLEID + 0 from O_PEOPLE"},
      {"select distinct O_PEOPLEID from O_PEOPLE union all select 1",
       "select distinct O_PEOPLEID from O_PEOPLE union all select 1"},
      {"select distinct on (FSTNAME) O_PEOPLEID from O_PEOPLE",
       "select distinct on (FSTNAME) O_PEOPLEID from O_PEOPLE"},
  };
  for (const Case& c : cases) {
    std::vector<String> params;
    EXPECT_EQ(StringToUtf8(TranslateToPostgres(Utf8ToString(c.input), schema, params)), c.expected)
        << c.input;
  }
}

TEST(SqlDialect, TableFunctionBecomesSubtreeSelect) {
  // The function call in FROM gives way to a bracketed recursive select, and the alias G stays
  // behind it so that G.ID in the condition still resolves. Fragments are checked rather than the
  // whole text, which leaves the body of the select free to change.
  String out = TranslateToSqlite(
      u"EXISTS (SELECT * FROM [DBO].[GETDESCENDANTDEP](7, 1) AS G  WHERE G.ID = O_PEOPLE.M_RAYON_DEPID)",
      TestSchema());
  std::string s = StringToUtf8(out);
  EXPECT_EQ(s.find("GETDESCENDANTDEP"), std::string::npos) << s;
  EXPECT_NE(s.find("WITH RECURSIVE"), std::string::npos) << s;
  EXPECT_NE(s.find(") AS G  WHERE G.ID = O_PEOPLE.M_RAYON_DEPID)"), std::string::npos) << s;
}

TEST(SqlTokens, ParamsAreFoundOutsideLiteralsOnly) {
  // Colons that start no parameter are mixed in: inside a literal, in both kinds of comment, in
  // the :: cast and in a bracketed name. :u repeats :U in another case, so one entry remains, in
  // the spelling met first.
  auto names = ParseSqlParams(
      u"insert into T (A, B) values(:FSTNAME, ':NOT') -- :NOR\n /* :NEITHER */ where x = :U and y = :u and "
      u"z = CAST(q AS int)::text and [a:b] = :BIRTHDAY");
  // Stops the test here on a wrong count, since the lines below index the list.
  ASSERT_EQ(names.size(), 3u);
  EXPECT_EQ(names[0], u"FSTNAME");
  EXPECT_EQ(names[1], u"U");
  EXPECT_EQ(names[2], u"BIRTHDAY");
}

TEST(SqlTokens, UnterminatedLiteralRunsToTheEnd) {
  auto tokens = TokenizeSql(u"select 'abc");
  ASSERT_EQ(tokens.back().Kind, TSqlTokenKind::String);
  // Joining gives back the source exactly, with no closing quote added.
  EXPECT_EQ(JoinSqlTokens(tokens), u"select 'abc");
}

}  // namespace
