// "edu.ini": the run mode in the program's folder and the people list's layout in the current
// folder. A folder the program may not write to (an installed copy run by a clerk) costs only the
// saving of these settings: the program runs on, and says once where they cannot be kept.
#pragma once

#include <vector>

#include "platform/rtl/Types.h"

// The mode as "edu.ini" in Folder holds it; writes [Application] Mode=0 when the section is missing.
// A file that cannot be read reads as mode 0, one that cannot be written is left as it is.
Byte ReadRunMode(const String& Folder);

// For each of Files that cannot be written (each named once), a line with its name and the reason;
// empty when every one can. No file is written: a save another copy of the program makes meanwhile
// stays, and one that did not exist does not afterwards.
String SettingsSaveProblems(const std::vector<String>& Files);

// The notice the user gets about Problems (as SettingsSaveProblems gives them).
String SettingsNotSavedText(const String& Problems);
