// Parameter marks written in as literals, and everything that only looks like one left alone: the
// text read as the server reads it, checked against the server itself where one can be started.
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <cstring>
#include <memory>
#include <optional>
#include <random>

#include "platform/ado/PgParamsWritten.h"
#include "platform/ado/testing/PgTestServer.h"

namespace {

const std::vector<std::string> kLiterals = {"'a'", "NULL", "'c'", "'d'", "'e'", "'f'", "'g'", "'h'", "'i'", "'j'"};

}  // namespace

TEST(CopyParamsWritten, OnlyTheMarksAreReplaced) {
  struct Case {
    const char* Sql;
    const char* Written;
  } const cases[] = {
      {"select * from t where a = $1 and b = $2", "select * from t where a =  'a'  and b =  NULL "},
      {"select $10, $1 from t", "select  'j' ,  'a'  from t"},
      {"select 1-$1, 1.5e3+$1, .5*$1", "select 1- 'a' , 1.5e3+ 'a' , .5* 'a' "},
      {"select '$1', \"$1\", \"a\"\"$1\", x$1 from t -- $1\nwhere a = $3",
       "select '$1', \"$1\", \"a\"\"$1\", x$1 from t -- $1\nwhere a =  'c' "},
      {"select 'it''s $1' /* $1 /* $2 */ $3 */ , $3", "select 'it''s $1' /* $1 /* $2 */ $3 */ ,  'c' "},
      {"select E'\\' $1', e'\\\\', $1", "select E'\\' $1', e'\\\\',  'a' "},
      {"select $$ $1 $$, $tag$ $1 $tag$, $1", "select $$ $1 $$, $tag$ $1 $tag$,  'a' "},
      // A carriage return ends a "--" comment as a line feed does.
      {"select $1 -- \r, '-- \n$1 -- '\n, $3", "select  'a'  -- \r, '-- \n$1 -- '\n,  'c' "},
      {"select $1 -- it's\r, $3", "select  'a'  -- it's\r,  'c' "},
      // A "$" inside a name is the name's.
      {"select 1 as a$$1, $1", "select 1 as a$$1,  'a' "},
      {"select x$E'\\', $1", "select x$E'\\',  'a' "},
      {"select Имя$1, $1", "select Имя$1,  'a' "},
      // A mark, then a dollar-quoted body.
      {"select $1$q$ $2 $q$", "select  'a' $q$ $2 $q$"},
      // A string goes on over a line break, an E'' string still with its escapes.
      {"select E'a'\n'\\' $1', $1", "select E'a'\n'\\' $1',  'a' "},
      {"select E'a' -- c\r  \n'\\' $1', $1", "select E'a' -- c\r  \n'\\' $1',  'a' "},
      {"select 'a' '$1', $1", "select 'a' '$1',  'a' "},
  };
  for (const Case& c : cases) {
    const std::optional<std::string> written = WritePgParamsIn(c.Sql, kLiterals);
    ASSERT_TRUE(written) << c.Sql;
    EXPECT_EQ(*written, c.Written) << c.Sql;
  }
}

// What the server reads otherwise than the writer could, or refuses, is not written in: the values go
// bound and the server decides.
TEST(CopyParamsWritten, TextTheWriterCannotBeSureOfIsNotWritten) {
  for (const char* sql : {"select '$1", "select \"a", "select 1 /* $1 /* */", "select $q$ $1 $", "select $11",
                          "select $0", "select $1abc", "select x$E'\\'$1'", "select 1abc, $1", "select 1$1",
                          "select 1e5$q$ $1 $q$", "select\v$1",
                          "select E'a' /* c */\n'\\' $1'"})
    EXPECT_EQ(WritePgParamsIn(sql, kLiterals), std::nullopt) << sql;
}

namespace {

struct PgConnCloser {
  void operator()(PGconn* c) const { PQfinish(c); }
};
using PgConnPtr = std::unique_ptr<PGconn, PgConnCloser>;

// The rows as "a|b;c|d", or "error" when the server refused the statement.
std::string ResultRows(PGresult* r) {
  std::string rows;
  if (PQresultStatus(r) != PGRES_TUPLES_OK) {
    rows = "error";
  } else {
    for (int row = 0; row < PQntuples(r); ++row) {
      if (row) rows += ';';
      for (int column = 0; column < PQnfields(r); ++column) {
        if (column) rows += '|';
        rows += PQgetisnull(r, row, column) ? "NULL" : PQgetvalue(r, row, column);
      }
    }
  }
  PQclear(r);
  return rows;
}

}  // namespace

// Statements run on the server with their values bound, and written in.
class PgParamsWrittenOnTheServer : public ::testing::Test {
 protected:
  void SetUp() override {
    TPgTestServer* server = nullptr;
    TRENVIK_PG_SERVER_OR_SKIP(server);
    conn_.reset(PQconnectdb(server->Conninfo(server->NewDatabase()).c_str()));
    ASSERT_EQ(PQstatus(conn_.get()), CONNECTION_OK) << PQerrorMessage(conn_.get());
    for (const char* value : kValues) {
      char* quoted = PQescapeLiteral(conn_.get(), value, std::strlen(value));
      literals_.emplace_back(quoted);
      PQfreemem(quoted);
    }
  }
  // Whether the server takes Sql with its values bound; where it does, the statement written in must
  // give the same rows.
  bool TakenBoundAndWrittenAlike(const std::string& Sql) {
    const std::string bound =
        ResultRows(PQexecParams(conn_.get(), Sql.c_str(), 2, nullptr, kValues, nullptr, nullptr, 0));
    if (bound == "error") return false;
    const std::optional<std::string> written = WritePgParamsIn(Sql, literals_);
    EXPECT_TRUE(written) << Sql;
    if (written) {
      EXPECT_EQ(ResultRows(PQexec(conn_.get(), written->c_str())), bound) << Sql << "\nwritten: " << *written;
    }
    return true;
  }

 private:
  static constexpr const char* kValues[] = {"it's $2 -- \r", "back\\slash $1"};
  PgConnPtr conn_;
  std::vector<std::string> literals_;
};

// Each statement the writer writes in gives what the same statement gives with its values bound; none
// is refused where the bound one is not.
TEST_F(PgParamsWrittenOnTheServer, AStatementWrittenInGivesWhatItGivesBound) {
  for (const char* sql : {
           "select $1, $2, $1 || $2",
           "select $1 -- \r, '-- \n$1 -- '\n, $2",
           "select $1 -- it's\r, '$2' -- \r\n, $2",
           "select $1 -- \r, '-- $2\r', $2",
           "select 1 as a$$1, $1, $2",
           "select 1 as x$E, '\\', $1, $2",
           "select $1 as \"$2\", $$ $3 $$, $q$ $1 $q$, $2",
           "select E'a'\n'\\' $1', $1, $2",
           "select E'a' -- c\r  \n'\\' $1', $1, $2",
           "select 'a' /* $1 /* $2 */ $3 */, u&'$1', b'1', $1, $2",
           "select 1 as Имя$1, $1, $2",
           "select 1 as a, $1 as b, $2 where $2 <> '3'",
       })
    EXPECT_TRUE(TakenBoundAndWrittenAlike(sql)) << sql;
}

// Statements put together at random from strings of every kind, comments, quoted names, dollar
// quotes and names with "$", their insides from the same pieces: each the server takes bound it
// takes written in, and it gives the same rows.
TEST_F(PgParamsWrittenOnTheServer, GeneratedStatementsWrittenInGiveWhatTheyGiveBound) {
  const char* const pieces[] = {"$1", "$2", "'", "''", "E'", "e'", "\\", "\\'", "--", "\r", "\n", "/*", "*/", "$$",
                                "$q$", "$", "a", "x$", "\"", " ", ",", "1", ".5", "E", "-", "*", "U&'", "b'"};
  std::mt19937 random(182);
  const auto some = [&] {
    std::string text;
    for (int n = static_cast<int>(random() % 4); n > 0; --n) text += pieces[random() % std::size(pieces)];
    return text;
  };
  const auto lineBreak = [&] { return std::string(random() % 2 ? "\r" : "\n"); };
  int taken = 0;
  for (int statement = 0; statement < 1500; ++statement) {
    std::string sql = "select $1 || $2 as z";
    for (int item = 1 + static_cast<int>(random() % 3); item > 0; --item) {
      sql += ", ";
      switch (random() % 11) {
        case 0: sql += "'" + some() + "'"; break;
        case 1: sql += "E'" + some() + "'"; break;
        case 2: sql += "$q$" + some() + "$q$"; break;
        case 3: sql += "$$" + some() + "$$"; break;
        case 4: sql += "1 as \"" + some() + "\""; break;
        case 5: sql += "$1 -- " + some() + lineBreak() + "|| $2"; break;
        case 6: sql += "$2 /* " + some() + " */"; break;
        case 7: sql += "1 as a$" + some(); break;
        case 8: sql += "E'" + some() + "' -- " + some() + lineBreak() + "'" + some() + "'"; break;
        case 9: sql += "$1" + some(); break;
        default: sql += some(); break;
      }
    }
    if (TakenBoundAndWrittenAlike(sql)) ++taken;
  }
  EXPECT_GT(taken, 300) << "too few statements the server takes to tell anything";
}
