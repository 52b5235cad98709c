// A component pointer held by something that does not own the component is a weak link
// (TWeakComponent), which reads nil once the component is freed. The raw pointers to components
// that the headers still declare are listed in tests/data/raw-component-pointers.txt, each with its
// kind; a raw one that is on no list, or listed under no known kind, fails here.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "conformance/tests/HeaderDeclarations.h"

namespace {

const std::vector<std::string> kRawPointerFolders = {"platform", "dx", "cx", "app"};

// The kinds a raw pointer may be of, and why each may stay raw.
const std::map<std::string, std::string>& RawPointerKinds() {
  static const std::map<std::string, std::string> kinds = {
      {"owned", "the holder makes and frees it (or hands it to an owner that frees it with the holder)"},
      {"framework", "the component framework's own bookkeeping (owner, owned and notified lists, parent, the Application"
                    " and Screen objects, the forms the program makes at its start), which it keeps itself"},
      {"field", "a form's or data module's field naming a component it made, as the form designer declares them"},
      {"owner", "what owns or contains the holder, freed after it (a parent, an owner, a collection's control)"},
      {"registered", "a two-way link the pair keeps itself: a member of the holder's list leaves it from its own"
                     " destructor, and a freed target clears the pointers to it that its holders keep (a manager's"
                     " items, a control's columns, a data set and its sources and fields, an action and its links)"},
      {"scoped", "set for one call, drag or loop of the holder and cleared at its end"},
      {"watch", "the weak link's own record of its component, cleared by the free notification it asked for"},
  };
  return kinds;
}

struct TListedPointer {
  std::string Kind;
  bool Seen = false;
};

// "<header> <Class::member> <kind>", '#' starting a comment.
std::map<std::string, TListedPointer> ReadListedPointers(std::string& Errors) {
  std::map<std::string, TListedPointer> listed;
  std::ifstream in(std::string(TRENVIK_TEST_DATA_DIR) + "/raw-component-pointers.txt");
  int lineNo = 0;
  for (std::string line; std::getline(in, line);) {
    ++lineNo;
    line = line.substr(0, line.find('#'));
    std::istringstream fields(line);
    std::string header, member, kind;
    if (!(fields >> header)) continue;
    fields >> member >> kind;
    if (!RawPointerKinds().count(kind))
      Errors += "line " + std::to_string(lineNo) + ": no such kind \"" + kind + "\"\n";
    listed[header + " " + member] = {kind};
  }
  return listed;
}

TEST(RawComponentPointers, EveryRawPointerToAComponentIsListedWithItsKind) {
  const TDeclaredParents parents = DeclaredClassParents(kRawPointerFolders);
  const std::vector<TRawComponentMember> members = RawComponentMembers(kRawPointerFolders, parents);
  std::string errors;
  std::map<std::string, TListedPointer> listed = ReadListedPointers(errors);
  ASSERT_GT(listed.size(), 0u) << "the list was not read";
  const bool print = std::getenv("TRENVIK_LIST_RAW_POINTERS") != nullptr;
  std::map<std::string, int> byKind;
  for (const TRawComponentMember& m : members) {
    const std::string key = m.Header + " " + m.Member;
    auto it = listed.find(key);
    if (it == listed.end()) {
      errors += key + " (" + m.PointeeClass + "*): hold it in a TWeakComponent, or list it with its kind\n";
      if (print) std::printf("%s unclassified\n", key.c_str());
      continue;
    }
    it->second.Seen = true;
    ++byKind[it->second.Kind];
  }
  for (const auto& [key, entry] : listed)
    if (!entry.Seen) errors += key + ": listed but no longer a raw pointer to a component, take it off the list\n";
  std::printf("raw component pointers: %zu in the headers;", members.size());
  for (const auto& [kind, count] : byKind) std::printf(" %s %d;", kind.c_str(), count);
  std::printf("\n");
  EXPECT_GT(members.size(), 0u) << "the headers were not read";
  EXPECT_TRUE(errors.empty()) << errors;
}

}  // namespace
