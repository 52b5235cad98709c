// Random keys in the form the database's NEWGUID() gives them.
#pragma once

#include <array>
#include <string>

#include "platform/rtl/String.h"

// Sixteen random bytes as a version-4 GUID, "{XXXXXXXX-XXXX-4XXX-YXXX-XXXXXXXXXXXX}", upper-case
// (the version and variant bits set here).
std::string GuidText(std::array<unsigned char, 16> bytes);
// A new random GUID in that form, from the system's random source.
String NewGuidText();
