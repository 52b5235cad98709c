#include "platform/ado/PgParamsWritten.h"

namespace {

constexpr size_t kUnterminated = std::string_view::npos;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// The first character of a name (and of a dollar quote's tag).
bool IsNameStart(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || static_cast<unsigned char>(c) >= 0x80;
}
bool IsTagChar(char c) { return IsNameStart(c) || IsDigit(c); }
// A name goes on over digits and "$": a$1 is one name.
bool IsNameChar(char c) { return IsTagChar(c) || c == '$'; }
bool IsNewline(char c) { return c == '\n' || c == '\r'; }

bool At(std::string_view s, size_t i, char c) { return i < s.size() && s[i] == c; }

// A "--" comment runs to a line feed or a carriage return, which it leaves.
size_t LineCommentEnd(std::string_view s, size_t at) {
  while (at < s.size() && !IsNewline(s[at])) ++at;
  return at;
}

// Block comments nest.
size_t BlockCommentEnd(std::string_view s, size_t at) {
  int depth = 0;
  for (size_t i = at; i + 1 < s.size(); ++i) {
    if (s[i] == '/' && s[i + 1] == '*') {
      ++depth;
      ++i;
    } else if (s[i] == '*' && s[i + 1] == '/') {
      ++i;
      if (--depth == 0) return i + 1;
    }
  }
  return kUnterminated;
}

// The end of the text quoted from At (a ' or "), a doubled quote standing for one; where
// backslashes escape (E'...'), one takes the next character with it.
size_t QuotedEnd(std::string_view s, size_t at, bool backslashEscapes) {
  const char quote = s[at];
  for (size_t i = at + 1; i < s.size(); ++i) {
    if (backslashEscapes && s[i] == '\\') {
      ++i;
    } else if (s[i] == quote) {
      if (!At(s, i + 1, quote)) return i + 1;
      ++i;
    }
  }
  return kUnterminated;
}

// The quote going on with the string that ended at At: blanks and comments holding at least one line
// break, then a quote (the server's 'a'\n'b' is the one string 'ab', read on as it began).
size_t ContinuingQuote(std::string_view s, size_t at) {
  bool lineBroken = false;
  size_t i = at;
  while (i < s.size()) {
    if (IsNewline(s[i])) {
      lineBroken = true;
      ++i;
    } else if (s[i] == ' ' || s[i] == '\t' || s[i] == '\f') {
      ++i;
    } else if (s[i] == '-' && At(s, i + 1, '-')) {
      i = LineCommentEnd(s, i);
    } else {
      break;
    }
  }
  return lineBroken && At(s, i, '\'') ? i : kUnterminated;
}

size_t StringEnd(std::string_view s, size_t at, bool backslashEscapes) {
  for (;;) {
    const size_t end = QuotedEnd(s, at, backslashEscapes);
    if (end == kUnterminated) return end;
    at = ContinuingQuote(s, end);
    if (at == kUnterminated) return end;
  }
}

// $tag$ ... $tag$ from At; At + 1 when the "$" opens no body (the server reads it alone).
size_t DollarQuoteEnd(std::string_view s, size_t at) {
  size_t tagEnd = at + 1;
  if (tagEnd < s.size() && IsNameStart(s[tagEnd]))
    while (++tagEnd < s.size() && IsTagChar(s[tagEnd])) {
    }
  if (!At(s, tagEnd, '$')) return at + 1;
  const std::string_view tag = s.substr(at, tagEnd - at + 1);
  const size_t close = s.find(tag, tagEnd + 1);
  return close == std::string_view::npos ? kUnterminated : close + tag.size();
}

size_t DigitsEnd(std::string_view s, size_t at) {
  while (at < s.size() && IsDigit(s[at])) ++at;
  return at;
}

// 12, 1.5, .5, 1e-3 (but 1..5 is 1, then the dots).
size_t NumberEnd(std::string_view s, size_t at) {
  size_t end = DigitsEnd(s, at);
  if (At(s, end, '.') && !At(s, end + 1, '.')) end = DigitsEnd(s, end + 1);
  if (At(s, end, 'e') || At(s, end, 'E')) {
    const size_t sign = At(s, end + 1, '+') || At(s, end + 1, '-') ? end + 2 : end + 1;
    if (sign < s.size() && IsDigit(s[sign])) end = DigitsEnd(s, sign);
  }
  return end;
}

}  // namespace

std::optional<std::string> WritePgParamsIn(std::string_view Sql, const std::vector<std::string>& Literals) {
  std::string out;
  out.reserve(Sql.size());
  size_t i = 0;
  while (i < Sql.size()) {
    const char c = Sql[i];
    size_t end = i + 1;
    if (c == '\'') {
      end = StringEnd(Sql, i, false);
    } else if ((c == 'E' || c == 'e') && At(Sql, i + 1, '\'')) {
      end = StringEnd(Sql, i + 1, true);
    } else if (IsNameStart(c)) {
      while (end < Sql.size() && IsNameChar(Sql[end])) ++end;
    } else if (c == '"') {
      end = QuotedEnd(Sql, i, false);
    } else if (c == '-' && At(Sql, i + 1, '-')) {
      end = LineCommentEnd(Sql, i);
    } else if (c == '/' && At(Sql, i + 1, '*')) {
      end = BlockCommentEnd(Sql, i);
    } else if (IsDigit(c) || (c == '.' && i + 1 < Sql.size() && IsDigit(Sql[i + 1]))) {
      end = NumberEnd(Sql, i);
      // Trailing junk to one server, a number and a name to another.
      if (end < Sql.size() && IsNameChar(Sql[end])) return std::nullopt;
    } else if (c == '$' && i + 1 < Sql.size() && IsDigit(Sql[i + 1])) {
      end = DigitsEnd(Sql, i + 1);
      if (end < Sql.size() && IsNameStart(Sql[end])) return std::nullopt;
      size_t number = 0;
      for (size_t d = i + 1; d < end && number <= Literals.size(); ++d)
        number = number * 10 + static_cast<size_t>(Sql[d] - '0');
      if (number < 1 || number > Literals.size()) return std::nullopt;
      // Apart from what stands beside it, as the mark was.
      out += ' ';
      out += Literals[number - 1];
      out += ' ';
      i = end;
      continue;
    } else if (c == '$') {
      end = DollarQuoteEnd(Sql, i);
    } else if (c == '\v') {
      return std::nullopt;
    }
    if (end == kUnterminated) return std::nullopt;
    out.append(Sql.substr(i, end - i));
    i = end;
  }
  return out;
}
