/*
 * Works on /dev/tty, so prompt and answer bypass redirected standard input and output, whereas
 * HasTerminal tests standard input alone. Echo is off for the one line, and a scope guard restores
 * it.
 */
#include "db/tool/server/TerminalPassword.h"

#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>

#include "platform/rtl/ScopeExit.h"

bool HasTerminal() { return isatty(STDIN_FILENO) != 0; }

std::string ReadTerminalPassword(const std::string& prompt) {
  std::FILE* tty = std::fopen("/dev/tty", "r+");
  if (!tty) throw std::runtime_error("Cannot open the terminal to ask for the password");
  TScopeExit close([tty] { std::fclose(tty); });
  std::fputs(prompt.c_str(), tty);
  std::fflush(tty);
  termios shown{};
  const bool hide = tcgetattr(fileno(tty), &shown) == 0;
  if (hide) {
    termios hidden = shown;
    hidden.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    tcsetattr(fileno(tty), TCSAFLUSH, &hidden);
  }
  // Declared after close, so it runs first, exceptions included, while tty is still open. The
  // newline stands in for the one typed unseen.
  TScopeExit show([&] {
    if (hide) tcsetattr(fileno(tty), TCSAFLUSH, &shown);
    std::fputs("\n", tty);
  });
  std::string line;
  for (int c; (c = std::fgetc(tty)) != EOF && c != '\n';) line += static_cast<char>(c);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}
