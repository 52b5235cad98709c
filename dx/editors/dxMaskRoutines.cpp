#include "dx/editors/dxMaskRoutines.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

namespace {

constexpr Char kEscape = u'\\';

// The first field separator among the last four characters (1-based), 0 when there is none.
int FieldSeparatorPos(const String& Mask) {
  const int n = static_cast<int>(Mask.size());
  for (int i = std::max(1, n - 3); i <= n; ++i)
    if (Mask[i - 1] == dxMaskFieldSeparator && !(i > 1 && Mask[i - 2] == kEscape)) return i;
  return 0;
}

// The kind of every position of the mask, in one pass (escapes depend on what came before).
std::vector<TdxMaskCharType> Classify(const String& Mask) {
  const int n = static_cast<int>(Mask.size());
  const int separator = FieldSeparatorPos(Mask);
  std::vector<TdxMaskCharType> kinds(static_cast<size_t>(n), mcNone);
  bool escaped = false;
  for (int i = 1; i <= n; ++i) {
    const Char c = Mask[i - 1];
    TdxMaskCharType& k = kinds[static_cast<size_t>(i - 1)];
    if (separator && i >= separator) {
      k = c == dxMaskFieldSeparator && !(i > 1 && Mask[i - 2] == kEscape) ? mcFieldSeparator : mcField;
      continue;
    }
    if (escaped) {
      k = mcLiteral;
      escaped = false;
      continue;
    }
    switch (c) {
      case u'0':
      case u'L':
      case u'A':
      case u'C': k = mcMask; break;
      case u'9':
      case u'l':
      case u'a':
      case u'c':
      case u'#': k = mcMaskOpt; break;
      case u':':
      case u'/': k = mcIntlLiteral; break;
      case u'!':
      case u'>':
      case u'<': k = mcDirective; break;
      case kEscape:
        k = mcDirective;
        escaped = true;
        break;
      default: k = mcLiteral; break;
    }
  }
  return kinds;
}

bool IsLiteralKind(TdxMaskCharType k) { return k == mcLiteral || k == mcIntlLiteral; }
bool IsInputKind(TdxMaskCharType k) { return k == mcMask || k == mcMaskOpt; }
bool IsTextKind(TdxMaskCharType k) { return IsLiteralKind(k) || IsInputKind(k); }

bool IsDigit(Char c) { return c >= u'0' && c <= u'9'; }

// Letters of the Windows code pages the system runs on: Latin, Latin-1 and Cyrillic. Each one's
// other case is among them (the Western page's "Š", "Œ", "Ž" and "Ÿ" included), so that a letter a
// position stored in upper or lower case is taken there again.
bool IsLetter(Char c) {
  if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')) return true;
  if (c >= 0x00C0 && c <= 0x00FF && c != 0x00D7 && c != 0x00F7) return true;
  switch (c) {
    case 0x0152:  // Œ œ
    case 0x0153:
    case 0x0160:  // Š š
    case 0x0161:
    case 0x0178:  // Ÿ
    case 0x017D:  // Ž ž
    case 0x017E:
    case 0x0490:  // Ґ ґ
    case 0x0491:
      return true;
    default:
      return c >= 0x0400 && c <= 0x045F;
  }
}

}  // namespace

// What every query needs of a mask, worked out once: an editor asks about each position of its
// text, and classifying the whole mask for each of them made a long mask cost its length squared.
struct TdxMaskParts {
  String mask;
  std::vector<TdxMaskCharType> kinds;
  std::vector<TdxMaskDirectives> directives;  // in force at each mask position, as far as case goes
  std::vector<int> textBefore;                // text positions before each mask position (and the end)
  std::vector<int> maskOfText;                // the 1-based mask position of each text position
  bool reverse = false;
};

namespace {

TdxMaskDirectives NextDirectives(TdxMaskDirectives d, Char c, bool switchesOff) {
  switch (c) {
    case u'!':
      d.Include(mdReverseDir);
      break;
    case u'>':
      d.Include(mdUpperCase);
      d.Exclude(mdLowerCase);
      break;
    case u'<':
      d.Exclude(mdUpperCase);
      d.Exclude(mdLowerCase);
      if (!switchesOff) d.Include(mdLowerCase);
      break;
    default:
      break;
  }
  return d;
}

std::shared_ptr<const TdxMaskParts> Parse(const String& Mask) {
  auto parsed = std::make_shared<TdxMaskParts>();
  parsed->mask = Mask;
  parsed->kinds = Classify(Mask);
  const int n = static_cast<int>(Mask.size());
  parsed->directives.resize(static_cast<size_t>(n));
  parsed->textBefore.resize(static_cast<size_t>(n) + 1);
  TdxMaskDirectives d;
  for (int i = 0; i < n; ++i) {
    const TdxMaskCharType k = parsed->kinds[static_cast<size_t>(i)];
    parsed->textBefore[static_cast<size_t>(i)] = static_cast<int>(parsed->maskOfText.size());
    if (IsTextKind(k)) parsed->maskOfText.push_back(i + 1);
    if (k == mcDirective && Mask[static_cast<size_t>(i)] == u'!') parsed->reverse = true;
    if (k == mcDirective) {
      // "<>" switches case conversion off, and its '>' is part of it.
      const bool switchesOff =
          Mask[static_cast<size_t>(i)] == u'<' && i + 1 < n && Mask[static_cast<size_t>(i) + 1] == u'>';
      d = NextDirectives(d, Mask[static_cast<size_t>(i)], switchesOff);
      if (switchesOff) {
        parsed->directives[static_cast<size_t>(i)] = d;
        ++i;
        parsed->textBefore[static_cast<size_t>(i)] = static_cast<int>(parsed->maskOfText.size());
        if (IsTextKind(parsed->kinds[static_cast<size_t>(i)])) parsed->maskOfText.push_back(i + 1);
      }
    }
    parsed->directives[static_cast<size_t>(i)] = d;
  }
  parsed->textBefore[static_cast<size_t>(n)] = static_cast<int>(parsed->maskOfText.size());
  return parsed;
}

// The last mask asked about is kept: one editor asks about the same mask many times in a row.
std::shared_ptr<const TdxMaskParts> Parsed(const String& Mask) {
  thread_local std::shared_ptr<const TdxMaskParts> last;
  if (!last || Mask != last->mask) last = Parse(Mask);
  return last;
}

bool HasReverse(const String& Mask) { return Parsed(Mask)->reverse; }

bool IsLiteralAt(const TdxMaskParts& Parsed, int TextPos) {
  if (TextPos < 0 || TextPos >= static_cast<int>(Parsed.maskOfText.size())) return false;
  return IsLiteralKind(
      Parsed.kinds[static_cast<size_t>(Parsed.maskOfText[static_cast<size_t>(TextPos)] - 1)]);
}

Char LiteralChar(const String& Mask, int MaskPos, TdxMaskCharType Kind) {
  const Char c = Mask[static_cast<size_t>(MaskPos - 1)];
  return Kind == mcIntlLiteral ? IntlLiteralToChar(c) : c;
}

}  // namespace

TdxMaskCharType GetMaskCharType(const String& Mask, int MaskPos) {
  if (MaskPos < 1 || MaskPos > static_cast<int>(Mask.size())) return mcNone;
  return Parsed(Mask)->kinds[static_cast<size_t>(MaskPos - 1)];
}

TdxMaskDirectives GetMaskDirectives(const String& Mask, int MaskPos) {
  const int n = std::min<int>(MaskPos, static_cast<int>(Mask.size()));
  if (n < 1) return TdxMaskDirectives();
  const auto parsed = Parsed(Mask);
  TdxMaskDirectives d = parsed->directives[static_cast<size_t>(n - 1)];
  if (MaskPos <= static_cast<int>(Mask.size()) &&
      IsLiteralKind(parsed->kinds[static_cast<size_t>(MaskPos - 1)]))
    d.Include(mdLiteralChar);
  return d;
}

Char IntlLiteralToChar(Char C) {
  if (C == u'/') return FormatSettings().DateSeparator;
  if (C == u':') return FormatSettings().TimeSeparator;
  return C;
}

bool ReadMaskSaveFlag(const String& Mask) {
  const int n = static_cast<int>(Mask.size());
  // The separators among the last four positions, scanning from the end.
  int last = 0, earlier = 0;
  for (int i = n; i >= std::max(1, n - 3); --i) {
    if (Mask[static_cast<size_t>(i - 1)] != dxMaskFieldSeparator) continue;
    if (i > 1 && Mask[static_cast<size_t>(i - 2)] == kEscape) continue;
    if (!last)
      last = i;
    else if (!earlier)
      earlier = i;
  }
  const int separator = earlier ? earlier : last;
  if (!separator || separator >= n) return true;
  return Mask[static_cast<size_t>(separator)] != dxMaskNoSave;
}

Char ReadMaskBlank(const String& Mask) {
  const int n = static_cast<int>(Mask.size());
  if (n >= 4 && Mask[static_cast<size_t>(n - 2)] == dxMaskFieldSeparator &&
      (Mask[static_cast<size_t>(n - 3)] == dxMaskFieldSeparator || Mask[static_cast<size_t>(n - 4)] == dxMaskFieldSeparator))
    return Mask[static_cast<size_t>(n - 1)];
  return dxDefaultMaskBlank;
}

int MaskPosToTextPos(const String& Mask, int MaskPos) {
  const int n = std::clamp<int>(MaskPos, 0, static_cast<int>(Mask.size()));
  return Parsed(Mask)->textBefore[static_cast<size_t>(n)];
}

int TextPosToMaskPos(const String& Mask, int TextPos) {
  const auto parsed = Parsed(Mask);
  if (TextPos < 0 || TextPos >= static_cast<int>(parsed->maskOfText.size())) return -1;
  return parsed->maskOfText[static_cast<size_t>(TextPos)];
}

bool IsLiteralPosition(const String& Mask, int TextPos) { return IsLiteralAt(*Parsed(Mask), TextPos); }

int MaskCharCount(const String& Mask) { return MaskPosToTextPos(Mask, static_cast<int>(Mask.size())); }

String ApplyMaskFormat(const String& Mask, const String& Value, Char Blank) {
  const auto parsed = Parsed(Mask);
  const std::vector<TdxMaskCharType>& kinds = parsed->kinds;
  const int n = static_cast<int>(kinds.size());
  // Built in one pass (literals put in as the text is copied, not inserted into it one by one).
  String result;
  result.reserve(parsed->maskOfText.size() + Value.size());
  if (!parsed->reverse) {
    size_t v = 0;
    for (int i = 0; i < n; ++i) {
      const TdxMaskCharType k = kinds[static_cast<size_t>(i)];
      if (IsLiteralKind(k))
        result.push_back(LiteralChar(Mask, i + 1, k));
      else if (IsInputKind(k))
        result.push_back(v < Value.size() ? Value[v++] : Blank);
    }
    result.append(Value, v);
  } else {
    // From the end: the value's last characters fill the last positions.
    size_t v = Value.size();
    for (int i = n - 1; i >= 0; --i) {
      const TdxMaskCharType k = kinds[static_cast<size_t>(i)];
      if (IsLiteralKind(k))
        result.push_back(LiteralChar(Mask, i + 1, k));
      else if (IsInputKind(k))
        result.push_back(v > 0 ? Value[--v] : Blank);
    }
    std::reverse(result.begin(), result.end());
    result.insert(0, Value, 0, v);
  }
  const size_t count = parsed->maskOfText.size();
  if (result.size() > count) result.resize(count);  // a value longer than the mask is cut
  return result;
}

String FitSubField(const String& Mask, const String& Value, int StartField, int StopField, int Length, Char Blank) {
  const bool reverse = HasReverse(Mask);
  String field = Value.substr(static_cast<size_t>(StartField), static_cast<size_t>(StopField - StartField));
  const int have = static_cast<int>(field.size());
  if (have < Length) {
    if (reverse)
      field.insert(0, static_cast<size_t>(Length - have), Blank);
    else
      field.append(static_cast<size_t>(Length - have), Blank);
  } else if (have > Length) {
    field = reverse ? field.substr(static_cast<size_t>(have - Length)) : field.substr(0, static_cast<size_t>(Length));
  }
  return Value.substr(0, static_cast<size_t>(StartField)) + field + Value.substr(static_cast<size_t>(StopField));
}

namespace {

// Value's field [Start, Stop) padded (with Blank) or cut to Length characters, added to Result.
void AppendFitField(String& Result, const String& Value, size_t Start, size_t Stop, size_t Length, bool Reverse,
                    Char Blank) {
  const size_t have = Stop - Start;
  if (have >= Length) {
    Result.append(Value, Reverse ? Stop - Length : Start, Length);
    return;
  }
  if (Reverse) Result.append(Length - have, Blank);
  Result.append(Value, Start, have);
  if (!Reverse) Result.append(Length - have, Blank);
}

}  // namespace

String AlignToLiterals(const String& Mask, const String& Value, Char Blank) {
  const auto parsed = Parsed(Mask);
  const std::vector<TdxMaskCharType>& kinds = parsed->kinds;
  // Each field of the value up to the next literal of the mask, fitted to the field's length: built
  // in one pass, not the text rebuilt for each literal.
  String result;
  result.reserve(parsed->maskOfText.size());
  size_t from = 0;      // where the value's current field starts
  size_t fieldLength = 0;
  for (size_t i = 0; i < kinds.size(); ++i) {
    const TdxMaskCharType k = kinds[i];
    if (IsInputKind(k)) ++fieldLength;
    if (!IsLiteralKind(k)) continue;
    const Char literal = LiteralChar(Mask, static_cast<int>(i) + 1, k);
    // A value without the literal has it added at its end.
    const size_t at = std::min(Value.find(literal, from), Value.size());
    AppendFitField(result, Value, from, at, fieldLength, parsed->reverse, Blank);
    result.push_back(literal);
    from = std::min(at + 1, Value.size());
    fieldLength = 0;
  }
  AppendFitField(result, Value, from, Value.size(), fieldLength, parsed->reverse, Blank);
  for (int t = 0; t < static_cast<int>(result.size()); ++t)
    if (result[static_cast<size_t>(t)] == u' ' && !IsLiteralAt(*parsed, t))
      result[static_cast<size_t>(t)] = Blank;
  return result;
}

String StripMask(const String& Mask, const String& Value, Char Blank) {
  const auto parsed = Parsed(Mask);
  String result;
  for (int t = 0; t < static_cast<int>(Value.size()); ++t)
    if (!IsLiteralAt(*parsed, t)) result.push_back(Value[static_cast<size_t>(t)]);
  if (parsed->reverse) {
    size_t first = result.find_first_not_of(Blank);
    result.erase(0, first == String::npos ? result.size() : first);
  } else {
    size_t last = result.find_last_not_of(Blank);
    result.resize(last == String::npos ? 0 : last + 1);
  }
  if (Blank != u' ')
    for (Char& c : result)
      if (c == Blank) c = u' ';
  return result;
}

namespace {

bool AcceptAt(const TdxMaskParts& Parts, int MaskPos, Char Typed, Char& Fitted) {
  if (MaskPos < 1 || MaskPos > static_cast<int>(Parts.kinds.size())) return false;
  const TdxMaskCharType k = Parts.kinds[static_cast<size_t>(MaskPos - 1)];
  if (IsLiteralKind(k)) {
    Fitted = LiteralChar(Parts.mask, MaskPos, k);
    return true;
  }
  if (!IsInputKind(k)) return false;
  Fitted = Typed;
  bool ok;
  switch (Parts.mask[static_cast<size_t>(MaskPos - 1)]) {
    case u'0':
    case u'9': ok = IsDigit(Typed); break;
    case u'#': ok = IsDigit(Typed) || Typed == u' ' || Typed == u'+' || Typed == u'-'; break;
    case u'L':
    case u'l': ok = IsLetter(Typed); break;
    case u'A':
    case u'a': ok = IsLetter(Typed) || IsDigit(Typed); break;
    default: ok = true; break;  // "C" and "c"
  }
  if (!ok) return false;
  if (IsLetter(Typed)) {
    const TdxMaskDirectives d = Parts.directives[static_cast<size_t>(MaskPos - 1)];
    if (d.Contains(mdUpperCase)) Fitted = AnsiUpperCase(String(1, Typed))[0];
    if (d.Contains(mdLowerCase)) Fitted = AnsiLowerCase(String(1, Typed))[0];
  }
  return true;
}

}  // namespace

bool AcceptMaskChar(const String& Mask, int MaskPos, Char Typed, Char& Fitted) {
  return AcceptAt(*Parsed(Mask), MaskPos, Typed, Fitted);
}

bool IsMaskTextComplete(const String& Mask, const String& Text, Char Blank, bool IgnoreBlank, int& FirstMissing) {
  FirstMissing = -1;
  const auto parsed = Parsed(Mask);
  for (int t = 0; t < static_cast<int>(Text.size()) && t < static_cast<int>(parsed->maskOfText.size()); ++t) {
    const int p = parsed->maskOfText[static_cast<size_t>(t)];
    if (parsed->kinds[static_cast<size_t>(p - 1)] != mcMask) continue;
    const Char m = Mask[static_cast<size_t>(p - 1)];
    const Char c = Text[static_cast<size_t>(t)];
    if ((c == Blank && !IgnoreBlank) || (c == u' ' && m != u'C')) {
      FirstMissing = t;
      return false;
    }
  }
  return true;
}

TdxParsedMask::TdxParsedMask() : parts_(Parse(String())) {}

TdxParsedMask::TdxParsedMask(const String& Mask) : parts_(Parse(Mask)) {}

const String& TdxParsedMask::Mask() const { return parts_->mask; }

int TdxParsedMask::CharCount() const { return static_cast<int>(parts_->maskOfText.size()); }

bool TdxParsedMask::IsLiteralPosition(int TextPos) const { return IsLiteralAt(*parts_, TextPos); }

bool TdxParsedMask::AcceptAtText(int TextPos, Char Typed, Char& Fitted) const {
  if (TextPos < 0 || TextPos >= CharCount()) return false;
  return AcceptAt(*parts_, parts_->maskOfText[static_cast<size_t>(TextPos)], Typed, Fitted);
}
