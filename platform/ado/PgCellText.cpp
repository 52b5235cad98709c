/*
 * Reads integers and text from result cells, converting a column's text again only when its bytes
 * differ from those last read.
 */
#include "platform/ado/PgCellText.h"

#include <charconv>
#include <cstdlib>

#include "platform/rtl/Utf8Text.h"

Int64 PgIntegerFromText(const char* text, std::size_t length) {
  Int64 value = 0;
  const char* end = text + length;
  const auto [stop, error] = std::from_chars(text, end, value);
  if (error == std::errc() && stop == end && length > 0) return value;
  return std::strtoll(text, nullptr, 10);
}

std::u16string_view TPgCellText::Read(std::string_view bytes) {
  if (!known_ || bytes != bytes_) AssignUtf8(text_, bytes);
  // Moved even when the bytes are equal, so the view lies in the newest row, not in one freed
  // sooner.
  bytes_ = bytes;
  known_ = true;
  return text_;
}

std::u16string_view TPgCellText::ReadStreamed(std::string_view bytes, std::uint64_t Row) {
  // The bytes of a row two back are freed: no longer compared.
  if (known_ && row_ + 1 < Row) known_ = false;
  row_ = Row;
  return Read(bytes);
}
