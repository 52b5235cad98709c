// Names the server tool puts into statements and into the scripts it prints: quoted by the rule,
// and refused when they could end a comment or be kept by the server other than as written.
#pragma once

#include "platform/rtl/Types.h"

// A name as the server keeps it, case and all, a '"' inside doubled.
String SqlIdent(const String& name);
// A text constant, a "'" inside doubled; with a backslash, an escape-string constant with the
// backslashes doubled too, so it reads the same whatever standard_conforming_strings says.
String SqlLiteral(const String& text);
// A dollar-quoted body (a DO block's) whose tag occurs nowhere in it, so a name inside cannot end
// the body early.
String DollarQuoted(const String& body);

// Raises EDatabaseError for an empty name, one holding a control character (a line break would end
// the comment a printed script names it in) or one longer than the server keeps (63 bytes), naming
// what (e.g. "The database") in the message.
void CheckServerName(const String& what, const String& name);
