/*
 * Keeps resource texts twice: a map answers lookups with the latest text of an id, while a list
 * keeps the whole sequence of registrations. Both are function-local statics, so they exist even
 * when another module registers during static initialisation.
 */
#include "platform/rtl/StringTable.h"

#include <unordered_map>

namespace {

std::unordered_map<int, String>& Table() {
  static std::unordered_map<int, String> table;
  return table;
}

std::vector<TResourceStringRegistration>& Registrations() {
  static std::vector<TResourceStringRegistration> registrations;
  return registrations;
}

}  // namespace

void RegisterResourceString(int id, String text) {
  Registrations().push_back({id, text});
  Table()[id] = std::move(text);
}

String LoadResString(int id) {
  const auto& table = Table();
  const auto it = table.find(id);
  return it == table.end() ? String() : it->second;
}

std::vector<TResourceStringRegistration> ResourceStringRegistrations() { return Registrations(); }
