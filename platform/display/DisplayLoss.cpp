// Xlib reports a broken connection to its I/O error handler and must not be returned to: the
// handler here ends the process itself, after a line on stderr and the program's own handler,
// without exit()'s destructors. A round trip over the same connection is here too, with the X11
// headers.
#include "platform/display/DisplayLoss.h"

#include <errno.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>

// Last: the X11 headers' macros clash with the window layer's names.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace {

XIOErrorHandler g_xlibHandler = nullptr;
std::atomic<bool> g_lost{false};

int OnConnectionLost(::Display* display) {
  // Whatever reaches the server again while the program keeps its things lands here again.
  if (g_lost.exchange(true)) _exit(kDisplayLostExitCode);
  std::fprintf(stderr, "%s: the connection to the display \"%s\" was lost; the program ends\n",
               program_invocation_short_name, DisplayString(display));
  std::fflush(stderr);
  OnDisplayLost();
  std::fflush(stdout);
  std::fflush(stderr);
  _exit(kDisplayLostExitCode);
}

}  // namespace

void WatchDisplayConnection() {
  XIOErrorHandler before = XSetIOErrorHandler(&OnConnectionLost);
  if (before != &OnConnectionLost) g_xlibHandler = before;
}

void StopWatchingDisplayConnection() {
  XSetIOErrorHandler(g_xlibHandler);
  g_xlibHandler = nullptr;
}

bool RoundTripToDisplay(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  XSync(info.info.x11.display, False);
  return XPending(info.info.x11.display) > 0;
}
