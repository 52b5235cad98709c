// How the PostgreSQL driver reads the text of a result's cells: integers without the C library's
// locale-aware conversion, and a column's text converted to UTF-16 once for a run of rows that hold
// the same bytes (a list sorted by name repeats its first names row after row).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/rtl/String.h"
#include "platform/rtl/Types.h"

// The integer the server wrote as text (followed by a NUL, as libpq's values are); any text that is
// not plainly a decimal integer is read as strtoll reads it.
Int64 PgIntegerFromText(const char* text, std::size_t length);

// One column's text of the current row. The bytes are the result's own (alive while it is).
class TPgCellText {
 public:
  std::u16string_view Read(std::string_view bytes);
  // The same for the row numbered Row of a stream, whose bytes live until the row after it has been
  // read: only bytes of this row or the one before are compared, never copied.
  std::u16string_view ReadStreamed(std::string_view bytes, std::uint64_t Row);
  // A new result: the bytes remembered may be freed.
  void Forget() { bytes_ = {}, known_ = false; }

 private:
  String text_;
  std::string_view bytes_;
  std::uint64_t row_ = 0;  // of a stream, the row bytes_ lie in
  bool known_ = false;
};
