// Parameter marks written in as literals, and everything that only looks like one left alone.
#include <gtest/gtest.h>

#include "platform/ado/PgParamsWritten.h"

TEST(CopyParamsWritten, OnlyTheMarksAreReplaced) {
  const std::vector<std::string> literals = {"'a'", "NULL", "'c'", "'d'", "'e'", "'f'", "'g'", "'h'", "'i'", "'j'"};
  struct Case {
    const char* Sql;
    const char* Written;
  } const cases[] = {
      {"select * from t where a = $1 and b = $2", "select * from t where a =  'a'  and b =  NULL "},
      {"select $10, $1 from t", "select  'j' ,  'a'  from t"},
      {"select 1-$1", "select 1- 'a' "},
      {"select '$1', \"$1\", x$1 from t -- $1\nwhere a = $3", "select '$1', \"$1\", x$1 from t -- $1\nwhere a =  'c' "},
      {"select 'it''s $1' /* $1 /* $2 */ $3 */ , $3", "select 'it''s $1' /* $1 /* $2 */ $3 */ ,  'c' "},
      {"select E'\\' $1', $1", "select E'\\' $1',  'a' "},
      {"select $$ $1 $$, $tag$ $1 $tag$, $1", "select $$ $1 $$, $tag$ $1 $tag$,  'a' "},
      {"select $11, $0 from t", "select $11, $0 from t"},
  };
  for (const Case& c : cases) EXPECT_EQ(WritePgParamsIn(c.Sql, literals), c.Written) << c.Sql;
}
