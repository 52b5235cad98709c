// Test support: how much work the window layer did, counted rather than timed, so that a test can
// check how it grows with the number of windows. Kept out of Paint.h, which the whole tree includes.
#pragma once

// Each time one window's shape was set against another's in finding what of a window shows or what
// a change of windows uncovered, since the process started.
unsigned long long WindowShapeTests();
