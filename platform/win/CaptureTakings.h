// How often a window has taken the mouse capture: a press no window holds the capture for is cut
// short when another window takes it before the release.
#pragma once

unsigned CaptureTakings();
