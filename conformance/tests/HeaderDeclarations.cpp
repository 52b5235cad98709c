#include "conformance/tests/HeaderDeclarations.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <utility>

namespace {

namespace fs = std::filesystem;

fs::path SourceRoot() { return fs::path(TRENVIK_SOURCE_RESOURCES_DIR).parent_path(); }

// Every header of the folders outside the tests' own folders, in a fixed order.
std::vector<fs::path> LibraryHeaders(const std::vector<std::string>& Folders) {
  std::vector<fs::path> headers;
  for (const std::string& folder : Folders)
    for (const auto& entry : fs::recursive_directory_iterator(SourceRoot() / folder)) {
      const std::string path = entry.path().generic_string();
      if (entry.path().extension() == ".h" && path.find("/tests/") == std::string::npos &&
          path.find("/testing/") == std::string::npos)
        headers.push_back(entry.path());
    }
  std::sort(headers.begin(), headers.end());
  return headers;
}

}  // namespace

TDeclaredParents DeclaredClassParents(const std::vector<std::string>& Folders) {
  const std::regex declaration(R"(^\s*TRENVIK_CLASS\(\s*(\w+)\s*,\s*([\w:<>, ]+?)\s*\);)");
  const std::regex name(R"(\w+)");
  TDeclaredParents parents;
  for (const fs::path& header : LibraryHeaders(Folders)) {
    std::ifstream in(header);
    std::smatch m;
    // Classes a macro declares (a line ending in a backslash) are left out.
    for (std::string line; std::getline(in, line);)
      if (!line.ends_with('\\') && std::regex_search(line, m, declaration)) {
        const std::string parent = m[2];
        for (std::sregex_iterator it(parent.begin(), parent.end(), name), end; it != end; ++it)
          parents[m[1]].push_back(it->str());
      }
  }
  return parents;
}

bool DescendsFrom(const TDeclaredParents& Parents, const std::string& Name, const std::string& Base) {
  std::vector<std::string> pending{Name};
  for (int steps = 0; !pending.empty() && steps < 4096; ++steps) {
    const std::string next = pending.back();
    pending.pop_back();
    if (next == Base) return true;
    if (auto it = Parents.find(next); it != Parents.end())
      pending.insert(pending.end(), it->second.begin(), it->second.end());
  }
  return false;
}

std::vector<TRawComponentMember> RawComponentMembers(const std::vector<std::string>& Folders,
                                                     const TDeclaredParents& Parents) {
  // A class or struct opening (not a forward declaration), and a data member whose type holds a
  // raw pointer: "TFoo* foo_ = nullptr;", "const TFoo *foo;", "std::vector<TFoo*> foos_;". A
  // declaration ending in ")" or ");" is a function and never matches.
  const std::regex opening(R"(^\s*(?:class|struct)\s+(\w+)\b[^;]*$)");
  const std::regex member(R"(^\s*(?:mutable\s+)?(?:const\s+)?([\w:<>,\s*]*?)\b(\w+)\s*(?:=\s*nullptr\s*|\{\s*\}\s*)?;\s*(?://.*)?$)");
  const std::regex pointee(R"((\w+)\s*(?:const\s*)?\*)");
  std::vector<TRawComponentMember> members;
  for (const fs::path& header : LibraryHeaders(Folders)) {
    std::ifstream in(header);
    const std::string relative = fs::relative(header, SourceRoot()).generic_string();
    // The classes whose bodies the line is in, with the brace depth of each body: a member after a
    // nested struct's end belongs to the outer class again.
    std::vector<std::pair<std::string, int>> scopes;
    std::string opened;
    int depth = 0;
    std::smatch m;
    for (std::string line; std::getline(in, line);) {
      const std::string owner = scopes.empty() ? "<file>" : scopes.back().first;
      if (std::regex_search(line, m, opening)) opened = m[1];
      for (char c : line) {
        if (c == '{') {
          ++depth;
          if (!opened.empty()) scopes.emplace_back(std::exchange(opened, std::string()), depth);
        } else if (c == '}') {
          while (!scopes.empty() && scopes.back().second == depth) scopes.pop_back();
          --depth;
        }
      }
      if (line.find('(') != std::string::npos || line.find("using ") != std::string::npos ||
          line.find("typedef ") != std::string::npos || line.find("return ") != std::string::npos ||
          !std::regex_match(line, m, member))
        continue;
      const std::string type = m[1];
      const std::string name = m[2];
      for (std::sregex_iterator it(type.begin(), type.end(), pointee), end; it != end; ++it)
        if (const std::string cls = (*it)[1]; cls == "TComponent" || DescendsFrom(Parents, cls, "TComponent")) {
          members.push_back({relative, owner + "::" + name, cls});
          break;
        }
    }
  }
  return members;
}
