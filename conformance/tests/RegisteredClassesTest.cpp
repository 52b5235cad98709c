// Every component class the libraries declare in their headers can be found by name: a form
// resource may name any of them, and a control written on its own is read back by class name.
#include <gtest/gtest.h>

#include <string>

#include "conformance/tests/HeaderDeclarations.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/rtl/String.h"

namespace {

// The libraries whose modules this binary starts.
const std::vector<std::string> kScannedFolders = {"platform/classes", "platform/data", "platform/forms",
                                                  "platform/dbctrls", "dx",           "cx"};

}  // namespace

TEST(RegisteredClasses, EveryComponentClassDeclaredByTheLibrariesIsFoundByName) {
  auto parents = DeclaredClassParents(kScannedFolders);
  int components = 0;
  std::string missing;
  for (const auto& entry : parents) {
    const std::string& name = entry.first;
    if (!DescendsFrom(parents, name, "TComponent")) continue;
    ++components;
    if (!GetClass(Utf8ToString(name))) missing += " " + name;
  }
  EXPECT_GT(components, 300);
  EXPECT_TRUE(missing.empty()) << "not registered:" << missing;
}
