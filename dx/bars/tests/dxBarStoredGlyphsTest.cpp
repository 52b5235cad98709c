// The glyphs of a layout being read: a picture decoded once however many links carry it.
#include <gtest/gtest.h>

#include <vector>

#include "dx/bars/dxBarStoredGlyphs.h"
#include "platform/forms/Graphic.h"
#include "platform/gdi/BmpFormat.h"
#include "platform/rtl/Streams.h"

namespace {

std::string StoredGlyphBytes(int Side, Pixel Colour) {
  std::vector<Pixel> pixels(static_cast<size_t>(Side) * Side, Colour);
  TMemoryStream stream;
  WriteBmpFile(&stream, pixels.data(), Side, Side, 32);
  return std::string(static_cast<const char*>(stream.Memory()), static_cast<size_t>(stream.Size()));
}

TEST(DxBarStoredGlyphsTest, EachDistinctPictureIsDecodedOnce) {
  TStoredGlyphs glyphs;
  const std::string blue = StoredGlyphBytes(16, 0xFF0000FFu);
  const std::string red = StoredGlyphBytes(16, 0xFFFF0000u);
  const std::string damaged = "BMnot a picture";
  for (int i = 0; i < 100; ++i) {
    TBitmap* picture = glyphs.ForLink(i % 2 ? blue : red);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Width(), 16);
    EXPECT_EQ(glyphs.ForLink(damaged), nullptr);
  }
  EXPECT_EQ(glyphs.DecodedCount(), 3);
  // The stored bytes and one picture of each kept; the links given one share its pixels.
  EXPECT_EQ(glyphs.HeldBytes(), Int64(blue.size() + red.size() + damaged.size()) + 2 * 16 * 16 * 4);
}

}  // namespace
