/*
 * Rewrites a statement by editing its token vector in place: TokenizeSql cuts the text, a chain of
 * passes changes the tokens, and JoinSqlTokens puts the text together again. Longer replacements
 * are built as text and tokenized once more, so later passes meet ordinary tokens. The passes
 * returning bool replace one occurrence and are called until they return false, which also reaches
 * calls nested in the arguments of others. Order matters: the dbo qualifier goes before the call
 * behind it is replaced, and for PostgreSQL TOP must have become LIMIT before the NULL placement,
 * with parameters numbered last.
 */
#include "platform/ado/SqlDialect.h"

#include <cstdio>
#include <string>
#include <vector>

#include "platform/ado/DistinctByKey.h"
#include "platform/ado/IsoDateText.h"
#include "platform/ado/PgTextCompare.h"
#include "platform/ado/ServerText.h"
#include "platform/ado/SqlTokens.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/String.h"

namespace {

using Tokens = std::vector<TSqlToken>;
using K = TSqlTokenKind;

bool NameIs(const TSqlToken& t, std::u16string_view name) {
  return t.IsName() && SameName(t.NameText(), name);
}

// Arguments (as text) between open and close, split at top-level commas.
std::vector<String> SplitArgs(const Tokens& t, size_t open, size_t close) {
  // Starts with one argument, so even "()" gives a single empty one. Blanks and comments stay in
  // the text: "(a, f(b, c))" gives "a" and " f(b, c)", the inner comma being at depth 1.
  std::vector<String> args(1);
  int depth = 0;
  for (size_t i = open + 1; i < close; ++i) {
    if (t[i].IsSymbol('(')) ++depth;
    if (t[i].IsSymbol(')')) --depth;
    if (depth == 0 && t[i].IsSymbol(',')) {
      args.emplace_back();
      continue;
    }
    args.back() += t[i].Text;
  }
  return args;
}

// A date as SQLite stores it: its ISO text.
String FormatIsoLiteral(TDateTime value) { return u"'" + Utf8ToString(IsoDateText(value)) + u"'"; }

Tokens Retokenize(const String& text) { return TokenizeSql(text); }

String FormatTimestamp(TDateTime value) {
  Word y, m, d, h, mi, sec, ms;
  DecodeDate(value, y, m, d);
  DecodeTime(value, h, mi, sec, ms);
  char buf[64];
  // The longest date the server has makes 36 characters, well inside the buffer. Milliseconds are
  // kept, so an equality test against a stored time still matches.
  std::snprintf(buf, sizeof buf, "'%04u-%02u-%02u %02u:%02u:%02u.%03u'::timestamp", y, m, d, h, mi, sec, ms);
  return Utf8ToString(buf);
}

// ORDER BY a, b DESC -> ORDER BY a NULLS FIRST, b DESC NULLS LAST, at every level.
void NullsAsTheServer(Tokens& t) {
  for (size_t i = 0; i < t.size(); ++i) {
    if (!t[i].IsWord("ORDER")) continue;
    size_t by = NextSolid(t, i);
    if (by >= t.size() || !t[by].IsWord("BY")) continue;
    int depth = 0;
    bool descending = false, explicitNulls = false;
    size_t lastSolid = by;
    // Ends one ORDER BY item. The addition goes right behind the item's last non-blank token, so a
    // "--" comment after the item cannot swallow it. The insertion lies before position at, hence
    // the shifted index returned; a caller that kept its old index would read the item again.
    auto finish = [&](size_t at) {
      if (!explicitNulls) {
        Tokens add = Retokenize(descending ? u" NULLS LAST" : u" NULLS FIRST");
        t.insert(t.begin() + static_cast<long>(lastSolid) + 1, add.begin(), add.end());
        at += add.size();
      }
      descending = explicitNulls = false;
      return at;
    };
    size_t j = by + 1;
    for (; j < t.size(); ++j) {
      const TSqlToken& tok = t[j];
      if (tok.IsBlank()) continue;
      if (tok.IsSymbol('(')) ++depth;
      if (tok.IsSymbol(')')) {
        // A ')' without its own '(' closes the sub-select or OVER clause this ORDER BY stands in.
        if (depth == 0) break;
        --depth;
      }
      if (depth == 0) {
        if (tok.IsSymbol(',')) {
          // finish may reallocate the vector, which leaves tok dangling; the loop therefore goes
          // straight on to the next token.
          j = finish(j);
          lastSolid = j;
          continue;
        }
        // LIMIT has to end the list because RewriteTop has already put it there: "TOP 5 ... ORDER
        // BY A" arrives as "ORDER BY A LIMIT 5" and leaves as "ORDER BY A NULLS FIRST LIMIT 5".
        if (tok.IsSymbol(';') || tok.IsWord("LIMIT") || tok.IsWord("OFFSET") || tok.IsWord("FOR") ||
            tok.IsWord("UNION"))
          break;
        if (tok.IsWord("DESC")) descending = true;
        if (tok.IsWord("NULLS")) explicitNulls = true;
      }
      lastSolid = j;
    }
    i = finish(j);
  }
}

// dbo. / [dbo]. / [DBO]. before a name: SQLite has no schemas of that name.
void StripDbo(Tokens& t) {
  Tokens out;
  out.reserve(t.size());
  for (size_t i = 0; i < t.size(); ++i) {
    if (NameIs(t[i], u"dbo") && i + 1 < t.size() && t[i + 1].IsSymbol('.')) {
      ++i;
      continue;
    }
    out.push_back(std::move(t[i]));
  }
  t = std::move(out);
}

// N'text' -> 'text'.
void PlainLiterals(Tokens& t) {
  // The tokenizer starts a String token with a quote or with N or n, so a first character other
  // than the quote is the prefix.
  for (auto& tok : t)
    if (tok.Is(K::String) && !tok.Text.empty() && tok.Text[0] != '\'') tok.Text.erase(0, 1);
}

// A bracketed name used as a function: unbracketed, since it is a plain identifier anyway.
void UnbracketFunctions(Tokens& t) {
  for (size_t i = 0; i < t.size(); ++i) {
    if (!t[i].Is(K::QuotedName)) continue;
    size_t n = NextSolid(t, i);
    if (n < t.size() && t[n].IsSymbol('(')) t[i] = {K::Name, t[i].NameText()};
  }
}

// GETDESCENDANTDEP(id, withItself): the node ids of the subtree under id.
bool RewriteDescendants(Tokens& t) {
  for (size_t i = 0; i < t.size(); ++i) {
    if (!NameIs(t[i], u"GETDESCENDANTDEP")) continue;
    size_t open = NextSolid(t, i);
    if (open >= t.size() || !t[open].IsSymbol('(')) continue;
    size_t close = MatchParen(t, open);
    auto args = SplitArgs(t, open, close);
    if (args.size() != 2 || close >= t.size()) continue;
    // UNION rather than UNION ALL drops ids already found, so the recursion ends even if PARENT_ID
    // forms a loop. The last condition leaves out the id itself when the second argument is 0. The
    // first argument is copied twice, so a parameter in it appears twice in the result.
    String sub =
        u"(WITH RECURSIVE DESC_TREE(ID) AS (SELECT M_RAYON_DEPID FROM M_RAYON_DEP WHERE M_RAYON_DEPID = (" +
        args[0] +
        u") UNION SELECT C.M_RAYON_DEPID FROM M_RAYON_DEP C JOIN DESC_TREE ON C.PARENT_ID = DESC_TREE.ID) "
        u"SELECT ID FROM DESC_TREE WHERE (" +
        args[1] + u") <> 0 OR ID <> (" + args[0] + u"))";
    Tokens repl = Retokenize(sub);
    t.erase(t.begin() + static_cast<long>(i), t.begin() + static_cast<long>(close) + 1);
    t.insert(t.begin() + static_cast<long>(i), repl.begin(), repl.end());
    return true;
  }
  return false;
}

// CONVERT(datetime, x[, style]) -> CONVERT_DATETIME(x, style); CONVERT(type, x) -> CAST(x AS type).
bool RewriteConvert(Tokens& t) {
  for (size_t i = 0; i < t.size(); ++i) {
    if (!t[i].IsWord("CONVERT")) continue;
    size_t open = NextSolid(t, i);
    if (open >= t.size() || !t[open].IsSymbol('(')) continue;
    size_t close = MatchParen(t, open);
    if (close >= t.size()) continue;
    auto args = SplitArgs(t, open, close);
    if (args.size() < 2) continue;
    // Tokenizing the type again takes off blanks and brackets, so " [datetime]" is recognised as
    // well. A missing style is passed on as 0. CONVERT_DATETIME is a different word from CONVERT,
    // so the result is not matched again by the next call.
    auto typeTokens = Retokenize(args[0]);
    String type;
    for (auto& tok : typeTokens)
      if (!tok.IsBlank()) type += tok.NameText();
    String sub;
    if (SameName(type, u"datetime") || SameName(type, u"smalldatetime") || SameName(type, u"date"))
      sub = u"CONVERT_DATETIME(" + args[1] + u"," + (args.size() > 2 ? args[2] : String(u"0")) + u")";
    else
      sub = u"CAST(" + args[1] + u" AS " + args[0] + u")";
    Tokens repl = Retokenize(sub);
    t.erase(t.begin() + static_cast<long>(i), t.begin() + static_cast<long>(close) + 1);
    t.insert(t.begin() + static_cast<long>(i), repl.begin(), repl.end());
    return true;
  }
  return false;
}

// SELECT [DISTINCT] TOP n ... -> SELECT [DISTINCT] ... LIMIT n (at the end of the same select).
bool RewriteTop(Tokens& t) {
  for (size_t i = 0; i < t.size(); ++i) {
    if (!t[i].IsWord("TOP")) continue;
    // TOP counts only right after SELECT, DISTINCT or ALL; elsewhere it may be a column's name.
    size_t before = PrevSolid(t, i);
    if (before == String::npos) continue;
    if (!t[before].IsWord("SELECT") && !t[before].IsWord("DISTINCT") && !t[before].IsWord("ALL")) continue;
    size_t n = NextSolid(t, i);
    if (n >= t.size() || !t[n].Is(K::Number)) continue;
    String count = t[n].Text;
    // The end of this select: the ')' closing the level it stands in, or the end of the text.
    int depth = 0;
    size_t end = t.size();
    for (size_t j = n + 1; j < t.size(); ++j) {
      if (t[j].IsSymbol('(')) ++depth;
      // The depth is tested before it is lowered: a ')' met at depth 0 belongs to the enclosing
      // level and ends this select. "(SELECT TOP 1 A FROM T)" becomes "(SELECT A FROM T LIMIT 1)".
      if (t[j].IsSymbol(')') && depth-- == 0) {
        end = j;
        break;
      }
      if (depth == 0 && t[j].IsSymbol(';')) {
        end = j;
        break;
      }
    }
    while (end > n + 1 && t[end - 1].IsBlank()) --end;
    // LIMIT is inserted before TOP is erased, because an insertion further right leaves i and n
    // valid. Trailing blanks and comments were stepped over, so LIMIT does not end up inside a
    // "--" comment.
    t.insert(t.begin() + static_cast<long>(end),
             {{K::Space, u" "}, {K::Name, u"LIMIT"}, {K::Space, u" "}, {K::Number, count}});
    size_t last = n + 1 < t.size() && t[n + 1].Is(K::Space) ? n + 1 : n;
    t.erase(t.begin() + static_cast<long>(i), t.begin() + static_cast<long>(last) + 1);
    return true;
  }
  return false;
}

bool IsComparison(const TSqlToken& tok) {
  if (!tok.Is(K::Symbol)) return false;
  return tok.Text == u"=" || tok.Text == u"<" || tok.Text == u">" || tok.Text == u"<=" || tok.Text == u">=" ||
         tok.Text == u"<>" || tok.Text == u"!=";
}

// BIRTHDATE = '00:00:00' compares a date with the text's date value, as the server converts it.
void DateLiterals(Tokens& t, const TSqlDialectSchema& schema, String (*format)(TDateTime)) {
  if (!schema.IsDateColumn) return;
  for (size_t i = 0; i < t.size(); ++i) {
    if (!t[i].Is(K::String)) continue;
    // Tries "column op 'text'" first, then "'text' op column". Looking left, the nearest token
    // already is the last part of T.C; looking right, the qualifiers have to be walked over.
    size_t op = PrevSolid(t, i);
    size_t other = String::npos;
    if (op != String::npos && IsComparison(t[op])) {
      other = PrevSolid(t, op);
    } else {
      op = NextSolid(t, i);
      if (op < t.size() && IsComparison(t[op])) {
        other = NextSolid(t, op);
        // The column of a qualified name: the last part of T.C.
        while (other + 2 < t.size() && t[other].IsName() && t[other + 1].IsSymbol('.') &&
               t[other + 2].IsName())
          other += 2;
      }
    }
    if (other == String::npos || other >= t.size() || !t[other].IsName()) continue;
    if (!schema.IsDateColumn(t[other].NameText())) continue;
    TDateTime value;
    // Text the server's rules cannot read stays a plain literal. For PostgreSQL '00:00:00' becomes
    // '1900-01-01 00:00:00.000'::timestamp, several tokens of which one is a String, and the loop
    // has passed that one.
    if (ParseServerDateTime(t[i].StringValue(), value)) {
      auto repl = Retokenize(format(value));
      t.erase(t.begin() + static_cast<long>(i));
      t.insert(t.begin() + static_cast<long>(i), repl.begin(), repl.end());
    }
  }
}

}  // namespace

// Parameters keep their :NAME form here, so the copies made by RewriteDescendants need no further
// care.
String TranslateToSqlite(const String& sql, const TSqlDialectSchema& schema) {
  Tokens t = TokenizeSql(sql);
  StripDbo(t);
  PlainLiterals(t);
  while (RewriteDescendants(t)) {
  }
  while (RewriteConvert(t)) {
  }
  while (RewriteTop(t)) {
  }
  UnbracketFunctions(t);
  DateLiterals(t, schema, FormatIsoLiteral);
  return JoinSqlTokens(t);
}

// A"B becomes "a""b".
String QuotePostgresName(const String& name) {
  String out = u"\"";
  for (Char c : LowerCase(name)) {
    out += c;
    if (c == u'"') out += c;
  }
  return out + u"\"";
}

String TranslateToPostgres(const String& sql, const TSqlDialectSchema& schema, std::vector<String>& Params) {
  Tokens t = TokenizeSql(sql);
  StripDbo(t);
  DropDistinctTheKeyGuarantees(t, schema.IsSoleKey);
  PlainLiterals(t);
  while (RewriteConvert(t)) {
  }
  while (RewriteTop(t)) {
  }
  // From here on a quoted column reaches schema.IsDateColumn in lower case, while a plain one
  // arrives as written.
  for (auto& tok : t)
    if (tok.Is(K::QuotedName)) tok.Text = QuotePostgresName(tok.NameText());
  DateLiterals(t, schema, FormatTimestamp);
  RouteServerTextComparisons(t, schema.IsServerTextColumn);
  NullsAsTheServer(t);
  // Numbering runs over the finished tokens, so $n follows the order of the final text. Names are
  // matched without ASCII case: "A = :X AND B = :Y AND C = :x" gives $1, $2, $1 and Params X, Y.
  // Whatever Params held before is discarded.
  Params.clear();
  for (auto& tok : t) {
    if (!tok.Is(K::Param)) continue;
    String name = tok.Text.substr(1);
    size_t n = 0;
    while (n < Params.size() && !SameName(Params[n], name)) ++n;
    if (n == Params.size()) Params.push_back(name);
    tok.Text = u"$" + Utf8ToString(std::to_string(n + 1));
  }
  return JoinSqlTokens(t);
}
