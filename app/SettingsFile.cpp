#include "app/SettingsFile.h"

#include "app/FileErrorText.h"

#include <algorithm>
#include <memory>
#include <string>

#include "platform/classes/AtomicFile.h"
#include "platform/classes/IniFiles.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileUtils.h"

namespace {

// Why File cannot be saved; empty when it can. The file is only read: another copy of the
// program may save it at any moment, and a check that wrote it back would undo that save (or
// remove the file that copy had just made).
String SaveProblem(const String& File) {
  std::string bytes;
  try {
    ReadFileBytes(File, bytes);
  } catch (const Exception& e) {
    return e.Message();
  }
  String reason;
  if (!TrySaveWithoutReplacing(File, bytes, reason)) return reason;
  return String();
}

}  // namespace

Byte ReadRunMode(const String& Folder) {
  try {
    auto ini = std::make_unique<TIniFile>(IncludeTrailingPathDelimiter(Folder) + u"edu.ini");
    try {
      if (!ini->SectionExists(u"Application")) ini->WriteInteger(u"Application", u"Mode", 0);
    } catch (const EIniFileException&) {
      // Not written: the default below is what the file would have said.
    }
    return static_cast<Byte>(ini->ReadInteger(u"Application", u"Mode", 0) & 0xFF);
  } catch (const EFOpenError&) {
    return 0;
  }
}

String SettingsSaveProblems(const std::vector<String>& Files) {
  std::vector<String> seen;
  String problems;
  for (const String& file : Files) {
    const String full = ExpandFileName(file);
    if (std::find(seen.begin(), seen.end(), full) != seen.end()) continue;
    seen.push_back(full);
    const String reason = RussianFileReason(SaveProblem(full));
    if (reason.empty()) continue;
    if (!problems.empty()) problems += u"\n\r";
    problems += full + u": " + reason;
  }
  return problems;
}

String SettingsNotSavedText(const String& Problems) {
  return u"Настройки программы не будут сохранены: в файл нельзя записать.\n\r" + Problems +
         u"\n\rПрограмма работает, но вид списка (колонки, их ширина и сортировка) после выхода не сохранится.";
}
