/*
 * Writes strings as JSON text, JsonTexts joining what JsonQuoted makes of each one.
 */
#include "app/JsonText.h"

String JsonQuoted(const String& Text) {
  String json = u"\"";
  for (const char16_t c : Text) {
    if (c == u'"' || c == u'\\') {
      json += u'\\';
      json += c;
    } else if (c < 0x20) {
      static const char16_t* const kHex = u"0123456789abcdef";
      json += u"\\u00";
      json += kHex[c >> 4];
      json += kHex[c & 15];
    } else {
      json += c;
    }
  }
  return json + u'"';
}

String JsonTexts(const std::vector<String>& Texts) {
  String json = u"[";
  // Even an empty text adds two quotes, so a size above 1 means a comma is due.
  for (const String& text : Texts) json += (json.size() > 1 ? u"," : u"") + JsonQuoted(text);
  return json + u"]";
}
