// The one error a workbook reader raises: the file cannot be read as an .xls workbook; its fault
// says why in a form a program can put into its own words.
#pragma once

#include "platform/rtl/Exceptions.h"

enum class TWorkbookFault {
  Unreadable,  // damaged, or no .xls workbook at all
  TooLarge,    // more than the reader takes from a file of the format
  Encrypted,   // protected by a password
  NotOpened,   // the file itself cannot be opened or read
};

class EWorkbookError : public Exception {
 public:
  using Exception::Exception;
  EWorkbookError(TWorkbookFault Fault, const String& Message) : Exception(Message), fault_(Fault) {}
  EWorkbookError(TWorkbookFault Fault, const char* Utf8Message) : Exception(Utf8Message), fault_(Fault) {}
  TWorkbookFault Fault() const { return fault_; }

 private:
  TWorkbookFault fault_ = TWorkbookFault::Unreadable;
};
