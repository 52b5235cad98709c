/*
 * Finds the file a SQLite connection string names and checks it in two ways: whether it exists and
 * whether it can be changed. Both checks go through EmbeddedDatabaseFile, where an empty result
 * means there is no file to check, so other providers pass both. A relative path is resolved
 * against the link file's folder in the first check and the current directory in the second.
 */
#include "app/DatabaseFile.h"

#include <unistd.h>

#include "platform/ado/ADODB.h"
#include "platform/ado/DataLinkFile.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/StrUtils.h"

String EmbeddedDatabaseFile(const String& ConnectionString, const String& Folder) {
  const TConnectionStringItems items = ParseConnectionString(ConnectionString);
  if (!SameText(ConnectionStringValue(items, u"Provider"), u"SQLite")) return String();
  const String file = ConnectionStringValue(items, u"Data Source");
  // With Folder "/srv/app", "cards.db" gives "/srv/app/cards.db"; an absolute path or a missing
  // Data Source returns unchanged.
  if (file.empty() || file[0] == u'/') return file;
  return IncludeTrailingPathDelimiter(Folder) + file;
}

void RequireEmbeddedDatabaseFile(const String& LinkFile) {
  const String file = EmbeddedDatabaseFile(ReadDataLinkFile(LinkFile), ExtractFileDir(LinkFile));
  if (!file.empty() && !FileExists(file))
    throw EADOError(u"Cannot open database \"" + file + u"\": the file does not exist");
}

String ReadOnlyDatabaseProblem(const String& ConnectionString) {
  const String file = EmbeddedDatabaseFile(ConnectionString, GetCurrentDir());
  if (file.empty()) return String();
  auto writable = [](const String& Path) { return ::access(StringToUtf8(Path).c_str(), W_OK) == 0; };
  String reason;
  // The first reason found wins, so Mode=Read is reported even when the file's permissions would
  // also forbid writing.
  if (SameText(ConnectionStringValue(ParseConnectionString(ConnectionString), u"Mode"), u"Read"))
    reason = u"так её открывает файл подключения «Trenvik.udl» (Mode=Read)";
  else if (!writable(file))
    reason = u"в файл " + file + u" нельзя записывать";
  else if (!writable(ExtractFileDir(file)))
    reason = u"в папку " + ExtractFileDir(file) + u" нельзя записывать (там создаётся журнал базы данных)";
  if (reason.empty()) return String();
  return u"База данных открыта только для чтения: " + reason +
         u".\n\rКартотеку можно просматривать, но изменения (карточки, справочники, прием данных, списки для "
         u"печати) сохранить не удастся.";
}
