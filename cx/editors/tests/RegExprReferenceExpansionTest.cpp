// References that copy groups holding references multiply what a mask stands for: a mask may grow
// through its references only to a bound that follows its length, and past it compiling refuses
// with an error that says so, instead of taking time and memory without end.
#include <gtest/gtest.h>

#include <string>

#include "cx/editors/cxRegExpr.h"
#include "platform/rtl/String.h"

namespace regexpr_reference_expansion_test {

// "(a)" then AGroups - 1 groups, each holding ACopies references to the group before it: group k
// stands for ACopies^(k - 1) letters, the mask for their sum.
String NestedCopies(int AGroups, int ACopies) {
  String mask = u"(a)";
  for (int group = 2; group <= AGroups; ++group) {
    mask += u"(";
    for (int i = 0; i < ACopies; ++i) mask += u"\\" + String(1, static_cast<Char>(u'0' + group - 1));
    mask += u")";
  }
  return mask;
}

std::string CompileError(const String& AMask) {
  TcxRegExpr re;
  try {
    re.Compile(AMask);
  } catch (const EcxRegExprError& e) {
    return e.Errors().Count() > 0 ? StringToUtf8(e.Errors().Items(0).GetText()) : "<no error listed>";
  }
  return "";
}

TEST(RegExprReferenceExpansion, AMaskThatGrowsPastItsBoundIsRefusedSayingWhy) {
  // Over 55,000 letters from 87 characters.
  const std::string error = CompileError(NestedCopies(7, 6));
  EXPECT_NE(error.find("references"), std::string::npos) << error;
  EXPECT_NE(error.find("items"), std::string::npos) << error;
}

TEST(RegExprReferenceExpansion, MasksThatWouldStandForMillionsAreRefusedAtOnce) {
  // The fuzzer's mask of this shape (131 characters) stood for 7^8 letters and more; 9^8 is 43 million.
  for (const String& mask : {NestedCopies(9, 7), NestedCopies(9, 9)}) {
    SCOPED_TRACE(StringToUtf8(mask));
    EXPECT_NE(CompileError(mask).find("references"), std::string::npos);
  }
}

TEST(RegExprReferenceExpansion, MasksWithinTheBoundCompileAndMatch) {
  // 1 + 4 + 16 + 64 + 256 = 341 letters; and references to plain groups, many of them.
  String many = u"(\\d\\d)";
  for (int i = 0; i < 200; ++i) many += u"-\\1";
  for (const String& mask : {NestedCopies(5, 4), String(u"(\\d\\d)-\\1-\\1"), many}) {
    SCOPED_TRACE(StringToUtf8(mask));
    EXPECT_EQ(CompileError(mask), "");
  }
  TcxRegExpr re;
  re.Compile(NestedCopies(5, 4));
  for (int i = 0; i < 341; ++i) {
    Char c = u'a';
    ASSERT_TRUE(re.Next(c)) << i;
  }
  EXPECT_TRUE(re.IsFinal());
  Char c = u'a';
  EXPECT_FALSE(re.Next(c)) << "no 342nd letter";
}

}  // namespace regexpr_reference_expansion_test
