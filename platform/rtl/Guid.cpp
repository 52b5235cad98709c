/*
 * Makes random version-4 GUID texts: NewGuidText fills sixteen bytes from the kernel and GuidText
 * stamps and prints them.
 */
#include "platform/rtl/Guid.h"

#include <sys/random.h>

#include <cerrno>
#include <system_error>

std::string GuidText(std::array<unsigned char, 16> bytes) {
  bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);
  // Keeps the low six bits under the top bits 10, so this digit is 8, 9, A or B: 0xFF becomes
  // 0xBF.
  bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
  static const char* const kHex = "0123456789ABCDEF";
  std::string text = "{";
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
    text += kHex[bytes[i] >> 4];
    text += kHex[bytes[i] & 15];
  }
  return text + '}';
}

String NewGuidText() {
  std::array<unsigned char, 16> bytes;
  size_t filled = 0;
  while (filled < bytes.size()) {
    // May deliver fewer bytes than asked or be interrupted by a signal; the loop then asks for the
    // rest.
    const ssize_t got = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
    if (got < 0 && errno != EINTR) throw std::system_error(errno, std::generic_category(), "getrandom");
    if (got > 0) filled += static_cast<size_t>(got);
  }
  return Utf8ToString(GuidText(bytes));
}
