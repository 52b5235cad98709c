#include "app/JsonText.h"

#include "platform/rtl/JsonText.h"

String JsonQuoted(const String& Text) {
  std::string json;
  AppendJsonQuoted(json, StringToUtf8(Text));
  return Utf8ToString(json);
}

String JsonTexts(const std::vector<String>& Texts) {
  String json = u"[";
  for (const String& text : Texts) json += (json.size() > 1 ? u"," : u"") + JsonQuoted(text);
  return json + u"]";
}
