/*
 * Chooses between two given texts by the current locale name: one beginning with lower-case "ru"
 * selects Russian, anything else, an empty name included, English.
 */
#include "platform/rtl/UserLanguage.h"

#include "platform/rtl/FormatSettings.h"

String InUserLanguage(const char16_t* English, const char16_t* Russian) {
  const String& locale = FormatSettings().LocaleName;
  const bool russian = locale.size() >= 2 && locale[0] == u'r' && locale[1] == u'u';
  return russian ? String(Russian) : String(English);
}
