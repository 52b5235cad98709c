#include "cx/data/cxDataUtils.h"

#include <algorithm>
#include <cmath>

#include "platform/data/TextFold.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringTable.h"
#include "platform/rtl/TextChars.h"

TcxResourceStringHook cxFilterResourceStringHook = nullptr;

namespace {

// Units that never join the unit before or after them into one character: Latin up to the
// combining marks and the Cyrillic letters. Texts of these skip the break iterator.
bool cxTextIsPlainUnit(Char c) { return c < 0x300 || (c >= 0x400 && c < 0x483); }

// Whether Pos lies inside one character of Text: a combining mark, an emoji modifier or joiner,
// or the second half of a surrogate pair comes next.
bool cxTextCutsCharAt(std::u16string_view Text, size_t Pos) {
  if (Pos == 0 || Pos >= Text.size()) return false;
  const Char before = Text[Pos - 1];
  const Char at = Text[Pos];
  if (cxTextIsPlainUnit(before) && cxTextIsPlainUnit(at)) return before == u'\r' && at == u'\n';
  return CharStartAtOrBefore(Text, static_cast<int>(Pos)) != static_cast<int>(Pos);
}

}  // namespace

bool cxTextStartsWith(std::u16string_view S, std::u16string_view T, bool ALeadingPart) {
  if (T.empty()) return S.empty();
  // Upper-casing maps one unit to one unit, so comparing unit by unit is the same as comparing the
  // upper-cased texts.
  const size_t common = std::min(S.size(), T.size());
  size_t i = 0;
  while (i < common && (S[i] == T[i] || FoldChar(S[i]) == FoldChar(T[i]))) ++i;
  // Typed input arrives a unit at a time (a letter before its mark, a pair's first half before its
  // second), so a match may end inside a character of S.
  if (i == T.size()) return ALeadingPart || S.size() == T.size();
  // A letter written precomposed in one text and with a combining mark in the other differs unit
  // by unit; only there are the texts compared character by character.
  if (!cxTextCutsCharAt(S, i) && !cxTextCutsCharAt(S, i + 1) && !cxTextCutsCharAt(T, i) &&
      !cxTextCutsCharAt(T, i + 1))
    return false;
  const int length = StartsWithTextLength(T, S);
  return length >= 0 && (ALeadingPart || static_cast<size_t>(length) == S.size());
}

TDateTime cxDatePart(TDateTime AValue) { return std::trunc(AValue); }

TDateTime cxTimePart(TDateTime AValue) { return AValue - std::trunc(AValue); }

int cxGetLocaleFirstDayOfWeek() {
  int v = FormatSettings().FirstDayOfWeek + 1;
  return v > 6 ? 0 : v;
}

TDateTime cxStartOfWeek(TDateTime D) {
  int first = cxGetLocaleFirstDayOfWeek();
  int weekDay = DayOfWeek(D) - 1;
  if (weekDay < first) return cxDatePart(D) - 7 + (first - weekDay);
  return cxDatePart(D) - (weekDay - first);
}

String cxCurrencyDisplayFormat() { return CurrencyFormatPicture(FormatSettings()); }

String cxGetFilterResourceString(int AResString) {
  if (cxFilterResourceStringHook) return cxFilterResourceStringHook(AResString);
  return LoadResString(AResString);
}
