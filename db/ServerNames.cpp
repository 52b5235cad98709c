#include "db/ServerNames.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/String.h"

namespace {

// Text between quotes, a quote inside doubled.
String QuotedBy(const String& text, Char quote) {
  String out(1, quote);
  for (Char c : text) {
    out += c;
    if (c == quote) out += c;
  }
  return out + quote;
}

// The C0 and C1 controls and DEL, and the two line breaks of their own Unicode has.
bool IsNameControl(Char c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029; }

// What the server keeps of a name (NAMEDATALEN - 1); a longer one is cut short with a notice only.
constexpr size_t kServerNameBytes = 63;

}  // namespace

String SqlIdent(const String& name) { return QuotedBy(name, u'"'); }
String SqlLiteral(const String& text) {
  if (text.find(u'\\') == String::npos) return QuotedBy(text, u'\'');
  String escaped;
  for (Char c : text) {
    escaped += c;
    if (c == u'\\') escaped += c;
  }
  return u"E" + QuotedBy(escaped, u'\'');
}

String DollarQuoted(const String& body) {
  String tag = u"$body$";
  for (int n = 1; body.find(tag) != String::npos; ++n) tag = u"$body" + IntToStr(n) + u"$";
  // The blanks keep the body's own ends from joining a tag.
  return tag + u" " + body + u" " + tag;
}

void CheckServerName(const String& what, const String& name) {
  if (name.empty()) throw EDatabaseError(what + u" name is empty");
  for (size_t i = 0; i < name.size(); ++i)
    if (IsNameControl(name[i]))
      throw EDatabaseError(what + u" name holds a control character (U+" + IntToHex(Integer(name[i]), 4) +
                           u" at position " + IntToStr(Integer(i + 1)) +
                           u"); names go into statements and printed scripts, so none may hold one");
  if (StringToUtf8(name).size() > kServerNameBytes)
    throw EDatabaseError(what + u" name " + name + u" is longer than the server keeps (" +
                         IntToStr(Integer(kServerNameBytes)) + u" bytes)");
}
