#include "platform/rtl/Guid.h"

#include <sys/random.h>

#include <cerrno>
#include <system_error>

String NewGuidText() {
  unsigned char b[16];
  size_t filled = 0;
  while (filled < sizeof b) {
    const ssize_t got = getrandom(b + filled, sizeof b - filled, 0);
    if (got < 0 && errno != EINTR) throw std::system_error(errno, std::generic_category(), "getrandom");
    if (got > 0) filled += static_cast<size_t>(got);
  }
  b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);
  b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);
  static const char16_t* const kHex = u"0123456789ABCDEF";
  String text = u"{";
  for (int i = 0; i < 16; ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) text += u'-';
    text += kHex[b[i] >> 4];
    text += kHex[b[i] & 15];
  }
  return text + u'}';
}
