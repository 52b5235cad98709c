// The compiled standard mask at its edges: tails made only of ';', and letters outside ASCII.
#include <gtest/gtest.h>

#include "cx/editors/cxStandardMask.h"
#include "platform/rtl/String.h"

namespace standard_mask_edges {

std::string U8(const String& s) { return StringToUtf8(s); }
String U16(std::string_view s) { return Utf8ToString(s); }

struct CompileCase {
  const char* mask;
  int count;
  const char* empty;
  char16_t blank;
  bool exclamation;
};

TEST(StandardMaskEdges, CompilesEachMaskToItsPositionsAndEmptyText) {
  // Tails made of ';' at the very end of the mask, a '!' after the start, '<>' alone.
  const CompileCase cases[] = {
      {"LL;;;", 3, "__;", u'_', false},
      {"99;1;;x", 5, "__;1;", u'_', false},
      {"99;1; ", 2, "  ", u' ', false},
      {";", 1, ";", u'_', false},
      {";1;", 3, ";1;", u'_', false},
      {"!", 0, "", u'_', true},
      {"a!_", 3, "_!_", u'_', false},
      {"<>", 0, "", u'_', false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mask);
    TcxStandardMask mask;
    mask.Compile(U16(c.mask));
    EXPECT_EQ(mask.Count(), c.count);
    EXPECT_EQ(U8(mask.GetEmptyString()), c.empty);
    EXPECT_EQ(mask.Blank(), c.blank);
    EXPECT_EQ(mask.ExclamationMark(), c.exclamation);
    EXPECT_EQ(U8(mask.Mask()), c.mask);
  }
}

TEST(StandardMaskEdges, NationalLettersAndCharactersBeyondAsciiAreNoLetters) {
  TcxStandardMask mask;
  mask.Compile(u">LAaC");
  Char cyrillic = u'ж';
  EXPECT_FALSE(mask.Items(0)->Check(cyrillic));
  EXPECT_FALSE(mask.Items(1)->Check(cyrillic));
  EXPECT_FALSE(mask.Items(2)->Check(cyrillic));
  // The ASCII item takes any character and leaves a national letter as it is, upper case or not.
  Char c = u'ж';
  EXPECT_TRUE(mask.Items(3)->Check(c));
  EXPECT_EQ(c, u'ж');
  Char accented = u'é';
  EXPECT_FALSE(mask.Items(0)->Check(accented));
}

}  // namespace standard_mask_edges
