// The platform's own texts (its dialogs' captions and buttons, its messages) in the user's
// language, as a desktop's own would speak to them: Russian under a Russian locale, English under
// any other.
#pragma once

#include "platform/rtl/String.h"

String InUserLanguage(const char16_t* English, const char16_t* Russian);
