// A bitmap made over pixels already decoded (a picture file's), for the image code.
#pragma once

#include <vector>

#include "platform/gdi/Objects.h"

// A bitmap that takes `pixels` (width x height, rows top-down) as its own, without a copy: a decoded
// picture costs its pixels once. Monochrome keeps only black and white (the pixels must be so).
// nullptr for an empty or too large size.
HBITMAP CreateBitmapOverPixels(int width, int height, bool monochrome, std::vector<Pixel>&& pixels);
