/*
 * Converts whole texts between UTF-8 bytes and UTF-16 units. Inbound, bytes are decoded one code
 * point at a time and stored as one or two units in a string whose storage can be reused.
 * Outbound, surrogate pairs are first joined into a code point, which is then written as one to
 * four bytes. Malformed input is replaced in both directions, not refused.
 */
#include "platform/rtl/String.h"

#include "platform/rtl/Utf8Text.h"

namespace {

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    // U+0435 gives 0xC0 | 0x10 = 0xD0, then 0x80 | 0x35 = 0xB5.
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

}  // namespace

void AssignUtf8(String& Out, std::string_view Utf8) {
  // A UTF-8 text never has more UTF-16 units than bytes: the units are written in place and the
  // text cut to what was written.
  const size_t n = Utf8.size();
  Out.resize(n);
  Char* out = Out.data();
  size_t i = 0;
  while (i < n) {
    char32_t cp = NextUtf8Char(Utf8, i);
    if (cp < 0x10000) {
      *out++ = static_cast<Char>(cp);
    } else {
      // U+1F600 leaves 0xF600, whose upper bits 0x3D and lower ten bits 0x200 give the pair D83D
      // DE00.
      cp -= 0x10000;
      *out++ = static_cast<Char>(0xD800 + (cp >> 10));
      *out++ = static_cast<Char>(0xDC00 + (cp & 0x3FF));
    }
  }
  Out.resize(static_cast<size_t>(out - Out.data()));
}

String Utf8ToString(std::string_view utf8) {
  String out;
  AssignUtf8(out, utf8);
  return out;
}

std::string StringToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = kUtf8Replacement;
    }
    AppendUtf8(out, c);
  }
  return out;
}
