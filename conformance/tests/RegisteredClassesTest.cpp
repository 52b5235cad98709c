// Every component class the libraries declare in their headers can be found by name: a form
// resource may name any of them, and a control written on its own is read back by class name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>

#include "platform/classes/ClassRegistry.h"
#include "platform/rtl/String.h"

namespace {

// The libraries whose modules this binary starts.
const char* const kScannedFolders[] = {"platform/classes", "platform/data", "platform/forms",
                                       "platform/dbctrls", "dx", "cx"};

// Class name -> parent name, from every "TRENVIK_CLASS(Class, Parent)" opening a line of a header
// outside the tests' folders.
std::map<std::string, std::string> DeclaredClassParents() {
  namespace fs = std::filesystem;
  const fs::path root = fs::path(TRENVIK_SOURCE_RESOURCES_DIR).parent_path();
  const std::regex declaration(R"(^\s*TRENVIK_CLASS\(\s*(\w+)\s*,\s*(?:::)?(\w+)\s*\))");
  std::map<std::string, std::string> parents;
  for (const char* folder : kScannedFolders)
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
      const std::string path = entry.path().generic_string();
      if (entry.path().extension() != ".h" || path.find("/tests/") != std::string::npos ||
          path.find("/testing/") != std::string::npos)
        continue;
      std::ifstream in(entry.path());
      std::smatch m;
      for (std::string line; std::getline(in, line);)
        if (std::regex_search(line, m, declaration)) parents[m[1]] = m[2];
    }
  return parents;
}

bool DescendsFrom(const std::map<std::string, std::string>& parents, std::string name, const std::string& base) {
  for (int depth = 0; depth < 64; ++depth) {
    if (name == base) return true;
    auto it = parents.find(name);
    if (it == parents.end()) return false;
    name = it->second;
  }
  return false;
}

}  // namespace

TEST(RegisteredClasses, EveryComponentClassDeclaredByTheLibrariesIsFoundByName) {
  auto parents = DeclaredClassParents();
  int components = 0;
  std::string missing;
  for (const auto& [name, parent] : parents) {
    if (!DescendsFrom(parents, name, "TComponent")) continue;
    ++components;
    if (!GetClass(Utf8ToString(name))) missing += " " + name;
  }
  EXPECT_GT(components, 300);
  EXPECT_TRUE(missing.empty()) << "not registered:" << missing;
}
