// The administrator's password typed at the terminal, as the server's own clients ask for it.
#pragma once

#include <string>

// Whether the tool runs at a terminal someone can type at.
bool HasTerminal();
// Writes the prompt to the terminal and reads one line from it without showing what is typed.
std::string ReadTerminalPassword(const std::string& prompt);
