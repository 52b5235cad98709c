/*
 * Builds the format settings of four locales from values written in code and holds the one current
 * set, which is Russian until it is replaced. LocaleFormatSettings hands out a fresh copy, while
 * FormatSettings returns a reference to the shared current set. SetFormatSettings stores a new set
 * and then notifies; code that edits the shared set in place has to call
 * NotifyFormatSettingsChanged itself. Each notification first advances the generation count and
 * then calls the registered listeners. CurrencyFormatPicture works only on the settings it is
 * given and touches no shared state.
 */
#include "platform/rtl/FormatSettings.h"

#include <map>
#include <vector>

#include "platform/rtl/Exceptions.h"

namespace {

TFormatSettings Russian() {
  TFormatSettings s;
  s.LocaleName = u"ru-RU";
  s.CodePage = 1251;
  s.CurrencyFormat = 3;
  s.NegCurrFormat = 8;
  // A no-break space, not an ordinary blank: grouped text made with it does not compare equal to
  // the same digits typed with u' '.
  s.ThousandSeparator = u'\u00A0';
  s.DecimalSeparator = u',';
  s.CurrencyDecimals = 2;
  s.DateSeparator = u'.';
  s.TimeSeparator = u':';
  s.ListSeparator = u';';
  s.CurrencyString = u"р.";
  s.ShortDateFormat = u"dd.MM.yyyy";
  s.LongDateFormat = u"d MMMM yyyy 'г.'";
  s.ShortTimeFormat = u"H:mm";
  s.LongTimeFormat = u"H:mm:ss";
  s.ShortMonthNames = {u"янв", u"фев", u"мар", u"апр", u"май", u"июн",
                       u"июл", u"авг", u"сен", u"окт", u"ноя", u"дек"};
  s.LongMonthNames = {u"Январь", u"Февраль", u"Март",     u"Апрель",  u"Май",    u"Июнь",
                      u"Июль",   u"Август",  u"Сентябрь", u"Октябрь", u"Ноябрь", u"Декабрь"};
  s.ShortDayNames = {u"Вс", u"Пн", u"Вт", u"Ср", u"Чт", u"Пт", u"Сб"};
  s.LongDayNames = {u"воскресенье", u"понедельник", u"вторник", u"среда",
                    u"четверг",     u"пятница",     u"суббота"};
  s.FirstDayOfWeek = 0;
  return s;
}

TFormatSettings English() {
  TFormatSettings s;
  s.LocaleName = u"en-US";
  s.CodePage = 1252;
  s.CurrencyFormat = 0;
  s.NegCurrFormat = 0;
  s.ThousandSeparator = u',';
  s.DecimalSeparator = u'.';
  s.CurrencyDecimals = 2;
  s.DateSeparator = u'/';
  s.TimeSeparator = u':';
  s.ListSeparator = u',';
  s.CurrencyString = u"$";
  s.ShortDateFormat = u"M/d/yyyy";
  s.LongDateFormat = u"dddd, MMMM dd, yyyy";
  s.TimeAMString = u"AM";
  s.TimePMString = u"PM";
  s.ShortTimeFormat = u"h:mm AMPM";
  s.LongTimeFormat = u"h:mm:ss AMPM";
  s.ShortMonthNames = {u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun",
                       u"Jul", u"Aug", u"Sep", u"Oct", u"Nov", u"Dec"};
  s.LongMonthNames = {u"January", u"February", u"March",     u"April",   u"May",      u"June",
                      u"July",    u"August",   u"September", u"October", u"November", u"December"};
  s.ShortDayNames = {u"Sun", u"Mon", u"Tue", u"Wed", u"Thu", u"Fri", u"Sat"};
  s.LongDayNames = {u"Sunday", u"Monday", u"Tuesday", u"Wednesday", u"Thursday", u"Friday", u"Saturday"};
  // 6 is Sunday in this field's numbering from Monday, whereas the day name arrays start at
  // Sunday, so the value cannot index them directly.
  s.FirstDayOfWeek = 6;
  return s;
}

// Year first with '-' between the parts: a date order and separator neither of the other two has.
TFormatSettings Swedish() {
  TFormatSettings s;
  s.LocaleName = u"sv-SE";
  s.CodePage = 1252;
  s.CurrencyFormat = 3;
  s.NegCurrFormat = 8;
  s.ThousandSeparator = u'\u00A0';
  s.DecimalSeparator = u',';
  s.CurrencyDecimals = 2;
  s.DateSeparator = u'-';
  s.TimeSeparator = u':';
  s.ListSeparator = u';';
  s.CurrencyString = u"kr";
  s.ShortDateFormat = u"yyyy-MM-dd";
  // "den " is quoted because its d would otherwise be read as a day field; 5 March 2024 gives "den
  // 5 mars 2024".
  s.LongDateFormat = u"'den 'd MMMM yyyy";
  s.ShortTimeFormat = u"HH:mm";
  s.LongTimeFormat = u"HH:mm:ss";
  s.ShortMonthNames = {u"jan", u"feb", u"mar", u"apr", u"maj", u"jun",
                       u"jul", u"aug", u"sep", u"okt", u"nov", u"dec"};
  s.LongMonthNames = {u"januari", u"februari", u"mars",      u"april",   u"maj",      u"juni",
                      u"juli",    u"augusti",  u"september", u"oktober", u"november", u"december"};
  s.ShortDayNames = {u"sön", u"mån", u"tis", u"ons", u"tor", u"fre", u"lör"};
  s.LongDayNames = {u"söndag", u"måndag", u"tisdag", u"onsdag", u"torsdag", u"fredag", u"lördag"};
  s.FirstDayOfWeek = 0;
  return s;
}

// '.' between the parts of a time and the currency symbol before the amount with a blank: a time
// separator and a currency placement none of the others has.
TFormatSettings Italian() {
  TFormatSettings s;
  s.LocaleName = u"it-IT";
  s.CodePage = 1252;
  s.CurrencyFormat = 2;
  s.NegCurrFormat = 9;
  s.ThousandSeparator = u'.';
  s.DecimalSeparator = u',';
  s.CurrencyDecimals = 2;
  s.DateSeparator = u'/';
  s.TimeSeparator = u'.';
  s.ListSeparator = u';';
  s.CurrencyString = u"€";
  s.ShortDateFormat = u"dd/MM/yyyy";
  s.LongDateFormat = u"dddd d MMMM yyyy";
  s.ShortTimeFormat = u"H.mm";
  s.LongTimeFormat = u"H.mm.ss";
  s.ShortMonthNames = {u"gen", u"feb", u"mar", u"apr", u"mag", u"giu",
                       u"lug", u"ago", u"set", u"ott", u"nov", u"dic"};
  s.LongMonthNames = {u"gennaio", u"febbraio", u"marzo",     u"aprile",  u"maggio",   u"giugno",
                      u"luglio",  u"agosto",   u"settembre", u"ottobre", u"novembre", u"dicembre"};
  s.ShortDayNames = {u"dom", u"lun", u"mar", u"mer", u"gio", u"ven", u"sab"};
  s.LongDayNames = {u"domenica", u"lunedì", u"martedì", u"mercoledì", u"giovedì", u"venerdì", u"sabato"};
  s.FirstDayOfWeek = 0;
  return s;
}

// Ids rise and are not handed out again after a removal, so a stale id cannot remove a later
// listener. The map is ordered by id, which makes the calls follow the order of registration.
struct Listeners {
  int nextId = 1;
  std::map<int, FormatSettingsListener> byId;
};

// Created at the first call, so a listener can be registered from another file's static
// initialiser whatever order those run in.
Listeners& TheListeners() {
  static Listeners listeners;
  return listeners;
}

unsigned g_settingsGeneration = 0;

}  // namespace

// The match is exact and case-sensitive, on the full name or the bare language: "sv" and "sv-SE"
// work, "SV" raises.
TFormatSettings LocaleFormatSettings(std::string_view localeName) {
  if (localeName == "ru-RU" || localeName == "ru") return Russian();
  if (localeName == "en-US" || localeName == "en") return English();
  if (localeName == "sv-SE" || localeName == "sv") return Swedish();
  if (localeName == "it-IT" || localeName == "it") return Italian();
  throw EConvertError("Unknown locale: " + std::string(localeName));
}

// The reference stays valid for the program's life, and SetFormatSettings assigns into the same
// object, so a holder of it sees the new values.
TFormatSettings& FormatSettings() {
  static TFormatSettings current = Russian();
  return current;
}

void SetFormatSettings(const TFormatSettings& settings) {
  FormatSettings() = settings;
  NotifyFormatSettingsChanged();
}

int AddFormatSettingsListener(FormatSettingsListener listener) {
  auto& l = TheListeners();
  const int id = l.nextId++;
  l.byId.emplace(id, std::move(listener));
  return id;
}

void RemoveFormatSettingsListener(int id) { TheListeners().byId.erase(id); }

unsigned FormatSettingsGeneration() { return g_settingsGeneration; }

void NotifyFormatSettingsChanged() {
  // Counted before the calls, so a listener that asks for a value cached under the old count
  // already finds it out of date.
  ++g_settingsGeneration;
  // A listener may remove itself or others while being called: iterate over a snapshot of ids,
  // and call a copy, which outlives the removal of its original.
  std::vector<int> ids;
  for (const auto& [id, _] : TheListeners().byId) ids.push_back(id);
  for (int id : ids) {
    auto& byId = TheListeners().byId;
    auto it = byId.find(id);
    // An earlier listener of this round removed it. One added during the round is not among the
    // ids and waits for the next change.
    if (it == byId.end()) continue;
    const FormatSettingsListener listener = it->second;
    listener();
  }
}

// The Russian settings, with two decimals, format 3 and the symbol "р.", give ",0.00 р'.'"; the
// English ones give "$,0.00".
String CurrencyFormatPicture(const TFormatSettings& settings) {
  String number = u",0.";
  number.append(settings.CurrencyDecimals, u'0');
  String symbol;
  for (Char c : settings.CurrencyString) {
    // Unquoted, a '.' or ',' in the symbol would be taken for the picture's decimal point or
    // grouping mark.
    if (c == u',' || c == u'.') {
      symbol += u'\'';
      symbol += c;
      symbol += u'\'';
    } else {
      symbol += c;
    }
  }
  // Without a symbol, formats 2 and 3 would leave a stray blank beside the number.
  if (symbol.empty()) return number;
  switch (settings.CurrencyFormat) {
    case 0: return symbol + number;
    case 1: return number + symbol;
    case 2: return symbol + u' ' + number;
    case 3: return number + u' ' + symbol;
    default: return number;
  }
}
