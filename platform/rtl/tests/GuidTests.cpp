// New keys are random version-4 GUIDs in the database's own form, upper-case in braces.
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "platform/rtl/Guid.h"

namespace {

TEST(NewGuidText, EachIsANewRandomGuidInTheDatabasesForm) {
  const std::regex form("\\{[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}\\}");
  std::set<String> made;
  for (int i = 0; i < 1000; ++i) {
    const String guid = NewGuidText();
    EXPECT_TRUE(std::regex_match(StringToUtf8(guid), form)) << StringToUtf8(guid);
    made.insert(guid);
  }
  EXPECT_EQ(made.size(), 1000u);
}

}  // namespace
