// Internal: the SDL back end's X connection: the watch on it (the X server going away under the
// program) and a round trip over it.
#pragma once

struct SDL_Window;

// The exit status of a program whose display went away.
constexpr int kDisplayLostExitCode = 1;

// From now on a broken connection to the X server says so on stderr, runs OnDisplayLost (Display.cpp)
// and ends the process with kDisplayLostExitCode; Xlib would otherwise end it with exit(), whose
// static destructors run while the window system's threads still do (an abort).
void WatchDisplayConnection();
// Xlib's handler as it was before the watch.
void StopWatchingDisplayConnection();

// The display is given up and the program keeps what it keeps on closing (Display.cpp).
void OnDisplayLost();

// Waits until the X server of the window has handled every request sent before (its answer comes
// after them). True when events came in meanwhile that are still to be read.
bool RoundTripToDisplay(SDL_Window* window);
