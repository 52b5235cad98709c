// How much work CopySurface does, for tests and benchmarks: a copy clipped to a few pixels should
// read those pixels only.
#pragma once

// The pixels CopySurface has read from its sources since the process started.
long long SurfaceCopyStagedPixels();
