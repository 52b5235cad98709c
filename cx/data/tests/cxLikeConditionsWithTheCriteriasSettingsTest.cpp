// Likeness conditions under the criteria's own settings: wildcards other than the percent and
// underscore, soft nulls and the operator descriptions, each set after the condition was made.
#include <gtest/gtest.h>

#include "cx/data/cxFilter.h"
#include "cx/data/tests/FilterFixture.h"
#include "cx/data/tests/TestHelpers.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/tests/LocaleTestSupport.h"

namespace {

class LikeWithSettings : public testing::Test {
 protected:
  // Puts back the settings the test found, so that later tests run under their own.
  LocaleScope locale_{"ru-RU"};
  bool Passes(const char* AName) {
    c.SetRecord(c.Name(), Wide(AName));
    return c.Satisfies();
  }
  TTestCriteria c;
};

TEST_F(LikeWithSettings, OtherWildcardsMatchAndNameTheOperator) {
  TcxFilterCriteriaItem* item = c.AddItem(nullptr, c.Name(), foLike, Wide("ab*"), u"ab*");
  EXPECT_FALSE(Passes("abc"));
  EXPECT_EQ(item->Operator()->DisplayText(), u"like");
  c.SetPercentWildcard(u'*');
  c.SetUnderscoreWildcard(u'?');
  EXPECT_TRUE(Passes("abc"));
  EXPECT_FALSE(Passes("xabc"));
  EXPECT_EQ(item->Operator()->DisplayText(), u"begins with");
  item->SetValue(Wide("a?c"));
  EXPECT_TRUE(Passes("abc"));
  EXPECT_FALSE(Passes("abbc"));
  item->SetValue(Wide("a%c"));  // the percent is an ordinary character now
  EXPECT_FALSE(Passes("abc"));
  EXPECT_TRUE(Passes("a%c"));
  EXPECT_EQ(item->Operator()->DisplayText(), u"like");
}

TEST_F(LikeWithSettings, DescriptionsStripOnlyTheCriteriasWildcard) {
  c.AddItem(nullptr, c.Name(), foNotLike, Wide("*abc*"), u"*abc*");
  c.SetOptions({fcoShowOperatorDescription});
  c.SetPercentWildcard(u'*');
  EXPECT_EQ(c.FilterCaption(), u"(Name does not contain abc)");
  c.Clear();
  c.AddItem(nullptr, c.Name(), foLike, Wide("%abc"), u"%abc");
  EXPECT_EQ(c.FilterCaption(), u"(Name like %abc)");
  EXPECT_EQ(c.FilterText(), u"(Name LIKE '%abc')");
}

TEST_F(LikeWithSettings, SoftNullTurnsAnEmptyPatternIntoABlankTest) {
  TcxFilterCriteriaItem* item = c.AddItem(nullptr, c.Name(), foLike, Wide(""), u"");
  EXPECT_FALSE(item->Operator()->InheritsFrom(TcxFilterNullOperator::StaticClass()));
  c.SetOptions({fcoSoftNull});
  c.Clear();
  item = c.AddItem(nullptr, c.Name(), foNotLike, Wide(""), u"");
  EXPECT_TRUE(item->Operator()->InheritsFrom(TcxFilterNotNullOperator::StaticClass()));
  EXPECT_FALSE(Passes(""));
  c.SetRecord(c.Name(), Null());
  EXPECT_FALSE(c.Satisfies());
  EXPECT_TRUE(Passes("x"));
}

}  // namespace
