// Locale calls over the format settings. Date and time pictures are the operating system's
// ("dd.MM.yyyy", "H:mm:ss", "h:mm:ss tt"); the settings keep them in that form apart from the
// framework's "AMPM", which becomes "tt".
#include "platform/rtl/Locale.h"

#include <algorithm>
#include <array>
#include <optional>

#include "platform/rtl/Collation.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/StrUtils.h"

namespace {

// Per thread, and not reset by a successful call: it means something only after a call has
// returned 0.
thread_local DWORD g_lastError = 0;

// Returns 0 so that callers can write return Fail(...). CopyOut's successful results are at least
// 1, since they count the terminator.
int Fail(DWORD error) {
  g_lastError = error;
  return 0;
}

constexpr LCID kSwedishSweden = 0x041D;
constexpr LCID kItalianItaly = 0x0410;

// Only the start of the name counts, so "sv" and "sv-SE" give the same id; a name with none of the
// three prefixes is treated as English.
LCID LocaleIdOf(const String& name) {
  if (name.rfind(u"ru", 0) == 0) return LANG_RUSSIAN_RU;
  if (name.rfind(u"sv", 0) == 0) return kSwedishSweden;
  if (name.rfind(u"it", 0) == 0) return kItalianItaly;
  return LANG_ENGLISH_US;
}

// The settings of a locale id; none for one the layer does not know.
std::optional<TFormatSettings> SettingsOf(LCID locale) {
  if (locale == LOCALE_USER_DEFAULT || locale == LOCALE_SYSTEM_DEFAULT || locale == 0) return FormatSettings();
  // Comes before the fixed locales: asking for the current locale by its id must give the current
  // settings with any changes made to them, not a fresh default set.
  if (locale == LocaleIdOf(FormatSettings().LocaleName)) return FormatSettings();
  if (locale == LANG_RUSSIAN_RU) return LocaleFormatSettings("ru-RU");
  if (locale == LANG_ENGLISH_US) return LocaleFormatSettings("en-US");
  if (locale == kSwedishSweden) return LocaleFormatSettings("sv-SE");
  if (locale == kItalianItaly) return LocaleFormatSettings("it-IT");
  return std::nullopt;
}

String EnglishLanguageName(LCID locale) {
  switch (locale) {
    case LANG_RUSSIAN_RU: return u"Russian";
    case kSwedishSweden: return u"Swedish";
    case kItalianItaly: return u"Italian";
    default: return u"English";
  }
}

// The month names a day number governs, where the language declines them ("15 января").
const std::array<String, 12>* GenitiveMonthNames(const TFormatSettings& s) {
  static const std::array<String, 12> russian = {u"января", u"февраля", u"марта",    u"апреля",  u"мая",    u"июня",
                                                 u"июля",   u"августа", u"сентября", u"октября", u"ноября", u"декабря"};
  return s.LocaleName.rfind(u"ru", 0) == 0 ? &russian : nullptr;
}

// month is 1 to 12 and is not checked here; callers check it first. With a day number Russian
// gives "января", without one "Январь"; other languages use LongMonthNames either way.
String LongMonthNameOf(const TFormatSettings& s, Word month, bool withDay) {
  const std::array<String, 12>* genitive = withDay ? GenitiveMonthNames(s) : nullptr;
  return (genitive ? *genitive : s.LongMonthNames)[month - 1];
}

// "h:mm:ss AMPM" becomes "h:mm:ss tt". Left as it is, AMPM would be split into letter runs that
// GetTimeFormat does not know and copied into the result.
String TimePicture(const TFormatSettings& s) {
  return StringReplace(s.LongTimeFormat, u"AMPM", u"tt", rfReplaceAll | rfIgnoreCase);
}

String LocaleNumber(int value) { return IntToStr(value); }

std::optional<String> LocaleItem(const TFormatSettings& s, LCTYPE type) {
  // The flag is combined with the item number and must be removed first, or neither the ranges nor
  // the switch below would match. It has no other effect here.
  type &= ~LOCALE_NOUSEROVERRIDE;
  // Day names are numbered from Monday, the settings' arrays from Sunday.
  if (type >= LOCALE_SDAYNAME1 && type < LOCALE_SDAYNAME1 + 7) return s.LongDayNames[(type - LOCALE_SDAYNAME1 + 1) % 7];
  if (type >= LOCALE_SABBREVDAYNAME1 && type < LOCALE_SABBREVDAYNAME1 + 7)
    return s.ShortDayNames[(type - LOCALE_SABBREVDAYNAME1 + 1) % 7];
  // Months need no shift, unlike the days: both the item numbers and the array start at January.
  if (type >= LOCALE_SMONTHNAME1 && type < LOCALE_SMONTHNAME1 + 12) return s.LongMonthNames[type - LOCALE_SMONTHNAME1];
  if (type >= LOCALE_SABBREVMONTHNAME1 && type < LOCALE_SABBREVMONTHNAME1 + 12)
    return s.ShortMonthNames[type - LOCALE_SABBREVMONTHNAME1];
  switch (type) {
    // Four hex digits without a prefix, so Swedish gives "041D".
    case LOCALE_ILANGUAGE: return IntToHex(static_cast<Integer>(LocaleIdOf(s.LocaleName)), 4);
    case LOCALE_SENGLANGUAGE: return EnglishLanguageName(LocaleIdOf(s.LocaleName));
    case LOCALE_SLIST: return String(1, s.ListSeparator);
    case LOCALE_SDECIMAL: return String(1, s.DecimalSeparator);
    case LOCALE_STHOUSAND: return String(1, s.ThousandSeparator);
    case LOCALE_SCURRENCY: return s.CurrencyString;
    case LOCALE_ICURRDIGITS: return LocaleNumber(s.CurrencyDecimals);
    case LOCALE_ICURRENCY: return LocaleNumber(s.CurrencyFormat);
    case LOCALE_INEGCURR: return LocaleNumber(s.NegCurrFormat);
    case LOCALE_SDATE: return String(1, s.DateSeparator);
    case LOCALE_STIME: return String(1, s.TimeSeparator);
    case LOCALE_SSHORTDATE: return s.ShortDateFormat;
    case LOCALE_SLONGDATE: return s.LongDateFormat;
    case LOCALE_STIMEFORMAT: return TimePicture(s);
    case LOCALE_S1159: return s.TimeAMString;
    case LOCALE_S2359: return s.TimePMString;
    case LOCALE_IDEFAULTANSICODEPAGE: return LocaleNumber(s.CodePage);
    case LOCALE_IFIRSTDAYOFWEEK: return LocaleNumber(s.FirstDayOfWeek);
    default: return std::nullopt;
  }
}

// Copies `text` and its terminator as the locale calls do.
int CopyOut(const String& text, LPWSTR buffer, int cch) {
  const int needed = static_cast<int>(text.size()) + 1;
  // Tested before the buffer, because a size query may pass a null one. "H:mm" answers 5, its four
  // characters and the terminator.
  if (cch == 0) return needed;
  if (cch < 0 || !buffer) return Fail(ERROR_INVALID_PARAMETER);
  // Nothing is written when the text does not fit; it is not cut to the buffer's size.
  if (cch < needed) return Fail(ERROR_INSUFFICIENT_BUFFER);
  std::copy(text.begin(), text.end(), buffer);
  buffer[text.size()] = u'\0';
  return needed;
}

// Pads with leading zeros and never shortens: 7 at width 2 gives "07", 123 stays "123".
String Padded(int value, int width) {
  String s = LocaleNumber(value);
  while (static_cast<int>(s.size()) < width) s.insert(s.begin(), u'0');
  return s;
}

// Expands a picture: literal runs are copied, letter runs go to `field` (false: copied as they are).
template <class Field>
String ExpandPicture(const String& picture, Field&& field) {
  String out;
  for (const TPictureRun& run : SplitPicture(picture))
    if (!run.letter)
      out += run.literal;
    else if (!field(run.letter, run.count, out))
      out.append(static_cast<size_t>(run.count), run.letter);
  return out;
}

// Looks at year, month and day only. A wrong wDayOfWeek is not rejected, as GetDateFormat works
// out the weekday from the date.
bool ValidDate(const SYSTEMTIME& t) {
  TDateTime d;
  return TryEncodeDate(t.wYear, t.wMonth, t.wDay, d);
}

SYSTEMTIME NowOrGiven(const SYSTEMTIME* time) { return time ? *time : DateTimeToSystemTime(Now()); }

bool IsPictureLetter(Char c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

// Removes a picture letter and what ties it to the field before it (separators and spaces).
String DropField(const String& picture, Char letter) {
  String out = picture;
  size_t at;
  // Dropping s from "h:mm:ss tt" erases ":ss" and leaves "h:mm tt". For a leading field, dropping
  // t from "tt h:mm" erases "tt " and leaves "h:mm". Each pass removes at least one letter, so the
  // loop ends.
  while ((at = out.find(letter)) != String::npos) {
    size_t end = at;
    while (end < out.size() && out[end] == letter) ++end;
    size_t start = at;
    while (start > 0 && !IsPictureLetter(out[start - 1])) --start;
    if (start == 0) {  // leading field: take the separator after it instead
      while (end < out.size() && !IsPictureLetter(out[end])) ++end;
    }
    out.erase(start, end - start);
  }
  return out;
}

}  // namespace

// Three or four d's stand for a weekday name, so "dddd, MMMM" has no day number. A d inside quotes
// does not count either, because SplitPicture has made it literal.
bool PictureHasDayNumber(const String& picture) {
  for (const TPictureRun& run : SplitPicture(picture))
    if (run.letter == u'd' && run.count <= 2) return true;
  return false;
}

// An unknown locale or a month outside 1 to 12 gives an empty string and leaves the last error
// alone.
String LongMonthName(LCID locale, Word month, bool withDay) {
  auto settings = SettingsOf(locale);
  if (!settings || month < 1 || month > 12) return String();
  return LongMonthNameOf(*settings, month, withDay);
}

// Cuts a picture into runs of one repeated letter and the literal text between them. "d MMMM yyyy
// 'г.'" gives d x1, " ", M x4, " ", y x4 and " г.", where the blank and the quoted text share one
// run.
std::vector<TPictureRun> SplitPicture(const String& picture) {
  std::vector<TPictureRun> runs;
  // Returns the literal run at the end of the list, and starts a new one only when the list is
  // empty or ends with a letter run. This is what joins neighbouring literal pieces.
  auto literal = [&runs]() -> String& {
    if (runs.empty() || runs.back().letter) runs.push_back(TPictureRun{});
    return runs.back().literal;
  };
  for (size_t i = 0; i < picture.size();) {
    const Char c = picture[i];
    if (c == u'\'') {  // quoted text; '' inside it is one quote
      String& text = literal();
      // Stops behind the closing quote. If there is none, the rest of the picture is taken as
      // literal text.
      for (++i; i < picture.size(); ++i) {
        if (picture[i] != u'\'') {
          text += picture[i];
        } else if (i + 1 < picture.size() && picture[i + 1] == u'\'') {
          text += u'\'';
          ++i;
        } else {
          ++i;
          break;
        }
      }
      continue;
    }
    if (!IsPictureLetter(c)) {
      literal() += c;
      ++i;
      continue;
    }
    size_t run = 1;
    while (i + run < picture.size() && picture[i + run] == c) ++run;
    // The run is case-sensitive: "Hh" makes two runs, and M (month) stays apart from m (minute).
    runs.push_back(TPictureRun{c, static_cast<int>(run), String()});
    i += run;
  }
  return runs;
}

SYSTEMTIME DateTimeToSystemTime(TDateTime value) {
  SYSTEMTIME t;
  Word y, m, d, h, n, s, ms;
  DecodeDateTime(value, y, m, d, h, n, s, ms);
  t.wYear = y;
  t.wMonth = m;
  t.wDay = d;
  t.wHour = h;
  t.wMinute = n;
  t.wSecond = s;
  t.wMilliseconds = ms;
  // DayOfWeek counts from 1 for Sunday, while wDayOfWeek counts from 0, also for Sunday.
  t.wDayOfWeek = static_cast<WORD>(DayOfWeek(value) - 1);
  return t;
}

// Despite the name it follows the shared current settings, so SetFormatSettings changes the answer
// for all threads.
LCID GetThreadLocale() { return LocaleIdOf(FormatSettings().LocaleName); }
LCID GetUserDefaultLCID() { return GetThreadLocale(); }
DWORD GetLastLocaleError() { return g_lastError; }

// An unknown locale and an unknown item both return 0; the last error tells them apart,
// ERROR_INVALID_PARAMETER for the first and ERROR_INVALID_FLAGS for the second.
int GetLocaleInfo(LCID locale, LCTYPE type, LPWSTR data, int cchData) {
  auto settings = SettingsOf(locale);
  if (!settings) return Fail(ERROR_INVALID_PARAMETER);
  auto item = LocaleItem(*settings, type);
  if (!item) return Fail(ERROR_INVALID_FLAGS);
  return CopyOut(*item, data, cchData);
}

String GetLocaleStr(LCID locale, LCTYPE type, const String& fallback) {
  auto settings = SettingsOf(locale);
  if (!settings) return fallback;
  auto item = LocaleItem(*settings, type);
  // An empty item counts as missing too: the Russian settings have no AM text, so LOCALE_S1159
  // returns the fallback. The last error is not set on this path.
  return item && !item->empty() ? *item : fallback;
}

int GetDateFormat(LCID locale, DWORD flags, const SYSTEMTIME* time, LPCWSTR format, LPWSTR date, int cchDate) {
  auto settings = SettingsOf(locale);
  if (!settings) return Fail(ERROR_INVALID_PARAMETER);
  // A picture of the caller's own and a request for a standard one exclude each other. With
  // neither, the short date format is used.
  if (format && (flags & (DATE_SHORTDATE | DATE_LONGDATE))) return Fail(ERROR_INVALID_FLAGS);
  if ((flags & DATE_SHORTDATE) && (flags & DATE_LONGDATE)) return Fail(ERROR_INVALID_FLAGS);
  const SYSTEMTIME t = NowOrGiven(time);
  if (!ValidDate(t)) return Fail(ERROR_INVALID_PARAMETER);
  const String picture = format ? String(format) : (flags & DATE_LONGDATE) ? settings->LongDateFormat : settings->ShortDateFormat;
  TDateTime day = EncodeDate(t.wYear, t.wMonth, t.wDay);
  // Taken from the date itself, not from the caller's wDayOfWeek, and numbered from 0 for Sunday
  // to fit the day name arrays.
  const int weekDay = DayOfWeek(day) - 1;
  const TFormatSettings& s = *settings;
  // Decided for the whole picture before expansion, since the month may stand ahead of the day and
  // its form must be known when it is reached.
  const bool withDay = PictureHasDayNumber(picture);
  String text = ExpandPicture(picture, [&](Char c, int run, String& out) {
    switch (c) {
      case u'd':
        if (run == 1) out += LocaleNumber(t.wDay);
        else if (run == 2) out += Padded(t.wDay, 2);
        else if (run == 3) out += s.ShortDayNames[weekDay];
        else out += s.LongDayNames[weekDay];
        return true;
      case u'M':
        if (run == 1) out += LocaleNumber(t.wMonth);
        else if (run == 2) out += Padded(t.wMonth, 2);
        else if (run == 3) out += s.ShortMonthNames[t.wMonth - 1];
        else out += LongMonthNameOf(s, t.wMonth, withDay);
        return true;
      case u'y':
        // For 2005, "y" gives "5", "yy" gives "05", and three or more letters give the full
        // "2005".
        if (run == 1) out += LocaleNumber(t.wYear % 100);
        else if (run == 2) out += Padded(t.wYear % 100, 2);
        else out += LocaleNumber(t.wYear);
        return true;
      case u'g': return true;  // no eras in these calendars
      default: return false;
    }
  });
  return CopyOut(text, date, cchDate);
}

int GetTimeFormat(LCID locale, DWORD flags, const SYSTEMTIME* time, LPCWSTR format, LPWSTR text, int cchText) {
  auto settings = SettingsOf(locale);
  if (!settings) return Fail(ERROR_INVALID_PARAMETER);
  const SYSTEMTIME t = NowOrGiven(time);
  // Only the time fields are checked; the date part may hold anything, as no field of a time
  // picture reads it.
  if (t.wHour > 23 || t.wMinute > 59 || t.wSecond > 59) return Fail(ERROR_INVALID_PARAMETER);
  String picture = format ? String(format) : TimePicture(*settings);
  // Fields are cut from the picture before it is expanded, so their separators go with them:
  // "H:mm:ss" becomes "H" here and "H:mm" with TIME_NOSECONDS.
  if (flags & TIME_NOMINUTESORSECONDS) picture = DropField(DropField(picture, u's'), u'm');
  else if (flags & TIME_NOSECONDS) picture = DropField(picture, u's');
  if (flags & TIME_NOTIMEMARKER) picture = DropField(picture, u't');
  const bool force24 = (flags & TIME_FORCE24HOURFORMAT) != 0;
  const TFormatSettings& s = *settings;
  const String& marker = t.wHour < 12 ? s.TimeAMString : s.TimePMString;
  String result = ExpandPicture(picture, [&](Char c, int run, String& out) {
    switch (c) {
      case u'h':
      case u'H': {
        int hour = t.wHour;
        // On the 12-hour clock 0 and 12 both show as 12, and 13 shows as 1. H, or the 24-hour
        // flag, keeps the hour as it is.
        if (c == u'h' && !force24) hour = hour % 12 == 0 ? 12 : hour % 12;
        out += run == 1 ? LocaleNumber(hour) : Padded(hour, 2);
        return true;
      }
      case u'm': out += run == 1 ? LocaleNumber(t.wMinute) : Padded(t.wMinute, 2); return true;
      case u's': out += run == 1 ? LocaleNumber(t.wSecond) : Padded(t.wSecond, 2); return true;
      case u't':
        // A single t gives the marker's first character. With the 24-hour flag nothing is written,
        // but the field still counts as handled, or the letters themselves would be copied.
        if (!force24) out += run == 1 ? marker.substr(0, 1) : marker;
        return true;
      default: return false;
    }
  });
  // A marker that is empty or left out leaves the blank before it at the end: "15:04:05 " is
  // trimmed to "15:04:05".
  return CopyOut(TrimRight(result), text, cchText);
}

int CompareString(LCID locale, DWORD flags, LPCWSTR string1, int count1, LPCWSTR string2, int count2) {
  auto settings = SettingsOf(locale);
  if (!settings || !string1 || !string2) return Fail(ERROR_INVALID_PARAMETER);
  // A negative count means the string ends at its terminator; otherwise exactly that many
  // characters are compared and no terminator is needed.
  std::u16string_view a = count1 < 0 ? std::u16string_view(string1) : std::u16string_view(string1, count1);
  std::u16string_view b = count2 < 0 ? std::u16string_view(string2) : std::u16string_view(string2, count2);
  int c = CollateCompare(a, b, (flags & NORM_IGNORECASE) != 0, settings->LocaleName);
  // 0 is kept for failure, so the result has to be compared with the CSTR_ constants, not tested
  // by its sign.
  return c < 0 ? CSTR_LESS_THAN : c > 0 ? CSTR_GREATER_THAN : CSTR_EQUAL;
}

// Works in place, character by character, so the length cannot change. length is the number of
// characters to convert; a terminator is not looked for.
DWORD CharUpperBuff(LPWSTR text, DWORD length) {
  if (!text) return 0;
  for (DWORD i = 0; i < length; ++i) text[i] = AnsiUpperChar(text[i]);
  return length;
}

TSysLocale SysLocale() {
  TSysLocale l;
  l.DefaultLCID = GetThreadLocale();
  // The low ten bits of the id are the primary language and the bits above them the sublanguage:
  // Swedish 0x041D splits into 0x1D and 1.
  l.PriLangID = static_cast<int>(l.DefaultLCID & 0x3FF);
  l.SubLangID = static_cast<int>(l.DefaultLCID >> 10);
  // Neither locale the layer offers is a far-eastern or right-to-left one.
  l.FarEast = false;
  l.MiddleEast = false;
  return l;
}
