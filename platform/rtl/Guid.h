// Random keys in the form the database's NEWGUID() gives them.
#pragma once

#include "platform/rtl/String.h"

// A new random (version 4) GUID as "{XXXXXXXX-XXXX-4XXX-YXXX-XXXXXXXXXXXX}", upper-case.
String NewGuidText();
