// A scaled manager measures in its font at the system's icon-title height, never below 11 pixels;
// an unscaled one in an exact copy of its font.
#include <cctype>
#include <ostream>
#include <string>

#include "dx/bars/tests/dxBarUiTestSupport.h"
#include "platform/win/IconTitleFontOverride.h"

namespace {

struct TScaledFontCase {
  const char* name;
  LONG iconTitleHeight;
  bool scaled;
  LONG expectedHeight;  // of the manager's font handle
};

void PrintTo(const TScaledFontCase& Case, std::ostream* Out) { *Out << Case.name; }

class DxBarScaledFontTest : public DxBarUiTest, public testing::WithParamInterface<TScaledFontCase> {};

TEST_P(DxBarScaledFontTest, TheBarsMeasureInTheIconTitleHeightButNeverBelowElevenPixels) {
  const TScaledFontCase& c = GetParam();
  LOGFONT iconTitle;
  iconTitle.lfHeight = c.iconTitleHeight;
  TIconTitleFontOverride system(iconTitle);
  // The fixture's manager is unscaled at -16; scaling takes the menu font's height (-11), a change
  // that makes the handle again.
  manager->SetScaled(c.scaled);
  LOGFONT made{};
  ASSERT_EQ(GetObject(manager->FontHandle(), sizeof(made), &made), static_cast<int>(sizeof(made)));
  EXPECT_EQ(made.lfHeight, c.expectedHeight);
  EXPECT_EQ(LogFontFaceName(made), String(kFixedTestFontName));
  // A bar window measures its edits in it: the fixed font's "0" is as tall as the height asked.
  TdxBar* bar = MakeFloatingBar(200, 150, {u"Open"});
  EXPECT_EQ(bar->Control()->EditHeight(), -c.expectedHeight + 6);
}

INSTANTIATE_TEST_SUITE_P(
    IconTitleHeights, DxBarScaledFontTest,
    testing::Values(TScaledFontCase{"tiny", -8, true, -11}, TScaledFontCase{"just below", -10, true, -11},
                    TScaledFontCase{"the minimum", -11, true, -11}, TScaledFontCase{"just above", -12, true, -12},
                    TScaledFontCase{"large", -24, true, -24},
                    TScaledFontCase{"the mapper's default", 0, true, -11},
                    TScaledFontCase{"unscaled, large", -24, false, -16},
                    TScaledFontCase{"unscaled, tiny", -8, false, -16}),
    [](const testing::TestParamInfo<TScaledFontCase>& Info) {
      std::string name;
      for (const char* p = Info.param.name; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
      return name;
    });

}  // namespace

namespace {

class DxBarScaledSwitchTest : public DxBarUiTest {
 protected:
  LONG HandleHeight() const {
    LOGFONT made{};
    GetObject(manager->FontHandle(), sizeof(made), &made);
    return made.lfHeight;
  }
};

// The font already has the menu font's height, so switching changes nothing of it: the handle and
// the bars follow all the same.
TEST_F(DxBarScaledSwitchTest, SwitchingScaledRemakesTheHandleEvenWhenTheFontKeepsItsHeight) {
  LOGFONT iconTitle;
  iconTitle.lfHeight = -20;
  TIconTitleFontOverride system(iconTitle);
  manager->Font()->SetHeight(-11);
  TdxBar* bar = MakeFloatingBar(200, 150, {u"Open"});
  EXPECT_EQ(bar->Control()->EditHeight(), 11 + 6);
  manager->SetScaled(true);
  EXPECT_EQ(HandleHeight(), -20);
  EXPECT_EQ(bar->Control()->EditHeight(), 20 + 6);
  manager->SetScaled(false);
  EXPECT_EQ(HandleHeight(), -11);
  EXPECT_EQ(bar->Control()->EditHeight(), 11 + 6);
}

}  // namespace
