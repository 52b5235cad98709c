// The start-up's cost as a user pays it, for measuring the program itself: with TRENVIK_START_TIMES
// set, the process's CPU time is written to stderr when the login is asked and answered and when
// the people list the start opens is painted with its count (the first idle moment after the
// opening: every paint the opening asked for is done by then). Without it nothing is noted.
#pragma once

#include "platform/rtl/Types.h"

// The login dialog as the program shows it, noting when it was asked and answered.
bool LoginDialogNotingTheAnswer(const String& DatabaseName, String& UserName, String& Password);

// Notes the painted list, with the status bar's text, once the messages the opening left are handled.
void NoteTheListWhenPainted();
