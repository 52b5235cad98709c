// The string table with every library started: no two libraries gave one id different texts, so
// every id reads back the one text registered under it.
#include <gtest/gtest.h>

#include <map>

#include "platform/rtl/StringTable.h"

namespace {

TEST(ResourceStrings, NoTwoTextsShareAnIdAndEachIdReadsBackItsText) {
  const auto registrations = ResourceStringRegistrations();
  ASSERT_GT(registrations.size(), 100u) << "the libraries' texts are registered at start-up";
  std::map<int, String> textOf;
  for (const TResourceStringRegistration& r : registrations) {
    const auto [it, first] = textOf.emplace(r.Id, r.Text);
    EXPECT_TRUE(first || it->second == r.Text)
        << "id " << r.Id << ": \"" << StringToUtf8(it->second) << "\" and \"" << StringToUtf8(r.Text) << "\"";
  }
  for (const auto& [id, text] : textOf) EXPECT_EQ(LoadResString(id), text) << "id " << id;
}

}  // namespace
