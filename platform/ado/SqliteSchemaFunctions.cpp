#include "platform/ado/SqliteSchemaFunctions.h"

#include <pwd.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <string_view>
#include <tuple>

// Built into a loadable extension, every SQLite call goes through the routines of the SQLite that
// loaded it (another tool's, which may be linked in statically), not those this build links.
#ifdef TRENVIK_SQLITE_EXTENSION
#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT3
#else
#include <sqlite3.h>
#endif

#include "platform/ado/IsoDateText.h"
#include "platform/ado/ServerText.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Guid.h"
#include "platform/rtl/String.h"

String SystemLogin() {
  if (const char* u = std::getenv("USER"); u && *u) return Utf8ToString(u);
  if (passwd* pw = getpwuid(getuid()); pw && pw->pw_name) return Utf8ToString(pw->pw_name);
  return u"user";
}

bool StoredSqliteDate(int type, const unsigned char* text, int bytes, double number, TDateTime& value) {
  if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
    value = number;
    return true;
  }
  if (type != SQLITE_TEXT || !text) return false;
  if (IsoDateFromText(reinterpret_cast<const char*>(text), value)) return true;
  return ParseServerDateTime(
      Utf8ToString(std::string_view(reinterpret_cast<const char*>(text), static_cast<size_t>(bytes))), value);
}

bool StoredSqliteDate(sqlite3_value* v, TDateTime& value) {
  const int type = sqlite3_value_type(v);
  if (type == SQLITE_TEXT) return StoredSqliteDate(type, sqlite3_value_text(v), sqlite3_value_bytes(v), 0, value);
  return StoredSqliteDate(type, nullptr, 0, sqlite3_value_double(v), value);
}

namespace {

int SchemaCollateServer(void*, int na, const void* a, int nb, const void* b) {
  return CompareServerText(std::string_view(static_cast<const char*>(a), static_cast<size_t>(na)),
                           std::string_view(static_cast<const char*>(b), static_cast<size_t>(nb)));
}

// Whole years from a birth date to today; none for a missing date (NULL, day 0 or 1900-01-01), nor
// for a value that is no day of the calendar (it decodes to year 0) or a day after today.
void SchemaAgeYears(sqlite3_context* ctx, int, sqlite3_value** argv) {
  TDateTime birth = 0;
  if (!StoredSqliteDate(argv[0], birth) || birth <= 2.0) return sqlite3_result_null(ctx);
  Word by, bm, bd, ty, tm, td;
  DecodeDate(birth, by, bm, bd);
  DecodeDate(Clock().Now(), ty, tm, td);
  if (by == 0 || std::tie(by, bm, bd) > std::tie(ty, tm, td)) return sqlite3_result_null(ctx);
  int years = ty - by;
  if (tm < bm || (tm == bm && td < bd)) --years;
  sqlite3_result_int(ctx, years);
}

void SchemaNewGuid(sqlite3_context* ctx, int, sqlite3_value**) {
  std::array<unsigned char, 16> bytes;
  sqlite3_randomness(static_cast<int>(bytes.size()), bytes.data());
  const std::string s = GuidText(bytes);
  sqlite3_result_text(ctx, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
}

void SchemaLoginName(sqlite3_context* ctx, int, sqlite3_value**) {
  const std::string& login = *static_cast<const std::string*>(sqlite3_user_data(ctx));
  sqlite3_result_text(ctx, login.data(), static_cast<int>(login.size()), SQLITE_TRANSIENT);
}

void SchemaForgetLogin(void* login) { delete static_cast<std::string*>(login); }

}  // namespace

int RegisterSqliteSchemaFunctions(sqlite3* db, const String& login) {
  // Innocuous: a tool that trusts no schema function unless so marked still computes the age,
  // fills the defaults and checks the file with them.
  const int pure = SQLITE_UTF8 | SQLITE_INNOCUOUS;
  // AGEYEARS is constant within a statement; declared deterministic so the computed AGE may use it.
  int rc = sqlite3_create_function_v2(db, "AGEYEARS", 1, pure | SQLITE_DETERMINISTIC, nullptr, SchemaAgeYears,
                                      nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK)
    rc = sqlite3_create_function_v2(db, "NEWGUID", 0, pure, nullptr, SchemaNewGuid, nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK)
    rc = sqlite3_create_function_v2(db, "LOGIN_NAME", 0, pure, new std::string(StringToUtf8(login)),
                                    SchemaLoginName, nullptr, nullptr, SchemaForgetLogin);
  if (rc == SQLITE_OK)
    rc = sqlite3_create_collation_v2(db, kServerCollation, SQLITE_UTF8, nullptr, SchemaCollateServer, nullptr);
  return rc;
}
