/*
 * Works out the type of a result column by reading the SQL text, and maps declared column types to
 * the same TSqlColumnType. The statement is tokenized without blanks, ParseSelect divides its
 * first select into items and sources, and TTyper follows the chosen item's expression down to
 * literals, functions and columns. A column is looked up in the schema or, for a subquery or view,
 * by typing that select in turn. Spans point into token vectors owned by the caller, which must
 * outlive them. An empty TSqlColumnType means that no type could be told, and the search then goes
 * on to the next candidate.
 */
#include "platform/ado/SqliteColumnTypes.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

#include "platform/ado/SqlTokens.h"
#include "platform/rtl/String.h"

namespace {

using Tokens = std::vector<TSqlToken>;
using Span = std::span<const TSqlToken>;

// Views inside views, subqueries inside subqueries: deeper than this is no schema of ours.
constexpr int kMaxDepth = 12;
// The size reported for text whose length the expression does not tell, and the least size given
// to a string literal.
constexpr int kTextSize = 255;

bool IsName(const TSqlToken& t) { return t.Is(TSqlTokenKind::Name) || t.Is(TSqlTokenKind::QuotedName); }

// CASE ... END nests like parentheses.
bool Opens(const TSqlToken& t) { return t.IsSymbol('(') || t.IsWord("CASE"); }
bool Closes(const TSqlToken& t) { return t.IsSymbol(')') || t.IsWord("END"); }

// The index of the token closing the one opened at open; s.size() when unbalanced.
size_t Matching(Span s, size_t open) {
  int depth = 0;
  for (size_t i = open; i < s.size(); ++i) {
    if (Opens(s[i])) ++depth;
    if (Closes(s[i]) && --depth == 0) return i;
  }
  return s.size();
}

// The parts of s between its top-level separators.
template <typename IsSeparator>
std::vector<Span> SplitTop(Span s, IsSeparator separator) {
  // Gives at least one part, an empty one for empty input; Call relies on that when it takes
  // args[0].
  std::vector<Span> parts;
  int depth = 0;
  size_t start = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if (depth == 0 && separator(s[i])) {
      parts.push_back(s.subspan(start, i - start));
      start = i + 1;
      continue;
    }
    if (Opens(s[i])) ++depth;
    if (Closes(s[i])) --depth;
  }
  parts.push_back(s.subspan(start));
  return parts;
}

// The tokens come without blanks, so "A + 1" is named "A+1".
String Compact(Span s) {
  String out;
  for (auto& t : s) out += t.Text;
  return out;
}

// Brings a column name given with the statement's spacing to the form Compact produces, so that "A
// + 1" and "A+1" meet.
String WithoutBlanks(const String& text) {
  String out;
  for (Char c : text)
    if (c != u' ' && c != u'\t' && c != u'\r' && c != u'\n') out += c;
  return out;
}

// One entry of a FROM list. An empty Table sends the lookup into Subquery.
struct TSource {
  String Alias;
  String Table;  // empty for a subquery
  Span Subquery;
};

// One entry of a select list. For a star Expr and Name stay empty, and an empty StarOf means the
// star covers all sources.
struct TItem {
  Span Expr;
  String Name;
  bool Star = false;
  String StarOf;  // "t" of "t.*"
};

struct TSelect {
  std::vector<TItem> Items;
  std::vector<TSource> Sources;
};

// UNION, INTERSECT and EXCEPT end the list as well, so a compound statement is typed by its first
// select, which is also the one that names the columns.
bool EndsSelectList(const TSqlToken& t) {
  return t.IsSymbol(';') || t.IsAnyWord({"FROM", "WHERE", "GROUP", "HAVING", "ORDER", "LIMIT", "UNION",
                                          "INTERSECT", "EXCEPT", "WINDOW"});
}

// Without FROM in the set, since the list that starts behind FROM is what is being read.
bool EndsFrom(const TSqlToken& t) { return !t.IsWord("FROM") && EndsSelectList(t); }

// Keeps join words from being read as aliases: splitting "A LEFT JOIN B" at JOIN leaves "A LEFT",
// where LEFT is not an alias of A.
bool IsJoinWord(const TSqlToken& t) {
  return t.IsAnyWord({"JOIN", "LEFT", "RIGHT", "FULL", "INNER", "OUTER", "CROSS", "NATURAL"});
}

TItem ParseItem(Span s) {
  TItem item;
  size_t n = s.size();
  if (n == 1 && s[0].IsSymbol('*')) {
    item.Star = true;
    return item;
  }
  if (n == 3 && IsName(s[0]) && s[1].IsSymbol('.') && s[2].IsSymbol('*')) {
    item.Star = true;
    item.StarOf = s[0].NameText();
    return item;
  }
  item.Expr = s;
  if (n >= 3 && s[n - 2].IsWord("AS") && IsName(s[n - 1])) {
    item.Expr = s.first(n - 2);
    item.Name = s[n - 1].NameText();
    return item;
  }
  // "expr alias" without AS.
  if (n >= 2 && IsName(s[n - 1]) &&
      !s[n - 1].IsAnyWord({"END", "NULL", "TRUE", "FALSE", "CURRENT_DATE", "CURRENT_TIME", "CURRENT_TIMESTAMP"}) &&
      (IsName(s[n - 2]) || s[n - 2].IsSymbol(')') || s[n - 2].Is(TSqlTokenKind::Number) ||
       s[n - 2].Is(TSqlTokenKind::String)) &&
      !s[n - 2].IsAnyWord({"COLLATE", "NOT", "AND", "OR", "IS", "IN", "LIKE", "THEN", "ELSE", "WHEN", "CASE",
                            "DISTINCT", "ESCAPE"})) {
    // "COUNT(*) N" becomes the expression COUNT(*) named N. The word lists above keep the last
    // word of "A COLLATE NOCASE", "A IS NULL" or "CASE ... END" inside the expression, where it
    // belongs.
    item.Expr = s.first(n - 1);
    item.Name = s[n - 1].NameText();
    return item;
  }
  if (n == 1 && IsName(s[0]))
    item.Name = s[0].NameText();
  else if (n == 3 && IsName(s[0]) && s[1].IsSymbol('.') && IsName(s[2]))
    item.Name = s[2].NameText();
  else
    item.Name = Compact(s);  // SQLite names such a column by the expression's text
  return item;
}

TSource ParseSource(Span s) {
  TSource src;
  size_t i = 0, n = s.size();
  if (n == 0) return src;
  if (s[0].IsSymbol('(')) {
    size_t close = Matching(s, 0);
    // Takes the tokens between the parentheses. When the closing one is missing, the subquery runs
    // to the end of s and i lands beyond it, so no alias is looked for.
    src.Subquery = s.subspan(1, (close < n ? close : n) - 1);
    i = close + 1;
  } else if (IsName(s[0])) {
    src.Table = s[0].NameText();
    i = 1;
    // Keeps the last part of a qualified name: main.T is looked up as T.
    while (i + 1 < n && s[i].IsSymbol('.') && IsName(s[i + 1])) {
      src.Table = s[i + 1].NameText();
      i += 2;
    }
    // The arguments of a table function are stepped over to reach an alias behind them.
    if (i < n && s[i].IsSymbol('(')) i = Matching(s, i) + 1;  // a table function
  }
  if (i < n && s[i].IsWord("AS")) ++i;
  // INDEXED and NOT begin SQLite's index hints after a table name. Without an alias the table's
  // own name serves as one; a subquery without an alias gets an empty one.
  bool alias =
      i < n && IsName(s[i]) && !IsJoinWord(s[i]) && !s[i].IsAnyWord({"ON", "USING", "INDEXED", "NOT"});
  src.Alias = alias ? s[i].NameText() : src.Table;
  return src;
}

void ParseSources(Span s, std::vector<TSource>& out) {
  int depth = 0;
  size_t start = 0;
  auto flush = [&](size_t end) {
    Span part = s.subspan(start, end - start);
    size_t cut = 0;
    while (cut < part.size() && !part[cut].IsAnyWord({"ON", "USING"})) ++cut;
    part = part.first(cut);
    size_t skip = 0;
    while (skip < part.size() && IsJoinWord(part[skip])) ++skip;
    part = part.subspan(skip);
    if (!part.empty()) out.push_back(ParseSource(part));
  };
  for (size_t i = 0; i < s.size(); ++i) {
    // Separators count at depth 0 only, so commas inside a subquery or a USING list do not split.
    // "A LEFT JOIN B, C" gives "A LEFT", "B" and "C".
    if (depth == 0 && (s[i].IsSymbol(',') || s[i].IsWord("JOIN"))) {
      flush(i);
      start = i + 1;
      continue;
    }
    if (Opens(s[i])) ++depth;
    if (Closes(s[i])) --depth;
  }
  flush(s.size());
}

// The first SELECT at the top level of s (a view's definition, a WITH's main query).
bool ParseSelect(Span s, TSelect& out) {
  size_t i = 0;
  int depth = 0;
  for (; i < s.size(); ++i) {
    // The depth test passes over the selects in parentheses after WITH and stops at the main one.
    // Words before it, such as CREATE VIEW V AS, are passed over too.
    if (depth == 0 && s[i].IsWord("SELECT")) break;
    if (Opens(s[i])) ++depth;
    if (Closes(s[i])) --depth;
  }
  if (i == s.size()) return false;
  ++i;
  if (i < s.size() && s[i].IsAnyWord({"DISTINCT", "ALL"})) ++i;
  size_t listStart = i;
  depth = 0;
  for (; i < s.size(); ++i) {
    if (depth == 0 && EndsSelectList(s[i])) break;
    if (Opens(s[i])) ++depth;
    if (Closes(s[i])) --depth;
  }
  for (Span part : SplitTop(s.subspan(listStart, i - listStart), [](auto& t) { return t.IsSymbol(','); }))
    if (!part.empty()) out.Items.push_back(ParseItem(part));
  // Clauses after FROM are not read, since they do not affect a column's type. A select without
  // FROM keeps an empty source list.
  if (i < s.size() && s[i].IsWord("FROM")) {
    size_t fromStart = ++i;
    depth = 0;
    for (; i < s.size(); ++i) {
      if (depth == 0 && EndsFrom(s[i])) break;
      if (Opens(s[i])) ++depth;
      if (Closes(s[i])) --depth;
    }
    ParseSources(s.subspan(fromStart, i - fromStart), out.Sources);
  }
  return true;
}

bool Known(const TSqlColumnType& t) { return t.Type != TDbType::Unknown; }

TSqlColumnType Text(int size = kTextSize) { return {TDbType::WideString, size}; }
TSqlColumnType Of(TDbType type) { return {type, 0}; }

// Types columns and expressions against a schema. ResultColumn, Expression and SourceColumn call
// one another; depth grows by one on entering a subquery or view and not for parentheses or
// operands, which end by themselves because the span shrinks.
class TTyper {
 public:
  explicit TTyper(const TSqlSchemaLookup& schema) : schema_(schema) {}

  TSqlColumnType ResultColumn(Span statement, int index, const String& name, int depth) {
    // Stops views that refer to each other in a circle: depths 0 to 12 are searched, and at 13 the
    // type is unknown.
    if (depth > kMaxDepth) return {};
    TSelect select;
    if (!ParseSelect(statement, select)) return {};
    bool star = false;
    for (auto& item : select.Items) star = star || item.Star;
    const TItem* item = nullptr;
    // The index is trusted only without a star, because a star stands for a number of columns not
    // known here and shifts the positions after it. With a star, or with index -1, the item is
    // found by name.
    if (!star && index >= 0 && index < static_cast<int>(select.Items.size())) {
      item = &select.Items[static_cast<size_t>(index)];
    } else {
      String wanted = WithoutBlanks(name);
      for (auto& i : select.Items)
        if (!i.Star && SameName(WithoutBlanks(i.Name), wanted)) {
          item = &i;
          break;
        }
    }
    // An item written out under the wanted name goes before the columns a star may bring.
    if (item) return Expression(item->Expr, select, depth);
    for (auto& i : select.Items) {
      if (!i.Star) continue;
      for (auto& src : select.Sources) {
        // "T.*" is tried against the source with alias T alone, a bare star against the sources in
        // FROM order until one knows the column.
        if (!i.StarOf.empty() && !SameName(i.StarOf, src.Alias)) continue;
        TSqlColumnType t = SourceColumn(src, name, depth);
        if (Known(t)) return t;
      }
    }
    return {};
  }

 private:
  TSqlColumnType SourceColumn(const TSource& src, const String& column, int depth) {
    if (src.Table.empty()) return ResultColumn(src.Subquery, -1, column, depth + 1);
    // Both lookups of the schema are optional. The declared type is asked for first; the view's
    // text is consulted only when that gives nothing, as for a computed column.
    TSqlColumnType t = schema_.ColumnType ? schema_.ColumnType(src.Table, column) : TSqlColumnType{};
    if (Known(t) || !schema_.ViewSql) return t;
    // A view's computed column: its type is its expression's.
    String view = schema_.ViewSql(src.Table);
    if (view.empty()) return t;
    // The vector lives until the recursive call returns, and the returned type holds no span into
    // it.
    Tokens tokens = Significant(view);
    return ResultColumn(tokens, -1, column, depth + 1);
  }

  TSqlColumnType ColumnRef(const String& qualifier, const String& column, const TSelect& scope, int depth) {
    for (auto& src : scope.Sources) {
      // The qualifier may be the alias or the table's name. An unqualified column is tried in each
      // source in FROM order, and the first known type is taken.
      if (!qualifier.empty() && !SameName(qualifier, src.Alias) && !SameName(qualifier, src.Table)) continue;
      TSqlColumnType t = SourceColumn(src, column, depth);
      if (Known(t)) return t;
    }
    return {};
  }

  // Parameters and NULL have no type of their own, so they are passed over: COALESCE(NULL, A)
  // takes the type of A.
  TSqlColumnType FirstKnown(const std::vector<Span>& parts, const TSelect& scope, int depth) {
    for (Span p : parts) {
      TSqlColumnType t = Expression(p, scope, depth);
      if (Known(t)) return t;
    }
    return {};
  }

  TSqlColumnType Expression(Span e, const TSelect& scope, int depth) {
    if (depth > kMaxDepth) return {};
    // Outer parentheses are removed only if the first one closes at the very end: "(A + B)" is
    // unwrapped, "(A) + (B)" is not.
    while (e.size() >= 2 && e[0].IsSymbol('(') && Matching(e, 0) == e.size() - 1) {
      Span inner = e.subspan(1, e.size() - 2);
      if (!inner.empty() && inner[0].IsAnyWord({"SELECT", "WITH"}))
        return ResultColumn(inner, 0, String(), depth + 1);  // a scalar subquery
      e = inner;
    }
    if (e.empty()) return {};
    bool compares = false, concatenates = false;
    std::vector<Span> operands;
    size_t start = 0;
    int level = 0;
    for (size_t i = 0; i < e.size(); ++i) {
      // One pass notes the operators at level 0; those inside parentheses or CASE are seen when
      // that part is typed by itself.
      const TSqlToken& t = e[i];
      if (level == 0) {
        if (t.IsAnyWord({"AND", "OR", "NOT", "IS", "IN", "LIKE", "GLOB", "BETWEEN", "EXISTS", "REGEXP",
                          "MATCH", "ISNULL", "NOTNULL"}) ||
            (t.Is(TSqlTokenKind::Symbol) &&
             (t.Text == u"=" || t.Text == u"<" || t.Text == u">" || t.Text == u"<=" || t.Text == u">=" ||
              t.Text == u"<>" || t.Text == u"!=")))
          compares = true;
        if (t.Is(TSqlTokenKind::Symbol) && t.Text == u"||") concatenates = true;
        // A sign at the start of an operand is not binary. In "2 * -A" the star cuts off "2", the
        // minus then stands at the start, and the second operand is "-A", whose sign Primary
        // removes.
        bool binary = i > start && (t.IsSymbol('+') || t.IsSymbol('-') || t.IsSymbol('*') ||
                                    t.IsSymbol('/') || t.IsSymbol('%'));
        if (binary && !(e[i - 1].Is(TSqlTokenKind::Symbol) && !e[i - 1].IsSymbol(')'))) {
          operands.push_back(e.subspan(start, i - start));
          start = i + 1;
        }
      }
      if (Opens(t)) ++level;
      if (Closes(t)) --level;
    }
    // A comparison or logical test gives 0 or 1 in SQLite whatever its operands are, so it is
    // decided before they are looked at.
    if (compares) return Of(TDbType::Integer);
    if (concatenates) return Text();
    if (!operands.empty()) {
      // The loop cuts an operand at the operator behind it, so the last one is added here.
      operands.push_back(e.subspan(start));
      return Arithmetic(operands, scope, depth);
    }
    return Primary(e, scope, depth);
  }

  TSqlColumnType Arithmetic(const std::vector<Span>& operands, const TSelect& scope, int depth) {
    bool any = false, integral = true, wide = false;
    for (Span p : operands) {
      // Operands without a known type are left out: A + :N takes its type from A. Among the known
      // ones a type that is not integral makes the result Float, otherwise one Int64 makes it
      // Int64, and Boolean counts as Integer.
      TSqlColumnType t = Expression(p, scope, depth);
      if (!Known(t)) continue;
      any = true;
      if (t.Type == TDbType::Int64) wide = true;
      if (t.Type != TDbType::Integer && t.Type != TDbType::Int64 && t.Type != TDbType::Boolean)
        integral = false;
    }
    if (!any) return {};
    if (!integral) return Of(TDbType::Float);
    return Of(wide ? TDbType::Int64 : TDbType::Integer);
  }

  TSqlColumnType Primary(Span e, const TSelect& scope, int depth) {
    // Expression has already returned for an empty span, so the first token exists.
    const TSqlToken& first = e[0];
    if (first.IsSymbol('-') || first.IsSymbol('+')) return Expression(e.subspan(1), scope, depth);
    if (e.size() == 1) {
      if (first.Is(TSqlTokenKind::Number)) return Number(first.Text);
      if (first.Is(TSqlTokenKind::String))
        return Text(std::max<int>(kTextSize, int(first.StringValue().size())));
      // These words are Name tokens too, so they must be tested before the general case that looks
      // up a column.
      if (first.Is(TSqlTokenKind::Param) || first.IsWord("NULL")) return {};
      if (first.IsAnyWord({"TRUE", "FALSE"})) return Of(TDbType::Integer);
      if (first.IsAnyWord({"CURRENT_DATE", "CURRENT_TIME", "CURRENT_TIMESTAMP"})) return Text();
      if (IsName(first)) return ColumnRef(String(), first.NameText(), scope, depth);
      return {};
    }
    if (e.size() == 3 && IsName(e[0]) && e[1].IsSymbol('.') && IsName(e[2]))
      return ColumnRef(e[0].NameText(), e[2].NameText(), scope, depth);
    if (first.IsWord("CASE") && Matching(e, 0) == e.size() - 1) return Case(e, scope, depth);
    // A function call, perhaps schema-qualified, perhaps with OVER or FILTER after it.
    size_t nameAt = 0;
    while (nameAt + 2 < e.size() && IsName(e[nameAt]) && e[nameAt + 1].IsSymbol('.')) nameAt += 2;
    // nameAt now stands on the last part of the name: for "main.F(X)" it is 2 and the parenthesis
    // is at 3.
    if (nameAt + 1 >= e.size() || !IsName(e[nameAt]) || !e[nameAt + 1].IsSymbol('(')) return {};
    size_t close = Matching(e, nameAt + 1);
    if (close >= e.size()) return {};
    // Anything but a window or filter clause behind the call means that the form is not
    // understood, and the type stays unknown.
    if (close != e.size() - 1 && !e[close + 1].IsAnyWord({"OVER", "FILTER"})) return {};
    // The tokens strictly between the parentheses: for "F(X)" nameAt is 0 and close is 3, which
    // leaves the single token X.
    Span inside = e.subspan(nameAt + 2, close - nameAt - 2);
    return Call(e[nameAt].NameText(), inside, scope, depth);
  }

  static TSqlColumnType Number(const String& text) {
    bool hex = text.size() > 2 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X');
    if (!hex && text.find_first_of(u".eE") != String::npos) return Of(TDbType::Float);
    if (hex) return Of(TDbType::Int64);
    // The text carries no sign, since Primary took it off. A number too long for the range is held
    // at the largest value by strtoll and so becomes Int64.
    long long v = std::strtoll(StringToUtf8(text).c_str(), nullptr, 10);
    // 2147483647 is Integer, 2147483648 is Int64.
    return Of(v > INT32_MAX ? TDbType::Int64 : TDbType::Integer);
  }

  TSqlColumnType Case(Span e, const TSelect& scope, int depth) {
    // The results after THEN and ELSE, at the CASE's own level.
    std::vector<Span> results;
    // Starts behind the opening CASE and stops before its END, so level 0 is this CASE's own level
    // and an inner CASE is at level 1.
    int level = 0;
    size_t start = 0;
    bool inResult = false;
    for (size_t i = 1; i + 1 < e.size(); ++i) {
      const TSqlToken& t = e[i];
      // THEN and ELSE open a result, and the next of these words closes it. "CASE WHEN A THEN 1
      // ELSE B END" gives the results 1 and B; the conditions are left out.
      if (level == 0 && t.IsAnyWord({"WHEN", "THEN", "ELSE"})) {
        if (inResult) results.push_back(e.subspan(start, i - start));
        inResult = !t.IsWord("WHEN");
        start = i + 1;
        continue;
      }
      if (Opens(t)) ++level;
      if (Closes(t)) --level;
    }
    // The last result has no word of this CASE behind it but END, so it is added after the loop.
    if (inResult) results.push_back(e.subspan(start, e.size() - 1 - start));
    return FirstKnown(results, scope, depth);
  }

  TSqlColumnType Call(const String& function, Span inside, const TSelect& scope, int depth) {
    std::string f = StringToUtf8(function);
    for (auto& c : f) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    auto is = [&](std::initializer_list<std::string_view> names) {
      for (auto n : names)
        if (f == n) return true;
      return false;
    };
    std::vector<Span> args = SplitTop(inside, [](auto& t) { return t.IsSymbol(','); });
    // Removed so that MAX(DISTINCT A) is typed by A alone.
    if (!args.empty() && !args[0].empty() && args[0][0].IsAnyWord({"DISTINCT", "ALL"}))
      args[0] = args[0].subspan(1);
    if (f == "CAST") {
      for (size_t i = 0; i < inside.size(); ++i)
        if (inside[i].IsWord("AS")) {
          std::string decl;
          for (auto& t : inside.subspan(i + 1)) decl += StringToUtf8(t.Text);
          return TypeFromDecl(decl.c_str());
        }
      return {};
    }
    if (is({"COUNT", "LENGTH", "OCTET_LENGTH", "INSTR", "UNICODE", "SIGN", "ROW_NUMBER", "RANK", "DENSE_RANK",
            "NTILE", "CHANGES", "ISDATE", "AGEYEARS", "IDENT_CURRENT"}))
      return Of(TDbType::Integer);
    if (is({"TOTAL_CHANGES", "LAST_INSERT_ROWID", "RANDOM"})) return Of(TDbType::Int64);
    // ROUND belongs here because SQLite returns a floating point value from it even when no
    // decimals are asked for.
    if (is({"AVG", "TOTAL", "ROUND", "JULIANDAY", "PERCENT_RANK", "CUME_DIST"})) return Of(TDbType::Float);
    if (is({"CONVTODATE", "CONVERT_DATETIME"})) return Of(TDbType::DateTime);
    if (is({"GETFULLPARENTNAMEDEP"})) return Text(4000);
    if (is({"NEWGUID"})) return {TDbType::Guid, 38};
    if (is({"RANDOMBLOB", "ZEROBLOB"})) return Of(TDbType::Blob);
    // DATE, TIME and DATETIME are among the text functions because SQLite returns their results as
    // text.
    if (is({"UPPER",  "LOWER",  "TRIM", "LTRIM",    "RTRIM",    "SUBSTR",       "SUBSTRING",  "REPLACE",
            "PRINTF", "FORMAT", "CHAR", "HEX",      "QUOTE",    "GROUP_CONCAT", "STRING_AGG", "LOGIN_NAME",
            "TYPEOF", "DATE",   "TIME", "DATETIME", "STRFTIME", "SOUNDEX",      "CONCAT",     "CONCAT_WS"})) {
      // The text functions that keep their argument keep its length.
      if (is({"UPPER", "LOWER", "TRIM", "LTRIM", "RTRIM", "SUBSTR", "SUBSTRING"}) && !args.empty()) {
        // UPPER of a 50-character column keeps 50. An argument that is not text, or is unknown,
        // falls through to the general text size.
        TSqlColumnType t = Expression(args[0], scope, depth);
        if (t.Type == TDbType::WideString || t.Type == TDbType::Memo) return t;
      }
      return Text();
    }
    // COALESCE, IFNULL, MIN and MAX may return one argument or another, so the first known type
    // among them all is used. The others follow their first argument: in LAG(A, 1, 0) the offset
    // and default have no say.
    if (is({"SUM", "MIN", "MAX", "ABS", "COALESCE", "IFNULL", "NULLIF", "LIKELY", "UNLIKELY", "FIRST_VALUE",
            "LAST_VALUE", "NTH_VALUE", "LAG", "LEAD"}))
      return FirstKnown(is({"COALESCE", "IFNULL", "MIN", "MAX"}) ? args : std::vector<Span>{args[0]}, scope,
                        depth);
    // The condition is left out, since the result is one of the other two arguments.
    if (is({"IIF"}) && args.size() == 3) return FirstKnown({args[1], args[2]}, scope, depth);
    return {};
  }

 public:
  // With blanks and comments gone, the parsing functions can look at neighbouring tokens by plain
  // index. The caller must keep the returned vector while spans into it are in use.
  static Tokens Significant(const String& sql) {
    Tokens out;
    for (auto& t : TokenizeSql(sql))
      if (!t.IsBlank()) out.push_back(t);
    return out;
  }

 private:
  // Held by reference, so the schema must live as long as the TTyper.
  const TSqlSchemaLookup& schema_;
};

}  // namespace

TSqlColumnType TypeFromDecl(const char* decl) {
  std::string d;
  // A null pointer is treated like an empty declaration and gives no type.
  for (const char* p = decl; p && *p; ++p)
    d += static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
  auto has = [&](const char* w) { return d.find(w) != std::string::npos; };
  size_t paren = d.find('(');
  // The first number in parentheses: 50 for VARCHAR(50), and 0 for VARCHAR(MAX), where atoi finds
  // no digits.
  int n = paren == std::string::npos ? 0 : std::atoi(d.c_str() + paren + 1);
  if (d.empty()) return {};
  if (has("GUID") || has("UNIQUEIDENTIFIER")) return {TDbType::Guid, 38};
  // The tests look for parts of words, so their order counts: BIGINT also contains INT and would
  // otherwise be reported as Integer.
  if (has("BIGINT")) return Of(TDbType::Int64);
  if (has("BIT") || has("BOOL")) return Of(TDbType::Boolean);
  if (has("INT")) return Of(TDbType::Integer);
  if (has("DATE") || has("TIME")) return Of(TDbType::DateTime);
  // VARCHAR(50) is WideString of size 50; without a usable length, as in VARCHAR(MAX), the column
  // is a Memo.
  if (has("CHAR")) return n > 0 ? TSqlColumnType{TDbType::WideString, n} : Of(TDbType::Memo);
  if (has("TEXT") || has("CLOB")) return Of(TDbType::Memo);
  if (has("BLOB") || has("IMAGE") || has("BINARY")) return Of(TDbType::Blob);
  return Of(TDbType::Float);  // REAL, FLOAT, DOUBLE, MONEY, NUMERIC, DECIMAL
}

TSqlColumnType SqlExpressionColumnType(const String& sql, int index, const String& name,
                                       const TSqlSchemaLookup& schema) {
  // Kept in a local variable because the spans made during the search point into it.
  Tokens tokens = TTyper::Significant(sql);
  return TTyper(schema).ResultColumn(tokens, index, name, 0);
}
