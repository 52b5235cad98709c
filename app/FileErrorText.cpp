/*
 * Translates a file error message by its ending, trying the C library's texts first and the
 * program's own second.
 */
#include "app/FileErrorText.h"

#include <cerrno>
#include <cstring>

namespace {

struct TFileReason {
  int Error;
  const char16_t* Text;
};

// Keyed by error number rather than by text, so the English side comes from strerror at run time
// and matches what the running C library says.
const TFileReason kFileReasons[] = {
    {EACCES, u"нет прав на запись в файл или папку"},
    {EPERM, u"операция не разрешена"},
    {EROFS, u"диск доступен только для чтения"},
    {ENOSPC, u"на диске нет места"},
    {EDQUOT, u"превышена дисковая квота"},
    {ENOENT, u"папка не найдена"},
    {ENOTDIR, u"папка не найдена"},
    {EISDIR, u"на месте файла находится папка"},
    {EIO, u"ошибка ввода-вывода"},
    {EBUSY, u"файл занят другим процессом"},
};

// The reasons the platform's own checks give.
struct TOwnReason {
  const char16_t* English;
  const char16_t* Text;
};

const TOwnReason kOwnReasons[] = {
    {u"It is a symbolic link, and the program never writes through one",
     u"это символическая ссылка, а программа никогда не пишет через символические ссылки"},
};

// The size test comes first because the subtraction is unsigned and would wrap for a Text shorter
// than Tail.
bool EndsWith(const String& Text, const String& Tail) {
  return Text.size() >= Tail.size() && Text.compare(Text.size() - Tail.size(), Tail.size(), Tail) == 0;
}

}  // namespace

// Only the ending is compared, so a leading file name does no harm: "a.xls: Permission denied"
// ends with the text of EACCES and gives its Russian reason, without the file name.
String RussianFileReason(const String& Reason) {
  for (const TFileReason& r : kFileReasons)
    if (EndsWith(Reason, Utf8ToString(std::strerror(r.Error)))) return r.Text;
  for (const TOwnReason& r : kOwnReasons)
    if (EndsWith(Reason, r.English)) return r.Text;
  return Reason;
}
