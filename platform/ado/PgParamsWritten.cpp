#include "platform/ado/PgParamsWritten.h"

namespace {

bool IsWordChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         static_cast<unsigned char>(c) >= 0x80;
}
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The end of the quoted text starting at At (a ' or "), a doubled quote standing for one; in an
// E'...' string a backslash escapes the next character.
size_t QuotedEnd(std::string_view s, size_t at, bool backslashEscapes) {
  const char quote = s[at];
  for (size_t i = at + 1; i < s.size(); ++i) {
    if (backslashEscapes && s[i] == '\\') {
      ++i;
    } else if (s[i] == quote) {
      if (i + 1 < s.size() && s[i + 1] == quote) {
        ++i;
      } else {
        return i + 1;
      }
    }
  }
  return s.size();
}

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
  return s.size();
}

// $tag$ ... $tag$ starting at At, or npos when the $ opens no such body.
size_t DollarBodyEnd(std::string_view s, size_t at) {
  size_t tagEnd = at + 1;
  while (tagEnd < s.size() && s[tagEnd] != '$' && IsWordChar(s[tagEnd])) ++tagEnd;
  if (tagEnd >= s.size() || s[tagEnd] != '$') return std::string_view::npos;
  const std::string_view tag = s.substr(at, tagEnd - at + 1);
  const size_t close = s.find(tag, tagEnd + 1);
  return close == std::string_view::npos ? s.size() : close + tag.size();
}

}  // namespace

std::string WritePgParamsIn(std::string_view Sql, const std::vector<std::string>& Literals) {
  std::string out;
  out.reserve(Sql.size());
  size_t i = 0;
  while (i < Sql.size()) {
    const char c = Sql[i];
    const bool afterWord = i > 0 && IsWordChar(Sql[i - 1]);
    size_t end = i + 1;
    if (c == '\'' || c == '"') {
      const bool escapes = c == '\'' && i > 0 && (Sql[i - 1] == 'E' || Sql[i - 1] == 'e') &&
                           (i < 2 || !IsWordChar(Sql[i - 2]));
      end = QuotedEnd(Sql, i, escapes);
    } else if (c == '-' && i + 1 < Sql.size() && Sql[i + 1] == '-') {
      end = Sql.find('\n', i);
      if (end == std::string_view::npos) end = Sql.size();
    } else if (c == '/' && i + 1 < Sql.size() && Sql[i + 1] == '*') {
      end = BlockCommentEnd(Sql, i);
    } else if (c == '$' && !afterWord && i + 1 < Sql.size() && IsDigit(Sql[i + 1])) {
      size_t digitsEnd = i + 1;
      size_t number = 0;
      while (digitsEnd < Sql.size() && IsDigit(Sql[digitsEnd]) && number <= Literals.size())
        number = number * 10 + static_cast<size_t>(Sql[digitsEnd++] - '0');
      if (number >= 1 && number <= Literals.size() && (digitsEnd >= Sql.size() || !IsDigit(Sql[digitsEnd]))) {
        // Apart from what stands beside it, as the mark was.
        out += ' ';
        out += Literals[number - 1];
        out += ' ';
        i = digitsEnd;
        continue;
      }
      end = digitsEnd;
    } else if (c == '$' && !afterWord) {
      const size_t body = DollarBodyEnd(Sql, i);
      if (body != std::string_view::npos) end = body;
    }
    out.append(Sql.substr(i, end - i));
    i = end;
  }
  return out;
}
