// Every component class the libraries declare in their headers can be found by name: a form
// resource may name any of them, and a control written on its own is read back by class name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "platform/classes/ClassRegistry.h"
#include "platform/rtl/String.h"

namespace {

// The libraries whose modules this binary starts.
const char* const kScannedFolders[] = {
    "platform/classes", "platform/data", "platform/forms", "platform/dbctrls", "dx", "cx"};

// Class name -> parent names, from every "TRENVIK_CLASS(Class, Parent)" opening a line of a header
// outside the tests' folders (classes a macro declares are left out); a parent made by a template
// ("TcxInnerEditControl<TCustomEdit>") counts as the template and as its argument, which it derives from.
std::map<std::string, std::vector<std::string>> DeclaredClassParents() {
  namespace fs = std::filesystem;
  const fs::path root = fs::path(TRENVIK_SOURCE_RESOURCES_DIR).parent_path();
  const std::regex declaration(R"(^\s*TRENVIK_CLASS\(\s*(\w+)\s*,\s*([\w:<>, ]+?)\s*\);)");
  const std::regex name(R"(\w+)");
  std::map<std::string, std::vector<std::string>> parents;
  for (const char* folder : kScannedFolders)
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
      const std::string path = entry.path().generic_string();
      if (entry.path().extension() != ".h" || path.find("/tests/") != std::string::npos ||
          path.find("/testing/") != std::string::npos)
        continue;
      std::ifstream in(entry.path());
      std::smatch m;
      for (std::string line; std::getline(in, line);)
        if (!line.ends_with('\\') && std::regex_search(line, m, declaration)) {
          const std::string parent = m[2];
          for (std::sregex_iterator it(parent.begin(), parent.end(), name), end; it != end; ++it)
            parents[m[1]].push_back(it->str());
        }
    }
  return parents;
}

bool DescendsFrom(const std::map<std::string, std::vector<std::string>>& parents, const std::string& name,
                  const std::string& base, int depth = 0) {
  if (name == base) return true;
  auto it = parents.find(name);
  if (it == parents.end() || depth > 64) return false;
  for (const std::string& parent : it->second)
    if (DescendsFrom(parents, parent, base, depth + 1)) return true;
  return false;
}

}  // namespace

TEST(RegisteredClasses, EveryComponentClassDeclaredByTheLibrariesIsFoundByName) {
  auto parents = DeclaredClassParents();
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
