/*
 * Reads the icon title font height through SystemParametersInfo around two nested overrides and
 * expects -11, -20, -8, -20 and -11 in turn, so the end of each scope must bring back the height
 * in force before it.
 */
#include <gtest/gtest.h>

#include "platform/win/IconTitleFontOverride.h"
#include "platform/win/Windows.h"

namespace {

LONG IconTitleHeight() {
  LOGFONT font;
  EXPECT_TRUE(SystemParametersInfo(SPI_GETICONTITLELOGFONT, sizeof(font), &font, 0));
  return font.lfHeight;
}

TEST(IconTitleFont, AnOverrideAnswersWhileItLivesAndNestedOnesUnwindInOrder) {
  const LONG classic = IconTitleHeight();
  EXPECT_EQ(classic, -11);
  {
    LOGFONT large;
    large.lfHeight = -20;
    TIconTitleFontOverride outer(large);
    EXPECT_EQ(IconTitleHeight(), -20);
    {
      LOGFONT small;
      small.lfHeight = -8;
      TIconTitleFontOverride inner(small);
      EXPECT_EQ(IconTitleHeight(), -8);
    }
    EXPECT_EQ(IconTitleHeight(), -20);
  }
  EXPECT_EQ(IconTitleHeight(), classic);
}

}  // namespace
