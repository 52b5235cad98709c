/*
 * Turns a cell's stored number and format code into the text shown for it, and into a calendar
 * date where the format shows one. A code is split into sections, the section for the value's sign
 * is cut into tokens, and the tokens decide between date text and number text. Values or codes
 * that do not suit this path fall back to the General form. Separators and day and month names
 * come from FormatSettings at the time of the call, so the same cell can read differently once
 * those change.
 */
#include "platform/office/CellText.h"

#include <cmath>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/String.h"

namespace {

Char Lower(Char c) { return c >= u'A' && c <= u'Z' ? static_cast<Char>(c + 32) : c; }

String LowerAscii(String s) {
  for (Char& c : s) c = Lower(c);
  return s;
}

// An index outside the table gives an empty code, which IsGeneral treats as General.
String BuiltInFormat(std::uint16_t index) {
  const String shortDate = LowerAscii(FormatSettings().ShortDateFormat);
  switch (index) {
    case 1: return u"0";
    case 2: return u"0.00";
    case 3: return u"#,##0";
    case 4: return u"#,##0.00";
    case 9: return u"0%";
    case 10: return u"0.00%";
    case 11: return u"0.00E+00";
    case 14: return shortDate;
    case 15: return u"d-mmm-yy";
    case 16: return u"d-mmm";
    case 17: return u"mmm-yy";
    case 18: return u"h:mm AM/PM";
    case 19: return u"h:mm:ss AM/PM";
    case 20: return u"h:mm";
    case 21: return u"h:mm:ss";
    case 22: return shortDate + u" h:mm";
    case 37: return u"#,##0 ;(#,##0)";
    case 38: return u"#,##0 ;[Red](#,##0)";
    case 39: return u"#,##0.00;(#,##0.00)";
    case 40: return u"#,##0.00;[Red](#,##0.00)";
    case 45: return u"mm:ss";
    case 46: return u"[h]:mm:ss";
    case 47: return u"mm:ss.0";
    case 48: return u"##0.0E+0";
    case 49: return u"@";
    default: return {};
  }
}

// Widens byte by byte, which is right only for ASCII; the callers pass printed numbers.
String Ascii(const std::string& s) { return String(s.begin(), s.end()); }

String WithDecimalSeparator(String s) {
  for (Char& c : s)
    if (c == u'.') c = FormatSettings().DecimalSeparator;
  return s;
}

// General: integers as they are, other values with up to ten significant digits and no trailing
// zeros, the exponent form only for very large or very small magnitudes.
String GeneralText(double value) {
  // The limit keeps the cast well inside long long. Zero also leaves here, so the logarithm below
  // never sees it.
  if (value == std::floor(value) && std::fabs(value) < 1e11) return Ascii(std::to_string(static_cast<long long>(value)));
  char buffer[64];
  const double magnitude = std::fabs(value);
  if (magnitude >= 1e11 || magnitude < 1e-9) {
    std::snprintf(buffer, sizeof buffer, "%.5E", value);
    std::string text = buffer;
    const std::size_t exponent = text.find('E');
    std::string mantissa = text.substr(0, exponent);
    // 1e11 prints as "1.00000E+11"; trimming zeros leaves "1." and then "1", giving "1E+11".
    mantissa.erase(mantissa.find_last_not_of('0') + 1);
    if (mantissa.back() == '.') mantissa.pop_back();
    return WithDecimalSeparator(Ascii(mantissa + text.substr(exponent)));
  }
  // Digits before the point, zero or negative for small fractions. 123.456 has 3 and gets 7
  // decimals; 0.00123 has -2 and gets 12, which keeps its ten significant digits.
  const int integerDigits = static_cast<int>(std::floor(std::log10(magnitude))) + 1;
  std::snprintf(buffer, sizeof buffer, "%.*f", std::clamp(10 - integerDigits, 0, 19), value);
  std::string text = buffer;
  // Zeros are trimmed only behind a point: 12345678900.2 prints without decimals, and its final
  // zeros belong to the number.
  if (text.find('.') != std::string::npos) {
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
  }
  return WithDecimalSeparator(Ascii(text));
}

// Splits a code into its ';' sections, ignoring separators inside quotes and brackets.
std::vector<String> Sections(const String& code) {
  std::vector<String> sections(1);
  bool quoted = false, bracket = false;
  for (std::size_t i = 0; i < code.size(); ++i) {
    const Char c = code[i];
    if (c == u'"') quoted = !quoted;
    if (!quoted && c == u'[') bracket = true;
    if (!quoted && c == u']') bracket = false;
    // An escaped character is copied with its backslash, so "\;" does not split the code and an
    // escaped quote does not open a quotation.
    if (c == u'\\' && i + 1 < code.size()) {
      sections.back() += code.substr(i, 2);
      ++i;
      continue;
    }
    if (c == u';' && !quoted && !bracket) {
      sections.emplace_back();
      continue;
    }
    sections.back().push_back(c);
  }
  return sections;
}

// The format's pieces: literal text, or a run of one placeholder letter.
struct Token {
  bool literal;
  // For a placeholder, a lower-case run such as "mmm", the word "am/pm", or an elapsed unit with
  // its opening bracket only, as "[h". It is not empty then, so its first character can be read
  // freely; a literal may be empty.
  String text;
};

// Cuts a section from left to right: "d-mmm" gives the placeholder "d", the literal "-" and the
// placeholder "mmm". A quote or bracket that is never closed runs to the section's end.
std::vector<Token> Tokens(const String& section) {
  std::vector<Token> tokens;
  for (std::size_t i = 0; i < section.size();) {
    const Char c = section[i];
    if (c == u'"') {
      const std::size_t end = section.find(u'"', i + 1);
      tokens.push_back({true, section.substr(i + 1, (end == String::npos ? section.size() : end) - i - 1)});
      i = end == String::npos ? section.size() : end + 1;
    } else if (c == u'\\' && i + 1 < section.size()) {
      tokens.push_back({true, section.substr(i + 1, 1)});
      i += 2;
    } else if (c == u'[') {
      const std::size_t end = section.find(u']', i);
      const String inside = section.substr(i + 1, (end == String::npos ? section.size() : end) - i - 1);
      // Elapsed-time brackets ([h], [mm]) are placeholders; locale and colour brackets show nothing.
      if (!inside.empty() && (Lower(inside[0]) == u'h' || Lower(inside[0]) == u'm' || Lower(inside[0]) == u's'))
        tokens.push_back({false, u"[" + LowerAscii(inside)});
      i = end == String::npos ? section.size() : end + 1;
    } else if (c == u'_' || c == u'*') {
      // An underscore reserves the width of the character after it, shown as one space; an
      // asterisk repeats that character to fill the cell and shows nothing here. Either way the
      // next character is consumed.
      if (c == u'_') tokens.push_back({true, u" "});
      i += 2;
    } else if (section.compare(i, 5, u"AM/PM") == 0 || section.compare(i, 5, u"am/pm") == 0) {
      // Tested before the letter runs, which would otherwise take the M for a month or minute
      // placeholder.
      tokens.push_back({false, u"am/pm"});
      i += 5;
    } else {
      const Char l = Lower(c);
      if (l == u'y' || l == u'm' || l == u'd' || l == u'h' || l == u's' || l == u'e') {
        std::size_t j = i;
        while (j < section.size() && Lower(section[j]) == l) ++j;
        tokens.push_back({false, String(j - i, l)});
        i = j;
      } else {
        tokens.push_back({true, String(1, c)});
        ++i;
      }
    }
  }
  return tokens;
}

bool IsDateFormat(const std::vector<Token>& tokens) {
  // A run of "e" is the exponent of a number format such as 0.00E+00, so it does not make the
  // section a date.
  for (const Token& t : tokens)
    if (!t.literal && t.text[0] != u'e') return true;
  return false;
}

// An "m" placeholder means minutes when next to hours or seconds, otherwise the month.
bool IsMinute(const std::vector<Token>& tokens, std::size_t at) {
  // Only the nearest placeholder on each side counts, with literals skipped. In "h:mm" the hour
  // before decides, in "mm:ss" the seconds after; in "d/mm" neither does, so it is the month.
  // Testing before the decrement lets the unsigned index reach 0 without wrapping.
  for (std::size_t j = at; j-- > 0;)
    if (!tokens[j].literal) {
      if (tokens[j].text[0] == u'h' || tokens[j].text.starts_with(u"[h")) return true;
      break;
    }
  for (std::size_t j = at + 1; j < tokens.size(); ++j)
    if (!tokens[j].literal) return tokens[j].text[0] == u's';
  return false;
}

// A day, a month or a year among the placeholders: the value is a calendar date, not a time alone.
bool ShowsCalendarDate(const std::vector<Token>& tokens) {
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    if (tokens[i].literal) continue;
    const Char unit = tokens[i].text[0];
    if (unit == u'y' || unit == u'd' || (unit == u'm' && !IsMinute(tokens, i))) return true;
  }
  return false;
}

struct CivilDate {
  int year, month, day;
};

CivilDate FromDays(long long days) {  // days since 1970-01-01
  // Moves day 0 to 1 March of year 0. With years starting in March the leap day comes last, so it
  // does not shift the other months.
  days += 719468;
  // Eras are 400 years, or 146097 days. Division truncates towards zero, so negative days are
  // adjusted first to round down.
  const long long era = (days >= 0 ? days : days - 146096) / 146097;
  const long long doe = days - era * 146097;
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Months count from March as 0. For 1970-01-01 the day of the year is 306, which gives month 10,
  // so January, and day 1.
  const long long mp = (5 * doy + 2) / 153;
  const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // January and February close a year that began in March, so they belong to the next calendar
  // year.
  return {static_cast<int>(yoe + era * 400 + (month <= 2)), month, day};
}

// The width is a minimum: longer numbers are kept whole.
String Padded(long long value, std::size_t width) {
  const String s = Ascii(std::to_string(value));
  return s.size() < width ? String(width - s.size(), u'0') + s : s;
}

String DateText(double serial, const std::vector<Token>& tokens, bool dates1904) {
  // The upper bound is just short of the end of 31 December 9999, so rounding to seconds below
  // cannot carry into the year 10000.
  if (serial < 0 || serial > 2958465.999) return GeneralText(serial);
  long long wholeDays = static_cast<long long>(std::floor(serial));
  // Rounding to the nearest second can give a full day: 0.999999 becomes 86400 seconds, which is
  // carried to midnight of the next day.
  long long seconds = std::llround((serial - static_cast<double>(wholeDays)) * 86400);
  if (seconds >= 86400) {
    ++wholeDays;
    seconds -= 86400;
  }
  CivilDate date{};
  if (dates1904) {
    date = FromDays(wholeDays - 24107);  // 1904-01-01 is day 0
  } else if (wholeDays == 60) {
    date = {1900, 2, 29};  // the 1900 system counts a 29 February that never was
  } else if (wholeDays == 0) {
    // Day 0 is shown as 0 January 1900. The month must be at least 1, as it indexes the month
    // names.
    date = {1900, 1, 0};
  } else {
    // Serial 1 gives -25567, which is 1 January 1900, and serial 61 gives -25508, which is 1
    // March. The two offsets differ by the extra day 60.
    date = FromDays(wholeDays - (wholeDays < 60 ? 25568 : 25569));
  }
  const long long hours = seconds / 3600, minutes = seconds / 60 % 60, secs = seconds % 60;
  bool twelveHour = false;
  // Looked up before any output, because the marker usually follows the hours it changes.
  for (const Token& t : tokens) twelveHour |= !t.literal && t.text == u"am/pm";
  const auto& fs = FormatSettings();

  String out;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const Token& t = tokens[i];
    if (t.literal) {
      out += t.text;
      continue;
    }
    const std::size_t n = t.text.size();
    switch (t.text[0]) {
      case u'y': out += n <= 2 ? Padded(date.year % 100, 2) : Padded(date.year, 4); break;
      case u'd':
        if (n <= 2) {
          out += Padded(date.day, n);
        } else {
          const int weekday = static_cast<int>(((wholeDays + 6) % 7 + 7) % 7);  // serial 1 is a Sunday
          out += n == 3 ? fs.ShortDayNames[static_cast<std::size_t>(weekday)] : fs.LongDayNames[static_cast<std::size_t>(weekday)];
        }
        break;
      case u'm': {
        const bool minute = IsMinute(tokens, i);
        const auto month = static_cast<std::size_t>(date.month - 1);
        // Up to two letters may mean minutes. Of the month forms, three letters give the short
        // name, five its first letter and longer runs the full name.
        if (minute && n <= 2) out += Padded(minutes, n);
        else if (n <= 2) out += Padded(date.month, n);
        else if (n == 3) out += fs.ShortMonthNames[month];
        else if (n == 5) out += fs.LongMonthNames[month].substr(0, 1);
        else out += fs.LongMonthNames[month];
        break;
      }
      // On the twelve-hour clock hour 0 becomes 12 and hour 13 becomes 1.
      case u'h': out += Padded(twelveHour ? (hours + 11) % 12 + 1 : hours, std::min<std::size_t>(n, 2)); break;
      case u's': out += Padded(secs, std::min<std::size_t>(n, 2)); break;
      case u'[': {
        const Char unit = t.text[1];
        // Elapsed units count from serial 0 instead of wrapping at a day: 1.5 under "[h]" is 36.
        // The width leaves out the bracket in the token.
        const long long total = static_cast<long long>(std::floor(serial * (unit == u'h' ? 24 : unit == u'm' ? 1440 : 86400)));
        out += Padded(total, t.text.size() - 1);
        break;
      }
      default: out += hours < 12 ? u"AM" : u"PM"; break;
    }
  }
  return out;
}

// Expects bare digits without a sign. A separator goes wherever a multiple of three digits
// remains, so 1234567 is split before the 2 and the 5.
String Grouped(const String& digits) {
  String out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(FormatSettings().ThousandSeparator);
    out.push_back(digits[i]);
  }
  return out;
}

// Also bounds the printed length: the largest double has 309 digits, and with a point and 30
// decimals it still fits the buffer in NumberText.
constexpr std::size_t kMaxDecimals = 30;

// A number section: literals around one run of digit placeholders.
String NumberText(double value, const String& section) {
  std::size_t first = String::npos, last = 0;
  bool quoted = false;
  for (std::size_t i = 0; i < section.size(); ++i) {
    const Char c = section[i];
    if (c == u'"') quoted = !quoted;
    if (quoted) continue;
    // A point or comma belongs to the picture only after a digit placeholder, so earlier
    // punctuation stays literal. In "0.00 kg" the picture is "0.00" and " kg" follows as text.
    if (c == u'0' || c == u'#' || c == u'?' || ((c == u'.' || c == u',') && first != String::npos)) {
      if (first == String::npos) first = i;
      last = i;
    }
  }
  auto literal = [](const String& part) {
    String out;
    for (const Token& t : Tokens(part)) out += t.text;
    return out;
  };
  if (first == String::npos) return literal(section);
  const String picture = section.substr(first, last - first + 1);
  const bool percent = section.find(u'%') != String::npos;
  const std::size_t point = picture.find(u'.');
  std::size_t decimals = 0;
  if (point != String::npos)
    for (std::size_t i = point + 1; i < picture.size() && decimals < kMaxDecimals; ++i)
      decimals += picture[i] == u'0' || picture[i] == u'#' || picture[i] == u'?';
  // Only a comma before the decimal point asks for thousands grouping.
  const bool grouping = picture.find(u',') != String::npos && picture.find(u',') < (point == String::npos ? picture.size() : point);
  std::size_t minInteger = 0;
  for (std::size_t i = 0; i < (point == String::npos ? picture.size() : point); ++i) minInteger += picture[i] == u'0';

  // Scaled before rounding, so that 0.256 under "0%" becomes 25.6 and then 26. The percent sign
  // itself is printed with the literals.
  if (percent) value *= 100;
  // Halves round away from zero, on the value's first 15 digits, as the spreadsheet program shows them.
  char buffer[400];
  // Printing to 15 digits before and after scaling removes binary noise. 1.005 * 100 is slightly
  // below 100.5 as a double; printed again it is 100.5, rounds to 101 and gives 1.01 rather than
  // 1.00.
  std::snprintf(buffer, sizeof buffer, "%.15g", std::fabs(value));
  const double scale = std::pow(10.0, static_cast<double>(std::min<std::size_t>(decimals, 15)));
  const double scaled = std::strtod(buffer, nullptr) * scale;
  std::snprintf(buffer, sizeof buffer, "%.15g", scaled);
  // A value too large to scale has no fraction left to round.
  const double rounded = std::isfinite(scaled) ? std::round(std::strtod(buffer, nullptr)) / scale : std::fabs(value);
  std::snprintf(buffer, sizeof buffer, "%.*f", static_cast<int>(decimals), rounded);
  const std::string fixed = buffer;
  const std::size_t dot = fixed.find('.');
  std::string whole = fixed.substr(0, dot);
  // Without a "0" before the point, a zero integer part is left out: 0.5 under "#.00" shows as
  // ".50".
  if (whole == "0" && minInteger == 0) whole.clear();
  // Pads to the number of zeros in the picture: 7 under "000" is "007".
  if (whole.size() < minInteger) whole.insert(0, minInteger - whole.size(), '0');
  String number = grouping ? Grouped(Ascii(whole)) : Ascii(whole);
  if (dot != std::string::npos) number += FormatSettings().DecimalSeparator + Ascii(fixed.substr(dot + 1));
  return literal(section.substr(0, first)) + number + literal(section.substr(last + 1));
}

constexpr std::size_t kMaxFormatCode = 255;

// A text format, "@", on a number shows it as General does.
bool IsGeneral(const String& code) { return code.empty() || LowerAscii(code) == u"general" || code == u"@"; }

// The section of a code that shows a value: the second for negatives, the third for zero, when
// the code has them.
struct FormatSection {
  FormatSection(double value, const String& formatCode) {
    std::vector<String> sections = Sections(formatCode);
    std::size_t chosen = 0;
    // With a single section, negatives use the first one and the caller adds the minus. With two,
    // -5 under "#,##0 ;(#,##0)" gives "(5)", the section showing the sign in its own way.
    if (value < 0 && sections.size() >= 2) {
      chosen = 1;
      negative = true;
    } else if (value == 0 && sections.size() >= 3) {
      chosen = 2;
    }
    code = std::move(sections[chosen]);
    tokens = Tokens(code);
  }
  String code;
  std::vector<Token> tokens;
  bool negative = false;  // the section shows the value without its sign
};

bool IsCalendarDateFormat(double value, const String& formatCode) {
  // The length is checked before the code is split, so an overlong code costs no tokenising.
  if (!std::isfinite(value) || formatCode.size() > kMaxFormatCode || IsGeneral(formatCode)) return false;
  return ShowsCalendarDate(FormatSection(value, formatCode).tokens);
}

}  // namespace

String FormatCellNumber(double value, const String& formatCode, bool dates1904) {
  // A damaged file may store any bit pattern; the program shows such values as a number error.
  if (!std::isfinite(value)) return u"#NUM!";
  // Spreadsheet programs keep codes within 255 characters; a longer one comes from a damaged file
  // and would only make the text long and slow to build.
  if (formatCode.size() > kMaxFormatCode || IsGeneral(formatCode)) return GeneralText(value);
  const FormatSection section(value, formatCode);
  // A single section may be General while the whole code is not: -5 under "0;General" shows as 5.
  if (LowerAscii(section.code) == u"general") return GeneralText(section.negative ? -value : value);
  // The value keeps its sign here, and DateText sends negatives to the General form.
  if (IsDateFormat(section.tokens)) return DateText(value, section.tokens, dates1904);
  const String text = NumberText(value, section.code);
  return value < 0 && !section.negative ? u"-" + text : text;
}

// Text, booleans and errors are shown without their format; only numbers go through the format
// code.
String CellDisplayText(const Workbook& book, const WorkbookCell& cell) {
  static const char* const kErrors[][2] = {{"\x00", "#NULL!"}, {"\x07", "#DIV/0!"}, {"\x0F", "#VALUE!"},
                                           {"\x17", "#REF!"},  {"\x1D", "#NAME?"},  {"\x24", "#NUM!"},
                                           {"\x2A", "#N/A"}};
  switch (cell.kind) {
    case WorkbookCell::Kind::Text: return String(book.Text(cell));
    case WorkbookCell::Kind::Boolean: return cell.number != 0 ? u"TRUE" : u"FALSE";
    case WorkbookCell::Kind::Error:
      // Codes are compared by their first byte rather than as strings, because a zero byte would
      // end a string. A code missing from the table shows as #N/A.
      for (const auto& e : kErrors)
        if (static_cast<unsigned char>(e[0][0]) == static_cast<unsigned>(cell.number)) return Utf8ToString(e[1]);
      return u"#N/A";
    case WorkbookCell::Kind::Number: break;
  }
  const String code = book.FormatCode(cell);
  // The import reads a date as the program writes dates, whichever way the sheet shows it.
  if (IsCalendarDateFormat(cell.number, code)) return FormatCellNumber(cell.number, BuiltInFormat(14), book.dates1904);
  return FormatCellNumber(cell.number, code, book.dates1904);
}

// Gives the date as a serial in which 1 January 1900 is 2 and 1 March 1900 is 61, whichever date
// system the workbook uses. A fraction for the time of day is kept.
std::optional<double> CellCalendarDate(const Workbook& book, const WorkbookCell& cell) {
  if (cell.kind != WorkbookCell::Kind::Number || !IsCalendarDateFormat(cell.number, book.FormatCode(cell)))
    return std::nullopt;
  const double serial = cell.number;
  if (serial < 1 || serial >= 2958466) return std::nullopt;  // shown as no day of a calendar
  // The 1904 system starts 1462 days later: its serial 1, 2 January 1904, becomes 1463.
  if (book.dates1904) return serial + 1462;
  // The 1900 system counts a 29 February 1900 that never was: days before it are one day off.
  if (serial == 60) return std::nullopt;
  return serial < 60 ? serial + 1 : serial;
}

String Workbook::FormatCode(const WorkbookCell& cell) const {
  // An index past the table gives an empty code, so the cell is shown as General.
  if (cell.xf >= xfFormats.size()) return {};
  const std::uint16_t index = xfFormats[cell.xf];
  // The short date styles follow the reader's locale whatever code the writer stored for them.
  const bool localeDate = builtInFormatIndexes && (index == 14 || index == 22);
  // A code stored in the workbook takes precedence over the built-in one of the same index, except
  // for the two locale dates.
  if (auto it = formats.find(index); it != formats.end() && !localeDate)
    // A code longer than spreadsheets keep shows General: each cell shown would copy it otherwise.
    return it->second.size() > kMaxFormatCode ? String() : it->second;
  return BuiltInFormat(index);
}
