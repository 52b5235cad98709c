// Texts written as JSON strings, for a statement that takes its values apart on the server.
#pragma once

#include <string>
#include <string_view>

// Appends UTF-8 text as a JSON string, quotes included.
void AppendJsonQuoted(std::string& out, std::string_view text);
