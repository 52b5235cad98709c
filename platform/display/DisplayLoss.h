// Internal: the SDL back end's watch on its X connection (the X server going away under the
// program).
#pragma once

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
