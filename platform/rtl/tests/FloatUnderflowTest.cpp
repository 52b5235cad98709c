/*
 * Checks that a text counts as underflowed when it parses to zero although its digits are not all
 * zero: 1e-400 does, 0e-400 and 1e-40 do not.
 */
#include <gtest/gtest.h>

#include "platform/rtl/FloatUnderflow.h"
#include "platform/rtl/NumberText.h"

namespace {

TEST(FloatUnderflowTest, OnlyANonZeroNumberReadAsZeroIsUnderflowed) {
  struct Case {
    const char16_t* text;
    bool underflowed;
  };
  for (const Case& c : {Case{u"1e-400", true}, Case{u"-5e-330", true}, Case{u"0", false}, Case{u"000e5", false},
                        Case{u"-0", false}, Case{u"1e-40", false}, Case{u"0e-400", false}, Case{u"12", false}}) {
    double value = -1;
    ASSERT_TRUE(TryStrToFloat(c.text, value));
    EXPECT_EQ(IsUnderflowedFloatText(c.text, value), c.underflowed) << value;
  }
}

}  // namespace
