#include "platform/ado/DistinctByKey.h"

namespace {

using Tokens = std::vector<TSqlToken>;

// Words that end a FROM item's alias position or the FROM clause itself.
bool IsClauseWord(const TSqlToken& t) {
  return t.IsAnyWord({"WHERE", "ORDER",     "GROUP",  "HAVING", "LIMIT",       "OFFSET", "FOR",   "WINDOW",
                       "UNION", "INTERSECT", "EXCEPT", "JOIN",   "INNER",       "LEFT",   "RIGHT", "FULL",
                       "CROSS", "NATURAL",   "ON",     "USING",  "TABLESAMPLE", "FETCH"});
}

// A select item (its solid tokens) that is a column itself: key, or q.key, with an optional alias.
bool ItemIsColumn(const Tokens& t, const std::vector<size_t>& item, const String& table, const String& alias,
                  String& column) {
  size_t n = item.size();
  if (n >= 2 && t[item[n - 1]].IsName() && (n == 2 || t[item[n - 2]].IsWord("AS"))) n -= n == 2 ? 1 : 2;
  if (n == 1 && t[item[0]].IsName()) {
    column = t[item[0]].NameText();
    return true;
  }
  if (n != 3 || !t[item[0]].IsName() || !t[item[1]].IsSymbol('.') || !t[item[2]].IsName()) return false;
  const String q = t[item[0]].NameText();
  column = t[item[2]].NameText();
  return SameName(q, alias.empty() ? table : alias);
}

}  // namespace

void DropDistinctTheKeyGuarantees(
    Tokens& t, const std::function<bool(const String& table, const String& column)>& isSoleKey) {
  if (!isSoleKey) return;
  const size_t s = t.empty() || !t[0].IsBlank() ? 0 : NextSolid(t, 0);
  if (s >= t.size() || !t[s].IsWord("SELECT")) return;
  const size_t distinct = NextSolid(t, s);
  if (distinct >= t.size() || !t[distinct].IsWord("DISTINCT")) return;
  const size_t afterDistinct = NextSolid(t, distinct);
  if (afterDistinct >= t.size() || t[afterDistinct].IsWord("ON")) return;

  // The select items, up to FROM at the top level.
  std::vector<std::vector<size_t>> items(1);
  size_t from = t.size();
  int depth = 0;
  for (size_t i = afterDistinct; i < t.size(); ++i) {
    if (t[i].IsBlank()) continue;
    if (t[i].IsSymbol('(')) ++depth;
    if (t[i].IsSymbol(')')) --depth;
    if (depth == 0 && t[i].IsWord("FROM")) {
      from = i;
      break;
    }
    if (depth == 0 && t[i].IsSymbol(','))
      items.emplace_back();
    else
      items.back().push_back(i);
  }
  if (from >= t.size()) return;

  // One table, perhaps schema-qualified, perhaps with an alias; then only WHERE, ORDER BY and the like.
  size_t i = NextSolid(t, from);
  if (i >= t.size() || !t[i].IsName() || IsClauseWord(t[i])) return;
  String table = t[i].NameText();
  i = NextSolid(t, i);
  if (i < t.size() && t[i].IsSymbol('.')) {
    i = NextSolid(t, i);
    if (i >= t.size() || !t[i].IsName()) return;
    table = t[i].NameText();
    i = NextSolid(t, i);
  }
  String alias;
  if (i < t.size() && t[i].IsWord("AS")) i = NextSolid(t, i);
  if (i < t.size() && t[i].IsName() && !IsClauseWord(t[i])) {
    alias = t[i].NameText();
    i = NextSolid(t, i);
  }
  if (i < t.size() && !t[i].IsSymbol(';') && !t[i].IsAnyWord({"WHERE", "ORDER", "LIMIT", "OFFSET"})) return;
  // Nothing after it at the top level may join in more rows or add a set of them.
  depth = 0;
  for (size_t j = i; j < t.size(); ++j) {
    if (t[j].IsSymbol('(')) ++depth;
    if (t[j].IsSymbol(')')) --depth;
    if (depth == 0 && t[j].IsAnyWord({"UNION", "INTERSECT", "EXCEPT", "GROUP", "HAVING", "JOIN"})) return;
  }

  for (const std::vector<size_t>& item : items) {
    String column;
    if (!ItemIsColumn(t, item, table, alias, column) || !isSoleKey(table, column)) continue;
    // DISTINCT and the blanks after it go.
    t.erase(t.begin() + static_cast<long>(distinct), t.begin() + static_cast<long>(afterDistinct));
    return;
  }
}
