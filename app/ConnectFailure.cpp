#include "app/ConnectFailure.h"

#include <algorithm>

#include "db/Schema.h"
#include "platform/rtl/StrUtils.h"

namespace {

struct TConnectReason {
  // Every part must be in the reason; the first entry that matches is the explanation.
  const char16_t* Parts[2];
  const char16_t* Text;
};

const TConnectReason kConnectReasons[] = {
    {{u"could not be opened as a data link file", nullptr},
     u"рядом с программой нет файла подключения «Trenvik.udl»"},
    {{u"holds no connection string", nullptr}, u"в файле «Trenvik.udl» нет строки подключения"},
    {{u"Login cancelled", nullptr}, u"вход отменён"},
    {{u"The connection names no user", nullptr}, u"в строке подключения не указан пользователь"},
    {{u"the file does not exist", nullptr}, u"файл базы данных не найден"},
    {{u"unable to open database file", nullptr}, u"файл базы данных не найден или недоступен"},
    {{u"its dates are stored in the earlier form", nullptr},
     u"даты в базе данных хранятся в прежнем виде, числами дней, и программа сравнивала бы их с датами "
     u"неверно: обновите базу данных командой trenvik-demo-db --upgrade <файл базы данных> (программа "
     u"trenvik-demo-db лежит в папке программы)"},
    {{u"password authentication failed", nullptr}, u"неверное имя пользователя или пароль"},
    // Before "on socket": the server answered, and refused the login.
    {{u"Peer authentication failed", nullptr},
     u"через сокет сервера входит только системная учётная запись с тем же именем: укажите в строке "
     u"подключения адрес сервера (Data Source=localhost), чтобы войти с паролем"},
    {{u"no password supplied", nullptr}, u"сервер требует пароль, а он не указан"},
    {{u"role \"", u"does not exist"}, u"такой пользователь на сервере не зарегистрирован"},
    {{u"database \"", u"does not exist"}, u"такой базы данных на сервере нет"},
    {{u"Connection refused", nullptr},
     u"сервер базы данных недоступен: он не запущен или указан не тот адрес или порт"},
    {{u"on socket", nullptr}, u"сервер базы данных недоступен: он не запущен или указан не тот сокет или порт"},
    {{u"timeout expired", nullptr}, u"сервер базы данных не ответил вовремя"},
};

bool Contains(const String& Text, const char16_t* Part) { return !Part || Text.find(Part) != String::npos; }

// What the program could do wrong on a server database lacking the objects named in Lacked, a
// list joined by ", ": only the course key keeps a course from being stored twice.
String OutdatedServerRisk(const String& Lacked) {
  const String courseKey = Utf8ToString(kCourseKey);
  for (size_t from = 0; from <= Lacked.size();) {
    const size_t comma = std::min(Lacked.find(u',', from), Lacked.size());
    if (Trim(Lacked.substr(from, comma - from)) == courseKey) return u"сохранить одно обучение дважды";
    from = comma + 1;
  }
  return u"неверно прочесть даты или искать записи слишком долго";
}

// A server database an earlier version made: what it lacks and the upgrade's command are the
// reason's own, said as they are.
String OutdatedServerText(const String& Reason) {
  const String lacksAt = u"(it lacks: ", command = u"trenvik-server-db --upgrade ";
  const size_t lacks = Reason.find(lacksAt), at = Reason.find(command);
  if (lacks == String::npos || at == String::npos || at < lacks) return String();
  // The list ends at the last ")" before the command: the functions in it bring their own "()".
  const size_t from = lacks + lacksAt.size(), closing = Reason.rfind(u')', at);
  if (closing == String::npos || closing < from) return String();
  const String lacked = Reason.substr(from, closing - from);
  String upgrade = Reason.substr(at);
  if (const size_t login = upgrade.find(u"<administrator>"); login != String::npos)
    upgrade.replace(login, 15, u"<администратор>");
  return u"база данных на сервере создана прежней версией программы и не обновлена (в ней нет: " + lacked +
         u"), а без этого программа могла бы, например, " + OutdatedServerRisk(lacked) +
         u": пусть её администратор обновит её командой " + upgrade;
}

}  // namespace

String ConnectFailureText(const String& Reason) {
  if (Contains(Reason, u"made by an earlier version of the program"))
    if (String text = OutdatedServerText(Reason); !text.empty()) return text;
  for (const TConnectReason& r : kConnectReasons)
    if (Contains(Reason, r.Parts[0]) && Contains(Reason, r.Parts[1])) return r.Text;
  return Reason;
}
