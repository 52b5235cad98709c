// Test support: an image list of solid squares, one per colour, for checks that find an image by its
// colour on the screen.
#pragma once

#include <initializer_list>
#include <memory>

#include "platform/forms/Colors.h"
#include "platform/forms/ImgList.h"
#include "platform/forms/Graphic.h"

inline std::unique_ptr<TCustomImageList> SolidImages(std::initializer_list<TColor> AColors, int ASize = 16) {
  auto images = std::make_unique<TCustomImageList>(nullptr, ASize, ASize);
  for (TColor color : AColors) {
    TBitmap bitmap;
    bitmap.SetSize(ASize, ASize);
    bitmap.Canvas()->Brush()->SetColor(color);
    bitmap.Canvas()->FillRect(RECT{0, 0, ASize, ASize});
    images->AddMasked(&bitmap, clFuchsia);
  }
  return images;
}
