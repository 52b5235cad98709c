/*
 * Parses date and time texts, and orders and case-maps text by rules of its own. Both date entry
 * points share ParseDateTime, which runs a Cursor over the text and differs only by the style104
 * flag. Comparison and sort keys both take their weights from CharWeight, after trailing blanks
 * are cut, so sorting by key gives the same order as CompareServerText. A change to the weights
 * therefore changes both, and any key kept from before no longer matches.
 */
#include "platform/ado/ServerText.h"

#include <unicode/uchar.h>

#include <array>
#include <cmath>

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Utf8Text.h"

namespace {

// ---- dates ----

struct Cursor {
  std::u16string_view s;
  size_t i = 0;
  bool AtEnd() const { return i >= s.size(); }
  // Gives 0 at the end, so callers can test for a separator without checking the bounds first.
  Char Peek() const { return AtEnd() ? 0 : s[i]; }
  void SkipBlanks() {
    while (!AtEnd() && (s[i] == ' ' || s[i] == '\t')) ++i;
  }
  // Up to maxDigits digits; the count read is returned in digits.
  bool Number(int& value, int& digits, int maxDigits = 9) {
    value = 0;
    digits = 0;
    // The digit limit also keeps value inside an int: nine digits reach 999999999 at most. Digits
    // beyond the limit stay unread for the caller's next check to meet.
    while (!AtEnd() && s[i] >= '0' && s[i] <= '9' && digits < maxDigits) {
      value = value * 10 + (s[i] - '0');
      ++i;
      ++digits;
    }
    return digits > 0;
  }
};

bool ValidDate(int y, int m, int d, TDateTime& date) {
  // The range is checked before the casts to Word; whether the month has that many days is left to
  // TryEncodeDate.
  if (y < 1753 || y > 9999 || m < 1 || m > 12 || d < 1) return false;
  return TryEncodeDate(static_cast<Word>(y), static_cast<Word>(m), static_cast<Word>(d), date);
}

// hh:mm[:ss[.fff]] [AM|PM] at the cursor, up to the end of the text.
bool ParseTimePart(Cursor& c, TDateTime& time) {
  int h, mi = 0, sec = 0, ms = 0, n;
  if (!c.Number(h, n, 2)) return false;
  // A colon is required, which is how a date is told from a time: "2024-03-15" reads 20, meets "2"
  // and fails here.
  if (c.Peek() != ':') return false;
  ++c.i;
  if (!c.Number(mi, n, 2)) return false;
  if (c.Peek() == ':') {
    ++c.i;
    if (!c.Number(sec, n, 2)) return false;
    if (c.Peek() == '.' || c.Peek() == ':') {
      ++c.i;
      int frac, digits;
      // Three digits are kept and scaled to milliseconds, so ".5" gives 500; further digits are
      // skipped, so ".1239" gives 123 without rounding.
      if (!c.Number(frac, digits, 3)) return false;
      while (digits < 3) frac *= 10, ++digits;
      ms = frac;
      while (!c.AtEnd() && c.Peek() >= '0' && c.Peek() <= '9') ++c.i;
    }
  }
  c.SkipBlanks();
  if (!c.AtEnd()) {
    // Setting bit 0x20 lowers an ASCII letter; b is 0 when no second character is left, so a lone
    // "a" or "p" is not taken as a marker and fails the end check below.
    Char a = c.s[c.i] | 0x20, b = c.i + 1 < c.s.size() ? (c.s[c.i + 1] | 0x20) : 0;
    if ((a == 'a' || a == 'p') && b == 'm') {
      if (h < 1 || h > 12) return false;
      // 12 is the special hour: 12 PM stays 12 and 12 AM becomes 0, while 1 PM becomes 13.
      if (a == 'p' && h < 12) h += 12;
      if (a == 'a' && h == 12) h = 0;
      c.i += 2;
      c.SkipBlanks();
    }
  }
  if (!c.AtEnd()) return false;
  return TryEncodeTime(static_cast<Word>(h), static_cast<Word>(mi), static_cast<Word>(sec),
                       static_cast<Word>(ms), time);
}

int ExpandYear(int y, int digits) {
  // Goes by the digits written, not the value: "49" gives 2049 and "50" gives 1950, but "0049"
  // stays 49 and is then refused by ValidDate.
  if (digits > 2) return y;
  return y < 50 ? 2000 + y : 1900 + y;
}

bool ParseDatePart(Cursor& c, TDateTime& date, bool style104) {
  int a, b, y, na, nb, ny;
  if (!c.Number(a, na, 8)) return false;
  if (na == 8 && !style104) {  // yyyymmdd
    // 20240315 splits into 2024, 3 and 15.
    return ValidDate(a / 10000, a / 100 % 100, a % 100, date);
  }
  Char sep = c.Peek();
  if (sep != '.' && sep != '/' && sep != '-') return false;
  ++c.i;
  if (!c.Number(b, nb, 2)) return false;
  // Both separators must be the same, so "15.03/2024" is refused.
  if (c.Peek() != sep) return false;
  ++c.i;
  if (!c.Number(y, ny, 4)) return false;
  if (na == 4 && !style104) return ValidDate(a, b, y, date);  // yyyy-mm-dd
  if (na > 2) return false;
  if (style104 && ny != 4 && ny != 2) return false;
  if (ny == 3) return false;
  // The remaining forms are day first: "15.03.24" is 15 March 2024.
  return ValidDate(ExpandYear(y, ny), b, a, date);
}

// With style104 only day-first dates with a two- or four-digit year pass, optionally followed by a
// time; a time alone, yyyymmdd and yyyy-mm-dd are refused. value is written only on success.
bool ParseDateTime(std::u16string_view text, TDateTime& value, bool style104) {
  Cursor c{text};
  c.SkipBlanks();
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  // The cursor has its own view, so the trimmed text must be handed back to it. For a text of
  // blanks alone its index now lies past the end, which AtEnd counts as the end.
  c.s = text;
  if (c.AtEnd()) return false;
  // A time alone.
  size_t save = c.i;
  {
    TDateTime t;
    if (!style104 && ParseTimePart(c, t)) {
      value = 2.0 + t;  // 1900-01-01
      return true;
    }
    // The failed attempt at a time has moved the cursor; the date has to be read from the start
    // again.
    c.i = save;
  }
  TDateTime d;
  if (!ParseDatePart(c, d, style104)) return false;
  if (c.AtEnd()) {
    value = d;
    return true;
  }
  if (c.Peek() != ' ' && c.Peek() != 'T') return false;
  ++c.i;
  c.SkipBlanks();
  TDateTime t;
  if (!ParseTimePart(c, t)) return false;
  value = d + t;
  return true;
}

// ---- collation ----

constexpr char16_t kAlphabet[] = u"абвгдеёжзийклмнопрстуфхцчшщъыьэюя";

struct Weight {
  uint32_t primary;
  uint8_t secondary;
};

uint32_t Fold(char32_t c) {
  return static_cast<uint32_t>(u_foldCase(static_cast<UChar32>(c), U_FOLD_CASE_DEFAULT));
}

// Characters fall into primary bands, from low to high: punctuation and other signs, digits, plain
// Latin, other Latin letters, Cyrillic а to я, further Cyrillic, other letters. Case is folded
// away, so "A" and "a" weigh the same. The bands must not overlap, and a primary must stay above 0
// for the sort key.
Weight CharWeight(char32_t c) {
  if (c < 0x80) {
    if (c >= '0' && c <= '9') return {0x200000u + (c - '0'), 0};
    if (c >= 'A' && c <= 'Z') c += 32;
    if (c >= 'a' && c <= 'z') return {0x300000u + (c - 'a') * 4, 0};
    return {1u + c, 0};
  }
  uint32_t f = Fold(c);
  if (f >= 0x430 && f <= 0x44F) {
    // а..я are contiguous; ё (0x451) sits between е and ж.
    uint32_t index = f - 0x430;
    // Leaves the slot after е empty: е has index 5 and ж has 7.
    if (f > 0x435) ++index;
    return {0x400000u + index * 4, 0};
  }
  if (f == 0x451) return {0x400000u + 5 * 4, 1};  // ё: е, then accent
  if (f >= 0x400 && f <= 0x52F) return {0x480000u + f, 0};
  if (u_isalnum(static_cast<UChar32>(f))) {
    if (f < 0x250) return {0x380000u + f, 0};  // accented Latin after plain Latin
    return {0x500000u + f, 0};
  }
  return {1u + f, 0};
}

template <class Iter>
int CompareWith(Iter a, Iter b) {
  int secondary = 0;
  for (;;) {
    char32_t ca = 0, cb = 0;
    bool ha = a.Next(ca), hb = b.Next(cb);
    if (!ha || !hb) {
      // A text that runs out first sorts lower, even if an accent difference was found earlier.
      if (ha != hb) return ha ? 1 : -1;
      return secondary;
    }
    if (ca == cb) continue;
    Weight wa = CharWeight(ca), wb = CharWeight(cb);
    if (wa.primary != wb.primary) return wa.primary < wb.primary ? -1 : 1;
    // Only the first accent difference is kept, and it counts only if all primaries agree: "ёж"
    // follows "еж", yet "ёа" precedes "еб".
    if (secondary == 0 && wa.secondary != wb.secondary) secondary = wa.secondary < wb.secondary ? -1 : 1;
  }
}

// Bytes read as the program reads a stored text (Utf8ToString): what is not valid UTF-8 compares as
// the U+FFFD the program holds for it.
struct Utf8Iter {
  std::string_view s;
  size_t i = 0;
  bool Next(char32_t& c) {
    if (i >= s.size()) return false;
    c = NextUtf8Char(s, i);
    return true;
  }
};

// A surrogate without its pair compares as the U+FFFD it is stored as (StringToUtf8).
struct Utf16Iter {
  std::u16string_view s;
  size_t i = 0;
  bool Next(char32_t& c) {
    if (i >= s.size()) return false;
    c = s[i++];
    // A pair is joined into one code point: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
    if (c >= 0xD800 && c < 0xDC00 && i < s.size() && s[i] >= 0xDC00 && s[i] < 0xE000)
      c = 0x10000 + ((c - 0xD800) << 10) + (s[i++] - 0xDC00);
    else if (c >= 0xD800 && c < 0xE000)
      c = kUtf8Replacement;
    return true;
  }
};

template <class View>
View TrimTrailingBlanks(View s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// For example, ё (0x451) becomes the two bytes D1 91.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Maps one code point to one code point, though the byte length may change, so the reserve is only
// a first guess.
template <class Map>
std::string MapCase(std::string_view utf8, Map map) {
  std::string out;
  out.reserve(utf8.size());
  size_t i = 0;
  while (i < utf8.size()) {
    unsigned char b = static_cast<unsigned char>(utf8[i]);
    if (b < 0x80) {
      out += static_cast<char>(map(b));
      ++i;
      continue;
    }
    AppendUtf8(out, map(NextUtf8Char(utf8, i)));
  }
  return out;
}

}  // namespace

bool ParseServerDateTime(std::u16string_view text, TDateTime& value) {
  return ParseDateTime(text, value, false);
}
bool ParseDateStyle104(std::u16string_view text, TDateTime& value) {
  return ParseDateTime(text, value, true);
}

int CompareServerText(std::string_view a, std::string_view b) {
  return CompareWith(Utf8Iter{TrimTrailingBlanks(a)}, Utf8Iter{TrimTrailingBlanks(b)});
}

int CompareServerText(std::u16string_view a, std::u16string_view b) {
  return CompareWith(Utf16Iter{TrimTrailingBlanks(a)}, Utf16Iter{TrimTrailingBlanks(b)});
}

std::string ServerTextSortKey(std::u16string_view s) {
  s = TrimTrailingBlanks(s);
  std::string key;
  key.reserve(s.size() * 3 + 2);
  std::string secondary;
  Utf16Iter it{s};
  char32_t c;
  while (it.Next(c)) {
    Weight w = CharWeight(c);
    // Primary weights are below 2^23 and never 0: three bytes, with 0 kept free as the separator.
    key += static_cast<char>(((w.primary >> 16) & 0xFF) + 1);
    // These two bytes may be 0 ("a" gives 31 00 00). The order still holds, because the separator
    // falls where another character's first byte, at least 1, would stand.
    key += static_cast<char>(((w.primary >> 8) & 0xFF) | 0);
    key += static_cast<char>(w.primary & 0xFF);
    secondary += static_cast<char>(w.secondary + 1);
  }
  key += '\0';
  // Accents come after all the primaries, so they decide only between texts otherwise equal.
  key += secondary;
  return key;
}

std::string ServerUpper(std::string_view utf8) {
  return MapCase(utf8, [](char32_t c) -> char32_t {
    if (c < 0x80) return c >= 'a' && c <= 'z' ? c - 32 : c;
    // ICU's single-character mapping cannot lengthen a text: ß stays ß rather than becoming SS.
    return static_cast<char32_t>(u_toupper(static_cast<UChar32>(c)));
  });
}

std::string ServerLower(std::string_view utf8) {
  return MapCase(utf8, [](char32_t c) -> char32_t {
    if (c < 0x80) return c >= 'A' && c <= 'Z' ? c + 32 : c;
    return static_cast<char32_t>(u_tolower(static_cast<UChar32>(c)));
  });
}
