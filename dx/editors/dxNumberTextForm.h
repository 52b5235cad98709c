// The form a number editor's text was written in: the locale's decimal and thousands separators at
// the time. A change of the regional settings leaves the text in the old form; Follow writes it
// again in the new one, so that it is read as the same number.
#pragma once

#include "platform/rtl/Types.h"

class TdxNumberTextForm {
 public:
  TdxNumberTextForm();
  // AText written with the current separators instead of the remembered ones, which the current
  // ones then replace; a text that is no number in the old form is kept as it is.
  String Follow(const String& AText);

 private:
  Char decimal_;
  Char thousands_;
};
