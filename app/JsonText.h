// Texts sent to the server as one JSON parameter, which a statement takes apart (json_array_elements_text,
// json_to_recordset): one statement for a batch's texts instead of one a text.
#pragma once

#include <vector>

#include "platform/rtl/String.h"

// Text as a JSON string, quotes included.
String JsonQuoted(const String& Text);
// The texts as a JSON array of strings.
String JsonTexts(const std::vector<String>& Texts);
