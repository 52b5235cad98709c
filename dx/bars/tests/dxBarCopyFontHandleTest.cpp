// A bar's own font handle is a separate copy of the font it was made from: the same description,
// a handle of its own that outlives the original.
#include <gtest/gtest.h>

#include <cstring>

#include "dx/bars/dxBarServices.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"
#include "platform/forms/GraphicsObjects.h"
#include "platform/gdi/Objects.h"

namespace {

class DxBarCopyFontHandleTest : public DxBarUiTest {};

LOGFONT DescriptionOf(HFONT Font) {
  LOGFONT description{};
  EXPECT_NE(GetObject(Font, sizeof(LOGFONT), &description), 0);
  return description;
}

TEST_F(DxBarCopyFontHandleTest, TheCopyHasTheSameDescriptionAndLivesOnItsOwn) {
  TFont font;
  font.SetName(kFixedTestFontName);
  font.SetHeight(-19);
  font.SetStyle(TFontStyles{fsBold, fsItalic, fsUnderline});
  const LOGFONT made = font.LogFont();
  HFONT original = CreateFontIndirect(&made);
  ASSERT_NE(original, nullptr);
  HFONT copy = CopyFontHandle(original);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, original);
  const LOGFONT expected = DescriptionOf(original);
  DeleteObject(original);
  const LOGFONT seen = DescriptionOf(copy);
  EXPECT_EQ(std::memcmp(&seen, &expected, sizeof(LOGFONT)), 0);
  EXPECT_EQ(seen.lfHeight, -19);
  EXPECT_GE(seen.lfWeight, 700);
  EXPECT_TRUE(seen.lfItalic && seen.lfUnderline);
  DeleteObject(copy);
  EXPECT_EQ(CopyFontHandle(nullptr), nullptr);
}

// Without scaling a bar's font handle is such a copy of the font, size and style included.
TEST_F(DxBarCopyFontHandleTest, AnUnscaledBarFontIsACopyOfTheFont) {
  TFont font;
  font.SetName(kFixedTestFontName);
  font.SetHeight(-23);
  font.SetStyle(TFontStyles{fsStrikeOut});
  HFONT handle = nullptr;
  CreateBarFont(&font, handle, false);
  ASSERT_NE(handle, nullptr);
  EXPECT_NE(handle, font.Handle());
  const LOGFONT seen = DescriptionOf(handle);
  const LOGFONT expected = DescriptionOf(font.Handle());
  EXPECT_EQ(std::memcmp(&seen, &expected, sizeof(LOGFONT)), 0);
  EXPECT_EQ(seen.lfHeight, -23);
  EXPECT_TRUE(seen.lfStrikeOut);
  DeleteObject(handle);
}

}  // namespace
