/*
 * Compiles an edit mask into one item per text position and uses these items to build and test
 * texts. Compile must run before the other operations mean anything, as Format, IsValid and
 * IsFullValid walk the item list it fills. Literal items match one exact character, while class
 * items test a character and may also rewrite its case, so the tests can change the text they are
 * given. The blank character read from the mask marks open positions in all of them.
 */
#include "cx/editors/cxStandardMask.h"

#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/TextChars.h"

namespace {

// These values go into CaseControl as they are, so they must agree with the numbering given in the
// header.
enum : Byte { kCaseUpper = 0, kCaseLower = 1, kCaseNone = 2 };

bool IsAsciiLetter(Char c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }
bool IsAsciiDigit(Char c) { return c >= u'0' && c <= u'9'; }

Char WithCase(Char c, Byte caseControl) {
  if (caseControl == kCaseUpper && c >= u'a' && c <= u'z') return static_cast<Char>(c - u'a' + u'A');
  if (caseControl == kCaseLower && c >= u'A' && c <= u'Z') return static_cast<Char>(c - u'A' + u'a');
  return c;
}

// The lower-case letters and '9' make the position optional, their counterparts make it required,
// and '#' is optional in its only form. A null result tells Compile that the character is no
// class.
std::unique_ptr<TcxStandardMaskCustomItem> MakeManyItem(Char maskChar, Byte caseControl) {
  switch (maskChar) {
    case u'L':
    case u'l':
      return std::make_unique<TcxStandardMaskAlphaItem>(caseControl, maskChar == u'l');
    case u'A':
    case u'a':
      return std::make_unique<TcxStandardMaskAlphaNumericItem>(caseControl, maskChar == u'a');
    case u'C':
    case u'c':
      return std::make_unique<TcxStandardMaskASCIIItem>(caseControl, maskChar == u'c');
    case u'0':
    case u'9':
      return std::make_unique<TcxStandardMaskNumericItem>(caseControl, maskChar == u'9');
    case u'#':
      return std::make_unique<TcxStandardMaskNumericSymbolItem>(caseControl, true);
    default:
      return nullptr;
  }
}

}  // namespace

bool TcxStandardMaskManyItem::Check(Char& c) const {
  const bool result = Accepts(c);
  // The case is changed even when the character was rejected, and Format relies on this as it
  // passes a character along the positions.
  c = WithCase(c, CaseControl);
  return result;
}

bool TcxStandardMaskAlphaItem::Accepts(Char c) const { return IsAsciiLetter(c); }
bool TcxStandardMaskAlphaNumericItem::Accepts(Char c) const { return IsAsciiLetter(c) || IsAsciiDigit(c); }
bool TcxStandardMaskASCIIItem::Accepts(Char c) const { return !IsPairFirstHalf(c) && !IsPairSecondHalf(c); }
bool TcxStandardMaskNumericItem::Accepts(Char c) const { return IsAsciiDigit(c); }
bool TcxStandardMaskNumericSymbolItem::Accepts(Char c) const { return IsAsciiDigit(c) || c == u'+' || c == u'-'; }

void TcxStandardMask::Clear() {
  mask_.clear();
  exclamationMark_ = false;
  blank_ = u'_';
  items_.clear();
}

void TcxStandardMask::Compile(const String& mask) {
  Clear();
  mask_ = mask;
  String body = mask;
  // Only a leading '!' is a flag; elsewhere it becomes a literal. mask_ keeps it, as only the
  // working copy is shortened.
  if (!body.empty() && body[0] == u'!') {
    body.erase(0, 1);
    exclamationMark_ = true;
  }
  const size_t n = body.size();
  Byte caseState = kCaseNone;
  auto addLiteral = [this](Char c) { items_.push_back(std::make_unique<TcxStandardMaskLiteralItem>(c)); };
  for (size_t i = 0; i < n; ++i) {
    const Char c = body[i];
    if (c == u'>') {
      caseState = kCaseUpper;
    } else if (c == u'<') {
      // "<>" must be recognized as a pair here, or its '>' would switch to upper case on the next
      // round.
      if (i + 1 < n && body[i + 1] == u'>') {
        caseState = kCaseNone;
        ++i;
      } else {
        caseState = kCaseLower;
      }
    } else if (auto item = MakeManyItem(c, caseState)) {
      items_.push_back(std::move(item));
    } else if (c == u':') {
      // The separator is read at compile time, so a mask follows changed settings only after it is
      // compiled again.
      addLiteral(FormatSettings().TimeSeparator);
    } else if (c == u'/') {
      addLiteral(FormatSettings().DateSeparator);
    } else if (c == u'\\') {
      // The escaped character skips all the tests above: "\0" gives a literal zero. A backslash at
      // the very end adds nothing.
      if (i + 1 < n) addLiteral(body[++i]);
    } else if (c == u';' && n - i - 1 == 3 && body[i + 2] == u';') {
      blank_ = body[i + 3];  // ';X;Y' ends the mask: Y is the blank, X is the save flag
      return;
    } else if (c == u';' && n - i - 1 == 1) {
      return;  // ';X' ends the mask
    } else {
      addLiteral(c);
    }
  }
}

String TcxStandardMask::GetEmptyString() const {
  String result;
  result.reserve(items_.size());
  for (const auto& item : items_) {
    auto* literal = dynamic_cast<const TcxStandardMaskLiteralItem*>(item.get());
    result += literal ? literal->Literal : blank_;
  }
  return result;
}

void TcxStandardMask::Format(String& text) const {
  // Starting from the empty text puts the literals in place whether or not they were typed: with
  // '/' as the date separator, mask "00/00" turns "1234" into "12/34". Characters that fit no open
  // position are dropped.
  String result = GetEmptyString();
  std::vector<bool> filled(items_.size(), false);
  // Each character is offered to the positions from the first; the filled ones it passes only
  // change its case. Those before the first open position are passed at once, by the case the
  // last of them sets, so a text that fills the mask in order costs its length, not its square.
  std::vector<Byte> caseBefore(items_.size() + 1, kCaseNone);
  // caseBefore[k] is the case left after passing the first k positions; for ">L<L" it holds none,
  // upper, lower.
  for (size_t k = 0; k < items_.size(); ++k) {
    auto* many = dynamic_cast<const TcxStandardMaskManyItem*>(items_[k].get());
    caseBefore[k + 1] = many && many->CaseControl != kCaseNone ? many->CaseControl : caseBefore[k];
  }
  size_t firstOpen = 0;
  for (Char& c : text) {
    c = WithCase(c, caseBefore[firstOpen]);
    for (size_t k = firstOpen; k < items_.size(); ++k) {
      // Must come before the filled test, because a filled position still changes the case of what
      // passes it.
      const bool accepted = items_[k]->Check(c);
      if (filled[k]) continue;
      if (accepted) {
        result[k] = c;
        filled[k] = true;
        break;
      }
      // Literal positions are not used up by a blank, which moves on to the next class position.
      if (IsBlank(c) && dynamic_cast<const TcxStandardMaskManyItem*>(items_[k].get())) {
        filled[k] = true;  // a blank keeps the position empty but uses it up
        break;
      }
    }
    while (firstOpen < items_.size() && filled[firstOpen]) ++firstOpen;
  }
  text = std::move(result);
}

bool TcxStandardMask::IsFullValid(String& text) const {
  // Items and characters are matched by index, so the lengths must be equal.
  if (text.size() != items_.size()) return false;
  for (size_t k = 0; k < items_.size(); ++k) {
    if (items_[k]->Check(text[k])) continue;
    auto* many = dynamic_cast<const TcxStandardMaskManyItem*>(items_[k].get());
    // An unaccepted blank is excused only at an optional position: "1_" passes mask "09" but not
    // "00".
    if (!(IsBlank(text[k]) && many && many->Optional)) return false;
  }
  return true;
}

bool TcxStandardMask::IsValid(String& text) const {
  // A shorter text is tested as a beginning, so the empty text passes every mask.
  if (text.size() > items_.size()) return false;
  for (size_t k = 0; k < text.size(); ++k) {
    if (items_[k]->Check(text[k])) continue;
    // Optional is not asked here, so "1_" passes "00" as well; a literal must still match exactly.
    if (!(IsBlank(text[k]) && dynamic_cast<const TcxStandardMaskManyItem*>(items_[k].get()))) return false;
  }
  return true;
}
